/*
 * Opens, creates, drops and reconfigures databases through the Firebird client's dispatcher. Each
 * time it builds the attachment parameters in a BlocoParametros and hands that buffer to
 * attachDatabase or createDatabase. Conecta and CriaBanco put the attachment in a Sessao that a
 * Conexao handle shares, and transactions and statements reach the same Sessao. So
 * Sessao::Desconecta first closes each statement's cursor and releases its statement, then ends
 * each open transaction, and only then detaches. ExcluiBanco and AlteraModo use a short-lived
 * attachment with a status of their own and no Sessao, and a moved-from Conexao holds no Sessao,
 * which each member checks.
 */
#include "db/Conexao.h"

#include "db/Sessao.h"

#include <algorithm>
#include <optional>

namespace zot {

namespace {

// Builds a parameter block and reads it back; the builder is freed with it.
// The first call that fails is kept: the calls after it do nothing, and
// Erro() gives its error before the block is used.
class BlocoParametros {
public:
    // Asks the client for an empty builder of the given kind; when that fails, the error is kept
    // and bloco_ is set to null, so neither a later call nor the destructor touches it.
    BlocoParametros(const ClienteFirebird& cliente, unsigned tipo)
        : status_(cliente), bloco_(cliente.util->getXpbBuilder(status_(), tipo, nullptr, 0)) {
        Confere();
        if (erro_) bloco_ = nullptr;
    }
    ~BlocoParametros() {
        if (bloco_) bloco_->dispose();
    }
    BlocoParametros(const BlocoParametros&) = delete;
    BlocoParametros& operator=(const BlocoParametros&) = delete;

    void Texto(unsigned char marca, const std::string& valor) {
        if (erro_) return;
        bloco_->insertString(status_(), marca, valor.c_str());
        Confere();
    }
    void Inteiro(unsigned char marca, int valor) {
        if (erro_) return;
        bloco_->insertInt(status_(), marca, valor);
        Confere();
    }
    unsigned Tamanho() {
        if (erro_) return 0;
        const unsigned tamanho = bloco_->getBufferLength(status_());
        Confere();
        return tamanho;
    }
    const unsigned char* Dados() {
        if (erro_) return nullptr;
        const unsigned char* dados = bloco_->getBuffer(status_());
        Confere();
        return dados;
    }
    const std::optional<ErroBanco>& Erro() const { return erro_; }

private:
    void Confere() {
        if (status_.Falhou()) erro_ = status_.Erro();
    }

