// The field table of the layout window without databases: the rules a typed
// value must pass, the new row, the later fields moved, OK's results, the
// preview split of the three kinds of line and the character ruler.
#include "layouts/CamposLeiaute.h"
#include "layouts/LeiautesUsuario.h"
#include "layouts/VisualizacaoLeiaute.h"

#include <gtest/gtest.h>

using namespace zot;

namespace {

// Tests the field table of the layout window as plain functions over a table of fields, with no
// database. AplicaValor checks one typed cell against the whole table, so it can see duplicate
// names, and it changes the field only when the value is accepted. TextoColuna then shows what the
// cell holds after the attempt. Other tests cover the new row's defaults, shifting the later
// fields, the line size and date position computed on OK, and layout names. The preview tests
// split a line in three ways and draw a ruler over a chosen field.
CampoLeiaute Campo(std::int16_t ordem, const char* nome, char tipo, std::int16_t inicio, std::int16_t comprimento,
                   bool padrao = true) {
    CampoLeiaute c;
    c.Ordem = ordem;
    c.IdCampo = nome;
    c.Tipo = tipo;
    c.Inicio = inicio;
    c.Comprimento = comprimento;
    c.Padrao = padrao;
    return c;
}

// A(1,10) B(11,5) C(16,8, a date) D(24,6 with 2 decimals, mandatory text of at most 6 when C)
TabelaCampos Tabela() {
    // In this table, B (index 1) is the mandatory field with a maximum length of 6, and D (index
    // 3) has 2 decimals; the row-1 and row-3 cases below depend on this.
    TabelaCampos t{Campo(1, "A", 'C', 1, 10), Campo(2, "B", 'C', 11, 5), Campo(3, "C", 'D', 16, 8),
                   Campo(4, "D", 'N', 24, 6)};
    t[3].Decimais = 2;
    t[1].Obrigatorio = 'S';
    t[1].TamMaximo = 6;
    return t;
}

}  // namespace

// Each case starts from a fresh table and a copy of one row. When a value is rejected, the shown
// text stays the old value, so a rejection never leaves a half-changed field.
TEST(CamposLeiaute, RegrasDosValoresDigitados) {
    struct Caso {
        std::size_t linha;
        ColunaCampo coluna;
        const char* texto;
        const char* mensagem;  // "" accepted
        const char* mostrado;  // the column's text afterwards
    };
    // Names are compared without regard to case ("b" clashes with "A"/"B"), and they are trimmed
    // and uppercased, accents included. Inicio is held in 16 bits, so "40000" fails as not a valid
    // integer, just as "abc" does, while 0 and -3 parse and fail the range check.
    const Caso casos[] = {
        {0, ColunaCampo::IdCampo, "b", "Já existe campo com esse mesmo nome!", "A"},
        {0, ColunaCampo::IdCampo, " número ", "", "NÚMERO"},
        {0, ColunaCampo::IdCampo, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJK", "O nome do campo deve possuir no máximo 30 caracteres!",
         "A"},
        {0, ColunaCampo::Inicio, "0", "A posição inicial do campo deve ser maior que ZERO!", "1"},
        {0, ColunaCampo::Inicio, "-3", "A posição inicial do campo deve ser maior que ZERO!", "1"},
        {0, ColunaCampo::Inicio, "abc", "O valor \"abc\" não é um número inteiro válido!", "1"},
        {0, ColunaCampo::Inicio, "40000", "O valor \"40000\" não é um número inteiro válido!", "1"},
        {0, ColunaCampo::Inicio, "7", "", "7"},
        {0, ColunaCampo::Comprimento, "0", "Não é possível definir um campo com tamanho ZERO!", "10"},
        {0, ColunaCampo::Comprimento, "12", "", "12"},
        {1, ColunaCampo::Comprimento, "7", "O comprimento do campo supera o tamanho máximo permitido (6)", "5"},
        {1, ColunaCampo::Comprimento, "6", "", "6"},
        {2, ColunaCampo::Comprimento, "9", "Campo do tipo DATA deve ter oito caracteres de comprimento!", "8"},
        {3, ColunaCampo::Comprimento, "1", "O número de casas decimais não pode ser superior ao comprimento do campo!",
         "6"},
        {3, ColunaCampo::Decimais, "7", "O número de casas decimais deve estar entre 0 e 6!", "2"},
        {3, ColunaCampo::Decimais, "4", "", "4"},
        {0, ColunaCampo::Tipo, "DATA", "", "DATA"},
        {3, ColunaCampo::Tipo, "CARACTER", "", "CARACTER"},
        {0, ColunaCampo::Ordem, "9", "A ordem do campo não pode ser alterada!", "1"},
    };
    for (const auto& c : casos) {
        const TabelaCampos tabela = Tabela();
        CampoLeiaute campo = tabela[c.linha];
        // The field is passed by reference and changed in place, while the table stays as it was;
        // duplicates are looked for in the table rows.
        const Resultado r = AplicaValor(tabela, c.linha, campo, c.coluna, c.texto);
        EXPECT_EQ(r.mensagem(), c.mensagem) << c.texto;
        EXPECT_EQ(TextoColuna(campo, c.coluna), c.mostrado) << c.texto;
    }
}

