#pragma once
// Draws reports on any paged device: a PDF file, a printer or the print
// preview. A4 portrait; each page carries the program's name and version and
// "Página N de M"; tables break across pages with their heading repeated.
// The same drawing serves every device, so the preview shows the pages the
// PDF file and the printer get.
#include "delivery/DocumentoRelatorio.h"

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace zot {

// Dots per inch every report is laid out at.
inline constexpr int kResolucaoRelatorio = 300;

// The page of every report: A4 portrait with its margins.
void ConfiguraPaginaRelatorio(QPagedPaintDevice& dispositivo);

// How many pages the documents take on the device, one after the other,
// each from a new page.
int ContaPaginasRelatorio(const std::vector<DocumentoRelatorio>& documentos, QPagedPaintDevice& dispositivo);

// Draws the documents with a painter begun on the device; the pages are
// numbered across all of them.
void DesenhaRelatorio(const std::vector<DocumentoRelatorio>& documentos, QPagedPaintDevice& dispositivo,
                      QPainter& pintor);

}  // namespace zot
