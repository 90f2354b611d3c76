// The zotvalid command line.
#include "cli/ComandoValidar.h"
#include "cli/LinhaComando.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zot;

void MostraAjuda() {
    std::printf(
        "ZOT - Zotária, versão %s\n"
        "Validação e autenticação de arquivos fiscais digitais.\n"
        "\n"
        "Uso: zotvalid [--pasta PASTA] [--sim|--nao] COMANDO [OPÇÕES]\n"
        "\n"
        "Comandos:\n"
        "  tipos              lista os tipos de validação oferecidos\n"
        "  empresa            mostra a identificação da empresa; com opções, altera-a:\n"
        "                       --cnpj, --nome, --uf, --contato-nome, --contato-cpf,\n"
        "                       --contato-telefones, --tecnico-nome, --tecnico-cpf,\n"
        "                       --tecnico-telefones, --varias-ie sim|nao,\n"
        "                       --industrial sim|nao, --sucedida sim|nao,\n"
        "                       --cnpj-sucessora, --data-evento dd/mm/aaaa, --tipo-evento 01..05\n"
        "  hash ARQUIVOS|PASTAS...\n"
        "                     hash de cada arquivo e hash geral do conjunto;\n"
        "                       --versao-recibo 3.2.0 --tipo-arquivo 1|2|8|0: hash geral\n"
        "                       dos recibos da versão 3.2.0\n"
        "%s"
        "  --help, ajuda      mostra esta ajuda\n"
        "  --versao, versao   mostra a versão do programa\n"
        "\n"
        "Opções gerais:\n"
        "  --pasta PASTA      pasta do programa (também: variável ZOT_HOME)\n"
        "  --sim, --nao       resposta a todas as perguntas\n"
        "\n"
        "Situação ao terminar: 0 sem erros, 1 erros de validação, 2 recusado ou cancelado.\n",
        ZOT_VERSAO, AjudaValidar());
}

std::optional<Opcoes> LeOpcoes(int argc, char** argv) {
    Opcoes o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--pasta") {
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

}  // namespace

int main(int argc, char** argv) {
    const auto opcoes = LeOpcoes(argc, argv);
    if (!opcoes) return kRecusado;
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
    if (comando == "empresa") return ComandoEmpresa(*opcoes);
    if (comando == "hash") return ComandoHash(*opcoes);
    if (comando == "validar")
        return ComandoValidar({opcoes->argumentos.begin() + 1, opcoes->argumentos.end()}, opcoes->pasta,
                              opcoes->resposta);
    std::fprintf(stderr, "zotvalid: comando desconhecido: %s\nUse \"zotvalid --help\" para ver os comandos.\n",
                 comando.c_str());
    return kRecusado;
}
