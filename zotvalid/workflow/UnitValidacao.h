#pragma once
// The main window's logic without the window (`TFormValidacao`): the type
// page, the file page with its file list, the start of a run and the summary
// page. A view shows the state read from here and calls the operations; the
// user is reached only through the interaction interface, and the windows
// that the Parts open from here (identification, add-files dialog, totals,
// findings viewer, documents) through the hooks in `janelas`.
//
// The run itself (preparation of the model database, the period-based and
// NORVA runs) is plugged in as `execucao`: "Validar Arquivo(s)" checks what
// it must, builds the model database path and hands over to it.
#include "workflow/AlvoValidacao.h"
#include "app/BancoRegras.h"
#include "workflow/ChaveIdentificacao.h"
#include "app/Empresa.h"
#include "app/Interacao.h"
#include "workflow/LimpezaBases.h"
#include "workflow/ListaArquivos.h"
#include "app/PastaPrograma.h"
#include "workflow/Periodos.h"
#include "workflow/Resumos.h"
#include "workflow/TiposValidacao.h"
#include "workflow/TravaValidacao.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

class TFormAdicionaArquivos;
class TFormDlgSalvaArquivos;
class TFormValidacao;

enum class PaginaValidacao { Tipos, Arquivos, Resumo };

// The summary grid's view: periods (types "2", "8", "9") or files ("0", "1").
enum class VisaoResumo { Periodos, Arquivos };

// One of the two add buttons of the file page.
struct BotaoAdicionar {
    std::string texto;
    std::string dica;
    bool figuraPasta = false;  // the folder picture instead of the files picture
    bool habilitado = false;
};

// The buttons of the summary page, for the focused row.
struct BotoesResumo {
    bool resultado = false;         // "Resultado da Validação"
    bool confirmarTotais = false;   // "Confirmar Totais Cfop"
    bool salvar = false;            // "Salvar Arquivo(s)"
    bool recibo = false;            // "Recibo de Entrega"
    bool outrosRelatorios = false;  // "Outros Relatórios"
    std::string textoConfirmar = "Confirmar Totais Cfop";
};

// What a NORVA file's test hands back when the file may be added.
struct TNorvaInfo {
    std::optional<std::chrono::year_month_day> DataInicial;
    std::optional<std::chrono::year_month_day> DataFinal;
    std::string Versao;
    std::string Conteudo;
    std::int16_t IndiceImagem = 0;
    std::int64_t QtdLinhas = 0;
};

// The windows other Parts build, as the main window opens them.
struct JanelasValidacao {
    // Company identification: edits `registro`; without full editing the
    // CNPJ, name, state and several-registrations fields are closed. True
    // when the user saved.
    std::function<bool(Empresa& registro, bool edicaoCompleta)> identificacaoEmpresa;
    // The add-files dialog, shown modally.
    std::function<void(TFormAdicionaArquivos& dialogo)> adicionaArquivos;
    // The totals window of a period's database: kind '1' per CFOP, '8'
    // pension totals. True when the user confirmed.
    std::function<bool(char tipo, const std::string& cabecalho, const std::filesystem::path& base)> resumoTotais;
    // The findings viewer over the given file-summary rows of a database.
    std::function<void(const std::string& titulo, const std::filesystem::path& base, std::optional<ModoValidacao> tipoValidacao,
                       const std::vector<LinhaResumoArquivo>& arquivos)>
        mensagens;
    // The dialog "Salvar Arquivo(s)" (delivery/UnitDlgSalvaArquivos.h),
    // shown modally. True when it was closed by an OK that saved.
    std::function<bool(TFormDlgSalvaArquivos& dialogo)> salvaArquivos;
    // The transmission file of the dialog's files (Original, or Retificador
    // with the receipt number rectified). True when it was generated.
    std::function<bool(TFormDlgSalvaArquivos& dialogo, const std::string& reciboOriginal)> salvaArquivoTrelix;
    // Opens a document with the system's application for it.
    std::function<void(const std::filesystem::path& documento)> abreDocumento;
    // "Recibo de Entrega" and "Outros Relatórios" of the summary: the receipt
    // of the summary's files and the reports of the focused row.
    std::function<void()> reciboEntrega;
    std::function<void()> outrosRelatorios;
};

// How the last "Validar Arquivo(s)" ended, as the summary page tells it.
enum class SituacaoValidacao {
    NaoIniciada,  // nothing was run yet
    Concluida,    // went to its end
    Cancelada,    // the user confirmed "Cancelar Validação?"
    Falhou,       // stopped or spoilt by a failure (database, file, hash)
    Recusada,     // did not start (another run in the folder, a bad period, the preparation)
};

struct DesfechoValidacao {
    SituacaoValidacao situacao = SituacaoValidacao::NaoIniciada;
    std::vector<std::string> falhas;  // every failure's text, as the user was shown it
};

// The run of a validation for the chosen type, given the model database's
// path: preparation, then the run by kind. True when it went to its end.
using ExecucaoValidacao = std::function<bool(TFormValidacao& janela, const std::filesystem::path& modelo)>;

