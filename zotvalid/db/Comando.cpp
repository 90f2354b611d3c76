#include "Comando.h"

#include "ParametrosNomeados.h"
#include "Sessao.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace zot {

namespace {

using namespace std::chrono;

// ---- Dates: days since 17 November 1858; times in tenths of a millisecond.

constexpr local_days kOrigemDatas{year{1858} / November / 17};
constexpr std::int64_t kMicrossegundosPorUnidade = 100;

ISC_DATE CodificaData(local_days dia) {
    return static_cast<ISC_DATE>((dia - kOrigemDatas).count());
}

local_days DecodificaData(ISC_DATE data) {
    return kOrigemDatas + days{data};
}

ISC_TIMESTAMP CodificaDataHora(DataHora momento) {
    const local_days dia = floor<days>(momento);
    const auto desdeMeiaNoite = momento - dia;
    return {CodificaData(dia), static_cast<ISC_TIME>(desdeMeiaNoite.count() / kMicrossegundosPorUnidade)};
}

DataHora DecodificaDataHora(ISC_TIMESTAMP momento) {
    return DataHora{DecodificaData(momento.timestamp_date)} +
           microseconds{static_cast<std::int64_t>(momento.timestamp_time) * kMicrossegundosPorUnidade};
}

// ---- Values and message fields ------------------------------------------------

enum class TipoValor : unsigned char { Texto, Bytes, Inteiro16, Inteiro32, Inteiro64, Real, Data, DataHora };

// The value of one parameter, kept between executions.
struct ValorParametro {
    bool nulo = true;
    TipoValor tipo = TipoValor::Texto;
    std::int64_t inteiro = 0;
    double real = 0;
    ISC_TIMESTAMP momento{};  // a date uses timestamp_date only
    std::string bytes;        // text and BLOB contents; the capacity is reused
};

// How one value travels in a message to or from the engine.
struct Campo {
    unsigned tipo = 0;
    int subtipo = 0;
    int escala = 0;
    unsigned comprimento = 0;
    unsigned conjunto = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;

    bool MesmoFormato(const Campo& outro) const {
        return tipo == outro.tipo && subtipo == outro.subtipo && escala == outro.escala &&
               comprimento == outro.comprimento && conjunto == outro.conjunto;
    }
};

constexpr unsigned kConjuntoNenhum = 0;   // NONE
constexpr unsigned kConjuntoOctetos = 1;  // OCTETS
constexpr unsigned kLimiteVarying = 32765;
constexpr unsigned kPassoVarying = 64;    // text fields grow in steps to spare rebuilds

bool EhTexto(unsigned tipo) {
    return tipo == SQL_TEXT || tipo == SQL_VARYING;
}

// Bytes per character of a character set, as messages size text fields.
unsigned BytesPorCaractere(unsigned conjunto) {
    switch (conjunto) {
        case 3: return 3;  // UNICODE_FSS
        case 4: return 4;  // UTF8
        default: return 1;
    }
}

[[noreturn]] void FalhaDeUso(const std::string& mensagem) {
    throw std::logic_error(mensagem);
}

bool MesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

template <class T>
T Le(const unsigned char* origem) {
    T valor;
    std::memcpy(&valor, origem, sizeof valor);
    return valor;
}

template <class T>
void Escreve(unsigned char* destino, T valor) {
    std::memcpy(destino, &valor, sizeof valor);
}

}  // namespace

// ---- The statement's state ----------------------------------------------------

struct EstadoComando {
    explicit EstadoComando(std::shared_ptr<EstadoTransacao> t) : transacao(std::move(t)) {
        transacao->comandos.push_back(this);
    }
    ~EstadoComando() {
        FechaCursor(*this);
        LiberaInstrucao(*this);
        auto& lista = transacao->comandos;
        lista.erase(std::remove(lista.begin(), lista.end(), this), lista.end());
    }
    EstadoComando(const EstadoComando&) = delete;
    EstadoComando& operator=(const EstadoComando&) = delete;

