#pragma once
// The layout window's logic without the window (`TFormPersonalizaLayout`,
// "Leiaute do(s) arquivo(s)"): the fields of one record type's layout, the
// layout chooser ("Padrão" and the user layouts of the record type), new,
// cancel, save and the fields' own editing under their rules, the preview of
// the file cut by the layout on show, and OK, which hands back the expected
// line length and the date position.
//
// Opened by the add-files dialog (mode "2", the first lines of the chosen
// file) or by the findings viewer with a list of lines (modes "2", "8", "9",
// "1"), which shows just those lines and hides the field definitions.
//
// Layouts are read through the record importer alone (its default layout
// and SelecionaLeiaute); user layouts are written into the layout database
// in its transaction, committed when the window opens, around each save and
// when it closes. Questions and messages go through the interaction.
#include "app/Interacao.h"
#include "db/Transacao.h"
#include "engine/LayoutImportacao.h"
#include "layouts/CamposLeiaute.h"
#include "layouts/LeiautesUsuario.h"
#include "layouts/VisualizacaoLeiaute.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zot {

class TFormPersonalizaLayout {
public:
    // `regras` and `leiautes` must outlive the window's state.
    TFormPersonalizaLayout(Interacao& ui, Transacao& regras, Transacao& leiautes);
    // Commits the layout database's transaction.
    ~TFormPersonalizaLayout();
    TFormPersonalizaLayout(const TFormPersonalizaLayout&) = delete;
    TFormPersonalizaLayout& operator=(const TFormPersonalizaLayout&) = delete;

    // ---- Set-up, in this order ----
    // The validation type's code: '2' and '9' fixed width, '8' delimited, '1' NORVA.
    void DefineModoJanela(char modo);
    // The record type: its description, the chooser's layouts and, except
    // for NORVA, its default layout.
    void DefineTipoRegistro(const std::string& idRegistro);
    // The separator of a delimited file (mode '8'); ";" unless told.
    void DefineSeparadorCSV(std::string separador) { separador_ = std::move(separador); }
    // Only the lines of this list are shown; a list hides the field
    // definitions and closes the chooser and its buttons.
    void DefineLinhasVisualizacao(std::set<std::int64_t> linhas);
    void DefineArquivoVisualizacao(std::filesystem::path arquivo);
    // The layout to show: a name of the chooser (an unknown one falls back to
    // "Padrão" with a message); in mode '1' the NORVA record identifier.
    void DefineLeiauteInicial(const std::string& nome);

    // ---- State a view shows ----
    char Modo() const { return modo_; }
    const std::string& IdRegistro() const { return idRegistro_; }
    // "Tipo de Arquivo": the record type shortened, " - " and its description.
    const std::string& TextoTipoArquivo() const { return textoTipoArquivo_; }
    const std::vector<std::string>& OpcoesLeiaute() const { return opcoes_; }
    const std::string& LeiauteSelecionado() const { return selecionado_; }
    bool EscolhaHabilitada() const { return escolhaHabilitada_; }
    bool NovoHabilitado() const { return novoHabilitado_; }
    bool SalvarLeiauteHabilitado() const { return salvarHabilitado_; }
    bool CancelarLeiauteHabilitado() const { return cancelarHabilitado_; }
    bool OkHabilitado() const { return okHabilitado_; }
    // The field definitions are shown (not with a list of lines).
    bool CamposVisiveis() const { return linhas_.empty(); }
    // The table may be changed (a user layout, or a new one).
    bool TabelaEditavel() const { return editavel_; }
    bool ConstruindoNovo() const { return selecionado_ == kNovoLeiaute; }
    // Mode '1' shows no start and no decimals.
    bool PosicoesVisiveis() const { return modo_ != '1'; }

    const TabelaCampos& Campos() const { return campos_; }
    // The row being edited or inserted, if any.
    std::optional<std::size_t> LinhaEmEdicao() const { return editando_; }
    bool IncluirHabilitado() const { return editavel_ && !editando_; }
    bool ExcluirHabilitado() const { return editavel_ && !editando_ && !campos_.empty(); }
    bool SalvarCampoHabilitado() const { return editando_.has_value(); }
    bool CancelarCampoHabilitado() const { return editando_.has_value(); }
    // Whether a cell may be edited now.
    bool PodeEditar(std::size_t linha, ColunaCampo coluna) const;

    const std::filesystem::path& Arquivo() const { return arquivo_; }
    std::string TituloVisualizacao() const;
    DivisaoVisualizacao Divisao() const;
    const Visualizacao& Previa() const { return previa_; }
    // The preview's column captions, one per field.
    std::vector<std::string> TitulosVisualizacao() const;
    // The ruler over the raw lines, the field at `linha` marked.
    Regua ReguaDoCampo(std::optional<std::size_t> linha) const;

    // After OK: the expected line length and the date position; 0 before.
    std::int32_t TamanhoLinha() const { return resultado_.tamanhoLinha; }
    std::int32_t PosicaoData() const { return resultado_.posicaoData; }

    // ---- Operations ----
    // The chooser: loads the layout named and shows its fields.
    void SelecionaLeiaute(const std::string& nome);
    // "Incluir": a new row at the end, in edit.
    bool Incluir();
    // A value typed into a cell; begins the row's edit. Refused (message
    // shown, the row stays in edit) by the column's rule.
    bool EditaValor(std::size_t linha, ColunaCampo coluna, const std::string& texto);
    // "Salvar" of the field (post): may ask whether the later fields move.
    bool SalvaCampo();
    // "Cancelar" of the field: its values back, an inserted row removed.
    void CancelaCampo();
    // "Excluir": only fields added after the default ones, after the question.
    bool Exclui(std::size_t linha);

    // "cria um novo layout a partir do layout selecionado".
    bool NovoLeiaute();
    // "cancela as modificações efetuadas".
    bool CancelaLeiaute();
    // "salva o layout atual". A new layout takes `nomeNovo` (the input box's
    // answer; empty when cancelled).
    bool SalvaLeiaute(const std::string& nomeNovo = {});
    // OK: posts a row in edit and keeps the results; true when the window
    // may close as confirmed.
    bool Ok();

private:
    void CarregaCamposLeiaute();
    void MontaVisualizacao();
    void ReiniciaTransacao();
    void CarregaOpcoes();
    void AtualizaEstado();

    Interacao& ui_;
    Transacao& regras_;
    Transacao& leiautes_;
    std::unique_ptr<TLayoutImportacao> importador_;

    char modo_ = '2';
    std::string idRegistro_;
    std::string nomeInicial_;
    std::string textoTipoArquivo_;
    std::string separador_ = ";";
    std::set<std::int64_t> linhas_;
    std::filesystem::path arquivo_;

    std::vector<std::string> opcoes_;
    std::string selecionado_;
    std::string lembrado_;  // the layout on show when a new one was begun
    bool escolhaHabilitada_ = true;
    bool novoHabilitado_ = true;
    bool salvarHabilitado_ = false;
    bool cancelarHabilitado_ = false;
    bool okHabilitado_ = true;
    bool editavel_ = false;

    TabelaCampos campos_;
    std::optional<std::size_t> editando_;
    bool inserindo_ = false;
    CampoLeiaute original_;  // the row as it was when its edit began

    Visualizacao previa_;
    ResultadoLeiaute resultado_;
};

}  // namespace zot
