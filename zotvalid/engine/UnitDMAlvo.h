#pragma once
// The target data module: the one connection to the current target database
// (the temporary validation database a run imports into, or the one a viewer
// or report reopens), its read-committed transaction, its general statement,
// the two message queries of the reports and the optional SQL trace.
//
// Only one target database is connected at a time; connecting another one
// first disconnects the current one. The transaction and the statements
// belong to the connection: references to them hold until the next
// connection or disconnection.
//
// The SQL trace is on only when the marker file exists at start-up: every
// connection, preparation, execution and transaction event of the target
// database then becomes one line of the log, "yyyyddmm hh:nn:ss - " and the
// event. The password never reaches it.
#include "db/Comando.h"
#include "db/Conexao.h"
#include "common/Resultado.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"
#include "engine/TipoMensagem.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

using Relogio = std::function<std::chrono::local_seconds()>;

// The local time now, to the second.
std::chrono::local_seconds AgoraLocal();

struct ConfiguracaoAlvo {
    // The database login (settings); the database path comes with each connection.
    std::string usuario;
    std::string senha;
    // salva_mensagens_zot.txt and zot_log_sql.txt of the program folder.
    std::filesystem::path marcadorTrace;
    std::filesystem::path logTrace;
    // The time written on each trace line; empty: AgoraLocal.
    Relogio relogio;
};

// A row of the analytic message query: a finding with its message text.
struct LinhaMsgAnalitico {
    std::string REGISTRO;
    std::optional<std::int32_t> ID_ARQUIVO;  // none for NORVA findings
    std::int32_t LINHA = 0;
    TipoMensagem TP_MSG = TipoMensagem::Erro;
    std::int16_t ID_MSG = 0;
    std::string MENSAGEM;
    std::string OBSERVACAO;
};

// A row of the synthetic message query: findings counted per record type,
// file, kind and message.
struct LinhaMsgSintetico {
    std::string REGISTRO;
    std::optional<std::int32_t> ID_ARQUIVO;
    TipoMensagem TP_MSG = TipoMensagem::Erro;
    std::int16_t ID_MSG = 0;
    std::string MENSAGEM;
    std::int64_t QTDE = 0;
};

inline constexpr const char* kSqlMsgAnalitico =
    "SELECT TABV.REGISTRO, TABV.ID_ARQUIVO, TABV.LINHA, TABV.TP_MSG, TABV.ID_MSG, M.MENSAGEM, TABV.OBSERVACAO\n"
    "FROM TAB_VALIDACAO TABV\n"
    "LEFT JOIN TAB_MENSAGENS M ON (M.ID_MSG = TABV.ID_MSG)\n"
    "ORDER BY ID_ARQUIVO, LINHA";
inline constexpr const char* kSqlMsgSintetico =
    "SELECT TABV.REGISTRO, TABV.ID_ARQUIVO, TABV.TP_MSG, TABV.ID_MSG, M.MENSAGEM, COUNT(*) AS QTDE\n"
    "FROM TAB_VALIDACAO TABV\n"
    "LEFT JOIN TAB_MENSAGENS M ON (M.ID_MSG = TABV.ID_MSG)\n"
    "GROUP BY TABV.REGISTRO, TABV.ID_ARQUIVO, TABV.TP_MSG, TABV.ID_MSG, M.MENSAGEM\n"
    "ORDER BY ID_ARQUIVO";

// One line of the SQL trace (without its line break): the time as
// "yyyyddmm hh:nn:ss", " - ", the event's name and text on one line.
std::string LinhaTrace(std::chrono::local_seconds quando, EventoSql evento, std::string_view texto);

class TDMAlvo {
public:
    explicit TDMAlvo(ConfiguracaoAlvo configuracao);
    ~TDMAlvo();  // closes the connection and the trace log
    TDMAlvo(const TDMAlvo&) = delete;
    TDMAlvo& operator=(const TDMAlvo&) = delete;

    // Start-up: with the marker file present, starts the trace in a new,
    // empty log. Otherwise nothing (an existing log is left alone).
    Resultado DataModuleCreate();
    bool TraceAtivo() const { return log_.is_open(); }

    // Disconnects the current database, if any, and connects this one.
    Resultado ConectaBancoDeDadosAlvo(const std::filesystem::path& banco);
    ResultadoBanco<void> Desconecta();
    bool Conectado() const;
    // The connected database's path; empty when none.
    std::string BancoConectado() const;

    // Only while connected (std::logic_error otherwise).
    Conexao& ibDBAlvo();
    Transacao& IBTransAlvo();
    Comando& ibSqlGeral();

    // Copies the messages of the model (rows of the rules database's
    // TAB_MENSAGENS whose column named by the model code holds "S") into the
    // target's TAB_MENSAGENS, in one transaction: all of them or none.
    Resultado CopiaTabelaMensagens(Transacao& regras, std::string_view codigoModelo);
    // The NORVA content flags into every row of TAB_CRITICAS.
    Resultado AtualizaParametros(std::string_view fpg, std::string_view ctb, std::string_view op);

    // The message queries of the reports, row by row, in the target's
    // transaction (started and committed here when it is not active).
    ResultadoBanco<void> LeMsgAnalitico(const std::function<void(const LinhaMsgAnalitico&)>& recebe);
    ResultadoBanco<void> LeMsgSintetico(const std::function<void(const LinhaMsgSintetico&)>& recebe);

private:
    void IBSQLMonitor1SQL(EventoSql evento, std::string_view texto);
    ResultadoBanco<void> LeConsulta(Comando& consulta, const char* sql, const std::function<void()>& linha);
    void ExigeConexao() const;

    ConfiguracaoAlvo configuracao_;
    std::ofstream log_;

    std::optional<Conexao> ibDBAlvo_;
    std::optional<Transacao> IBTransAlvo_;
    std::optional<Comando> ibSqlGeral_;
    std::optional<Comando> ibqMsgAnalitico_;
    std::optional<Comando> ibqMsgSintetico_;
};

}  // namespace zot
