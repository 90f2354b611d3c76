#pragma once
// The findings viewer without the window (`TFormLogValidacao`, "Log de
// Validação"): the findings of one temporary validation database, one file at
// a time, read a page at a time; for a NORVA file the summary per record type
// and the findings grouped by message; the context menu and the "full
// records" of the selected findings, handed to the layout window through
// `abreRegistros`.
//
// The main window sets it up in this order: `DefineTextoTipoArquivo`,
// `ConectaBaseValidacao`, `DefineModoLog`; the view then shows it and
// destroying it lets the database go.
#include "app/BancoRegras.h"
#include "app/Interacao.h"
#include "engine/UnitDMAlvo.h"
#include "layouts/ConsultaMensagens.h"
#include "workflow/Resumos.h"
#include "workflow/TiposValidacao.h"
#include "workflow/UnitValidacao.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// What the full records of a selection show: the layout window opens on
// these lines of the file, cut by the record's layout.
struct RegistrosCompletos {
    ModoValidacao modo = ModoValidacao::LarguraFixaComTabelas;
    std::string tipoRegistro;         // the record type identifier
    std::string leiaute;              // the layout's name; NORVA: type + "$" + record code
    std::vector<std::string> linhas;  // 8 digits with leading zeros, sorted, each once
    std::string arquivo;              // the file, as the file chooser shows it
};

// What the main window hands the viewer, beside the database.
struct OrigemLog {
    // The file chooser's rows (`NOME_ORIGINAL`, key `ID_ARQUIVO`).
    std::vector<LinhaResumoArquivo> arquivos;
    // NORVA: the main window's current file among `arquivos`.
    std::optional<std::size_t> arquivoAtual;
    // NORVA: the main window's per-record-type summary.
    std::vector<LinhaResumoRegistro> registros;
    // By period: the record types with their layouts (`cdsTiposAux`).
    std::vector<LinhaTipoAux> tiposAux;
};

// What the main window hands over for the given file-summary rows: its
// current file (NORVA), its per-record-type summary and its record types.
OrigemLog OrigemDaValidacao(TFormValidacao& form, std::vector<LinhaResumoArquivo> arquivos);

enum class PaginaLog { Resumo, Mensagens };

// The selected rows of the grid: every row of the query, or some of those
// read so far (their positions, in grid order).
struct SelecaoMensagens {
    bool todas = false;
    std::vector<std::size_t> linhas;
    bool Vazia() const { return !todas && linhas.empty(); }
};

// Warnings and errors of the summary page's footer.
struct TotaisResumo {
    std::int64_t avisos = 0;
    std::int64_t erros = 0;
};

class TFormLogValidacao {
public:
    TFormLogValidacao(Interacao& ui, TDMAlvo& alvo, OrigemLog origem);
    // `FormDestroy`: the database is let go.
    ~TFormLogValidacao();
    TFormLogValidacao(const TFormLogValidacao&) = delete;
    TFormLogValidacao& operator=(const TFormLogValidacao&) = delete;

    // The layout window on the full records of a selection.
    std::function<void(const RegistrosCompletos&)> abreRegistros;
    // Rows read from the database at a time as the grid scrolls.
    std::size_t tamanhoPagina = 500;

    // ---- Set-up ----
    void DefineTextoTipoArquivo(std::string texto) { textoTipoArquivo_ = std::move(texto); }
    const std::string& TextoTipoArquivo() const { return textoTipoArquivo_; }
    // Connects the target module to the database; false with the message shown.
    bool ConectaBaseValidacao(const std::filesystem::path& base);
    void DefineModoLog(ModoValidacao modo);
    ModoValidacao Modo() const { return modo_; }
    bool Norva() const { return modo_ == ModoValidacao::ArquivosNorva; }

    // ---- What the window shows ----
    bool AbasVisiveis() const { return Norva(); }
    PaginaLog Pagina() const { return pagina_; }
    bool ColunaRegistroVisivel() const { return Norva(); }
    bool EscolhaArquivoHabilitada() const { return !Norva(); }
    const std::vector<LinhaResumoArquivo>& Arquivos() const { return origem_.arquivos; }
    std::optional<std::size_t> ArquivoEscolhido() const { return arquivo_; }
    // The file chooser's text; empty before a file is chosen.
    std::string TextoArquivoEscolhido() const;

    // ---- Choosing a file, changing pages ----
    void cxLkpNomeArquivoPropertiesEditValueChanged(std::size_t indice);
    void cxPageControl1Change(PaginaLog pagina);

    // ---- Summary page (NORVA) ----
    // The current file's record types in their order.
    std::vector<LinhaResumoRegistro> RegistrosDoArquivo() const;
    TotaisResumo TotaisRegistros() const;

    // ---- Messages ----
    // `CarregaMensagens`: runs the query with the current condition and
    // reads its first page; false with the message shown (what was on show
    // stays).
    bool CarregaMensagens();
    const CursorMensagens& Mensagens() const { return mensagens_; }
    // The grid reached the last row read: more can be read.
    bool PodeCarregarMais() const { return mensagens_.Aberto() && !mensagens_.Fim(); }
    // Reads the next page; false with the message shown.
    bool CarregaMais();
    // Counts the rows of the query (the footer), a step after the first
    // page; false with the message shown.
    bool ContaMensagens();

    // ---- Grouped by message ----
    // The grid shows one row per message instead of one per finding.
    bool DefineAgrupado(bool agrupado);
    bool Agrupado() const { return agrupado_; }
    const std::vector<GrupoMensagem>& Grupos() const { return grupos_; }
    // The summary page's groups: every finding of the database.
    const std::vector<GrupoMensagem>& GruposResumo() const { return gruposResumo_; }

    // ---- Context menu ----
    // Several rows at once, and "Selecionar todas as linhas": by period only.
    bool SelecaoMultipla() const { return !Norva(); }
    bool SelecionarTudoHabilitado() const { return !Norva(); }
    // The full records of a NORVA group would mix record codes: not offered.
    bool ExibeRegistrosHabilitado(const SelecaoMensagens& selecao) const {
        return !selecao.Vazia() && !(agrupado_ && Norva());
    }
    // "Exibir registro completo da(s) linha(s) selecionada(s)": rows of the
    // findings grid, or groups of the grouped one.
    void menuItemExibeRegistrosClick(const SelecaoMensagens& selecao);

private:
    bool Recarrega();
    void MostraErro(const ErroBanco& erro);
    void ExibeRegistrosAgrupados(const SelecaoMensagens& selecao);
    void MostraRegistros(const std::string& tipoRegistro, const std::string& leiaute,
                         std::vector<std::string> linhas);

    Interacao& ui_;
    TDMAlvo& alvo_;
    OrigemLog origem_;
    std::string textoTipoArquivo_;
    ModoValidacao modo_ = ModoValidacao::LarguraFixaComTabelas;
    PaginaLog pagina_ = PaginaLog::Mensagens;
    std::optional<std::size_t> arquivo_;
    CondicaoMensagens condicao_;
    CursorMensagens mensagens_;
    bool agrupado_ = false;
    std::vector<GrupoMensagem> grupos_;
    std::vector<GrupoMensagem> gruposResumo_;
};

}  // namespace zot
