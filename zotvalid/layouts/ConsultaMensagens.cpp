/*
 * Reads validation findings from `TAB_VALIDACAO` in three ways: a cursor that loads rows page by
 * page, a summary grouped by message with each group's first line numbers, and sorted line numbers
 * formatted for display. A condition carries a filter and an order, and `SqlMensagens` splices
 * both into `kSqlMensagens` at its "(0=0)" mark. `CursorMensagens` keeps its transaction and
 * command between `Carrega` calls. `Conta` counts inside that same read-only snapshot, or from the
 * rows already loaded once all are read, so totals match the rows shown.
 */
#include "layouts/ConsultaMensagens.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zot {

namespace {

// A read-only snapshot: the counts and the rows of one run agree.
const std::vector<std::string> kLeituraInstantanea = {"read", "concurrency", "nowait"};

// The filter between parentheses, to be joined to other conditions.
std::string Filtro(const CondicaoMensagens& condicao) { return "(" + condicao.filtro + ")"; }

// NULL becomes nullopt, so a missing LINHA or ID_ARQUIVO stays distinct from 0.
std::optional<std::int32_t> InteiroOuNada(const ColunaComando& coluna) {
    if (coluna.Nula()) return std::nullopt;
    return coluna.Inteiro32();
}

// The lines of a message in the condition's order, each once, until there
// are `limite` of them: with the order an index gives, the engine stops
// reading as soon as the cursor does. Lines without a number are skipped
// here: a condition on LINHA in the statement would make the engine sort
// every finding of the file first instead of following the index.
ResultadoBanco<std::vector<std::int32_t>> LeLinhasDoGrupo(Transacao& transacao, const CondicaoMensagens& condicao,
                                                          const GrupoMensagem& grupo, std::size_t limite) {
    Comando consulta(transacao);
    std::string sql = "SELECT LINHA FROM TAB_VALIDACAO WHERE " + Filtro(condicao) +
                      " AND ID_MSG = :ID_MSG AND TP_MSG = :TP_MSG";
    // Without an order in the condition, the lines come in whatever order the engine returns them.
    if (!condicao.ordem.empty()) sql += " ORDER BY " + condicao.ordem;
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    consulta.Parametro("ID_MSG").DefineInteiro16(grupo.ID_MSG);
    consulta.Parametro("TP_MSG").DefineTexto(grupo.TP_MSG);
    if (auto r = consulta.Executa(); !r) return r.erro();
    std::vector<std::int32_t> linhas;
    while (linhas.size() < limite) {
        auto proxima = consulta.Proxima();
        if (!proxima) return proxima.erro();
        if (!proxima.valor()) break;
        const ColunaComando coluna = consulta.Coluna("LINHA");
        if (coluna.Nula() || coluna.Inteiro32() <= 0) continue;
        const std::int32_t linha = coluna.Inteiro32();
        // Duplicates are dropped only when adjacent, for example 5, 5, 7 gives 5, 7. This relies
        // on the order keeping equal LINHA values together; both conditions built here order by
        // LINHA last.
        if (linhas.empty() || linhas.back() != linha) linhas.push_back(linha);
    }
    // Also reached when `limite` stops the loop early, leaving the remaining rows unread.
    consulta.Fecha();
    return linhas;
}

}  // namespace

std::string CondicaoMensagens::Texto() const { return ordem.empty() ? filtro : filtro + " ORDER BY " + ordem; }

// The filter matches every row. Its text keeps the "(0=0)" shape of the mark it replaces.
CondicaoMensagens CondicaoTodasPorLinha() { return {" (0=0)", "LINHA"}; }

CondicaoMensagens CondicaoDoArquivo(std::int64_t idArquivo) {
    return {"ID_ARQUIVO = " + std::to_string(idArquivo), "ID_ARQUIVO, LINHA"};
}

