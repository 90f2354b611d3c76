#pragma once
// What a user layout changes in a line of the add-files dialog: the expected
// line length (the largest end column, start + length - 1, over its fields)
// and the column of the date compared with the period (the start of the
// field whose rule is DATA_ANTERIOR_PERIODO_FINAL; 0 when none).
#include "common/Resultado.h"

#include <cstdint>
#include <string>

namespace zot {

class Transacao;

struct AjusteLeiaute {
    std::int32_t tamanhoLinha = 0;
    std::int32_t posicaoData = 0;
};

// Reads the user layout `nome` of a record type from the layout database,
// checked against the record type's standard layout in the rules database.
// Refused with the layout's message (unknown layout, fields out of order...).
Resultado CalculaAjusteLeiaute(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                               const std::string& nome, AjusteLeiaute& ajuste);

}  // namespace zot