    Sessao& sessao() const { return *transacao->sessao; }
    StatusFirebird& status() const { return transacao->sessao->status; }

    std::shared_ptr<EstadoTransacao> transacao;
    std::string sql;
    Firebird::IStatement* instrucao = nullptr;
    TipoComando tipo = TipoComando::Outro;
    bool temCursor = false;
    Firebird::IResultSet* cursor = nullptr;
    bool consultaTerminada = false;  // the last cursor reached its end
    bool temLinha = false;

    // Parameters: values by name, message fields by "?" position.
    std::vector<std::string> nomes;
    std::vector<ValorParametro> valores;
    std::vector<std::size_t> parametroDaPosicao;
    std::vector<Campo> descritos;  // as the engine described them
    std::vector<Campo> campos;     // as they are sent
    Firebird::IMessageMetadata* metaEntrada = nullptr;
    std::vector<std::uint64_t> entrada;  // 8-byte units keep the message aligned

    // Columns, as the engine described them.
    std::vector<std::string> nomesColunas;
    std::vector<Campo> colunas;
    Firebird::IMessageMetadata* metaSaida = nullptr;
    std::vector<std::uint64_t> saida;

    unsigned char* Entrada() { return reinterpret_cast<unsigned char*>(entrada.data()); }
    const unsigned char* Saida() const { return reinterpret_cast<const unsigned char*>(saida.data()); }
    unsigned char* Saida() { return reinterpret_cast<unsigned char*>(saida.data()); }

    ResultadoBanco<void> Prepara(std::string_view texto);
    ResultadoBanco<void> Executa();
    ResultadoBanco<bool> Proxima();
    ResultadoBanco<void> AjustaEntrada();
    ResultadoBanco<void> EscreveEntrada();
    ResultadoBanco<ISC_QUAD> CriaBlob(std::string_view bytes);
    ResultadoBanco<std::string> LeBlob(ISC_QUAD id) const;
    ResultadoBanco<void> LeMetadados();

    ValorParametro& Valor(std::size_t indice) {
        if (indice >= valores.size())
            FalhaDeUso("Parâmetro " + std::to_string(indice) + " inexistente em: " + sql);
        return valores[indice];
    }
    const Campo& ColunaAtual(std::size_t indice) const {
        if (indice >= colunas.size()) FalhaDeUso("Coluna " + std::to_string(indice) + " inexistente em: " + sql);
        if (!temLinha) FalhaDeUso("Não há linha atual em: " + sql);
        return colunas[indice];
    }
};

void FechaCursor(EstadoComando& comando) {
    if (!comando.cursor) return;
    StatusFirebird& status = comando.status();
    comando.cursor->close(status());
    if (status.Falhou()) comando.cursor->release();
    comando.cursor = nullptr;
    comando.temLinha = false;
}

void LiberaInstrucao(EstadoComando& comando) {
    FechaCursor(comando);
    if (comando.instrucao) {
        StatusFirebird& status = comando.status();
        comando.instrucao->free(status());
        if (status.Falhou()) comando.instrucao->release();
        comando.instrucao = nullptr;
    }
    if (comando.metaEntrada) comando.metaEntrada->release();
    if (comando.metaSaida) comando.metaSaida->release();
    comando.metaEntrada = nullptr;
    comando.metaSaida = nullptr;
    comando.temLinha = false;
    comando.consultaTerminada = false;
}

