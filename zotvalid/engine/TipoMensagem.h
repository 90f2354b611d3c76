#pragma once
// The kind of a finding, the TP_MSG of a row of TAB_VALIDACAO: an error or a
// warning. A rule's number is an error for a mandatory field and a warning
// for an optional one.
#include <optional>
#include <string>
#include <string_view>

namespace zot {

enum class TipoMensagem {
    Erro,   // "E"
    Aviso,  // "A"
};

// The kind of a stored code; empty for a code the program does not know.
std::optional<TipoMensagem> TipoMensagemDoCodigo(std::string_view codigo);
// The stored code of a kind.
std::string Codigo(TipoMensagem tipo);

}  // namespace zot
