/*
 * Runs the findings viewer over one temporary validation database. OrigemDaValidacao collects the
 * main window's files, summary and record types. DefineModoLog then picks NORVA, with a summary
 * page and grouped counts, or by-period mode, which waits for a file to be chosen. Messages are
 * read a page at a time through a CursorMensagens opened with the current condition; a new cursor
 * replaces the shown one only after it has opened, loaded and, when grouping is on, had its groups
 * read. The context menu turns the selected findings' line numbers into display lines and passes
 * them, with record type and layout, to abreRegistros.
 */
#include "layouts/UnitLogValidacao.h"

#include "common/Resultado.h"

#include <algorithm>
#include <utility>

namespace zot {

namespace {

// Prefix of every database error shown by MostraErro, followed by a line break and the error's
// text.
constexpr const char* kErroExibir = "Houve o seguinte erro ao tentar exibir as mensgens: ";
constexpr const char* kLimiteRegistros =
    "A quantidade máxima de registros que pode ser exibida na janela é 1000.";
constexpr const char* kApenasPrimeiros = "Apenas os primeiros registros da lista selecionada serão exibidos";

}  // namespace

// The focused file is matched by IDENTIFICACAO, not by position; with duplicates the last match
// wins, and with no focused file or no match arquivoAtual stays empty.
OrigemLog OrigemDaValidacao(TFormValidacao& form, std::vector<LinhaResumoArquivo> arquivos) {
    OrigemLog origem;
    origem.arquivos = std::move(arquivos);
    if (const LinhaResumoArquivo* atual = form.ArquivoResumoFocado()) {
        for (std::size_t i = 0; i < origem.arquivos.size(); ++i)
            if (origem.arquivos[i].IDENTIFICACAO == atual->IDENTIFICACAO) origem.arquivoAtual = i;
    }
    origem.registros = form.cdsResumo_Registros().Linhas();
    origem.tiposAux = form.cdsTiposAux().Linhas();
    return origem;
}

TFormLogValidacao::TFormLogValidacao(Interacao& ui, TDMAlvo& alvo, OrigemLog origem)
    : ui_(ui), alvo_(alvo), origem_(std::move(origem)) {}

TFormLogValidacao::~TFormLogValidacao() {
    // The cursor is replaced before the target module disconnects, so the query is closed first;
    // the disconnect's result is ignored.
    mensagens_ = CursorMensagens{};
    (void)alvo_.Desconecta();
}

bool TFormLogValidacao::ConectaBaseValidacao(const std::filesystem::path& base) {
    // On failure the result's message is shown and the caller gets false, so the set-up order can
    // stop before DefineModoLog.
    if (auto r = alvo_.ConectaBancoDeDadosAlvo(base); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
}

void TFormLogValidacao::DefineModoLog(ModoValidacao modo) {
    modo_ = modo;
    if (!Norva()) {
        // By period nothing is read until a file is chosen.
        pagina_ = PaginaLog::Mensagens;
        return;
    }
    // NORVA opens on the summary page, on the main window's current file, with the condition
    // covering every finding by line.
    pagina_ = PaginaLog::Resumo;
    arquivo_ = origem_.arquivoAtual;
    condicao_ = CondicaoTodasPorLinha();
    // Without a connection the mode, page and file are still set, but the summary groups stay as
    // they were.
    if (!alvo_.Conectado()) return;
    AmpulhetaAtiva ocupado(ui_);
    auto grupos = AgrupaMensagens(alvo_.ibDBAlvo(), condicao_);
    // A grouping failure shows the error and leaves gruposResumo_ unchanged.
    if (!grupos) {
        MostraErro(grupos.erro());
        return;
    }
    gruposResumo_ = std::move(grupos.valor());
}

std::string TFormLogValidacao::TextoArquivoEscolhido() const {
    // An empty or out-of-range choice gives an empty text rather than throwing.
    if (!arquivo_ || *arquivo_ >= origem_.arquivos.size()) return {};
    return origem_.arquivos[*arquivo_].NOME_ORIGINAL;
}

void TFormLogValidacao::cxLkpNomeArquivoPropertiesEditValueChanged(std::size_t indice) {
    // Ignored in NORVA mode, where the chooser is disabled, and for an index past the file list.
    if (Norva() || indice >= origem_.arquivos.size()) return;
    // The previous file and condition are kept so a failed load can restore both.
    const auto anterior = std::exchange(arquivo_, indice);
    const auto condicaoAnterior = std::exchange(condicao_, CondicaoDoArquivo(origem_.arquivos[indice].ID_ARQUIVO));
    if (!CarregaMensagens()) {
        // The grid stays as it was, and so does the choice it shows.
        arquivo_ = anterior;
        condicao_ = condicaoAnterior;
    }
}

void TFormLogValidacao::cxPageControl1Change(PaginaLog pagina) {
    // Page changes only matter in NORVA; messages are loaded the first time the Mensagens page is
    // shown, and later switches reuse the open cursor.
    if (!Norva()) return;
    pagina_ = pagina;
    if (pagina == PaginaLog::Mensagens && !mensagens_.Aberto()) CarregaMensagens();
}

std::vector<LinhaResumoRegistro> TFormLogValidacao::RegistrosDoArquivo() const {
    std::vector<LinhaResumoRegistro> r;
    // Without a valid chosen file the summary is empty.
    if (!arquivo_ || *arquivo_ >= origem_.arquivos.size()) return r;
    const std::string& identificacao = origem_.arquivos[*arquivo_].IDENTIFICACAO;
    for (const auto& l : origem_.registros)
        if (l.IDENTIFICACAO == identificacao) r.push_back(l);
    // stable_sort keeps equal ORDEM rows in their summary order: ORDEM 3, 1, 3 become 1, 3, 3 with
    // the two 3s as they came.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.ORDEM < b.ORDEM; });
    return r;
}

TotaisResumo TFormLogValidacao::TotaisRegistros() const {
    TotaisResumo t;
    // Totals come from RegistrosDoArquivo, so they are zero when no file is chosen.
    for (const auto& l : RegistrosDoArquivo()) {
        t.avisos += l.QTD_AVISOS;
        t.erros += l.QTD_ERROS;
    }
    return t;
}

bool TFormLogValidacao::CarregaMensagens() {
    // The busy cursor stays on for the whole reload, including the grouping query.
    AmpulhetaAtiva ocupado(ui_);
    return Recarrega();
}

bool TFormLogValidacao::Recarrega() {
    // No connection gives false without any message.
    if (!alvo_.Conectado()) return false;
    // Opened beside the one on show, which stays when this one fails.
    CursorMensagens novo;
    if (auto r = novo.Abre(alvo_.ibDBAlvo(), condicao_); !r) {
        MostraErro(r.erro());
        return false;
    }
    if (auto r = novo.Carrega(tamanhoPagina); !r) {
        MostraErro(r.erro());
        return false;
    }
    std::vector<GrupoMensagem> grupos;
    // Groups are read only when grouping is on; otherwise the empty vector moved in below clears
    // any earlier groups.
    if (agrupado_) {
        auto g = AgrupaMensagens(alvo_.ibDBAlvo(), condicao_);
        if (!g) {
            MostraErro(g.erro());
            return false;
        }
        grupos = std::move(g.valor());
    }
    // Cursor and groups are replaced together, after every step has succeeded.
    mensagens_ = std::move(novo);
    grupos_ = std::move(grupos);
    return true;
}

bool TFormLogValidacao::CarregaMais() {
    if (!PodeCarregarMais()) return false;
    // The next page is appended to the same cursor; PodeCarregarMais already rules out a closed or
    // finished cursor.
    if (auto r = mensagens_.Carrega(tamanhoPagina); !r) {
        MostraErro(r.erro());
        return false;
    }
    return true;
}

bool TFormLogValidacao::ContaMensagens() {
    // A closed or already-counted cursor runs no query; the caller just learns whether a count is
    // known.
    if (!mensagens_.Aberto() || mensagens_.Contado()) return mensagens_.Contado();
    AmpulhetaAtiva ocupado(ui_);
    if (auto r = mensagens_.Conta(); !r) {
        MostraErro(r.erro());
        return false;
    }
    return true;
}

bool TFormLogValidacao::DefineAgrupado(bool agrupado) {
    if (agrupado == agrupado_) return true;
    // Turning grouping off drops the groups at once, with no query.
    if (!agrupado) {
        agrupado_ = false;
        grupos_.clear();
        return true;
    }
    // With no open cursor or no connection only the flag is set, and Recarrega reads the groups on
    // the next load.
    if (!mensagens_.Aberto() || !alvo_.Conectado()) {
        agrupado_ = true;  // the groups come with the next load
        return true;
    }
    AmpulhetaAtiva ocupado(ui_);
    auto grupos = AgrupaMensagens(alvo_.ibDBAlvo(), condicao_);
    // On failure agrupado_ stays false, so the grid keeps showing one row per finding.
    if (!grupos) {
        MostraErro(grupos.erro());
        return false;
    }
    grupos_ = std::move(grupos.valor());
    agrupado_ = true;
    return true;
}

void TFormLogValidacao::MostraErro(const ErroBanco& erro) {
    ui_.MostraMensagem(std::string(kErroExibir) + kQuebraLinha + erro.texto);
}

// ---- Full records -----------------------------------------------------------------

void TFormLogValidacao::menuItemExibeRegistrosClick(const SelecaoMensagens& selecao) {
    if (!ExibeRegistrosHabilitado(selecao)) return;
    if (agrupado_) {
        ExibeRegistrosAgrupados(selecao);
        return;
    }
    // Selecting all needs the count so Total can be checked against the limit; a failed count
    // stops here.
    if (selecao.todas && !ContaMensagens()) return;
    const std::int64_t quantas =
        selecao.todas ? mensagens_.Total() : static_cast<std::int64_t>(selecao.linhas.size());
    // Over the limit is only a warning: the first rows are still shown.
    if (quantas > static_cast<std::int64_t>(kMaxRegistrosExibidos))
        ui_.MostraMensagem(std::string(kLimiteRegistros) + kQuebraLinha + kApenasPrimeiros);

    // The first 1000 selected rows, in the grid's order.
    std::vector<const LinhaMensagem*> linhas;
    if (selecao.todas) {
        AmpulhetaAtiva ocupado(ui_);
        // Pages are read until the rows read reach the limit or the query ends; with 500-row pages
        // and a 1000 limit, a cursor holding 500 rows reads one more page. A failed page stops
        // everything.
        while (mensagens_.Linhas().size() < kMaxRegistrosExibidos && PodeCarregarMais())
            if (!CarregaMais()) return;
        const auto& lidas = mensagens_.Linhas();
        for (std::size_t i = 0; i < lidas.size() && i < kMaxRegistrosExibidos; ++i) linhas.push_back(&lidas[i]);
    } else {
        // Positions are sorted and made unique so rows come in grid order once each: {5, 2, 5, 9}
        // with 6 rows read gives 2 and 5.
        std::vector<std::size_t> posicoes = selecao.linhas;
        std::sort(posicoes.begin(), posicoes.end());
        posicoes.erase(std::unique(posicoes.begin(), posicoes.end()), posicoes.end());
        for (std::size_t p : posicoes) {
            if (p >= mensagens_.Linhas().size()) continue;
            if (linhas.size() == kMaxRegistrosExibidos) break;
            linhas.push_back(&mensagens_.Linhas()[p]);
        }
    }
    // This happens when every selected position lies past the rows read.
    if (linhas.empty()) {
        ui_.MostraMensagem("Nenhuma linha selecionada!");
        return;
    }

    std::string tipoRegistro;
    std::string leiaute;
    const LinhaMensagem& primeira = *linhas.front();
    // In NORVA the layout is built from the first selected message alone: the chosen file's
    // ID_REGISTRO, "$" and that message's REGISTRO.
    if (Norva()) {
        // A message with no LINHA, or LINHA 0, cannot be placed in the file.
        if (!primeira.LINHA || *primeira.LINHA == 0) {
            ui_.MostraMensagem("A mensagem selecionada não está vinculada a uma linha específica do arquivo!");
            return;
        }
        if (arquivo_ && *arquivo_ < origem_.arquivos.size()) tipoRegistro = origem_.arquivos[*arquivo_].ID_REGISTRO;
        leiaute = tipoRegistro + "$" + primeira.REGISTRO;
    } else {
        // By period, the first message's REGISTRO is looked up among the record types to get its
        // layout.
        const auto tipo = std::find_if(origem_.tiposAux.begin(), origem_.tiposAux.end(),
                                       [&](const LinhaTipoAux& t) { return t.ID_REGISTRO == primeira.REGISTRO; });
        if (tipo == origem_.tiposAux.end()) {
            ui_.MostraMensagem("Erro na localização do layout na tabela temporária!");
            return;
        }
        tipoRegistro = primeira.REGISTRO;
        leiaute = tipo->LAYOUT;
    }

    std::vector<std::optional<std::int32_t>> numeros;
    numeros.reserve(linhas.size());
    for (const LinhaMensagem* l : linhas) numeros.push_back(l->LINHA);
    // LinhasParaExibir may drop entries such as absent numbers, so the result is checked for empty
    // again.
    std::vector<std::string> exibir = LinhasParaExibir(numeros);
    if (exibir.empty()) {
        ui_.MostraMensagem("Nenhuma linha selecionada!");
        return;
    }
    MostraRegistros(tipoRegistro, leiaute, std::move(exibir));
}

// The lines of the selected messages of the grouped grid (a file of a
// period: one record type).
void TFormLogValidacao::ExibeRegistrosAgrupados(const SelecaoMensagens& selecao) {
    // Only the by-period grouped grid reaches this; it needs a valid chosen file, whose record
    // type names the layout.
    if (Norva() || !arquivo_ || *arquivo_ >= origem_.arquivos.size()) return;
    std::vector<std::size_t> posicoes;
    if (selecao.todas) {
        for (std::size_t i = 0; i < grupos_.size(); ++i) posicoes.push_back(i);
    } else {
        posicoes = selecao.linhas;
    }

    std::vector<std::optional<std::int32_t>> numeros;
    bool excede = false;
    {
        AmpulhetaAtiva ocupado(ui_);
        for (std::size_t p : posicoes) {
            if (p >= grupos_.size()) continue;
            const GrupoMensagem& grupo = grupos_[p];
            // Each group's lines are read capped at the limit, so excede notes any group that had
            // more.
            excede = excede || grupo.QTD_LINHAS > static_cast<std::int64_t>(kMaxRegistrosExibidos);
            auto linhas = LinhasDoGrupo(alvo_.ibDBAlvo(), condicao_, grupo, kMaxRegistrosExibidos);
            if (!linhas) {
                MostraErro(linhas.erro());
                return;
            }
            numeros.insert(numeros.end(), linhas->begin(), linhas->end());
        }
    }
    std::vector<std::string> exibir = LinhasParaExibir(numeros);
    // Several groups can together pass the limit; the list is then cut to its first entries.
    if (exibir.size() > kMaxRegistrosExibidos) {
        excede = true;
        exibir.resize(kMaxRegistrosExibidos);
    }
    if (excede) ui_.MostraMensagem(std::string(kLimiteRegistros) + kQuebraLinha + kApenasPrimeiros);
    if (exibir.empty()) {
        ui_.MostraMensagem("Nenhuma linha selecionada!");
        return;
    }
    const std::string& tipoRegistro = origem_.arquivos[*arquivo_].ID_REGISTRO;
    const auto tipo = std::find_if(origem_.tiposAux.begin(), origem_.tiposAux.end(),
                                   [&](const LinhaTipoAux& t) { return t.ID_REGISTRO == tipoRegistro; });
    if (tipo == origem_.tiposAux.end()) {
        ui_.MostraMensagem("Erro na localização do layout na tabela temporária!");
        return;
    }
    MostraRegistros(tipoRegistro, tipo->LAYOUT, std::move(exibir));
}

void TFormLogValidacao::MostraRegistros(const std::string& tipoRegistro, const std::string& leiaute,
                                        std::vector<std::string> linhas) {
    // Without a callback the selection is dropped silently.
    if (!abreRegistros) return;
    abreRegistros(RegistrosCompletos{modo_, tipoRegistro, leiaute, std::move(linhas), TextoArquivoEscolhido()});
}

}  // namespace zot
