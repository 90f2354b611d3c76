#pragma once
// Upper case, in the two senses the program needs.
//
// - ASCII: only the letters a to z change. For what the program itself names
//   and compares: identifiers and column names of SQL, kinds of number, state
//   codes, model codes. Any other byte stays as it is.
// - With accents: the user's text held in UTF-8 (names of companies and
//   people, field values). Besides a to z, every letter that Windows-1252 has
//   in both cases: à..þ (not ÷) become À..Þ, and ÿ œ š ž become Ÿ Œ Š Ž. The
//   text still fits the Windows-1252 files it is written to. Letters without
//   an upper case there (ß, µ) and every other character stay; each change
//   keeps the UTF-8 length.
#include <string>
#include <string_view>

namespace zot {

char MaiusculaAscii(char c);
std::string MaiusculasAscii(std::string_view texto);

std::string MaiusculasComAcentos(std::string_view texto);
// The same, changing the text where it is (no allocation).
void MaiusculasComAcentosNoLugar(std::string& texto);

}  // namespace zot