TEST(CamposLeiaute, TipoEscolhidoAjustaTamanhoEDecimais) {
    const TabelaCampos tabela = Tabela();
    CampoLeiaute a = tabela[0];
    // Choosing DATA also forces the length to 8, so the date-length rule tested above cannot be
    // broken this way.
    ASSERT_TRUE(AplicaValor(tabela, 0, a, ColunaCampo::Tipo, "DATA"));
    EXPECT_EQ(a.Tipo, 'D');
    EXPECT_EQ(a.Comprimento, 8);
    CampoLeiaute d = tabela[3];
    // TEXTO maps to 'M', and it drops the decimals that D had.
    ASSERT_TRUE(AplicaValor(tabela, 3, d, ColunaCampo::Tipo, "TEXTO"));
    EXPECT_EQ(d.Tipo, 'M');
    EXPECT_FALSE(d.Decimais.has_value());

    // 'B' and 'I' both show as NUMÉRICO, but NUMÉRICO maps back only to 'N'. An unknown letter is
    // shown as the letter itself.
    EXPECT_EQ(TextoTipo('B'), "NUMÉRICO");
    EXPECT_EQ(TextoTipo('I'), "NUMÉRICO");
    EXPECT_EQ(TextoTipo('X'), "X");
    EXPECT_EQ(TipoDoTexto("NUMÉRICO"), 'N');
}

// The new field follows the field that starts last, not the one with the highest order. D starts
// at 24 with length 6, so the new field starts at 30, while its order comes from B's order 9 plus
// 1, which gives 10.
TEST(CamposLeiaute, NovoCampoDepoisDoQueComecaPorUltimo) {
    TabelaCampos tabela = Tabela();
    tabela[1].Ordem = 9;  // orders may have gaps
    const CampoLeiaute novo = NovoCampo(tabela);
    EXPECT_EQ(novo.Ordem, 10);
    EXPECT_EQ(novo.Inicio, 30);
    EXPECT_FALSE(novo.Comprimento.has_value());
    EXPECT_EQ(novo.Tipo, 'C');
    EXPECT_EQ(novo.Obrigatorio, 'N');
    EXPECT_FALSE(novo.Padrao);
    EXPECT_EQ(VerificaCampoCompleto(novo).mensagem(), "Informe o nome do campo!");
}

