/*
 * Extends Qt's print preview for report documents that the dialog owns for its whole life. The
 * printer is set to the report's resolution and page setup, and each `paintRequested` draws every
 * document through `DesenhaRelatorio`. The same documents go to `GeraPdf` when the added "Salvar
 * PDF" toolbar action runs. So the preview, printing and the PDF all come from one vector.
 */
#include "gui/delivery/PreviaRelatorio.h"

#include "gui/app/InteracaoQt.h"
#include "reports/DesenhaRelatorio.h"
#include "reports/RenderizaPdf.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

namespace zot {

PreviaRelatorio::PreviaRelatorio(std::vector<DocumentoRelatorio> documentos, InteracaoQt& ui,
                                 std::filesystem::path sugerido, QWidget* pai)
    : QPrintPreviewDialog(pai), documentos_(std::move(documentos)), ui_(ui), sugerido_(std::move(sugerido)) {
    // The dialog's printer, laid out at the resolution of the PDF file, so
    // that the preview, the printer and the file break the pages alike. The
    // preview is drawn when the dialog is shown.
    printer()->setResolution(kResolucaoRelatorio);
    ConfiguraPaginaRelatorio(*printer());
    // The preview widget is the one Qt's dialog builds inside itself; if it is not found,
    // `Paginas` reports 0.
    previa_ = findChild<QPrintPreviewWidget*>();
    setObjectName("PreviaRelatorio");
    // With no documents the title is only the " - Visualização de Impressão" suffix.
    const std::string titulo = documentos_.empty() ? std::string() : documentos_.front().titulo;
    setWindowTitle(QString::fromStdString(titulo + " - Visualização de Impressão"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &PreviaRelatorio::Desenha);

    salvarPdf_ = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Salvar PDF", this);
    salvarPdf_->setToolTip("Salvar o relatório em um arquivo PDF");
    connect(salvarPdf_, &QAction::triggered, this, &PreviaRelatorio::SalvaPdf);
    // The action is added to the dialog's own toolbar when one is found; otherwise it is reachable
    // only through `AcaoSalvarPdf()`.
    if (auto* barra = findChild<QToolBar*>()) {
        barra->addSeparator();
        barra->addAction(salvarPdf_);
    }
}

int PreviaRelatorio::Paginas() const { return previa_ ? previa_->pageCount() : 0; }

void PreviaRelatorio::Desenha(QPrinter* impressora) {
    QPainter pintor;
    // If the painter cannot start on the printer, nothing is drawn and the preview stays blank.
    if (!pintor.begin(impressora)) return;
    DesenhaRelatorio(documentos_, *impressora, pintor);
    pintor.end();
}

void PreviaRelatorio::SalvaPdf() {
    // A cancelled chooser saves nothing; otherwise the busy cursor covers the PDF generation and
    // the result is always reported.
    const auto arquivo = ui_.EscolheArquivoSalvar("Salvar relatório em PDF", sugerido_, "Arquivos PDF (*.pdf)|*.pdf");
    if (!arquivo) return;
    ui_.CursorOcupado(true);
    const Resultado r = GeraPdf(documentos_, *arquivo);
    ui_.CursorOcupado(false);
    ui_.MostraMensagem(r ? "Arquivo salvo" : r.mensagem());
}

}  // namespace zot
