/*
 * Reads a period's totals for confirmation and keeps what the totals window shows: the rows, their
 * sums, and whether the check box and Confirmar are enabled. DefineTipoResumo picks the kind and
 * calls MostraResumoPorCFOP or MostraResumoPrevComplementar; both reset their state, read through
 * LeTotais, which connects the target module and runs the query in its transaction, and send every
 * failure through Falha, which empties the totals and disables confirming. Confirming needs the
 * check box enabled by a clean read of a period awaiting confirmation, then marked, then Confirma.
 * ConfirmaTotaisSemJanela runs that same sequence without a window.
 */
#include "layouts/UnitExibeResumo.h"

#include "common/UnitUtils.h"
#include "db/Comando.h"
#include "workflow/UnitValidacao.h"

#include <cstdio>
#include <stdexcept>

namespace zot {

namespace {

// DescArquivo cuts each pension file's description to this many characters with
// PrimeirosCaracteres.
constexpr std::size_t kLarguraDescArquivo = 40;
// Every money column is read with two decimal places, so a value of 12.34 arrives as 1234 cents.
constexpr int kCasasValores = 2;

// Recorded as the impediment when the period is not awaiting confirmation; ConfirmaTotaisSemJanela
// compares against it to tell this case from failures already shown to the user.
constexpr const char* kNadaAConfirmar = "Os totais deste período não estão aguardando confirmação.";

// total += valor; false when the sum does not fit.
bool Soma(std::int64_t& total, std::int64_t valor) { return !__builtin_add_overflow(total, valor, &total); }

// Adds a row's four value columns in order and stops at the first that overflows; the sums are
// then left part-updated, but each caller abandons them through Falha.
bool Soma(SomasCfop& somas, const LinhaTotalCfop& l) {
    return Soma(somas.entradas, l.VLR_ENTRADAS) && Soma(somas.saidas, l.VLR_SAIDAS) &&
           Soma(somas.baseIpi, l.VLR_TOTAL_BASE_IPI) && Soma(somas.ipi, l.VLR_TOTAL_IPI);
}

}  // namespace

// ---- Display texts ------------------------------------------------------------

std::string TextoCompetencia(std::int32_t competencia) {
    // Six digits split as year then month; a value of four digits or fewer yields an empty month,
    // so 1234 gives "/1234".
    if (competencia == 0) return {};
    const std::string s = std::to_string(competencia);
    return (s.size() > 4 ? s.substr(4, 2) : std::string()) + "/" + s.substr(0, 4);
}

std::string FormataValor(std::int64_t centavos) {
    // Worked example: -123456 has magnitude 123456, whole part "1234" and remainder 56.
    const bool negativo = centavos < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t magnitude = negativo ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
    const std::string inteiro = std::to_string(magnitude / 100);
    std::string r = negativo ? "-" : "";
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A dot goes before each digit that starts a group of three counted from the right: for
        // "1234", at i=1 the rest is 3 digits, giving "1.234" and so "-1.234,56".
        if (i > 0 && (inteiro.size() - i) % 3 == 0) r += '.';
        r += inteiro[i];
    }
    // The cents are always two digits: a remainder of 5 gives ",05".
    const unsigned centavosResto = static_cast<unsigned>(magnitude % 100);
    r += ',';
    r += static_cast<char>('0' + centavosResto / 10);
    r += static_cast<char>('0' + centavosResto % 10);
    return r;
}

std::vector<std::string> TextosTotaisGrupo(const SomasCfop& somas) {
    return {"Total das Entradas:   " + FormataValor(somas.entradas), "Total das Saídas:   " + FormataValor(somas.saidas),
            "Total Base Cálculo:   " + FormataValor(somas.baseIpi), "Total do IPI:   " + FormataValor(somas.ipi)};
}

std::string IdentificacaoArquivoTotal(const std::string& periodo, std::int32_t idArquivo) {
    char numero[16];
    // %09d pads the number with zeros to nine digits, 42 becoming "000000042", the form
    // DescArquivo compares against IDENTIFICACAO.
    std::snprintf(numero, sizeof numero, "%09d", static_cast<int>(idArquivo));
    return periodo + "$" + numero;
}

std::optional<PeriodoResumo> PeriodoResumoFocado(TFormValidacao& janela) {
    // No focused period means nothing to summarize; otherwise the file summary rows are taken
    // along for DescArquivo.
    const LinhaResumoPeriodo* p = janela.PeriodoFocado();
    if (!p) return std::nullopt;
    return PeriodoResumo{p->BASE_DADOS, p->STATUS, p->PERIODO, janela.cdsResumo_Arquivos().Linhas()};
}

// ---- The window's state -----------------------------------------------------------

TFormExibeResumo::TFormExibeResumo(Interacao& ui, TDMAlvo& alvo, BancoRegras& regras, PeriodoResumo periodo)
    : ui_(ui), alvo_(alvo), regras_(regras), periodo_(std::move(periodo)) {}

