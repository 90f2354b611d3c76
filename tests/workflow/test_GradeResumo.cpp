// The summary grid without the grid: which columns each kind shows, the
// masked cell texts and the row colours.
#include "workflow/GradeResumo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zot;

namespace {

// Turns a column list into "band/field" strings, keeping only the visible columns in list order,
// so the expectations below check the order as well as which columns appear.
std::vector<std::string> Visiveis(const std::vector<ColunaResumo>& colunas) {
    std::vector<std::string> r;
    for (const auto& c : colunas)
        if (c.visivel) r.push_back(c.banda + "/" + c.campo);
    return r;
}

}  // namespace

// Each column list carries a visibility flag per column; these checks compare only the visible
// subset, in order, for the period grid and for the two file modes.
TEST(GradeResumo, ColunasVisiveisPorTipo) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Visiveis(ColunasResumoPeriodos()),
              (V{"Identificação/Estabelecimento", "Identificação/DESC_PERIODO", "Identificação/Insc_Estadual",
                 "Resultado/QTD_AVISOS", "Resultado/QTD_ERROS"}));
    // The NORVA file grid is the only one here with a Período band column, and it is also the
    // widest, with seven visible columns.
    EXPECT_EQ(Visiveis(ColunasResumoArquivos(ModoValidacao::ArquivosNorva)),
              (V{"Identificação/NOME_RESUMIDO", "Identificação/CONTEUDO", "Identificação/TAMANHO",
                 "Identificação/QTD_LINHAS", "Período/Recibo_Periodo", "Resultado/QTD_AVISOS", "Resultado/QTD_ERROS"}));
    // Authentication only: no content, lines, period or result.
    EXPECT_EQ(Visiveis(ColunasResumoArquivos(ModoValidacao::SomenteAutenticacao)), (V{"Identificação/NOME_RESUMIDO", "Identificação/TAMANHO"}));
    // The hidden band still carries the other fields.
    const auto arquivos = ColunasResumoArquivos(ModoValidacao::SomenteAutenticacao);
    // HASH is still present in the authentication-only list but flagged hidden, so hiding works by
    // the flag and not by dropping the column.
    EXPECT_TRUE(std::any_of(arquivos.begin(), arquivos.end(), [](const ColunaResumo& c) {
        return c.campo == "HASH" && c.banda == "Outras Informações" && !c.visivel;
    }));
}

TEST(GradeResumo, Mascaras) {
    struct Caso {
        std::int64_t valor;
        const char* texto;
    };
    // Dots go in every three digits counted from the right, and the minus sign stays ahead of the
    // first group: -45000 gives "-45.000", while 999 and 0 have no separator.
    for (const Caso& c : {Caso{0, "0"}, Caso{999, "999"}, Caso{1000, "1.000"}, Caso{1234567, "1.234.567"},
                          Caso{-45000, "-45.000"}})
        EXPECT_EQ(FormataMilhar(c.valor), c.texto) << c.valor;
    // A 32-character hash becomes four groups of eight joined by hyphens, and an empty hash stays
    // empty rather than turning into bare hyphens.
    EXPECT_EQ(HashAgrupado("0123456789abcdef0123456789abcdef"), "01234567-89abcdef-01234567-89abcdef");
    EXPECT_EQ(HashAgrupado(""), "");

    LinhaResumoPeriodo p;
    p.PERIODO = "201301$SM";
    // The establishment cell is built from the digits in the database file name, between "PREV_"
    // and the period, and is then masked. No separate field supplies it.
    p.BASE_DADOS = "/pasta_x/temp/PREV_11222333000181_201301.tmp";
    p.QTD_ERROS = 12345;
    EXPECT_EQ(TextoResumoPeriodo(p, "Estabelecimento"), "11.222.333/0001-81");
    // The "$SM" suffix on PERIODO makes the state-registration cell read "Sem Movto" instead of a
    // registration.
    EXPECT_EQ(TextoResumoPeriodo(p, "Insc_Estadual"), "Sem Movto");
    EXPECT_EQ(TextoResumoPeriodo(p, "QTD_ERROS"), "12.345");

    LinhaResumoArquivo a;
    a.IDENTIFICACAO = "000000$000000001";
    a.NOME_ORIGINAL = "/dados/arquivo.txt";
    a.TAMANHO = 2048;
    a.HASH = "ffffffffeeeeeeeeddddddddcccccccc";
    // Size uses the same thousands mask as the counts, so 2048 shows as "2.048".
    EXPECT_EQ(TextoResumoArquivo(a, "TAMANHO", ModoValidacao::SomenteAutenticacao), "2.048");
    EXPECT_EQ(TextoResumoArquivo(a, "HASH", ModoValidacao::SomenteAutenticacao), "ffffffff-eeeeeeee-dddddddd-cccccccc");
    // In authentication-only mode a file has no period receipt, so the cell shows "(não
    // informado)".
    EXPECT_EQ(TextoResumoArquivo(a, "Recibo_Periodo", ModoValidacao::SomenteAutenticacao), "(não informado)");
    // NOME_RESUMIDO shows the whole original path here, not just the file name.
    EXPECT_EQ(TextoResumoArquivo(a, "NOME_RESUMIDO", ModoValidacao::SomenteAutenticacao), "/dados/arquivo.txt");
}

// Only Cancelado and Falhou turn a period row red, and only ProntoParaSalvar gives navy. Every
// other status in the table stays normal, including both saved states.
TEST(GradeResumo, CoresDasLinhas) {
    struct Caso {
        StatusPeriodo status;
        CorLinhaResumo cor;
    };
    for (const Caso& c : {Caso{StatusPeriodo::Cancelado, CorLinhaResumo::Vermelho},
                          Caso{StatusPeriodo::ConfirmarTotais, CorLinhaResumo::Normal},
                          Caso{StatusPeriodo::ProntoParaSalvar, CorLinhaResumo::AzulMarinho},
                          Caso{StatusPeriodo::SemMovimento, CorLinhaResumo::Normal},
                          Caso{StatusPeriodo::GravadoEntrega, CorLinhaResumo::Normal},
                          Caso{StatusPeriodo::GravadoAmbos, CorLinhaResumo::Normal},
                          Caso{StatusPeriodo::Falhou, CorLinhaResumo::Vermelho}}) {
        LinhaResumoPeriodo p;
        p.STATUS = c.status;
        // Codigo(c.status) is printed only so that a failing case names its status.
        EXPECT_EQ(CorResumoPeriodo(p), c.cor) << Codigo(c.status);
    }
    // A default file row is normal. CANCELOU is reset before FALHA is set, which shows that a
    // non-empty failure text turns the row red on its own.
    LinhaResumoArquivo a;
    EXPECT_EQ(CorResumoArquivo(a), CorLinhaResumo::Normal);
    a.CANCELOU = true;
    EXPECT_EQ(CorResumoArquivo(a), CorLinhaResumo::Vermelho);
    a.CANCELOU = false;
    a.FALHA = "não foi possível ler o arquivo";
    EXPECT_EQ(CorResumoArquivo(a), CorLinhaResumo::Vermelho);
}
