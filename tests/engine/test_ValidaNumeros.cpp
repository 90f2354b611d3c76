#include "engine/ValidaNumeros.h"

#include <gtest/gtest.h>

using zot::TValidaNumeros;

TEST(ValidaNumeros, ChecagensDiretas) {
    struct Caso { bool (*checa)(std::string_view); const char* numero; bool valido; };
    const Caso casos[] = {
        {TValidaNumeros::ValidaCPF, "52998224725", true},
        {TValidaNumeros::ValidaCPF, "12345678909", true},
        {TValidaNumeros::ValidaCPF, "12345678900", false},
        {TValidaNumeros::ValidaCPF, "123.456.789-09", false},  // separators are not removed here
        {TValidaNumeros::ValidaCPF, "00000000000", false},     // repetitions, even when digits fit
        {TValidaNumeros::ValidaCPF, "11111111111", false},
        {TValidaNumeros::ValidaCPF, "1234567890", false},
        {TValidaNumeros::ValidaCPF, "1234567890a", false},
        {TValidaNumeros::ValidaCNPJ, "11222333000181", true},
        {TValidaNumeros::ValidaCNPJ, "11444777000161", true},
        {TValidaNumeros::ValidaCNPJ, "11222333000182", false},
        {TValidaNumeros::ValidaCNPJ, "00000000000000", false},  // first twelve zero
        {TValidaNumeros::ValidaCNPJ, "00000000000019", false},
        {TValidaNumeros::ValidaCNPJ, "1122233300018", false},
        {TValidaNumeros::ValidaCNPJ, "11.222.333/0001-81", false},
        {TValidaNumeros::ValidaPIS, "17033259504", true},
        {TValidaNumeros::ValidaPIS, "17033259505", false},
        {TValidaNumeros::ValidaPIS, "00000000000", false},
        {TValidaNumeros::ValidaPIS, "11111111111", false},
        {TValidaNumeros::ValidaPIS, "22222222222", false},  // judged by its check digit (it is 1)
        {TValidaNumeros::ValidaPIS, "22222222221", true},   // repetition rule stops at 0 and 1
        {TValidaNumeros::ValidaPIS, "1703325950", false},
        {TValidaNumeros::ValidaCEI, "111111111118", true},
        {TValidaNumeros::ValidaCEI, "111111111115", false},
        {TValidaNumeros::ValidaCEI, "001111111118", false},  // begins with 00
        {TValidaNumeros::ValidaCEI, "11111111111", false},
        {TValidaNumeros::ValidaCEI, "11111111111x", false},
    };
    for (const auto& c : casos) EXPECT_EQ(c.checa(c.numero), c.valido) << c.numero;
}

// CNPJs issued since July 2026 may carry upper-case letters in their first
// twelve positions; each character counts as its ASCII code minus 48.
TEST(ValidaNumeros, CnpjAlfanumerico) {
    struct Caso { const char* numero; bool valido; };
    const Caso casos[] = {
        {"12ABC34501DE35", true},   // the published example, 12.ABC.345/01DE-35
        {"12ABC34501DE36", false},  // last check digit changed
        {"12ABC34501DE45", false},  // first check digit changed
        {"12ABD34501DE35", false},  // one letter changed
        {"13ABC34501DE35", false},  // one digit changed
        {"12ABC34501DF35", false},
        {"12abc34501de35", false},  // lower case is refused
        {"12ABC34501DE3A", false},  // the check digits stay digits
        {"12ABC34501DEA5", false},
        {"12ABC34501D.35", false},  // only letters and digits
        {"12ABC34501D 35", false},
        {"12ABC34501DÉ5", false},   // an accented letter is no letter here
        {"AAAAAAAAAAAA00", false},
        {"ZZZZZZZZZZZZ62", true},   // "Z" is 42
        {"12ABC34501DE3", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TValidaNumeros::ValidaCNPJ(c.numero), c.valido) << c.numero;
        TValidaNumeros v;
        v.SetTipo("CNPJ");
        v.SetNumero(c.numero);
        EXPECT_EQ(v.Valido(), c.valido) << c.numero;
    }

    TValidaNumeros v;  // the mask's literals are removed, the letters stay
    v.SetTipo("CGC");
    v.SetNumero("12.ABC.345/01DE-35");
    EXPECT_EQ(v.Numero(), "12ABC34501DE35");
    EXPECT_TRUE(v.Valido());
}

TEST(ValidaNumeros, PropriedadesNormalizamEVerificam) {
    TValidaNumeros v;
    v.SetTipo("CPF");
    v.SetNumero("123.456.789-09");
    EXPECT_EQ(v.Numero(), "12345678909");
    EXPECT_TRUE(v.Valido());

    v.SetTipo("cnpj");  // upper-cased, and the stored number checked again as a CNPJ
    EXPECT_EQ(v.Tipo(), "CNPJ");
    EXPECT_FALSE(v.Valido());
    v.SetNumero("11.222.333/0001-81");
    EXPECT_TRUE(v.Valido());
    v.SetTipo("CGC");
    EXPECT_TRUE(v.Valido());

    v.SetTipo("RG");
    EXPECT_FALSE(v.Valido());

    v.SetTipo("NIT");
    v.SetNumero("170.33259.50-4");
    EXPECT_TRUE(v.Valido());
    v.SetNumero("");
    EXPECT_EQ(v.Numero(), "");
    EXPECT_FALSE(v.Valido());

    v.SetTipo("CEI");
    v.SetNumero("11.111.11111/18");
    EXPECT_TRUE(v.Valido());
}
