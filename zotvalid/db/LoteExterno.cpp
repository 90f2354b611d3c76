/*
 * Runs many calls of a prepared statement as one loop inside the engine. The parameter values of
 * each row are written as fixed-size records to a file that an external table reads, and an
 * EXECUTE BLOCK reads that table and makes the call once per row. Monta lays out the record from
 * the statement's parameters, creates the table, checks the layout through Confere and prepares
 * two loops. Acrescenta appends a row from the statement's current values, Executa writes the file
 * when it changed and runs the rows, and Esvazia starts the next set. Restaura, GuardaValores and
 * DevolveValores move values between stored rows and the statement's parameters.
 */
#include "db/LoteExterno.h"

#include "db/EstadoComando.h"

#include "common/Codificacao.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zot {

using namespace mensagem_firebird;
using namespace std::chrono;

namespace {

using TipoColuna = LoteExterno::TipoColuna;

// Character sets by the engine's numbers, with the most bytes a character
// takes; others are not batched.
struct ConjuntoCaracteres {
    unsigned numero;
    const char* nome;
    unsigned bytes;
};
constexpr unsigned kConjuntoUtf8 = 4;
constexpr unsigned kConjuntoWin1252 = 53;
// Only these five sets can be batched; bytes is the widest character, used to size a text field.
constexpr ConjuntoCaracteres kConjuntos[] = {
    {0, "NONE", 1}, {1, "OCTETS", 1}, {2, "ASCII", 1}, {4, "UTF8", 4}, {53, "WIN1252", 1},
};

// Null for a set outside the table, which Monta reports as an error.
const ConjuntoCaracteres* Conjunto(unsigned numero) {
    for (const auto& c : kConjuntos)
        if (c.numero == numero) return &c;
    return nullptr;
}

// How the engine lays out a record: the null flags first (a bit per field,
// in whole 32-bit words), then each field at the next offset its type
// aligns to. An external file holds the records from the first field on.
std::size_t Alinhamento(TipoColuna tipo) {
    switch (tipo) {
        case TipoColuna::Texto: return sizeof(ISC_USHORT);
        case TipoColuna::Data: return sizeof(ISC_DATE);
        case TipoColuna::Inteiro32: return sizeof(ISC_LONG);
        case TipoColuna::Inteiro64: return sizeof(ISC_INT64);
        case TipoColuna::Real: return sizeof(double);
    }
    return 1;
}

std::size_t Alinha(std::size_t valor, std::size_t alinhamento) {
    // Rounds up to a multiple: Alinha(5, 4) is 8, and Alinha(8, 4) stays 8.
    return (valor + alinhamento - 1) / alinhamento * alinhamento;
}

std::size_t BytesDasMarcasDeNulo(std::size_t campos) {
    // Whole 32-bit words of flags, one bit per field, in bytes: 6 fields give (38 & ~31) / 8 = 4
    // bytes, and 32 fields give 8.
    return ((campos + 32) & ~std::size_t{31}) / 8;
}

std::string TipoSql(const LoteExterno::Coluna& coluna, const ConjuntoCaracteres& conjunto) {
    switch (coluna.tipo) {
        case TipoColuna::Texto:
            // Text is declared in characters of the field's set, matching the length Monta
            // reserves for it.
            return "VARCHAR(" + std::to_string(coluna.caracteres) + ") CHARACTER SET " + conjunto.nome;
        case TipoColuna::Data: return "DATE";
        case TipoColuna::Inteiro32: return "INTEGER";
        case TipoColuna::Inteiro64: return "BIGINT";
        case TipoColuna::Real: return "DOUBLE PRECISION";
    }
    return {};
}

TipoValor TipoDoValor(TipoColuna tipo) {
    switch (tipo) {
        case TipoColuna::Texto: return TipoValor::Texto;
        case TipoColuna::Data: return TipoValor::Data;
        case TipoColuna::Inteiro32: return TipoValor::Inteiro32;
        case TipoColuna::Inteiro64: return TipoValor::Inteiro64;
        case TipoColuna::Real: return TipoValor::Real;
    }
    return TipoValor::Texto;
}

std::size_t ContaCaracteres(std::string_view utf8) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ção", five bytes in
    // UTF-8, counts as 3.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Lista(std::size_t quantidade, const char* prefixo, const char* antes = "") {
    std::string lista;
    for (std::size_t i = 1; i <= quantidade; ++i)
        lista += (i > 1 ? ", " : "") + std::string(antes) + prefixo + std::to_string(i);
    return lista;
}

