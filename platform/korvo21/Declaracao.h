#pragma once
// The transmission program's own reading of a transmission file: what the
// authority checks before it accepts one.
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvo21 {

struct Declaracao {
    std::string cnpj;             // 14
    std::string codigoTipo;       // "01", "21"
    std::string periodo;          // aaaamm
    bool retificadora = false;
    std::string codigoConteudo;   // positions 10-11 of the identification line
    std::string reciboOriginal;   // 26 digits of a rectifying file, else empty
    std::string controle;         // "controle_ofz" of the envelope, 10 digits
    std::int64_t linhas = 0;      // lines before the envelope
    std::string erro;             // UTF-8; empty when the file is good
};

// Reads and checks the file; `erro` tells the first fault found.
Declaracao LeDeclaracao(const std::filesystem::path& arquivo);

// CRC-32 through selvik32, continuing from `semente`, as 10 digits.
std::string Controle(std::string_view texto, std::uint32_t semente);

}  // namespace korvo21
