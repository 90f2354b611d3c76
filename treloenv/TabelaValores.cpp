/*
 * Stores key-value pairs in 17 buckets. Normaliza folds each key to lower case before Balde hashes
 * it, and every set, removal and lookup normalizes first, so keys that differ only in case share
 * one pair.
 */
#include "TabelaValores.h"

#include <algorithm>

namespace zot::treloenv {

namespace {

// Only ASCII letters change, so Windows-1252 letters above 0x7F keep their case and match only
// exactly.
char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string TabelaValores::Normaliza(std::string_view chave) {
    std::string minusculas(chave);
    std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(), Minuscula);
    return minusculas;
}

std::size_t TabelaValores::Balde(std::string_view chave) {
    std::uint32_t h = 0;
    for (const char b : chave)
        h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(b)));
    return h % kBaldes;
}

void TabelaValores::Define(std::string_view chave, std::string valor) {
    std::string normalizada = Normaliza(chave);
    auto& balde = baldes_[Balde(normalizada)];
    for (auto& par : balde) {
        if (par.first == normalizada) {
            par.second = std::move(valor);
            return;
        }
    }
    // A new pair goes to the back, so Percorre, which reads backwards, meets it first.
    balde.emplace_back(std::move(normalizada), std::move(valor));
}

bool TabelaValores::Remove(std::string_view chave) {
    const std::string normalizada = Normaliza(chave);
    auto& balde = baldes_[Balde(normalizada)];
    const auto par = std::find_if(balde.begin(), balde.end(), [&](const Par& p) { return p.first == normalizada; });
    if (par == balde.end()) return false;
    balde.erase(par);
    return true;
}

const std::string* TabelaValores::Procura(std::string_view chave) const {
    const std::string normalizada = Normaliza(chave);
    for (const auto& par : baldes_[Balde(normalizada)])
        if (par.first == normalizada) return &par.second;
    return nullptr;
}

void TabelaValores::Limpa() {
    for (auto& balde : baldes_) balde.clear();
}

bool TabelaValores::Vazia() const {
    return std::all_of(baldes_.begin(), baldes_.end(), [](const auto& b) { return b.empty(); });
}

}  // namespace zot::treloenv
