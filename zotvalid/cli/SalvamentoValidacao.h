#pragma once
// "validar --salvar": the validated set saved after the run, as the button
// "Salvar Arquivo(s)" saves it for each period (or NORVA file) in turn.
#include "app/Interacao.h"
#include "db/Transacao.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <optional>
#include <string>

namespace zot {

struct OpcoesSalvar {
    std::string forma;         // "entrega", "original" or "retificador"
    std::string numeroRecibo;  // retificador: the receipt being rectified, with or without dots
};

// What is wrong with the options; empty when nothing.
std::string VerificaOpcoesSalvar(const std::optional<OpcoesSalvar>& opcoes, bool numeroDado);

// Saves every period (or NORVA file) of the summary; the option itself
// confirms totals still to be confirmed, read through `alvo` as the totals
// window reads them: totals that the window could not confirm (rows without
// month, totals that cannot be read) refuse the period's save. True when
// everything was saved.
bool SalvaConjuntoValidado(TFormValidacao& janela, TDMAlvo& alvo, Transacao& leiautes, const OpcoesSalvar& opcoes,
                           Interacao& ui);

}  // namespace zot