// A value as a record of the file holds it.
void EscreveNoRegistro(unsigned char* destino, TipoColuna tipo, const ValorParametro& valor) {
    switch (tipo) {
        case TipoColuna::Texto:
            // Text is a 2-byte length followed by the bytes; the callers check beforehand that
            // this fits the field.
            Escreve<ISC_USHORT>(destino, static_cast<ISC_USHORT>(valor.bytes.size()));
            std::memcpy(destino + sizeof(ISC_USHORT), valor.bytes.data(), valor.bytes.size());
            break;
        case TipoColuna::Data: Escreve<ISC_DATE>(destino, valor.momento.timestamp_date); break;
        case TipoColuna::Inteiro32: Escreve<ISC_LONG>(destino, static_cast<ISC_LONG>(valor.inteiro)); break;
        case TipoColuna::Inteiro64: Escreve<ISC_INT64>(destino, valor.inteiro); break;
        case TipoColuna::Real: Escreve<double>(destino, valor.real); break;
    }
}

// A probe value of row 0 or 1, for Confere.
ValorParametro Sonda(std::size_t linha, const LoteExterno::Coluna& coluna) {
    ValorParametro v;
    v.nulo = false;
    // "AB" or "C", cut to the column's width, so a 1-character column gets "A"; the dates,
    // integers and reals also differ between the two rows, and row 1 holds negatives.
    v.bytes = std::string(linha == 0 ? "AB" : "C").substr(0, coluna.caracteres);
    v.momento.timestamp_date = CodificaData(local_days{linha == 0 ? year{2001} / 2 / 3 : year{1999} / 12 / 31});
    if (coluna.tipo == TipoColuna::Inteiro32) v.inteiro = linha == 0 ? 0x01020304 : -7;
    else v.inteiro = linha == 0 ? 0x0102030405060708 : -2;
    v.real = linha == 0 ? 1234.5 : -0.25;
    return v;
}

}  // namespace

// Holds a copy of a statement's parameter values from GuardaValores until DevolveValores.
struct LoteExterno::ValoresGuardados {
    std::vector<ValorParametro> valores;
};

LoteExterno::LoteExterno(Transacao& transacao, std::filesystem::path arquivo)
    : transacao_(transacao), arquivo_(std::move(arquivo)), guardados_(std::make_unique<ValoresGuardados>()) {}

// The statements are released before the file is removed; a failed removal is ignored through the
// error_code overload.
LoteExterno::~LoteExterno() {
    bloco_.reset();
    blocoDireto_.reset();
    std::error_code ignorado;
    std::filesystem::remove(arquivo_, ignorado);
}

ResultadoBanco<std::unique_ptr<LoteExterno>> LoteExterno::Cria(Transacao& transacao, const Comando& comando,
                                                               const std::filesystem::path& arquivo,
                                                               const std::string& tabela, std::vector<Coluna> colunas,
                                                               std::string_view chamada,
                                                               const std::vector<std::string>& somas) {
    std::unique_ptr<LoteExterno> lote(new LoteExterno(transacao, arquivo));
    // If Monta fails, the half-built batch is destroyed on return, and its destructor removes any
    // file Confere wrote.
    if (auto r = lote->Monta(comando, tabela, std::move(colunas), chamada, somas); !r) return r.erro();
    return lote;
}

