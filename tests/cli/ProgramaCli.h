#pragma once
// The built program run as a user runs it from a shell: in the examples
// folder, on a program folder of the test's own, under pt_BR.UTF-8.
#include "PastaTemporaria.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace zot::teste {

struct Saida {
    int status = -1;     // the exit status; -1 when the program did not exit
    std::string texto;   // standard output
    std::string erros;   // standard error
};

// The shell command that runs the program with `argumentos` on the program
// folder `home`; `limitado`: killed after two minutes.
inline std::string ComandoPrograma(const std::filesystem::path& home, const std::string& argumentos,
                                   bool limitado = false) {
    return "cd " ZOT_EXEMPLOS " && exec " + std::string(limitado ? "timeout 120 " : "") +
           "env LC_ALL=pt_BR.UTF-8 ASAN_OPTIONS=detect_leaks=0 " + std::string(ZOT_PROGRAMA) + " --pasta " +
           home.string() + " " + argumentos;
}

// Runs it to its end, with no input; its output is kept in `pasta` as
// `nome`.txt and `nome`.erros.
inline Saida RodaPrograma(const std::filesystem::path& home, const std::filesystem::path& pasta,
                          const std::string& argumentos, const std::string& nome = "saida", bool limitado = false) {
    const std::filesystem::path saida = pasta / (nome + ".txt"), erros = pasta / (nome + ".erros");
    const std::string comando =
        ComandoPrograma(home, argumentos, limitado) + " >" + saida.string() + " 2>" + erros.string() + " </dev/null";
    const int status = std::system(comando.c_str());
    Saida s;
    if (WIFEXITED(status)) s.status = WEXITSTATUS(status);
    s.texto = ConteudoArquivo(saida);
    s.erros = ConteudoArquivo(erros);
    return s;
}

}  // namespace zot::teste
