/*
 * Runs the summary page's two report flows through modal windows, stopping at the first refused
 * step with its message or at a cancelled window. The receipt builds its file list from the
 * summary rows, asks for the delivery information and, in authority mode for authentication-only
 * validation, the officer; then it previews the receipt. The other reports prepare the focused
 * file or period and show the choice. Then they either build the Norva summary from the summary
 * records or read the messages from the row's database. The messages go to a preview or to a text
 * file.
 */
#include "gui/delivery/RelatoriosResumo.h"

#include "app/DataMod1.h"
#include "delivery/ArquivoMensagens.h"
#include "delivery/DocumentoRelatorio.h"
#include "delivery/EscolhaRelatorio.h"
#include "delivery/MensagensRelatorio.h"
#include "delivery/ReciboEntrega.h"
#include "delivery/RelatorioNorva.h"
#include "engine/UnitDMAlvo.h"
#include "gui/app/InteracaoQt.h"
#include "gui/delivery/FormDlgSelecionaRelatorio.h"
#include "gui/delivery/FormInformacoesRelatorio.h"
#include "gui/delivery/PreviaRelatorio.h"
#include "gui/identification/FormServidorOFZ.h"
#include "identification/DadosServidor.h"
#include "workflow/UnitValidacao.h"

#include <QDir>

#include <optional>
#include <string>
#include <vector>

