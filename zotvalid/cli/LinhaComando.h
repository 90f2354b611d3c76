#pragma once
// What the commands of the zotvalid program share: the general options, the
// exit statuses, the start-up and the registration of each command with its
// own options (CLI11).
#include "app/DataMod1.h"
#include "app/Interacao.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// Exit statuses.
inline constexpr int kSemErros = 0;
inline constexpr int kComErros = 1;   // the run found validation errors
inline constexpr int kRecusado = 2;   // refused or cancelled; the message is on standard error

// The general options, given before or after the command.
struct Opcoes {
    std::optional<std::filesystem::path> pasta;
    std::optional<bool> resposta;
};

// Start-up as the window does it: the data module.
bool Inicia(TDM1& dm, Interacao& ui);

// The end of a command that started the data module: closes it, writing the
// records that changed. A failure is shown and makes a successful command
// end with kRecusado; `situacao` is returned otherwise.
int Encerra(TDM1& dm, Interacao& ui, int situacao);

// The value options of a command as given, by name without "--", and its
// plain arguments in order.
struct ArgumentosComando {
    std::map<std::string, std::string> opcoes;
    std::vector<std::string> posicionais;

    bool Tem(const std::string& nome) const { return opcoes.count(nome) > 0; }
    const std::string* Valor(const std::string& nome) const;
};

// One value option "--nome VALOR" of a command whose value lands in
// `argumentos.opcoes[nome]`.
CLI::Option* OpcaoComValor(CLI::App& comando, ArgumentosComando& argumentos, const std::string& nome,
                           const std::string& tipo, const std::string& descricao);

// A command registered on the program: its CLI11 sub-command and what runs
// it once its options were read. Returns the exit status.
struct ComandoRegistrado {
    CLI::App* app = nullptr;
    std::function<int(const Opcoes&)> executa;
};

ComandoRegistrado RegistraTipos(CLI::App& programa);
ComandoRegistrado RegistraEmpresa(CLI::App& programa);
ComandoRegistrado RegistraHash(CLI::App& programa);
ComandoRegistrado RegistraValidar(CLI::App& programa);
ComandoRegistrado RegistraNumeroRecibo(CLI::App& programa);
ComandoRegistrado RegistraTransmissao(CLI::App& programa);

}  // namespace zot
