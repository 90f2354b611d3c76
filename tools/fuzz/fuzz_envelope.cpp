// libFuzzer target for the envelope library: arbitrary file tails go through
// finding, checking and reading the envelope, and whatever the library writes
// must read back with the same values.
//
// The first byte of the input chooses what the rest is:
//   0  the end of a file, as it is;
//   1  the end of a file whose "<trelix versao=" gets a matching seal first,
//      so that the reading of the values is reached;
//   2  key/value texts separated by NUL bytes, set over a complete envelope
//      (a key starting with "+" goes to the additional data) and then written.
#include "Envelope.h"
#include "TreloEnv.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Values that are written as they were set and read back the same.
const char* const kChavesQueVoltam[] = {
    "controle_ofz", "retificadora", "sistema", "formulario", "exercicio_gvx", "exercicio_arquivo", "versao_gvx",
    "uf", "competencia_periodo", "competencia_ano", "nome", "nome_label", "ni", "area_reservada", "hash_arquivo",
    "assinatura_bytes"};

const char* const kValoresCompletos[][2] = {
    {"controle_ofz", "1234567890"}, {"retificadora", "0"}, {"sistema", "ZOT"}, {"formulario", "1"},
    {"exercicio_gvx", "2015"}, {"exercicio_arquivo", "2014"}, {"versao_gvx", "322"}, {"uf", "SP"},
    {"competencia_periodo", "3"}, {"competencia_ano", "2014"}, {"nome", "Empresa"}, {"ni", "11222333000181"},
    {"ni_tipo", "cnpj"}, {"area_reservada", "Wk9U"}, {"hash_arquivo", "kAFQmDzST7DWlj99KOF/cg=="}};

[[noreturn]] void Falha(const char* motivo) {
    std::fprintf(stderr, "invariante violada: %s\n", motivo);
    std::abort();
}

