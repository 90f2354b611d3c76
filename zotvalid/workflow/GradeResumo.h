#pragma once
// What the summary grid of the main window shows, without the grid: the
// bands and columns of the period view and of the file view for each
// validation kind, the text of every cell as the grid masks it, and the
// colour of each row. A view draws exactly this.
#include "workflow/Resumos.h"

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace zot {

// One column of a summary view, in the grid's order.
struct ColunaResumo {
    std::string campo;   // the summary's field (`QTD_ERROS`, `DESC_PERIODO`, ...)
    std::string titulo;  // the label shown in the header
    std::string banda;   // the band above it
    bool visivel = true;
    bool numerica = false;  // shown right-aligned
};

// Text colour of a summary row.
enum class CorLinhaResumo { Normal, Vermelho, AzulMarinho };

// Period view (types "2", "8", "9"): band "Identificação" with the
// establishment, the period and the state registration; "Resultado" with the
// warnings and errors (the status hidden); "Outras Informações" hidden.
std::vector<ColunaResumo> ColunasResumoPeriodos();
// File view (types "0", "1"): "Identificação" with name, content, size and
// lines; "Período"; "Resultado"; "Outras Informações" hidden. Type "0" also
// hides the bands "Período" and "Resultado" and the columns of content and
// lines.
std::vector<ColunaResumo> ColunasResumoArquivos(std::optional<ModoValidacao> tipoValidacao);

// A cell as the grid shows it: counts and sizes through "###,##0", the
// establishment through the CNPJ mask, "SM" as "Sem Movto", the hash in
// groups of eight. An unknown field is empty.
std::string TextoResumoPeriodo(const LinhaResumoPeriodo& linha, std::string_view campo);
std::string TextoResumoArquivo(const LinhaResumoArquivo& linha, std::string_view campo,
                               std::optional<ModoValidacao> tipoValidacao);

// Status "0" (cancelled) and "7" (failed) red, "2" (ready to save) navy.
CorLinhaResumo CorResumoPeriodo(const LinhaResumoPeriodo& linha);
// A cancelled or failed file red.
CorLinhaResumo CorResumoArquivo(const LinhaResumoArquivo& linha);

// "###,##0": thousands grouped by ".", zero shown as "0".
std::string FormataMilhar(std::int64_t valor);
// The 32 digits of a hash in four groups of eight joined by "-"; any other
// text as it is.
std::string HashAgrupado(std::string_view hash);

}  // namespace zot
