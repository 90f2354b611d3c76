/*
 * Reads a transmission file and stops at the first rule it breaks, leaving the reason in erro. It
 * checks the file name first, then the sealed envelope at the end of the file, then every line
 * before that envelope, then the closing line and the identification line. Each line's control is
 * Controle of its text, seeded with the previous line's control. A second CRC runs over all raw
 * bytes before the envelope and must equal the envelope's control. Fields of the Declaracao are
 * filled as checks pass, so a refused one may be partly filled.
 */
#include "Declaracao.h"

#include "TreloEnv.h"
#include "selvik32.h"

#include <fnmatch.h>

#include <cstdio>
#include <fstream>

namespace korvo21 {

namespace {

// Width of the decimal control that ends every line, as Controle writes it.
constexpr std::size_t kTamanhoControle = 10;
// Length of the first line once its CR is removed, including its 10-digit control.
constexpr std::size_t kTamanhoIdentificacao = 272;

// False on empty text, so a missing field never passes as a number.
bool SoDigitos(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accumulates in 64 bits so ten digits cannot wrap. The cast to 32 bits is exact here because it
// only parses a control already found equal to a Controle result, which is at most 4294967295.
std::uint32_t Numero(std::string_view digitos) {
    std::uint64_t n = 0;
    for (char c : digitos) n = n * 10 + static_cast<unsigned>(c - '0');
    return static_cast<std::uint32_t>(n);
}

// The envelope's values the reception needs; its handle is closed at once.
struct ValoresEnvelope {
    // Stays -1 when the envelope cannot be opened, and LeDeclaracao refuses that as an unreadable
    // envelope.
    std::int64_t tamanho = -1;
    std::string controle, ni, mes, ano;
};

// Empty unless GetValor reports success, so a missing key reads as an empty value.
std::string LeValor(intptr_t handle, const char* chave) {
    char buffer[64];
    return GetValor(handle, chave, buffer, sizeof buffer) == TRELOENV_SUCESSO ? std::string(buffer) : std::string();
}

ValoresEnvelope LeEnvelope(const std::filesystem::path& arquivo) {
    ValoresEnvelope v;
    const intptr_t handle = Abrir(1, arquivo.c_str());
    // A handle of zero or less means the envelope did not open; all values stay at their defaults.
    if (handle <= 0) return v;
    v.tamanho = GetTamanhoEnvelope(handle);
    v.controle = LeValor(handle, "controle_ofz");
    v.ni = LeValor(handle, "ni");
    v.mes = LeValor(handle, "competencia_periodo");
    v.ano = LeValor(handle, "competencia_ano");
    (void)ObterEnvelope(handle, nullptr, 0);  // closes the handle, touching nothing
    return v;
}

// The identification line against the name and the envelope.
std::string ConfereIdentificacao(const std::string& texto, Declaracao& d, const ValoresEnvelope& env) {
    // The 272 counts the line's trailing control, because the caller passes the line with only its
    // CR removed.
    if (texto.size() != kTamanhoIdentificacao || texto.compare(0, 4, "1000") != 0)
        return "A linha de identificação do arquivo é inválida.";
    if (texto.substr(7, 2) != d.codigoTipo) return "O tipo do arquivo não confere com o nome do arquivo.";
    if (texto.substr(25, 14) != d.cnpj) return "O CNPJ do arquivo não confere com o nome do arquivo.";
    // The file holds the month at 39-40 and the year at 41-44 (zero-based), and they are swapped
    // into aaaamm. Month "03" and year "2021" give "202103" to compare with the name.
    const std::string periodo = texto.substr(41, 4) + texto.substr(39, 2);
    if (periodo != d.periodo) return "O período do arquivo não confere com o nome do arquivo.";
    // Refuses a mismatch with the name, and also any byte other than '0' or '1', even one that
    // would agree with an original name.
    if ((texto[205] == '1') != d.retificadora || (texto[205] != '0' && texto[205] != '1'))
        return "O indicador de original/retificadora não confere com o nome do arquivo.";
    d.codigoConteudo = texto.substr(9, 2);
    if (d.retificadora) {
        // 26 characters starting at 206; RegistroEnvios later splits them into control, date and
        // content.
        d.reciboOriginal = texto.substr(206, 26);
        if (!SoDigitos(d.reciboOriginal)) return "O número do recibo da declaração retificada é inválido.";
    }
    if (env.ni != d.cnpj) return "O CNPJ do envelope não confere com o do arquivo.";
    // Pads a one-digit month, so envelope month "3" and year "2021" give "202103".
    const std::string mesEnvelope = env.mes.size() == 1 ? "0" + env.mes : env.mes;
    if (env.ano + mesEnvelope != d.periodo) return "O período do envelope não confere com o do arquivo.";
    return {};
}

}  // namespace

std::string Controle(std::string_view texto, std::uint32_t semente) {
    const std::uint32_t crc = Crc32(texto.data(), static_cast<std::uint32_t>(texto.size()), &semente);
    char digitos[16];
    std::snprintf(digitos, sizeof digitos, "%010u", crc);
    return digitos;
}

Declaracao LeDeclaracao(const std::filesystem::path& arquivo) {
    Declaracao d;
    const std::string nome = arquivo.filename().string();
    // Fixed layout of 38 characters: CNPJ at 0-13, "-ZOT-" at 14-18, type at 19-20, period at
    // 22-27, kind at 29-33 and ".dec" at 34-37. FNM_CASEFOLD lets the literal parts differ in
    // case, but the kind is compared below in exact upper case.
    if (fnmatch("??????????????" "-ZOT-??" "-??????" "-?????.dec", nome.c_str(), FNM_CASEFOLD) != 0) {
        d.erro = "O nome do arquivo não é o de um arquivo de transmissão: " + nome;
        return d;
    }
    d.cnpj = nome.substr(0, 14);
    d.codigoTipo = nome.substr(19, 2);
    d.periodo = nome.substr(22, 6);
    const std::string tipo = nome.substr(29, 5);
    if (tipo != "ORIGI" && tipo != "RETIF") {
        d.erro = "O nome do arquivo não diz se é ORIGINAL ou RETIFICADORA: " + nome;
        return d;
    }
    d.retificadora = tipo == "RETIF";

    std::error_code erro;
    // The error_code overload turns a missing or unreadable path into a refusal rather than an
    // exception.
    if (!std::filesystem::is_regular_file(arquivo, erro)) {
        d.erro = "Arquivo não encontrado: " + arquivo.string();
        return d;
    }
    if (const int r = TemEnvelope(arquivo.c_str()); r != TRELOENV_SUCESSO) {
        d.erro = "O envelope de transmissão do arquivo está ausente ou foi alterado (código " + std::to_string(r) + ").";
        return d;
    }
    const ValoresEnvelope env = LeEnvelope(arquivo);
    const auto tamanho = static_cast<std::int64_t>(std::filesystem::file_size(arquivo, erro));
    // The envelope must be non-empty, fit inside the file and carry a control made only of digits.
    if (erro || env.tamanho <= 0 || env.tamanho > tamanho || !SoDigitos(env.controle)) {
        d.erro = "Não foi possível ler o envelope de transmissão do arquivo.";
        return d;
    }
    d.controle = env.controle;

    // Line by line up to the envelope: each line's control chains on the
    // previous one, and the CRC of every byte is the envelope's control.
    std::ifstream entrada(arquivo, std::ios::binary);
    // Bytes from the start of the file up to the envelope; only these are read as lines.
    const std::int64_t antesEnvelope = tamanho - env.tamanho;
    std::int64_t lidos = 0;
    std::uint32_t crcArquivo = 0, controleAnterior = 0;
    std::string linha, identificacao, ultima;
    while (lidos < antesEnvelope && std::getline(entrada, linha)) {
        // Counts the line plus the newline that getline removed.
        lidos += static_cast<std::int64_t>(linha.size()) + 1;
        const std::string comFim = linha + "\n";
        // Adds back the '\n' so the running CRC covers the raw bytes before the envelope, CR
        // included.
        crcArquivo = Crc32(comFim.data(), static_cast<std::uint32_t>(comFim.size()), &crcArquivo);
        ++d.linhas;
        // The line must not reach past antesEnvelope, which catches a last line that runs into the
        // envelope.
        if (lidos > antesEnvelope || linha.empty() || linha.back() != '\r') {
            d.erro = "A linha " + std::to_string(d.linhas) + " do arquivo não termina com CR LF antes do envelope.";
            return d;
        }
        linha.pop_back();
        if (linha.size() <= kTamanhoControle || !SoDigitos(linha.substr(linha.size() - kTamanhoControle))) {
            d.erro = "A linha " + std::to_string(d.linhas) + " do arquivo não tem valor de controle.";
            return d;
        }
        const std::string texto = linha.substr(0, linha.size() - kTamanhoControle);
        const std::string controle = linha.substr(linha.size() - kTamanhoControle);
        if (Controle(texto, controleAnterior) != controle) {
            d.erro = "Erro no valor de controle da linha " + std::to_string(d.linhas) + " do arquivo.";
            return d;
        }
        // The checked control seeds the next line's control; the first line is seeded with 0.
        controleAnterior = Numero(controle);
        // Kept with its control, which ConfereIdentificacao's length check counts.
        if (d.linhas == 1) identificacao = linha;
        ultima = texto;
    }
    // Catches a file that ends, or fails to read, before the envelope starts.
    if (lidos != antesEnvelope) {
        d.erro = "Não foi possível ler o arquivo até o envelope de transmissão.";
        return d;
    }
    char crc[16];
    std::snprintf(crc, sizeof crc, "%010u", crcArquivo);
    // Compared as text, so the envelope's control must be the same ten zero-padded digits.
    if (d.controle != crc) {
        d.erro = "O arquivo foi alterado depois de gerado: o valor de controle do envelope não confere.";
        return d;
    }
    // The last line's text must be "9999" followed by 12 digits equal to the line count, itself
    // included. A file of 40 lines ends in "9999000000000040".
    if (d.linhas < 2 || ultima.size() != 16 || ultima.compare(0, 4, "9999") != 0 || !SoDigitos(ultima.substr(4)) ||
        std::stoll(ultima.substr(4)) != d.linhas) {
        d.erro = "A linha de encerramento do arquivo é inválida.";
        return d;
    }
    // Runs last, so its checks see a file whose controls and envelope already agree.
    d.erro = ConfereIdentificacao(identificacao, d, env);
    return d;
}

}  // namespace korvo21
