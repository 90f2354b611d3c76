/*
 * Decides which summary rows one "Salvar Arquivo(s)" saves together and prepares the save dialog
 * for them. For the three period-based kinds it takes the rows of the focused period, plus rows
 * beginning "000" unless the period is the no-movement path. For any other kind it takes the
 * focused file alone. cxBtSalvarClick can refuse early on errors or a missing NTX15 permission,
 * fills establishment, period and caption, sets the options and hands the dialog to
 * janelas.salvaArquivos.
 */
#include "delivery/SalvarArquivos.h"

#include "delivery/UnitDlgSalvaArquivos.h"

#include <string>

namespace zot {

namespace {

// An empty optional is none of these three kinds, so it takes the single-file path.
bool PorPeriodo(std::optional<ModoValidacao> tipo) {
    return tipo == ModoValidacao::LarguraFixaComTabelas || tipo == ModoValidacao::Delimitados || tipo == ModoValidacao::LarguraFixa;
}

// Everything from the first "$" is dropped; with no "$", find gives npos and the whole value is
// kept, e.g. "202301$7" gives "202301".
std::string PeriodoSemInscricao(const LinhaResumoPeriodo& p) { return p.PERIODO.substr(0, p.PERIODO.find('$')); }

}  // namespace

std::vector<std::size_t> ArquivosParaSalvar(TFormValidacao& janela) {
    std::vector<std::size_t> r;
    const auto& linhas = janela.cdsResumo_Arquivos().Linhas();
    if (!PorPeriodo(janela.TipoValidacaoAtual())) {
        const LinhaResumoArquivo* foco = janela.ArquivoResumoFocado();
        // Every row sharing the focused row's identification is taken; with no focused row the
        // list stays empty.
        for (std::size_t i = 0; foco && i < linhas.size(); ++i)
            if (linhas[i].IDENTIFICACAO == foco->IDENTIFICACAO) r.push_back(i);
        return r;
    }
    const LinhaResumoPeriodo* p = janela.PeriodoFocado();
    if (!p) return r;
    const std::string periodo = PeriodoSemInscricao(*p);
    // Rows beginning "000" are added only when the inscription is not the no-movement path.
    const bool comTabelas = InscEstadual(*p) != kCaminhoSemMovimento;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& id = linhas[i].IDENTIFICACAO;
        // A prefix match, so every row whose identification starts with the period text is
        // included, whatever follows it.
        if (id.starts_with(periodo) || (comTabelas && id.starts_with("000"))) r.push_back(i);
    }
    return r;
}

bool cxBtSalvarClick(TFormValidacao& janela, Transacao& leiautes) {
    if (!janela.Botoes().salvar || !janela.janelas.salvaArquivos) return false;
    const LinhaTipo* tipo = janela.TipoAtual();
    const auto kind = janela.TipoValidacaoAtual();
    Interacao& ui = janela.ui();

    TFormDlgSalvaArquivos dialogo(janela, leiautes, ArquivosParaSalvar(janela));
    bool semMovimento = false;
    if (PorPeriodo(kind)) {
        const LinhaResumoPeriodo* p = janela.PeriodoFocado();
        // Delimited files with any validation error cannot be saved at all; for other kinds,
        // errors only disable the transmission options later in DefineCodigoTipo.
        if (kind == ModoValidacao::Delimitados && p->QTD_ERROS > 0) {
            ui.MostraMensagem("Não é possível salvar o arquivo para transmissão em virtude da existência de erros de "
                              "validação!");
            return false;
        }
        const std::string inscricao = InscEstadual(*p);
        // The NTX15 permission is asked only outside the no-movement path; a refusal ends here
        // without a message from this code.
        if (inscricao != kCaminhoSemMovimento && !janela.NTX15_PermiteSalvarArquivos()) return false;
        // Only fixed-width files with tables on the no-movement path are saved as "sem movimento".
        semMovimento = kind == ModoValidacao::LarguraFixaComTabelas && inscricao == kCaminhoSemMovimento;
        dialogo.Estabelecimento = Estabelecimento(*p);
        dialogo.DescricaoPeriodo = DescPeriodo(*p);
        dialogo.Periodo = PeriodoSemInscricao(*p);
        dialogo.CaptionGrupo = "Arquivos ref. " + dialogo.DescricaoPeriodo;
    } else {
        const LinhaResumoArquivo* a = janela.ArquivoResumoFocado();
        // The single-file path must select exactly one row, and the count shown helps tell none
        // from duplicates.
        if (dialogo.Arquivos().size() != 1) {
            ui.MostraMensagem("Erro ao selecionar os arquivos (" + std::to_string(dialogo.Arquivos().size()) + ")!");
            return false;
        }
        dialogo.Estabelecimento = janela.CnpjEmpresa();
        // A yearly type takes four characters as its period and any other type takes six;
        // DefineNumeroRecibo later pads four to six with "00".
        dialogo.Periodo = a->IDENTIFICACAO.substr(0, tipo->PERIODICIDADE == "A" ? 4 : 6);
        dialogo.DescricaoPeriodo = a->IDENTIFICACAO.substr(0, 17);
        dialogo.CaptionGrupo = "Arquivo ref. " + ReciboPeriodo(*a, *kind);
    }
    dialogo.DefineTipoValidacao(kind);
    // This may warn about errors and disable both transmission options.
    dialogo.DefineCodigoTipo(tipo->COD_TRELIX);
    dialogo.CodigoFormulario = tipo->COD_FORMULARIO;
    // Called after CaptionGrupo is set, because a no-movement save appends "(SEM MOVIMENTO)" to
    // it.
    dialogo.DefineSemMovimento(semMovimento);

    return janela.janelas.salvaArquivos(dialogo);
}

}  // namespace zot
