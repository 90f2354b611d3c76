/*
 * Checks the 26-digit receipt number: building it from a ten-digit base, the CNPJ, the period, a
 * six-digit date and a two-digit content code, and refusing malformed parts. It also checks
 * validating a number against a CNPJ, a period and an expected content code, and grouping it for
 * display. The first 18 digits repeat the base, date and content code, and the tests show that any
 * single changed digit makes validation fail.
 */
#include "delivery/NumeroRecibo.h"

#include <gtest/gtest.h>

#include <string>

using namespace zot;

namespace {

const char* kCnpj = "11222333000181";
const char* kCnpjAlfa = "12ABC34501DE35";

struct Numero {
    TDadosNumeroRecibo dados;
    const char* esperado;
};

// Each entry pairs assembly input with the number it must produce; the second uses a leap-day
// date, the third an alphanumeric CNPJ and the fourth content code "52".
const Numero kNumeros[] = {
    {{"1234567890", kCnpj, "202301", "150223", "01"}, "12345678901502230183189156"},
    {{"0000000000", kCnpj, "202301", "290224", "21"}, "00000000002902242180119360"},
    {{"9876543210", kCnpjAlfa, "202412", "010125", "02"}, "98765432100101250284259440"},
    {{"1234567890", kCnpj, "202301", "150223", "52"}, "12345678901502235283189198"},
};

}  // namespace

TEST(NumeroRecibo, MontaOsVinteESeisDigitos) {
    TNumeroRecibo recibo;
    for (const auto& n : kNumeros) {
        EXPECT_EQ(recibo.MontaNumeroRecibo(n.dados), n.esperado) << n.dados.Base;
        // Each built number must also validate against its own CNPJ and period, here with an empty
        // expected content code.
        EXPECT_TRUE(recibo.ValidaNumeroRecibo(n.esperado, n.dados.Cnpj, n.dados.Periodo, "")) << n.esperado;
    }
}

TEST(NumeroRecibo, MontaRecusaPartesInvalidas) {
    TNumeroRecibo recibo;
    // Each case breaks one part: a base that is not ten digits, a CNPJ that is not fourteen
    // characters or has letters outside the first twelve or in lower case, a period or date of the
    // wrong length, or a one-digit content code; each yields an empty string.
    const TDadosNumeroRecibo casos[] = {
        {"123456789", kCnpj, "202301", "150223", "01"},        // short base
        {"12345678A0", kCnpj, "202301", "150223", "01"},       // letter in the base
        {"1234567890", "1122233300018", "202301", "150223", "01"},
        {"1234567890", "112223330001A1", "202301", "150223", "01"},  // letter outside the first twelve
        {"1234567890", "11222333a00181", "202301", "150223", "01"},  // lower case
        {"1234567890", kCnpj, "2023", "150223", "01"},
        {"1234567890", kCnpj, "202301", "15022", "01"},
        {"1234567890", kCnpj, "202301", "150223", "1"},
    };
    for (const auto& c : casos) EXPECT_EQ(recibo.MontaNumeroRecibo(c), "") << c.Base << " " << c.Cnpj;
}

TEST(NumeroRecibo, ValidaCasosDeBorda) {
    TNumeroRecibo recibo;
    struct Caso {
        const char* numero;
        const char* cnpj;
        const char* periodo;
        const char* esperado;
        bool aceito;
    };
    // The length must be exactly 26 and all characters digits; the date part must be a real
    // calendar date; the content code must be a known one even with no expected code; and CNPJ and
    // period must match. An expected "01" refuses "21" but lets "52" through.
    const Caso casos[] = {
        {"12345678901502230183189156", kCnpj, "202301", "01", true},
        {"1234567890150223018318915", kCnpj, "202301", "01", false},    // 25 characters
        {"123456789015022301831891560", kCnpj, "202301", "01", false},  // 27 characters
        {"1234567890150223018318915X", kCnpj, "202301", "01", false},   // not a digit
        {"12345678901513230183189156", kCnpj, "202301", "01", false},   // month 13
        {"12345678903002230183189156", kCnpj, "202301", "01", false},   // 30 February
        {"12345678901502230383189156", kCnpj, "202301", "", false},     // unknown content "03"
        {"12345678901502230183189156", "11222333000262", "202301", "01", false},  // another CNPJ
        {"12345678901502230183189156", kCnpj, "202302", "01", false},             // another period
        // content codes against the expected one
        {"00000000002902242180119360", kCnpj, "202301", "01", false},  // "21" when "01" is expected
        {"00000000002902242180119360", kCnpj, "202301", "21", true},
        {"12345678901502230183189156", kCnpj, "202301", "21", false},  // "01" when "21" is expected
        {"12345678901502235283189198", kCnpj, "202301", "01", true},   // "52" passes this check
        {"98765432100101250284259440", kCnpjAlfa, "202412", "01", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recibo.ValidaNumeroRecibo(c.numero, c.cnpj, c.periodo, c.esperado), c.aceito) << c.numero;
}

// Each of the 26 positions is tried with the nine other digits, 234 variants per number, and every
// one must be refused.
TEST(NumeroRecibo, QualquerDigitoTrocadoRecusaONumero) {
    TNumeroRecibo recibo;
    for (const auto& n : kNumeros) {
        const std::string valido = n.esperado;
        for (std::size_t i = 0; i < valido.size(); ++i) {
            for (char d = '0'; d <= '9'; ++d) {
                if (d == valido[i]) continue;
                std::string trocado = valido;
                trocado[i] = d;
                EXPECT_FALSE(recibo.ValidaNumeroRecibo(trocado, n.dados.Cnpj, n.dados.Periodo, ""))
                    << trocado << " (posição " << i + 1 << ")";
            }
        }
    }
}

TEST(NumeroRecibo, FormaDeExibicao) {
    // Groups as 2.2.2.2.2.6.2.6.2 digits; a short text like "123" comes back unchanged.
    EXPECT_EQ(FormataNumeroRecibo("12345678901502230183189156"), "12.34.56.78.90.150223.01.831891.56");
    EXPECT_EQ(FormataNumeroRecibo("123"), "123");
}
