// The importer's set-up: databases, record types, their write statements and
// the layouts. The line work is in ImportacaoLinhas.cpp.
#include "engine/LayoutImportacao.h"

#include "common/Codificacao.h"

#include "db/Comando.h"
#include "engine/RegistroImportacao.h"

#include <algorithm>

namespace zot {

namespace {

// Bound on the record types kept in registros_. When CarregaConfiguracao meets a new identifier at
// this count, it empties the whole map, so any record type seen again afterwards is read and
// prepared anew.
constexpr std::size_t kMaximoRegistrosGuardados = 512;

// Widths of the key columns: a longer identifier has no row, and the engine
// refuses a parameter longer than its column.
constexpr std::size_t kLarguraIdImportacao = 20;  // CFG_IMPORTACAO.ID_REGISTRO
constexpr std::size_t kLarguraIdCampos = 15;      // CFG_CAMPOS.ID_REGISTRO
// The layout key is idRegistro_ + "&" + layout name, so this width bounds both parts together.
constexpr std::size_t kLarguraIdLayout = 60;      // CFG_CAMPOS.ID_LAYOUT of the layout database

// LeRegistro runs this once per record type and binds :ID_REGISTRO by position 0. With no row, the
// record type keeps empty settings rather than failing.
constexpr const char* kSqlConfiguracao =
    "SELECT ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO "
    "FROM CFG_IMPORTACAO WHERE ID_REGISTRO = :ID_REGISTRO";
// The rows come sorted by ORDEM, so LeiautePadrao holds the fields in that order. Both
// MontaComandoGravacao's column list and CarregaLeiauteUsuario's position-by-position comparison
// depend on it.
constexpr const char* kSqlCampos =
    "SELECT ID_REGISTRO, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO, ORDEM, INICIO, COMPRIMENTO, DECIMAIS, "
    "TAMANHO, ORDEM_SALVAR  FROM CFG_CAMPOS WHERE ID_REGISTRO = :ID_REGISTRO ORDER BY ORDEM ";
// The fields of a user layout in their order (ORDEM), so that the layout is
// compared field by field with the default one whatever order the rows were
// stored in.
constexpr const char* kSqlLeiauteUsuario =
    "SELECT ID_LAYOUT, ORDEM, ID_CAMPO, DESCRICAO, TIPO, INICIO, COMPRIMENTO, DECIMAIS  FROM CFG_CAMPOS "
    "WHERE ID_LAYOUT = :ID_LAYOUT ORDER BY ORDEM";

// One row per finding. DefineBancoAlvo prepares this on the target database together with the
// three message-text statements below.
constexpr const char* kSqlMensagem =
    "INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO) "
    "VALUES (:REGISTRO, :ID_ARQUIVO, :LINHA, :TP_MSG, :ID_MSG, :OBSERVACAO)";
constexpr const char* kSqlConsultaMensagem = "SELECT ID_MSG FROM TAB_MENSAGENS WHERE MENSAGEM = :MENSAGEM";
constexpr const char* kSqlUltimaMensagem = "SELECT MAX(ID_MSG) AS ULTIMO FROM TAB_MENSAGENS";
constexpr const char* kSqlInsereMensagem =
    "INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM)  VALUES (:ID_MSG, :MENSAGEM)";

// Returned by reference by the accessors when no record type is current, so they never hand back a
// reference to a temporary.
const std::string kVazio;
// leiauteAtual_ points here whenever no layout is in use, so LeiauteAtual() can always dereference
// it.
const TLayoutDosCampos kLeiauteVazio;

// An empty text gives '\0', the same value the single-character flag accessors return when no
// record type is current.
char PrimeiroCaractere(const std::string& texto) { return texto.empty() ? '\0' : texto.front(); }

// Whether a key can stand in a Windows-1252 column of that width.
bool CabeNaChave(std::string_view chave, std::size_t largura) {
    // A key failing this is never queried. LeRegistro then leaves the record type without settings
    // or fields, and CarregaLeiauteUsuario reads no field, which its size check refuses whenever
    // the default layout has any.
    return Utf8Valido(chave) && !TemControleC1(chave) && ContaCaracteresUtf8(chave) <= largura;
}

// A text the engine refuses returns its error, and the unprepared statement is destroyed with the
// unique_ptr.
ResultadoBanco<std::unique_ptr<Comando>> PreparaComando(Transacao& transacao, const char* sql) {
    auto comando = std::make_unique<Comando>(transacao);
    if (auto r = comando->Prepara(sql); !r) return r.erro();
    return comando;
}

}  // namespace

// ---- Creation and databases ----------------------------------------------------

TLayoutImportacao::TLayoutImportacao(std::string idRegistro)
    : idRegistro_(std::move(idRegistro)), leiauteAtual_(&kLeiauteVazio) {}

// A batch still running is waited for: it uses the transaction and the
// statements this importer holds.
TLayoutImportacao::~TLayoutImportacao() {
    // Waits only when registroEmCurso_ marks a batch as running.
    if (registroEmCurso_) execucaoEmCurso_.wait();
}

void TLayoutImportacao::DefinePeriodo(std::chrono::year_month_day dataInicial, std::chrono::year_month_day dataFinal) {
    validaCampo_.DataInicial = dataInicial;
    validaCampo_.DataFinal = dataFinal;
}

// Rows already gathered are run first, so they still go to the previous target before the pointer
// changes.
ResultadoBanco<void> TLayoutImportacao::DefineBancoAlvo(Transacao& alvo) {
    if (auto r = DescarregaLote(); !r) return r;
    bancoAlvo_ = &alvo;
    // Statements of another target database are of no use any more.
    for (auto& [id, registro] : registros_) registro->DescartaGravacao();
    comandoMensagem_.reset();
    consultaMensagem_.reset();
    ultimaMensagem_.reset();
    insereMensagem_.reset();

    // All four are prepared before any is stored. Since the members were reset just above, a
    // failure here leaves the importer with no message statements at all.
    auto mensagem = PreparaComando(alvo, kSqlMensagem);
    if (!mensagem) return mensagem.erro();
    auto consulta = PreparaComando(alvo, kSqlConsultaMensagem);
    if (!consulta) return consulta.erro();
    auto ultima = PreparaComando(alvo, kSqlUltimaMensagem);
    if (!ultima) return ultima.erro();
    auto insere = PreparaComando(alvo, kSqlInsereMensagem);
    if (!insere) return insere.erro();
    comandoMensagem_ = std::move(mensagem.valor());
    consultaMensagem_ = std::move(consulta.valor());
    ultimaMensagem_ = std::move(ultima.valor());
    insereMensagem_ = std::move(insere.valor());

    // Only the current record type gets its statement now. The others were discarded above and are
    // rebuilt by CarregaConfiguracao when selected again.
    if (registro_) MontaComandoGravacao(*registro_);
    return {};
}

// Every loaded record type and the layout in use came from the old rules database, so they are
// dropped before the new statements are prepared.
ResultadoBanco<void> TLayoutImportacao::DefineBancoRegras(Transacao& regras) {
    if (auto r = DescarregaLote(); !r) return r;
    bancoRegras_ = &regras;
    registro_ = nullptr;
    leiauteAtual_ = &kLeiauteVazio;
    registros_.clear();
    auto configuracao = PreparaComando(regras, kSqlConfiguracao);
    if (!configuracao) return configuracao.erro();
    auto campos = PreparaComando(regras, kSqlCampos);
    if (!campos) return campos.erro();
    consultaConfiguracao_ = std::move(configuracao.valor());
    consultaCampos_ = std::move(campos.valor());
    // With an empty identifier, no record type is loaded until DefineRegistro names one.
    if (idRegistro_.empty()) return {};
    return CarregaConfiguracao();
}

// Unlike the other two setters, this one runs no pending batch; it only starts the transaction
// when needed and prepares the layout query.
ResultadoBanco<void> TLayoutImportacao::DefineBancoLeiautes(Transacao& leiautes) {
    bancoLeiautes_ = &leiautes;
    if (!leiautes.Ativa()) {
        if (auto r = leiautes.Inicia(); !r) return r;
    }
    auto consulta = PreparaComando(leiautes, kSqlLeiauteUsuario);
    if (!consulta) return consulta.erro();
    consultaLeiaute_ = std::move(consulta.valor());
    return {};
}

// ---- Record types ------------------------------------------------------------

const std::string& TLayoutImportacao::TpRegistro() const { return registro_ ? registro_->TpRegistro : kVazio; }
// Each of these accessors falls back to an empty text, '\0' or the empty layout when no record
// type is current.
const std::string& TLayoutImportacao::DescricaoRegistro() const {
    return registro_ ? registro_->DescricaoRegistro : kVazio;
}
char TLayoutImportacao::SalvarRegistros() const { return registro_ ? registro_->SalvarRegistros : '\0'; }
char TLayoutImportacao::EnviaParametroPeriodo() const {
    return registro_ ? registro_->EnviaParametroPeriodo : '\0';
}
const TLayoutDosCampos& TLayoutImportacao::LeiautePadrao() const {
    return registro_ ? registro_->LeiautePadrao : kLeiauteVazio;
}
const std::string& TLayoutImportacao::TextoComandoGravacao() const {
    return registro_ ? registro_->textoGravacao : kVazio;
}

// idRegistro_ changes even when loading fails. CarregaConfiguracao has then left no record type
// current and the empty layout in use.
ResultadoBanco<void> TLayoutImportacao::DefineRegistro(std::string_view idRegistro) {
    idRegistro_ = idRegistro;
    if (auto r = CarregaConfiguracao(); !r) return r;
    // Reached only on success, where registro_ is non-null.
    leiauteAtual_ = &registro_->LeiautePadrao;
    return {};
}

// The record type named by idRegistro_ becomes the current one: read from the
// rules database the first time, taken from those already read afterwards.
// No layout is in use until one is selected.
ResultadoBanco<void> TLayoutImportacao::CarregaConfiguracao() {
    // The rows gathered so far go before any row of another record type.
    if (auto r = DescarregaLote(); !r) return r;
    // These are reset before anything can fail, so an error below leaves no record type current
    // and a line length of 0.
    registro_ = nullptr;
    leiauteAtual_ = &kLeiauteVazio;
    tamPadraoLinha_ = 0;
    if (!bancoRegras_) return ErroDaCamada("O banco de regras não foi definido para o importador.");

    auto guardado = registros_.find(idRegistro_);
    if (guardado == registros_.end()) {
        // A file naming ever new record types keeps the memory bounded.
        if (registros_.size() >= kMaximoRegistrosGuardados) registros_.clear();
        auto lido = LeRegistro(idRegistro_);
        if (!lido) return lido.erro();
        guardado = registros_.emplace(idRegistro_, std::move(lido.valor())).first;
    }
    registro_ = guardado->second.get();
    tamPadraoLinha_ = registro_->TamPadraoLinha;

    // The statement is built only when there is a target database and the type writes rows. It is
    // rebuilt when it was never built or was built with another comIdArquivo_, because the
    // procedure's parameter list depends on that flag.
    if (bancoAlvo_ && registro_->Grava() &&
        (!registro_->montado || registro_->comIdArquivo != comIdArquivo_))
        MontaComandoGravacao(*registro_);
    return {};
}

ResultadoBanco<std::unique_ptr<TLayoutImportacao::TRegistro>> TLayoutImportacao::LeRegistro(
    const std::string& idRegistro) {
    // A key that doesn't fit, or has no rows, still yields a stored record type with default
    // settings and no fields, so the lookup is not repeated.
    auto registro = std::make_unique<TRegistro>(idRegistro);

    if (CabeNaChave(idRegistro, kLarguraIdImportacao)) {
        Comando& consulta = *consultaConfiguracao_;
        consulta.Parametro(std::size_t{0}).DefineTexto(idRegistro);
        if (auto r = consulta.Executa(); !r) return r.erro();
        auto linha = consulta.Proxima();
        if (!linha) return linha.erro();
        // Only the first row is used. Fecha lets the same prepared statement run again for the
        // next record type.
        if (linha.valor()) {
            registro->TpRegistro = consulta.Coluna("TP_REGISTRO").Texto();
            registro->DescricaoRegistro = consulta.Coluna("DESCRICAO").Texto();
            registro->SalvarRegistros = PrimeiroCaractere(consulta.Coluna("SALVAR_REGISTROS").Texto());
            registro->TamPadraoLinha = consulta.Coluna("TAM_PADRAO_LINHA").Inteiro32();
            registro->EnviaParametroPeriodo = PrimeiroCaractere(consulta.Coluna("ENVIA_PARAMETRO_PERIODO").Texto());
        }
        consulta.Fecha();
    }

    // Narrower than the settings key (15 against 20): an identifier of 16 to 20 characters may get
    // settings but no fields.
    if (CabeNaChave(idRegistro, kLarguraIdCampos)) {
        Comando& consulta = *consultaCampos_;
        consulta.Parametro(std::size_t{0}).DefineTexto(idRegistro);
        if (auto r = consulta.Executa(); !r) return r.erro();
        for (;;) {
            auto linha = consulta.Proxima();
            if (!linha) return linha.erro();
            if (!linha.valor()) break;
            TConfigCampos campo;
            campo.IdCampo = consulta.Coluna("ID_CAMPO").Texto();
            campo.Descricao = consulta.Coluna("DESCRICAO").Texto();
            campo.TipoCampo = PrimeiroCaractere(consulta.Coluna("TIPO").Texto());
            campo.Obrigatorio = PrimeiroCaractere(consulta.Coluna("OBRIGATORIO").Texto());
            campo.Validacao = consulta.Coluna("VALIDACAO").Texto();
            campo.Ordem = consulta.Coluna("ORDEM").Inteiro16();
            campo.Inicio = consulta.Coluna("INICIO").Inteiro16();
            campo.Comprimento = consulta.Coluna("COMPRIMENTO").Inteiro16();
            campo.Decimais = consulta.Coluna("DECIMAIS").Inteiro16();
            campo.Tamanho = consulta.Coluna("TAMANHO").Inteiro16();
            campo.OrdemSalvar = consulta.Coluna("ORDEM_SALVAR").Inteiro16();
            // The rule is compiled once here; user layouts copy the compiled rule instead of
            // compiling it again.
            campo.Regra = CompilaRegra(campo.Validacao);
            registro->LeiautePadrao.push_back(std::move(campo));
        }
    }
    return registro;
}

// Builds and prepares the write statement of a record type that stores its
// rows ("T": into its table, "P": through its procedure). A statement the
// engine refuses is kept as its error: each row then gets it as a finding.
void TLayoutImportacao::MontaComandoGravacao(TRegistro& registro) {
    // Marked as built with the current comIdArquivo_ even when nothing is written, so
    // CarregaConfiguracao does not rebuild it on every switch.
    registro.DescartaGravacao();
    registro.comIdArquivo = comIdArquivo_;
    registro.montado = true;
    if (!registro.Grava()) return;

    std::string colunas;
    std::string parametros;
    for (const TConfigCampos& campo : registro.LeiautePadrao) {
        // Only fields with a positive ORDEM_SALVAR become columns, taken in ORDEM order. For
        // example, fields A(1), B(0), C(2) give colunas "A, C" and parametros ":A, :C".
        if (campo.OrdemSalvar <= 0) continue;
        if (!colunas.empty()) {
            colunas += ", ";
            parametros += ", :";
        } else {
            parametros += ":";
        }
        colunas += campo.IdCampo;
        parametros += campo.IdCampo;
    }

    std::string& texto = registro.textoGravacao;
    // With those fields, comIdArquivo_ set and period 'S', the procedure branch yields "SELECT *
    // FROM SP_X (:A, :C, :DATA_INICIAL, :DATA_FINAL , :ID_ARQUIVO, :NUM_LINHA) ".
    if (registro.SalvarRegistros == 'T') {
        texto = "INSERT INTO " + registro.tabela + " (" + colunas + ")  VALUES (" + parametros + ") ";
    } else if (!parametros.empty()) {
        std::string lista = "(" + parametros;
        if (registro.EnviaParametroPeriodo == 'S') lista += ", :DATA_INICIAL, :DATA_FINAL ";
        lista += comIdArquivo_ ? ", :ID_ARQUIVO, :NUM_LINHA) " : ", :NUM_LINHA) ";
        texto = "SELECT * FROM SP_" + registro.tabela + " " + lista;
    } else {
        // With no saved field, the procedure is called without arguments, and neither the period,
        // the file number nor the line is passed.
        texto = "SELECT * FROM SP_" + registro.tabela;
    }

    // bancoAlvo_ is non-null here: both callers reach this only with a target database set.
    auto comando = std::make_unique<Comando>(*bancoAlvo_);
    if (auto r = comando->Prepara(texto); !r) {
        registro.erroPreparacao = r.erro();
        return;
    }
    // The counter columns are looked up once here, so each execution can read them by index.
    registro.colunaErros = comando->IndiceColuna("QTD_ERROS");
    registro.colunaAvisos = comando->IndiceColuna("QTD_AVISOS");
    registro.comandoGravacao = std::move(comando);
}

// ---- Layouts -------------------------------------------------------------------

Resultado TLayoutImportacao::SelecionaLeiaute(std::string_view nome) {
    // A batch holds the values of one layout's fields.
    if (auto r = DescarregaLote(); !r) return Resultado::Falha(r.erro().texto);
    // A batch holds values laid out for the previous layout, so every record type's batch state is
    // dropped.
    for (auto& [id, registro] : registros_) {
        registro->lote.reset();
        registro->loteEmCurso.reset();
        registro->semLote = false;
        registro->semLoteEmCurso = false;
    }
    // The name and the error are reset first, so an earlier refusal does not linger after a
    // successful selection.
    nomeLeiaute_ = nome;
    erroLeiaute_.clear();
    if (nome == kLeiautePadrao) {
        leiauteAtual_ = &LeiautePadrao();
        valores_.resize(leiauteAtual_->size());
        return Resultado::Sucesso();
    }
    // On a database error, leiauteAtual_ already points at leiauteUsuario_, which is cleared here,
    // so no layout is in use.
    if (auto r = CarregaLeiauteUsuario(nome); !r) {
        leiauteUsuario_.clear();
        return Resultado::Falha(r.erro().texto);
    }
    // A refusal comes back as success from CarregaLeiauteUsuario with erroLeiaute_ set, leaving
    // the layout and valores_ empty.
    if (!erroLeiaute_.empty()) return Resultado::Falha(erroLeiaute_);
    return Resultado::Sucesso();
}

// A user layout keeps every field of the default layout in the default
// order, where it may move and resize them, and may add fields after them
// (read, never checked as mandatory nor written). Its line length is the end
// of its farthest field.
ResultadoBanco<void> TLayoutImportacao::CarregaLeiauteUsuario(std::string_view nome) {
    // The empty user layout is installed before anything can fail, so each early return leaves the
    // importer without a layout. Only the end of the method fills it.
    tamPadraoLinha_ = 0;
    valores_.clear();
    leiauteUsuario_.clear();
    leiauteAtual_ = &leiauteUsuario_;
    if (!consultaLeiaute_) return ErroDaCamada("O banco de leiautes não foi definido para o importador.");

    // For example, record "R100" and layout "Meu" give the key "R100&Meu".
    const std::string idLayout = idRegistro_ + "&" + std::string(nome);
    TLayoutDosCampos lidos;
    if (CabeNaChave(idLayout, kLarguraIdLayout)) {
        Comando& consulta = *consultaLeiaute_;
        consulta.Parametro(std::size_t{0}).DefineTexto(idLayout);
        if (auto r = consulta.Executa(); !r) return r;
        for (;;) {
            auto linha = consulta.Proxima();
            if (!linha) return linha.erro();
            if (!linha.valor()) break;
            TConfigCampos campo;
            campo.Ordem = consulta.Coluna("ORDEM").Inteiro16();
            campo.IdCampo = consulta.Coluna("ID_CAMPO").Texto();
            campo.Descricao = consulta.Coluna("DESCRICAO").Texto();
            campo.TipoCampo = PrimeiroCaractere(consulta.Coluna("TIPO").Texto());
            campo.Inicio = consulta.Coluna("INICIO").Inteiro16();
            campo.Comprimento = consulta.Coluna("COMPRIMENTO").Inteiro16();
            campo.Decimais = consulta.Coluna("DECIMAIS").Inteiro16();
            lidos.push_back(std::move(campo));
        }
    }

    const TLayoutDosCampos& padrao = LeiautePadrao();
    // For example, a default layout of 5 fields refuses a user layout of 4 rows but accepts one of
    // 7, whose last 2 fields are extras.
    if (lidos.size() < padrao.size()) {
        erroLeiaute_ =
            "O número de campos do leiaute selecionado é inferior ao número de campos do leiaute padrão!";
        return {};
    }
    std::int32_t tamanho = 0;
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        TConfigCampos& campo = lidos[i];
        // Summed in 32 bits so two 16-bit values cannot overflow. A field with Inicio 11 and
        // Comprimento 5 ends at 15; the line length is the largest end over all fields, extras
        // included.
        tamanho = std::max<std::int32_t>(tamanho, std::int32_t{campo.Inicio} + campo.Comprimento - 1);
        if (i < padrao.size()) {
            // Fields are matched by position, so the same identifiers must appear in the same
            // order, while start, length, type and decimals may differ.
            if (campo.IdCampo != padrao[i].IdCampo) {
                erroLeiaute_ = "ORDEM do campo " + campo.IdCampo + " está divergente do layout padrão!";
                return {};
            }
            // The rule, mandatory flag, size and save order always come from the default layout,
            // so a user layout cannot change them.
            campo.Validacao = padrao[i].Validacao;
            campo.Regra = padrao[i].Regra;
            campo.Obrigatorio = padrao[i].Obrigatorio;
            campo.Tamanho = padrao[i].Tamanho;
            campo.OrdemSalvar = padrao[i].OrdemSalvar;
        } else {
            campo.Obrigatorio = 'N';
        }
    }
    // Only now does the layout get fields; leiauteAtual_ already points here.
    leiauteUsuario_ = std::move(lidos);
    tamPadraoLinha_ = tamanho;
    valores_.resize(leiauteUsuario_.size());
    return {};
}

// ---- The layout alone ------------------------------------------------------------

Resultado CarregaLeiauteRegistro(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                                 std::string_view nomeLeiaute, TLayoutDosCampos& campos) {
    // A local importer with no target database: no write statement is built, only the rules and
    // layouts are read.
    TLayoutImportacao importador(idRegistro);
    ResultadoBanco<void> r = importador.DefineBancoRegras(regras);
    // The layout transaction is touched only for a user layout, so selecting "Padrão" never starts
    // it.
    if (r && nomeLeiaute != kLeiautePadrao) r = importador.DefineBancoLeiautes(leiautes);
    if (!r) return Resultado::Falha(r.erro().texto);
    // Checked before selecting, so a record type with no fields fails with this message rather
    // than a user-layout refusal.
    if (importador.LeiautePadrao().empty())
        return Resultado::Falha("O leiaute do registro " + idRegistro + " não foi encontrado.");
    if (auto selecao = importador.SelecionaLeiaute(nomeLeiaute); !selecao) return selecao;
    // Copied out, because the importer and the layouts it holds are destroyed on return.
    campos = importador.LeiauteAtual();
    return Resultado::Sucesso();
}

}  // namespace zot
