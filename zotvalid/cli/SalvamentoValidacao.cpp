/*
 * Saves the validated set by driving the window's save button, with the option values standing in
 * for the dialogs. SalvaConjuntoValidado first installs callbacks on the window for confirming
 * totals, for the Trelix file and for the save dialog. It then focuses each file or period in turn
 * and clicks save. The callbacks capture this call's locals by reference. VerificaOpcoesSalvar
 * must accept the options first, because the form is dereferenced without a check.
 */
#include "cli/SalvamentoValidacao.h"

#include "delivery/SalvarArquivos.h"
#include "delivery/UnitDlgSalvaArquivos.h"
#include "layouts/UnitExibeResumo.h"
#include "transmission/SalvaArquivoTrelix.h"

#include <set>
#include <utility>

namespace zot {

namespace {

std::optional<FormaEntrega> Forma(const std::string& texto) {
    if (texto == "entrega") return FormaEntrega::Entrega;
    if (texto == "original") return FormaEntrega::Original;
    if (texto == "retificador") return FormaEntrega::Retificador;
    return std::nullopt;
}

// Only dots are removed; any other character passes on, so "123.456.789" becomes "123456789".
std::string SoDigitosDe(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != '.') r += c;
    return r;
}

}  // namespace

std::string VerificaOpcoesSalvar(const std::optional<OpcoesSalvar>& o, bool numeroDado) {
    // Without --salvar, the only possible error is a receipt number that was given anyway.
    if (!o) return numeroDado ? "--numero-recibo só se aplica a --salvar retificador" : "";
    if (!Forma(o->forma)) return "--salvar deve ser entrega, original ou retificador";
    if (o->forma == "retificador" && !numeroDado) return "--salvar retificador precisa de --numero-recibo";
    if (o->forma != "retificador" && numeroDado) return "--numero-recibo só se aplica a --salvar retificador";
    return {};
}

bool SalvaConjuntoValidado(TFormValidacao& janela, TDMAlvo& alvo, Transacao& leiautes, const OpcoesSalvar& o,
                           Interacao& ui) {
    const auto kind = janela.TipoValidacaoAtual();
    if (kind == ModoValidacao::SomenteAutenticacao) {
        ui.MostraMensagem("Os arquivos de um tipo somente de autenticação não são salvos: use o recibo de entrega.");
        return false;
    }
    // Safe only after VerificaOpcoesSalvar returned empty; an unknown form would dereference an
    // empty optional.
    const FormaEntrega forma = *Forma(o.forma);
    // The totals of the focused period, confirmed only when the window could confirm them.
    janela.janelas.resumoTotais = [&](char tipo, const std::string&, const std::filesystem::path&) {
        const auto periodo = PeriodoResumoFocado(janela);
        return periodo && ConfirmaTotaisSemJanela(ui, alvo, janela.regras(), *periodo, tipo);
    };
    InstalaSalvaArquivoTrelix(janela);
    // The dialog callback selects the form, sets the receipt number for a rectifier, and then
    // presses OK. Returning false refuses the save.
    janela.janelas.salvaArquivos = [&](TFormDlgSalvaArquivos& d) {
        if (!d.Seleciona(forma)) {
            ui.MostraMensagem(d.CaptionGrupo + ": a forma de salvamento escolhida (" + o.forma +
                              ") não está disponível para estes arquivos.");
            return false;
        }
        if (forma == FormaEntrega::Retificador) {
            if (auto r = d.DefineNumeroRecibo(SoDigitosDe(o.numeroRecibo)); !r) {
                ui.MostraMensagem(r.mensagem());
                return false;
            }
        }
        return d.btnOKClick();
    };

    // A failure does not stop the loop: every file or period is still attempted, and the result
    // reports whether all succeeded.
    bool tudo = true;
    if (janela.Visao() == VisaoResumo::Arquivos) {
        for (std::size_t i = 0; i < janela.cdsResumo_Arquivos().Linhas().size(); ++i) {
            // Focus comes first, because the row read and the state of the save button follow the
            // focused row.
            janela.FocaArquivoResumo(i);
            const LinhaResumoArquivo& a = janela.cdsResumo_Arquivos().Linhas()[i];
            if (!janela.Botoes().salvar) {
                ui.MostraMensagem("O arquivo " + a.NOME_ORIGINAL + " não pode ser salvo (tipo sem transmissão, ou "
                                  "arquivo com erros).");
                tudo = false;
            } else if (!cxBtSalvarClick(janela, leiautes)) {
                tudo = false;
            }
        }
        return tudo;
    }
    // The state registrations of one establishment and period are saved together.
    std::set<std::pair<std::string, std::string>> salvos;
    for (std::size_t i = 0; i < janela.cdsResumoNTX15().Linhas().size(); ++i) {
        janela.FocaPeriodo(i);
        const LinhaResumoPeriodo& p = janela.cdsResumoNTX15().Linhas()[i];
        // For "entrega", a period without movement has no files to save, so it is skipped.
        if (InscEstadual(p) == kCaminhoSemMovimento && forma == FormaEntrega::Entrega) continue;  // no files
        // The first row of an establishment and period saves all its state registrations; later
        // rows of the same pair are skipped.
        if (!salvos.emplace(Estabelecimento(p), DescPeriodo(p)).second) continue;
        // Totals still awaiting confirmation are confirmed through the resumoTotais callback
        // before the save button is checked.
        if (p.STATUS == StatusPeriodo::ConfirmarTotais && !janela.cxBtConfirmarTotaisClick()) {
            ui.MostraMensagem("O período " + DescPeriodo(p) + " não pode ser salvo: os totais não foram confirmados.");
            tudo = false;
        } else if (!janela.Botoes().salvar) {
            ui.MostraMensagem("O período " + DescPeriodo(p) + " não pode ser salvo: a validação não foi concluída.");
            tudo = false;
        } else if (!cxBtSalvarClick(janela, leiautes)) {
            tudo = false;
        }
    }
    return tudo;
}

}  // namespace zot
