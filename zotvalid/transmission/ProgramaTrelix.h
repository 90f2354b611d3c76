#pragma once
// The authority's transmission program as this system finds and calls it.
//
// Its installation record is the file "tre-lo.ini" (section "Tre-Lo", key
// "Path": the folder where it is installed), looked for in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), then in /etc; the
// key TRELIX/REGISTRO of ZOT.INI may name another file. In that folder its
// library "libkorvo21.so" is loaded with dlopen and its function
// "EnviarDeclaracaoEx" sends a transmission file.
#include <filesystem>
#include <string>
#include <vector>

namespace zot {

inline constexpr const char* kRegistroTrelix = "tre-lo.ini";
inline constexpr const char* kBibliotecaTrelix = "libkorvo21.so";

// `ConfiguraParametrosTrelix`: where the program was found, or why not.
struct InstalacaoTrelix {
    std::filesystem::path biblioteca;  // empty when not found
    std::string erro;                  // what was missing
    bool encontrada() const { return !biblioteca.empty(); }
};

// The places of the installation record, in the order they are tried.
// `registroIndicado`: the ZOT.INI key's file, empty when not set.
std::vector<std::filesystem::path> LocaisRegistroTrelix(const std::string& registroIndicado);

InstalacaoTrelix ConfiguraParametrosTrelix(const std::string& registroIndicado);

// The message window `TFormMsgTrelix` ("Transmitir via Internet") when the
// program cannot be found: where to get it, and how to install the
// stand-in on this system.
inline constexpr const char* kTituloMsgTrelix = "Transmitir via Internet";
inline constexpr const char* kEnderecoTrelix = "https://www.ofz.gov.br/trelix";

// A piece of the window's text; the window stresses the names.
struct TrechoMsgTrelix {
    const char* texto;
    bool destaque = false;
};
// Its three paragraphs, piece by piece in reading order; the link to
// kEnderecoTrelix ends the second.
std::vector<std::vector<TrechoMsgTrelix>> ParagrafosMsgTrelix();
// A paragraph's pieces as one text: a space between two pieces unless one
// of them brings it.
std::string JuntaTrechosMsgTrelix(const std::vector<TrechoMsgTrelix>& trechos);
// What was missing, and how the stand-in is installed on this system.
std::string InstrucoesInstalacaoTrelix(const InstalacaoTrelix& instalacao);
// The whole text, as a message box shows it.
std::string MostraMensagemPadraoTrelix(const InstalacaoTrelix& instalacao);

// What "EnviarDeclaracaoEx" answered.
struct RespostaEnvio {
    bool chamada = false;  // false: the library or its function could not be loaded
    int resultado = -1;    // 0: sent, a receipt was written beside the file
    std::string mensagem;  // the program's text (UTF-8)
};

// Loads the library (it stays loaded after a successful send) and sends the
// file. The process's current folder is never changed.
RespostaEnvio EnviarDeclaracaoEx(const std::filesystem::path& biblioteca, const std::filesystem::path& arquivo);

}  // namespace zot
