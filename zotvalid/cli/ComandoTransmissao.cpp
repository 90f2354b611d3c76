// "transmissao": the transmission window's work from the command line.
//   listar   the transmission files of a folder not transmitted yet, and the
//            receipts (the folder of the files, or Trelix/Transmitidas)
//   enviar   hands a file to the transmission program; sent from
//            Trelix/Gravadas, the file and its receipt move to
//            Trelix/Transmitidas
//   recibo   checks a receipt against its transmission file (controls,
//            envelope, identification line, signature) and prints the
//            transmission receipt as PDF
#include "app/PastaPrograma.h"
#include "cli/AjudaPortugues.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "reports/RenderizaPdf.h"
#include "transmission/UnitEnvioTrelix.h"

#include <cstdio>
#include <memory>

namespace zot {

namespace fs = std::filesystem;

namespace {

// The folders of the program folder; the rules database is not needed here.
PastasTrelix Pastas(const Opcoes& o) { return PastasDoPrograma(LocalizaCaminhos(o.pasta)); }

// Makes the path absolute and resolves what exists of it. If the error code is set after both
// steps, the text is returned as given, so the messages still show a usable name.
fs::path Absoluto(const std::string& caminho) {
    std::error_code e;
    const fs::path p = fs::weakly_canonical(fs::absolute(caminho, e), e);
    return e ? fs::path(caminho) : p;
}

// `coluna` is the header of the date column, which differs between the files to send and the
// receipts. An empty list prints "(nenhum)" instead of a header.
void ImprimeLista(const std::string& titulo, const std::vector<LinhaArquivoTrelix>& linhas, const char* coluna) {
    std::printf("%s\n", titulo.c_str());
    if (linhas.empty()) {
        std::printf("  (nenhum)\n");
        return;
    }
    // The header and row widths add up the same. For example, the period is %-8s plus one space in
    // the header and %-7s plus two spaces in a row, 9 columns either way. Content is 20+1 against
    // 19+2.
    std::printf("  %-20s %-8s %-20s %-3s %-21s %s\n", "CNPJ Estabelecimento", "Período", "Conteúdo", "O/R", coluna,
                "Arquivo");
    for (const auto& l : linhas)
        std::printf("  %-20s %-7s  %-19s  %-3s %-21s %s\n", TextoCnpjTrelix(l.Cnpj).c_str(),
                    TextoPeriodoTrelix(l.Periodo).c_str(), TextoConteudoTrelix(l.Conteudo).c_str(),
                    TextoOrigRetif(l.Orig_ou_Retif).c_str(), TextoDataHoraTrelix(l.DataHora).c_str(),
                    l.Nome_Arquivo.c_str());
}

// Without --pasta-arquivos, the files are looked for in Trelix/Gravadas.
int Listar(const Opcoes& o, const ArgumentosComando& a) {
    InteracaoTerminal ui(o.resposta);
    const PastasTrelix pastas = Pastas(o);
    TFormEnvioTrelix janela(ui, pastas);
    const std::string* pasta = a.Valor("pasta-arquivos");
    janela.SelecionaArquivosNaoEnviados(pasta ? Absoluto(*pasta) : pastas.gravadas);
    ImprimeLista("Arquivos a transmitir em " + janela.PastaEnvio().string() + ":", janela.cdsNaoEnviados(),
                 "Gerado em");
    // The receipt list and its folder are read only after AtivaAbaRecibo, as the window reads them
    // after its receipt tab is opened. Reading cdsEnviados before that call would skip that step.
    janela.AtivaAbaRecibo();
    ImprimeLista("Recibos em " + janela.PastaRecibo().string() + ":", janela.cdsEnviados(), "Recebido em");
    return kSemErros;
}

// The row of `linhas` of the file, or nothing (said on standard error).
std::optional<std::size_t> Linha(const std::vector<LinhaArquivoTrelix>& linhas, const fs::path& arquivo,
                                 const char* motivo) {
    // Rows are matched by file name only, since the list covers one folder. The first row with
    // that name wins.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].Nome_Arquivo == arquivo.filename().string()) return i;
    std::fprintf(stderr, "zotvalid transmissao: %s: %s\n", motivo, arquivo.string().c_str());
    return std::nullopt;
}

// Returns kRecusado, so callers can report and refuse in one `return`.
int FaltaArquivo(const char* texto) {
    std::fprintf(stderr, "zotvalid transmissao: %s\n", texto);
    return kRecusado;
}

int Enviar(const Opcoes& o, const ArgumentosComando& a) {
    if (a.posicionais.empty()) return FaltaArquivo("informe o arquivo de transmissão (.dec)");
    InteracaoTerminal ui(o.resposta);
    TFormEnvioTrelix janela(ui, Pastas(o));
    // The file's own folder is scanned. The file can be sent only if that scan lists it as not yet
    // transmitted.
    const fs::path arquivo = Absoluto(a.posicionais.at(0));
    janela.SelecionaArquivosNaoEnviados(arquivo.parent_path());
    const auto linha = Linha(janela.cdsNaoEnviados(), arquivo,
                             "o arquivo não está entre os arquivos a transmitir da sua pasta (não encontrado, "
                             "inválido ou já transmitido)");
    // A refusal inside btnEnviarClick is reported by the window through `ui`, so only the result
    // is checked here.
    if (!linha || !janela.btnEnviarClick(*linha)) return kRecusado;
    std::printf("Arquivo transmitido: %s\n", arquivo.filename().string().c_str());
    // The move is announced only when the window says the file was sent from its default folder.
    if (janela.PastaEnvioPadrao()) std::printf("Arquivo e recibo movidos para %s\n", Pastas(o).transmitidas.c_str());
    return kSemErros;
}

int Recibo(const Opcoes& o, const ArgumentosComando& a) {
    // Like Enviar, the receipt's folder is scanned first, and the receipt must appear among that
    // folder's receipts.
    if (a.posicionais.empty()) return FaltaArquivo("informe o arquivo de recibo (.REC)");
    InteracaoTerminal ui(o.resposta);
    TFormEnvioTrelix janela(ui, Pastas(o));
    const fs::path recibo = Absoluto(a.posicionais.at(0));
    janela.SelecionaArquivosDeRecibo(recibo.parent_path());
    const auto linha = Linha(janela.cdsEnviados(), recibo, "não é um arquivo de recibo da pasta");
    if (!linha) return kRecusado;
    // An empty result means the receipt did not check. It yields kComErros, kept apart from
    // kRecusado, which is used for input that could not be processed.
    const auto conferido = janela.btnReciboClick(*linha);
    if (!conferido) return kComErros;
    std::printf("Recibo conferido: assinatura e integridade do arquivo de transmissão válidas.\n");
    std::printf("Número do recibo: %s\n", conferido->parametros.Valor("TRANSMISSAO_RECIBO").c_str());
    if (const std::string* pdf = a.Valor("pdf")) {
        // The rendering environment is constructed before GeraPdf and stays alive until the PDF
        // has been written.
        AmbienteRenderizacao ambiente;
        if (auto r = GeraPdf({conferido->documento}, *pdf); !r) {
            std::fprintf(stderr, "%s\n", r.mensagem().c_str());
            return kRecusado;
        }
        std::printf("Recibo de transmissão gravado em %s\n", pdf->c_str());
    }
    return kSemErros;
}

// fallthrough lets the subcommand pass options it does not know to its parent. The help flag is
// shown under "Opções".
CLI::App* Subcomando(CLI::App& pai, const std::string& nome, const std::string& descricao) {
    auto* app = pai.add_subcommand(nome, descricao);
    AgrupaComando(*app);
    app->get_help_ptr()->group("Opções");
    app->fallthrough();
    return app;
}

}  // namespace

ComandoRegistrado RegistraTransmissao(CLI::App& programa) {
    // One ArgumentosComando serves all three subcommands. `posicionais` holds the ARQUIVO of
    // enviar or the RECIBO of recibo, whichever was parsed.
    auto argumentos = std::make_shared<ArgumentosComando>();
    auto* app = programa.add_subcommand(
        "transmissao", "arquivos de transmissão (.dec): lista, envia pelo programa de transmissão, confere o recibo");

    auto* listar = Subcomando(*app, "listar", "lista os arquivos ainda não transmitidos e os recibos");
    OpcaoComValor(*listar, *argumentos, "pasta-arquivos", "PASTA",
                  "pasta dos arquivos (padrão: Trelix/Gravadas da pasta do programa; os recibos são os de "
                  "Trelix/Transmitidas)");

    auto* enviar = Subcomando(*app, "enviar", "envia o arquivo pelo programa de transmissão, que grava o recibo (.REC)");
    // Exactly one value is expected, so the handlers read `posicionais.at(0)` after checking the
    // list is not empty.
    enviar->add_option("ARQUIVO", argumentos->posicionais, "o arquivo de transmissão (.dec)")
        ->expected(1)
        ->type_name("");

    auto* recibo = Subcomando(*app, "recibo",
                              "confere o recibo (.REC) com o seu arquivo de transmissão e imprime o recibo de "
                              "transmissão; saída 0 quando confere, 1 quando não");
    recibo->add_option("RECIBO", argumentos->posicionais, "o arquivo de recibo (.REC)")
        ->expected(1)
        ->type_name("");
    OpcaoComValor(*recibo, *argumentos, "pdf", "ARQUIVO", "grava o recibo de transmissão neste arquivo PDF");

    // The capture copies the subcommand pointers and the shared arguments. They are checked in the
    // order listar, enviar, recibo, and with none of them parsed the command is refused.
    return {app, [=](const Opcoes& o) {
                if (listar->parsed()) return Listar(o, *argumentos);
                if (enviar->parsed()) return Enviar(o, *argumentos);
                if (recibo->parsed()) return Recibo(o, *argumentos);
                std::fprintf(stderr, "zotvalid transmissao: informe o comando: listar, enviar ou recibo\n"
                                     "Use \"zotvalid transmissao --help\" para ver os comandos.\n");
                return kRecusado;
            }};
}

}  // namespace zot