ResultadoBanco<void> LoteExterno::Monta(const Comando& comando, const std::string& tabela,
                                        std::vector<Coluna> colunas, std::string_view chamada,
                                        const std::vector<std::string>& somas) {
    const EstadoComando& estado = comando.Estado();
    if (!estado.instrucao) return ErroDaCamada("O comando do lote não está preparado.");
    // Each named parameter needs one column, matched by index, and an empty batch is refused.
    if (colunas.size() != estado.valores.size() || colunas.empty())
        return ErroDaCamada("O lote tem " + std::to_string(colunas.size()) + " colunas para " +
                            std::to_string(estado.valores.size()) + " parâmetros.");
    // The character set each text travels in, as the statement sends it.
    std::vector<unsigned> conjuntos(colunas.size(), 0);
    // descritos is ordered by "?" position, and parametroDaPosicao maps each position to its named
    // value, so a name used twice gets its set from the later position; parameters that are not
    // text get NONE.
    for (std::size_t p = 0; p < estado.descritos.size(); ++p) {
        const mensagem_firebird::Campo& descrito = estado.descritos[p];
        conjuntos[estado.parametroDaPosicao[p]] = EhTexto(descrito.tipo) ? descrito.conjunto : kConjuntoNenhum;
    }

    // The record: values, then a SMALLINT null flag per value.
    std::size_t deslocamento = BytesDasMarcasDeNulo(2 * colunas.size());
    std::size_t primeiro = 0;
    std::string definicao, declaracoes;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const Coluna& coluna = colunas[i];
        const ConjuntoCaracteres* conjunto = Conjunto(conjuntos[i]);
        if (!conjunto) return ErroDaCamada("Conjunto de caracteres " + std::to_string(conjuntos[i]) + " fora do lote.");
        if (coluna.tipo == TipoColuna::Texto && (coluna.caracteres == 0 || coluna.caracteres > 8000))
            return ErroDaCamada("Texto de " + std::to_string(coluna.caracteres) + " caracteres fora do lote.");
        Campo campo;
        campo.coluna = coluna;
        // UTF-8 text goes in Windows-1252, the character set of the
        // program's columns: the engine then has nothing to convert (a text
        // Windows-1252 cannot hold runs by itself).
        campo.emCp1252 = coluna.tipo == TipoColuna::Texto && conjunto->numero == kConjuntoUtf8;
        if (campo.emCp1252) conjunto = Conjunto(kConjuntoWin1252);
        campo.conjunto = conjunto->numero;
        // Text takes its 2-byte length plus the width times the set's widest character, and
        // converted UTF-8 text, now Windows-1252, takes one byte per character; DATE and INTEGER
        // take 4 bytes, the others 8.
        campo.comprimento = coluna.tipo == TipoColuna::Texto ? sizeof(ISC_USHORT) + coluna.caracteres * conjunto->bytes
                            : coluna.tipo == TipoColuna::Data || coluna.tipo == TipoColuna::Inteiro32 ? 4
                                                                                                         : 8;
        deslocamento = Alinha(deslocamento, Alinhamento(coluna.tipo));
        if (i == 0) primeiro = deslocamento;
        campo.deslocamento = deslocamento;
        deslocamento += campo.comprimento;
        campos_.push_back(campo);
        const std::string nome = "V" + std::to_string(i + 1);
        const std::string tipo = TipoSql(coluna, *conjunto);
        definicao += (i > 0 ? ", " : "") + nome + " " + tipo;
        declaracoes += "DECLARE " + nome + " " + tipo + ";\n";
    }
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        deslocamento = Alinha(deslocamento, sizeof(ISC_SHORT));
        campos_[i].deslocamentoNulo = deslocamento;
        deslocamento += sizeof(ISC_SHORT);
        definicao += ", N" + std::to_string(i + 1) + " SMALLINT";
    }
    for (Campo& campo : campos_) {
        campo.deslocamento -= primeiro;
        campo.deslocamentoNulo -= primeiro;
    }
    tamanhoRegistro_ = deslocamento - primeiro;

    // The table, committed at once in a transaction of its own.
    std::string caminho;
    // Single quotes are doubled for the SQL literal: /tmp/a'b becomes /tmp/a''b.
    for (char c : arquivo_.string()) caminho += c == '\'' ? std::string("''") : std::string(1, c);
    Comando criacao(transacao_);
    // The CREATE TABLE text goes in as a parameter of up to 8190 characters and is run by EXECUTE
    // STATEMENT.
    if (auto r = criacao.Prepara("EXECUTE BLOCK (S VARCHAR(8190) CHARACTER SET UTF8 = ?) AS BEGIN "
                                 "EXECUTE STATEMENT :S WITH AUTONOMOUS TRANSACTION; END");
        !r)
        return r;
    criacao.Parametro(std::size_t{0}).DefineTexto("CREATE TABLE " + tabela + " EXTERNAL FILE '" + caminho + "' (" +
                                                  definicao + ")");
    if (auto r = criacao.Executa(); !r) return r;
    // Confere runs before any real row: it writes and reads back two probe rows, then empties the
    // batch.
    if (auto r = Confere(tabela); !r) return r;

    // The loop over the rows: a failed call stops it, its row named.
    const std::size_t n = campos_.size();
    qtdSomas_ = somas.size();
    std::string retornos = "FALHA INTEGER", zeros = "FALHA = 0;", contagens;
    std::string colunasSomas;
    for (std::size_t s = 1; s <= somas.size(); ++s) {
        const std::string k = std::to_string(s);
        retornos += ", S" + k + " BIGINT";
        zeros += " S" + k + " = 0;";
        // A count beyond an INTEGER fails the call: that row runs by itself.
        declaracoes += "DECLARE C" + k + " INTEGER;\n";
        colunasSomas += (s > 1 ? ", " : "") + somas[s - 1];
        // A call's count adds to its sum only when positive, so a null or zero count leaves the
        // sum as it was.
        contagens += "        IF (C" + k + " > 0) THEN S" + k + " = S" + k + " + C" + k + ";\n";
    }
    std::string leitura;
    if (somas.empty()) {
        declaracoes += "DECLARE C0 INTEGER;\n";
        // With no sums the call is still read: at most its first row goes into C0 and is
        // discarded.
        leitura = "      SELECT FIRST 1 1 FROM " + std::string(chamada) + " INTO :C0;\n";
    } else {
        // With sums, FIRST 1 reads only the call's first row, whose columns fill C1 to Ck; with
        // two sums this is INTO :C1, :C2.
        leitura = "      FOR SELECT FIRST 1 " + colunasSomas + " FROM " + std::string(chamada) + " INTO " +
                  Lista(somas.size(), "C", ":") + " DO\n      BEGIN\n" + contagens + "      END\n";
    }
    // Each value as the call takes it: null where its flag says so.
    std::string valores;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string k = std::to_string(i);
        // A value whose flag column is nonzero reaches the call as null, because a CASE with no
        // ELSE gives null.
        valores += (i > 1 ? ", CASE WHEN N" : "CASE WHEN N") + k + " = 0 THEN V" + k + " END";
    }
    const std::string leituraLinhas = "  FOR SELECT " + valores + " FROM " + tabela + " INTO " + Lista(n, "V", ":") + " DO\n";
    // Two forms of the loop. Direct: the calls run with no savepoint of
    // their own, and a failure undoes the whole run. Per row: each call has
    // its savepoint and a failure stops the loop at its row; the rows up to
    // INICIO are skipped.
    const std::string direto = "EXECUTE BLOCK RETURNS (" + retornos + ") AS\n" + declaracoes + "BEGIN\n  " + zeros +
                               "\n" + leituraLinhas + "  BEGIN\n" + leitura + "  END\n  SUSPEND;\nEND";
    const std::string porLinha =
        "EXECUTE BLOCK (INICIO INTEGER = ?) RETURNS (" + retornos + ") AS\n" + declaracoes +
        "DECLARE I INTEGER = 0;\nBEGIN\n  " + zeros + "\n" + leituraLinhas +
        "  BEGIN\n    I = I + 1;\n    IF (I > INICIO) THEN\n    BEGIN\n" + leitura +
        "      WHEN ANY DO FALHA = I;\n    END\n    IF (FALHA > 0) THEN LEAVE;\n  END\n  SUSPEND;\nEND";
    // Both forms are prepared here on the batch's transaction, so Executa only sets INICIO and
    // runs.
    blocoDireto_ = std::make_unique<Comando>(transacao_);
    if (auto r = blocoDireto_->Prepara(direto); !r) return r;
    bloco_ = std::make_unique<Comando>(transacao_);
    if (auto r = bloco_->Prepara(porLinha); !r) return r;
    return {};
}

