#pragma once
// The system's error texts in Portuguese: what a failed file operation tells
// the user, in place of the C library's English texts.
#include <string>
#include <system_error>

namespace zot {

// The text of an errno value ("Permissão negada"); a value without a text of
// ours gives "erro do sistema número N".
std::string TextoErroSistema(int codigo);
// The same for a std::error_code of the system or generic category; any
// other category keeps its own text.
std::string TextoErroSistema(const std::error_code& erro);

}  // namespace zot