namespace {

TipoComando TipoDaInstrucao(unsigned tipo) {
    switch (tipo) {
        case isc_info_sql_stmt_select:
        case isc_info_sql_stmt_select_for_upd: return TipoComando::Consulta;
        case isc_info_sql_stmt_insert:
        case isc_info_sql_stmt_update:
        case isc_info_sql_stmt_delete: return TipoComando::Alteracao;
        case isc_info_sql_stmt_ddl: return TipoComando::Definicao;
        case isc_info_sql_stmt_exec_procedure: return TipoComando::Procedimento;
        default: return TipoComando::Outro;
    }
}

// Reads the fields of a message description; false on an engine error.
bool DescreveCampos(Firebird::IMessageMetadata* meta, StatusFirebird& status, std::vector<Campo>& campos,
                    std::vector<std::string>* nomes) {
    const unsigned quantos = meta->getCount(status());
    if (status.Falhou()) return false;
    campos.assign(quantos, Campo{});
    if (nomes) nomes->assign(quantos, std::string{});
    for (unsigned i = 0; i < quantos; ++i) {
        Campo& c = campos[i];
        c.tipo = meta->getType(status(), i);
        c.subtipo = meta->getSubType(status(), i);
        c.escala = meta->getScale(status(), i);
        c.comprimento = meta->getLength(status(), i);
        c.conjunto = meta->getCharSet(status(), i);
        c.deslocamento = meta->getOffset(status(), i);
        c.deslocamentoNulo = meta->getNullOffset(status(), i);
        if (nomes) {
            const char* apelido = meta->getAlias(status(), i);
            if (!apelido || !*apelido) apelido = meta->getField(status(), i);
            (*nomes)[i] = apelido ? apelido : "";
        }
        if (status.Falhou()) return false;
    }
    return true;
}

// The message size of a description, in 8-byte units.
std::size_t UnidadesDaMensagem(Firebird::IMessageMetadata* meta, StatusFirebird& status) {
    const unsigned bytes = meta->getMessageLength(status());
    return (bytes + 7) / 8;
}

// The field that carries `valor` to a parameter the engine described as
// `descrito`, given the field used so far.
Campo CampoPara(const ValorParametro& valor, const Campo& descrito, const Campo& atual) {
    if (valor.nulo) return atual;  // NULL travels in any format
    Campo campo;
    switch (valor.tipo) {
        case TipoValor::Texto:
        case TipoValor::Bytes: {
            if (descrito.tipo == SQL_BLOB) {
                campo.tipo = SQL_BLOB;
                campo.comprimento = sizeof(ISC_QUAD);
                // Text is UTF-8 for the engine to convert; bytes go as they are.
                campo.subtipo = valor.tipo == TipoValor::Texto ? descrito.subtipo : 0;
                campo.conjunto = valor.tipo == TipoValor::Texto ? descrito.conjunto : kConjuntoNenhum;
                return campo;
            }
            campo.tipo = SQL_VARYING;
            campo.conjunto = valor.tipo == TipoValor::Bytes ? kConjuntoOctetos
                             : EhTexto(descrito.tipo)       ? descrito.conjunto
                                                            : kConjuntoNenhum;
            const auto necessario = static_cast<unsigned>(std::min<std::size_t>(valor.bytes.size(), kLimiteVarying));
            if (atual.tipo == SQL_VARYING && atual.conjunto == campo.conjunto && atual.comprimento >= necessario)
                return atual;
            const unsigned emPassos = (necessario / kPassoVarying + 1) * kPassoVarying;
            campo.comprimento = std::min(kLimiteVarying,
                                         std::max(emPassos, EhTexto(descrito.tipo) ? descrito.comprimento : 0u));
            return campo;
        }
        case TipoValor::Inteiro16: campo.tipo = SQL_SHORT; campo.comprimento = sizeof(ISC_SHORT); return campo;
        case TipoValor::Inteiro32: campo.tipo = SQL_LONG; campo.comprimento = sizeof(ISC_LONG); return campo;
        case TipoValor::Inteiro64: campo.tipo = SQL_INT64; campo.comprimento = sizeof(ISC_INT64); return campo;
        case TipoValor::Real: campo.tipo = SQL_DOUBLE; campo.comprimento = sizeof(double); return campo;
        case TipoValor::Data: campo.tipo = SQL_TYPE_DATE; campo.comprimento = sizeof(ISC_DATE); return campo;
        case TipoValor::DataHora: campo.tipo = SQL_TIMESTAMP; campo.comprimento = sizeof(ISC_TIMESTAMP); return campo;
    }
    return atual;
}

}  // namespace

