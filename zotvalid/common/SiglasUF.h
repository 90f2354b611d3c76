#pragma once
// The 27 state codes (siglas das unidades da federação, the Federal District
// included), in the order the company window offers them.
#include <algorithm>
#include <array>
#include <string_view>

namespace zot {

inline constexpr std::array<std::string_view, 27> kSiglasUF = {
    "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MT", "MS", "PA",
    "PB", "PR", "PE", "PI", "RJ", "RN", "RO", "RR", "RS", "SC", "SP", "SE", "TO"};

// Whether the text is one of the state codes exactly as written: upper case,
// nothing around it. Callers upper-case and trim what the user typed first.
inline bool EhSiglaUF(std::string_view texto) {
    return std::find(kSiglasUF.begin(), kSiglasUF.end(), texto) != kSiglasUF.end();
}

}  // namespace zot
