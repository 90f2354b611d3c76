#pragma once
// Turning a field value (UTF-8 text, already checked by its rule) into the
// value of its target column, by the field's type:
//
//   C  the text cut to the column's length in characters
//   D  a date written ddmmyyyy; no date (null, and no finding) otherwise
//   B  a 64-bit integer
//   I  a 64-bit integer; the COMPETENCIA of a NORVA record, mmyyyy, becomes yyyymm
//   N  a number with implied decimals, or with the decimal comma
//
// The conversions that can fail answer "no value", and the importer records
// a finding for it. Nothing depends on the process locale.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zot {

// Characters 1-2, 3-4 and 5-8 read as day, month and year; a valid date
// later than 30 December 1899, else none.
std::optional<std::chrono::year_month_day> ConverteData(std::string_view valor);

// A whole number (leading spaces and a sign allowed).
std::optional<std::int64_t> ConverteInteiro(std::string_view valor);

// A month of competence mmyyyy as the number yyyymm: characters 3-6
// followed by characters 1-2.
std::optional<std::int64_t> ConverteCompetencia(std::string_view valor);

// With `decimais` above 0 the value holds digits with that many implied
// decimal places ("12345" with 2 is 123.45; a value with fewer digits than
// that is a fraction: "5" with 2 is 0.05); with 0 it is a number with the
// decimal comma ("123,45").
std::optional<double> ConverteNumero(std::string_view valor, int decimais);

}  // namespace zot
