// The zotvalid command line.
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

void MostraAjuda() {
    std::printf(
        "ZOT - Zotária, versão %s\n"
        "Validação e autenticação de arquivos fiscais digitais.\n"
        "\n"
        "Uso: zotvalid COMANDO [OPÇÕES]\n"
        "\n"
        "Comandos:\n"
        "  --help, ajuda      mostra esta ajuda\n"
        "  --versao, versao   mostra a versão do programa\n",
        ZOT_VERSAO);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view comando = argc > 1 ? argv[1] : "--help";
    if (comando == "--help" || comando == "-h" || comando == "ajuda") {
        MostraAjuda();
        return 0;
    }
    if (comando == "--versao" || comando == "--version" || comando == "versao") {
        std::printf("zotvalid %s\n", ZOT_VERSAO);
        return 0;
    }
    std::fprintf(stderr, "zotvalid: comando desconhecido: %s\nUse \"zotvalid --help\" para ver os comandos.\n",
                 argv[1]);
    return 2;
}
