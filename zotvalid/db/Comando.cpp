/*
 * Runs prepared statements against Firebird. Prepara translates named parameters into positional
 * SQL, reads the engine's input and output formats into field lists and zeroed message buffers,
 * and keeps them all in one EstadoComando that the Comando, ParametroComando and ColunaComando
 * handles share. Parameter setters only record values. Executa then reshapes the input message to
 * fit those values, writes them (turning long text into BLOBs), and either opens a cursor or runs
 * the statement. Proxima reads rows from that cursor into the output buffer. Calls must go
 * Prepara, then Executa, then Proxima; preparing again first releases every engine object of the
 * previous statement.
 */
#include "db/Comando.h"

#include "db/EstadoComando.h"
#include "db/ParametrosNomeados.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zot {

using namespace mensagem_firebird;

namespace {

// Sizes are compared first so std::equal never reads past the end of b. Bytes go through unsigned
// char because std::toupper on a negative char, such as a UTF-8 byte, is undefined.
bool MesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

// In the Firebird API a successful close also frees the cursor, and release() frees it only when
// close failed. Either way the pointer is cleared, so a second call does nothing.
// consultaTerminada is left alone.
void FechaCursor(EstadoComando& comando) {
    if (!comando.cursor) return;
    StatusFirebird& status = comando.status();
    comando.cursor->close(status());
    if (status.Falhou()) comando.cursor->release();
    comando.cursor = nullptr;
    comando.temLinha = false;
}

// Releases in dependency order: the cursor first, then the statement (with the same
// free-or-release pattern), then both metadata objects. Flags are reset so Preparado() and Proxima
// see no statement. Prepara calls this on entry and again when reading the metadata fails.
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

// Any engine statement type not listed, for example a transaction control statement, becomes
// TipoComando::Outro.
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

}  // namespace

namespace mensagem_firebird {

// Fills one Campo per field, and one name when `nomes` is given. It returns false at the first
// failing call, with the error left in `status` and `campos` only partly filled.
bool DescreveCampos(Firebird::IMessageMetadata* meta, StatusFirebird& status, std::vector<Campo>& campos,
                    std::vector<std::string>* nomes) {
    const unsigned quantos = meta->getCount(status());
    if (status.Falhou()) return false;
    // assign replaces every entry, so nothing from a previously described statement survives.
    campos.assign(quantos, Campo{});
    if (nomes) nomes->assign(quantos, std::string{});
    for (unsigned i = 0; i < quantos; ++i) {
        Campo& c = campos[i];
        c.tipo = meta->getType(status(), i);
        if (status.Falhou()) return false;
        c.subtipo = meta->getSubType(status(), i);
        if (status.Falhou()) return false;
        c.escala = meta->getScale(status(), i);
        if (status.Falhou()) return false;
        c.comprimento = meta->getLength(status(), i);
        if (status.Falhou()) return false;
        c.conjunto = meta->getCharSet(status(), i);
        if (status.Falhou()) return false;
        c.deslocamento = meta->getOffset(status(), i);
        if (status.Falhou()) return false;
        c.deslocamentoNulo = meta->getNullOffset(status(), i);
        if (status.Falhou()) return false;
        if (nomes) {
            const char* apelido = meta->getAlias(status(), i);
            if (status.Falhou()) return false;
            // The alias (the AS name) wins; the field name is used only when the alias is null or
            // empty.
            if (!apelido || !*apelido) {
                apelido = meta->getField(status(), i);
                if (status.Falhou()) return false;
            }
            (*nomes)[i] = apelido ? apelido : "";
        }
    }
    return true;
}

// The buffer is counted in 64-bit words, rounded up, so it is 8-byte aligned for INT64, DOUBLE and
// TIMESTAMP fields. For example, 13 bytes gives (13+7)/8 = 2 words, or 16 bytes, all zero.
bool DimensionaMensagem(Firebird::IMessageMetadata* meta, StatusFirebird& status, std::vector<std::uint64_t>& mensagem) {
    const unsigned bytes = meta->getMessageLength(status());
    if (status.Falhou()) return false;
    mensagem.assign((bytes + 7) / 8, 0);
    return true;
}

}  // namespace mensagem_firebird