// Two rows of known values written as the batch writes them, read back by
// the engine: a layout the engine reads otherwise fails here.
ResultadoBanco<void> LoteExterno::Confere(const std::string& tabela) {
    // Two zeroed records get the probe rows at their real offsets. Row 1 flags its odd columns
    // null (linha * (i % 2)) and row 0 flags none, so both flag values are checked.
    dados_.assign(2 * tamanhoRegistro_, 0);
    for (std::size_t linha = 0; linha < 2; ++linha) {
        unsigned char* registro = dados_.data() + linha * tamanhoRegistro_;
        for (std::size_t i = 0; i < campos_.size(); ++i) {
            const Campo& campo = campos_[i];
            EscreveNoRegistro(registro + campo.deslocamento, campo.coluna.tipo, Sonda(linha, campo.coluna));
            Escreve<ISC_SHORT>(registro + campo.deslocamentoNulo, static_cast<ISC_SHORT>(linha * (i % 2)));
        }
    }
    linhas_ = 2;
    if (auto r = GravaArquivo(); !r) return r;

    Comando consulta(transacao_);
    const std::size_t n = campos_.size();
    // The plain columns and flags are selected, not the CASE form, so the stored values are
    // compared even where they are flagged null.
    if (auto r = consulta.Prepara("SELECT " + Lista(n, "V") + ", " + Lista(n, "N") + " FROM " + tabela); !r) return r;
    if (auto r = consulta.Executa(); !r) return r;
    bool confere = true;
    std::size_t lidas = 0;
    for (;; ++lidas) {
        auto proxima = consulta.Proxima();
        if (!proxima) return proxima.erro();
        if (!proxima.valor()) break;
        // Only the first two rows are compared; a third row still counts in lidas and fails the
        // check.
        for (std::size_t i = 0; confere && lidas < 2 && i < n; ++i) {
            const ValorParametro v = Sonda(lidas, campos_[i].coluna);
            const ColunaComando coluna = consulta.Coluna(i);
            switch (campos_[i].coluna.tipo) {
                case TipoColuna::Texto: confere = coluna.Texto() == v.bytes; break;
                case TipoColuna::Data: {
                    const auto data = coluna.Data();
                    confere = data && local_days{*data} == DecodificaData(v.momento.timestamp_date);
                    break;
                }
                case TipoColuna::Inteiro32:
                case TipoColuna::Inteiro64: confere = coluna.Inteiro64() == v.inteiro; break;
                case TipoColuna::Real: confere = coluna.Real() == v.real; break;
            }
            confere = confere && consulta.Coluna(n + i).Inteiro64() == static_cast<std::int64_t>(lidas * (i % 2));
        }
    }
    consulta.Fecha();
    // The probe rows are dropped whether the check passed or not, so they never reach a call.
    Esvazia();
    if (!confere || lidas != 2)
        return ErroDaCamada("O banco não lê as linhas do lote " + tabela + " como foram gravadas.");
    return {};
}

