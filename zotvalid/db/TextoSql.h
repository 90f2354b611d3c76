#pragma once
// The one way a value enters the text of an SQL statement: as a string
// literal, in single quotes, with the quotes inside it doubled. Statements
// that run many times take parameters instead.
#include <string>
#include <string_view>

namespace zot {

inline std::string TextoSql(std::string_view valor) {
    std::string texto;
    texto.reserve(valor.size() + 2);
    texto += '\'';
    for (char c : valor) {
        texto += c;
        if (c == '\'') texto += '\'';
    }
    texto += '\'';
    return texto;
}

}  // namespace zot
