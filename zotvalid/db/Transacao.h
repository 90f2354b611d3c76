#pragma once
// A transaction of a connection, with the parameters the program names:
// "read", "write", "consistency", "concurrency", "read_committed",
// "rec_version", "no_rec_version", "wait", "nowait". No parameters means the
// engine's default (write, concurrency, wait).
//
// The handle is made once and started, committed or rolled back as often as
// needed; the statements bound to it stay prepared in between. Destroying an
// active transaction rolls it back.
#include "db/Conexao.h"
#include "db/ResultadoBanco.h"

#include <memory>
#include <string>
#include <vector>

namespace zot {

// Read-only, table-stable: the rules database for the whole run.
inline const std::vector<std::string> kTransacaoLeitura = {"read", "consistency"};
// Read-committed, seeing the last committed version, failing at once on a
// lock conflict: the layout and target databases.
inline const std::vector<std::string> kTransacaoLeituraConfirmada = {"read_committed", "rec_version", "nowait"};

struct EstadoTransacao;

class Transacao {
public:
    Transacao(Conexao& conexao, std::vector<std::string> parametros);
    Transacao(Transacao&&) noexcept = default;
    Transacao& operator=(Transacao&& outra) noexcept;
    ~Transacao();

    ResultadoBanco<void> Inicia();
    ResultadoBanco<void> Confirma();  // commit; open cursors of its statements are closed first
    ResultadoBanco<void> Desfaz();    // rollback; likewise
    bool Ativa() const;

private:
    std::shared_ptr<EstadoTransacao> estado_;

    friend class Comando;
};

}  // namespace zot
