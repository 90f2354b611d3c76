#include "engine/LeituraValores.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

using namespace std::chrono;
using zot::LeDataDdMmAaaa;
using zot::LeInteiro;
using zot::LeInteiro64;
using zot::LeNumero;

TEST(LeituraValores, Inteiros) {
    struct Caso { const char* texto; std::optional<std::int32_t> esperado; };
    const Caso casos[] = {
        {"0", 0},
        {"007", 7},
        {"  42", 42},             // leading blanks
        {"+5", 5},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},  // beyond 32 bits
        {"-2147483649", std::nullopt},
        {"42 ", std::nullopt},    // no trailing blanks
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"1,0", std::nullopt},
        {"0x1A", std::nullopt},
        {"$1A", std::nullopt},
        {"１", std::nullopt},      // not an ASCII digit
    };
    for (const auto& c : casos) EXPECT_EQ(LeInteiro(c.texto), c.esperado) << "[" << c.texto << "]";

    // The same rules over 64 bits.
    struct Caso64 { const char* texto; std::optional<std::int64_t> esperado; };
    const Caso64 casos64[] = {
        {"123456789012", 123456789012},
        {"  -000123456789012", -123456789012},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"123456789012 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos64) EXPECT_EQ(LeInteiro64(c.texto), c.esperado) << "[" << c.texto << "]";
}

TEST(LeituraValores, NumerosComVirgula) {
    struct Caso { std::string texto; std::optional<double> esperado; };
    const Caso casos[] = {
        {"1500", 1500.0},
        {"15,25", 15.25},
        {" -0,5 ", -0.5},
        {"+3", 3.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"1,5E2", 150.0},
        {"2e-1", 0.2},
        {"15.25", std::nullopt},   // "." is not the decimal separator of the files
        {"1.500,00", std::nullopt},
        {"1,5,0", std::nullopt},
        {",", std::nullopt},
        {"", std::nullopt},
        {"1E", std::nullopt},
        {"E5", std::nullopt},
        {"1E999", std::nullopt},   // beyond double
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1 5", std::nullopt},
        {"1" + std::string(400, '0') + ",5", std::nullopt},  // a long text beyond double
        {"0," + std::string(100, '0') + "1", 1e-101},         // a long text within it
    };
    for (const auto& c : casos) {
        const auto lido = LeNumero(c.texto);
        ASSERT_EQ(lido.has_value(), c.esperado.has_value()) << "[" << c.texto << "]";
        if (lido) {
            EXPECT_DOUBLE_EQ(*lido, *c.esperado) << "[" << c.texto << "]";
        }
    }
}

// The reading is the files' own: a process locale with another decimal
// separator (or the same one) changes nothing.
TEST(LeituraValores, NaoDependeDoLocale) {
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8") && !std::setlocale(LC_ALL, "pt_BR.utf8"))
        GTEST_SKIP() << "locale pt_BR not installed";
    const auto virgula = LeNumero("1,5");
    const auto ponto = LeNumero("1.5");
    std::setlocale(LC_ALL, anterior.c_str());
    EXPECT_EQ(virgula, 1.5);
    EXPECT_EQ(ponto, std::nullopt);
}

TEST(LeituraValores, DatasDdMmAaaa) {
    struct Caso { const char* texto; std::optional<year_month_day> esperada; };
    const Caso casos[] = {
        {"15032009", 2009y / March / 15},
        {"29022008", 2008y / February / 29},
        {"30121899", 1899y / December / 30},
        {"01010001", 1y / January / 1},
        {"31129999", 9999y / December / 31},
        {"29022009", std::nullopt},
        {"31042009", std::nullopt},
        {"00012009", std::nullopt},
        {"01132009", std::nullopt},
        {"01010000", std::nullopt},  // there is no year 0
        {"1503209", std::nullopt},
        {"150320091", std::nullopt},
        {" 1032009", std::nullopt},
        {"+1032009", std::nullopt},
        {"15/03/09", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(LeDataDdMmAaaa(c.texto), c.esperada) << "[" << c.texto << "]";
}
