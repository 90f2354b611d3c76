#pragma once
// Identification keys of the file list.
//
// A key is a period code ("000000" auxiliary tables, yyyymm a month, yyyy00
// a year, yyyymmdd-yyyymmdd a NORVA file), optionally "$" + a state
// registration, then "$" + a 9-digit item code: the record type's order, or
// the sequence of a file of types "0" and "1".
#include <cstdint>
#include <string>
#include <string_view>

namespace zot {

inline constexpr const char* kPeriodoTabelas = "000000";

struct TChaveIdentificacao {
    std::string Periodo;
    std::string InscricaoEstadual;
    std::string Item;
    std::string Chave;
};

// Period code, "$" + the trimmed state registration when there is one,
// "$" + the item code when there is one.
TChaveIdentificacao MontaChaveIdentificacao(std::string_view periodo, std::string_view inscricaoEstadual,
                                            std::string_view item);

// Takes a key apart: the period is the text before the first "$"; when the
// rest holds another "$", the state registration is the rest up to it and
// the item what follows; otherwise the item is the whole rest.
TChaveIdentificacao SeparaChaveIdentificacao(std::string_view chave);

// An item code: the number as 9 digits with leading zeros.
std::string CodigoItem(std::int64_t numero);

}  // namespace zot
