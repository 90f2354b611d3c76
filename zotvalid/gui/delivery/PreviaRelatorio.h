#pragma once
// The print preview of a report: its pages as they print (the drawing of
// reports/DesenhaRelatorio), with Qt's page navigation and zoom, "Imprimir"
// through the system's print dialog, and "Salvar PDF" that writes the same
// pages to a PDF file the user names.
#include "delivery/DocumentoRelatorio.h"

#include <QPrintPreviewDialog>

#include <filesystem>
#include <vector>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

namespace zot {

class InteracaoQt;

class PreviaRelatorio : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // `sugerido`: the PDF file "Salvar PDF" offers.
    PreviaRelatorio(std::vector<DocumentoRelatorio> documentos, InteracaoQt& ui, std::filesystem::path sugerido,
                    QWidget* pai = nullptr);

    QPrintPreviewWidget* Previa() const { return previa_; }
    QAction* AcaoSalvarPdf() const { return salvarPdf_; }
    // What the preview shows.
    int Paginas() const;

private:
    void Desenha(QPrinter* impressora);
    void SalvaPdf();

    std::vector<DocumentoRelatorio> documentos_;
    InteracaoQt& ui_;
    std::filesystem::path sugerido_;
    QPrintPreviewWidget* previa_ = nullptr;
    QAction* salvarPdf_ = nullptr;
};

}  // namespace zot
