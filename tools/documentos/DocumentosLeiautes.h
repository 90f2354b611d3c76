#pragma once
// The seven layout documents of the list "Leiautes" as report documents:
// the act's articles (what it covers, how a file is written), the record
// types with the validation types that take them, and one table of every
// field of every record type (position, length, type, whether mandatory,
// rule), as the rules database holds them.
#include "LeiautesBanco.h"
#include "delivery/DocumentoRelatorio.h"

#include <vector>

namespace zot::documentos {

// One document per entry of DocumentosLeiaute(), in the same order.
// `versao`: the running head's "Versão 3.2.2 (2015.01.23)".
std::vector<DocumentoRelatorio> DocumentosDosLeiautes(LeiautesBanco& banco, const std::string& versao);

}  // namespace zot::documentos
