/*
 * Scans SQL text by position. PulaTrechoLiteral jumps over one quoted string, quoted identifier,
 * q-string or comment. PulaBrancosEComentarios repeats that over comments among blanks, and
 * PrimeirasPalavras reads the leading words in upper case on top of both. Each returns a position
 * in the text, or the text's size when the scan runs off its end.
 */
#include "db/LexicoSql.h"

#include "common/Maiusculas.h"

#include <cctype>

namespace zot {

namespace {

// Closing character of a q-string delimiter: brackets close with their pair,
// anything else with itself.
char FechamentoQ(char abertura) {
    switch (abertura) {
        case '(': return ')';
        case '[': return ']';
        case '{': return '}';
        case '<': return '>';
        default: return abertura;
    }
}

// An unclosed piece runs to the end of the text and clears fechado.
std::size_t Aberto(std::string_view sql, bool* fechado) {
    if (fechado) *fechado = false;
    return sql.size();
}

}  // namespace

bool ParteDePalavraSql(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::size_t PulaTrechoLiteral(std::string_view sql, std::size_t pos, bool* fechado) {
    if (fechado) *fechado = true;
    if (pos >= sql.size()) return pos;
    const char c = sql[pos];
    const char proximo = pos + 1 < sql.size() ? sql[pos + 1] : '\0';

    // Example: in 'it''s' x, scanned from 0, the doubled quote is skipped and 7 is returned, the
    // position of the blank.
    if (c == '\'' || c == '"') {
        // A doubled quote inside stands for itself and does not close.
        std::size_t i = pos + 1;
        while (i < sql.size()) {
            if (sql[i] == c) {
                if (i + 1 < sql.size() && sql[i + 1] == c) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return Aberto(sql, fechado);
    }
    // A q before a quote opens a q-string only when it does not end a word.
    if ((c == 'q' || c == 'Q') && proximo == '\'' && (pos == 0 || !ParteDePalavraSql(sql[pos - 1]))) {
        if (pos + 2 >= sql.size()) return Aberto(sql, fechado);
        const char fecha = FechamentoQ(sql[pos + 2]);
        // The search starts after the opening delimiter, so q'{x}' closes only at the }' pair, and
        // the result is just past the final quote.
        for (std::size_t i = pos + 3; i + 1 < sql.size(); ++i) {
            if (sql[i] == fecha && sql[i + 1] == '\'') return i + 2;
        }
        return Aberto(sql, fechado);
    }
    if (c == '-' && proximo == '-') {
        const std::size_t fim = sql.find('\n', pos);
        // A line comment with no newline ends at the end of the text but still counts as closed;
        // an unclosed block comment does not.
        return fim == std::string_view::npos ? sql.size() : fim + 1;
    }
    if (c == '/' && proximo == '*') {
        const std::size_t fim = sql.find("*/", pos + 2);
        return fim == std::string_view::npos ? Aberto(sql, fechado) : fim + 2;
    }
    return pos;
}

std::size_t PulaBrancosEComentarios(std::string_view sql, std::size_t pos) {
    while (pos < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[pos]))) {
            ++pos;
        } else if (sql.compare(pos, 2, "--") == 0 || sql.compare(pos, 2, "/*") == 0) {
            pos = PulaTrechoLiteral(sql, pos);
        } else {
            break;
        }
    }
    return pos;
}

std::vector<std::string> PrimeirasPalavras(std::string_view sql, std::size_t quantas) {
    std::vector<std::string> palavras;
    std::size_t i = PulaBrancosEComentarios(sql);
    while (i < sql.size() && palavras.size() < quantas) {
        const std::size_t inicio = i;
        while (i < sql.size() && ParteDePalavraSql(sql[i])) ++i;
        if (i == inicio) break;
        palavras.push_back(MaiusculasAscii(sql.substr(inicio, i - inicio)));
        i = PulaBrancosEComentarios(sql, i);
    }
    return palavras;
}

}  // namespace zot
