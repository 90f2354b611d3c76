#pragma once
// Named parameters. The engine knows only positional "?" markers; the
// program writes ":NOME". This turns one into the other and remembers which
// name stands at each position, so that a value set once by name reaches
// every place where the name appears.
//
// Names are case-insensitive ASCII identifiers (a letter or "_", then
// letters, digits, "_" or "$") and are kept in upper case. Markers inside
// string literals, quoted identifiers and comments are left alone.
//
// Statements that define procedural code (EXECUTE BLOCK, CREATE, ALTER,
// RECREATE) keep their ":name" untouched: there ":name" is a variable of the
// procedure. Such statements take positional "?" markers only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

struct SqlComParametros {
    std::string sql;                                // the text with "?" for every parameter
    std::vector<std::string> nomes;                 // distinct parameters, in order of first appearance;
                                                    // a positional "?" has an empty name
    std::vector<std::size_t> parametroDaPosicao;    // for each "?" of `sql`, its index in `nomes`
};

SqlComParametros TraduzParametrosNomeados(std::string_view sql);

}  // namespace zot