std::string SqlMensagens(const CondicaoMensagens& condicao) {
    std::string sql = kSqlMensagens;
    const std::string marca = "(0=0)";
    // Only the first "(0=0)" in `kSqlMensagens` is replaced, by the filter followed by any ORDER
    // BY.
    sql.replace(sql.find(marca), marca.size(), condicao.Texto());
    return sql;
}

// Any other code is shown as it is.
std::string TextoTpMsg(std::string_view tpMsg) {
    if (tpMsg == "E") return "Erro";
    if (tpMsg == "A") return "Aviso";
    return std::string(tpMsg);
}

// ---- The cursor ---------------------------------------------------------------

ResultadoBanco<void> CursorMensagens::Abre(Conexao& conexao, const CondicaoMensagens& condicao) {
    Transacao transacao(conexao, kLeituraInstantanea);
    if (auto r = transacao.Inicia(); !r) return r.erro();
    Comando consulta(transacao);
    if (auto r = consulta.Prepara(SqlMensagens(condicao)); !r) return r.erro();
    if (auto r = consulta.Executa(); !r) return r.erro();

    // Only now the previous run gives way: a failure above leaves it as it was.
    comando_.reset();
    transacao_.reset();
    transacao_.emplace(std::move(transacao));
    comando_.emplace(std::move(consulta));
    condicao_ = condicao;
    linhas_.clear();
    // The new run starts with nothing loaded and nothing counted.
    total_ = totalComLinha_ = 0;
    contado_ = false;
    fim_ = false;
    return {};
}

ResultadoBanco<void> CursorMensagens::Conta() {
    // Does nothing when already counted or when no run is open.
    if (contado_ || !Aberto()) return {};
    if (fim_) {
        // Every row is here already.
        total_ = static_cast<std::int64_t>(linhas_.size());
        // Counts rows whose LINHA is present, whatever its value.
        totalComLinha_ = std::count_if(linhas_.begin(), linhas_.end(), [](const LinhaMensagem& l) { return l.LINHA; });
        contado_ = true;
        return {};
    }
    // Runs in the cursor's own transaction, so the counts see the same snapshot as the rows.
    Comando contagem(*transacao_);
    if (auto r = contagem.Prepara("SELECT COUNT(*) AS TOTAL, COUNT(LINHA) AS COM_LINHA FROM TAB_VALIDACAO WHERE " +
                                  Filtro(condicao_));
        !r)
        return r.erro();
    if (auto r = contagem.Executa(); !r) return r.erro();
    // An aggregate without GROUP BY yields one row, so only an error is checked here.
    if (auto linha = contagem.Proxima(); !linha) return linha.erro();
    total_ = contagem.Coluna("TOTAL").Inteiro64();
    totalComLinha_ = contagem.Coluna("COM_LINHA").Inteiro64();
    contado_ = true;
    return {};
}

// Returns how many rows this call read. That is 0 once the end has been reached, since `fim_`
// stays set.
ResultadoBanco<std::size_t> CursorMensagens::Carrega(std::size_t quantas) {
    std::size_t lidas = 0;
    while (!fim_ && lidas < quantas) {
        auto proxima = comando_->Proxima();
        if (!proxima) return proxima.erro();
        if (!proxima.valor()) {
            fim_ = true;
            break;
        }
        const Comando& c = *comando_;
        LinhaMensagem l;
        l.REGISTRO = c.Coluna("REGISTRO").Texto();
        l.LINHA = InteiroOuNada(c.Coluna("LINHA"));
        l.TP_MSG = c.Coluna("TP_MSG").Texto();
        l.ID_MSG = c.Coluna("ID_MSG").Inteiro16();
        l.MENSAGEM = c.Coluna("MENSAGEM").Texto();
        l.OBSERVACAO = c.Coluna("OBSERVACAO").Texto();
        l.ID_ARQUIVO = InteiroOuNada(c.Coluna("ID_ARQUIVO"));
        linhas_.push_back(std::move(l));
        ++lidas;
    }
    if (fim_ && transacao_) {
        // Every row read: counted without the database, and the snapshot is let go.
        if (auto r = Conta(); !r) return r.erro();
        // After the commit, the counts come from memory through `contado_`. A failed commit is
        // ignored because every row is already loaded.
        if (transacao_->Ativa()) (void)transacao_->Confirma();
    }
    return lidas;
}

