#pragma once
// The period dialog "Selecione o Período" without the window: the years a
// type's validation period allows, the months with "Todos" (a whole year),
// and the period chosen (yyyy for a year, yyyymm for a month).
#include "common/Resultado.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zot {

class TFormDlgPeriodo {
public:
    // `periodoInicial`/`periodoFinal`: the type's PERIODO_INICIAL and
    // PERIODO_FINAL (yyyy or yyyymm; 0 when not set). Without a first period
    // the years start at 2001; without a last one they end at `anoAtual`.
    TFormDlgPeriodo(std::int32_t periodoInicial, std::int32_t periodoFinal, int anoAtual);

    // The years offered, ascending (empty when the last is before the first).
    const std::vector<int>& Anos() const { return anos_; }
    // "Janeiro" ... "Dezembro" and, unless the type is monthly, "Todos".
    const std::vector<std::string>& Meses() const { return meses_; }
    bool MesHabilitado() const { return mesHabilitado_; }

    // The type's PERIODICIDADE: 'M' monthly (no "Todos"), 'A' annual (only
    // "Todos"); anything else leaves both choices open.
    void ConfiguraPeriodicidade(char periodicidade);
    // A period already chosen: yyyy selects the year and "Todos", yyyymm the
    // year and the month.
    void SelecionaPeriodo(std::int32_t periodo);

    // The choosers: a year of `Anos()`, an index of `Meses()`; none clears.
    void SelecionaAno(std::optional<int> ano);
    void SelecionaMes(std::optional<int> indice);
    std::optional<int> Ano() const { return ano_; }
    std::optional<int> IndiceMes() const { return mes_; }

    // "OK" is enabled when both a year and a month entry are chosen.
    bool OkHabilitado() const { return ano_ && mes_; }
    // "OK": the period chosen, or why it is refused (a month before the
    // first month of the first year).
    Resultado Confirma();
    std::int32_t Periodo() const { return periodo_; }

private:
    bool TodosSelecionado() const { return mes_ && meses_[static_cast<std::size_t>(*mes_)] == "Todos"; }

    std::vector<int> anos_;
    std::vector<std::string> meses_;
    int primeiroMes_ = 1;  // of the first year
    bool mesHabilitado_ = true;
    std::optional<int> ano_;
    std::optional<int> mes_;
    std::int32_t periodo_ = 0;
};

}  // namespace zot
