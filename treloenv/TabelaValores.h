#pragma once
// The map from key to value that an envelope keeps its values in.
//
// It is a hash table of 17 buckets and its walking order is part of the
// envelope format (the additional data are written in it): buckets 0 to 16,
// each from its most recently added key. A key's hash is h = h * 33 + b over
// its bytes, the bytes taken as signed 8-bit values, with 32-bit wrap-around.
// Keys are stored and looked up in lower case (ASCII letters only).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zot::treloenv {

class TabelaValores {
public:
    using Par = std::pair<std::string, std::string>;

    static constexpr std::size_t kBaldes = 17;

    // The key in lower case, as it is stored.
    static std::string Normaliza(std::string_view chave);
    // The bucket of a key already in lower case.
    static std::size_t Balde(std::string_view chave);

    // Sets the value; a key already there keeps its place.
    void Define(std::string_view chave, std::string valor);
    // False when the key is not there.
    bool Remove(std::string_view chave);
    // Null when the key is not there.
    const std::string* Procura(std::string_view chave) const;
    bool Contem(std::string_view chave) const { return Procura(chave) != nullptr; }
    void Limpa();
    bool Vazia() const;

    // Calls f(key, value) for every pair in walking order.
    template <typename F>
    void Percorre(F&& f) const {
        for (const auto& balde : baldes_)
            for (auto par = balde.rbegin(); par != balde.rend(); ++par) f(par->first, par->second);
    }

private:
    // Each bucket keeps its pairs oldest first; walking reads it backwards.
    std::array<std::vector<Par>, kBaldes> baldes_;
};

}  // namespace zot::treloenv
