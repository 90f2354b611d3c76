#include "delivery/HashGeral.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zot;

TEST(HashGeral, RegraAtual) {
    const std::string x = MD5Texto("arquivo a"), y = MD5Texto("arquivo b");
    const std::string a = std::min(x, y), b = std::max(x, y);
    EXPECT_EQ(CalculaHashGeral({a}), a);
    EXPECT_EQ(CalculaHashGeral({a, a}), a);  // identical files count once
    EXPECT_EQ(CalculaHashGeral({b, a}), MD5Texto(a + b));
    EXPECT_EQ(CalculaHashGeral({a, b, a}), CalculaHashGeral({b, a}));
}

TEST(HashGeral, Variante320ComOTipoDosArquivos) {
    const std::string a = MD5Texto("x"), b = MD5Texto("y");
    EXPECT_EQ(CalculaHashGeral320({a}, "1"), MD5Texto("1" + a));
    const auto [menor, maior] = std::minmax(a, b);
    EXPECT_EQ(CalculaHashGeral320({b, a, b}, "8"), MD5Texto("8" + menor + maior));
}

TEST(HashGeral, Exibicao) {
    EXPECT_EQ(FormataHash("0123456789abcdef0123456789abcdef"), "01234567-89abcdef-01234567-89abcdef");
}
