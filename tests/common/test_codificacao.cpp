/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, the substitute
 * used for what Windows-1252 cannot hold, and the search for the five bytes of 80 to 9F that
 * Windows-1252 leaves undefined. The cases are tables run through the same assertions, so a new
 * case is one more row.
 */
#include "common/Codificacao.h"

#include <gtest/gtest.h>

using namespace zot;

TEST(Codificacao, Cp1252IdaEVolta) {
    struct Caso { std::string cp1252; std::string utf8; };
    // Each row must hold in both directions. The undefined bytes become two-byte UTF-8 sequences
    // so they come back unchanged, and an embedded NUL is kept rather than ending the text.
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
    // All 256 byte values sit in one string, so no byte may be lost or changed on the way through
    // UTF-8 and back.
    EXPECT_EQ(Utf8ParaCp1252(Cp1252ParaUtf8(todos)), todos);
}

TEST(Codificacao, ForaDoCp1252ViraSubstituto) {
    EXPECT_EQ(Utf8ParaCp1252("日本 ok"), "?? ok");
    // Each byte of a broken sequence becomes one substitute, here the '_' given as the second
    // argument instead of the default '?': \xFF gives one, \xC3 before a plain 'a' gives another,
    // and 'a' stays.
    EXPECT_EQ(Utf8ParaCp1252("\xFF\xC3" "a", '_'), "__a");  // broken UTF-8
    EXPECT_EQ(Utf8ParaCp1252("x\xE2\x82"), "x?");           // cut sequence at the end
}

// The first undefined byte is found wherever it lies, also past long runs of
// text and of other bytes of 80 to 9F.
TEST(Codificacao, PosicaoByteIndefinido) {
    const std::string texto(64, 'a');
    const std::string acentos(70, '\x8E');  // defined, inside the range of the undefined ones
    struct Caso { std::string bytes; std::size_t posicao; };
    const Caso casos[] = {
        {"", std::string_view::npos},
        {"\x81", 0},
        {texto + texto, std::string_view::npos},
        {texto + "\x80\x9E\x8E" + texto, std::string_view::npos},
        {texto.substr(0, 63) + "\x9D" + texto, 63},
        {texto + "\x8D", 64},
        {texto + texto + "ab\x90", 130},
        {acentos + "\x8F" + texto, 70},
        {acentos + texto + "\x81", 134},
    };
    for (const auto& c : casos) EXPECT_EQ(PosicaoByteIndefinido1252(c.bytes), c.posicao) << c.bytes.size();
}

TEST(Codificacao, PosicaoByteIndefinidoDeCadaByte) {
    for (int byte = 0; byte < 256; ++byte) {
        // The middle byte has 13 leading and 10 trailing bytes of 80 to 9F that are defined, so
        // only that byte can make a hit, at position 13.
        const std::string bytes = std::string(13, '\x9E') + static_cast<char>(byte) + std::string(10, '\x80');
        const bool indefinido = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(PosicaoByteIndefinido1252(bytes), indefinido ? 13 : std::string_view::npos) << byte;
    }
}
