#pragma once
// A connection to one database.
//
// A name that is a local path opens the database in-process (embedded
// engine); "host:/path" reaches a Firebird server, which is how several
// workstations could share one database. The character set of the connection
// is UTF-8 by default: the program holds UTF-8 inside and the engine converts
// to and from the character set of each column.
//
// Conexao, Transacao and Comando are handles that may be moved freely. A
// transaction belongs to one connection and a statement to one transaction;
// disconnecting rolls back the connection's open transactions and releases
// its statements, whose handles then only report that the connection is
// closed. Not for use by several threads at once.
#include "db/ResultadoBanco.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zot {

struct ParametrosConexao {
    std::string banco;                        // path, or host:/path
    std::string usuario;                      // the embedded engine needs a name, it trusts it
    std::string senha;                        // checked by a server, ignored by the embedded engine
    std::string conjuntoCaracteres = "UTF8";  // character set of the connection
    std::string configuracao;                 // settings in the engine's configuration form (embedded)
};

struct OpcoesCriacao {
    std::string conjuntoPadrao = "WIN1252";  // default character set of the new database's columns
    int tamanhoPagina = 8192;                // bytes per page
};

// What the SQL trace sees. The password never reaches it.
enum class EventoSql {
    Conexao,          // text: database and user
    Desconexao,       // text: database
    Preparacao,       // text: the statement
    Execucao,         // text: the statement
    InicioTransacao,  // text: the transaction's parameters
    Confirmacao,      // commit; text: the transaction's parameters
    Desfazimento,     // rollback; text: the transaction's parameters
};
using MonitorSql = std::function<void(EventoSql evento, std::string_view texto)>;

// Portuguese name of an event, for a trace line.
const char* NomeDoEvento(EventoSql evento);

struct Sessao;

class Conexao {
public:
    static ResultadoBanco<Conexao> Conecta(const ParametrosConexao& parametros, MonitorSql monitor = {});
    // Creates the database file (which must not exist yet) and connects to it.
    static ResultadoBanco<Conexao> CriaBanco(const ParametrosConexao& parametros,
                                             const OpcoesCriacao& opcoes = {}, MonitorSql monitor = {});
    // Connects and deletes the database file. Fails while another connection
    // has it open.
    static ResultadoBanco<void> ExcluiBanco(const ParametrosConexao& parametros);
    // Switches the database's read-only mode (nobody else may have it open).
    // The engine never writes to a read-only database, so its file keeps its
    // bytes however often it is opened.
    static ResultadoBanco<void> DefineSomenteLeitura(const ParametrosConexao& parametros, bool somenteLeitura);
    // Switches synchronous page writes (the engine's default). Without them
    // the engine leaves writing to the system's cache: right for scratch
    // databases that a crash may lose, such as the validation databases.
    static ResultadoBanco<void> DefineEscritaForcada(const ParametrosConexao& parametros, bool escritaForcada);

    Conexao(Conexao&&) noexcept = default;
    Conexao& operator=(Conexao&& outra) noexcept;
    ~Conexao();

    // Rolls back the open transactions, releases the statements and closes
    // the connection. Closing a closed connection does nothing.
    ResultadoBanco<void> Desconecta();
    bool Conectada() const;
    const std::string& Banco() const;

    // Replaces the trace of this connection (an empty one stops it).
    void DefineMonitor(MonitorSql monitor);

private:
    static ResultadoBanco<void> AlteraModo(const ParametrosConexao& parametros, int somenteLeitura, int escritaForcada);
    explicit Conexao(std::shared_ptr<Sessao> sessao) : sessao_(std::move(sessao)) {}
    std::shared_ptr<Sessao> sessao_;

    friend class Transacao;
};

}  // namespace zot
