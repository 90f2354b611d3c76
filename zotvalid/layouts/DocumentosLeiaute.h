#pragma once
// The seven documents that define the accepted file layouts, in the order
// the list "Leiautes" shows them, each with the name of its PDF file in the
// program folder's Documentos. The build writes these files from the layout
// database (tools/documentos).
#include <string>
#include <vector>

namespace zot {

struct DocumentoLeiaute {
    std::string titulo;   // the normative act that defines the layout
    std::string arquivo;  // its PDF in Documentos
};

// Four for the fixed-width NTX15 layouts, one for the pension files, two for
// the NORVA layout.
const std::vector<DocumentoLeiaute>& DocumentosLeiaute();

}  // namespace zot