// ---- Grouped by message ---------------------------------------------------------

ResultadoBanco<std::vector<GrupoMensagem>> AgrupaMensagens(Conexao& conexao, const CondicaoMensagens& condicao,
                                                          std::size_t primeiras) {
    // The group counts and each group's lines are read in one snapshot, so they agree.
    Transacao transacao(conexao, kLeituraInstantanea);
    if (auto r = transacao.Inicia(); !r) return r.erro();

    std::vector<GrupoMensagem> grupos;
    Comando contagem(transacao);
    // Groups are ordered by distinct lines, then findings, descending. The LEFT JOIN keeps a group
    // even when its message has no text.
    if (auto r = contagem.Prepara(
            "SELECT G.ID_MSG, G.TP_MSG, M.MENSAGEM, G.QTD_MENSAGENS, G.QTD_LINHAS\n"
            "  FROM (SELECT ID_MSG, TP_MSG, COUNT(*) AS QTD_MENSAGENS, COUNT(DISTINCT LINHA) AS QTD_LINHAS\n"
            "          FROM TAB_VALIDACAO WHERE " + Filtro(condicao) + "\n"
            "         GROUP BY ID_MSG, TP_MSG) G\n"
            "  LEFT JOIN TAB_MENSAGENS M ON (M.ID_MSG = G.ID_MSG)\n"
            " ORDER BY G.QTD_LINHAS DESC, G.QTD_MENSAGENS DESC, G.ID_MSG, G.TP_MSG");
        !r)
        return r.erro();
    auto lidas = ParaCadaLinha(contagem, [&] {
        GrupoMensagem g;
        g.ID_MSG = contagem.Coluna("ID_MSG").Inteiro16();
        g.TP_MSG = contagem.Coluna("TP_MSG").Texto();
        g.MENSAGEM = contagem.Coluna("MENSAGEM").Texto();
        g.QTD_MENSAGENS = contagem.Coluna("QTD_MENSAGENS").Inteiro64();
        g.QTD_LINHAS = contagem.Coluna("QTD_LINHAS").Inteiro64();
        grupos.push_back(std::move(g));
    });
    if (!lidas) return lidas.erro();

    // One query per group, each capped at `primeiras` lines.
    for (auto& g : grupos) {
        auto linhas = LeLinhasDoGrupo(transacao, condicao, g, primeiras);
        if (!linhas) return linhas.erro();
        g.primeirasLinhas = std::move(linhas.valor());
    }
    (void)transacao.Confirma();
    return grupos;
}

// Fetches more lines for a single group on demand, in a snapshot of its own.
ResultadoBanco<std::vector<std::int32_t>> LinhasDoGrupo(Conexao& conexao, const CondicaoMensagens& condicao,
                                                        const GrupoMensagem& grupo, std::size_t limite) {
    Transacao transacao(conexao, kLeituraInstantanea);
    if (auto r = transacao.Inicia(); !r) return r.erro();
    auto linhas = LeLinhasDoGrupo(transacao, condicao, grupo, limite);
    (void)transacao.Confirma();
    return linhas;
}

// ---- Full records -------------------------------------------------------------

std::vector<std::string> LinhasParaExibir(const std::vector<std::optional<std::int32_t>>& linhas) {
    // Drops missing and non-positive lines, sorts them, removes duplicates, then zero-pads each to
    // eight digits: 42 becomes "00000042".
    std::vector<std::int32_t> numeros;
    for (const auto& l : linhas)
        if (l && *l > 0) numeros.push_back(*l);
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    std::vector<std::string> r;
    r.reserve(numeros.size());
    for (std::int32_t n : numeros) {
        char texto[16];
        std::snprintf(texto, sizeof texto, "%08d", static_cast<int>(n));
        r.emplace_back(texto);
    }
    return r;
}

}  // namespace zot
