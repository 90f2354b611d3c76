#pragma once
// The receipt and the reports that "validar" produces after its run:
// --recibo, --relatorio and --mensagens-texto.
#include "app/DataMod1.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace zot {

struct OpcoesRelatorios {
    std::string recibo;                   // PDF of the delivery receipt
    std::string meioFisico = "CD/DVD";    // "Meio Físico de Entrega"
    std::string informacoes;              // "Informações Complementares"
    std::vector<std::string> relatorios;  // norva|analitico|sintetico=ARQ.pdf
    std::string mensagensTexto;           // the messages text file

    bool Algum() const { return !recibo.empty() || !relatorios.empty() || !mensagensTexto.empty(); }
};

void RegistraOpcoesRelatorios(CLI::App& comando, OpcoesRelatorios& opcoes);

// Produces what the options ask for from the summaries of the run; each
// failure is told on standard error. False when something asked for was not
// produced.
bool EmiteRelatorios(const OpcoesRelatorios& opcoes, TFormValidacao& janela, TDMAlvo& alvo, TDM1& dm);

}  // namespace zot
