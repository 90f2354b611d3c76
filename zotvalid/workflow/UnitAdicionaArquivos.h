#pragma once
// The add-files dialog's logic without the window (`TFormAdicionaArquivos`):
// one line per record type of the mode, grouped on tabs; which lines may
// take a file (obligatory and incompatible files); the screening of each
// chosen file by the text-file pre-checks, whose verdict colours the line's
// label and whose warnings (a file plainly in UTF-8) are shown once when the
// file is taken; automatic identification of the other files in the chosen file's
// folder; the period, the state registration and the period without
// movement; and OK, which writes the period's rows into the main window's
// file list.
//
// The main window creates the dialog, sets it up and hands it to its view
// (or to the command line), which reads the state below and calls the
// operations. Lines are numbered from 0.
#include "workflow/UnitValidacao.h"
#include "engine/VerificaArquivoTexto.h"
#include "workflow/AjusteLeiaute.h"
#include "workflow/UnitDlgPeriodo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zot {

// Colour of a line's label: no file, a file with a correct layout (navy, as
// "Layout OK"), a file whose layout needs adjusting (red, as "Ajustar Leiaute").
enum class CorRotulo { Preto, LayoutOk, AjustarLeiaute };

// One line of the dialog: a record type and its file chooser.
struct TSelecaoArquivos {
    std::string IdRegistro;
    std::string Descricao;          // label, file-dialog title, entry of the layout error list
    std::string DescricaoResumida;  // CONTEUDO of the file's row
    std::int32_t TamanhoLinha = 0;  // expected line length
    std::int32_t PosicaoData = 0;   // column of a DDMMYYYY date in the first line; 0 or less: none
    std::string ArquivosObrigatorios;
    std::string ArquivosIncompativeis;
    std::string ExigePeriodo;       // "S" or "N"
    std::int32_t Ordem = 0;
    std::vector<std::string> CamposCSV;  // expected header of a delimited file (type "8")
    std::string NomeLeiaute;        // "Padrão" or a user layout

    // The chooser: its fixed list of paths (an empty entry lets the user
    // unchoose) and the chosen file.
    std::vector<std::string> Lista;
    std::string Arquivo;
    bool EscolhaHabilitada = false;
    bool BotaoArquivoHabilitado = false;
    bool BotaoLeiauteHabilitado = false;
    CorRotulo Cor = CorRotulo::Preto;

    std::int16_t Status = -1;       // the pre-check's verdict; -1 no file
    std::int64_t QtdLinhas = 0;
    std::int16_t IndiceImagem = 0;
    std::int16_t Aba = 0;           // tab number
    int LinhaNaAba = 0;             // row on its tab, from 1

    bool TemArquivo() const { return !Arquivo.empty(); }
};

class TFormAdicionaArquivos {
public:
    // `FormCreate`: no period; the state-registration group when the company
    // has several registrations; no options group for types "9" and "8".
    explicit TFormAdicionaArquivos(TFormValidacao& janela);

    // ---- Set-up by the main window ----
    void DefineModo(char modo);  // 'S' a period's files, 'N' the auxiliary tables
    void DefinePermiteSemMovimento(const std::string& permiteSM);
    void DefinePeriodicidade(std::string periodicidade) { periodicidade_ = std::move(periodicidade); }
    void DefineSeparadorCSV(std::string separador) { separadorCSV_ = std::move(separador); }
    void DefineCaptionGrupoArquivos(std::string caption) { captionGrupoArquivos_ = std::move(caption); }

    // ---- State a view shows ----
    char Modo() const { return modo_; }
    const std::string& Caption() const { return caption_; }
    // The company's CNPJ (or CPF) as shown, and its name; empty without a company.
    std::string CnpjEmpresa() const;
    std::string NomeEmpresa() const;
    const std::string& CaptionGrupoArquivos() const { return captionGrupoArquivos_; }
    const std::vector<std::string>& Abas() const { return abas_; }
    const std::vector<TSelecaoArquivos>& Linhas() const { return linhas_; }
    std::optional<std::size_t> LinhaDoRegistro(std::string_view idRegistro) const;
    bool GrupoInscricaoVisivel() const { return grupoInscricaoVisivel_; }
    const std::string& MascaraInscricao() const { return mascaraInscricao_; }
    const std::string& InscricaoEstadual() const { return inscricaoEstadual_; }
    bool GrupoPeriodoVisivel() const { return modo_ == 'S'; }
    int Periodo() const { return periodo_; }
    const std::string& TextoPeriodo() const { return textoPeriodo_; }
    const std::string& Periodicidade() const { return periodicidade_; }
    bool OpcaoSemMovimentoVisivel() const { return semMovimentoVisivel_; }
    bool OpcaoSemMovimentoHabilitada() const { return semMovimentoHabilitado_; }
    bool SemMovimento() const { return semMovimento_; }
    bool GrupoOpcoesVisivel() const { return grupoOpcoesVisivel_; }
    bool IdentificacaoAutomatica() const { return identificacaoAutomatica_; }
    bool OkHabilitado() const { return okHabilitado_; }
    // The separator of delimited files, identified by the first file screened.
    const std::string& SeparadorCSV() const { return separadorCSV_; }
    const std::vector<std::string>& PeriodosDefinidos() const { return periodosDefinidos_; }

