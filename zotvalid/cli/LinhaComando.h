#pragma once
// What the commands of the zotvalid program share: the global options, the
// exit statuses, the start-up and the reading of a command's own options.
#include "app/DataMod1.h"
#include "app/Interacao.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zot {

// Exit statuses.
inline constexpr int kSemErros = 0;
inline constexpr int kComErros = 1;   // the run found validation errors
inline constexpr int kRecusado = 2;   // refused or cancelled; the message is on standard error

struct Opcoes {
    std::optional<std::filesystem::path> pasta;
    std::optional<bool> resposta;
    std::vector<std::string> argumentos;  // the command and its own arguments
};

// Start-up as the window does it: the data module, then the regional settings.
bool Inicia(TDM1& dm, Interacao& ui);

// The end of a command that started the data module: closes it, writing the
// records that changed. A failure is shown and makes a successful command
// end with kRecusado; `situacao` is returned otherwise.
int Encerra(TDM1& dm, Interacao& ui, int situacao);

// A command's own arguments: options "--nome valor" (or "--nome=valor") of
// the names given, and the other arguments in order.
struct ArgumentosComando {
    std::map<std::string, std::string> opcoes;
    std::vector<std::string> posicionais;

    bool Tem(const std::string& nome) const { return opcoes.count(nome) > 0; }
    const std::string* Valor(const std::string& nome) const;
};

// Reads the arguments after the command. An unknown option or a missing
// value is refused with its message.
std::optional<ArgumentosComando> LeArgumentos(const std::vector<std::string>& argumentos,
                                              const std::set<std::string>& opcoesComValor, std::string& erro);

int ComandoTipos(const Opcoes& o);
int ComandoEmpresa(const Opcoes& o);
int ComandoHash(const Opcoes& o);

}  // namespace zot
