/*
 * Checks how delivery names are derived from the temporary database file name of a set of records.
 * It covers splitting that name into model, CNPJ, period and suffix, taking the short code of a
 * record id, and building destination folder and file names from those pieces. It also checks the
 * .fmt layout lines built from field settings, in a delivery form and in a transmission form that
 * adds a prefix and may insert a state registration field. Results differ by whether the base name
 * carries a period, a registration suffix or neither.
 */
#include "delivery/LeiauteFmt.h"
#include "delivery/NomesEntrega.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zot;

namespace {
// Base file names with a period only, with a period and a registration suffix, and with a year as
// the period.
const char* kBasePeriodo = "/p/temp/NTX15$DOCFIS_12345678000195_202301.tmp";
const char* kBaseInscricao = "/p/temp/NTX15$DOCFIS_12345678000195_202301_110042490114.tmp";
const char* kBaseModelo = "/p/temp/NTX15$DOCFIS_12345678000195.tmp";  // the auxiliary tables
const char* kBaseAno = "/p/temp/PREV$FIXO_12345678000195_2012.tmp";
}  // namespace

// A "$" in the model becomes "-", the remaining parts split on "_", the extension is dropped and
// each part is trimmed, so "2012 " gives "2012"; missing parts come back empty.
TEST(NomesEntrega, SeparaONomeDoBanco) {
    struct Caso { const char* base; TNomeBaseDados esperado; };
    const Caso casos[] = {
        {kBasePeriodo, {"NTX15-DOCFIS", "12345678000195", "202301", ""}},
        {kBaseInscricao, {"NTX15-DOCFIS", "12345678000195", "202301", "110042490114"}},
        {kBaseModelo, {"NTX15-DOCFIS", "12345678000195", "", ""}},
        {"A$B$C_1_2012 _x.tmp", {"A-B-C", "1", "2012", "x"}},  // parts trimmed
    };
    for (const auto& c : casos) {
        const TNomeBaseDados n = SeparaDadosNomeBase(c.base);
        EXPECT_EQ(n.Modelo, c.esperado.Modelo) << c.base;
        EXPECT_EQ(n.Cnpj, c.esperado.Cnpj) << c.base;
        EXPECT_EQ(n.Periodo, c.esperado.Periodo) << c.base;
        EXPECT_EQ(n.Sufixo, c.esperado.Sufixo) << c.base;
    }
}

