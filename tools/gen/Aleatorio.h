#pragma once
// Reproducible pseudo-random numbers for the file generator: the same seed
// gives the same sequence on every platform (xoshiro256** seeded through
// splitmix64; bounded draws by multiply-shift, no standard distribution,
// whose results the standard leaves to each library).
#include <cstdint>
#include <string_view>
#include <vector>

namespace zot::gerador {

class Aleatorio {
public:
    // `fluxo` separates independent streams of one seed: a generator that
    // must replay a sequence (records written in several passes) asks for
    // the same stream again.
    explicit Aleatorio(std::uint64_t semente, std::uint64_t fluxo = 0) {
        std::uint64_t x = semente ^ (fluxo * 0x9E3779B97F4A7C15ULL);
        for (auto& s : estado_) s = SplitMix(x);
    }

    std::uint64_t Proximo() {
        const std::uint64_t resultado = Rotl(estado_[1] * 5, 7) * 9;
        const std::uint64_t t = estado_[1] << 17;
        estado_[2] ^= estado_[0];
        estado_[3] ^= estado_[1];
        estado_[1] ^= estado_[2];
        estado_[0] ^= estado_[3];
        estado_[2] ^= t;
        estado_[3] = Rotl(estado_[3], 45);
        return resultado;
    }

    // Uniform in [0, n); n > 0.
    std::uint64_t Abaixo(std::uint64_t n) {
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(Proximo()) * n) >> 64);
    }

    // Uniform in [minimo, maximo].
    std::int64_t Entre(std::int64_t minimo, std::int64_t maximo) {
        return minimo + static_cast<std::int64_t>(Abaixo(static_cast<std::uint64_t>(maximo - minimo) + 1));
    }

    // True with the given probability in parts per thousand.
    bool PorMil(unsigned chance) { return Abaixo(1000) < chance; }

    template <class T>
    const T& Um(const std::vector<T>& opcoes) { return opcoes[Abaixo(opcoes.size())]; }

    char Digito() { return static_cast<char>('0' + Abaixo(10)); }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t estado_[4];
};

}  // namespace zot::gerador
