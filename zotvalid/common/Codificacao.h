#pragma once
// Text encoding of the program.
//
// Input files are Windows-1252: a line is measured and cut by position while
// it is still raw bytes (one byte is one character); field values are then
// turned into UTF-8, which is what the program holds inside. Files whose
// format is Windows-1252 are written back through Utf8ParaCp1252.
//
// The five byte values that Windows-1252 leaves undefined (81 8D 8F 90 9D)
// become the control characters U+0081 ... U+009D and go back to the same
// byte, so that no byte of an input file is ever lost.
#include <cstddef>
#include <string>
#include <string_view>

namespace zot {

std::string Cp1252ParaUtf8(std::string_view bytes);
// The same into `destino` (replacing its content, reusing its memory).
void Cp1252ParaUtf8(std::string_view bytes, std::string& destino);

// As Cp1252ParaUtf8, but each of the five undefined bytes becomes
// `substituto`: for values bound for the databases' Windows-1252 columns,
// which cannot hold the control characters those bytes would become.
void Cp1252ParaUtf8Gravavel(std::string_view bytes, std::string& destino, char substituto = '?');

// The C1 control characters (U+0080 to U+009F) of a UTF-8 text, which
// Windows-1252 cannot hold: the five undefined bytes read by Cp1252ParaUtf8
// become such characters.
bool TemControleC1(std::string_view texto);
std::string SubstituiControlesC1(std::string_view texto, char substituto = '?');

// Position (from 0) of the first of the five bytes that Windows-1252 leaves
// undefined, or npos.
std::size_t PosicaoByteIndefinido1252(std::string_view bytes);

// Characters that Windows-1252 cannot hold become `substituto`; invalid
// UTF-8 sequences too.
std::string Utf8ParaCp1252(std::string_view texto, char substituto = '?');

// True when every byte is below 0x80 (the text is the same in both encodings).
bool SomenteAscii(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool Utf8Valido(std::string_view texto);

// What the bytes of a file say about UTF-8: the position (from 0) of the
// first well-formed multi-byte UTF-8 sequence (npos when there is none), and
// whether some byte of 0x80 or above belongs to no well-formed sequence (the
// search stops there). Well-formed as Unicode says: no overlong forms, no
// surrogates, nothing above U+10FFFF, and a sequence cut short is not one.
struct IndicioUtf8 {
    std::size_t primeiraSequencia = std::string_view::npos;
    bool foraDeUtf8 = false;
};
IndicioUtf8 ProcuraUtf8(std::string_view bytes);

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t ContaCaracteresUtf8(std::string_view texto);

}  // namespace zot