bool LoteExterno::Acrescenta(const Comando& comando) {
    const EstadoComando& estado = comando.Estado();
    // A false return leaves the batch as it was; a statement with a different parameter count is
    // refused.
    if (estado.valores.size() != campos_.size()) return false;
    const std::size_t inicio = dados_.size();
    dados_.resize(inicio + tamanhoRegistro_, 0);
    unsigned char* registro = dados_.data() + inicio;
    ValorParametro convertido;
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& campo = campos_[i];
        const ValorParametro& valor = estado.valores[i];
        // A null writes only its flag; the value bytes stay zero.
        if (valor.nulo) {
            Escreve<ISC_SHORT>(registro + campo.deslocamentoNulo, 1);
            continue;
        }
        const ValorParametro* escrito = &valor;
        // The value must already hold the column's exact type; a mismatch refuses the row instead
        // of converting it.
        bool cabe = valor.tipo == TipoDoValor(campo.coluna.tipo);
        // ASCII text goes as it is; other UTF-8 text is converted, and any '\0' in the result
        // refuses the row.
        if (cabe && campo.emCp1252 && !SomenteAscii(valor.bytes)) {
            convertido.bytes = Utf8ParaCp1252(valor.bytes, '\0');
            cabe = convertido.bytes.find('\0') == std::string::npos;
            escrito = &convertido;
        }
        // The bytes plus the 2-byte length must fit the field, and outside Windows-1252 the UTF-8
        // character count must not pass the width. Example: a VARCHAR(10) UTF-8 column holding
        // "ação" converts to 4 bytes, and 4 + 2 <= 12.
        if (cabe && campo.coluna.tipo == TipoColuna::Texto)
            cabe = escrito->bytes.size() + sizeof(ISC_USHORT) <= campo.comprimento &&
                   (campo.emCp1252 || ContaCaracteres(escrito->bytes) <= campo.coluna.caracteres);
        if (!cabe) {
            // Drops the partly written record, so dados_ keeps whole records only.
            dados_.resize(inicio);
            return false;
        }
        EscreveNoRegistro(registro + campo.deslocamento, campo.coluna.tipo, *escrito);
    }
    ++linhas_;
    // The file no longer matches dados_, so the next Executa writes it again.
    gravado_ = false;
    return true;
}

