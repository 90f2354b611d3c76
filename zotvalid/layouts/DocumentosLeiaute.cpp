/*
 * Keeps the layout documents as one list, built on the first call and handed out by reference, so
 * every caller reads the same entries in the same order.
 */
#include "layouts/DocumentosLeiaute.h"

namespace zot {

const std::vector<DocumentoLeiaute>& DocumentosLeiaute() {
    // A function-local static is built once, thread-safely since C++11, and lives until the
    // program ends, so the reference returned below stays valid.
    static const std::vector<DocumentoLeiaute> documentos = {
        {"Ato Normativo ZOT nº 1/2026 – Leiaute NTX15: Cadastros dos Documentos Fiscais",
         "LEIAUTE NTX15 CADASTROS FISCAIS.PDF"},
        {"Ato Normativo ZOT nº 2/2026 – Leiaute NTX15: Documentos Fiscais e seus Itens",
         "LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF"},
        {"Ato Normativo ZOT nº 3/2026 – Leiaute NTX15: Plano de Contas e Centros de Custos",
         "LEIAUTE NTX15 CADASTROS CONTABEIS.PDF"},
        {"Ato Normativo ZOT nº 4/2026 – Leiaute NTX15: Saldos Iniciais e Lançamentos Contábeis",
         "LEIAUTE NTX15 LANCAMENTOS CONTABEIS.PDF"},
        {"Ato Normativo ZOT nº 5/2026 – Leiaute da Previdência Complementar",
         "LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF"},
        {"Ato Normativo ZOT nº 6/2026 – Leiaute NORVA: Blocos 0, I e 9 (Escrituração Contábil)",
         "LEIAUTE NORVA BLOCOS 0 I 9.PDF"},
        {"Ato Normativo ZOT nº 7/2026 – Leiaute NORVA: Blocos K e L (Folha e Execução Orçamentária)",
         "LEIAUTE NORVA BLOCOS K L.PDF"},
    };
    return documentos;
}

}  // namespace zot
