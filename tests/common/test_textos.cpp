/*
 * Checks the text helpers: splitting into trimmed pieces, digit tests, prefixes and padding
 * counted in UTF-8 characters, the search for control characters, accent removal, event code
 * names, the progress step, the next month, and Portuguese texts for system errors.
 */
#include "common/UnitUtils.h"
#include "common/ErroSistema.h"

#include <cerrno>

#include <gtest/gtest.h>

using namespace zot;
using Lista = std::vector<std::string>;

TEST(SeparaTexto, PedacosAparados) {
    struct Caso { const char* texto; const char* sep; Lista esperado; };
    const Caso casos[] = {
        {"a; b ;c;", ";", {"a", "b", "c"}},  // final separator: no empty last item
        {"a;;b", ";", {"a", "", "b"}},
        {"", ";", {}},
        {"  sozinho\t", ";", {"sozinho"}},
        {"x|y", ";", {"x|y"}},
        {"a;; ;b", ";", {"a", "", "", "b"}},
        {"a::b", "::", {"a", ":b"}},  // later characters of a long separator stay
    };
    // Each piece is trimmed of spaces and tabs, so " b " becomes "b" and " " becomes "". Only a
    // trailing separator drops its empty item, while an empty item in the middle stays.
    for (const auto& c : casos) EXPECT_EQ(SeparaTexto(c.texto, c.sep), c.esperado) << c.texto;
}

TEST(SoDigitos, SoAlgarismosAscii) {
    struct Caso { std::string texto; bool digitos; };
    const Caso casos[] = {
        {"0123456789", true},
        {"7", true},
        {"", false},          // nothing is no number
        {" 12", false},
        {"12 ", false},
        {"-12", false},
        {"+12", false},
        {"1.2", false},
        {"12a", false},
        {"１２", false},       // full-width digits are not ASCII
        {std::string("1\0" "2", 3), false},
    };
    // Every character must be an ASCII digit and there must be at least one, so an embedded NUL
    // makes the text fail.
    for (const auto& c : casos) EXPECT_EQ(SoDigitos(c.texto), c.digitos) << c.texto;
    EXPECT_TRUE(EhDigito('0'));
    EXPECT_TRUE(EhDigito('9'));
    EXPECT_FALSE(EhDigito('/'));  // the neighbours of 0 and 9
    EXPECT_FALSE(EhDigito(':'));
}

TEST(PrimeirosCaracteres, ContaCaracteresNaoBytes) {
    struct Caso { const char* texto; std::size_t caracteres; const char* esperado; };
    const Caso casos[] = {
        {"ação", 2, "aç"},
        {"ação", 3, "açã"},
        {"€uro", 1, "€"},      // three bytes, one character
        {"abc", 0, ""},
        {"abc", 3, "abc"},
        {"abc", 9, "abc"},     // a shorter text comes whole
        {"", 4, ""},
    };
    // The count is in UTF-8 characters: "aç" is 3 bytes, and "€" alone is 3. A count past the end
    // returns the whole text.
    for (const auto& c : casos) EXPECT_EQ(PrimeirosCaracteres(c.texto, c.caracteres), c.esperado) << c.texto;
}

TEST(Completa, PreencheSemCortar) {
    // Padding never truncates, so a text as wide as the width, or wider, comes back unchanged.
    EXPECT_EQ(CompletaDireita("abc", 2), "abc");
    EXPECT_EQ(CompletaDireita("abc", 5), "abc  ");
    EXPECT_EQ(CompletaEsquerda("abc", 5), "  abc");
    EXPECT_EQ(CompletaEsquerda("abcdef", 3), "abcdef");
    // The width counts characters, not the bytes of their UTF-8 form.
    EXPECT_EQ(CompletaDireita("Ação", 6), "Ação  ");
    EXPECT_EQ(CompletaEsquerda("São", 4), " São");
}

