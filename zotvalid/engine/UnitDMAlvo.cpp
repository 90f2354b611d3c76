/*
 * Implements the target data module: connecting and disconnecting the target database, the
 * optional SQL trace, two preparation steps and the two report queries. A connection builds, in
 * order, the connection, its transaction and three statements on that transaction; disconnection
 * tears them down in reverse, so no statement outlives its transaction. Each preparation step runs
 * in the target's transaction, rolling it back on any failure and committing at the end. Both
 * report queries go through LeConsulta, which keeps the statement prepared between calls, and
 * TipoDesconhecido, which skips rows of an unknown kind and reports the first such code once the
 * other rows are handed over.
 */
#include "engine/UnitDMAlvo.h"

#include "common/Maiusculas.h"
#include "db/TextoSql.h"

#include <ctime>
#include <stdexcept>
#include <system_error>

namespace zot {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The model's column name and the "= 'S'" test are appended to this text in CopiaTabelaMensagens.
constexpr const char* kSqlMensagensModelo = "SELECT ID_MSG, MENSAGEM FROM TAB_MENSAGENS WHERE ";
constexpr const char* kSqlInsereMensagem = "INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (:ID_MSG, :MENSAGEM)";

// The model code names a column of the rules database's TAB_MENSAGENS and so
// goes into the statement's text: only a plain identifier may.
bool IdentificadorSimples(std::string_view nome) {
    // Only upper-case ASCII letters, digits and "_" pass, so no quote, space or semicolon can
    // reach the statement: "ABC_1" passes, "abc" and "A B" do not.
    if (nome.empty()) return false;
    for (char c : nome)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The last two decimal digits of valor, zero-padded: 7 gives "07", 123 gives "23".
std::string DoisDigitos(unsigned valor) {
    return std::string{static_cast<char>('0' + valor / 10 % 10), static_cast<char>('0' + valor % 10)};
}

// A null ID_ARQUIVO becomes an empty optional rather than a number.
std::optional<std::int32_t> ArquivoDa(const Comando& consulta, std::size_t coluna) {
    if (consulta.Coluna(coluna).Nula()) return std::nullopt;
    return consulta.Coluna(coluna).Inteiro32();
}

}  // namespace

local_seconds AgoraLocal() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    // When the local time cannot be computed, the zero of local_seconds is returned instead of a
    // partial time.
    if (!::localtime_r(&agora, &local)) return local_seconds{};
    const year_month_day dia{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{dia} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string LinhaTrace(local_seconds quando, EventoSql evento, std::string_view texto) {
    // Flooring to days splits the instant into its day and the seconds since midnight, which
    // hh_mm_ss breaks into hours, minutes and seconds.
    const local_days dia = floor<days>(quando);
    const year_month_day data{dia};
    const hh_mm_ss<seconds> hora{quando - dia};
    // The year is written in full, then the day before the month: day 3 of month 11 gives "0311"
    // after the year.
    std::string linha = std::to_string(static_cast<int>(data.year()));
    linha += DoisDigitos(static_cast<unsigned>(data.day()));
    linha += DoisDigitos(static_cast<unsigned>(data.month()));
    linha += ' ';
    linha += DoisDigitos(static_cast<unsigned>(hora.hours().count()));
    linha += ':';
    linha += DoisDigitos(static_cast<unsigned>(hora.minutes().count()));
    linha += ':';
    linha += DoisDigitos(static_cast<unsigned>(hora.seconds().count()));
    linha += " - ";
    linha += NomeDoEvento(evento);
    linha += ": ";
    // One line per event: the line breaks of a statement become spaces.
    for (char c : texto) linha += (c == '\r' || c == '\n') ? ' ' : c;
    return linha;
}

// ---- Creation and the trace ------------------------------------------------------

TDMAlvo::TDMAlvo(ConfiguracaoAlvo configuracao) : configuracao_(std::move(configuracao)) {
    // With no clock in the configuration, trace lines are stamped with AgoraLocal; a clock given
    // there is used as it is.
    if (!configuracao_.relogio) configuracao_.relogio = AgoraLocal;
}

// Disconnects first, discarding its result, then closes the trace log.
TDMAlvo::~TDMAlvo() {
    (void)Desconecta();
    if (log_.is_open()) log_.close();
}

Resultado TDMAlvo::DataModuleCreate() {
    std::error_code erro;
    // An empty marker path, a missing marker or an error while checking it all leave the trace off
    // and still count as success.
    if (configuracao_.marcadorTrace.empty() || !fs::exists(configuracao_.marcadorTrace, erro)) return Resultado::Sucesso();
    // A removal error is ignored; the truncating open below still starts the log empty.
    fs::remove(configuracao_.logTrace, erro);
    log_.open(configuracao_.logTrace, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!log_.is_open())
        return Resultado::Falha("Não foi possível criar o arquivo de registro de SQL " + configuracao_.logTrace.string());
    return Resultado::Sucesso();
}

void TDMAlvo::IBSQLMonitor1SQL(EventoSql evento, std::string_view texto) {
    if (!log_.is_open()) return;
    log_ << LinhaTrace(configuracao_.relogio(), evento, texto) << '\n';
    log_.flush();  // a trace is read when something went wrong: keep it whole
}

// ---- Connection ----------------------------------------------------------------

Resultado TDMAlvo::ConectaBancoDeDadosAlvo(const fs::path& banco) {
    (void)Desconecta();
    // Any previous connection was closed just above, so a failed connection leaves the module
    // disconnected.
    ParametrosConexao parametros;
    parametros.banco = banco.string();
    parametros.usuario = configuracao_.usuario;
    parametros.senha = configuracao_.senha;
    // The importer's batches are files beside the database that the engine
    // reads as external tables: it may read files of that folder, no other.
    if (const std::string pasta = banco.parent_path().string();
        !pasta.empty() && pasta.find_first_of(";\r\n") == std::string::npos)
        parametros.configuracao = "ExternalFileAccess = Restrict " + pasta;
    // The monitor is installed only while the trace is on, so without a log no event reaches
    // IBSQLMonitor1SQL.
    MonitorSql monitor;
    if (log_.is_open()) monitor = [this](EventoSql evento, std::string_view texto) { IBSQLMonitor1SQL(evento, texto); };

    auto conexao = Conexao::Conecta(parametros, std::move(monitor));
    // On failure the engine's error text follows the database path on a new line.
    if (!conexao)
        return Resultado::Falha("Não foi possível estabelecer conexão ao banco de dados " + banco.string() +
                                kQuebraLinha + conexao.erro().texto);
    // The transaction is built on the connection and the three statements on the transaction, the
    // reverse of the teardown order in Desconecta.
    ibDBAlvo_.emplace(std::move(conexao.valor()));
    IBTransAlvo_.emplace(*ibDBAlvo_, kTransacaoLeituraConfirmada);
    ibSqlGeral_.emplace(*IBTransAlvo_);
    ibqMsgAnalitico_.emplace(*IBTransAlvo_);
    ibqMsgSintetico_.emplace(*IBTransAlvo_);
    return Resultado::Sucesso();
}

ResultadoBanco<void> TDMAlvo::Desconecta() {
    // Statements first, then the transaction, then the connection: each is released before what it
    // depends on.
    ibqMsgSintetico_.reset();
    ibqMsgAnalitico_.reset();
    ibSqlGeral_.reset();
    IBTransAlvo_.reset();  // rolls back what was not committed
    // Without a connection there is nothing to close, and success is returned.
    if (!ibDBAlvo_) return {};
    // The connection's own disconnect result is returned, but the optional is cleared whatever it
    // says.
    auto r = ibDBAlvo_->Desconecta();
    ibDBAlvo_.reset();
    return r;
}

bool TDMAlvo::Conectado() const { return ibDBAlvo_ && ibDBAlvo_->Conectada(); }

std::string TDMAlvo::BancoConectado() const { return Conectado() ? ibDBAlvo_->Banco() : std::string{}; }

void TDMAlvo::ExigeConexao() const {
    // Tests only that a connection object exists, not that it is still connected as Conectado
    // does.
    if (!ibDBAlvo_) throw std::logic_error("O banco de dados alvo não está conectado.");
}

Conexao& TDMAlvo::ibDBAlvo() {
    ExigeConexao();
    return *ibDBAlvo_;
}

Transacao& TDMAlvo::IBTransAlvo() {
    ExigeConexao();
    return *IBTransAlvo_;
}

Comando& TDMAlvo::ibSqlGeral() {
    ExigeConexao();
    return *ibSqlGeral_;
}

// ---- Preparation steps ------------------------------------------------------------

Resultado TDMAlvo::CopiaTabelaMensagens(Transacao& regras, std::string_view codigoModelo) {
    const std::string prefixo = std::string("Erro durante a cópia das mensagens: ") + kQuebraLinha;
    // The model code becomes a column name inside the statement's text, so it goes through
    // MaiusculasAscii and the identifier check before use; a code containing a space is refused
    // with a message.
    const std::string coluna = MaiusculasAscii(codigoModelo);
    if (!IdentificadorSimples(coluna))
        return Resultado::Falha(prefixo + "O código do modelo \"" + std::string(codigoModelo) +
                                "\" não é um nome de coluna válido.");
    if (!Conectado()) return Resultado::Falha(prefixo + "O banco de dados alvo não está conectado.");

    // The target's transaction holds every insert, so the copy commits or rolls back as one unit.
    Transacao& transacao = *IBTransAlvo_;
    if (auto r = transacao.Inicia(); !r) return Resultado::Falha(prefixo + r.erro().texto);
    // Every failure after the start goes through here: roll back, ignoring the rollback's own
    // result, and report the database error under the prefix.
    auto falha = [&](const ErroBanco& erro) {
        (void)transacao.Desfaz();
        return Resultado::Falha(prefixo + erro.texto);
    };

    // The read runs in the rules database's transaction passed in; only the writes use the
    // target's.
    Comando consulta(regras);
    if (auto r = consulta.Prepara(kSqlMensagensModelo + coluna + " = " + "'S'"); !r) return falha(r.erro());
    Comando& insere = *ibSqlGeral_;
    // The general statement is shared, so it is closed before being prepared again for the insert.
    insere.Fecha();
    if (auto r = insere.Prepara(kSqlInsereMensagem); !r) return falha(r.erro());
    if (auto r = consulta.Executa(); !r) return falha(r.erro());
    for (;;) {
        // Proxima gives an error, false at the end of the rows, or true with a row loaded.
        auto linha = consulta.Proxima();
        if (!linha) return falha(linha.erro());
        if (!linha.valor()) break;
        insere.Parametro("ID_MSG").DefineInteiro16(consulta.Coluna("ID_MSG").Inteiro16());
        insere.Parametro("MENSAGEM").DefineTexto(consulta.Coluna("MENSAGEM").Texto());
        // Each row is inserted with the same prepared statement; only its parameters change.
        if (auto r = insere.Executa(); !r) return falha(r.erro());
    }
    consulta.Fecha();
    // A failed commit also goes through falha, which attempts a rollback.
    if (auto r = transacao.Confirma(); !r) return falha(r.erro());
    return Resultado::Sucesso();
}

Resultado TDMAlvo::AtualizaParametros(std::string_view fpg, std::string_view ctb, std::string_view op) {
    const std::string prefixo = std::string("Erro durante a atualização dos parâmetros: ") + kQuebraLinha;
    if (!Conectado()) return Resultado::Falha(prefixo + "O banco de dados alvo não está conectado.");

    Transacao& transacao = *IBTransAlvo_;
    if (auto r = transacao.Inicia(); !r) return Resultado::Falha(prefixo + r.erro().texto);
    auto falha = [&](const ErroBanco& erro) {
        (void)transacao.Desfaz();
        return Resultado::Falha(prefixo + erro.texto);
    };

    Comando& atualiza = *ibSqlGeral_;
    atualiza.Fecha();
    // With no WHERE clause the update sets the three flags on every row of TAB_CRITICAS; the
    // values enter the text through TextoSql.
    const std::string sql = "UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = " + TextoSql(fpg) + ", " +
                            "NORVA_INFO_CTB = " + TextoSql(ctb) + ", " + "NORVA_INFO_OP = " + TextoSql(op);
    if (auto r = atualiza.Prepara(sql); !r) return falha(r.erro());
    if (auto r = atualiza.Executa(); !r) return falha(r.erro());
    if (auto r = transacao.Confirma(); !r) return falha(r.erro());
    return Resultado::Sucesso();
}

// ---- Message queries ---------------------------------------------------------------

namespace {

// The kind of each finding read. A finding of a kind the program does not
// know is left out; the read then ends with a message naming its code (the
// first one met), after the others have been handed over.
struct TipoDesconhecido {
    std::optional<std::string> codigo;

    // Returns true with tipo set for "E" or "A"; for any other code it leaves tipo unchanged,
    // keeps the code if it is the first unknown one, and returns false.
    bool Le(const std::string& texto, TipoMensagem& tipo) {
        const auto lido = TipoMensagemDoCodigo(texto);
        if (lido) tipo = *lido;
        else if (!codigo) codigo = texto;
        return lido.has_value();
    }

    ResultadoBanco<void> Fim(ResultadoBanco<void> lidas) const {
        // A database error takes precedence over an unknown kind; with no error and no unknown
        // code, success passes through unchanged.
        if (!lidas || !codigo) return lidas;
        return ErroDaCamada("O banco de dados alvo tem mensagens do tipo \"" + *codigo +
                            "\", que o programa não conhece (E erro, A aviso).");
    }
};

}  // namespace

ResultadoBanco<void> TDMAlvo::LeConsulta(Comando& consulta, const char* sql, const std::function<void()>& linha) {
    Transacao& transacao = *IBTransAlvo_;
    // A transaction already active belongs to the caller and is neither committed nor rolled back
    // here.
    const bool iniciada = !transacao.Ativa();
    if (iniciada) {
        if (auto r = transacao.Inicia(); !r) return r;
    }
    // Always closes the query; when this call started the transaction, it commits on success or
    // rolls back on failure, and a failed commit turns success into that error.
    auto termina = [&](ResultadoBanco<void> resultado) -> ResultadoBanco<void> {
        consulta.Fecha();
        if (iniciada) {
            auto fim = resultado ? transacao.Confirma() : transacao.Desfaz();
            if (resultado && !fim) return fim;
        }
        return resultado;
    };
    // The statement stays prepared between calls and is prepared again only when it holds another
    // text or is not prepared.
    if (consulta.Sql() != sql || !consulta.Preparado()) {
        if (auto r = consulta.Prepara(sql); !r) return termina(r);
    }
    return termina(ParaCadaLinha(consulta, linha));
}

ResultadoBanco<void> TDMAlvo::LeMsgAnalitico(const std::function<void(const LinhaMsgAnalitico&)>& recebe) {
    // Checked first because the statements exist only while connected.
    if (!Conectado()) return ErroDaCamada("O banco de dados alvo não está conectado.");
    Comando& consulta = *ibqMsgAnalitico_;
    // One row object is reused for every row, so the receiver's reference is overwritten by the
    // next row.
    LinhaMsgAnalitico linha;
    TipoDesconhecido desconhecido;
    auto lidas = LeConsulta(consulta, kSqlMsgAnalitico, [&] {
        linha.REGISTRO = consulta.Coluna(std::size_t{0}).Texto();
        // Column 1 may be null; columns are read by position, in the order of kSqlMsgAnalitico.
        linha.ID_ARQUIVO = ArquivoDa(consulta, 1);
        linha.LINHA = consulta.Coluna(std::size_t{2}).Inteiro32();
        // A row of an unknown kind is skipped before the receiver sees it.
        if (!desconhecido.Le(consulta.Coluna(std::size_t{3}).Texto(), linha.TP_MSG)) return;
        linha.ID_MSG = consulta.Coluna(std::size_t{4}).Inteiro16();
        linha.MENSAGEM = consulta.Coluna(std::size_t{5}).Texto();
        linha.OBSERVACAO = consulta.Coluna(std::size_t{6}).Texto();
        recebe(linha);
    });
    // Fim turns a successful read into an error naming the first unknown kind, after every known
    // row was delivered.
    return desconhecido.Fim(std::move(lidas));
}

ResultadoBanco<void> TDMAlvo::LeMsgSintetico(const std::function<void(const LinhaMsgSintetico&)>& recebe) {
    if (!Conectado()) return ErroDaCamada("O banco de dados alvo não está conectado.");
    Comando& consulta = *ibqMsgSintetico_;
    LinhaMsgSintetico linha;
    TipoDesconhecido desconhecido;
    auto lidas = LeConsulta(consulta, kSqlMsgSintetico, [&] {
        linha.REGISTRO = consulta.Coluna(std::size_t{0}).Texto();
        linha.ID_ARQUIVO = ArquivoDa(consulta, 1);
        // The same skip as in LeMsgAnalitico; column positions follow kSqlMsgSintetico.
        if (!desconhecido.Le(consulta.Coluna(std::size_t{2}).Texto(), linha.TP_MSG)) return;
        linha.ID_MSG = consulta.Coluna(std::size_t{3}).Inteiro16();
        linha.MENSAGEM = consulta.Coluna(std::size_t{4}).Texto();
        // QTDE is the COUNT(*) of findings in the group.
        linha.QTDE = consulta.Coluna(std::size_t{5}).Inteiro64();
        recebe(linha);
    });
    return desconhecido.Fim(std::move(lidas));
}

}  // namespace zot