namespace zot {

namespace fs = std::filesystem;

namespace {

// Header data shared by every report; `tipo` keeps its default when the form has no current type.
OrigemParametros Origem(TFormValidacao& form) {
    OrigemParametros o;
    o.versao = ZOT_VERSAO;
    o.empresa = form.empresa();
    if (const LinhaTipo* tipo = form.TipoAtual()) o.tipo = *tipo;
    o.agora = AgoraLocal();
    return o;
}

// The report in its print preview; "Salvar PDF" offers the report's title
// as the file's name, in the user's home folder.
void MostraPrevia(DocumentoRelatorio documento, InteracaoQt& ui) {
    // For a title "X", the chooser starts at "<home>/X.pdf".
    const fs::path sugerido = fs::path(QDir::homePath().toStdString()) / (documento.titulo + ".pdf");
    // The preview is modal and lives on this stack; the document is moved into it, and it is gone
    // when the window closes.
    PreviaRelatorio previa({std::move(documento)}, ui, sugerido, ui.Janela());
    ui.ExecutaDialogo(previa);
}

// The officer confirmed in the window before an authority receipt; nothing
// when the window closed with Cancel (the taxpayer's receipt is printed).
std::optional<ServidorRecibo> ServidorDaJanela(TDM1& dm, InteracaoQt& ui) {
    // The callback reports acceptance only when the window closes with OK.
    const bool ok = AbreJanelaInfoServidorOFZ(dm, ui, [&ui](TFormServidorOFZ& estado) {
        FormServidorOFZ janela(estado, ui.Janela());
        return ui.ExecutaDialogo(janela) == QDialog::Accepted;
    });
    // Also empty when the window was accepted but the data module holds no officer.
    if (!ok || !dm.servidor()) return std::nullopt;
    const Servidor& s = *dm.servidor();
    return ServidorRecibo{s.NOME_SERVIDOR, s.MATRICULA, s.NOME_ORGAO};
}

// Reads the findings of the row's database for a message report (the
// status and the busy cursor meanwhile); false, with the message shown,
// when they cannot be read.
template <typename Linhas, typename Leitura>
bool ConsultaMensagens(InteracaoQt& ui, TDMAlvo& alvo, const AlvoRelatorio& relatorio, TFormValidacao& form,
                       Leitura leitura, Linhas& linhas) {
    ui.CursorOcupado(true);
    ui.MostraStatus("Consultando log de mensagens...");
    // The database is disconnected after the read whatever its outcome, and a disconnect failure
    // is ignored.
    const Resultado r = leitura(alvo, relatorio, form.cdsResumo_Arquivos().Linhas(), linhas);
    (void)alvo.Desconecta();
    // Status and cursor are restored before the message, so an error box never appears under the
    // busy cursor.
    ui.MostraStatus("");
    ui.CursorOcupado(false);
    if (!r) ui.MostraMensagem(r.mensagem());
    return static_cast<bool>(r);
}

void GeraArquivoMensagens(InteracaoQt& ui, const fs::path& sugerido,
                          const std::vector<LinhaMsgAnaliticoRelatorio>& linhas) {
    // The program's "Log" is where the chooser starts, even on a first use.
    std::error_code erro;
    // A failure to create the folder is kept in `erro` and not reported; the chooser opens anyway.
    fs::create_directories(sugerido.parent_path(), erro);
    const auto arquivo = ui.EscolheArquivoSalvar("Salvar arquivo de mensagens", sugerido,
                                                 "Arquivos de texto (*.txt)|*.txt|Todos os Arquivos|*.*");
    if (!arquivo) return;
    ui.MostraStatus("Gravando mensagens no arquivo " + arquivo->string() + "...");
    ui.CursorOcupado(true);
    const Resultado r = GravaArquivoMensagens(*arquivo, linhas);
    ui.CursorOcupado(false);
    ui.MostraStatus("");
    ui.MostraMensagem(r ? "Arquivo salvo" : r.mensagem());
}

}  // namespace

void EmiteReciboEntrega(TFormValidacao& form, TDM1& dm, InteracaoQt& ui) {
    const auto tipo = form.TipoValidacaoAtual();
    ListaRecibo lista;
    // A list that cannot be built stops the flow before any window opens.
    if (auto r = MontaListaRecibo(form.cdsResumo_Arquivos().Linhas(), tipo, lista); !r) {
        ui.MostraMensagem(r.mensagem());
        return;
    }
    // A notice is informational: the receipt is still emitted.
    if (!lista.aviso.empty()) ui.MostraMensagem(lista.aviso);

    InformacoesRelatorio informacoes;
    FormInformacoesRelatorio janela(informacoes, ui.Janela());
    if (ui.ExecutaDialogo(janela) != QDialog::Accepted) return;

    const bool modoOFZ = ReciboAutenticacaoOFZ(dm.ini());
    std::optional<ServidorRecibo> servidor;
    // The officer is asked only in authority mode with authentication-only validation; after a
    // Cancel, `servidor` stays empty and the flow goes on.
    if (modoOFZ && tipo == ModoValidacao::SomenteAutenticacao) {
        servidor = ServidorDaJanela(dm, ui);
        // A registration still the placeholder of a first use is nobody's:
        // no authority receipt carries it.
        if (servidor)
            if (auto r = ConfereServidorRecibo(*servidor); !r) {
                ui.MostraMensagem(r.mensagem());
                return;
            }
    }
    // The receipt data combines the list, the header, the information typed, the mode and the
    // officer, if any.
    MostraPrevia(DocumentoRecibo(MontaDadosRecibo(lista, Origem(form), informacoes, modoOFZ, servidor)), ui);
}

void EmiteOutrosRelatorios(TFormValidacao& form, TDMAlvo& alvo, InteracaoQt& ui) {
    AlvoRelatorio relatorio;
    if (auto r = PreparaOutrosRelatorios(form.TipoValidacaoAtual(), form.ArquivoResumoFocado(), form.PeriodoFocado(),
                                         relatorio);
        !r) {
        ui.MostraMensagem(r.mensagem());
        return;
    }
    EscolhaRelatorio escolha = MontaEscolhaRelatorio(relatorio);
    FormDlgSelecionaRelatorio janela(escolha, ui.Janela());
    // Both Cancel and an OK that yielded no report end here.
    if (ui.ExecutaDialogo(janela) != QDialog::Accepted || !janela.Escolhido()) return;

    const OrigemParametros origem = Origem(form);
    const ParametrosRelatorio parametros = REL_ConfiguraParametros(origem, false, relatorio.textoPeriodo, "");
    switch (*janela.Escolhido()) {
        // The Norva summary comes from the summary records already loaded, so it needs no database
        // read.
        case Relatorio::ResumoNorva: {
            DadosRelatorioNorva dados;
            if (auto r = MontaDadosNorva(relatorio.arquivo, form.cdsResumo_Registros(), origem, dados); !r) {
                ui.MostraMensagem(r.mensagem());
                return;
            }
            MostraPrevia(DocumentoNorva(dados), ui);
            return;
        }
        case Relatorio::MsgSintetico: {
            DadosMsgSintetico dados{parametros, {}};
            if (ConsultaMensagens(ui, alvo, relatorio, form, LeMsgSintetico, dados.linhas))
                MostraPrevia(DocumentoMsgSintetico(dados), ui);
            return;
        }
        case Relatorio::MsgAnalitico: {
            DadosMsgAnalitico dados{parametros, {}};
            if (ConsultaMensagens(ui, alvo, relatorio, form, LeMsgAnalitico, dados.linhas))
                MostraPrevia(DocumentoMsgAnalitico(dados), ui);
            return;
        }
        // Reads the same analytic rows as "MsgAnalitico" but writes them to a text file in the
        // program's folder instead of previewing them.
        case Relatorio::ArquivoMensagens: {
            std::vector<LinhaMsgAnaliticoRelatorio> linhas;
            if (ConsultaMensagens(ui, alvo, relatorio, form, LeMsgAnalitico, linhas))
                GeraArquivoMensagens(ui, NomeSugeridoArquivoMensagens(form.caminhos().pasta, relatorio.baseDados),
                                     linhas);
            return;
        }
    }
}

}  // namespace zot