    // ---- Operations ----
    // The state-registration field. The mask's literals (dots, dashes,
    // slashes, spaces) are not part of the value and go, as the masked field
    // drops them. Refused with the field's message.
    bool DefineInscricaoEstadual(const std::string& inscricao);
    void DefineIdentificacaoAutomatica(bool ativa) { identificacaoAutomatica_ = ativa && grupoOpcoesVisivel_; }

    // The period dialog may open: with several registrations the state
    // registration comes first.
    bool PodeEscolherPeriodo();
    // The period dialog's state for this type: the years of its first and
    // last periods (up to the current year without a last one), its
    // periodicity, and the period already chosen, if any.
    TFormDlgPeriodo DialogoPeriodo() const;
    // The period the period dialog gave: yyyy a year, yyyymm a month. True
    // when the dialog now has that period.
    bool EscolhePeriodo(int periodo);
    // The same date range texts as the period field: "Não informado", or
    // "01/01/yyyy até 31/12/yyyy", or the month's first and last day.
    static std::string TextoDoPeriodo(int periodo);

    // The choose-file button of a line: asks for a file.
    void cxBtPadraoClick(std::size_t linha);
    // A file chosen for a line through its button; true when the line took it.
    bool EscolheArquivo(std::size_t linha, const std::filesystem::path& arquivo);
    // A pick from a line's chooser: one of its listed paths, or the empty entry.
    bool SelecionaArquivo(std::size_t linha, const std::string& arquivo);
    // "Sem Movimento no período".
    bool DefineSemMovimento(bool semMovimento);
    // The layout dialog confirmed for a line: its layout name, the expected
    // line length and the column of the period date (0: none).
    bool AjustaLeiaute(std::size_t linha, const std::string& nomeLeiaute, std::int32_t tamanhoLinha,
                       std::int32_t posicaoData);
    // The same for a user layout of the layout database: the line length and
    // the date column are those of the layout (`CalculaAjusteLeiaute`).
    bool AjustaLeiaute(std::size_t linha, const std::string& nomeLeiaute, Transacao& leiautes);
    // OK: writes the period's rows into the file list; true when it did (the
    // dialog then closes).
    bool cxBtOkClick();

    // `VerificaDataOK`: the date in the first line (raw bytes) against the
    // period: 1 inside or not checked, 0 outside, -1 no valid date.
    int VerificaDataOK(std::string_view primeiraLinha, std::size_t linha) const;

private:
    void CriaComponentes();
    void VerificaPeriodosDefinidos();
    void ExibeArquivosPeriodo(const std::string& periodo);
    void HabilitaCombos();
    bool VerificaArquivosObrigatorios(const std::string& lista) const;
    bool DesabilitaComboArquivosIncompativeis(std::size_t linha) const;
    void AtivaBotaoOK();
    void ConfiguraLabel(std::size_t linha);
    void LimpaCombo(std::size_t linha, bool habilita);
    bool VerificaDuplicidade(const std::string& arquivo, std::size_t linha) const;
    void RealizaBuscaAutomatica(const std::string& arquivo, std::size_t linha);
    void DefinePeriodo(int periodo);
    bool AtualizaDadosTabelaTiposAux(std::size_t linha);
    // The pre-check of a file for a line: fixed width, or CSV for type "8".
    VerificacaoArquivo Examina(std::size_t linha, const std::string& arquivo, bool exibeMensagens, bool arquivoTodo);
    void MostraAvisos(const std::string& arquivo, const VerificacaoArquivo& verificacao);
    std::string ChavePeriodo() const;  // P: the period code with the state registration
    std::string CodigoPeriodo() const; // K
    bool Delimitado() const;

    TFormValidacao& janela_;
    Interacao& ui_;
    const std::string idTipo_;
    const std::optional<ModoValidacao> tipoValidacao_;

    char modo_ = 'S';
    std::string caption_;
    std::string captionGrupoArquivos_;
    std::string permiteSM_;
    std::string periodicidade_;
    std::string separadorCSV_;
    int periodo_ = 0;
    std::string textoPeriodo_;
    std::vector<std::string> periodosDefinidos_;
    std::vector<std::string> abas_;
    std::vector<TSelecaoArquivos> linhas_;

    bool grupoInscricaoVisivel_ = false;
    std::string mascaraInscricao_;
    std::string inscricaoEstadual_;
    std::string ufEmpresa_;
    bool semMovimentoVisivel_ = true;
    bool semMovimentoHabilitado_ = true;
    bool semMovimento_ = false;
    bool grupoOpcoesVisivel_ = true;
    bool identificacaoAutomatica_ = true;
    bool okHabilitado_ = false;
    std::set<std::string> avisados_;  // files whose screening warnings were shown
};

// A value shown through an edit mask ("000.000.000.000;0;_"): the value's
// characters at the mask's "0"/"9" positions, literals between them.
std::string AplicaMascara(std::string_view valor, std::string_view mascara);

}  // namespace zot
