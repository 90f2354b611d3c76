#pragma once
// Digest and base64 for the envelope's seal and for values given as bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace zot::treloenv {

// MD5 of the bytes as 24 base64 characters in `digesto`. Returns 0, or the
// number of the step that failed: -1 no digest provider, -2 no digest object,
// -3 hashing, -4 digest length, -5 digest longer than 40 bytes, -6 reading the
// digest.
int DigestoBase64(std::string_view bytes, std::string& digesto);

// Standard base64 (RFC 4648, "=" padding, no line breaks).
std::string Base64(std::string_view bytes);

// Decodes base64 into at most `maximo` bytes of `destino`, stopping at "=" or
// at the first character outside the alphabet; an incomplete last group
// yields the whole bytes it holds. Returns the number of bytes written.
std::size_t DecodificaBase64(std::string_view texto, unsigned char* destino, std::size_t maximo);

}  // namespace zot::treloenv