ResultadoBanco<void> EstadoComando::Prepara(std::string_view texto) {
    LiberaInstrucao(*this);
    sql.assign(texto);
    Sessao& s = sessao();
    if (!s.anexo) return ErroConexaoFechada();
    if (!transacao->transacao) return ErroTransacaoInativa();

    SqlComParametros traducao = TraduzParametrosNomeados(texto);
    s.Notifica(EventoSql::Preparacao, sql);
    StatusFirebird& st = status();
    instrucao = s.anexo->prepare(st(), transacao->transacao, 0, traducao.sql.c_str(), SQL_DIALECT_V6,
                                 Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    if (st.Falhou()) {
        instrucao = nullptr;
        return st.Erro();
    }
    nomes = std::move(traducao.nomes);
    parametroDaPosicao = std::move(traducao.parametroDaPosicao);
    valores.assign(nomes.size(), ValorParametro{});
    if (auto r = LeMetadados(); !r) {
        LiberaInstrucao(*this);
        return r;
    }
    return {};
}

ResultadoBanco<void> EstadoComando::LeMetadados() {
    StatusFirebird& st = status();
    tipo = TipoDaInstrucao(instrucao->getType(st()));
    temCursor = (instrucao->getFlags(st()) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    if (st.Falhou()) return st.Erro();

    metaEntrada = instrucao->getInputMetadata(st());
    if (st.Falhou() || !DescreveCampos(metaEntrada, st, descritos, nullptr)) return st.Erro();
    if (descritos.size() != parametroDaPosicao.size())
        return ErroDaCamada("Os parâmetros do comando não puderam ser identificados: " + sql);
    campos = descritos;
    entrada.assign(UnidadesDaMensagem(metaEntrada, st), 0);

    metaSaida = instrucao->getOutputMetadata(st());
    if (st.Falhou() || !DescreveCampos(metaSaida, st, colunas, &nomesColunas)) return st.Erro();
    saida.assign(UnidadesDaMensagem(metaSaida, st), 0);
    if (st.Falhou()) return st.Erro();
    // Parameters never set go as NULL.
    for (const Campo& campo : campos) Escreve<ISC_SHORT>(Entrada() + campo.deslocamentoNulo, -1);
    return {};
}

// Rebuilds the input message when a value needs another format than the one
// in use (another type, or a longer text). Values of the same types as the
// previous execution cost nothing here.
ResultadoBanco<void> EstadoComando::AjustaEntrada() {
    bool mudou = false;
    for (std::size_t p = 0; p < campos.size(); ++p) {
        const ValorParametro& valor = valores[parametroDaPosicao[p]];
        if (!valor.nulo && valor.bytes.size() > kLimiteVarying && campos[p].tipo != SQL_BLOB &&
            descritos[p].tipo != SQL_BLOB && (valor.tipo == TipoValor::Texto || valor.tipo == TipoValor::Bytes)) {
            const std::string& nome = nomes[parametroDaPosicao[p]];
            return ErroDaCamada("O valor do parâmetro " + (nome.empty() ? std::to_string(p + 1) : nome) + " tem " +
                                std::to_string(valor.bytes.size()) + " bytes; o limite é " +
                                std::to_string(kLimiteVarying) + ".");
        }
        const Campo desejado = CampoPara(valor, descritos[p], campos[p]);
        if (!desejado.MesmoFormato(campos[p])) {
            campos[p] = desejado;
            mudou = true;
        }
    }
    if (!mudou) return {};

    StatusFirebird& st = status();
    Firebird::IMetadataBuilder* construtor =
        sessao().cliente.mestre->getMetadataBuilder(st(), static_cast<unsigned>(campos.size()));
    if (st.Falhou()) return st.Erro();
    for (unsigned i = 0; i < campos.size(); ++i) {
        construtor->setType(st(), i, campos[i].tipo);
        construtor->setSubType(st(), i, campos[i].subtipo);
        construtor->setLength(st(), i, campos[i].comprimento);
        construtor->setCharSet(st(), i, campos[i].conjunto);
        construtor->setScale(st(), i, campos[i].escala);
    }
    Firebird::IMessageMetadata* nova = construtor->getMetadata(st());
    construtor->release();
    if (st.Falhou()) return st.Erro();
    if (metaEntrada) metaEntrada->release();
    metaEntrada = nova;
    for (unsigned i = 0; i < campos.size(); ++i) {
        campos[i].deslocamento = metaEntrada->getOffset(st(), i);
        campos[i].deslocamentoNulo = metaEntrada->getNullOffset(st(), i);
    }
    entrada.assign(UnidadesDaMensagem(metaEntrada, st), 0);
    if (st.Falhou()) return st.Erro();
    return {};
}

// The BLOB is written as it is; the message field that carries its id tells
// the engine whether it is text of the connection's character set (to be
// converted into the column's) or plain bytes.
ResultadoBanco<ISC_QUAD> EstadoComando::CriaBlob(std::string_view bytes) {
    StatusFirebird& st = status();
    ISC_QUAD id{};
    Firebird::IBlob* blob = sessao().anexo->createBlob(st(), transacao->transacao, &id, 0, nullptr);
    if (st.Falhou()) return st.Erro();
    constexpr std::size_t kSegmento = 32768;
    for (std::size_t feito = 0; feito < bytes.size(); feito += kSegmento) {
        const auto pedaco = static_cast<unsigned>(std::min(kSegmento, bytes.size() - feito));
        blob->putSegment(st(), pedaco, bytes.data() + feito);
        if (st.Falhou()) {
            ErroBanco erro = st.Erro();
            blob->cancel(st());
            if (st.Falhou()) blob->release();
            return erro;
        }
    }
    blob->close(st());
    if (st.Falhou()) {
        ErroBanco erro = st.Erro();
        blob->release();
        return erro;
    }
    return id;
}

ResultadoBanco<std::string> EstadoComando::LeBlob(ISC_QUAD id) const {
    Sessao& s = sessao();
    if (!s.anexo) return ErroConexaoFechada();
    if (!transacao->transacao) return ErroTransacaoInativa();
    StatusFirebird& st = status();
    Firebird::IBlob* blob = s.anexo->openBlob(st(), transacao->transacao, &id, 0, nullptr);
    if (st.Falhou()) return st.Erro();

    std::string dados;
    constexpr std::size_t kPedaco = 65535;
    for (;;) {
        const std::size_t antes = dados.size();
        dados.resize(antes + kPedaco);
        unsigned lidos = 0;
        const int resultado = blob->getSegment(st(), kPedaco, dados.data() + antes, &lidos);
        dados.resize(antes + lidos);
        if (resultado == Firebird::IStatus::RESULT_NO_DATA) break;
        if (resultado != Firebird::IStatus::RESULT_OK && resultado != Firebird::IStatus::RESULT_SEGMENT) {
            ErroBanco erro = st.Erro();
            blob->release();
            return erro;
        }
    }
    blob->close(st());
    if (st.Falhou()) blob->release();
    return dados;
}

ResultadoBanco<void> EstadoComando::EscreveEntrada() {
    unsigned char* mensagem = Entrada();
    for (std::size_t p = 0; p < campos.size(); ++p) {
        const Campo& campo = campos[p];
        const ValorParametro& valor = valores[parametroDaPosicao[p]];
        Escreve<ISC_SHORT>(mensagem + campo.deslocamentoNulo, valor.nulo ? -1 : 0);
        if (valor.nulo) continue;
        unsigned char* destino = mensagem + campo.deslocamento;
        switch (campo.tipo) {
            case SQL_VARYING:
                Escreve<ISC_USHORT>(destino, static_cast<ISC_USHORT>(valor.bytes.size()));
                std::memcpy(destino + sizeof(ISC_USHORT), valor.bytes.data(), valor.bytes.size());
                break;
            case SQL_SHORT: Escreve<ISC_SHORT>(destino, static_cast<ISC_SHORT>(valor.inteiro)); break;
            case SQL_LONG: Escreve<ISC_LONG>(destino, static_cast<ISC_LONG>(valor.inteiro)); break;
            case SQL_INT64: Escreve<ISC_INT64>(destino, valor.inteiro); break;
            case SQL_DOUBLE: Escreve<double>(destino, valor.real); break;
            case SQL_TYPE_DATE: Escreve<ISC_DATE>(destino, valor.momento.timestamp_date); break;
            case SQL_TIMESTAMP: Escreve<ISC_TIMESTAMP>(destino, valor.momento); break;
            case SQL_BLOB: {
                auto id = CriaBlob(valor.bytes);
                if (!id) return id.erro();
                Escreve<ISC_QUAD>(destino, id.valor());
                break;
            }
            default: break;  // not produced by CampoPara for a value that is set
        }
    }
    return {};
}

ResultadoBanco<void> EstadoComando::Executa() {
    if (!instrucao) return ErroDaCamada("O comando não está preparado.");
    Sessao& s = sessao();
    if (!s.anexo) return ErroConexaoFechada();
    if (!transacao->transacao) return ErroTransacaoInativa();
    FechaCursor(*this);
    temLinha = false;
    consultaTerminada = false;
    if (auto r = AjustaEntrada(); !r) return r;
    if (auto r = EscreveEntrada(); !r) return r;

    s.Notifica(EventoSql::Execucao, sql);
    StatusFirebird& st = status();
    if (temCursor) {
        cursor = instrucao->openCursor(st(), transacao->transacao, metaEntrada, Entrada(), metaSaida, 0);
        if (st.Falhou()) {
            cursor = nullptr;
            return st.Erro();
        }
        return {};
    }
    const bool comSaida = !colunas.empty();
    instrucao->execute(st(), transacao->transacao, metaEntrada, Entrada(), comSaida ? metaSaida : nullptr,
                       comSaida ? Saida() : nullptr);
    if (st.Falhou()) return st.Erro();
    temLinha = comSaida;
    return {};
}

ResultadoBanco<bool> EstadoComando::Proxima() {
    if (!cursor) {
        if (consultaTerminada) return false;
        return ErroDaCamada("Não há consulta aberta para ler: " + sql);
    }
    StatusFirebird& st = status();
    const int resultado = cursor->fetchNext(st(), Saida());
    if (st.Falhou()) {
        ErroBanco erro = st.Erro();
        FechaCursor(*this);
        return erro;
    }
    if (resultado == Firebird::IStatus::RESULT_NO_DATA) {
        FechaCursor(*this);
        consultaTerminada = true;
        return false;
    }
    temLinha = true;
    return true;
}

// ---- ParametroComando -----------------------------------------------------------

void ParametroComando::DefineTexto(std::string_view valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Texto;
    v.bytes.assign(valor);
}

void ParametroComando::DefineBytes(std::string_view valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Bytes;
    v.bytes.assign(valor);
}

void ParametroComando::DefineInteiro16(std::int16_t valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Inteiro16;
    v.inteiro = valor;
}

void ParametroComando::DefineInteiro32(std::int32_t valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Inteiro32;
    v.inteiro = valor;
}

void ParametroComando::DefineInteiro64(std::int64_t valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Inteiro64;
    v.inteiro = valor;
}

void ParametroComando::DefineReal(double valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Real;
    v.real = valor;
}

void ParametroComando::DefineData(year_month_day valor) {
    if (!valor.ok()) throw std::invalid_argument("Data inválida para o parâmetro " + estado_->nomes.at(indice_));
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Data;
    v.momento = {CodificaData(local_days{valor}), 0};
}

void ParametroComando::DefineDataHora(zot::DataHora valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::DataHora;
    v.momento = CodificaDataHora(valor);
}

void ParametroComando::DefineNulo() {
    estado_->Valor(indice_).nulo = true;
}

// ---- ColunaComando ----------------------------------------------------------------

const std::string& ColunaComando::Nome() const {
    return estado_->nomesColunas.at(indice_);
}

bool ColunaComando::Nula() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    return Le<ISC_SHORT>(estado_->Saida() + c.deslocamentoNulo) != 0;
}

namespace {

[[noreturn]] void TipoIncompativel(const ColunaComando& coluna, const char* pedido) {
    FalhaDeUso("A coluna " + coluna.Nome() + " não pode ser lida como " + pedido + ".");
}

// An integer column without decimals, widened to 64 bits.
std::int64_t LeInteiro(const ColunaComando& coluna, const Campo& c, const unsigned char* valor, const char* pedido) {
    if (c.escala != 0) TipoIncompativel(coluna, pedido);
    switch (c.tipo) {
        case SQL_SHORT: return Le<ISC_SHORT>(valor);
        case SQL_LONG: return Le<ISC_LONG>(valor);
        case SQL_INT64: return Le<ISC_INT64>(valor);
        default: TipoIncompativel(coluna, pedido);
    }
}

template <class T>
T LeInteiroEstreito(const ColunaComando& coluna, const Campo& c, const unsigned char* valor, const char* pedido) {
    const std::int64_t lido = LeInteiro(coluna, c, valor, pedido);
    if (lido < std::numeric_limits<T>::min() || lido > std::numeric_limits<T>::max())
        throw std::out_of_range("O valor " + std::to_string(lido) + " da coluna " + coluna.Nome() +
                                " não cabe em " + pedido + ".");
    return static_cast<T>(lido);
}

// A fixed-length text comes padded to its size in bytes; keep as many
// characters as the column declares.
std::string_view CortaEmCaracteres(std::string_view texto, std::size_t caracteres) {
    std::size_t i = 0;
    for (std::size_t contados = 0; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (contados == caracteres) break;
            ++contados;
        }
    }
    return texto.substr(0, i);
}

}  // namespace