void LoteExterno::Restaura(std::size_t linha, Comando& comando) const {
    // Expects linha to be a stored row; flagged values become null, and converted text goes back
    // to UTF-8.
    const unsigned char* registro = dados_.data() + linha * tamanhoRegistro_;
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const Campo& campo = campos_[i];
        ParametroComando parametro = comando.Parametro(i);
        if (Le<ISC_SHORT>(registro + campo.deslocamentoNulo) != 0) {
            parametro.DefineNulo();
            continue;
        }
        const unsigned char* origem = registro + campo.deslocamento;
        switch (campo.coluna.tipo) {
            case TipoColuna::Texto: {
                const std::string_view texto(reinterpret_cast<const char*>(origem) + sizeof(ISC_USHORT),
                                             Le<ISC_USHORT>(origem));
                parametro.DefineTexto(campo.emCp1252 ? Cp1252ParaUtf8(texto) : std::string(texto));
                break;
            }
            case TipoColuna::Data: parametro.DefineData(year_month_day{DecodificaData(Le<ISC_DATE>(origem))}); break;
            case TipoColuna::Inteiro32: parametro.DefineInteiro32(Le<ISC_LONG>(origem)); break;
            case TipoColuna::Inteiro64: parametro.DefineInteiro64(Le<ISC_INT64>(origem)); break;
            case TipoColuna::Real: parametro.DefineReal(Le<double>(origem)); break;
        }
    }
}

// Copies all the statement's parameter values, so values that Restaura overwrites can be put back
// with DevolveValores.
void LoteExterno::GuardaValores(const Comando& comando) { guardados_->valores = comando.Estado().valores; }

