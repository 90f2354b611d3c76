// The zotvalid program: with a command, the command line; without one, the
// main window.
#include "cli/AjudaPortugues.h"
#include "cli/LinhaComando.h"
#include "gui/app/ProgramaJanelas.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace zot;

namespace {

// Example: for the command "validar", prints "zotvalid validar: texto"; with no command, prints
// "zotvalid: texto".
void Erro(const std::string& comando, const std::string& texto) {
    std::fprintf(stderr, "zotvalid%s%s: %s\n", comando.empty() ? "" : " ", comando.c_str(), texto.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App programa("ZOT - Zotária, versão " ZOT_VERSAO "\nValidação e autenticação de arquivos fiscais digitais.",
                      "zotvalid");
    ConfiguraAjudaPortugues(programa);
    programa.footer("Sem comando, abre a janela do programa.\nSituação ao terminar: 0 sem erros, 1 erros de validação, 2 recusado ou cancelado.");
    programa.set_version_flag("--versao,--version", "zotvalid " ZOT_VERSAO, "mostra a versão do programa");
    // Unknown arguments are collected instead of failing the parse; they are checked after parsing
    // so the message can be written here.
    programa.allow_extras();

    Opcoes opcoes;
    programa.add_option("--pasta", opcoes.pasta, "pasta do programa (também: variável ZOT_HOME)")->type_name("PASTA");
    // Two separate flags let the case where both are given be detected and refused.
    bool sim = false, nao = false;
    programa.add_flag("--sim", sim, "responde Sim a todas as perguntas");
    programa.add_flag("--nao", nao, "responde Não a todas as perguntas");

    std::vector<ComandoRegistrado> comandos = {RegistraTipos(programa), RegistraEmpresa(programa),
                                               RegistraHash(programa), RegistraValidar(programa),
                                               RegistraNumeroRecibo(programa),
                                               RegistraTransmissao(programa)};
    auto* ajuda = programa.add_subcommand("ajuda", "mostra esta ajuda");
    auto* versao = programa.add_subcommand("versao", "mostra a versão do programa");
    // The filter returns every subcommand, including ajuda and versao, so all of them receive the
    // same help group and fallthrough.
    for (auto* c : programa.get_subcommands([](CLI::App*) { return true; })) {
        AgrupaComando(*c);
        c->get_help_ptr()->group("Opções");
        // The general options may also follow the command.
        c->fallthrough();
        c->allow_extras();
    }

    // Without a filter, CLI11 returns only the subcommands that were parsed; the name of the first
    // one is the active command, or empty when there is none.
    auto ativo = [&]() -> std::string {
        for (const auto* c : programa.get_subcommands()) return c->get_name();
        return {};
    };
    try {
        programa.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return programa.exit(e, std::cout, std::cerr);
    } catch (const CLI::CallForAllHelp& e) {
        return programa.exit(e, std::cout, std::cerr);
    } catch (const CLI::CallForVersion& e) {
        return programa.exit(e, std::cout, std::cerr);
    } catch (const CLI::ParseError& e) {
        // Usage errors are printed with the command's prefix and end with kRecusado instead of
        // CLI11's own exit code.
        Erro(ativo(), MensagemErroUso(e));
        return kRecusado;
    }
    if (sim && nao) {
        Erro("", "use --sim ou --nao, não ambas");
        return kRecusado;
    }
    // When neither flag is given, resposta stays unset.
    if (sim) opcoes.resposta = true;
    if (nao) opcoes.resposta = false;

    const std::string comando = ativo();
    if (const auto sobra = programa.remaining(true); !sobra.empty()) {
        // With no command, a leftover that does not start with "-" is taken as a mistyped command.
        // Any other leftover is an unexpected argument.
        if (comando.empty() && sobra.front().rfind("-", 0) != 0) {
            Erro("", "comando desconhecido: " + sobra.front() + "\nUse \"zotvalid --help\" para ver os comandos.");
        } else {
            Erro(comando, MensagemArgumentoInesperado(sobra.front()));
        }
        return kRecusado;
    }
    // The window opens only when there is no command and no leftover arguments.
    if (comando.empty()) return ExecutaJanelas(argc, argv, opcoes.pasta);
    if (ajuda->parsed()) {
        std::cout << programa.get_formatter()->make_help(&programa, "zotvalid", CLI::AppFormatMode::Normal);
        return kSemErros;
    }
    if (versao->parsed()) {
        std::printf("zotvalid %s\n", ZOT_VERSAO);
        return kSemErros;
    }
    // Only the first parsed registered command runs; reaching the end means nothing runnable was
    // parsed.
    for (const auto& c : comandos)
        if (c.app->parsed()) return c.executa(opcoes);
    return kRecusado;
}