TEST(ContaCaractere, ContaOcorrencias) {
    EXPECT_EQ(ContaCaractere("|0000|a|b|", '|'), 4u);
    EXPECT_EQ(ContaCaractere("", '|'), 0u);
}

TEST(PosicaoCaractereControle, CodigoMaisBaixoPrimeiro) {
    struct Caso { std::string texto; std::size_t posicao; };
    const Caso casos[] = {
        {"x\ry\tz", 4},  // tab (9) is looked for before carriage return (13)
        {"sem controle", 0},
        {"", 0},
        {std::string("a\0b", 3), 0},   // code 0 is not looked for
        {"a\x14" "b\x1F", 0},          // nor 20 to 31
        {"ab\x13" "c\x01", 5},
        {"\n", 1},
    };
    // The result is 1-based and 0 means none was found. The lowest code present among those looked
    // for decides the answer, not the earliest position: in "x\ry\tz" the tab at index 3 gives 4,
    // and in "ab\x13c\x01" code 1 at index 4 gives 5.
    for (const auto& c : casos) EXPECT_EQ(PosicaoCaractereControle(c.texto), c.posicao);
}

TEST(RetiraAcentos, SoAsLetrasDaTabela) {
    EXPECT_EQ(RetiraAcentos("Ação"), "Acao");
    // Only the accented letters in this list are mapped, and each keeps its case.
    EXPECT_EQ(RetiraAcentos("çÇÁáÀàãÃÂâÉéÊêÍíÓÔôÕõÚú"), "cCAaAaaAAaEeEeIiOOoOoUu");
    EXPECT_EQ(RetiraAcentos("ó ü ñ €"), "ó ü ñ €");  // not in the table
    EXPECT_EQ(RetiraAcentos("sem acento"), "sem acento");
}

TEST(DescricaoEvento, CodigosConhecidos) {
    const std::pair<const char*, const char*> casos[] = {
        {"00", "Nenhum"}, {"01", "Extinção"}, {"02", "Fusão"}, {"03", "Incorporação"},
        {"04", "Cisão Total"}, {"05", "Administrador FAPI"}, {"06", ""}, {"", ""},
    };
    // Codes outside 00 to 05, and the empty code, give an empty description.
    for (const auto& [codigo, nome] : casos) EXPECT_EQ(DescricaoEvento(codigo), nome) << codigo;
}

TEST(PassoProgresso, Faixas) {
    const std::pair<std::int64_t, std::int64_t> casos[] = {
        {0, 20}, {999, 20}, {1000, 20}, {500000, 10000}, {500001, 2500}, {10000000, 50000},
    };
    // The step changes by band: 20 up to 1000 items, 10000 at 500000, 2500 at 500001 and 50000 at
    // ten million.
    for (const auto& [n, passo] : casos) EXPECT_EQ(PassoProgresso(n), passo) << n;
}

TEST(MesSeguinte, AvancaUmMes) {
    using namespace std::chrono;
    // December rolls into January of the next year.
    EXPECT_EQ(MesSeguinte(2009y / December / 1), 2010y / January / 1);
    EXPECT_EQ(MesSeguinte(2024y / February / 1), 2024y / March / 1);
    EXPECT_THROW(MesSeguinte(2024y / January / 31), std::invalid_argument);  // no 31 February
}

TEST(ErroSistema, TextosEmPortugues) {
    // Codes can be given as a plain errno number or as a std::error_code of either category. A
    // number with no text gives a generic message that includes the number.
    EXPECT_EQ(TextoErroSistema(EACCES), "Permissão negada");
    EXPECT_EQ(TextoErroSistema(EISDIR), "É uma pasta");
    EXPECT_EQ(TextoErroSistema(std::make_error_code(std::errc::no_such_file_or_directory)),
              "Arquivo ou pasta não encontrado");
    EXPECT_EQ(TextoErroSistema(std::error_code(ENOSPC, std::system_category())),
              "Não há espaço disponível no dispositivo");
    EXPECT_EQ(TextoErroSistema(99999), "erro do sistema número 99999");
}