// An in-memory file reachable by path.
class ArquivoMemoria {
public:
    ArquivoMemoria() : fd_(memfd_create("envelope", MFD_CLOEXEC)) {
        if (fd_ < 0) Falha("memfd_create");
        caminho_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    void Escreve(const std::string& bytes) {
        if (ftruncate(fd_, 0) != 0 ||
            pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            Falha("escrita do arquivo em memória");
    }
    std::string Le() {
        std::string bytes(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
        if (pread(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) Falha("leitura");
        return bytes;
    }
    const char* caminho() const { return caminho_.c_str(); }

private:
    int fd_;
    std::string caminho_;
};

std::optional<std::string> Valor(intptr_t h, const char* chave, bool adicional = false) {
    static std::vector<char> buffer(300000);
    const int32_t r = adicional ? GetValorAdicional(h, chave, buffer.data(), static_cast<int32_t>(buffer.size()))
                                : GetValor(h, chave, buffer.data(), static_cast<int32_t>(buffer.size()));
    if (r == TRELOENV_CHAVE_AUSENTE) return std::nullopt;
    if (r != 0) Falha("GetValor");
    return std::string(buffer.data());
}

// What a handle holds of the values that come back, the additional data
// sorted (reading an envelope back reverses the order of keys that share a
// bucket).
struct Retrato {
    std::vector<std::optional<std::string>> valores;
    std::vector<std::string> adicionais;
    bool todosAdicionais = true;  // false when 64 pairs or more
};

Retrato Tira(intptr_t h) {
    static std::vector<char> nomes(64 * 32), valores(64 * 256);
    Retrato retrato;
    for (const char* chave : kChavesQueVoltam) retrato.valores.push_back(Valor(h, chave));
    int32_t quantidade = -1;
    if (GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade) != 0 || quantidade < 0 || quantidade > 64)
        Falha("GetValoresAdicionais");
    for (int32_t i = 0; i < quantidade; ++i) {
        if (nomes[32 * i] != '$' || nomes[32 * i + 31] != '\0' || valores[256 * i + 255] != '\0')
            Falha("faixa de dados adicionais");
        retrato.adicionais.push_back(std::string(&nomes[32 * i]) + "=" + std::string(&valores[256 * i]));
    }
    std::sort(retrato.adicionais.begin(), retrato.adicionais.end());
    retrato.todosAdicionais = quantidade < 64;
    return retrato;
}

// An envelope that was written reads back with the values it was written with.
void ConfereReleitura(ArquivoMemoria& arquivo, const Retrato& esperado) {
    if (TemEnvelope(arquivo.caminho()) != 0) Falha("envelope gravado não é lido de volta");
    const Retrato relido = Tira(Abrir(1, arquivo.caminho()));
    if (relido.valores != esperado.valores) Falha("valores relidos diferentes");
    if (esperado.todosAdicionais && relido.adicionais != esperado.adicionais) Falha("dados adicionais relidos diferentes");
}

void LeFinalDeArquivo(const std::string& bytes) {
    static ArquivoMemoria arquivo, copia;
    arquivo.Escreve(bytes);
    const int32_t tem = TemEnvelope(arquivo.caminho());
    const intptr_t h = Abrir(1, arquivo.caminho());
    if (h <= 0) Falha("Abrir");
    const int32_t tamanho = GetTamanhoEnvelope(h);
    if ((tem == TRELOENV_SEM_ENVELOPE) != (tamanho == -1) || tamanho > static_cast<int32_t>(bytes.size()))
        Falha("tamanho do envelope");
    const Retrato lido = Tira(h);
    unsigned char b64[64];
    GetValorB64(h, "hash_arquivo", b64, sizeof b64);

    // An intact envelope, written again, is found and reads back the same.
    if (tem == 0) {
        copia.Escreve("dados\r\n");
        std::vector<char> texto(300000);
        const int32_t r = ObterEnvelope(Abrir(1, arquivo.caminho()), texto.data(), static_cast<int32_t>(texto.size()));
        if (r == 0) {
            copia.Escreve(std::string("dados\r\n") + texto.data());
            ConfereReleitura(copia, lido);
        } else if (r != TRELOENV_CHAVE_ADICIONAL_INVALIDA && r != TRELOENV_ENVELOPE_GRANDE) {
            Falha("envelope intacto não pôde ser montado");
        }
    }
    LimparTodos();
}

void GravaValores(const std::string& bytes) {
    static ArquivoMemoria arquivo;
    arquivo.Escreve("linha de dados\r\n");
    const intptr_t h = Abrir(1, arquivo.caminho());
    for (const auto& [chave, valor] : kValoresCompletos) SetValor(h, chave, valor);
    std::vector<std::string> textos;
    for (std::size_t inicio = 0; inicio <= bytes.size();) {
        const std::size_t fim = std::min(bytes.find('\0', inicio), bytes.size());
        textos.push_back(bytes.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    for (std::size_t i = 0; i + 1 < textos.size(); i += 2) {
        const std::string& chave = textos[i];
        if (!chave.empty() && chave[0] == '+')
            SetValorAdicional(h, chave.c_str() + 1, textos[i + 1].c_str());
        else
            SetValor(h, chave.c_str(), textos[i + 1].c_str());
    }
    const Retrato definido = Tira(h);  // SalvarEnvelope closes the handle
    const std::string antes = arquivo.Le();
    const int32_t r = SalvarEnvelope(h);
    const std::string depois = arquivo.Le();
    if (depois.compare(0, antes.size(), antes) != 0) Falha("bytes antes do envelope perdidos");
    if (r == 0) ConfereReleitura(arquivo, definido);
    if (r != 0 && depois != antes) Falha("falha alterou o arquivo");
    LimparTodos();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho == 0) return 0;
    std::string resto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    switch (dados[0] % 3) {
        case 0: LeFinalDeArquivo(resto); break;
        case 1:
            zot::treloenv::SelaEnvelope(resto);
            LeFinalDeArquivo(resto);
            break;
        default: GravaValores(resto); break;
    }
    return 0;
}
