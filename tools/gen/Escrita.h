#pragma once
// Writing the generated files: Windows-1252 bytes, lines ended by CR LF as
// Windows programs write them, through a large buffer.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace zot::gerador {

class ArquivoSaida {
public:
    // Creates (or empties) the file; the folder must exist. Throws
    // std::runtime_error when the file cannot be written.
    explicit ArquivoSaida(const std::filesystem::path& caminho);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // Appends the line and CR LF.
    void Linha(std::string_view linha);
    void Bytes(std::string_view bytes);
    std::uint64_t QtdLinhas() const { return linhas_; }
    // Writes what is buffered and closes; throws on a write error.
    void Fecha();

private:
    void Descarrega();

    std::filesystem::path caminho_;
    std::FILE* arquivo_ = nullptr;
    std::string buffer_;
    std::uint64_t linhas_ = 0;
};

using Data = std::chrono::year_month_day;

// Field formats of the files.
// Fixed width: text left-aligned and cut to the width; numbers right-aligned
// with zeros; amounts in cents with their decimals implied.
void Texto(std::string& linha, std::string_view valor, std::size_t largura);
void Inteiro(std::string& linha, std::int64_t valor, std::size_t largura);
void Centavos(std::string& linha, std::int64_t centavos, std::size_t largura);
void DataFixa(std::string& linha, Data data);
// Delimited: amounts with the decimal comma ("1234,56"), dates DDMMAAAA,
// months of competence MMAAAA.
std::string ValorComVirgula(std::int64_t centavos);
std::string DataTexto(Data data);
std::string MesAno(int ano, unsigned mes);

// Tax on a base, both in cents, at a rate in hundredths of percent
// (1800 = 18.00%), rounded half up.
std::int64_t Aliquota(std::int64_t base, std::int64_t centesimos);

Data PrimeiroDia(int ano, unsigned mes);
Data UltimoDia(int ano, unsigned mes);
Data MaisDias(Data d, int dias);
int DiasEntre(Data inicio, Data fim);

}  // namespace zot::gerador
