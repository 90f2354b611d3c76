/*
 * Decides which reports can be asked for about a validation result. PreparaOutrosRelatorios fills
 * an AlvoRelatorio from the focused file in NORVA mode or the focused period otherwise.
 * MontaEscolhaRelatorio turns it into the enabled options and the default choice, and Ok returns
 * the choice only if it is enabled. habilitada is indexed by the Relatorio value, so its order
 * must match that enum's.
 */
#include "delivery/EscolhaRelatorio.h"

#include "workflow/TiposValidacao.h"

namespace zot {

bool AlvoRelatorio::PorArquivo() const { return tipoValidacao == ModoValidacao::ArquivosNorva; }

// True when the warnings plus errors of the file, or of the period, are above zero.
bool AlvoRelatorio::TemMensagens() const {
    return PorArquivo() ? arquivo.QTD_AVISOS + arquivo.QTD_ERROS > 0 : periodo.QTD_AVISOS + periodo.QTD_ERROS > 0;
}

namespace {

// The period text with its state registration, when it has one other than
// the mark of a period without movement.
std::string ComInscricao(const LinhaResumoPeriodo& p, const std::string& prefixo) {
    std::string texto = DescPeriodo(p);
    const std::string ie = InscEstadual(p);
    // ie "123" with prefix "(Insc. Est: " appends "(Insc. Est: 123)". The closing ")" matches the
    // prefix's opening one.
    if (!ie.empty() && ie != "SM") texto += prefixo + ie + ")";
    return texto;
}

std::string ChaveDoPeriodo(const std::string& periodo) {
    // Strips a trailing "$SM": "P$SM" gives "P", "$SM" gives "", and other text stays as it is.
    const std::string marca = "$SM";
    if (periodo.size() >= marca.size() && periodo.compare(periodo.size() - marca.size(), marca.size(), marca) == 0)
        return periodo.substr(0, periodo.size() - marca.size());
    return periodo;
}

}  // namespace

Resultado PreparaOutrosRelatorios(std::optional<ModoValidacao> tipoValidacao, const LinhaResumoArquivo* arquivoFocado,
                                  const LinhaResumoPeriodo* periodoFocado, AlvoRelatorio& alvo) {
    // Reset first, so a failure leaves only tipoValidacao set.
    alvo = {};
    alvo.tipoValidacao = tipoValidacao;
    // Authentication-only validations offer no report.
    if (tipoValidacao == ModoValidacao::SomenteAutenticacao) return Resultado::Falha(kSemRelatorioDisponivel);
    if (tipoValidacao == ModoValidacao::ArquivosNorva) {
        if (!arquivoFocado) return Resultado::Falha(kSemRelatorioDisponivel);
        alvo.arquivo = *arquivoFocado;
        alvo.baseDados = arquivoFocado->BASE_DADOS;
        alvo.textoPeriodo = tipoValidacao ? ReciboPeriodo(*arquivoFocado, *tipoValidacao) : std::string();
        return Resultado::Sucesso();
    }
    // Every other mode, including no mode at all, needs a focused period.
    if (!periodoFocado) return Resultado::Falha(kSemRelatorioDisponivel);
    alvo.periodo = *periodoFocado;
    alvo.baseDados = periodoFocado->BASE_DADOS;
    alvo.chavePeriodo = ChaveDoPeriodo(periodoFocado->PERIODO);
    alvo.textoPeriodo = ComInscricao(*periodoFocado, "(Insc. Est: ");
    return Resultado::Sucesso();
}

const std::array<const char*, 4>& EscolhaRelatorio::Opcoes() {
    static const std::array<const char*, 4> opcoes = {
        "Resumo da Validação de Arquivos NORVA", "Relatório de Mensagens da Validação (Sintético)",
        "Relatório de Mensagens da Validação (Analítico)", "Gerar arquivo-texto com mensagens da validação"};
    return opcoes;
}

std::optional<Relatorio> EscolhaRelatorio::Ok() const {
    // A choice that is disabled yields no report rather than a fallback.
    if (!habilitada[static_cast<std::size_t>(selecionada)]) return std::nullopt;
    return selecionada;
}

EscolhaRelatorio MontaEscolhaRelatorio(const AlvoRelatorio& alvo) {
    EscolhaRelatorio e;
    if (alvo.PorArquivo()) {
        const bool temMensagens = alvo.TemMensagens();
        // The NORVA summary is always enabled; the message reports and the text file only when the
        // file has findings.
        e.habilitada = {true, temMensagens, temMensagens, temMensagens};
        e.selecionada = Relatorio::ResumoNorva;
        e.tituloGrupo = "Nome do Arquivo (NORVA)";
        e.rotulo = alvo.arquivo.NOME_ORIGINAL;
    } else {
        // For a period the NORVA summary is disabled and the synthetic report is chosen by
        // default.
        e.habilitada = {false, true, true, true};
        e.selecionada = Relatorio::MsgSintetico;
        e.tituloGrupo = "Período Selecionado: ";
        e.rotulo = ComInscricao(alvo.periodo, "(Insc. Estadual: ");
    }
    return e;
}

}  // namespace zot
