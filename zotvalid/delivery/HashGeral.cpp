/*
 * Computes the general hash of a set of files. Concatena sorts the hashes, drops duplicates and
 * joins them. CalculaHashGeral then returns a lone hash unchanged and hashes several with MD5,
 * while CalculaHashGeral320 always takes the MD5 of the kind of files followed by the joined text.
 */
#include "delivery/HashGeral.h"

#include "common/UnitUtils.h"

#include <set>

namespace zot {

namespace {
std::string Concatena(const std::vector<std::string>& hashes, std::size_t& distintos) {
    // Going through a std::set sorts the hashes and removes repeats, so the result does not depend
    // on the order or repetition of the input.
    const std::set<std::string> ordenados(hashes.begin(), hashes.end());
    distintos = ordenados.size();
    std::string texto;
    for (const auto& h : ordenados) texto += h;
    return texto;
}
}  // namespace

std::string CalculaHashGeral(const std::vector<std::string>& hashes) {
    std::size_t distintos = 0;
    std::string texto = Concatena(hashes, distintos);
    // Example: {"b","a","b"} has two distinct values and gives MD5("ab"), while {"a","a"} has one
    // and gives "a" itself.
    return distintos == 1 ? texto : MD5Texto(texto);
}

std::string CalculaHashGeral320(const std::vector<std::string>& hashes, std::string_view tipoArquivos) {
    std::size_t distintos = 0;
    return MD5Texto(std::string(tipoArquivos) + Concatena(hashes, distintos));
}

std::string FormataHash(std::string_view hash) {
    if (hash.size() != 32) return std::string(hash);
    return std::string(hash.substr(0, 8)) + "-" + std::string(hash.substr(8, 8)) + "-" +
           std::string(hash.substr(16, 8)) + "-" + std::string(hash.substr(24, 8));
}

}  // namespace zot
