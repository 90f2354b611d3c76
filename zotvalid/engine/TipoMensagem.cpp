/*
 * Converts between a finding's kind and the one-letter code stored for it: "E" for an error, "A"
 * for a warning.
 */
#include "engine/TipoMensagem.h"

namespace zot {

std::optional<TipoMensagem> TipoMensagemDoCodigo(std::string_view codigo) {
    if (codigo == "E") return TipoMensagem::Erro;
    if (codigo == "A") return TipoMensagem::Aviso;
    return std::nullopt;
}

std::string Codigo(TipoMensagem tipo) {
    switch (tipo) {
        case TipoMensagem::Erro: return "E";
        case TipoMensagem::Aviso: return "A";
    }
    return {};
}

}  // namespace zot
