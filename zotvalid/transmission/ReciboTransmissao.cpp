/*
 * Checks a transmission receipt and reads the transmission file's envelope. BuscaDadosRecibo reads
 * the receipt's lines, sorts them by prefix, requires the same CNPJ on all three, and checks that
 * each line's control chains from the previous line's. It then extracts the reception data and,
 * when given the file's control, checks the signature with VA5. MomentoRecepcao turns the data
 * into a local moment. BuscaDadosEnvelope reads the envelope values and its size, which
 * CalculaCRC32DoArquivoSemEnvelope needs to find where the envelope starts.
 */
#include "transmission/ReciboTransmissao.h"

#include "common/LeituraArquivo.h"

#include "TreloEnv.h"
#include "selvik32.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace zot {

namespace {

// Shortest line of each kind: up to its control.
constexpr std::size_t kTamanhoCabecalho = 26;
// The detail's control ends at position 131 and the trailer's at 58.
constexpr std::size_t kTamanhoDetalhe = 131;
constexpr std::size_t kTamanhoTrailer = 58;

// The lines of a receipt without their line ends; stops after four (a
// receipt has three).
std::vector<std::string> LinhasRecibo(const std::filesystem::path& recibo) {
    std::vector<std::string> linhas;
    std::ifstream entrada(recibo, std::ios::binary);
    // Reading stops at four lines, which is enough to reject a longer file as having the wrong
    // count. A trailing CR is dropped so CRLF receipts keep their widths.
    for (std::string linha; linhas.size() < 4 && std::getline(entrada, linha);) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

int Numero(std::string_view digitos) {
    int n = 0;
    // Expects digits only; every caller checks SoDigitos first, so "0931" gives 931.
    for (char c : digitos) n = n * 10 + (c - '0');
    return n;
}

// Whether the last 10 characters of the line's first `ate` are the chained
// control of what precedes them, from `semente`.
bool ControleConfere(const std::string& linha, std::size_t ate, const std::string& semente) {
    // For the header (ate 26), the CRC of bytes 0-15 is compared with bytes 16-25.
    const std::string_view texto(linha.data(), ate - 10);
    return CRC32Encadeado(texto, semente) == linha.substr(ate - 10, 10);
}

// The envelope's value of `chave` into a buffer of `tamanho` bytes, as the
// receipt check has always read them.
bool LeValor(intptr_t handle, const char* chave, std::size_t tamanho, std::string& valor) {
    std::vector<char> buffer(tamanho, '\0');
    // The zero-filled buffer keeps the value NUL-terminated when it is shorter than the buffer,
    // and the copy below stops at the first NUL.
    if (GetValor(handle, chave, buffer.data(), static_cast<int32_t>(tamanho)) != TRELOENV_SUCESSO) return false;
    valor = buffer.data();
    return true;
}

}  // namespace

TDadosArquivoRec BuscaDadosRecibo(const std::filesystem::path& recibo,
                                  const std::optional<std::string>& controleArquivo) {
    TDadosArquivoRec dados;
    const std::vector<std::string> linhas = LinhasRecibo(recibo);
    if (linhas.size() != 3) {
        dados.Erro = "Quantidade de linhas do arquivo de recibo é inválida";
        return dados;
    }
    const std::string *cabecalho = nullptr, *detalhe = nullptr, *trailer = nullptr;
    for (const auto& linha : linhas) {
        // rfind at 0 is a prefix test. A repeated kind leaves another kind unset, so the check
        // below rejects it.
        if (linha.rfind("HC", 0) == 0) cabecalho = &linha;
        else if (linha.rfind("RC", 0) == 0) detalhe = &linha;
        else if (linha.rfind("TC", 0) == 0) trailer = &linha;
    }
    if (!cabecalho || !detalhe || !trailer) {
        dados.Erro = "Erro na identificação das linhas do arquivo de recibo";
        return dados;
    }
    // Lengths are checked before any fixed-position substr, so those reads cannot throw
    // out_of_range.
    if (cabecalho->size() < kTamanhoCabecalho || detalhe->size() < kTamanhoDetalhe ||
        trailer->size() < kTamanhoTrailer) {
        dados.Erro = "Linha do arquivo de recibo menor que o seu leiaute (HC " + std::to_string(kTamanhoCabecalho) +
                     ", RC " + std::to_string(kTamanhoDetalhe) + " e TC " + std::to_string(kTamanhoTrailer) +
                     " caracteres)";
        return dados;
    }
    const std::string cnpj = cabecalho->substr(2, 14);
    if (detalhe->substr(2, 14) != cnpj || trailer->substr(2, 14) != cnpj) {
        dados.Erro = "Divergência no CNPJ existente nas linhas do recibo";
        return dados;
    }
    try {
        if (!ControleConfere(*cabecalho, kTamanhoCabecalho, "0")) {
            dados.Erro = "Erro de CRC no Header do arquivo!";
            return dados;
        }
        // The detail is seeded with the header's control (positions 17-26) and the trailer with
        // the detail's (122-131), so a change to an earlier line fails the later checks too.
        if (!ControleConfere(*detalhe, kTamanhoDetalhe, cabecalho->substr(16, 10))) {
            dados.Erro = "Erro de CRC no Detalhe do arquivo!";
            return dados;
        }
        if (!ControleConfere(*trailer, kTamanhoTrailer, detalhe->substr(121, 10))) {
            dados.Erro = "Erro de CRC no Trailler do arquivo!";
            return dados;
        }
    } catch (const std::invalid_argument&) {  // a control that is not a number
        dados.Erro = "Erro de CRC no arquivo de recibo!";
        return dados;
    }
    // Layout positions 3-16, 17-24, 25-30 and 60-69, shifted to 0-based offsets.
    dados.Cnpj = detalhe->substr(2, 14);
    dados.Data = detalhe->substr(16, 8);
    dados.Hora = detalhe->substr(24, 6);
    dados.Autenticacao = detalhe->substr(59, 10);
    if (controleArquivo) {
        // The && short-circuits, so VA5 runs only on numeric date and time, e.g. "31012023" gives
        // 31, 1, 2023. A nonzero result is taken as a valid signature.
        const bool assinaturaBoa =
            SoDigitos(dados.Data) && SoDigitos(dados.Hora) &&
            VA5(dados.Autenticacao.c_str(), dados.Cnpj.c_str(), controleArquivo->c_str(), Numero(dados.Data.substr(0, 2)),
                Numero(dados.Data.substr(2, 2)), Numero(dados.Data.substr(4, 4)), Numero(dados.Hora.substr(0, 2)),
                Numero(dados.Hora.substr(2, 2)), Numero(dados.Hora.substr(4, 2))) != 0;
        if (!assinaturaBoa) dados.Erro = "Erro na conferência da Assinatura da declaração";
    }
    return dados;
}

std::optional<DataHoraLocal> MomentoRecepcao(const TDadosArquivoRec& dados) {
    using namespace std::chrono;
    // Only a receipt read without error, with numeric date and time, yields a moment.
    if (!dados.Erro.empty() || !SoDigitos(dados.Data) || !SoDigitos(dados.Hora)) return std::nullopt;
    const year_month_day dia{year{Numero(dados.Data.substr(4, 4))}, month{unsigned(Numero(dados.Data.substr(2, 2)))},
                             day{unsigned(Numero(dados.Data.substr(0, 2)))}};
    const int h = Numero(dados.Hora.substr(0, 2)), m = Numero(dados.Hora.substr(2, 2)),
              s = Numero(dados.Hora.substr(4, 2));
    // ok() rejects impossible dates; the time limits are checked by hand, as chrono accepts any
    // count.
    if (!dia.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return local_days{dia} + hours{h} + minutes{m} + seconds{s};
}

TDadosEnvelope BuscaDadosEnvelope(const std::filesystem::path& arquivo) {
    TDadosEnvelope dados;
    const intptr_t handle = Abrir(1, arquivo.c_str());
    if (handle <= 0) {
        dados.Erro = "Erro na leitura do parâmetro: controle_ofz";
        return dados;
    }
    // The size is read before the values, so it is set even when a value fails.
    dados.Tamanho = GetTamanhoEnvelope(handle);
    std::string mes, ano;
    // Each buffer holds the value plus its NUL: 11 for the 10-digit control, 15 for the 14-digit
    // CNPJ. Reading stops at the first failure, which Erro names.
    if (!LeValor(handle, "controle_ofz", 11, dados.Controle)) dados.Erro = "Erro na leitura do parâmetro: controle_ofz";
    else if (!LeValor(handle, "ni", 15, dados.Cnpj)) dados.Erro = "Erro na leitura do parâmetro: cnpj";
    else if (!LeValor(handle, "competencia_periodo", 3, mes)) dados.Erro = "Erro na leitura do parâmetro: comp_periodo";
    else if (!LeValor(handle, "competencia_ano", 5, ano)) dados.Erro = "Erro na leitura do parâmetro: comp_ano";
    else dados.Periodo = ano + (mes.size() == 1 ? "0" + mes : mes);
    // The handle was opened only for reading: closing it through
    // ObterEnvelope (no buffer) touches nothing and frees the envelope.
    (void)ObterEnvelope(handle, nullptr, 0);
    return dados;
}

std::string CalculaCRC32DoArquivoSemEnvelope(const std::filesystem::path& arquivo, std::int64_t tamanhoEnvelope,
                                             std::string& erro) {
    std::error_code e;
    const auto tamanho = static_cast<std::int64_t>(std::filesystem::file_size(arquivo, e));
    // An envelope size of zero or less (no envelope found), or longer than the file, leaves no
    // data to check.
    if (e || tamanhoEnvelope <= 0 || tamanhoEnvelope > tamanho) {
        erro = "Não foi possível localizar os dados de identificação da transmissão no final do arquivo!";
        return {};
    }
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        erro = "Não foi possível abrir o arquivo " + arquivo.string();
        return {};
    }
    try {
        // For a 5000-byte file with a 300-byte envelope, the CRC covers the first 4700 bytes.
        const auto antes = static_cast<std::uint64_t>(tamanho - tamanhoEnvelope);
        // A file that is only an envelope gets the CRC of empty text from seed "0".
        if (antes == 0) return CRC32Encadeado("", "0");
        return CRC32DecimalFluxo(entrada, antes);
    } catch (const ErroArquivo& falha) {
        erro = falha.what();
        return {};
    }
}

}  // namespace zot