namespace {

// The field that carries `valor` to a parameter the engine described as
// `descrito`, given the field used so far.
Campo CampoPara(const ValorParametro& valor, const Campo& descrito, const Campo& atual) {
    // Only the null indicator is written for such a value, so keeping the current field avoids
    // rebuilding the input message.
    if (valor.nulo) return atual;  // NULL travels in any format
    Campo campo;
    switch (valor.tipo) {
        case TipoValor::Texto:
        case TipoValor::Bytes: {
            // When the engine expects a BLOB, the message field carries only the BLOB id; the
            // bytes themselves go out through CriaBlob.
            if (descrito.tipo == SQL_BLOB) {
                campo.tipo = SQL_BLOB;
                campo.comprimento = sizeof(ISC_QUAD);
                // Text is UTF-8 for the engine to convert; bytes go as they are.
                campo.subtipo = valor.tipo == TipoValor::Texto ? descrito.subtipo : 0;
                campo.conjunto = valor.tipo == TipoValor::Texto ? descrito.conjunto : kConjuntoNenhum;
                return campo;
            }
            campo.tipo = SQL_VARYING;
            // Bytes always travel as octets. Text takes the parameter's character set when the
            // engine described a text type, and none otherwise.
            campo.conjunto = valor.tipo == TipoValor::Bytes ? kConjuntoOctetos
                             : EhTexto(descrito.tipo)       ? descrito.conjunto
                                                            : kConjuntoNenhum;
            const auto necessario = static_cast<unsigned>(std::min<std::size_t>(valor.bytes.size(), kLimiteVarying));
            // Reusing the current VARYING field whenever it is long enough and has the same
            // character set means repeated executions with shorter values skip the metadata
            // rebuild.
            if (atual.tipo == SQL_VARYING && atual.conjunto == campo.conjunto && atual.comprimento >= necessario)
                return atual;
            // The length is rounded strictly above the need, in steps of kPassoVarying. With a
            // step of 64, 100 bytes gives (1+1)*64 = 128 and 128 bytes gives 192. It is never less
            // than a described text length and never more than kLimiteVarying.
            const unsigned emPassos = (necessario / kPassoVarying + 1) * kPassoVarying;
            campo.comprimento = std::min(kLimiteVarying,
                                         std::max(emPassos, EhTexto(descrito.tipo) ? descrito.comprimento : 0u));
            return campo;
        }
        // Numbers and dates always get a fresh field of the value's own type, whatever the engine
        // described.
        case TipoValor::Inteiro16: campo.tipo = SQL_SHORT; campo.comprimento = sizeof(ISC_SHORT); return campo;
        case TipoValor::Inteiro32: campo.tipo = SQL_LONG; campo.comprimento = sizeof(ISC_LONG); return campo;
        case TipoValor::Inteiro64: campo.tipo = SQL_INT64; campo.comprimento = sizeof(ISC_INT64); return campo;
        case TipoValor::Real: campo.tipo = SQL_DOUBLE; campo.comprimento = sizeof(double); return campo;
        case TipoValor::Data: campo.tipo = SQL_TYPE_DATE; campo.comprimento = sizeof(ISC_DATE); return campo;
        case TipoValor::DataHora: campo.tipo = SQL_TIMESTAMP; campo.comprimento = sizeof(ISC_TIMESTAMP); return campo;
    }
    // Reached only for a tipo outside the cases above; the field stays as it is.
    return atual;
}

}  // namespace