TEST(CamposLeiaute, CamposPosterioresDeslocados) {
    struct Caso {
        std::int16_t ordem;
        std::int32_t diferenca;
        std::vector<std::int16_t> inicios;
    };
    // Only fields whose order is greater than the given one move. Worked through with A(1) B(11)
    // C(16) D(24): order 1 and +2 gives B 13, C 18, D 26. Order 4 has no later field, so nothing
    // moves. Order 1 and -20 gives B -9 and C -4, both clamped to 1, and D 4.
    const Caso casos[] = {
        {1, 2, {1, 13, 18, 26}},
        {2, -3, {1, 11, 13, 21}},
        {4, 5, {1, 11, 16, 24}},
        {1, -20, {1, 1, 1, 4}},  // never before the first character
    };
    for (const auto& c : casos) {
        TabelaCampos tabela = Tabela();
        DeslocaCamposPosteriores(tabela, c.ordem, c.diferenca);
        std::vector<std::int16_t> inicios;
        for (const auto& campo : tabela) inicios.push_back(*campo.Inicio);
        EXPECT_EQ(inicios, c.inicios) << c.ordem << " " << c.diferenca;
    }
    const TabelaCampos tabela = Tabela();
    // A has later fields; D, the last, has none.
    EXPECT_TRUE(TemCampoPosterior(tabela, 0, tabela[0]));
    EXPECT_FALSE(TemCampoPosterior(tabela, 3, tabela[3]));
}

TEST(CamposLeiaute, ResultadoDoOk) {
    TabelaCampos tabela = Tabela();
    // The line size is the largest end, Inicio + Comprimento - 1: D gives 24+6-1 = 29. With no
    // field marked DATA_ANTERIOR_PERIODO_FINAL, the date position is 0.
    EXPECT_EQ(CalculaResultado(tabela).tamanhoLinha, 29);
    EXPECT_EQ(CalculaResultado(tabela).posicaoData, 0);
    tabela[2].Validacao = "DATA_ANTERIOR_PERIODO_FINAL";
    tabela[2].Inicio = 100;
    // Moving the marked date field C to 100 with length 8 makes it the end of the line (100+8-1 =
    // 107), and its start becomes the date position.
    EXPECT_EQ(CalculaResultado(tabela).tamanhoLinha, 107);
    EXPECT_EQ(CalculaResultado(tabela).posicaoData, 100);
}

TEST(CamposLeiaute, NomesDeLeiaute) {
    struct Caso {
        const char* nome;
        const char* mensagem;
    };
    // The limit of 25 counts characters, not bytes, so 25 accented letters pass. "Padrão" is
    // reserved whatever its case or surrounding spaces, but the unaccented "Padrao" is allowed.
    // Empty, blank and "(Novo Leiaute)" are also refused.
    const Caso casos[] = {
        {"Estoque", ""},
        {"ABCDEFGHIJABCDEFGHIJABCDE", ""},
        {"ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚ", ""},
        {"ABCDEFGHIJABCDEFGHIJABCDEF", "Nome do layout deve possuir no máximo 25 caracteres!"},
        {"padrão", "O nome informado não é válido!"},
        {"PaDrÃo", "O nome informado não é válido!"},
        {" Padrão ", "O nome informado não é válido!"},
        {"Padrao", ""},
        {"", "O nome informado não é válido!"},
        {"   ", "O nome informado não é válido!"},
        {"(Novo Leiaute)", "O nome informado não é válido!"},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaNomeLayout(c.nome).mensagem(), c.mensagem) << c.nome;
    // The comparison ignores case for accented letters too.
    EXPECT_TRUE(MesmoNomeLeiaute("estoque de ação", "ESTOQUE DE AÇÃO"));
    EXPECT_FALSE(MesmoNomeLeiaute("Estoque", "Estoque2"));
}

