/*
 * Keeps a transaction's state apart from its handle: a Transacao owns an EstadoTransacao through a
 * shared_ptr, and that state enters its Sessao's list of transactions when built and leaves it
 * when destroyed. Inicia turns the named parameters into an engine parameter block through kMarcas
 * and starts the transaction on the session's attachment, while Termina closes the statements'
 * cursors, notifies the monitor and commits or rolls back. Every engine call uses the session's
 * one StatusFirebird, so each call is checked before the next one clears it. Destroying or
 * overwriting an active handle rolls it back and drops the result.
 */
#include "db/Transacao.h"

#include "db/Sessao.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zot {

namespace {

// Pairs a parameter name with the tag byte it adds to the parameter block.
struct MarcaTransacao {
    const char* nome;
    unsigned char marca;
};

// Names are matched exactly and case-sensitively. Each name in the list inserts its tag, repeats
// included, and a name not found here makes Inicia fail.
constexpr MarcaTransacao kMarcas[] = {
    {"read", isc_tpb_read},
    {"write", isc_tpb_write},
    {"consistency", isc_tpb_consistency},
    {"concurrency", isc_tpb_concurrency},
    {"read_committed", isc_tpb_read_committed},
    {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version},
    {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait},
};

// {"read", "consistency"} gives "read, consistency"; an empty list gives "".
std::string Junta(const std::vector<std::string>& partes) {
    std::string texto;
    for (const auto& parte : partes) {
        if (!texto.empty()) texto += ", ";
        texto += parte;
    }
    return texto;
}

}  // namespace

// ---- EstadoTransacao ---------------------------------------------------------

EstadoTransacao::EstadoTransacao(std::shared_ptr<Sessao> s, std::vector<std::string> p)
    : sessao(std::move(s)), parametros(std::move(p)), descricao(Junta(parametros)) {
    // Registering here lets the session reach every transaction it must close before the ones that
    // depend on it.
    sessao->transacoes.push_back(this);
}

EstadoTransacao::~EstadoTransacao() {
    // A transaction still open is rolled back before the state leaves the list. The result is
    // dropped because a destructor cannot report it.
    if (transacao) (void)Termina(false);
    auto& lista = sessao->transacoes;
    lista.erase(std::remove(lista.begin(), lista.end(), this), lista.end());
}

// Runs over the statements listed in comandos, for Termina to call before commit or rollback.
void EstadoTransacao::FechaCursores() {
    for (EstadoComando* comando : comandos) FechaCursor(*comando);
}

ResultadoBanco<void> EstadoTransacao::Termina(bool confirma) {
    // Once a commit or rollback has succeeded, a second one fails here and the engine is not
    // called.
    if (!transacao) return ErroTransacaoInativa();
    // Cursors must be closed first: the engine invalidates them at commit and must not be asked to
    // release them afterwards.
    FechaCursores();
    // Notifying before the engine call lets the trace show the attempt even when it fails.
    sessao->Notifica(confirma ? EventoSql::Confirmacao : EventoSql::Desfazimento, descricao);
    StatusFirebird& status = sessao->status;
    if (confirma) transacao->commit(status());
    else transacao->rollback(status());
    if (status.Falhou()) {
        // A connection that is gone takes its transactions with it; anything
        // else leaves the transaction open for the caller to decide.
        ErroBanco erro = status.Erro();
        // Without an attachment the interface is released here and the state becomes inactive.
        // Otherwise transacao stays set, and Ativa keeps returning true.
        if (!sessao->anexo) {
            transacao->release();
            transacao = nullptr;
        }
        return erro;
    }
    transacao = nullptr;  // commit and rollback release the interface
    return {};
}

// ---- Transacao ----------------------------------------------------------------