ResultadoBanco<void> EstadoComando::Prepara(std::string_view texto) {
    // The previous statement is released before any check, so a failing Prepara leaves the handle
    // unprepared. sql is stored first so that errors can quote it.
    LiberaInstrucao(*this);
    sql.assign(texto);
    Sessao& s = sessao();
    if (!s.anexo) return ErroConexaoFechada();
    if (!transacao->transacao) return ErroTransacaoInativa();

    // The translated text with positional markers is what the engine prepares. `nomes` lists the
    // distinct parameters, and `parametroDaPosicao` maps each marker position to its index in
    // `nomes`.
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
    // One value per distinct name, so a name used twice shares one value across its positions.
    valores.assign(nomes.size(), ValorParametro{});
    if (auto r = LeMetadados(); !r) {
        // Metadata objects already obtained stay in the state until this release, which also
        // clears the statement so Preparado() is false.
        LiberaInstrucao(*this);
        return r;
    }
    return {};
}

ResultadoBanco<void> EstadoComando::LeMetadados() {
    StatusFirebird& st = status();
    // temCursor decides later whether Executa opens a cursor or executes directly.
    tipo = TipoDaInstrucao(instrucao->getType(st()));
    if (st.Falhou()) return st.Erro();
    temCursor = (instrucao->getFlags(st()) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    if (st.Falhou()) return st.Erro();

    metaEntrada = instrucao->getInputMetadata(st());
    if (st.Falhou()) {
        metaEntrada = nullptr;
        return st.Erro();
    }
    // `descritos` keeps the engine's own formats for good. CampoPara consults them each time it
    // picks a format for a value.
    if (!DescreveCampos(metaEntrada, st, descritos, nullptr)) return st.Erro();
    // Each marker position must have exactly one described input field, or parametroDaPosicao
    // could not index valores.
    if (descritos.size() != parametroDaPosicao.size())
        return ErroDaCamada("Os parâmetros do comando não puderam ser identificados: " + sql);
    // The format in use starts equal to the described one; AjustaEntrada replaces it only when a
    // value needs something else.
    campos = descritos;
    if (!DimensionaMensagem(metaEntrada, st, entrada)) return st.Erro();

    metaSaida = instrucao->getOutputMetadata(st());
    if (st.Falhou()) {
        metaSaida = nullptr;
        return st.Erro();
    }
    if (!DescreveCampos(metaSaida, st, colunas, &nomesColunas)) return st.Erro();
    if (!DimensionaMensagem(metaSaida, st, saida)) return st.Erro();
    // Parameters never set go as NULL.
    for (const Campo& campo : campos) Escreve<ISC_SHORT>(Entrada() + campo.deslocamentoNulo, -1);
    return {};
}

namespace {

// Gives field `i` of the builder the format of `campo`; false at the first
// call that fails.
bool DefineFormato(Firebird::IMetadataBuilder* construtor, StatusFirebird& st, unsigned i, const Campo& campo) {
    construtor->setType(st(), i, campo.tipo);
    if (st.Falhou()) return false;
    construtor->setSubType(st(), i, campo.subtipo);
    if (st.Falhou()) return false;
    construtor->setLength(st(), i, campo.comprimento);
    if (st.Falhou()) return false;
    construtor->setCharSet(st(), i, campo.conjunto);
    if (st.Falhou()) return false;
    construtor->setScale(st(), i, campo.escala);
    return !st.Falhou();
}

// A description of the fields `campos` (types, lengths and character sets as
// given) with their offsets filled in; null on failure, the error in `st`.
Firebird::IMessageMetadata* ConstroiMetadados(const ClienteFirebird& cliente, StatusFirebird& st,
                                              std::vector<Campo>& campos) {
    // The builder gets one field per entry of `campos`.
    Firebird::IMetadataBuilder* construtor =
        cliente.mestre->getMetadataBuilder(st(), static_cast<unsigned>(campos.size()));
    if (st.Falhou()) return nullptr;
    bool ok = true;
    // The loop stops at the first failure; `ok` then skips getMetadata.
    for (unsigned i = 0; ok && i < campos.size(); ++i) ok = DefineFormato(construtor, st, i, campos[i]);
    Firebird::IMessageMetadata* meta = nullptr;
    if (ok) {
        meta = construtor->getMetadata(st());
        if (st.Falhou()) meta = nullptr;
    }
    construtor->release();  // the status keeps the error of the call that failed
    // The engine lays out the new message, and its offsets are copied back into `campos` so that
    // EscreveEntrada writes where this metadata expects. If reading an offset fails, the metadata
    // is released and null is returned.
    for (unsigned i = 0; meta && i < campos.size(); ++i) {
        campos[i].deslocamento = meta->getOffset(st(), i);
        if (!st.Falhou()) campos[i].deslocamentoNulo = meta->getNullOffset(st(), i);
        if (st.Falhou()) {
            meta->release();
            meta = nullptr;
        }
    }
    return meta;
}

}  // namespace

// Rebuilds the input message when a value needs another format than the one
// in use (another type, or a longer text). Values of the same types as the
// previous execution cost nothing here. On a failure the message in use is
// left as it was.
ResultadoBanco<void> EstadoComando::AjustaEntrada() {
    std::vector<Campo> novos;  // filled only when something changes
    for (std::size_t p = 0; p < campos.size(); ++p) {
        const ValorParametro& valor = valores[parametroDaPosicao[p]];
        // A text or byte value longer than kLimiteVarying can only go as a BLOB. When neither the
        // field in use nor the described one is a BLOB, it is refused. The error names the
        // parameter, or gives its 1-based position when the name is empty, as for "?".
        if (!valor.nulo && valor.bytes.size() > kLimiteVarying && campos[p].tipo != SQL_BLOB &&
            descritos[p].tipo != SQL_BLOB && (valor.tipo == TipoValor::Texto || valor.tipo == TipoValor::Bytes)) {
            const std::string& nome = nomes[parametroDaPosicao[p]];
            return ErroDaCamada("O valor do parâmetro " + (nome.empty() ? std::to_string(p + 1) : nome) + " tem " +
                                std::to_string(valor.bytes.size()) + " bytes; o limite é " +
                                std::to_string(kLimiteVarying) + ".");
        }
        const Campo desejado = CampoPara(valor, descritos[p], campos[p]);
        if (!desejado.MesmoFormato(campos[p])) {
            // `campos` is copied only at the first difference, so an empty `novos` means every
            // format already fits.
            if (novos.empty()) novos = campos;
            novos[p] = desejado;
        }
    }
    if (novos.empty()) return {};

    StatusFirebird& st = status();
    // Until both steps below succeed, metaEntrada, campos and entrada stay untouched.
    Firebird::IMessageMetadata* nova = ConstroiMetadados(sessao().cliente, st, novos);
    if (!nova) return st.Erro();
    std::vector<std::uint64_t> mensagem;
    if (!DimensionaMensagem(nova, st, mensagem)) {
        ErroBanco erro = st.Erro();
        nova->release();
        return erro;
    }
    // The fresh buffer is all zeros, but EscreveEntrada rewrites every null indicator before the
    // message is used.
    if (metaEntrada) metaEntrada->release();
    metaEntrada = nova;
    campos = std::move(novos);
    entrada = std::move(mensagem);
    return {};
}

// The BLOB is written as it is; the message field that carries its id tells
// the engine whether it is text of the connection's character set (to be
// converted into the column's) or plain bytes.
ResultadoBanco<ISC_QUAD> EstadoComando::CriaBlob(std::string_view bytes) {
    StatusFirebird& st = status();
    ISC_QUAD id{};
    // createBlob fills `id`, which is what the message field will carry.
    Firebird::IBlob* blob = sessao().anexo->createBlob(st(), transacao->transacao, &id, 0, nullptr);
    if (st.Falhou()) return st.Erro();
    // The data is written in pieces: 70000 bytes go as 32768, 32768 and 4464. Empty data writes
    // nothing and still yields the id of an empty BLOB.
    constexpr std::size_t kSegmento = 32768;
    for (std::size_t feito = 0; feito < bytes.size(); feito += kSegmento) {
        const auto pedaco = static_cast<unsigned>(std::min(kSegmento, bytes.size() - feito));
        blob->putSegment(st(), pedaco, bytes.data() + feito);
        if (st.Falhou()) {
            ErroBanco erro = st.Erro();
            // The error is copied out before cancel reuses the same status. release() frees the
            // BLOB only when cancel fails.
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
        // Each round grows the string by kPedaco, reads one segment into the new tail, and shrinks
        // it back to the bytes actually read. RESULT_SEGMENT (part of a segment) and RESULT_OK
        // both keep the loop going.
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
    // A failing close releases the BLOB, and the data already read is still returned.
    blob->close(st());
    if (st.Falhou()) blob->release();
    return dados;
}

ResultadoBanco<void> EstadoComando::EscreveEntrada() {
    unsigned char* mensagem = Entrada();
    for (std::size_t p = 0; p < campos.size(); ++p) {
        const Campo& campo = campos[p];
        const ValorParametro& valor = valores[parametroDaPosicao[p]];
        // Every position gets its null indicator on each execution, so a value set back to NULL
        // takes effect.
        Escreve<ISC_SHORT>(mensagem + campo.deslocamentoNulo, valor.nulo ? -1 : 0);
        if (valor.nulo) continue;
        unsigned char* destino = mensagem + campo.deslocamento;
        switch (campo.tipo) {
            case SQL_VARYING:
                // A two-byte length comes first, then the bytes. AjustaEntrada has already chosen
                // a length at least the value's size, or refused the value.
                Escreve<ISC_USHORT>(destino, static_cast<ISC_USHORT>(valor.bytes.size()));
                std::memcpy(destino + sizeof(ISC_USHORT), valor.bytes.data(), valor.bytes.size());
                break;
            // All integer widths share `inteiro`. The field type, chosen by CampoPara from the
            // value's own tipo, decides how many bytes are written.
            case SQL_SHORT: Escreve<ISC_SHORT>(destino, static_cast<ISC_SHORT>(valor.inteiro)); break;
            case SQL_LONG: Escreve<ISC_LONG>(destino, static_cast<ISC_LONG>(valor.inteiro)); break;
            case SQL_INT64: Escreve<ISC_INT64>(destino, valor.inteiro); break;
            case SQL_DOUBLE: Escreve<double>(destino, valor.real); break;
            // A DATE field receives only the date half of `momento`.
            case SQL_TYPE_DATE: Escreve<ISC_DATE>(destino, valor.momento.timestamp_date); break;
            case SQL_TIMESTAMP: Escreve<ISC_TIMESTAMP>(destino, valor.momento); break;
            case SQL_BLOB: {
                // Each execution creates a new BLOB from the current bytes. A failure returns at
                // once, with earlier positions already written.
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
    // Any cursor left from the previous execution is closed before the input message changes.
    FechaCursor(*this);
    temLinha = false;
    consultaTerminada = false;
    // The format is adjusted first so that the writes below use its offsets.
    if (auto r = AjustaEntrada(); !r) return r;
    if (auto r = EscreveEntrada(); !r) return r;

    s.Notifica(EventoSql::Execucao, sql);
    StatusFirebird& st = status();
    if (temCursor) {
        // The input goes with metaEntrada, possibly rebuilt by AjustaEntrada, which lets the
        // engine convert from the chosen formats to the described ones. Rows are then read by
        // Proxima into Saida().
        cursor = instrucao->openCursor(st(), transacao->transacao, metaEntrada, Entrada(), metaSaida, 0);
        if (st.Falhou()) {
            cursor = nullptr;
            return st.Erro();
        }
        return {};
    }
    // Without a cursor, outputs exist only when the statement described columns, as with RETURNING
    // or EXECUTE PROCEDURE. Their single row lands in Saida() and becomes the current row.
    const bool comSaida = !colunas.empty();
    instrucao->execute(st(), transacao->transacao, metaEntrada, Entrada(), comSaida ? metaSaida : nullptr,
                       comSaida ? Saida() : nullptr);
    if (st.Falhou()) return st.Erro();
    temLinha = comSaida;
    return {};
}

ResultadoBanco<bool> EstadoComando::Proxima() {
    // After the end of a query, repeated calls keep answering false. Without a cursor and without
    // that end, as after Fecha, after a fetch error, or for a statement without cursor, the answer
    // is an error.
    if (!cursor) {
        if (consultaTerminada) return false;
        return ErroDaCamada("Não há consulta aberta para ler: " + sql);
    }
    StatusFirebird& st = status();
    const int resultado = cursor->fetchNext(st(), Saida());
    // The cursor is closed on a fetch error, so the next call reports that no query is open.
    if (st.Falhou()) {
        ErroBanco erro = st.Erro();
        FechaCursor(*this);
        return erro;
    }
    if (resultado == Firebird::IStatus::RESULT_NO_DATA) {
        // At the end the cursor is closed, which also clears temLinha.
        FechaCursor(*this);
        consultaTerminada = true;
        return false;
    }
    temLinha = true;
    return true;
}

// ---- ParametroComando -----------------------------------------------------------

void ParametroComando::DefineTexto(std::string_view valor) {
    // Setters only record the value; AjustaEntrada and EscreveEntrada turn it into message bytes
    // at the next Executa. Comando::Parametro(indice) also relies on Valor to check the index.
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Texto;
    // The bytes are copied, so the caller's buffer need not outlive this call.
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
    // The date is checked before the value changes, so an invalid date leaves the previous value
    // in place. The message uses the parameter's name, which is empty for "?".
    if (!valor.ok()) throw std::invalid_argument("Data inválida para o parâmetro " + estado_->nomes.at(indice_));
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::Data;
    // The encoded date fills the date half; the time half is zero.
    v.momento = {CodificaData(local_days{valor}), 0};
}

void ParametroComando::DefineDataHora(zot::DataHora valor) {
    ValorParametro& v = estado_->Valor(indice_);
    v.nulo = false;
    v.tipo = TipoValor::DataHora;
    v.momento = CodificaDataHora(valor);
}

void ParametroComando::DefineNulo() {
    // tipo and bytes are kept. A null value makes CampoPara keep the field in use, so this never
    // forces a rebuild.
    estado_->Valor(indice_).nulo = true;
}

// ---- Comando --------------------------------------------------------------------

Comando::Comando(Transacao& transacao) {
    // A moved-from Transacao has no state. The command's state is built from the transaction's
    // state, and Prepara and Executa reach the session and the engine transaction through it.
    if (!transacao.estado_) throw std::logic_error("Comando sobre uma transação inválida (movida).");
    estado_ = std::make_unique<EstadoComando>(transacao.estado_);
}

// A move leaves the source's unique_ptr null, which is what marks a moved-from handle. The
// destructor is defined here, where EstadoComando is complete, as unique_ptr requires.
Comando::Comando(Comando&&) noexcept = default;
Comando& Comando::operator=(Comando&&) noexcept = default;
Comando::~Comando() = default;

namespace {

ErroBanco ErroComandoInvalido() {
    return ErroDaCamada("O comando é inválido (foi movido).");
}

}  // namespace

EstadoComando& Comando::Estado() const {
    // Every accessor that needs the state goes through this, so a moved-from handle ends in
    // FalhaDeUso.
    if (!estado_) FalhaDeUso("Uso de um comando inválido (movido).");
    return *estado_;
}

ResultadoBanco<void> Comando::Prepara(std::string_view sql) {
    if (!estado_) return ErroComandoInvalido();
    return estado_->Prepara(sql);
}

bool Comando::Preparado() const {
    return estado_ && estado_->instrucao;
}

const std::string& Comando::Sql() const {
    // The static empty string lets a moved-from handle still return a reference.
    static const std::string vazio;
    return estado_ ? estado_->sql : vazio;
}

TipoComando Comando::Tipo() const {
    return estado_ ? estado_->tipo : TipoComando::Outro;
}

std::size_t Comando::NumeroParametros() const {
    return estado_ ? estado_->nomes.size() : 0;
}

ParametroComando Comando::Parametro(std::string_view nome) {
    EstadoComando& estado = Estado();
    const auto& nomes = estado.nomes;
    // A linear search; the first case-insensitive match wins.
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (MesmoNome(nomes[i], nome)) return ParametroComando(estado, i);
    }
    throw std::invalid_argument("Parâmetro " + std::string(nome) + " inexistente em: " + estado.sql);
}

ParametroComando Comando::Parametro(std::size_t indice) {
    EstadoComando& estado = Estado();
    // A returned ParametroComando points into this state, so it must not outlive the Comando or be
    // used after a move.
    estado.Valor(indice);  // checks the index
    return ParametroComando(estado, indice);
}

const std::string& Comando::NomeParametro(std::size_t indice) const {
    return Estado().nomes.at(indice);
}

ResultadoBanco<void> Comando::Executa() {
    if (!estado_) return ErroComandoInvalido();
    return estado_->Executa();
}

ResultadoBanco<bool> Comando::Proxima() {
    if (!estado_) return ErroComandoInvalido();
    return estado_->Proxima();
}

// consultaTerminada is cleared as well, so Proxima after Fecha reports that no query is open
// rather than answering false.
void Comando::Fecha() {
    if (!estado_) return;
    FechaCursor(*estado_);
    estado_->consultaTerminada = false;
}

bool Comando::TemLinha() const {
    return estado_ && estado_->temLinha;
}

std::size_t Comando::NumeroColunas() const {
    return estado_ ? estado_->colunas.size() : 0;
}

std::optional<std::size_t> Comando::IndiceColuna(std::string_view nome) const {
    if (!estado_) return std::nullopt;
    const auto& nomes = estado_->nomesColunas;
    // Column names come from aliases or field names. With duplicate names the first column wins.
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (MesmoNome(nomes[i], nome)) return i;
    }
    return std::nullopt;
}

ColunaComando Comando::Coluna(std::string_view nome) const {
    const EstadoComando& estado = Estado();
    const auto indice = IndiceColuna(nome);
    if (!indice) throw std::invalid_argument("Coluna " + std::string(nome) + " inexistente em: " + estado.sql);
    return ColunaComando(estado, *indice);
}

ColunaComando Comando::Coluna(std::size_t indice) const {
    const EstadoComando& estado = Estado();
    if (indice >= estado.colunas.size())
        throw std::out_of_range("Coluna " + std::to_string(indice) + " inexistente em: " + estado.sql);
    return ColunaComando(estado, indice);
}

ResultadoBanco<void> ParaCadaLinha(Comando& consulta, const std::function<void()>& linha) {
    // Executing closes any previous cursor first. A statement without a cursor fails at the first
    // Proxima, with the no-open-query error.
    if (auto r = consulta.Executa(); !r) return r;
    for (;;) {
        auto proxima = consulta.Proxima();
        if (!proxima) return proxima.erro();
        if (!proxima.valor()) return {};
        linha();
    }
}

ResultadoBanco<void> ExecutaSql(Transacao& transacao, std::string_view sql) {
    // The temporary Comando is destroyed on return, releasing its statement.
    Comando comando(transacao);
    if (auto r = comando.Prepara(sql); !r) return r;
    return comando.Executa();
}

}  // namespace zot

