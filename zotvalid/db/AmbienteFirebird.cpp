#include "db/AmbienteFirebird.h"
#include "common/ErroSistema.h"

#include "db/ClienteFirebird.h"

#include <cerrno>
#include <clocale>
#include <langinfo.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfiguracao =
    "# Engine settings of the program's embedded Firebird. Rewritten at\n"
    "# every start: changes made here are lost.\n"
    "#\n"
    "# SuperClassic lets several processes open one database at once, sharing\n"
    "# it through the lock files of FIREBIRD_LOCK.\n"
    "ServerMode = SuperClassic\n";

// The system's files that the private root reaches through links.
constexpr const char* kLigacoes[] = {"plugins", "lib", "firebird.msg", "plugins.conf"};

ErroBanco FalhaNaPasta(const fs::path& caminho, const std::string& detalhe) {
    return ErroDaCamada("Não foi possível preparar a pasta do Firebird (" + caminho.string() + "): " + detalhe);
}

ErroBanco FalhaDoSistema(const fs::path& caminho) {
    return FalhaNaPasta(caminho, TextoErroSistema(errno));
}

// A folder only this user can reach. An existing one must be a real folder
// owned by the user; others get no access to it.
ResultadoBanco<void> GarantePastaPrivada(const fs::path& pasta) {
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) return FalhaDoSistema(pasta);
    struct stat info {};
    if (::lstat(pasta.c_str(), &info) != 0) return FalhaDoSistema(pasta);
    if (!S_ISDIR(info.st_mode)) return FalhaNaPasta(pasta, "não é uma pasta");
    if (info.st_uid != ::geteuid()) return FalhaNaPasta(pasta, "a pasta pertence a outro usuário");
    if ((info.st_mode & 077) != 0 && ::chmod(pasta.c_str(), 0700) != 0) return FalhaDoSistema(pasta);
    return {};
}

ResultadoBanco<void> GarantePasta(const fs::path& pasta) {
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) return FalhaDoSistema(pasta);
    if (!fs::is_directory(pasta)) return FalhaNaPasta(pasta, "não é uma pasta");
    return {};
}

// A name for a file being prepared beside `destino`, unique to this process.
fs::path NomeProvisorio(const fs::path& destino) {
    return destino.string() + ".novo." + std::to_string(::getpid());
}

// Other processes may be preparing the same folder: every file is made under
// a provisional name and renamed over the final one, which is atomic.
ResultadoBanco<void> Instala(const fs::path& provisorio, const fs::path& destino) {
    if (::rename(provisorio.c_str(), destino.c_str()) != 0) {
        const ErroBanco erro = FalhaDoSistema(destino);
        ::unlink(provisorio.c_str());
        return erro;
    }
    return {};
}

ResultadoBanco<void> GaranteLigacao(const fs::path& ligacao, const fs::path& alvo) {
    std::error_code erro;
    if (fs::is_symlink(fs::symlink_status(ligacao, erro)) && fs::read_symlink(ligacao, erro) == alvo) return {};
    const fs::path provisorio = NomeProvisorio(ligacao);
    ::unlink(provisorio.c_str());
    if (::symlink(alvo.c_str(), provisorio.c_str()) != 0) return FalhaDoSistema(ligacao);
    return Instala(provisorio, ligacao);
}

ResultadoBanco<void> GaranteCopia(const fs::path& copia, const fs::path& original) {
    std::error_code erro;
    const auto tamanho = fs::file_size(original, erro);
    if (erro) return FalhaNaPasta(original, TextoErroSistema(erro));
    const auto data = fs::last_write_time(original, erro);
    if (erro) return FalhaNaPasta(original, TextoErroSistema(erro));
    if (fs::is_regular_file(fs::symlink_status(copia, erro)) && fs::file_size(copia, erro) == tamanho &&
        fs::last_write_time(copia, erro) == data)
        return {};

    const fs::path provisorio = NomeProvisorio(copia);
    fs::copy_file(original, provisorio, fs::copy_options::overwrite_existing, erro);
    if (!erro) fs::last_write_time(provisorio, data, erro);
    if (erro) {
        ::unlink(provisorio.c_str());
        return FalhaNaPasta(copia, TextoErroSistema(erro));
    }
    return Instala(provisorio, copia);
}

ResultadoBanco<void> GaranteConteudo(const fs::path& arquivo, std::string_view conteudo) {
    {
        std::ifstream atual(arquivo, std::ios::binary);
        std::ostringstream lido;
        lido << atual.rdbuf();
        if (atual && lido.str() == conteudo) return {};
    }
    const fs::path provisorio = NomeProvisorio(arquivo);
    {
        std::ofstream saida(provisorio, std::ios::binary | std::ios::trunc);
        saida.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
        if (!saida.flush()) {
            ::unlink(provisorio.c_str());
            return FalhaDoSistema(arquivo);
        }
    }
    return Instala(provisorio, arquivo);
}

ResultadoBanco<void> PreparaRaiz(const fs::path& raiz, const fs::path& sistema) {
    if (auto r = GarantePasta(raiz); !r) return r;
    for (const char* nome : kLigacoes) {
        if (auto r = GaranteLigacao(raiz / nome, sistema / nome); !r) return r;
    }
    // The engine compares the path it asked for with the real path of the
    // module it loaded, so the character-set module must be a file in place.
    if (auto r = GarantePasta(raiz / "intl"); !r) return r;
    if (auto r = GaranteCopia(raiz / "intl" / "libfbintl.so", sistema / "intl" / "libfbintl.so"); !r) return r;
    if (auto r = GaranteLigacao(raiz / "intl" / "fbintl.conf", sistema / "intl" / "fbintl.conf"); !r) return r;
    return GaranteConteudo(raiz / "firebird.conf", kConfiguracao);
}