void TFormExibeResumo::DefineTipoResumo(char tipo) {
    // Any code other than '8' falls back to the CFOP kind, so the page shown is one of the two.
    tipo_ = tipo == kResumoPrevComplementar ? kResumoPrevComplementar : kResumoPorCfop;
    if (tipo_ == kResumoPrevComplementar) {
        nota_ = kNotaOperacoes;
        MostraResumoPrevComplementar();
    } else {
        nota_ = kNotaLivrosFiscais;
        MostraResumoPorCFOP();
    }
}

// Refuses unless the check box is both enabled and marked; once set, the confirmed flag is not
// cleared by this class.
bool TFormExibeResumo::Confirma() {
    if (!ConfirmarHabilitado()) return false;
    confirmado_ = true;
    return true;
}

// Empties both totals, the footer and the month groups so nothing partial stays on show, disables
// and unmarks the check box, records the message as the impediment and tells the user; fecha asks
// the window to close.
void TFormExibeResumo::Falha(std::string mensagem, bool fecha) {
    totaisCfop_.clear();
    totaisPrev_.clear();
    rodape_ = {};
    grupos_.clear();
    checkHabilitado_ = false;
    checkMarcado_ = false;
    fechar_ = fecha;
    impedimento_ = mensagem;
    ui_.MostraMensagem(mensagem);
}

bool TFormExibeResumo::LeTotais(const char* sql, const std::function<void(Comando&)>& linha) {
    if (auto r = alvo_.ConectaBancoDeDadosAlvo(periodo_.BASE_DADOS); !r) {
        Falha(r.mensagem(), false);
        return false;
    }
    Transacao& transacao = alvo_.IBTransAlvo();
    // A transaction already active is neither committed nor rolled back here; only one started by
    // this call is ended below.
    const bool iniciada = !transacao.Ativa();
    if (iniciada) {
        if (auto r = transacao.Inicia(); !r) {
            Falha(r.erro().texto, false);
            return false;
        }
    }
    ResultadoBanco<void> lidas;
    bool conversao = false;
    {
        Comando consulta(transacao);
        try {
            lidas = consulta.Prepara(sql);
            // ParaCadaLinha hands each row to the callback; a std::logic_error thrown while
            // reading a column abandons the rest of the read.
            if (lidas) lidas = ParaCadaLinha(consulta, [&] { linha(consulta); });
        } catch (const std::logic_error&) {
            // A value the program cannot hold (a number with more decimals
            // or digits than it reads, a column of another kind).
            conversao = true;
        }
        // The command is closed inside the block, so the statement is finished before the
        // transaction is ended.
        consulta.Fecha();
    }
    if (iniciada) {
        // Commit only after a clean read, roll back otherwise; a failed commit turns a good read
        // into a failure.
        auto fim = lidas && !conversao ? transacao.Confirma() : transacao.Desfaz();
        if (lidas && !conversao && !fim) lidas = fim;
    }
    // A conversion error outranks a database error and closes the window, since the values
    // themselves cannot be shown.
    if (conversao) {
        Falha(kResumoNaoExibido, true);
        return false;
    }
    if (!lidas) {
        Falha(lidas.erro().texto, false);
        return false;
    }
    return true;
}

void TFormExibeResumo::MostraResumoPorCFOP() {
    // The busy cursor lasts for the whole method and is released when ocupado leaves scope, on
    // every return.
    AmpulhetaAtiva ocupado(ui_);
    totaisCfop_.clear();
    rodape_ = {};
    grupos_.clear();
    mesAusente_ = false;
    checkHabilitado_ = false;
    checkMarcado_ = false;
    fechar_ = false;
    impedimento_.clear();

    const bool lidas = LeTotais(kSqlTotaisCfop, [this](Comando& c) {
        LinhaTotalCfop l;
        l.COMPETENCIA = c.Coluna("COMPETENCIA").Inteiro32();
        l.TIPO = c.Coluna("TIPO").Texto();
        l.CFOP = c.Coluna("CFOP").Inteiro16();
        l.DESCRICAO = c.Coluna("DESCRICAO").Texto();
        l.VLR_CONTABIL = c.Coluna("VLR_CONTABIL").Decimal(kCasasValores);
        l.VLR_ENTRADAS = c.Coluna("VLR_ENTRADAS").Decimal(kCasasValores);
        l.VLR_SAIDAS = c.Coluna("VLR_SAIDAS").Decimal(kCasasValores);
        l.VLR_TOTAL_BASE_IPI = c.Coluna("VLR_TOTAL_BASE_IPI").Decimal(kCasasValores);
        l.VLR_TOTAL_IPI = c.Coluna("VLR_TOTAL_IPI").Decimal(kCasasValores);
        totaisCfop_.push_back(std::move(l));
    });
    if (!lidas) return;

    // The footer and the month groups; sums too large to show are values
    // that cannot be shown.
    for (std::size_t i = 0; i < totaisCfop_.size(); ++i) {
        const LinhaTotalCfop& l = totaisCfop_[i];
        if (l.COMPETENCIA == 0) mesAusente_ = true;
        // A new group starts whenever the month changes, which relies on the query's ORDER BY
        // RES.COMPETENCIA keeping each month's rows together: months A, A, B give a group of two
        // rows at 0 and one at 2.
        if (grupos_.empty() || grupos_.back().COMPETENCIA != l.COMPETENCIA) grupos_.push_back({l.COMPETENCIA, i, 0, {}});
        ++grupos_.back().quantidade;
        // The footer and the group add up the same rows, so an overflow in either discards all
        // totals and closes the window.
        if (!Soma(rodape_, l) || !Soma(grupos_.back().somas, l)) {
            Falha(kResumoNaoExibido, true);
            return;
        }
    }
    // Rows without a month leave the totals on show with the check box disabled; the message is
    // told here directly, not through Falha, so nothing is cleared.
    if (mesAusente_) {
        impedimento_ = kMesAusente;
        ui_.MostraMensagem(kMesAusente);
        return;
    }
    // Only a period in the ConfirmarTotais status lets the user confirm; any other status records
    // kNadaAConfirmar without telling the user.
    checkHabilitado_ = periodo_.STATUS == StatusPeriodo::ConfirmarTotais;
    if (!checkHabilitado_) impedimento_ = kNadaAConfirmar;
}

