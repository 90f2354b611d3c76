#pragma once
// The message tables of the reports (`cdsMsgAnalitico`, `cdsMsgSintetico`)
// with their computed fields, read from the target database, and the data
// of the two message reports.
#include "common/Resultado.h"
#include "delivery/EscolhaRelatorio.h"
#include "delivery/ParametrosRelatorio.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/Resumos.h"

#include <optional>
#include <string>
#include <vector>

namespace zot {

inline constexpr const char* kErroIdentificacaoArquivo = "Erro na identificação do nome do arquivo...";

// A finding with the computed fields of the analytic table.
struct LinhaMsgAnaliticoRelatorio {
    LinhaMsgAnalitico msg;
    std::string NomeArquivo;   // the file the finding belongs to
    std::string OBS_Grupo;     // "Arquivo: " + name + "  (" + grouped hash + ")"
    std::string Rel_Registro;  // the record code
    std::string IdentificacaoArquivo;  // of the file's summary row; empty when not found
};

// A count of findings with the computed fields of the synthetic table.
struct LinhaMsgSinteticoRelatorio {
    LinhaMsgSintetico msg;
    std::string Obs_Grupo;
    std::string Rel_Registro;
};

// The record code a report prints for a finding's record type: the type
// itself for NORVA; else its last four characters, or three when the fourth
// from the end is "$".
std::string RegistroDoRelatorio(const AlvoRelatorio& alvo, const std::string& registro);

// The file of a finding: the focused NORVA file, else the summary row of
// the period (key + "$" + nine digits) or of the tables ("000000$" + nine
// digits). Nothing when it is not in the summary.
const LinhaResumoArquivo* ArquivoDaMensagem(const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                                            std::optional<std::int32_t> idArquivo);

// The computed fields for a finding of the file `arquivo` (null: not found).
LinhaMsgAnaliticoRelatorio CalculaCampos(const AlvoRelatorio& alvo, const LinhaResumoArquivo* arquivo,
                                         LinhaMsgAnalitico msg);
LinhaMsgSinteticoRelatorio CalculaCampos(const AlvoRelatorio& alvo, const LinhaResumoArquivo* arquivo,
                                         LinhaMsgSintetico msg);

// Connects the target database to the row's database and reads its
// findings (in file and line order) or their counts.
Resultado LeMsgAnalitico(TDMAlvo& dm, const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                         std::vector<LinhaMsgAnaliticoRelatorio>& linhas);
Resultado LeMsgSintetico(TDMAlvo& dm, const AlvoRelatorio& alvo, const std::vector<LinhaResumoArquivo>& resumo,
                         std::vector<LinhaMsgSinteticoRelatorio>& linhas);

// The data of the two message reports: the common parameters without
// contacts and the rows.
struct DadosMsgAnalitico {
    ParametrosRelatorio parametros;
    std::vector<LinhaMsgAnaliticoRelatorio> linhas;
};
struct DadosMsgSintetico {
    ParametrosRelatorio parametros;
    std::vector<LinhaMsgSinteticoRelatorio> linhas;
};

// "Erro" or "Aviso" for TP_MSG "E" or "A".
std::string TextoTipoMensagem(TipoMensagem tipo);

}  // namespace zot
