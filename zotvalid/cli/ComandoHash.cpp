// "hash": the file hash of each file given (folders: every visible file
// under them) and the general hash of the set, as delivery receipts print
// it; with --versao-recibo 3.2.0 the general hash of receipts of that
// version, which also depends on the kind of files. With --esperado the
// general hash is compared with the one printed on a receipt: exit 0 when
// they are the same, 1 when not.
#include "delivery/HashGeral.h"
#include "common/ErroSistema.h"
#include "common/LeituraArquivo.h"
#include "cli/LinhaComando.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace zot {

namespace fs = std::filesystem;

namespace {

bool Oculto(const fs::path& p) {
    const std::string nome = p.filename().string();
    return !nome.empty() && nome.front() == '.';
}

// The visible regular files under a folder, in path order; hidden folders
// are not entered and links to folders are not followed.
std::vector<fs::path> ArquivosDaPasta(const fs::path& pasta, std::error_code& erro) {
    std::vector<fs::path> arquivos;
    fs::recursive_directory_iterator it(pasta, fs::directory_options::none, erro), fim;
    for (; !erro && it != fim; it.increment(erro)) {
        if (Oculto(it->path())) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        std::error_code e;
        if (it->is_regular_file(e)) arquivos.push_back(it->path());
    }
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

int ExecutaHash(const ArgumentosComando& argumentos) {
    std::string erro;
    const std::string* versao = argumentos.Valor("versao-recibo");
    const std::string* tipoArquivo = argumentos.Valor("tipo-arquivo");
    const bool versao320 = versao && *versao == "3.2.0";
    if (versao320 && !tipoArquivo) erro = "--versao-recibo 3.2.0 precisa de --tipo-arquivo 1, 2, 8 ou 0";
    if (tipoArquivo && !versao320) erro = "--tipo-arquivo só se aplica a --versao-recibo 3.2.0";
    if (tipoArquivo && *tipoArquivo != "1" && *tipoArquivo != "2" && *tipoArquivo != "8" && *tipoArquivo != "0")
        erro = "--tipo-arquivo deve ser 1 (NORVA), 2 (NTX), 8 (CSV) ou 0 (sem validação)";
    const std::string* esperado = argumentos.Valor("esperado");
    std::string hashEsperado;
    if (esperado) {
        // As printed on the receipt: the groups may be joined by "-", either case.
        for (char c : *esperado)
            if (c != '-') hashEsperado += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
        if (hashEsperado.size() != 32 ||
            !std::all_of(hashEsperado.begin(), hashEsperado.end(),
                         [](char c) { return EhDigito(c) || (c >= 'a' && c <= 'f'); }))
            erro = "--esperado deve ter os 32 dígitos hexadecimais de um hash";
    }
    if (argumentos.posicionais.empty()) erro = "informe os arquivos ou pastas";
    if (!erro.empty()) {
        std::fprintf(stderr, "zotvalid hash: %s\n", erro.c_str());
        return kRecusado;
    }

    std::vector<fs::path> arquivos;
    for (const auto& a : argumentos.posicionais) {
        std::error_code e;
        const fs::path caminho(a);
        if (fs::is_directory(caminho, e)) {
            const auto daPasta = ArquivosDaPasta(caminho, e);
            if (e) {
                std::fprintf(stderr, "Não foi possível ler a pasta %s: %s\n", a.c_str(), TextoErroSistema(e).c_str());
                return kRecusado;
            }
            arquivos.insert(arquivos.end(), daPasta.begin(), daPasta.end());
        } else if (fs::is_regular_file(caminho, e)) {
            arquivos.push_back(caminho);
        } else {
            std::fprintf(stderr, "Arquivo ou pasta não encontrado: %s\n", a.c_str());
            return kRecusado;
        }
    }
    if (arquivos.empty()) {
        std::fprintf(stderr, "Nenhum arquivo encontrado.\n");
        return kRecusado;
    }

    std::vector<std::string> hashes;
    for (const auto& arquivo : arquivos) {
        try {
            hashes.push_back(MD5Arquivo(arquivo));
        } catch (const ErroArquivo& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return kRecusado;
        }
        std::printf("%s  %s\n", hashes.back().c_str(), arquivo.string().c_str());
    }
    const std::string geral = versao320 ? CalculaHashGeral320(hashes, *tipoArquivo) : CalculaHashGeral(hashes);
    std::printf("Hash geral: %s\n", FormataHash(geral).c_str());
    if (!esperado) return kSemErros;
    if (geral == hashEsperado) {
        std::printf("O hash geral confere com o esperado.\n");
        return kSemErros;
    }
    std::printf("O hash geral NÃO confere com o esperado (%s).\n", FormataHash(hashEsperado).c_str());
    return kComErros;
}

}  // namespace

ComandoRegistrado RegistraHash(CLI::App& programa) {
    auto argumentos = std::make_shared<ArgumentosComando>();
    auto* app = programa.add_subcommand(
        "hash", "hash de cada arquivo e hash geral do conjunto (pastas: todos os arquivos visíveis)");
    app->add_option("ARQUIVOS", argumentos->posicionais, "arquivos ou pastas")->type_name("");
    OpcaoComValor(*app, *argumentos, "versao-recibo", "3.2.0", "hash geral dos recibos da versão 3.2.0");
    OpcaoComValor(*app, *argumentos, "tipo-arquivo", "1|2|8|0",
                  "com --versao-recibo 3.2.0: 1 NORVA, 2 NTX, 8 CSV, 0 sem validação");
    OpcaoComValor(*app, *argumentos, "esperado", "HASH",
                  "hash geral impresso no recibo: saída 0 quando confere, 1 quando não confere");
    return {app, [argumentos](const Opcoes&) { return ExecutaHash(*argumentos); }};
}

}  // namespace zot
