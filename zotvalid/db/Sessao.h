#pragma once
// Inside the layer: the state shared by the handles of one connection. The
// handles (Conexao, Transacao, Comando) point at these; the connection knows
// its transactions and each transaction its statements, so that closing one
// first closes what depends on it (the engine invalidates a cursor at commit
// and a statement at disconnection, and must not be asked to release them
// afterwards).
#include "db/ClienteFirebird.h"
#include "db/Conexao.h"

#include <memory>
#include <string>
#include <vector>

namespace zot {

// An engine status with its checking wrapper, reused call after call.
class StatusFirebird {
public:
    explicit StatusFirebird(const ClienteFirebird& cliente)
        : cliente_(cliente), status_(cliente.mestre->getStatus()), envoltorio_(status_) {}
    ~StatusFirebird() { status_->dispose(); }
    StatusFirebird(const StatusFirebird&) = delete;
    StatusFirebird& operator=(const StatusFirebird&) = delete;

    // Cleared, ready for the next call.
    Firebird::CheckStatusWrapper* operator()() {
        envoltorio_.init();
        return &envoltorio_;
    }
    bool Falhou() const { return (envoltorio_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    ErroBanco Erro() const { return ErroDoStatus(cliente_, envoltorio_.getErrors()); }

private:
    const ClienteFirebird& cliente_;
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper envoltorio_;
};

struct EstadoTransacao;
struct EstadoComando;

struct Sessao {
    Sessao(const ClienteFirebird& c, MonitorSql m) : cliente(c), monitor(std::move(m)), status(c) {}
    ~Sessao();

    const ClienteFirebird& cliente;
    Firebird::IAttachment* anexo = nullptr;
    std::string banco;
    MonitorSql monitor;
    StatusFirebird status;
    std::vector<EstadoTransacao*> transacoes;

    void Notifica(EventoSql evento, std::string_view texto) const {
        if (monitor) monitor(evento, texto);
    }
    ResultadoBanco<void> Desconecta();
};

struct EstadoTransacao {
    EstadoTransacao(std::shared_ptr<Sessao> s, std::vector<std::string> p);
    ~EstadoTransacao();

    std::shared_ptr<Sessao> sessao;
    std::vector<std::string> parametros;
    std::string descricao;  // the parameters joined, for the trace
    Firebird::ITransaction* transacao = nullptr;
    std::vector<EstadoComando*> comandos;

    ResultadoBanco<void> Termina(bool confirma);
    // Closes the cursors of its statements (before commit or rollback).
    void FechaCursores();
};

// Implemented with the statement (Comando.cpp).
void FechaCursor(EstadoComando& comando);
void LiberaInstrucao(EstadoComando& comando);

ErroBanco ErroConexaoFechada();
ErroBanco ErroTransacaoInativa();

}  // namespace zot