namespace {

// Rejects a moved-from Conexao (null session) by throwing, before the EstadoTransacao constructor
// would use the pointer.
std::shared_ptr<Sessao> SessaoDe(const std::shared_ptr<Sessao>& sessao) {
    if (!sessao) throw std::logic_error("Transação sobre uma conexão inválida (movida).");
    return sessao;
}

// The error of the call on the parameter block that failed; the block goes.
ErroBanco ErroDoBloco(const StatusFirebird& status, Firebird::IXpbBuilder* bloco) {
    ErroBanco erro = status.Erro();
    bloco->dispose();
    return erro;
}

ErroBanco ErroTransacaoInvalida() {
    return ErroDaCamada("Transação inválida (movida).");
}

}  // namespace

// Builds and registers the state only; no engine transaction exists until Inicia.
Transacao::Transacao(Conexao& conexao, std::vector<std::string> parametros)
    : estado_(std::make_shared<EstadoTransacao>(SessaoDe(conexao.sessao_), std::move(parametros))) {}

// Rolls back this handle's active transaction before taking the other's state. The other is left
// with a null state, so its calls return ErroTransacaoInvalida and its destructor does nothing.
Transacao& Transacao::operator=(Transacao&& outra) noexcept {
    if (this != &outra) {
        if (estado_ && estado_->transacao) (void)estado_->Termina(false);
        estado_ = std::move(outra.estado_);
    }
    return *this;
}

Transacao::~Transacao() {
    if (estado_ && estado_->transacao) (void)estado_->Termina(false);
}

ResultadoBanco<void> Transacao::Inicia() {
    if (!estado_) return ErroTransacaoInvalida();
    Sessao& sessao = *estado_->sessao;
    if (!sessao.anexo) return ErroConexaoFechada();
    // Starting twice is an error, not a second engine transaction.
    if (estado_->transacao) return ErroDaCamada("A transação já está ativa.");

    StatusFirebird& status = sessao.status;
    // An empty parameter block, filled tag by tag; an empty parameter list leaves it with no tags.
    Firebird::IXpbBuilder* bloco = sessao.cliente.util->getXpbBuilder(status(), Firebird::IXpbBuilder::TPB, nullptr, 0);
    if (status.Falhou()) return status.Erro();
    for (const auto& nome : estado_->parametros) {
        const auto marca = std::find_if(std::begin(kMarcas), std::end(kMarcas),
                                        [&](const MarcaTransacao& m) { return nome == m.nome; });
        // Fails on an unknown name such as "readonly" before any engine transaction starts,
        // disposing the block.
        if (marca == std::end(kMarcas)) {
            bloco->dispose();
            return ErroDaCamada("Parâmetro de transação desconhecido: " + nome);
        }
        bloco->insertTag(status(), marca->marca);
        if (status.Falhou()) return ErroDoBloco(status, bloco);
    }
    const unsigned tamanho = bloco->getBufferLength(status());
    if (status.Falhou()) return ErroDoBloco(status, bloco);
    const unsigned char* dados = bloco->getBuffer(status());
    if (status.Falhou()) return ErroDoBloco(status, bloco);

    sessao.Notifica(EventoSql::InicioTransacao, estado_->descricao);
    Firebird::ITransaction* transacao = sessao.anexo->startTransaction(status(), tamanho, dados);
    // The block is disposed whether or not the start succeeded; only the returned interface is
    // kept, and only on success.
    bloco->dispose();
    if (status.Falhou()) return status.Erro();
    estado_->transacao = transacao;
    return {};
}

ResultadoBanco<void> Transacao::Confirma() {
    if (!estado_) return ErroTransacaoInvalida();
    return estado_->Termina(true);
}

ResultadoBanco<void> Transacao::Desfaz() {
    if (!estado_) return ErroTransacaoInvalida();
    return estado_->Termina(false);
}

// False for a moved-from handle and between a successful Confirma or Desfaz and the next Inicia.
bool Transacao::Ativa() const {
    return estado_ && estado_->transacao != nullptr;
}

}  // namespace zot