std::string ColunaComando::Texto() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return {};
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        case SQL_VARYING:
            return std::string(reinterpret_cast<const char*>(valor) + sizeof(ISC_USHORT), Le<ISC_USHORT>(valor));
        case SQL_TEXT: {
            const std::string_view bruto(reinterpret_cast<const char*>(valor), c.comprimento);
            const unsigned largura = BytesPorCaractere(c.conjunto);
            return std::string(largura == 1 ? bruto : CortaEmCaracteres(bruto, c.comprimento / largura));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: return std::to_string(LeInteiro(*this, c, valor, "texto"));
        default: TipoIncompativel(*this, "texto");
    }
}

std::int16_t ColunaComando::Inteiro16() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    return LeInteiroEstreito<std::int16_t>(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 16 bits");
}

std::int32_t ColunaComando::Inteiro32() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    return LeInteiroEstreito<std::int32_t>(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 32 bits");
}

std::int64_t ColunaComando::Inteiro64() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    return LeInteiro(*this, c, estado_->Saida() + c.deslocamento, "inteiro de 64 bits");
}

double ColunaComando::Real() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return 0;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    const double fator = std::pow(10.0, c.escala);
    switch (c.tipo) {
        case SQL_SHORT: return Le<ISC_SHORT>(valor) * fator;
        case SQL_LONG: return Le<ISC_LONG>(valor) * fator;
        case SQL_INT64: return static_cast<double>(Le<ISC_INT64>(valor)) * fator;
        case SQL_FLOAT: return Le<float>(valor);
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return Le<double>(valor);
        default: TipoIncompativel(*this, "número");
    }
}