class TFormValidacao {
public:
    TFormValidacao(Interacao& ui, BancoRegras& regras, std::optional<Empresa>& empresa, Caminhos caminhos);

    JanelasValidacao janelas;
    AlvoValidacao alvo;
    ExecucaoValidacao execucao;
    // How the last run ended; the run sets it.
    DesfechoValidacao desfecho;
    std::function<std::chrono::year_month_day()> hoje = DataLocalHoje;

    Interacao& ui() { return ui_; }
    BancoRegras& regras() { return regras_; }
    const Caminhos& caminhos() const { return caminhos_; }
    std::optional<Empresa>& empresa() { return empresa_; }
    // The company's CNPJ; empty without a record.
    std::string CnpjEmpresa() const;

    // ---- In-memory tables ----
    TabelaTipos& cdsTipos() { return cdsTipos_; }
    TabelaTiposAux& cdsTiposAux() { return cdsTiposAux_; }
    ListaArquivos& cdsArqSelecionados() { return cdsArqSelecionados_; }
    ResumoArquivos& cdsResumo_Arquivos() { return cdsResumo_Arquivos_; }
    ResumoRegistros& cdsResumo_Registros() { return cdsResumo_Registros_; }
    ResumoPeriodos& cdsResumoNTX15() { return cdsResumoNTX15_; }

    // ---- Pages and the side panel ----
    PaginaValidacao Pagina() const { return pagina_; }
    bool NovaValidacaoHabilitada() const { return pagina_ != PaginaValidacao::Tipos; }
    // The group "Identificação do Contribuinte" and its "  Editar  " button.
    bool IdentificacaoHabilitada() const { return pagina_ != PaginaValidacao::Resumo; }
    void ExibeMensagemNaStatusBar(const std::string& texto) { ui_.MostraStatus(texto); }

    // ---- Type page ----
    void CarregaTiposCadastrados(const std::vector<TipoValidacao>& tipos);
    // The selected nodes of the type tree (their ID_TIPO).
    void cxTreeTiposSelectionChanged(std::vector<std::string> selecionados);
    bool AvancarHabilitado() const;
    void cxTreeTiposDblClick();
    // "Avançar" for the selected type; true when the file page opened.
    bool cxBtTiposAvancarClick();
    // Selects a type and presses "Avançar".
    bool Avanca(std::string_view idTipo);
    // May the company use the selected type (shows why not).
    bool VerificaCompatibilidadeTipo() { return VerificaCompatibilidadeTipo(CnpjEmpresa()); }
    // The same for a CNPJ/CPF being edited, before it is stored.
    bool VerificaCompatibilidadeTipo(const std::string& cnpj);
    // The chosen type; null before "Avançar".
    const LinhaTipo* TipoAtual() const;
    std::optional<ModoValidacao> TipoValidacaoAtual() const;  // empty before a type is chosen

    // ---- File page ----
    const std::string& CaptionGrupoArquivos() const { return captionGrupoArquivos_; }
    const BotaoAdicionar& BotaoTabelas() const { return botaoTabelas_; }
    const BotaoAdicionar& BotaoPeriodo() const { return botaoPeriodo_; }
    // `ConfiguraBotaoValidar`: "Prosseguir" (picture on the right) for type
    // "0", else "Validar arquivo(s)".
    std::string TextoBotaoValidar() const;
    bool FiguraValidarDireita() const;
    bool RemoverHabilitado() const;  // `AtivaBotaoExcluir`
    bool ValidarHabilitado() const;  // `AtivaBotaoValidar`
    void FocaNo(std::string identificacao) { noFocado_ = std::move(identificacao); }
    const std::string& NoFocado() const { return noFocado_; }

    // The add buttons: the first (`cxBtTabelas`) or the second (`cxBtPeriodo`).
    void cxBtTabelasClick(bool segundoBotao);
    void NTX15_AbreJanelaAdicionarArquivos(char modo);
    void AtualizaSeparadorCSVTipoAtual(std::string separador);
    void IncluiArquivos();
    void IncluiPastas();
    // Every file under a folder, recursively, as type "0" takes them: visible
    // writable regular files and the files of visible sub-folders, in the
    // order the file system lists them. A folder that cannot be read is
    // reported and skipped; a folder met again through a link is skipped.
    std::vector<std::filesystem::path> AdicionaArquivosDaPasta(const std::filesystem::path& pasta);
    // File rows of types "0" and "1"; the number added.
    int AdicionaListaDeArquivos(const std::vector<std::filesystem::path>& caminhos);
    bool VerificaDuplicidade(const std::filesystem::path& caminho) const;
    void cxBtRemoverClick();
    // The completeness test of type "2", its message shown.
    bool NTX15_VerificaDependencia();

