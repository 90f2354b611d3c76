/*
 * Opens files with POSIX calls and hands them to a callback in 1 MiB blocks. The same buffer is
 * refilled for every block, so a callback must copy whatever it keeps. Open and read failures
 * become ErroArquivo, whose message names the action and the file and gives the Portuguese reason
 * from TextoErroSistema.
 */
#include "common/LeituraArquivo.h"
#include "common/ErroSistema.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zot {

namespace {
constexpr std::size_t kTamanhoBloco = 1 << 20;

// Closes the descriptor on every exit from LeArquivoEmBlocosAte, including a throw from read or
// from the callback.
struct Descritor {
    int fd;
    ~Descritor() { if (fd >= 0) ::close(fd); }
};
}  // namespace

ErroArquivo ErroDeArquivo(const std::string& acao, const std::filesystem::path& arquivo, int erro) {
    return ErroArquivo("Não foi possível " + acao + " o arquivo " + arquivo.string() + ": " +
                       TextoErroSistema(erro));
}

void LeArquivoEmBlocos(const std::filesystem::path& arquivo,
                       const std::function<void(const unsigned char*, std::size_t)>& bloco) {
    // Adapts the void callback to the stopping one by always answering true, so the whole file is
    // read.
    LeArquivoEmBlocosAte(arquivo, [&bloco](const unsigned char* dados, std::size_t n) {
        bloco(dados, n);
        return true;
    });
}

bool LeArquivoEmBlocosAte(const std::filesystem::path& arquivo,
                          const std::function<bool(const unsigned char*, std::size_t)>& bloco) {
    Descritor d{::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC)};
    if (d.fd < 0) throw ErroDeArquivo("abrir", arquivo, errno);
    ::posix_fadvise(d.fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kTamanhoBloco);
    for (;;) {
        ssize_t lidos = ::read(d.fd, buffer.get(), kTamanhoBloco);
        if (lidos < 0) {
            if (errno == EINTR) continue;
            throw ErroDeArquivo("ler", arquivo, errno);
        }
        // A return of 0 is end of file. For an empty file, `bloco` is never called and the result
        // is true.
        if (lidos == 0) return true;
        if (!bloco(buffer.get(), static_cast<std::size_t>(lidos))) return false;
    }
}

}  // namespace zot
