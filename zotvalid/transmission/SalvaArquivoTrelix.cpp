/*
 * Generates the transmission file from the save dialog. SalvaArquivoTrelix fills a
 * TGeraArquivoTrelix from the dialog and the main window, and has it check the data and form the
 * file name. It then runs Trelo_ValidaNomeArquivo against the saved and transmitted folders, loads
 * the chosen summary rows, and supplies a callback that writes each file's lines in transmission
 * format. InstalaSalvaArquivoTrelix registers the function in the main window.
 */
#include "transmission/SalvaArquivoTrelix.h"

#include "delivery/LeiauteFmt.h"
#include "delivery/UnitDlgSalvaArquivos.h"
#include "transmission/GeraArquivoTrelix.h"

namespace zot {

namespace fs = std::filesystem;

// The receipt's name is the name plus ".REC"; an unsent file is the name plus ".dec". With the
// error_code overload, a failed exists check counts as absent.
bool Trelo_ValidaNomeArquivo(Interacao& ui, const fs::path& arquivo, const fs::path& transmitidas) {
    const fs::path gravadas = arquivo.parent_path();
    const std::string nome = arquivo.filename().string();
    const std::string recibo = nome + ".REC";
    std::error_code erro;
    const bool reciboGravadas = fs::exists(gravadas / recibo, erro);
    const bool reciboTransmitidas = fs::exists(transmitidas / recibo, erro);
    // Any name without "ORIGI" is treated as rectifying.
    if (nome.find("ORIGI") == std::string::npos) {
        if (reciboGravadas) {
            ui.MostraMensagem("Existe um arquivo retificador deste estabelecimento/período já transmitido na pasta \n" +
                              (gravadas / recibo).string() +
                              "\nPara efetuar a gravação de novo arquivo retificador é necessário remover o arquivo e o "
                              "\nrespectivo arquivo de recibo (com o mesmo nome do arquivo e extensão .rec) desta pasta. "
                              "\nRecomenda-se efetuar uma cópia de segurança dos dois arquivos antes de removê-los.");
            return false;
        }
        // A receipt only in the transmitted folder asks instead of refusing; "No" stops
        // generation.
        if (reciboTransmitidas &&
            !ui.Pergunta("Um arquivo retificador deste estabelecimento/período já foi transmitido.  \n"
                         "Confirma geração de um novo arquivo retificador para envio?"))
            return false;
    } else if (reciboGravadas || reciboTransmitidas) {
        ui.MostraMensagem("O arquivo ORIGINAL deste estabelecimento/período já foi transmitido.  Para gerar\n"
                          "um arquivo em substituição ao arquivo já enviado, selecione a opção Retificador");
        return false;
    }
    // concat appends ".dec" to the whole name rather than replacing an extension.
    if (fs::exists(fs::path(arquivo).concat(".dec"), erro)) {
        const std::string forma = nome.find("ORIGI") == std::string::npos ? "Retificador" : "Original";
        return ui.Pergunta("Já foi gerado um arquivo " + forma + " (não transmitido) referente ao \n"
                           "estabelecimento e período selecionado. Confirma a substituição do arquivo? ");
    }
    return true;
}

bool SalvaArquivoTrelix(TFormDlgSalvaArquivos& dialogo, const std::string& reciboOriginal) {
    TFormValidacao& janela = dialogo.Janela();
    Interacao& ui = janela.ui();
    // Without a loaded company, the declarant data come from a default Empresa.
    const Empresa empresa = janela.empresa() ? *janela.empresa() : Empresa{};

    TGeraArquivoTrelix gerador(ui);
    gerador.CodigoTipo = dialogo.CodigoTipo();
    gerador.CodigoFormulario = dialogo.CodigoFormulario;
    gerador.ReciboOriginal = reciboOriginal;
    gerador.DadosDeclarante = DadosDeclaranteDe(empresa, dialogo.Estabelecimento);
    gerador.IndicadorMovimento = dialogo.SemMovimento() ? "0" : "1";
    gerador.PastaDestino = janela.caminhos().gravadas;
    gerador.Periodo = dialogo.Periodo;
    if (!gerador.ConfereDados()) {
        ui.MostraMensagem(gerador.Erro);
        return false;
    }
    // Must run before the name check, which reads NomeArquivo.
    gerador.MontaNomeArquivo();
    if (!Trelo_ValidaNomeArquivo(ui, gerador.NomeArquivo, janela.caminhos().transmitidas)) return false;

    std::vector<LinhaResumoArquivo> arquivos;
    // The dialog returns indices into the summary rows; at() throws when one is out of range.
    for (std::size_t i : dialogo.Arquivos()) arquivos.push_back(janela.cdsResumo_Arquivos().Linhas().at(i));
    gerador.CarregaTotais(std::move(arquivos));
    gerador.TiposRegistro = &janela.cdsTiposAux();
    // Captures janela and dialogo by reference, so it is valid only while Gera runs inside this
    // call.
    gerador.LeiauteFmt = [&](const LinhaResumoArquivo& arquivo, std::vector<std::string>& linhas) {
        const LinhaTipoAux* tipo = janela.cdsTiposAux().Localiza(arquivo.ID_REGISTRO);
        // Record types missing from the auxiliary table use the default layout.
        const std::string leiaute = tipo ? tipo->LAYOUT : std::string(LinhaTipoAux::kLeiautePadrao);
        return GravaLeiauteFmt(janela.regras().transacao(), dialogo.Leiautes(), arquivo.ID_REGISTRO,
                               arquivo.IDENTIFICACAO, leiaute, FormaFmt::Transmissao, linhas);
    };

    // An empty result means failure; a user cancellation shows no message.
    if (gerador.Gera().empty()) {
        if (!gerador.Cancelado) ui.MostraMensagem(gerador.Erro);
        return false;
    }
    ui.MostraMensagem("O arquivo foi gerado e está pronto para ser enviado!");
    return true;
}

void InstalaSalvaArquivoTrelix(TFormValidacao& janela) { janela.janelas.salvaArquivoTrelix = SalvaArquivoTrelix; }

}  // namespace zot
