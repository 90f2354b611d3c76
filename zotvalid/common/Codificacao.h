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

// Characters that Windows-1252 cannot hold become `substituto`; invalid
// UTF-8 sequences too.
std::string Utf8ParaCp1252(std::string_view texto, char substituto = '?');

// True when every byte is below 0x80 (the text is the same in both encodings).
bool SomenteAscii(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool Utf8Valido(std::string_view texto);

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t ContaCaracteresUtf8(std::string_view texto);

}  // namespace zot