ResultadoBanco<void> DefineVariavel(const char* nome, const fs::path& valor) {
    if (::setenv(nome, valor.c_str(), 1) != 0)
        return ErroDaCamada(std::string("Não foi possível definir a variável ") + nome + ": " + TextoErroSistema(errno));
    return {};
}

// The loaded client; empty until IniciaFirebird succeeds.
std::optional<ClienteFirebird> clienteCarregado;

void EncerraFirebird() {
    if (!clienteCarregado) return;
    Firebird::IStatus* status = clienteCarregado->mestre->getStatus();
    Firebird::CheckStatusWrapper envoltorio(status);
    clienteCarregado->despachante->shutdown(&envoltorio, 0, fb_shutrsn_exit_called);
    status->dispose();
}

// The engine turns the names of database files from the connection's
// characters into those of the process's LC_CTYPE, which stays "C" (ASCII)
// unless someone sets it: a folder named with an accent could not be
// opened. Names are UTF-8 here, so the process's characters are made UTF-8
// (only LC_CTYPE: numbers and dates keep their own categories).
void CaracteresUtf8DoProcesso() {
    const char* conjunto = ::nl_langinfo(CODESET);
    if (conjunto && std::strcmp(conjunto, "UTF-8") == 0) return;
    if (!::setlocale(LC_CTYPE, "C.UTF-8")) (void)::setlocale(LC_CTYPE, "");
}

ResultadoBanco<void> CarregaBiblioteca(const std::string& biblioteca) {
    CaracteresUtf8DoProcesso();
    void* modulo = ::dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        const char* motivo = ::dlerror();
        return ErroDaCamada("Não foi possível carregar a biblioteca cliente do Firebird (" + biblioteca +
                            "): " + (motivo ? motivo : "motivo desconhecido"));
    }
    using ObtemMestre = Firebird::IMaster* (*)();
    auto obtemMestre = reinterpret_cast<ObtemMestre>(::dlsym(modulo, "fb_get_master_interface"));
    auto interpreta = reinterpret_cast<InterpretaStatus>(::dlsym(modulo, "fb_interpret"));
    if (!obtemMestre || !interpreta)
        return ErroDaCamada("A biblioteca " + biblioteca + " não é a biblioteca cliente do Firebird 3.");

    ClienteFirebird cliente;
    cliente.mestre = obtemMestre();
    cliente.despachante = cliente.mestre->getDispatcher();
    cliente.util = cliente.mestre->getUtilInterface();
    cliente.interpreta = interpreta;
    clienteCarregado = cliente;
    // The library stays loaded for the rest of the run (the engine does not
    // support being unloaded); its engine is shut down at exit.
    std::atexit(EncerraFirebird);
    return {};
}

}  // namespace

fs::path PastaTrabalhoPadrao() {
    return fs::path("/tmp") / ("zot-firebird-" + std::to_string(::geteuid()));
}

ResultadoBanco<PastasFirebird> PreparaPastasFirebird(const ConfiguracaoFirebird& configuracao) {
    if (!fs::exists(configuracao.raizSistema / "firebird.msg"))
        return ErroDaCamada("O Firebird não foi encontrado em " + configuracao.raizSistema.string() + ".");

    const fs::path pedida =
        configuracao.pastaTrabalho.empty() ? PastaTrabalhoPadrao() : configuracao.pastaTrabalho;
    if (auto r = GarantePastaPrivada(pedida); !r) return r.erro();
    // No link may stand on the way to the root: the engine resolves paths.
    std::error_code erro;
    const fs::path pasta = fs::canonical(pedida, erro);
    if (erro) return FalhaNaPasta(pedida, TextoErroSistema(erro));

    const PastasFirebird pastas{pasta / "raiz", pasta / "travas", pasta / "temp"};
    if (auto r = PreparaRaiz(pastas.raiz, configuracao.raizSistema); !r) return r.erro();
    if (auto r = GarantePasta(pastas.travas); !r) return r.erro();
    if (auto r = GarantePasta(pastas.temp); !r) return r.erro();
    return pastas;
}

ResultadoBanco<void> IniciaFirebird(const ConfiguracaoFirebird& configuracao) {
    if (clienteCarregado) return {};
    auto pastas = PreparaPastasFirebird(configuracao);
    if (!pastas) return pastas.erro();
    if (auto r = DefineVariavel("FIREBIRD", pastas->raiz); !r) return r;
    if (auto r = DefineVariavel("FIREBIRD_LOCK", pastas->travas); !r) return r;
    if (auto r = DefineVariavel("FIREBIRD_TMP", pastas->temp); !r) return r;
    return CarregaBiblioteca(configuracao.biblioteca);
}

ResultadoBanco<const ClienteFirebird*> Cliente() {
    if (!clienteCarregado) {
        if (auto r = IniciaFirebird(); !r) return r.erro();
    }
    return &*clienteCarregado;
}

}  // namespace zot

#if defined(__SANITIZE_ADDRESS__)
// The engine's character-set support keeps ICU's caches until the process
// ends and never frees them; that is not a leak of this program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libicuuc.so\n"
           "leak:libicui18n.so\n";
}
#endif
