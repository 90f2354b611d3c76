#pragma once
// The layout of a record type: its fields in order, where each one stands in
// a fixed-width line, which rule checks it and how it is stored. A record
// type's default layout comes from CFG_CAMPOS of the rules database; a user
// layout (layout database) may move and resize those fields and add more.
#include "engine/ValidaCampo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zot {

struct TConfigCampos {
    std::int16_t Ordem = 0;        // position of the field in the layout
    std::string IdCampo;           // field name: target column and parameter name
    std::string Descricao;
    char TipoCampo = '\0';         // 'C' text, 'D' date ddmmyyyy, 'B' and 'I' integers, 'N' number
    char Obrigatorio = '\0';       // 'S': mandatory (a finding is an error); else optional (a warning)
    std::string Validacao;         // rule name or list of allowed values
    std::int16_t Tamanho = 0;      // length of the target column; 'C' values are cut to it
    std::int16_t Decimais = 0;     // implied decimal digits of an 'N' value
    std::int16_t Inicio = 0;       // first character in a fixed-width line, from 1
    std::int16_t Comprimento = 0;  // characters in a fixed-width line
    std::int16_t OrdemSalvar = 0;  // above 0: the field is written to the target database

    TRegraCampo Regra;             // Validacao resolved once, when the layout is loaded

    bool EhObrigatorio() const { return Obrigatorio == 'S'; }
};

using TLayoutDosCampos = std::vector<TConfigCampos>;

// The values of the current line, one slot per field (UTF-8).
using TMatrizCamposBuffer = std::vector<std::string>;

}  // namespace zot