    // "Validar Arquivo(s)".
    void cxBtValidarClick();
    // Makes this window the only run of its program folder (the lock of
    // "temp", kept until the databases are removed) and removes what runs
    // that never cleaned up left there. False, with the message shown, when
    // another run holds the folder.
    bool ReservaPastaTemp();
    // A temporary database the run has just created: the clean-up removes it
    // even when no summary row names it.
    void RegistraBaseTemporaria(std::filesystem::path base) { basesCriadas_.push_back(std::move(base)); }
    // The program ends at once (a signal): the databases of "temp" go when
    // this window holds the folder. Safe to call from another thread.
    void ExcluiBasesAoInterromper() const;
    void SEMVALIDACAO_AdicionaArquivos();
    // The model database of the chosen type: temp + BASE_MODELO + "_" + CNPJ + ".tmp".
    std::filesystem::path CaminhoBaseModelo() const;

    // "  Editar  " beside the company name.
    void cxDBButtonEdit1PropertiesButtonClick();
    bool AbreFormIdentificacaoEmpresa(bool edicaoCompleta);
    // "Voltar".
    void cxBtVoltarClick();

    // ---- NORVA files ----
    // The test of a NORVA file when it is added (shows why it may not be).
    bool NORVA_TestaArquivo(const std::filesystem::path& caminho, TNorvaInfo& info);
    // Fills the company record from a NORVA file and lets the user complete
    // it; true when the user saved.
    bool AtualizaIdentificacaoEmpresa(const std::string& cnpj, const std::string& nome, const std::string& uf);

    // ---- Summary page ----
    // Recreates the file and record summaries (the file summary's databases
    // are removed first), and the period summary.
    void RecriaResumos();
    void RecriaResumoPeriodos() { cdsResumoNTX15_.Limpa(); focoPeriodo_ = 0; }
    void ExibeAbaResumo();
    VisaoResumo Visao() const;
    void FocaPeriodo(std::size_t indice) { focoPeriodo_ = indice; }
    void FocaArquivoResumo(std::size_t indice) { focoArquivo_ = indice; }
    const LinhaResumoPeriodo* PeriodoFocado() const;
    const LinhaResumoArquivo* ArquivoResumoFocado() const;
    BotoesResumo Botoes() const;
    // "Confirmar Totais Cfop" for the focused period; true when confirmed.
    bool cxBtConfirmarTotaisClick();
    std::string CabecalhoConfirmacaoTotais() const;
    // The gate before the focused period's files are saved: every state
    // registration of the establishment and period has its totals confirmed
    // (ready to save, or saved already).
    bool NTX15_PermiteSalvarArquivos();
    // "Resultado da Validação": the focused row's database and its files with findings.
    void cxBtLogClick();
    // "Recibo de Entrega" and "Outros Relatórios", while their buttons are
    // enabled: through `janelas`. False when nothing was opened.
    bool cxBtReciboClick();
    bool cxBtRelatoriosClick();
    std::vector<LinhaResumoArquivo> ArquivosComMensagens(const std::string& base) const;
    void ExcluiBasesTemporarias();
    void cxBtNovaValidacaoClick();
    // The documents of the side panel.
    void AbreArquivoPDF(const std::filesystem::path& documento);
    void cxButton2Click() { AbreArquivoPDF(caminhos_.documentos / "Faq ZOT.PDF"); }
    void cxButton3Click() { AbreArquivoPDF(caminhos_.documentos / "Ajuda ZOT.PDF"); }
    void cxButton4Click() { AbreArquivoPDF(caminhos_.documentos / "ALTERACOES ZOT.PDF"); }
    // "Fechar": true when the user confirmed; the caller then closes.
    bool cxButton1Click();
    // Closing the window: the temporary databases go.
    void FormClose();

private:
    void MudaPagina(PaginaValidacao pagina);
    bool PorPeriodo() const;
    const LinhaTipo* TipoSelecionado() const;
    bool CarregaTiposAux(const LinhaTipo& tipo);
    void ListaPasta(const std::filesystem::path& pasta, std::vector<std::filesystem::path>& arquivos,
                    std::vector<std::filesystem::path>& visitadas);

    Interacao& ui_;
    BancoRegras& regras_;
    std::optional<Empresa>& empresa_;
    Caminhos caminhos_;

    TabelaTipos cdsTipos_;
    TabelaTiposAux cdsTiposAux_;
    ListaArquivos cdsArqSelecionados_;
    ResumoArquivos cdsResumo_Arquivos_;
    ResumoRegistros cdsResumo_Registros_;
    ResumoPeriodos cdsResumoNTX15_;

    PaginaValidacao pagina_ = PaginaValidacao::Tipos;
    std::vector<std::string> selecionados_;
    std::string idTipoAtual_;
    std::string captionGrupoArquivos_;
    BotaoAdicionar botaoTabelas_;
    BotaoAdicionar botaoPeriodo_;
    std::string noFocado_;
    std::size_t focoPeriodo_ = 0;
    std::size_t focoArquivo_ = 0;
    std::string textoConfirmar_ = "Confirmar Totais Cfop";
    TravaValidacao trava_;
    std::vector<std::filesystem::path> basesCriadas_;
};

}  // namespace zot
