/*
 * Reads one user layout of a record type through a layout importer that is given both the rules
 * and the layout databases, and copies two values from it into `ajuste`: the importer's standard
 * line length and the start column of the period-date field.
 */
#include "workflow/AjusteLeiaute.h"

#include "engine/LayoutImportacao.h"

namespace zot {

Resultado CalculaAjusteLeiaute(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                               const std::string& nome, AjusteLeiaute& ajuste) {
    TLayoutImportacao importador(idRegistro);
    if (auto r = importador.DefineBancoRegras(regras); !r) return Resultado::Falha(r.erro().texto);
    if (auto r = importador.DefineBancoLeiautes(leiautes); !r) return Resultado::Falha(r.erro().texto);
    if (auto r = importador.SelecionaLeiaute(nome); !r) return r;
    // A selection that succeeds can still leave the layout with no fields; that case gets its own
    // message, naming both the layout and the record type.
    if (importador.LeiauteAtual().empty())
        return Resultado::Falha("O leiaute " + nome + " não foi localizado para o registro " + idRegistro + "!");
    // Reset before filling, so posicaoData stays 0 when no field carries the rule; only the first
    // field with the rule is used.
    ajuste = AjusteLeiaute{};
    ajuste.tamanhoLinha = importador.TamPadraoLinha();
    for (const auto& campo : importador.LeiauteAtual())
        if (campo.Validacao == "DATA_ANTERIOR_PERIODO_FINAL") {
            ajuste.posicaoData = campo.Inicio;
            break;
        }
    return Resultado::Sucesso();
}

}  // namespace zot