std::optional<year_month_day> ColunaComando::Data() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return std::nullopt;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        case SQL_TYPE_DATE: return year_month_day{DecodificaData(Le<ISC_DATE>(valor))};
        case SQL_TIMESTAMP: return year_month_day{DecodificaData(Le<ISC_TIMESTAMP>(valor).timestamp_date)};
        default: TipoIncompativel(*this, "data");
    }
}

std::optional<zot::DataHora> ColunaComando::DataHora() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (Nula()) return std::nullopt;
    const unsigned char* valor = estado_->Saida() + c.deslocamento;
    switch (c.tipo) {
        case SQL_TIMESTAMP: return DecodificaDataHora(Le<ISC_TIMESTAMP>(valor));
        case SQL_TYPE_DATE: return zot::DataHora{DecodificaData(Le<ISC_DATE>(valor))};
        default: TipoIncompativel(*this, "data e hora");
    }
}

ResultadoBanco<std::string> ColunaComando::LeBlob() const {
    const Campo& c = estado_->ColunaAtual(indice_);
    if (c.tipo != SQL_BLOB) TipoIncompativel(*this, "BLOB");
    if (Nula()) return std::string{};
    return estado_->LeBlob(Le<ISC_QUAD>(estado_->Saida() + c.deslocamento));
}

