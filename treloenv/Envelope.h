#pragma once
// One open envelope and the envelope text: building and sealing it from the
// values, and checking and reading the values back from a text.
#include "TabelaValores.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zot::treloenv {

// The greatest envelope text the library writes: an envelope is looked for in
// the last 128 KiB of a file, so a longer one could not be found again.
inline constexpr std::size_t kTamanhoMaximoEnvelope = 131072;

struct CEnvelope {
    int Versao = 1;
    // Size of the envelope found in the file when it was opened, or -1.
    std::int64_t TamanhoEnvelope = -1;
    std::string Arquivo;
    // Neither map holds an empty value of the envelope: an empty value stands
    // for a key that is not there.
    TabelaValores Valores;
    TabelaValores ValoresAdicionais;
};

// The checks of the values, in order; 0 or the number of the first failure
// (-100 to -120).
int ValidaValores(const CEnvelope& envelope);

// Checks the values and builds the sealed envelope text into `texto`. Returns
// 0, a check number, -11 for an additional-data key that cannot be written as
// an element, -1 to -6 when sealing fails, or -12 when the text is longer than
// kTamanhoMaximoEnvelope.
int MontaEnvelope(const CEnvelope& envelope, std::string& texto);

// Seals an envelope text: every "<trelix versao=" gets the id made of the MD5
// of the whole text in base64. 0 or the sealing step number (-1 to -6).
int SelaEnvelope(std::string& texto);

// Parses and checks an envelope text and, when its seal matches, loads its
// values into the envelope. Returns 0, -6 (not XML), -9 (no version), -7
// (no seal or a wrong one) or the number of the first failed value check.
int CarregaEnvelope(CEnvelope& envelope, std::string_view texto);

// Whether a key can be written as an element of the additional data: an XML
// name that does not make the envelope's own opening marker.
bool ChaveAdicionalValida(std::string_view chave);

}  // namespace zot::treloenv
