#pragma once
// The program folder and every path built on it.
//
// The program folder is the one named by the option --pasta, else by the
// environment variable ZOT_HOME, else the folder "home" beside the program
// file (the build prepares it). Every other path is built on it.
#include <filesystem>
#include <optional>
#include <string>

namespace zot {

struct Caminhos {
    std::filesystem::path pasta;              // the program folder
    std::filesystem::path regras;             // regras30.dat
    std::filesystem::path layout;             // Config/layout.dat
    std::filesystem::path ini;                // ZOT.INI
    std::filesystem::path empresa;            // Empresa.cds
    std::filesystem::path servidor;           // Servidor.cds
    std::filesystem::path trelix;             // Trelix
    std::filesystem::path gravadas;           // Trelix/Gravadas
    std::filesystem::path transmitidas;       // Trelix/Transmitidas
    std::filesystem::path gravados;           // Gravados
    std::filesystem::path temp;               // temp
    std::filesystem::path documentos;         // Documentos
    std::filesystem::path marcadorTrace;      // salva_mensagens_zot.txt
    std::filesystem::path logTrace;           // zot_log_sql.txt
};

Caminhos MontaCaminhos(const std::filesystem::path& pastaPrograma);

// The program folder: `opcao` (from --pasta) when given, else $ZOT_HOME,
// else "home" beside the running program file.
std::filesystem::path LocalizaPastaPrograma(const std::optional<std::filesystem::path>& opcao);

}  // namespace zot
