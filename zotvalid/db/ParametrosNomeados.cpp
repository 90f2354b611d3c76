/*
 * Walks the statement once, copying literals, quoted identifiers and comments whole as
 * PulaTrechoLiteral measures them, and turns each parameter marker into "?" while recording in
 * parametroDaPosicao which entry of nomes each "?" takes. Procedural statements skip the name
 * translation, so only their "?" markers count.
 */
#include "db/ParametrosNomeados.h"

#include "db/LexicoSql.h"
#include "common/Maiusculas.h"

#include <algorithm>
#include <cctype>

namespace zot {

namespace {

bool InicioDeNome(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool DefineCodigoProcedural(std::string_view sql) {
    const auto palavras = PrimeirasPalavras(sql, 2);
    if (palavras.empty()) return false;
    const std::string& primeira = palavras[0];
    if (primeira == "CREATE" || primeira == "ALTER" || primeira == "RECREATE") return true;
    return primeira == "EXECUTE" && palavras.size() > 1 && palavras[1] == "BLOCK";
}

}  // namespace

SqlComParametros TraduzParametrosNomeados(std::string_view sql) {
    SqlComParametros resultado;
    resultado.sql.reserve(sql.size());
    // Decided once from the first two words, so a ":name" anywhere in an EXECUTE BLOCK or CREATE
    // text is copied as is.
    const bool traduzNomes = !DefineCodigoProcedural(sql);

    std::size_t i = 0;
    while (i < sql.size()) {
        const std::size_t depois = PulaTrechoLiteral(sql, i);
        if (depois != i) {
            resultado.sql.append(sql.substr(i, depois - i));
            i = depois;
            continue;
        }
        const char c = sql[i];
        if (c == '?') {
            // A positional "?" always gets a new empty entry, never shared: "? , ?" gives nomes
            // {"", ""} and parametroDaPosicao {0, 1}.
            resultado.parametroDaPosicao.push_back(resultado.nomes.size());
            resultado.nomes.emplace_back();
            resultado.sql += '?';
            ++i;
            continue;
        }
        // The character after ':' must start a name, so "::" or ": x" fall through and are copied
        // unchanged.
        if (c == ':' && traduzNomes && i + 1 < sql.size() && InicioDeNome(sql[i + 1])) {
            std::size_t fim = i + 1;
            while (fim < sql.size() && ParteDePalavraSql(sql[fim])) ++fim;
            // Upper-cased before the lookup so :x and :X share one entry: "A = :x OR B = :X AND C
            // = ?" gives nomes {"X", ""} and parametroDaPosicao {0, 0, 1}.
            std::string nome = MaiusculasAscii(sql.substr(i + 1, fim - i - 1));
            const auto existente = std::find(resultado.nomes.begin(), resultado.nomes.end(), nome);
            if (existente == resultado.nomes.end()) {
                resultado.parametroDaPosicao.push_back(resultado.nomes.size());
                resultado.nomes.push_back(std::move(nome));
            } else {
                resultado.parametroDaPosicao.push_back(
                    static_cast<std::size_t>(existente - resultado.nomes.begin()));
            }
            resultado.sql += '?';
            i = fim;
            continue;
        }
        resultado.sql += c;
        ++i;
    }
    return resultado;
}

}  // namespace zot
