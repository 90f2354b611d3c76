#pragma once
// State registrations (inscrição estadual): the edit mask of the registration
// field for each state, and the check of a registration's digits with the
// rule of its state.
#include "common/Resultado.h"

#include <string>
#include <string_view>

namespace zot {

// Text with which the registration field refuses a value.
inline constexpr const char* kInscricaoEstadualInvalida = "Inscrição Estadual inválida!";

// Edit mask of the registration field for the state (letter case ignored):
// "0" a required digit, "9" an optional one, any other character a literal;
// ";0" says the literals are not part of the value and "_" is the placeholder
// of an empty position. Empty for a state without a mask.
std::string MontaMascaraIE(std::string_view uf);

// True when the registration is acceptable for the state: empty, beginning
// with "ISENT" (exempt), or digits whose check digits follow the state's rule.
// An unknown state accepts only the empty and exempt registrations. The text
// must carry the registration's characters only, without the mask's literals.
bool ValidaInscricaoEstadual(std::string_view inscricao, std::string_view uf);

// The registration field's validation: success, or the refusal with the text
// kInscricaoEstadualInvalida.
Resultado ValidaCampoInscricaoEstadual(std::string_view inscricao, std::string_view uf);

}  // namespace zot
