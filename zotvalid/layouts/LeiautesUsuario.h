#pragma once
// The user layouts of a record type in the layout database (table
// CFG_CAMPOS of Config/layout.dat): a layout named N of record type X is
// stored under ID_LAYOUT = X + "&" + N, one row per field.
//
// The statements run in the caller's transaction; committing is the
// caller's.
#include "common/Resultado.h"
#include "db/ResultadoBanco.h"
#include "layouts/CamposLeiaute.h"

#include <string>
#include <string_view>
#include <vector>

namespace zot {

class Transacao;

inline constexpr std::size_t kTamanhoNomeLeiaute = 25;
// The chooser's entry while a new layout is being built.
inline constexpr const char* kNovoLeiaute = "(novo leiaute)";

std::string ChaveLeiaute(std::string_view idRegistro, std::string_view nome);

// The names of the user layouts of exactly this record type (those whose
// key begins with X + "&"), in the database's order.
ResultadoBanco<std::vector<std::string>> NomesLeiautesUsuario(Transacao& leiautes, std::string_view idRegistro);
ResultadoBanco<bool> ExisteLayout(Transacao& leiautes, std::string_view chave);
ResultadoBanco<void> ExcluiLayout(Transacao& leiautes, std::string_view chave);
// One row per field, in order: ORDEM, ID_CAMPO, DESCRICAO, TIPO, INICIO,
// COMPRIMENTO, DECIMAIS (0 when empty).
ResultadoBanco<void> SalvaLayout(Transacao& leiautes, std::string_view chave, const TabelaCampos& campos);

// A name a new layout may take: not blank, at most 25 characters, neither
// "Padrão" nor "(novo leiaute)" in any letter case.
Resultado ValidaNomeLayout(std::string_view nome);
// Two layout names are the same whatever their letter case (accented
// letters too: "padrão" is "PADRÃO").
bool MesmoNomeLeiaute(std::string_view a, std::string_view b);

}  // namespace zot
