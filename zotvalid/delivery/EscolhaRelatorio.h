#pragma once
// "Outros Relatórios" without windows: what the reports of the focused row
// are about (its database and period text) and the report choice dialog
// ("Emissão de Relatórios").
#include "common/Resultado.h"
#include "workflow/Resumos.h"

#include <array>
#include <string>

namespace zot {

inline constexpr const char* kSemRelatorioDisponivel =
    "Não existe nenhum relatório disponível para este tipo de arquivo!";

// The row the reports are about: a NORVA file (kind "1") or a period.
struct AlvoRelatorio {
    std::optional<ModoValidacao> tipoValidacao;
    std::string baseDados;     // the database holding the findings
    std::string textoPeriodo;  // PERIODO_INFO of the reports
    std::string chavePeriodo;  // kinds other than "1": the period row's key, prefix of its files' identifications
    LinhaResumoArquivo arquivo;  // kind "1": the focused file
    LinhaResumoPeriodo periodo;  // other kinds: the focused period
    bool PorArquivo() const;
    // Whether the file or the period has warnings or errors ("Outros
    // Relatórios" of a period is enabled only then).
    bool TemMensagens() const;
};

// Steps 1 to 3 of "Outros Relatórios" for the focused file (kind "1") or
// period (kinds "2", "8", "9"); kind "0" has no report.
Resultado PreparaOutrosRelatorios(std::optional<ModoValidacao> tipoValidacao, const LinhaResumoArquivo* arquivoFocado,
                                  const LinhaResumoPeriodo* periodoFocado, AlvoRelatorio& alvo);

// The reports of the choice dialog, in the order of its options.
enum class Relatorio { ResumoNorva = 0, MsgSintetico = 1, MsgAnalitico = 2, ArquivoMensagens = 3 };

// The report choice dialog ("Emissão de Relatórios").
struct EscolhaRelatorio {
    static const std::array<const char*, 4>& Opcoes();  // the options' texts
    std::array<bool, 4> habilitada{};
    Relatorio selecionada = Relatorio::MsgSintetico;
    std::string tituloGrupo;  // "Nome do Arquivo (NORVA)" or "Período Selecionado: "
    std::string rotulo;       // the file's original name, or the period

    // OK: the selected option; nothing when it is disabled.
    std::optional<Relatorio> Ok() const;
};

EscolhaRelatorio MontaEscolhaRelatorio(const AlvoRelatorio& alvo);

}  // namespace zot