    // Declared before bloco_ on purpose: members initialise in declaration order, and bloco_'s
    // initialiser already passes status_() to getXpbBuilder.
    StatusFirebird status_;
    Firebird::IXpbBuilder* bloco_;
    std::optional<ErroBanco> erro_;
};

// The user name always goes in; password, character set and configuration go in only when not
// empty, so an empty field leaves the engine's default.
void PreencheIdentificacao(BlocoParametros& bloco, const ParametrosConexao& parametros) {
    bloco.Texto(isc_dpb_user_name, parametros.usuario);
    if (!parametros.senha.empty()) bloco.Texto(isc_dpb_password, parametros.senha);
    if (!parametros.conjuntoCaracteres.empty()) bloco.Texto(isc_dpb_lc_ctype, parametros.conjuntoCaracteres);
    if (!parametros.configuracao.empty()) bloco.Texto(isc_dpb_config, parametros.configuracao);
}

// Text for the Conexao trace event: database and user only, so the password never reaches a
// monitor.
std::string DescreveConexao(const ParametrosConexao& parametros) {
    return parametros.banco + " (usuário " + parametros.usuario + ")";
}

// somenteLeitura and escritaForcada take 0 or 1 to add their mode item, and any negative value to
// leave it out; Conecta and ExcluiBanco pass neither. Example: DefineEscritaForcada(p, false)
// arrives here as (-1, 0) and adds only isc_dpb_force_write with 0.
ResultadoBanco<Firebird::IAttachment*> Anexa(const ClienteFirebird& cliente, StatusFirebird& status,
                                             const ParametrosConexao& parametros, int somenteLeitura = -1,
                                             int escritaForcada = -1) {
    BlocoParametros bloco(cliente, Firebird::IXpbBuilder::DPB);
    PreencheIdentificacao(bloco, parametros);
    if (somenteLeitura >= 0) bloco.Inteiro(isc_dpb_set_db_readonly, somenteLeitura);
    if (escritaForcada >= 0) bloco.Inteiro(isc_dpb_force_write, escritaForcada);
    // The buffer belongs to the builder, so tamanho and dados stay usable only while bloco is in
    // scope, which covers the attachDatabase call below.
    const unsigned tamanho = bloco.Tamanho();
    const unsigned char* dados = bloco.Dados();
    // Any builder failure stops here, before the engine is called, with the error the block kept.
    if (bloco.Erro()) return *bloco.Erro();
    Firebird::IAttachment* anexo = cliente.despachante->attachDatabase(status(), parametros.banco.c_str(), tamanho, dados);
    if (status.Falhou()) return status.Erro();
    return anexo;
}

}  // namespace

const char* NomeDoEvento(EventoSql evento) {
    switch (evento) {
        case EventoSql::Conexao: return "Conexão";
        case EventoSql::Desconexao: return "Desconexão";
        case EventoSql::Preparacao: return "Preparação";
        case EventoSql::Execucao: return "Execução";
        case EventoSql::InicioTransacao: return "Início de transação";
        case EventoSql::Confirmacao: return "Confirmação";
        case EventoSql::Desfazimento: return "Desfazimento";
    }
    // Reached only for a value outside the enumeration, which gets an empty name.
    return "";
}

ErroBanco ErroConexaoFechada() {
    return ErroDaCamada("A conexão com o banco de dados está fechada.");
}

ErroBanco ErroTransacaoInativa() {
    return ErroDaCamada("A transação não está ativa.");
}

// ---- Sessao -----------------------------------------------------------------

Sessao::~Sessao() {
    (void)Desconecta();
}

ResultadoBanco<void> Sessao::Desconecta() {
    // Already closed or never attached: returns at once, so repeated calls and the destructor
    // after an explicit close do nothing.
    if (!anexo) return {};
    // The engine would refuse to close with open transactions, and releasing
    // a statement or cursor after closing would touch freed memory.
    for (EstadoTransacao* transacao : transacoes) {
        for (EstadoComando* comando : transacao->comandos) {
            FechaCursor(*comando);
            LiberaInstrucao(*comando);
        }
        // The result is ignored: a transaction that fails to end does not stop the detach.
        if (transacao->transacao) (void)transacao->Termina(false);
    }
    // The trace is told before the detach, so it sees the event even when the detach fails.
    Notifica(EventoSql::Desconexao, banco);
    anexo->detach(status());
    // When detach fails, the interface is released and anexo cleared anyway, so the session counts
    // as closed while the error is still returned.
    if (status.Falhou()) {
        ErroBanco erro = status.Erro();
        anexo->release();
        anexo = nullptr;
        return erro;
    }
    anexo = nullptr;
    return {};
}

// ---- Conexao ----------------------------------------------------------------

ResultadoBanco<Conexao> Conexao::Conecta(const ParametrosConexao& parametros, MonitorSql monitor) {
    auto cliente = Cliente();
    // An error from Cliente() is returned before any session exists.
    if (!cliente) return cliente.erro();
    auto sessao = std::make_shared<Sessao>(*cliente.valor(), std::move(monitor));
    sessao->banco = parametros.banco;
    // The trace hears the attempt before attaching, so a failed connection still shows in it; when
    // Anexa fails, the new session is freed with anexo still null, so its Desconecta does nothing.
    sessao->Notifica(EventoSql::Conexao, DescreveConexao(parametros));
    auto anexo = Anexa(sessao->cliente, sessao->status, parametros);
    if (!anexo) return anexo.erro();
    sessao->anexo = anexo.valor();
    return Conexao(std::move(sessao));
}

ResultadoBanco<Conexao> Conexao::CriaBanco(const ParametrosConexao& parametros, const OpcoesCriacao& opcoes,
                                           MonitorSql monitor) {
    auto cliente = Cliente();
    if (!cliente) return cliente.erro();
    auto sessao = std::make_shared<Sessao>(*cliente.valor(), std::move(monitor));
    sessao->banco = parametros.banco;
    sessao->Notifica(EventoSql::Conexao, DescreveConexao(parametros));

    BlocoParametros bloco(sessao->cliente, Firebird::IXpbBuilder::DPB);
    PreencheIdentificacao(bloco, parametros);
    // New databases always get SQL dialect 3; a page size of zero or less leaves the engine's
    // default, and so does an empty default character set.
    bloco.Inteiro(isc_dpb_sql_dialect, 3);
    if (opcoes.tamanhoPagina > 0) bloco.Inteiro(isc_dpb_page_size, opcoes.tamanhoPagina);
    if (!opcoes.conjuntoPadrao.empty()) bloco.Texto(isc_dpb_set_db_charset, opcoes.conjuntoPadrao);
    const unsigned tamanho = bloco.Tamanho();
    const unsigned char* dados = bloco.Dados();
    if (bloco.Erro()) return *bloco.Erro();
    StatusFirebird& status = sessao->status;
    Firebird::IAttachment* anexo =
        sessao->cliente.despachante->createDatabase(status(), parametros.banco.c_str(), tamanho, dados);
    // On failure the session is dropped unattached, as in Conecta.
    if (status.Falhou()) return status.Erro();
    sessao->anexo = anexo;
    return Conexao(std::move(sessao));
}

ResultadoBanco<void> Conexao::ExcluiBanco(const ParametrosConexao& parametros) {
    auto cliente = Cliente();
    if (!cliente) return cliente.erro();
    StatusFirebird status(*cliente.valor());
    auto anexo = Anexa(*cliente.valor(), status, parametros);
    if (!anexo) return anexo.erro();
    anexo.valor()->dropDatabase(status());
    // When the drop fails, the attachment is still open: it is detached, and released only if the
    // detach fails too. The drop's error is the one returned.
    if (status.Falhou()) {
        ErroBanco erro = status.Erro();
        anexo.valor()->detach(status());
        if (status.Falhou()) anexo.valor()->release();
        return erro;
    }
    return {};
}

ResultadoBanco<void> Conexao::DefineSomenteLeitura(const ParametrosConexao& parametros, bool somenteLeitura) {
    return AlteraModo(parametros, somenteLeitura ? 1 : 0, -1);
}

ResultadoBanco<void> Conexao::DefineEscritaForcada(const ParametrosConexao& parametros, bool escritaForcada) {
    return AlteraModo(parametros, -1, escritaForcada ? 1 : 0);
}

// The mode items take effect while attaching, so the attachment is detached at once; if the detach
// fails, the interface is released and that error is returned.
ResultadoBanco<void> Conexao::AlteraModo(const ParametrosConexao& parametros, int somenteLeitura, int escritaForcada) {
    auto cliente = Cliente();
    if (!cliente) return cliente.erro();
    StatusFirebird status(*cliente.valor());
    auto anexo = Anexa(*cliente.valor(), status, parametros, somenteLeitura, escritaForcada);
    if (!anexo) return anexo.erro();
    anexo.valor()->detach(status());
    if (status.Falhou()) {
        ErroBanco erro = status.Erro();
        anexo.valor()->release();
        return erro;
    }
    return {};
}

Conexao& Conexao::operator=(Conexao&& outra) noexcept {
    // Disconnects the current session explicitly rather than leaving it to the Sessao destructor,
    // so the attachment closes even while other handles still hold that Sessao.
    if (this != &outra) {
        if (sessao_) (void)sessao_->Desconecta();
        sessao_ = std::move(outra.sessao_);
    }
    return *this;
}

Conexao::~Conexao() {
    if (sessao_) (void)sessao_->Desconecta();
}

ResultadoBanco<void> Conexao::Desconecta() {
    return sessao_ ? sessao_->Desconecta() : ResultadoBanco<void>{};
}

bool Conexao::Conectada() const {
    // False for a moved-from handle and after Desconecta, which clears anexo.
    return sessao_ && sessao_->anexo;
}

const std::string& Conexao::Banco() const {
    // A static empty string gives a moved-from handle a reference that stays valid.
    static const std::string vazio;
    return sessao_ ? sessao_->banco : vazio;
}

void Conexao::DefineMonitor(MonitorSql monitor) {
    if (sessao_) sessao_->monitor = std::move(monitor);
}

}  // namespace zot