TEST(VisualizacaoLeiaute, DivisaoDasTresEspecies) {
    const TabelaCampos fixa{Campo(1, "A", 'C', 1, 3), Campo(2, "B", 'C', 6, 2)};
    struct Caso {
        DivisaoVisualizacao divisao;
        const char* separador;
        std::string linha;
        std::vector<std::string> valores;
        const char* naoDefinido;
    };
    // Fixed: A takes characters 1–3 and B takes 6–7. Only what follows B's end counts as
    // undefined, and the gap at 4–5 does not. A short line leaves B empty. The non-ASCII byte
    // takes one position, so B is still "fg". Delimited: the text after the second value,
    // separator included, is undefined. Norva: the leading record code is skipped and a closing
    // '|' is optional.
    const Caso casos[] = {
        {DivisaoVisualizacao::Fixa, "", "abcdefghij", {"abc", "fg"}, "hij"},
        {DivisaoVisualizacao::Fixa, "", "abcdefg", {"abc", "fg"}, ""},
        {DivisaoVisualizacao::Fixa, "", "abcd", {"abc", ""}, ""},
        {DivisaoVisualizacao::Fixa, "", "ab\xE7" "defg", {"abç", "fg"}, ""},
        {DivisaoVisualizacao::Delimitada, ";", "1;2", {"1", "2"}, ""},
        {DivisaoVisualizacao::Delimitada, ";", "1", {"1", ""}, ""},
        {DivisaoVisualizacao::Delimitada, ";", "1;2;3;;5", {"1", "2"}, ";3;;5"},
        {DivisaoVisualizacao::Delimitada, "|", "1|2|3", {"1", "2"}, "|3"},
        {DivisaoVisualizacao::Norva, "", "I050|x|y|", {"x", "y"}, ""},
        {DivisaoVisualizacao::Norva, "", "I050|x|y", {"x", "y"}, ""},
        {DivisaoVisualizacao::Norva, "", "I050|x|", {"x", ""}, ""},
        {DivisaoVisualizacao::Norva, "", "I050|x|y|z|", {"x", "y"}, "|z"},
        {DivisaoVisualizacao::Norva, "", "I050|x|y||", {"x", "y"}, "|"},
    };
    for (const auto& c : casos) {
        const LinhaVisualizacao l = DivideLinha(c.linha, fixa, c.divisao, c.separador);
        EXPECT_EQ(l.valores, c.valores) << c.linha;
        EXPECT_EQ(l.naoDefinido, c.naoDefinido) << c.linha;
    }
    // A tab in the raw line is shown as a visible dot.
    EXPECT_EQ(DivideLinha("a\tb", fixa, DivisaoVisualizacao::Fixa, "").bruta, "a·b");
    // In fixed division the title is cut to the field's length (4), while in Norva the whole name
    // stays.
    EXPECT_EQ(TituloColuna(Campo(1, "COMPETENCIA", 'C', 1, 4), DivisaoVisualizacao::Fixa), "COMP");
    EXPECT_EQ(TituloColuna(Campo(1, "COMPETENCIA", 'C', 1, 4), DivisaoVisualizacao::Norva), "COMPETENCIA");
}

TEST(VisualizacaoLeiaute, Regua) {
    // Width 23, and the field runs from 5 to 12. Numbers sit at 1, 10 and 20, and the marks put
    // '|' there and '.' elsewhere. The field is drawn as '[' at 5, '=' from 6 to 11 and ']' at 12.
    const Regua r = MontaRegua(23, 5, 12);
    EXPECT_EQ(r.numeros, "1        10        20  ");
    EXPECT_EQ(r.numeros.size(), 23u);
    EXPECT_EQ(r.marcas, "|........|.........|...");
    EXPECT_EQ(r.campo, "    [======]           ");

    // A one-character field (3 to 3) is drawn as '^', and start 0 draws no field.
    EXPECT_EQ(MontaRegua(5, 3, 3).campo, "  ^  ");
    EXPECT_EQ(MontaRegua(5, 0, 0).campo, "     ");
    // A field beyond the lines widens the ruler; a number is cut at its end.
    const Regua longa = MontaRegua(4, 9, 11);
    EXPECT_EQ(longa.numeros, "1        10");
    EXPECT_EQ(longa.campo, "        [=]");
}
