#pragma once
// The findings of a validation database as the viewer reads them: the
// message query with its condition, a forward cursor that hands the rows out
// a page at a time (a database of a million findings is never read whole),
// the findings grouped by message, and the line numbers that the full records
// of a selection show.
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// The message query as designed; each run replaces its first "(0=0)" by the
// condition.
inline constexpr const char* kSqlMensagens =
    "SELECT V.REGISTRO, V.LINHA, V.TP_MSG, V.ID_MSG, M.MENSAGEM, V.OBSERVACAO, V.ID_ARQUIVO\n"
    "   FROM TAB_VALIDACAO V\n"
    "     LEFT JOIN TAB_MENSAGENS M ON (M.ID_MSG = V.ID_MSG)\n"
    "WHERE (0=0)";

// Which findings a run reads, and in what order.
struct CondicaoMensagens {
    std::string filtro = "(0=0)";  // a condition on the columns of TAB_VALIDACAO
    std::string ordem;             // the ORDER BY list
    // What replaces "(0=0)": the filter, then " ORDER BY " and the order.
    std::string Texto() const;
};

// NORVA: every finding of the database, by line: " (0=0) ORDER BY LINHA".
CondicaoMensagens CondicaoTodasPorLinha();
// A file of a period: "ID_ARQUIVO = n ORDER BY ID_ARQUIVO, LINHA".
CondicaoMensagens CondicaoDoArquivo(std::int64_t idArquivo);

// The design text with its first "(0=0)" replaced by the condition.
std::string SqlMensagens(const CondicaoMensagens& condicao);

// A row of the message query.
struct LinhaMensagem {
    std::string REGISTRO;
    std::optional<std::int32_t> LINHA;  // none for a finding about the whole file
    std::string TP_MSG;                 // "E" or "A"
    std::int16_t ID_MSG = 0;
    std::string MENSAGEM;
    std::string OBSERVACAO;
    std::optional<std::int32_t> ID_ARQUIVO;  // none for NORVA findings
};

// TP_MSG as shown: "Erro" for "E", "Aviso" for "A", any other code as it is.
std::string TextoTpMsg(std::string_view tpMsg);

// One run of the message query over a forward cursor, in a read-only
// snapshot of its own: rows come from the database only as they are asked
// for. Counting every row is a step of its own, so that the first page does
// not wait for it.
class CursorMensagens {
public:
    // Runs the query; `conexao` must outlive the cursor (a disconnection
    // leaves it answering errors).
    ResultadoBanco<void> Abre(Conexao& conexao, const CondicaoMensagens& condicao);
    bool Aberto() const { return comando_.has_value(); }

    // Reads up to `quantas` more rows after those read already; the number read.
    ResultadoBanco<std::size_t> Carrega(std::size_t quantas);
    // Every row of the query has been read.
    bool Fim() const { return fim_; }
    const std::vector<LinhaMensagem>& Linhas() const { return linhas_; }

    // Counts the rows of the query, in the same snapshot.
    ResultadoBanco<void> Conta();
    bool Contado() const { return contado_; }
    // Rows of the query, and those of them with a line number (the grid's
    // footer counts LINHA); 0 until counted.
    std::int64_t Total() const { return total_; }
    std::int64_t TotalComLinha() const { return totalComLinha_; }
    const CondicaoMensagens& Condicao() const { return condicao_; }

private:
    CondicaoMensagens condicao_;
    std::optional<Transacao> transacao_;
    std::optional<Comando> comando_;
    std::vector<LinhaMensagem> linhas_;
    std::int64_t total_ = 0;
    std::int64_t totalComLinha_ = 0;
    bool contado_ = false;
    bool fim_ = true;
};

// The findings of one message (number and kind), counted by the database.
struct GrupoMensagem {
    std::int16_t ID_MSG = 0;
    std::string TP_MSG;
    std::string MENSAGEM;
    std::int64_t QTD_MENSAGENS = 0;          // findings
    std::int64_t QTD_LINHAS = 0;             // distinct lines among them
    std::vector<std::int32_t> primeirasLinhas;  // the lowest few, ascending
};

inline constexpr std::size_t kPrimeirasLinhasGrupo = 5;

// The findings of the condition's filter grouped by message, the messages
// with most lines first; grouped and counted by the engine (GROUP BY), not
// by reading every finding. The first lines of each message are read in the
// condition's order (an index of the findings) until there are enough.
ResultadoBanco<std::vector<GrupoMensagem>> AgrupaMensagens(Conexao& conexao, const CondicaoMensagens& condicao,
                                                          std::size_t primeiras = kPrimeirasLinhasGrupo);

// The line numbers of the findings of one group, ascending, at most `limite`.
ResultadoBanco<std::vector<std::int32_t>> LinhasDoGrupo(Conexao& conexao, const CondicaoMensagens& condicao,
                                                        const GrupoMensagem& grupo, std::size_t limite);

// The full records window shows at most this many selected rows.
inline constexpr std::size_t kMaxRegistrosExibidos = 1000;

// The lines of the full records: each line above 0 written as 8 digits with
// leading zeros, sorted, each once.
std::vector<std::string> LinhasParaExibir(const std::vector<std::optional<std::int32_t>>& linhas);

}  // namespace zot
