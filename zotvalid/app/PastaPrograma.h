#pragma once
// The program's folders and every path built on them.
//
// Two arrangements, decided once at start-up:
//
// - one folder: the folder named by the option --pasta, else by the
//   environment variable ZOT_HOME, else the folder "home" beside the program
//   file (the build prepares it). Everything is in that one folder, the
//   shipped databases and documents as much as what the program writes.
// - installed: no folder given, no "home" beside the program, and the
//   shipped data found at ../share/zotvalid from the program file. The
//   shipped data (rules database, documents, the first layout database) is
//   only read from there; everything the program writes lives in the user's
//   data folder, $XDG_DATA_HOME/zotvalid (~/.local/share/zotvalid by
//   default), prepared at the first start from the shipped data.
#include "common/Resultado.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zot {

enum class ArranjoPastas { UmaPasta, Instalado };

struct Caminhos {
    ArranjoPastas arranjo = ArranjoPastas::UmaPasta;
    // The two roots; the same folder in the one-folder arrangement.
    std::filesystem::path pasta;              // what the program writes: the user's data
    std::filesystem::path distribuicao;       // the shipped data, only read

    // From the shipped data.
    std::filesystem::path regras;             // regras30.dat
    std::filesystem::path documentos;         // Documentos
    std::filesystem::path layoutDistribuido;  // Config/layout.dat as shipped, the user's first one

    // From the user's data.
    std::filesystem::path layout;             // Config/layout.dat
    std::filesystem::path ini;                // ZOT.INI
    std::filesystem::path empresa;            // Empresa.cds
    std::filesystem::path servidor;           // Servidor.cds
    std::filesystem::path trelix;             // Trelix
    std::filesystem::path gravadas;           // Trelix/Gravadas
    std::filesystem::path transmitidas;       // Trelix/Transmitidas
    std::filesystem::path gravados;           // Gravados
    std::filesystem::path temp;               // temp
    std::filesystem::path marcadorTrace;      // salva_mensagens_zot.txt
    std::filesystem::path logTrace;           // zot_log_sql.txt
};

// The one-folder arrangement: every path in `pastaPrograma`.
Caminhos MontaCaminhos(const std::filesystem::path& pastaPrograma);
// The installed arrangement: the user's data in `pastaUsuario`, the shipped
// data in `distribuicao`.
Caminhos MontaCaminhosInstalado(const std::filesystem::path& pastaUsuario,
                                const std::filesystem::path& distribuicao);

// What the decision looks at; empty texts stand for unset variables.
struct AmbientePastas {
    std::filesystem::path executavel;                 // the running program file
    std::optional<std::filesystem::path> opcaoPasta;  // --pasta
    std::string zotHome;                              // ZOT_HOME
    std::string xdgDataHome;                          // XDG_DATA_HOME
    std::string home;                                 // HOME

    // The running process: /proc/self/exe and its environment.
    static AmbientePastas DoProcesso(const std::optional<std::filesystem::path>& opcaoPasta);
};

// The arrangement and its paths. In the installed arrangement the user's
// folder is empty when neither XDG_DATA_HOME nor HOME is an absolute path
// (PreparaPastaUsuario then says so).
Caminhos DecideCaminhos(const AmbientePastas& ambiente);

// The paths of the running program, from --pasta (when given) and the process.
Caminhos LocalizaCaminhos(const std::optional<std::filesystem::path>& opcaoPasta);

// Installed arrangement: creates the user's data folder and, each only when
// missing, its "temp" folder and its layout database (a copy of the shipped
// one, writable by the user). Nothing to do in the one-folder arrangement.
Resultado PreparaPastaUsuario(const Caminhos& caminhos);

}  // namespace zot
