// The zotvalid command line.
#include "ComandoValidar.h"
#include "ConfiguracoesRegionais.h"
#include "DataMod1.h"
#include "InteracaoTerminal.h"
#include "PastaPrograma.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zot;

// Exit statuses.
constexpr int kSemErros = 0;
// Returned for bad general options, a failed start-up and an unknown command.
constexpr int kRecusado = 2;

void MostraAjuda() {
    // The second %s is the validation command's own help text, placed between "tipos" and the help
    // line.
    std::printf(
        "ZOT - Zotária, versão %s\n"
        "Validação e autenticação de arquivos fiscais digitais.\n"
        "\n"
        "Uso: zotvalid [--pasta PASTA] [--sim|--nao] COMANDO [OPÇÕES]\n"
        "\n"
        "Comandos:\n"
        "  tipos              lista os tipos de validação oferecidos\n"
        "%s"
        "  --help, ajuda      mostra esta ajuda\n"
        "  --versao, versao   mostra a versão do programa\n"
        "\n"
        "Opções gerais:\n"
        "  --pasta PASTA      pasta do programa (também: variável ZOT_HOME)\n"
        "  --sim, --nao       resposta a todas as perguntas\n",
        ZOT_VERSAO, AjudaValidar());
}

struct Opcoes {
    std::optional<std::filesystem::path> pasta;
    std::optional<bool> resposta;
    std::vector<std::string> argumentos;  // the command and its own arguments
};

// General options are taken wherever they appear, even after the command, and every other word is
// kept in order. For example, "zotvalid validar --sim X" gives resposta true and argumentos
// {"validar", "X"}.
std::optional<Opcoes> LeOpcoes(int argc, char** argv) {
    Opcoes o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--pasta") {
            // "--pasta" as the last word has no value; the nullopt makes main exit with kRecusado.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zotvalid: --pasta precisa de uma pasta\n");
                return std::nullopt;
            }
            o.pasta = argv[++i];
        } else if (a == "--sim") {
            o.resposta = true;
        } else if (a == "--nao") {
            o.resposta = false;
        } else {
            o.argumentos.emplace_back(a);
        }
    }
    return o;
}

// Start-up as the window does it: the data module, then the regional settings.
bool Inicia(TDM1& dm, Interacao& ui) {
    // The data module is created before the regional settings are checked. A failure of the data
    // module returns without a message from here.
    if (!dm.DataModuleCreate()) return false;
    if (auto r = VerificaConfiguracoesRegionais(LeConfiguracoesRegionais()); !r) {
        ui.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
}

int ComandoTipos(const Opcoes& o) {
    InteracaoTerminal ui(o.resposta);
    TDM1 dm(ui, LocalizaPastaPrograma(o.pasta));
    if (!Inicia(dm, ui)) return kRecusado;
    // Starts empty so the first group's name is printed. A header is printed each time GRUPO
    // changes, so a group only gets one header if its types come one after another.
    std::string grupo;
    for (const auto& t : dm.Tipos()) {
        if (t.GRUPO != grupo) {
            grupo = t.GRUPO;
            std::printf("%s\n", grupo.c_str());
        }
        std::printf("  %-15s  %s  (tipo %s)\n", t.ID_TIPO.c_str(), t.DESCRICAO.c_str(), t.TIPO_VALIDACAO.c_str());
    }
    return kSemErros;
}

}  // namespace

int main(int argc, char** argv) {
    const auto opcoes = LeOpcoes(argc, argv);
    if (!opcoes) return kRecusado;
    // With no command at all the help is shown.
    const std::string comando = opcoes->argumentos.empty() ? "--help" : opcoes->argumentos.front();
    if (comando == "--help" || comando == "-h" || comando == "ajuda") {
        MostraAjuda();
        return kSemErros;
    }
    if (comando == "--versao" || comando == "--version" || comando == "versao") {
        std::printf("zotvalid %s\n", ZOT_VERSAO);
        return kSemErros;
    }
    if (comando == "tipos") return ComandoTipos(*opcoes);
    if (comando == "validar")
        return ComandoValidar({opcoes->argumentos.begin() + 1, opcoes->argumentos.end()}, opcoes->pasta,
                              opcoes->resposta);
    std::fprintf(stderr, "zotvalid: comando desconhecido: %s\nUse \"zotvalid --help\" para ver os comandos.\n",
                 comando.c_str());
    return kRecusado;
}