ResultadoBanco<std::string> TFormExibeResumo::DescArquivo(std::int32_t idArquivo) {
    const LinhaResumoArquivo* arquivo = nullptr;
    const std::string identificacao = IdentificacaoArquivoTotal(periodo_.PERIODO, idArquivo);
    for (const auto& a : periodo_.arquivos)
        if (a.IDENTIFICACAO == identificacao) arquivo = &a;
    // A pension file missing from the summary gets an empty description, not an error; when
    // several entries match, the last one found is used.
    if (!arquivo) return std::string();
    auto descricao = regras_.BuscaDescricaoRegistro(arquivo->ID_REGISTRO, false);
    if (!descricao) return descricao.erro();
    return std::string(PrimeirosCaracteres(descricao.valor(), kLarguraDescArquivo));
}

// Unlike the CFOP path there is no month check and no footer; any read or description failure goes
// through Falha.
void TFormExibeResumo::MostraResumoPrevComplementar() {
    AmpulhetaAtiva ocupado(ui_);
    totaisPrev_.clear();
    checkHabilitado_ = false;
    checkMarcado_ = false;
    fechar_ = false;
    impedimento_.clear();

    const bool lidas = LeTotais(kSqlTotalPrevCompl, [this](Comando& c) {
        LinhaTotalPrevCompl l;
        l.ID_ARQUIVO = c.Coluna("ID_ARQUIVO").Inteiro32();
        l.QTD_LINHAS = c.Coluna("QTD_LINHAS").Inteiro64();
        l.VR_CONTR = c.Coluna("VR_CONTR").Decimal(kCasasValores);
        l.VR_CARRE = c.Coluna("VR_CARRE").Decimal(kCasasValores);
        l.VR_CONT_PF = c.Coluna("VR_CONT_PF").Decimal(kCasasValores);
        l.VR_CARR_PF = c.Coluna("VR_CARR_PF").Decimal(kCasasValores);
        l.VR_BRUTO = c.Coluna("VR_BRUTO").Decimal(kCasasValores);
        l.IRRF = c.Coluna("IRRF").Decimal(kCasasValores);
        l.VR_LIQ = c.Coluna("VR_LIQ").Decimal(kCasasValores);
        totaisPrev_.push_back(std::move(l));
    });
    if (!lidas) return;
    // The file descriptions come from the rules database.
    for (auto& l : totaisPrev_) {
        // A failure of the rules database stops the loop, and Falha clears every row, descriptions
        // filled so far included.
        auto descricao = DescArquivo(l.ID_ARQUIVO);
        if (!descricao) {
            Falha(descricao.erro().texto, false);
            return;
        }
        l.DescArquivo = std::move(descricao.valor());
    }
    checkHabilitado_ = periodo_.STATUS == StatusPeriodo::ConfirmarTotais;
    if (!checkHabilitado_) impedimento_ = kNadaAConfirmar;
}

// Works on its own window state built from a copy of the period, so nothing read here outlives the
// call.
bool ConfirmaTotaisSemJanela(Interacao& ui, TDMAlvo& alvo, BancoRegras& regras, const PeriodoResumo& periodo,
                             char tipo) {
    TFormExibeResumo estado(ui, alvo, regras, periodo);
    estado.DefineTipoResumo(tipo);
    if (!estado.CheckHabilitado()) {
        // Errors and rows without month were told already.
        if (estado.Impedimento() == kNadaAConfirmar) ui.MostraMensagem(kNadaAConfirmar);
        return false;
    }
    // Marks the check box as a user would, so Confirma passes the same enabled-and-marked test as
    // in the window.
    estado.cxCheckConfirmaPropertiesChange(true);
    return estado.Confirma();
}

}  // namespace zot
