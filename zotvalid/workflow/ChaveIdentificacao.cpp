/*
 * Builds identification keys from a period, a state registration and an item, splits keys back
 * into those parts on "$", and formats item numbers as 9-digit codes.
 */
#include "workflow/ChaveIdentificacao.h"

#include "common/UnitUtils.h"

#include <cstdio>

namespace zot {

TChaveIdentificacao MontaChaveIdentificacao(std::string_view periodo, std::string_view inscricaoEstadual,
                                            std::string_view item) {
    TChaveIdentificacao c{std::string(periodo), std::string(Apara(inscricaoEstadual)), std::string(item), {}};
    c.Chave = c.Periodo;
    // Empty parts add no separator. Period "202301", registration " 123 " and item "000000005"
    // give "202301$123$000000005"; with no registration the key is "202301$000000005".
    if (!c.InscricaoEstadual.empty()) c.Chave += "$" + c.InscricaoEstadual;
    if (!c.Item.empty()) c.Chave += "$" + c.Item;
    return c;
}

TChaveIdentificacao SeparaChaveIdentificacao(std::string_view chave) {
    TChaveIdentificacao c;
    c.Chave = std::string(chave);
    const auto primeiro = chave.find('$');
    c.Periodo = std::string(chave.substr(0, primeiro));
    // With no "$" the whole key is the period. A key with a single "$" puts its whole rest in
    // Item, even when that rest was built as a registration.
    if (primeiro == std::string_view::npos) return c;
    const std::string_view resto = chave.substr(primeiro + 1);
    if (const auto segundo = resto.find('$'); segundo != std::string_view::npos) {
        c.InscricaoEstadual = std::string(resto.substr(0, segundo));
        c.Item = std::string(resto.substr(segundo + 1));
    } else {
        c.Item = std::string(resto);
    }
    return c;
}

std::string CodigoItem(std::int64_t numero) {
    char texto[24];
    std::snprintf(texto, sizeof texto, "%09lld", static_cast<long long>(numero));
    return texto;
}

}  // namespace zot
