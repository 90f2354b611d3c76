#pragma once
// The command "validar": a whole validation of any kind from the command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// `argumentos` are the command's own (after "validar"); `pasta` and
// `resposta` the general options. Returns the exit status: 0 no errors,
// 1 validation errors found, 2 refused or cancelled.
int ComandoValidar(const std::vector<std::string>& argumentos, const std::optional<std::filesystem::path>& pasta,
                   std::optional<bool> resposta);

// The usage lines of the command, for the program's help.
const char* AjudaValidar();

}  // namespace zot