// The code is the last four characters, or the last three when the fourth from the end is "$":
// "NTX15$DOC" gives "DOC" and "PREV$C100" gives "C100"; shorter ids come back whole.
TEST(NomesEntrega, CodigoDoRegistro) {
    struct Caso { const char* id; const char* codigo; };
    const Caso casos[] = {
        {"NTX15$ITEM", "ITEM"}, {"NTX15$DOC", "DOC"},  // "$" fourth from the end: three characters
        {"PREV$C100", "C100"}, {"AB", "AB"}, {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(CodigoRegistro(c.id), c.codigo) << c.id;
}

// The folder joins the given kind, CNPJ and period with "-", and leaves out the registration
// suffix of the base.
TEST(NomesEntrega, PastaEArquivoDeDestino) {
    EXPECT_EQ(MontaNomePastaDestino("/p/Gravados", kBaseInscricao, "DOCFIS").string(),
              "/p/Gravados/DOCFIS-12345678000195-202301");
    EXPECT_EQ(MontaNomePastaDestino("/p/Gravados", kBaseAno, "PREVFIXO").string(),
              "/p/Gravados/PREVFIXO-12345678000195-2012");

    struct Caso { const char* base; const char* registro; ModoValidacao tipo; const char* identificacao; const char* nome; };
    const Caso casos[] = {
        {kBasePeriodo, "NTX15$ITEM", ModoValidacao::LarguraFixaComTabelas, "202301$000000002", "ZOT-DOCFIS-12345678000195-202301-ITEM"},
        {kBaseInscricao, "NTX15$ITEM", ModoValidacao::LarguraFixaComTabelas, "202301$110042490114$000000002",
         "ZOT-DOCFIS-12345678000195-202301-ITEM-110042490114"},
        {kBaseInscricao, "NTX15$DOC", ModoValidacao::LarguraFixaComTabelas, "202301$110042490114$000000001",
         "ZOT-DOCFIS-12345678000195-202301-DOC-110042490114"},
        // a table file of the same set: no period code, no suffix
        {kBaseModelo, "NTX15$PART", ModoValidacao::LarguraFixaComTabelas, "000000$000000001", "ZOT-DOCFIS-12345678000195--PART"},
        {kBaseInscricao, "NTX15$PART", ModoValidacao::LarguraFixaComTabelas, "000000$000000001", "ZOT-DOCFIS-12345678000195-202301-PART"},
        // pension CSV: no record code; fixed-width without tables: with it
        {kBaseAno, "PREV$CONTRIB", ModoValidacao::Delimitados, "2012$000000001", "ZOT-DOCFIS-12345678000195-2012"},
        {kBaseAno, "PREV$CONTRIB", ModoValidacao::LarguraFixa, "2012$000000001", "ZOT-DOCFIS-12345678000195-2012-TRIB"},
        {kBaseAno, "PREV$RESG", ModoValidacao::LarguraFixa, "2012$000000002", "ZOT-DOCFIS-12345678000195-2012-RESG"},
    };
    // In these cases the file name is "ZOT-" plus kind, CNPJ and the base's period and, except for
    // delimited files, the record code. The registration is appended only when the identification
    // has three "$"-separated parts. "PREV$CONTRIB" gives "TRIB" by the rule of CodigoRegistro.
    for (const auto& c : casos)
        EXPECT_EQ(MontaNomeArquivoDestino(c.base, c.registro, "DOCFIS", c.tipo, c.identificacao), c.nome)
            << c.registro << " " << Codigo(c.tipo);
}

namespace {
// Builds one field setting; decimals default to 0.
TConfigCampos Campo(const char* nome, char tipo, std::int16_t inicio, std::int16_t comprimento,
                    std::int16_t decimais = 0) {
    TConfigCampos c;
    c.IdCampo = nome;
    c.TipoCampo = tipo;
    c.Inicio = inicio;
    c.Comprimento = comprimento;
    c.Decimais = decimais;
    return c;
}

// The field ending furthest starts at 91 with length 10.
const TLayoutDosCampos kCampos = {Campo("CNPJ", 'C', 1, 14), Campo("DT_DOC", 'D', 15, 8),
                                  Campo("VL_DOC", 'N', 23, 13, 2), Campo("OBS", 'M', 36, 55),
                                  Campo("QTD", 'I', 91, 10)};
}  // namespace

TEST(LeiauteFmt, FormaDeEntrega) {
    const std::vector<std::string> esperado = {
        "RECORD_LENGTH 102 SKIP 0",
        "CNPJ                          ASCII       1  14                     ",
        "DT_DOC                        DATE       15   8   PICTURE 'DDMMYYYY'",
        "VL_DOC                        NUMERIC    23  13 2                   ",
        "OBS                           ASCII      36  55                     ",
        "QTD                           NUMERIC    91  10                     ",
    };
    // The state registration of the key changes nothing in this form.
    EXPECT_EQ(MontaLinhasFmt(kCampos, "NTX15$DOC", "202301$110042490114$000000001", FormaFmt::Entrega), esperado);
}

// Each line gains the prefix "1500" and the record code padded to four characters. When the
// identification carries a registration, a 15-character INSCRICAO_ESTADUAL field comes first and
// every other start shifts by 15, so CNPJ starts at 16 and the length grows from 102 to 117.
TEST(LeiauteFmt, FormaDeTransmissao) {
    const std::vector<std::string> comInscricao = {
        "1500DOC RECORD_LENGTH 117 SKIP 0",
        "1500DOC INSCRICAO_ESTADUAL            ASCII       1  15                    ",
        "1500DOC CNPJ                          ASCII      16  14                     ",
        "1500DOC DT_DOC                        DATE       30   8   PICTURE 'DDMMYYYY'",
        "1500DOC VL_DOC                        NUMERIC    38  13 2                   ",
        "1500DOC OBS                           ASCII      51  55                     ",
        "1500DOC QTD                           NUMERIC   106  10                     ",
    };
    EXPECT_EQ(MontaLinhasFmt(kCampos, "NTX15$DOC", "202301$110042490114$000000001", FormaFmt::Transmissao),
              comInscricao);
    // Without a registration, the lines keep the delivery-form starts and length, behind the
    // prefix.
    const auto semInscricao = MontaLinhasFmt(kCampos, "NTX15$ITEM", "202301$000000001", FormaFmt::Transmissao);
    ASSERT_EQ(semInscricao.size(), 6u);
    EXPECT_EQ(semInscricao[0], "1500ITEMRECORD_LENGTH 102 SKIP 0");
    EXPECT_EQ(semInscricao[1], "1500ITEMCNPJ                          ASCII       1  14                     ");
}

// An unknown type letter is printed as is, and a name longer than 30 characters is kept whole,
// pushing the type column right; one field of length 2 gives a record length of 4.
TEST(LeiauteFmt, TipoDesconhecidoENomeLongoNaoSaoCortados) {
    const auto linhas =
        MontaLinhasFmt({Campo("UM_NOME_DE_CAMPO_MAIOR_QUE_TRINTA", 'X', 1, 2)}, "R", "", FormaFmt::Entrega);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], "RECORD_LENGTH 4 SKIP 0");
    EXPECT_EQ(linhas[1], "UM_NOME_DE_CAMPO_MAIOR_QUE_TRINTAX           1   2                     ");
}
