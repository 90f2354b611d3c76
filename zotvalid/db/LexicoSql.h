#pragma once
// The lexical pieces of an SQL text in which characters carry no meaning of
// their own: string literals ('...' with '' inside, and q'{...}' alternative
// quoting), quoted identifiers ("..."), line comments (-- to the end of the
// line) and block comments (/* ... */). Parameter names and statement
// terminators are looked for only outside them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// When a literal, quoted identifier or comment starts at `pos`, the position
// just after its end (the end of the text when it is not closed, and then
// `fechado` becomes false); otherwise `pos` itself.
std::size_t PulaTrechoLiteral(std::string_view sql, std::size_t pos, bool* fechado = nullptr);

// Position of the first character that is neither blank nor part of a
// comment, from `pos` on (the size of the text when there is none).
std::size_t PulaBrancosEComentarios(std::string_view sql, std::size_t pos = 0);

// The first `quantas` words of a statement, upper case, after blanks and
// comments; stops at the first thing that is not a word.
std::vector<std::string> PrimeirasPalavras(std::string_view sql, std::size_t quantas);

bool ParteDePalavraSql(char c);

}  // namespace zot
