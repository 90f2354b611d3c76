#include "common/Maiusculas.h"

#include <gtest/gtest.h>

using namespace zot;

// What the program names itself: only a..z change.
TEST(Maiusculas, Ascii) {
    struct Caso { const char* texto; const char* esperado; };
    const Caso casos[] = {
        {"ntx15df", "NTX15DF"},
        {"id_registro", "ID_REGISTRO"},
        {"sp", "SP"},
        {"Cnpj", "CNPJ"},
        {"`az{", "`AZ{"},              // the neighbours of a and z stay
        {"ação", "AçãO"},              // accented letters stay as they are
        {"\xE7" "a", "\xE7" "A"},      // a raw Windows-1252 byte stays
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(MaiusculasAscii(c.texto), c.esperado) << c.texto;
    EXPECT_EQ(MaiusculaAscii('q'), 'Q');
    EXPECT_EQ(MaiusculaAscii('7'), '7');
}

// The user's text: the accented letters Windows-1252 has in both cases too.
TEST(Maiusculas, ComAcentos) {
    struct Caso { const char* texto; const char* esperado; };
    const Caso casos[] = {
        {"ação çé ñ ÷ xyz", "AÇÃO ÇÉ Ñ ÷ XYZ"},
        {"josé da conceição", "JOSÉ DA CONCEIÇÃO"},
        {"àáâãäåæèêëìíîïðòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÈÊËÌÍÎÏÐÒÓÔÕÖØÙÚÛÜÝÞ"},
        {"ÿ œ š ž", "Ÿ Œ Š Ž"},        // the letters beyond Latin-1
        {"JÁ ÇÃO", "JÁ ÇÃO"},          // already upper case
        {"ß µ € ½ º ª", "ß µ € ½ º ª"},  // no upper case in Windows-1252, or no letter
        {"ı ő", "ı ő"},                // outside Windows-1252
        {"fim\xC3", "FIM\xC3"},        // a sequence cut at the end
        {"\xC3" "a", "\xC3" "A"},      // a broken sequence leaves the next letter to itself
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MaiusculasComAcentos(c.texto), c.esperado) << c.texto;
        std::string noLugar = c.texto;
        MaiusculasComAcentosNoLugar(noLugar);
        EXPECT_EQ(noLugar, c.esperado) << c.texto;
    }
}
