#pragma once
// The command line's help and usage errors in Portuguese: a CLI11 formatter
// whose labels and group names are ours, and the texts of CLI11's parse
// errors turned into our own messages.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace zot {

// Sets the Portuguese formatter, help option and group names on the
// program; call before adding options and commands, which inherit them.
void ConfiguraAjudaPortugues(CLI::App& programa);

// A command joins the group "Comandos" of the program's help.
void AgrupaComando(CLI::App& comando);

// The message of a usage error (without the "zotvalid ...: " prefix).
std::string MensagemErroUso(const CLI::ParseError& erro);

// The message for arguments a command did not expect: the first of them
// names what is wrong.
std::string MensagemArgumentoInesperado(const std::string& argumento);

}  // namespace zot