// ---- Comando --------------------------------------------------------------------

Comando::Comando(Transacao& transacao) {
    if (!transacao.estado_) throw std::logic_error("Comando sobre uma transação inválida (movida).");
    estado_ = std::make_unique<EstadoComando>(transacao.estado_);
}

Comando::Comando(Comando&&) noexcept = default;
Comando& Comando::operator=(Comando&&) noexcept = default;
Comando::~Comando() = default;

ResultadoBanco<void> Comando::Prepara(std::string_view sql) {
    return estado_->Prepara(sql);
}

bool Comando::Preparado() const {
    return estado_ && estado_->instrucao;
}

const std::string& Comando::Sql() const {
    return estado_->sql;
}

TipoComando Comando::Tipo() const {
    return estado_->tipo;
}

std::size_t Comando::NumeroParametros() const {
    return estado_->nomes.size();
}

ParametroComando Comando::Parametro(std::string_view nome) {
    const auto& nomes = estado_->nomes;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (MesmoNome(nomes[i], nome)) return ParametroComando(*estado_, i);
    }
    throw std::invalid_argument("Parâmetro " + std::string(nome) + " inexistente em: " + estado_->sql);
}

ParametroComando Comando::Parametro(std::size_t indice) {
    estado_->Valor(indice);  // checks the index
    return ParametroComando(*estado_, indice);
}

