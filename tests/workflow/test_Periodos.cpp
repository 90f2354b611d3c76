/*
 * Tests for the period helpers: splitting a period key into start and end dates, a description and
 * a base code, and leaving the record untouched when the key is rejected. They also cover building
 * the model and per-period database file names, copying the model database over an existing file
 * with its two error messages, and turning file rows into a sorted list of distinct period keys.
 */
#include "workflow/Periodos.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zot;
using namespace std::chrono;
using zot::teste::PastaTemporaria;

// Key forms covered: "000000" is the whole span with no dates, YYYYMM is one month, YYYY00 or bare
// YYYY is a year, "$suffix" joins the base code with "_", and YYYYMMDD-YYYYMMDD is a range.
// "200802" ends on the 29th because 2008 is a leap year, while "200902" ends on the 28th.
TEST(SeparaPeriodo, ChavesConhecidas) {
    struct Caso {
        const char* chave;
        std::optional<year_month_day> inicio, fim;
        const char* descricao;
        const char* codigo;
    };
    const Caso casos[] = {
        {"000000", std::nullopt, std::nullopt, "Todo o Período", ""},
        {"200903", 2009y / March / 1, 2009y / March / 31, "Março/2009", "200903"},
        {"200912", 2009y / December / 1, 2009y / December / 31, "Dezembro/2009", "200912"},
        {"200902", 2009y / February / 1, 2009y / February / 28, "Fevereiro/2009", "200902"},
        {"200802", 2008y / February / 1, 2008y / February / 29, "Fevereiro/2008", "200802"},
        {"200900", 2009y / January / 1, 2009y / December / 31, "2009", "2009"},
        {"200900$1234567", 2009y / January / 1, 2009y / December / 31, "2009", "2009_1234567"},
        {"200903$ABC", 2009y / March / 1, 2009y / March / 31, "Março/2009", "200903_ABC"},
        {"2010", 2010y / January / 1, 2010y / December / 31, "2010", "2010"},
        {"20090101-20091231", 2009y / January / 1, 2009y / December / 31, "01/01/2009 a 31/12/2009",
         "20090101-20091231"},
    };
    for (const auto& c : casos) {
        TPeriodo p;
        ASSERT_TRUE(SeparaPeriodo(c.chave, p)) << c.chave;
        EXPECT_EQ(p.DataInicial, c.inicio) << c.chave;
        EXPECT_EQ(p.DataFinal, c.fim) << c.chave;
        EXPECT_EQ(p.Descricao, c.descricao);
        EXPECT_EQ(p.CodigoBase, c.codigo);
    }
}

TEST(SeparaPeriodo, ChaveDesconhecidaNaoAlteraORegistro) {
    // The two adjacent literals join into the single key "20090101x20091231x", a range with the
    // wrong separators. "200913" has month 13 and "20090230-..." has 30 February.
    for (const char* chave : {"20091", "", "200913", "abcdef", "20090230-20091231", "2009"
                                                                                   "0101x20091231x"}) {
        // The record is filled beforehand so the checks can show that a rejected key writes none
        // of its fields.
        TPeriodo p{2001y / May / 1, 2001y / May / 31, "antes", "c"};
        EXPECT_FALSE(SeparaPeriodo(chave, p)) << chave;
        EXPECT_EQ(p.Descricao, "antes");
        EXPECT_EQ(p.DataInicial, 2001y / May / 1);
    }
}

TEST(NomesDeBases, ModeloPeriodoEArquivo) {
    // The model name is folder/base_CNPJ.tmp. The final name inserts "_" plus the period code
    // before ".tmp", and then "_" plus the optional sequence when one is given.
    const auto modelo = MontaNomeBaseModelo("/z/temp", "NTX15", "11222333000181");
    EXPECT_EQ(modelo, "/z/temp/NTX15_11222333000181.tmp");
    EXPECT_EQ(MontaNomeBaseFinal(modelo, "2009"), "/z/temp/NTX15_11222333000181_2009.tmp");
    EXPECT_EQ(MontaNomeBaseFinal(modelo, "2009_1234567"), "/z/temp/NTX15_11222333000181_2009_1234567.tmp");
    EXPECT_EQ(MontaNomeBaseFinal(modelo, "20090101-20091231", "000000001"),
              "/z/temp/NTX15_11222333000181_20090101-20091231_000000001.tmp");
}

// The destination already holds "velho" and must end up with the model's "modelo". A missing model
// gives a fixed message. A missing destination folder gives a message with a fixed prefix, which
// rfind(..., 0) == 0 checks.
TEST(CriaCopiaBaseDeDados, CopiaSubstituindoOuFalha) {
    PastaTemporaria pasta;
    const auto modelo = pasta.Arquivo("M_1.tmp", "modelo");
    const auto destino = pasta.Arquivo("M_1_200901.tmp", "velho");
    ASSERT_TRUE(CriaCopiaBaseDeDados(modelo, destino).ok());
    std::ifstream f(destino);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "modelo");
    EXPECT_EQ(CriaCopiaBaseDeDados(pasta.caminho() / "ausente.tmp", destino).mensagem(),
              "O banco de dados padrão para este layout não foi localizado!");
    EXPECT_EQ(CriaCopiaBaseDeDados(modelo, pasta.caminho() / "sem/pasta.tmp").mensagem().rfind(
                  "Erro na cópia do banco de dados padrão: ", 0), 0u);
}

// Four distinct keys reach the list but only three entries come out: the "200903" row has an empty
// path and yields none. Entries are sorted by key. "200901" first meets "SM" and is marked without
// movement; "200902" first meets a real file, so its later "SM" row does not count.
TEST(CriaListaDePeriodos, ChavesDistintasOrdenadasESemMovimento) {
    const std::vector<LinhaPeriodo> linhas = {
        {"200902", "/a/b.txt"}, {"000000", "/a/tab.txt"}, {"200901", "SM"},
        {"200901", "/a/c.txt"}, {"200903", ""},          {"200902", "SM"},
    };
    const auto lista = CriaListaDePeriodos(linhas);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].chave, "000000");
    EXPECT_EQ(lista[1].chave, "200901");
    EXPECT_TRUE(lista[1].PeriodoSemMovimento);  // the first row met under the key decides
    EXPECT_EQ(lista[2].chave, "200902");
    EXPECT_FALSE(lista[2].PeriodoSemMovimento);
}
