/*
 * Takes and releases the per-folder validation lock as a non-blocking flock on a file in the temp
 * folder. The open descriptor is kept in an atomic, and -1 means not held, so Obtida can be read
 * from any thread. Obtem returns success at once while the lock is held. Libera, also run by the
 * destructor, swaps the descriptor for -1, so only one caller closes it.
 */
#include "workflow/TravaValidacao.h"

#include "common/ErroSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace zot {

namespace fs = std::filesystem;

Resultado TravaValidacao::Obtem(const fs::path& pastaTemp) {
    if (Obtida()) return Resultado::Sucesso();
    std::error_code erro;
    // A failure to create the folder shows up as the open failure below.
    fs::create_directories(pastaTemp, erro);
    const fs::path arquivo = pastaTemp / "validacao.trava";
    // Not inherited by programs started from here: they must not keep the
    // folder locked after this process ends.
    const int descritor = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descritor < 0)
        return Resultado::Falha("Não foi possível criar a trava da validação (" + arquivo.string() +
                                "): " + TextoErroSistema(errno));
    // LOCK_NB makes a lock held by another process fail at once with EWOULDBLOCK instead of
    // waiting.
    if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which could overwrite it.
        const int motivo = errno;
        ::close(descritor);
        if (motivo == EWOULDBLOCK)
            return Resultado::Falha("Outra validação está em andamento nesta pasta do programa (" +
                                    pastaTemp.parent_path().string() +
                                    ").\nAguarde o término dela ou use outra pasta do programa.");
        return Resultado::Falha("Não foi possível obter a trava da validação (" + arquivo.string() +
                                "): " + TextoErroSistema(motivo));
    }
    // The descriptor is stored only once the lock is held, so Obtida never reports a descriptor
    // without its lock.
    descritor_.store(descritor);
    return Resultado::Sucesso();
}

void TravaValidacao::Libera() {
    // exchange makes a second Libera, or the destructor after an explicit Libera, do nothing.
    const int descritor = descritor_.exchange(-1);
    if (descritor >= 0) ::close(descritor);  // closing releases the lock
}

}  // namespace zot
