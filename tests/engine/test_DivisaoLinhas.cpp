// Splitting lines into values and converting values to their column types.
#include "engine/ConversaoCampos.h"
#include "engine/DivisaoLinhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace zot;
using namespace std::chrono;

namespace {

using Valores = std::vector<std::string>;

// Sets only the start and length; every other member keeps its default. The start counts from 1:
// Campo(1, 3) on "abc de fghij" takes "abc".
TConfigCampos Campo(std::int16_t inicio, std::int16_t comprimento) {
    TConfigCampos campo;
    campo.Inicio = inicio;
    campo.Comprimento = comprimento;
    return campo;
}

TEST(SeparaCamposFixos, CortaPorPosicaoEAparaAsPontas) {
    // The last three fields cover the edge positions. A start of 0 reads like a start of 1, so it
    // gives "ab". A field past the end of the line gives "". A length of 0 gives "".
    const TLayoutDosCampos leiaute = {Campo(1, 3), Campo(4, 4), Campo(8, 5), Campo(0, 2), Campo(20, 3), Campo(2, 0)};
    struct Caso {
        std::string linha;
        Valores valores;
    };
    const Caso casos[] = {
        {"abc de fghij", {"abc", "de", "fghij", "ab", "", ""}},
        {"ab", {"ab", "", "", "ab", "", ""}},  // the line ends inside the first field
        {"", {"", "", "", "", "", ""}},
        {std::string("\0x\0 \tA\r ", 9), {"x", "A", "", "x", "", ""}},  // code 32 and below trimmed
        {"\xC7\xE3o", {"\u00C7\u00E3o", "", "", "\u00C7\u00E3", "", ""}},  // cut as bytes, then UTF-8
    };
    // One buffer serves every case. Each call must therefore replace the earlier values rather
    // than append to them, or the second case would see more than six.
    TMatrizCamposBuffer valores;
    for (const auto& caso : casos) {
        SeparaCamposFixos(caso.linha, leiaute, valores);
        EXPECT_EQ(valores, caso.valores) << caso.linha;
    }
}

TEST(SeparaCamposCSV, PedacosEntrePontoEVirgula) {
    struct Caso {
        std::string linha;
        std::size_t maximo;
        std::size_t quantidade;
        Valores valores;
    };
    // The returned count is the number of pieces in the whole line, even beyond the maximum, while
    // the buffer keeps at most the maximum. The last case shows that each input byte becomes one
    // character: "\xC3\xA9" yields two.
    const Caso casos[] = {
        {"a;b;c", 3, 3, {"a", "b", "c"}},
        {"a;b;c;", 3, 4, {"a", "b", "c"}},  // four values, three slots asked for
        {"a;b", 3, 2, {"a", "b"}},
        {";b;c", 3, 3, {"", "b", "c"}},
        {" a ; b", 3, 2, {" a ", " b"}},  // not trimmed
        {"", 3, 0, {}},
        {";", 3, 2, {"", ""}},
        {"x", 0, 1, {}},
        {"\xE9;\xC3\xA9", 3, 2, {"\u00E9", "\u00C3\u00A9"}},
    };
    TMatrizCamposBuffer valores;
    for (const auto& caso : casos) {
        EXPECT_EQ(SeparaCamposCSV(caso.linha, caso.maximo, valores), caso.quantidade) << caso.linha;
        EXPECT_EQ(valores, caso.valores) << caso.linha;
    }
}

TEST(SeparaCamposNorva, CamposDepoisDoCodigoDoRegistro) {
    struct Caso {
        std::string linha;
        std::size_t maximo;
        std::size_t quantidade;
        Valores valores;
    };
    // The count comes from splitting the whole line on "|". Values are taken from the sixth
    // character on and padded with empty slots up to that count, capped at the maximum. For
    // "AB|CDEF|G" there are 3 pieces: "EF", "G" and "".
    const Caso casos[] = {
        {"0000|A|B", 9, 3, {"A", "B", ""}},  // the last slot stays empty
        {"0000|A|B|C", 9, 4, {"A", "B", "C", ""}},
        {"0000|A|B|C", 2, 4, {"A", "B"}},
        {"I050|1.1|Caixa|", 9, 4, {"1.1", "Caixa", "", ""}},
        {"0000| A |", 9, 3, {" A ", "", ""}},
        {"0000", 9, 1, {""}},
        {"0000|", 9, 2, {"", ""}},
        {"0", 9, 1, {""}},
        {"", 9, 0, {}},
        {"|||", 9, 4, {"", "", "", ""}},  // the record code itself holds "|"
        {"AB|CDEF|G", 9, 3, {"EF", "G", ""}},  // field text from the sixth character on
    };
    TMatrizCamposBuffer valores;
    for (const auto& caso : casos) {
        EXPECT_EQ(SeparaCamposNorva(caso.linha, caso.maximo, valores), caso.quantidade) << caso.linha;
        EXPECT_EQ(valores, caso.valores) << caso.linha;
    }
}

TEST(ConversaoCampos, DatasInteirosCompetenciasENumeros) {
    // Dates are read as day, month and a four-digit year. Impossible days, month 0 or 13, year
    // 0000 or 1899, letters and short text give no value.
    EXPECT_EQ(ConverteData("15032013"), 2013y / March / 15);
    EXPECT_EQ(ConverteData("31122999"), 2999y / December / 31);
    for (const char* semData : {"31022013", "30121899", "00012013", "15132013", "1503201", "", "ab032013", "15030000"})
        EXPECT_EQ(ConverteData(semData), std::nullopt) << semData;

    // A leading blank is accepted but a trailing one is not. A value beyond the integer's range
    // gives no value instead of wrapping.
    EXPECT_EQ(ConverteInteiro(" -42"), -42);
    EXPECT_EQ(ConverteInteiro("42 "), std::nullopt);
    EXPECT_EQ(ConverteInteiro("99999999999999999999"), std::nullopt);
    // A period written as month then year becomes year times 100 plus month: "032013" gives
    // 201303.
    EXPECT_EQ(ConverteCompetencia("032013"), 201303);
    EXPECT_EQ(ConverteCompetencia("13x013"), std::nullopt);
    EXPECT_EQ(ConverteCompetencia(""), std::nullopt);

    struct Caso {
        const char* valor;
        int decimais;
        std::optional<double> numero;
    };
    // With decimals above zero, the digits are scaled down by that power of ten: "12345" with 2
    // gives 123.45. With 0, a comma is the decimal separator, so a dot or a second comma is
    // refused.
    const Caso casos[] = {
        {"12345", 2, 123.45}, {"000100", 2, 1.0},  {"5", 2, 0.05},     {"-5", 2, -0.05},     {"-12345", 2, -123.45},
        {" 12345 ", 2, 123.45}, {"12", 2, 0.12},   {"-", 2, std::nullopt}, {"12a45", 2, std::nullopt},
        {"123456789012345", 2, 1234567890123.45}, {"0000000000000012345", 2, 123.45}, {"-000", 2, 0.0},
        {"7", 25, 7e-25}, {"1e5", 3, 10000.0},
        {"123,45", 0, 123.45}, {"123.45", 0, std::nullopt}, {"1,2,3", 0, std::nullopt}, {"", 0, std::nullopt},
    };
    for (const auto& caso : casos) {
        const auto numero = ConverteNumero(caso.valor, caso.decimais);
        // Presence is asserted first so that the dereference below never touches an empty
        // optional. EXPECT_DOUBLE_EQ absorbs the rounding that the scaling by powers of ten
        // leaves.
        ASSERT_EQ(numero.has_value(), caso.numero.has_value()) << caso.valor;
        if (numero) {
            EXPECT_DOUBLE_EQ(*numero, *caso.numero) << caso.valor;
        }
    }
}

}  // namespace
