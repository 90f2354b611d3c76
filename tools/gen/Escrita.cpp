/*
 * Writes the generated files through a 1 MiB in-memory buffer and formats their field values.
 * ArquivoSaida gathers lines or raw bytes and writes them out whenever the buffer reaches that
 * size. Fecha must be called to write the rest, because the destructor only closes the file. The
 * free functions append fixed-width fields or return delimited texts, and do the date arithmetic
 * on std::chrono dates.
 */
#include "Escrita.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zot::gerador {

namespace {
constexpr std::size_t kTamanhoBuffer = 1 << 20;
}

ArquivoSaida::ArquivoSaida(const std::filesystem::path& caminho) : caminho_(caminho) {
    arquivo_ = std::fopen(caminho.c_str(), "wb");
    if (!arquivo_) throw std::runtime_error("Não foi possível criar o arquivo " + caminho.string());
    // The extra 4096 bytes let a line that crosses the threshold be appended before the flush,
    // usually without a reallocation.
    buffer_.reserve(kTamanhoBuffer + 4096);
}

ArquivoSaida::~ArquivoSaida() {
    if (arquivo_) std::fclose(arquivo_);
}

void ArquivoSaida::Linha(std::string_view linha) {
    buffer_.append(linha);
    buffer_.append("\r\n");
    // Only whole lines are counted; Bytes leaves the count unchanged.
    ++linhas_;
    if (buffer_.size() >= kTamanhoBuffer) Descarrega();
}

void ArquivoSaida::Bytes(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kTamanhoBuffer) Descarrega();
}

void ArquivoSaida::Descarrega() {
    // On a short write it throws before clearing, so the buffer keeps its data.
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), arquivo_) != buffer_.size())
        throw std::runtime_error("Erro na gravação do arquivo " + caminho_.string());
    buffer_.clear();
}

void ArquivoSaida::Fecha() {
    Descarrega();
    const bool erro = std::fclose(arquivo_) != 0;
    // Cleared before throwing, so the destructor never closes the same stream a second time.
    arquivo_ = nullptr;
    if (erro) throw std::runtime_error("Erro na gravação do arquivo " + caminho_.string());
}

// Width is in bytes, one per Windows-1252 character: "SP" at width 4 gives "SP  ".
void Texto(std::string& linha, std::string_view valor, std::size_t largura) {
    const std::size_t n = std::min(valor.size(), largura);
    linha.append(valor.substr(0, n));
    linha.append(largura - n, ' ');
}

void Inteiro(std::string& linha, std::int64_t valor, std::size_t largura) {
    // Digits from the right, without the cost of a formatted print.
    char digitos[24];
    std::size_t n = 0;
    // Negating in unsigned arithmetic also covers the minimum int64 value, whose magnitude does
    // not fit in a signed type.
    std::uint64_t resto = valor < 0 ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    do {
        digitos[sizeof digitos - 1 - n++] = static_cast<char>('0' + resto % 10);
        resto /= 10;
    } while (resto);
    const std::size_t tam = n + (valor < 0 ? 1 : 0);
    if (tam >= largura) {
        // Too wide for the field: keep its last digits (the field stays in place).
        const std::size_t k = std::min(n, largura);
        // For example, 123456 at width 4 appends "3456".
        linha.append(digitos + sizeof digitos - k, k);
        return;
    }
    if (valor < 0) linha.push_back('-');
    // For example, -42 at width 5 gives "-0042".
    linha.append(largura - tam, '0');
    linha.append(digitos + sizeof digitos - n, n);
}

void Centavos(std::string& linha, std::int64_t centavos, std::size_t largura) {
    Inteiro(linha, centavos, largura);
}

void DataFixa(std::string& linha, Data d) { linha.append(DataTexto(d)); }

std::string ValorComVirgula(std::int64_t centavos) {
    char texto[32];
    const long long abs = centavos < 0 ? -centavos : centavos;
    // For example, -12345 gives "-123,45" and -5 gives "-0,05".
    std::snprintf(texto, sizeof texto, "%s%lld,%02lld", centavos < 0 ? "-" : "", abs / 100, abs % 100);
    return texto;
}

std::string DataTexto(Data d) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u%02u%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return std::string(texto, 8);
}

std::string MesAno(int ano, unsigned mes) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u%04d", mes, ano);
    return std::string(texto, 6);
}

std::int64_t Aliquota(std::int64_t base, std::int64_t centesimos) {
    // For example, 333 cents at 1800 gives (599400 + 5000) / 10000 = 60 cents, from 59.94.
    return (base * centesimos + 5000) / 10000;
}

Data PrimeiroDia(int ano, unsigned mes) {
    return std::chrono::year{ano} / std::chrono::month{mes} / std::chrono::day{1};
}

Data UltimoDia(int ano, unsigned mes) {
    // std::chrono::last resolves to the month's real last day, so February 2024 gives the 29th.
    return std::chrono::year{ano} / std::chrono::month{mes} / std::chrono::last;
}

Data MaisDias(Data d, int dias) {
    // Going through sys_days lets the sum cross month and year ends correctly.
    return Data{std::chrono::sys_days{d} + std::chrono::days{dias}};
}

int DiasEntre(Data inicio, Data fim) {
    // Negative when fim comes before inicio.
    return static_cast<int>((std::chrono::sys_days{fim} - std::chrono::sys_days{inicio}).count());
}

}  // namespace zot::gerador