void LoteExterno::DevolveValores(Comando& comando) { comando.Estado().valores = guardados_->valores; }

ResultadoBanco<void> LoteExterno::GravaArquivo() {
    // Creates or truncates the file, readable and writable by its owner only, then writes all of
    // dados_.
    const int fd = ::open(arquivo_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ErroDaCamada("O arquivo do lote " + arquivo_.string() + " não pôde ser criado: " +
                                    std::strerror(errno));
    std::size_t feito = 0;
    while (feito < dados_.size()) {
        const ssize_t escrito = ::write(fd, dados_.data() + feito, dados_.size() - feito);
        // An interrupted write is retried; any other failure closes the file and reports errno.
        if (escrito < 0 && errno == EINTR) continue;
        if (escrito <= 0) {
            const int erro = errno;
            ::close(fd);
            return ErroDaCamada("O arquivo do lote " + arquivo_.string() + " não pôde ser gravado: " +
                                std::strerror(erro));
        }
        feito += static_cast<std::size_t>(escrito);
    }
    if (::close(fd) != 0)
        return ErroDaCamada("O arquivo do lote " + arquivo_.string() + " não pôde ser gravado: " +
                            std::strerror(errno));
    // The file matches dados_ until Acrescenta adds a row.
    gravado_ = true;
    return {};
}

// The rows run first without a savepoint per call (the engine's own loop
// costs no more); when any call fails that run is undone whole, and from
// then on, until Esvazia, they run with a savepoint per call to find the
// refused row.
ResultadoBanco<LoteExterno::Execucao> LoteExterno::Executa(std::size_t inicio) {
    Execucao execucao;
    execucao.somas.assign(qtdSomas_, 0);
    // Nothing to run from inicio on: the sums stay zero and no failure is set.
    if (inicio >= linhas_) return execucao;
    if (!gravado_) {
        if (auto r = GravaArquivo(); !r) return r.erro();
    }
    // The direct loop runs only from the first row and only until it first fails; its error is not
    // returned, and the per-row loop then runs instead and reports the failing row.
    if (!recusou_ && inicio == 0) {
        auto direta = ExecutaBloco(*blocoDireto_, inicio, execucao);
        if (direta) return execucao;
        recusou_ = true;
    }
    if (auto r = ExecutaBloco(*bloco_, inicio, execucao); !r) return r.erro();
    return execucao;
}

ResultadoBanco<void> LoteExterno::ExecutaBloco(Comando& bloco, std::size_t inicio, Execucao& execucao) {
    // Only the per-row block has a parameter, INICIO; the direct block has none.
    if (bloco.NumeroParametros() > 0) bloco.Parametro(std::size_t{0}).DefineInteiro32(static_cast<std::int32_t>(inicio));
    if (auto r = bloco.Executa(); !r) return r;
    auto linha = bloco.Proxima();
    if (!linha) return linha.erro();
    if (!linha.valor()) return ErroDaCamada("O lote não devolveu seu resultado.");
    const std::int64_t falha = bloco.Coluna(std::size_t{0}).Inteiro64();
    // FALHA is 1-based and 0 when no call failed, and execucao.falha gets the 0-based row.
    // Example: Executa(3) failing at the fourth row gives I = 4, FALHA = 4 and falha = 3.
    if (falha > 0) execucao.falha = static_cast<std::size_t>(falha - 1);
    for (std::size_t s = 0; s < qtdSomas_; ++s) execucao.somas[s] = bloco.Coluna(s + 1).Inteiro64();
    // The one row that SUSPEND returns has been read, and the cursor is closed before the next
    // run.
    bloco.Fecha();
    return {};
}

void LoteExterno::Esvazia() {
    // Clearing recusou_ makes the next set of rows try the direct loop again.
    recusou_ = false;
    dados_.clear();
    linhas_ = 0;
    gravado_ = false;
}

}  // namespace zot
