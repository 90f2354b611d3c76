#include "common/Codificacao.h"

#include <gtest/gtest.h>

using namespace zot;

TEST(Codificacao, Cp1252IdaEVolta) {
    struct Caso { std::string cp1252; std::string utf8; };
    const Caso casos[] = {
        {"texto simples", "texto simples"},
        {"A\xE7\xE3o", "Ação"},
        {"\x80 \x96 \x93x\x94", "€ – “x”"},
        {"\xBA\xAA", "ºª"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes kept
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Cp1252ParaUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ParaCp1252(c.utf8), c.cp1252);
    }
}

TEST(Codificacao, TodosOsBytesVoltamIguais) {
    std::string todos;
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
    EXPECT_EQ(Utf8ParaCp1252(Cp1252ParaUtf8(todos)), todos);
}

TEST(Codificacao, ForaDoCp1252ViraSubstituto) {
    EXPECT_EQ(Utf8ParaCp1252("日本 ok"), "?? ok");
    EXPECT_EQ(Utf8ParaCp1252("\xFF\xC3" "a", '_'), "__a");  // broken UTF-8
    EXPECT_EQ(Utf8ParaCp1252("x\xE2\x82"), "x?");           // cut sequence at the end
}
