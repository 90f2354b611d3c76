#include "delivery/HashGeral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zot;

namespace {
// MD5 of "arquivo a", "arquivo b", "x" and "y".
const std::string kA = "e1fddcaa443058e66e6afbe164f8eea3";
const std::string kB = "db4ab8694280a6b371d35dca7f54fc4f";
const std::string kX = "9dd4e461268c8034f5c8564e155c67a6";
const std::string kY = "415290769594460e2e485922904f345d";
}  // namespace

TEST(HashGeral, RegraAtual) {
    struct Caso { std::vector<std::string> hashes; const char* geral; };
    const Caso casos[] = {
        {{kA}, "e1fddcaa443058e66e6afbe164f8eea3"},      // one hash is its own general hash
        {{kA, kA}, "e1fddcaa443058e66e6afbe164f8eea3"},  // identical files count once
        // MD5 of kB + kA: the hashes in ascending order, whatever the order given
        {{kA, kB}, "76f4c7f742473002223a4ed7b83e0496"},
        {{kB, kA}, "76f4c7f742473002223a4ed7b83e0496"},
        {{kA, kB, kA}, "76f4c7f742473002223a4ed7b83e0496"},
    };
    for (const auto& c : casos) EXPECT_EQ(CalculaHashGeral(c.hashes), c.geral) << c.hashes.size();
}

TEST(HashGeral, Variante320ComOTipoDosArquivos) {
    struct Caso { std::vector<std::string> hashes; const char* tipo; const char* geral; };
    const Caso casos[] = {
        {{kX}, "1", "84ac4c98e76f41e4ca7783c06462ab01"},            // MD5 of "1" + kX, also for one hash
        {{kY, kX, kY}, "8", "d204c1f4ec994ce218ffe065b2adcc00"},    // MD5 of "8" + kY + kX
    };
    for (const auto& c : casos) EXPECT_EQ(CalculaHashGeral320(c.hashes, c.tipo), c.geral) << c.tipo;
}

TEST(HashGeral, Exibicao) {
    EXPECT_EQ(FormataHash("0123456789abcdef0123456789abcdef"), "01234567-89abcdef-01234567-89abcdef");
}
