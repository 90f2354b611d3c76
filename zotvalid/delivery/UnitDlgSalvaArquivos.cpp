/*
 * Drives the save dialog for the files chosen on the main window. The set-up calls decide which
 * delivery forms are enabled and which is preselected. DefineNumeroRecibo checks the receipt
 * number that the rectifying form requires. btnOKClick either copies each file into a delivery
 * folder with a .fmt layout beside it, or hands the dialog to janelas.salvaArquivoTrelix for a
 * transmission file. After either succeeds, the matching period rows advance their status through
 * NovoStatus. arquivos_ holds indices into the main window's cdsResumo_Arquivos, whose
 * NOME_DESTINO values this code rewrites.
 */
#include "delivery/UnitDlgSalvaArquivos.h"

#include "common/ErroSistema.h"
#include "common/LeituraArquivo.h"
#include "common/UnitUtils.h"
#include "delivery/LeiauteFmt.h"
#include "delivery/NomesEntrega.h"

namespace zot {

namespace fs = std::filesystem;

namespace {

// Shown by DefineCodigoTipo when the listed files have any validation error.
constexpr const char* kErrosImpedemTransmissao =
    "Não será possível gerar o arquivo de transmissão para o Trelix para o Estabelecimento e\n"
    "período selecionado em virtude da existência de ERRO(S) durante o procedimento de Validação.\n"
    "Verifique os erros existentes através do botão \"Resultado da Validação\" ou dos relatórios de\n"
    "mensagens da validação.   Efetue a correção dos problemas apontados e repita o procedimento \n"
    "de validação para geração do arquivo de transmissão.";

// The enum value is used directly as the index into habilitada_.
int Indice(FormaEntrega forma) { return static_cast<int>(forma); }

}  // namespace

// A delivery save turns a ready period into GravadoEntrega and a transmission-saved one into
// GravadoAmbos, and a transmission save mirrors this; any other status, including a repeat of the
// same save, is kept.
StatusPeriodo NovoStatus(TipoSalvamento tipo, StatusPeriodo status) {
    if (tipo == TipoSalvamento::Entrega) {
        if (status == StatusPeriodo::ProntoParaSalvar) return StatusPeriodo::GravadoEntrega;
        if (status == StatusPeriodo::GravadoTransmissao) return StatusPeriodo::GravadoAmbos;
    } else {
        if (status == StatusPeriodo::ProntoParaSalvar) return StatusPeriodo::GravadoTransmissao;
        if (status == StatusPeriodo::GravadoEntrega) return StatusPeriodo::GravadoAmbos;
    }
    return status;
}

TFormDlgSalvaArquivos::TFormDlgSalvaArquivos(TFormValidacao& janela, Transacao& leiautes,
                                             std::vector<std::size_t> arquivos)
    : janela_(janela), leiautes_(leiautes), arquivos_(std::move(arquivos)) {}

// ---- Set-up ---------------------------------------------------------------------

void TFormDlgSalvaArquivos::DefineTipoValidacao(std::optional<ModoValidacao> tipo) {
    tipoValidacao_ = tipo;
    // NORVA files cannot take the delivery form and start with Original selected; delimited files
    // cannot either, and start with nothing selected so the user must choose; other kinds are left
    // as they are.
    if (tipoValidacao_ == ModoValidacao::ArquivosNorva) {
        habilitada_[Indice(FormaEntrega::Entrega)] = false;
        selecionada_ = FormaEntrega::Original;
    } else if (tipoValidacao_ == ModoValidacao::Delimitados) {
        habilitada_[Indice(FormaEntrega::Entrega)] = false;
        selecionada_.reset();
    }
}

void TFormDlgSalvaArquivos::DefineCodigoTipo(std::string codigo) {
    codigoTipo_ = std::move(codigo);
    // An empty type code disables both transmission forms, and no errors are counted.
    const bool transmite = !codigoTipo_.empty();
    habilitada_[Indice(FormaEntrega::Original)] = transmite;
    habilitada_[Indice(FormaEntrega::Retificador)] = transmite;
    if (!transmite) return;
    std::int64_t erros = 0;
    // QTD_ERROS is summed over the listed rows; at() throws if an index falls outside the summary.
    for (std::size_t i : arquivos_) erros += janela_.cdsResumo_Arquivos().Linhas().at(i).QTD_ERROS;
    // Any error disables both transmission forms and warns once; for NORVA or delimited files,
    // where delivery is already off, no form stays enabled and OK cannot be pressed.
    if (erros > 0) {
        habilitada_[Indice(FormaEntrega::Original)] = false;
        habilitada_[Indice(FormaEntrega::Retificador)] = false;
        janela_.ui().MostraMensagem(kErrosImpedemTransmissao);
    }
}

void TFormDlgSalvaArquivos::DefineSemMovimento(bool semMovimento) {
    semMovimento_ = semMovimento;
    if (!semMovimento) return;
    // Original is forced even if DefineCodigoTipo disabled it, which leaves OK off; the caption
    // gets no space, e.g. "Arquivos ref. X(SEM MOVIMENTO)".
    habilitada_[Indice(FormaEntrega::Entrega)] = false;
    selecionada_ = FormaEntrega::Original;
    CaptionGrupo += "(SEM MOVIMENTO)";
}

// ---- Options and the receipt number -------------------------------------------------

bool TFormDlgSalvaArquivos::Seleciona(FormaEntrega forma) {
    // A disabled form cannot be chosen, and the current selection is kept.
    if (!Habilitada(forma)) return false;
    selecionada_ = forma;
    return true;
}

Resultado TFormDlgSalvaArquivos::DefineNumeroRecibo(std::string numero) {
    numeroRecibo_ = std::move(numero);
    // Acceptance is cleared before any check, so a bad edit after an accepted number disables OK
    // for the rectifying form.
    reciboAceito_ = false;
    if (numeroRecibo_.empty()) return Resultado::Falha("Número de recibo deve ser informado");
    // A yearly period counts as month 00.
    const std::string periodo = Periodo.size() == 4 ? Periodo + "00" : Periodo;
    if (!NumeroRecibo.ValidaNumeroRecibo(numeroRecibo_, Estabelecimento, periodo, codigoTipo_))
        return Resultado::Falha(
            "Número de recibo inválido ou o recibo não se refere a este estabelecimento/competência");
    // Only the two characters at position 16 being "01", "02" or "21" are accepted; any other
    // value asks for the original receipt's number.
    const std::string conteudo = numeroRecibo_.substr(16, 2);
    if (conteudo != "01" && conteudo != "02" && conteudo != "21")
        return Resultado::Falha("Deve ser informado o número do recibo original");
    reciboAceito_ = true;
    return Resultado::Sucesso();
}

bool TFormDlgSalvaArquivos::OkHabilitado() const {
    if (!selecionada_ || !Habilitada(*selecionada_)) return false;
    // The rectifying form also needs an accepted receipt number; other forms need only to be
    // selected and enabled.
    return selecionada_ != FormaEntrega::Retificador || reciboAceito_;
}

std::vector<std::string> TFormDlgSalvaArquivos::ArquivosListados() const {
    std::vector<std::string> r;
    // Names are listed in the order of arquivos_.
    for (std::size_t i : arquivos_) r.push_back(janela_.cdsResumo_Arquivos().Linhas().at(i).NOME_ORIGINAL);
    return r;
}

// ---- OK -------------------------------------------------------------------------

bool TFormDlgSalvaArquivos::btnOKClick() {
    if (!OkHabilitado()) return false;
    if (*selecionada_ == FormaEntrega::Entrega) {
        if (!SalvaArquivosParaEntrega()) return false;
        AtualizaStatus(TipoSalvamento::Entrega);
        return true;
    }
    // The transmission file; the status advances only when it is complete.
    if (!janela_.janelas.salvaArquivoTrelix) {
        janela_.ui().MostraMensagem(kTransmissaoIndisponivel);
        return false;
    }
    // Only the rectifying form passes the receipt number on; Original passes an empty one.
    const std::string recibo = *selecionada_ == FormaEntrega::Retificador ? numeroRecibo_ : std::string();
    if (!janela_.janelas.salvaArquivoTrelix(*this, recibo)) return false;
    AtualizaStatus(TipoSalvamento::Transmissao);
    return true;
}

// Every file is checked against the hash it was validated with, copied and
// given its layout file; the summary learns the new names only when all of
// them were saved. A failure removes the half-made folder, so that nothing
// incomplete is taken to a medium, and the rows that pointed into it (a
// former save of the same folder) lose their destination.
bool TFormDlgSalvaArquivos::SalvaArquivosParaEntrega() {
    Interacao& ui = janela_.ui();
    const LinhaResumoPeriodo* periodo = janela_.PeriodoFocado();
    const LinhaTipo* tipo = janela_.TipoAtual();
    // Nothing is saved without a focused period, a current type and at least one file.
    if (!periodo || !tipo || arquivos_.empty()) return false;
    const fs::path pasta = MontaNomePastaDestino(janela_.caminhos().gravados, periodo->BASE_DADOS, tipo->IDENTIFICACAO);

    std::error_code erro;
    // Declining either question leaves the folder and the summary untouched.
    const bool pergunta =
        fs::exists(pasta, erro)
            ? ui.Pergunta("A pasta de destino (" + pasta.string() + ") já existe.\n"
                          "Para prosseguir é necessário excluir os arquivos nela existentes\n"
                          "Confirma a exclusão da pasta? ")
            : ui.Pergunta("Os arquivos serão renomeados e copiados para a pasta " + pasta.string() + "\nProsseguir?");
    if (!pergunta) return false;
    // A failure here stops the save before any file is copied.
    if (auto r = RecriaPasta(pasta); !r) {
        ui.MostraMensagem(r.mensagem());
        return false;
    }

    ResumoArquivos& resumo = janela_.cdsResumo_Arquivos();
    std::vector<std::string> destinos;
    ui.CursorOcupado(true);
    // destinos is filled in the order of arquivos_, so the loop below pairs them by position.
    for (std::size_t i : arquivos_) {
        const LinhaResumoArquivo& linha = resumo.Linhas().at(i);
        const std::string nome = MontaNomeArquivoDestino(linha.BASE_DADOS, linha.ID_REGISTRO, tipo->IDENTIFICACAO,
                                                         tipoValidacao_, linha.IDENTIFICACAO);
        if (!SalvaArquivo(linha, pasta, nome)) {
            ui.CursorOcupado(false);
            // Removal errors are ignored; only rows whose destination's parent is exactly this
            // folder are cleared.
            fs::remove_all(pasta, erro);
            for (std::size_t j : arquivos_)
                if (fs::path(resumo.Linhas().at(j).NOME_DESTINO).parent_path() == pasta) resumo.DefineNomeDestino(j, "");
            return false;
        }
        destinos.push_back((pasta / nome).string());
    }
    // The summary is written only after every file was saved.
    for (std::size_t k = 0; k < arquivos_.size(); ++k) resumo.DefineNomeDestino(arquivos_[k], destinos[k]);
    ui.CursorOcupado(false);

    ui.MostraMensagem(std::string(arquivos_.size() == 1 ? "O arquivo foi salvo na pasta "
                                                        : "Os arquivos foram salvos na pasta ") +
                      pasta.string() +
                      "\nPara cada arquivo foi gerado também o arquivo de leiaute das informações (.fmt)."
                      "\nEfetue a cópia de todos os arquivos da pasta para um CD/DVD, emita o recibo de entrega e "
                      "\ndemais relatórios de acompanhamento e apresente ao Auditor-Fiscal responsável pela "
                      "intimação.");
    return true;
}

bool TFormDlgSalvaArquivos::SalvaArquivo(const LinhaResumoArquivo& linha, const fs::path& pasta,
                                         const std::string& nome) {
    Interacao& ui = janela_.ui();
    // An empty hash from validation means the file could not be read then, so it is refused before
    // being read again.
    if (linha.HASH.empty()) {
        ui.MostraMensagem("O arquivo " + linha.NOME_ORIGINAL +
                          " não pôde ser lido na validação e não pode ser salvo para entrega.");
        return false;
    }
    std::string hash;
    try {
        ui.MostraStatus("Calculando hash do arquivo " + fs::path(linha.NOME_ORIGINAL).filename().string() + "...");
        // Read without a progress callback, so this hash cannot be cancelled.
        hash = MD5Arquivo(linha.NOME_ORIGINAL);
        ui.MostraStatus("");
    } catch (const ErroArquivo& e) {
        ui.MostraStatus("");
        ui.MostraMensagem(e.what());
        return false;
    }
    // Any difference from the hash stored at validation refuses the save, so a file changed after
    // validation cannot be delivered.
    if (hash != linha.HASH) {
        ui.MostraMensagem("O arquivo " + linha.NOME_ORIGINAL + " foi alterado depois da validação.\n"
                          "Valide os arquivos novamente antes de salvá-los para entrega.");
        return false;
    }
    // The data goes to the name plus ".txt" and the layout to the name plus ".fmt", e.g. "X.txt"
    // and "X.fmt".
    if (auto r = CopiaArquivo(linha.NOME_ORIGINAL, pasta / (nome + ".txt")); !r) {
        ui.MostraMensagem(r.mensagem());
        return false;
    }
    const LinhaTipoAux* registro = janela_.cdsTiposAux().Localiza(linha.ID_REGISTRO);
    // An unknown record type falls back to the default layout.
    const std::string leiaute = registro ? registro->LAYOUT : std::string(LinhaTipoAux::kLeiautePadrao);
    std::vector<std::string> linhas;
    Resultado r = GravaLeiauteFmt(janela_.regras().transacao(), leiautes_, linha.ID_REGISTRO, linha.IDENTIFICACAO,
                                  leiaute, FormaFmt::Entrega, linhas);
    // The layout file is written only if its lines were built; either failure shows its message.
    if (r) r = SalvaArquivoFmt(pasta / (nome + ".fmt"), linhas);
    if (!r) {
        ui.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
}

void TFormDlgSalvaArquivos::AtualizaStatus(TipoSalvamento tipo) {
    // Only the three period-based kinds have period rows, so other saves change no status.
    if (tipoValidacao_ != ModoValidacao::LarguraFixaComTabelas && tipoValidacao_ != ModoValidacao::Delimitados && tipoValidacao_ != ModoValidacao::LarguraFixa)
        return;
    ResumoPeriodos& periodos = janela_.cdsResumoNTX15();
    for (std::size_t i = 0; i < periodos.Linhas().size(); ++i) {
        const LinhaResumoPeriodo& p = periodos.Linhas()[i];
        // Every period row with the dialog's establishment and period description is updated, not
        // only the focused row.
        if (zot::Estabelecimento(p) != Estabelecimento || DescPeriodo(p) != DescricaoPeriodo) continue;
        const StatusPeriodo novo = NovoStatus(tipo, p.STATUS);
        // A row is written only when its status actually changes.
        if (novo != p.STATUS) periodos.DefineStatus(i, novo);
    }
}

}  // namespace zot
