#include "ArquivoEnvelope.h"

#include "TreloEnv.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace zot::treloenv {

namespace {

constexpr std::string_view kMarcador = "<trelix ";
constexpr std::string_view kFechamento = "</trelix>";
constexpr std::int64_t kTamanhoBloco = 1024;
constexpr std::int64_t kLimiteLeitura = 131072;

class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }
    bool aberto() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens a regular file (never blocking on a pipe or device) and takes the
// lock that keeps readers and a writer apart. -1 on any failure.
int AbreArquivoRegular(const std::string& caminho, int modo, int trava) {
    const int fd = ::open(caminho.c_str(), modo | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, trava | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::int64_t TamanhoArquivo(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool LeExato(int fd, std::int64_t posicao, char* destino, std::size_t quantidade) {
    while (quantidade > 0) {
        const ssize_t lidos = ::pread(fd, destino, quantidade, static_cast<off_t>(posicao));
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos <= 0) return false;
        destino += lidos;
        posicao += lidos;
        quantidade -= static_cast<std::size_t>(lidos);
    }
    return true;
}

bool GravaExato(int fd, std::int64_t posicao, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t gravados = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(posicao));
        if (gravados < 0 && errno == EINTR) continue;
        if (gravados <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(gravados));
        posicao += gravados;
    }
    return true;
}

// Where the marker starts, walking the file backwards: the first chunk is the
// last (size mod 1024) bytes, or 1024 when the size is a multiple of 1024;
// every chunk is searched together with the chunk after it, so that a marker
// across two chunks is found. The search gives up at the start of the file or
// once 128 KiB have been read.
std::optional<std::int64_t> PosicaoDoMarcador(int fd, std::int64_t tamanho) {
    std::int64_t inicio = tamanho;
    std::int64_t lidos = 0;
    std::int64_t bloco = tamanho % kTamanhoBloco == 0 ? kTamanhoBloco : tamanho % kTamanhoBloco;
    std::string seguinte;
    std::string janela;
    while (inicio > 0 && lidos < kLimiteLeitura) {
        bloco = std::min(bloco, inicio);
        inicio -= bloco;
        janela.resize(static_cast<std::size_t>(bloco));
        if (!LeExato(fd, inicio, janela.data(), janela.size())) return std::nullopt;
        const std::size_t tamanhoBloco = janela.size();
        janela += seguinte;
        if (const auto achado = janela.find(kMarcador); achado != std::string::npos)
            return inicio + static_cast<std::int64_t>(achado);
        seguinte.assign(janela, 0, tamanhoBloco);
        lidos += bloco;
        bloco = kTamanhoBloco;
    }
    return std::nullopt;
}

// After the first closing tag only spaces, TABs, CRs and LFs may follow.
bool TerminaNoFechamento(std::string_view texto) {
    const auto fechamento = texto.find(kFechamento);
    if (fechamento == std::string_view::npos) return false;
    return texto.find_first_not_of(" \t\r\n", fechamento + kFechamento.size()) == std::string_view::npos;
}

}  // namespace

std::optional<EnvelopeEncontrado> LocalizaEnvelope(int descritor) {
    const std::int64_t tamanho = TamanhoArquivo(descritor);
    if (tamanho <= 0) return std::nullopt;
    const auto posicao = PosicaoDoMarcador(descritor, tamanho);
    if (!posicao) return std::nullopt;
    EnvelopeEncontrado envelope;
    envelope.posicao = *posicao;
    envelope.texto.resize(static_cast<std::size_t>(tamanho - *posicao));
    if (!LeExato(descritor, envelope.posicao, envelope.texto.data(), envelope.texto.size())) return std::nullopt;
    if (!TerminaNoFechamento(envelope.texto)) return std::nullopt;
    return envelope;
}

std::optional<EnvelopeEncontrado> LocalizaEnvelope(const std::string& caminho) {
    const Descritor arquivo(AbreArquivoRegular(caminho, O_RDONLY, LOCK_SH));
    if (!arquivo.aberto()) return std::nullopt;
    return LocalizaEnvelope(arquivo.fd());
}

int GravaEnvelope(const std::string& caminho, std::string_view texto) {
    const Descritor arquivo(AbreArquivoRegular(caminho, O_RDWR, LOCK_EX));
    if (!arquivo.aberto()) return TRELOENV_ERRO_ABERTURA;
    const int fd = arquivo.fd();
    const std::int64_t tamanho = TamanhoArquivo(fd);
    if (tamanho < 0) return TRELOENV_ERRO_ABERTURA;

    const auto atual = LocalizaEnvelope(fd);
    const std::int64_t corte = atual ? atual->posicao : tamanho;
    const std::string_view antigo = atual ? std::string_view(atual->texto) : std::string_view();

    // The new text takes the old envelope's place without ever putting the
    // file's bytes at risk: the part that grows the file is written first
    // (where a full disk shows, with nothing overwritten yet), then the old
    // envelope is overwritten, and a shorter text is cut last. On any failure
    // the old envelope and the old size come back.
    const auto desfaz = [&](bool sobrescreveu) {
        if (sobrescreveu) GravaExato(fd, corte, antigo);
        while (::ftruncate(fd, static_cast<off_t>(tamanho)) != 0 && errno == EINTR) {}
        return TRELOENV_ERRO_GRAVACAO;
    };
    const std::size_t sobreposto = std::min(texto.size(), antigo.size());
    if (texto.size() > antigo.size() && !GravaExato(fd, tamanho, texto.substr(sobreposto))) return desfaz(false);
    if (!GravaExato(fd, corte, texto.substr(0, sobreposto))) return desfaz(true);
    if (texto.size() < antigo.size() &&
        ::ftruncate(fd, static_cast<off_t>(corte + static_cast<std::int64_t>(texto.size()))) != 0)
        return desfaz(true);
    return 0;
}

}  // namespace zot::treloenv
