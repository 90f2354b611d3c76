#pragma once
// Reading the values of the validated files: whole numbers, numbers with the
// decimal comma and ddmmyyyy dates.
//
// The files fix these forms (decimal comma, dates as 8 digits), so reading
// never depends on the process locale. Every function answers "no value"
// instead of raising, and callers apply their own default.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zot {

// The date that stands for "no date": 30 December 1899.
inline constexpr std::chrono::year_month_day kDataZero{
    std::chrono::year{1899}, std::chrono::December, std::chrono::day{30}};

// A whole number in decimal: leading spaces, an optional "+" or "-", then
// digits only. A number out of the type's range is no value.
std::optional<std::int32_t> LeInteiro(std::string_view texto);
std::optional<std::int64_t> LeInteiro64(std::string_view texto);

// A number with the decimal comma: spaces allowed at both ends, an optional
// sign, digits with at most one ",", an optional exponent ("E" or "e", an
// optional sign, digits). A "." (not the decimal separator of the files),
// "inf", "nan" and numbers beyond the range of double are no value.
std::optional<double> LeNumero(std::string_view texto);

// Exactly 8 digits ddmmyyyy forming a calendar date of the years 1 to 9999.
std::optional<std::chrono::year_month_day> LeDataDdMmAaaa(std::string_view texto);

}  // namespace zot