const std::string& Comando::NomeParametro(std::size_t indice) const {
    return estado_->nomes.at(indice);
}

ResultadoBanco<void> Comando::Executa() {
    return estado_->Executa();
}

ResultadoBanco<bool> Comando::Proxima() {
    return estado_->Proxima();
}

void Comando::Fecha() {
    FechaCursor(*estado_);
    estado_->consultaTerminada = false;
}

bool Comando::TemLinha() const {
    return estado_->temLinha;
}

std::size_t Comando::NumeroColunas() const {
    return estado_->colunas.size();
}

std::optional<std::size_t> Comando::IndiceColuna(std::string_view nome) const {
    const auto& nomes = estado_->nomesColunas;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (MesmoNome(nomes[i], nome)) return i;
    }
    return std::nullopt;
}

ColunaComando Comando::Coluna(std::string_view nome) const {
    const auto indice = IndiceColuna(nome);
    if (!indice) throw std::invalid_argument("Coluna " + std::string(nome) + " inexistente em: " + estado_->sql);
    return ColunaComando(*estado_, *indice);
}

ColunaComando Comando::Coluna(std::size_t indice) const {
    if (indice >= estado_->colunas.size())
        throw std::out_of_range("Coluna " + std::to_string(indice) + " inexistente em: " + estado_->sql);
    return ColunaComando(*estado_, indice);
}

ResultadoBanco<void> ExecutaSql(Transacao& transacao, std::string_view sql) {
    Comando comando(transacao);
    if (auto r = comando.Prepara(sql); !r) return r;
    return comando.Executa();
}

}  // namespace zot
