#pragma once
// The validation summary of one NORVA file ("RelNorva"): its record codes
// with their counts and the file's own parameters.
#include "common/Resultado.h"
#include "delivery/ParametrosRelatorio.h"
#include "workflow/Resumos.h"

#include <vector>

namespace zot {

inline constexpr const char* kNorvaCancelado =
    "Não é possível emitir esse relatório porque a validação do arquivo foi cancelada!";

struct DadosRelatorioNorva {
    ParametrosRelatorio parametros;           // common ones plus NORVA_HASH, NORVA_CONTEUDO, NORVA_NOMEARQUIVO
    std::vector<LinhaResumoRegistro> registros;  // the file's record codes in ORDEM order
};

// Refused for a file whose validation was cancelled.
Resultado MontaDadosNorva(const LinhaResumoArquivo& arquivo, const ResumoRegistros& registros,
                          const OrigemParametros& origem, DadosRelatorioNorva& dados);

}  // namespace zot
