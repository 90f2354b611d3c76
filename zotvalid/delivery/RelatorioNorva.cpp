/*
 * Fills the NORVA report data for one summarized file: the common parameters with the file's NORVA
 * period, then its hash, content and name, then copies of its record rows in ORDEM order.
 */
#include "delivery/RelatorioNorva.h"

#include "delivery/HashGeral.h"
#include "workflow/TiposValidacao.h"

namespace zot {

Resultado MontaDadosNorva(const LinhaResumoArquivo& arquivo, const ResumoRegistros& registros,
                          const OrigemParametros& origem, DadosRelatorioNorva& dados) {
    // Cleared first, so a refusal for a cancelled file leaves no data from an earlier call.
    dados = {};
    if (arquivo.CANCELOU) return Resultado::Falha(kNorvaCancelado);
    dados.parametros = REL_ConfiguraParametros(origem, false, ReciboPeriodo(arquivo, ModoValidacao::ArquivosNorva), "");
    dados.parametros.Define("NORVA_HASH", FormataHash(arquivo.HASH));
    dados.parametros.Define("NORVA_CONTEUDO", arquivo.CONTEUDO);
    dados.parametros.Define("NORVA_NOMEARQUIVO", ReciboNomeArquivo(arquivo));
    for (const LinhaResumoRegistro* r : registros.PorOrdem(arquivo.IDENTIFICACAO)) dados.registros.push_back(*r);
    return Resultado::Sucesso();
}

}  // namespace zot
