// The importer's work on each line: splitting, checking and converting the
// values, writing the row, recording the findings, and turning the database's
// refusals of a row into findings. Set-up and layouts: LayoutImportacao.cpp.
#include "engine/LayoutImportacao.h"

#include "common/Codificacao.h"
#include "db/Comando.h"
#include "engine/ConversaoCampos.h"
#include "engine/DivisaoLinhas.h"
#include "engine/LeituraValores.h"
#include "engine/RegistroImportacao.h"

#include <algorithm>
#include <utility>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <system_error>
#include <limits>

namespace zot {

namespace {

// Findings of the importer itself.
constexpr std::int32_t kMaisValoresQueCampos = 1001;  // A  NORVA line
constexpr std::int32_t kCampoFaltando = 1002;         // E  mandatory field beyond the line's values
constexpr std::int32_t kCampoOpcionalFaltando = 1003; // A
constexpr std::int32_t kCampoVazio = 1004;            // E  mandatory field empty
constexpr std::int32_t kConversao = 1007;             // E  mandatory value not of its type
constexpr std::int32_t kConversaoOpcional = 1008;     // A
constexpr std::int32_t kByteIndefinido = 1009;        // A  a byte Windows-1252 leaves undefined
constexpr std::int32_t kRegistroDuplicado = 1014;     // E  duplicate key
constexpr std::int32_t kTamanhoLinha = 3001;          // A  fixed-width line of another length
constexpr std::int32_t kCsvMaisValores = 3501;        // E
constexpr std::int32_t kCsvMenosValores = 3502;       // E

// The user exceptions by which a record procedure reports: 1 with the number
// of a message, 2 with how many errors it recorded itself.
constexpr int kExcecaoMensagem = 1;
constexpr int kExcecaoQuantidadeErros = 2;

// Batches: rows and bytes gathered before the engine runs them, and how many
// refused rows a batch takes before its other rows go one by one (each
// refused row costs a new pass over the rows before it).
constexpr std::size_t kLinhasPorLote = 4096;
constexpr std::size_t kBytesPorLote = std::size_t{4} << 20;
constexpr std::size_t kFalhasPorLote = 8;

constexpr std::size_t kMaximoObservacao = 60;  // TAB_VALIDACAO.OBSERVACAO
constexpr std::size_t kMaximoMensagem = 100;   // TAB_MENSAGENS.MENSAGEM

// Counters only grow and never overflow.
void Soma(std::int32_t& contador, std::int64_t quantidade) {
    if (quantidade <= 0) return;
    const std::int64_t total = std::int64_t{contador} + std::min<std::int64_t>(quantidade, INT32_MAX);
    contador = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

// A count of the procedure's rows added to a running total (never down,
// never past what a counter holds).
std::int64_t SomaContagem(std::int64_t total, std::int64_t quantidade) {
    return std::min<std::int64_t>(total + std::clamp<std::int64_t>(quantidade, 0, INT32_MAX), INT32_MAX);
}

std::int32_t Inteiro32(std::int64_t valor) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(valor, INT32_MIN, INT32_MAX));
}

// Sets a parameter of the write statement when the statement has it (a
// statement whose fields share a name has fewer parameters than fields).
template <class Define>
void DefineParametro(Comando* comando, std::int64_t indice, Define&& define) {
    if (comando && indice >= 0 && static_cast<std::size_t>(indice) < comando->NumeroParametros())
        define(comando->Parametro(static_cast<std::size_t>(indice)));
}

}  // namespace

// ---- Lines -------------------------------------------------------------------

ResultadoBanco<void> TLayoutImportacao::ProcessaLinhaFixa(std::string_view linha, std::int32_t idArquivo,
                                                         std::int64_t numeroLinha) {
    if (erroLote_) return *std::exchange(erroLote_, std::nullopt);
    RegistraByteIndefinido(linha, idArquivo, numeroLinha);
    if (tamPadraoLinha_ > 0 && linha.size() != static_cast<std::size_t>(tamPadraoLinha_)) {
        const std::string observacao = "Tam (" + std::to_string(linha.size()) + ")  Layout (" +
                                       std::to_string(tamPadraoLinha_) + ")";
        RegistraMensagem(idArquivo, TipoMensagem::Aviso, numeroLinha, kTamanhoLinha, observacao);
    }
    if (TpRegistro() != "D") return {};
    SeparaCamposFixos(linha, *leiauteAtual_, valores_);
    return ValidaCampos(idArquivo, numeroLinha, valores_.size());
}

ResultadoBanco<void> TLayoutImportacao::ProcessaLinhaCSV(std::string_view linha, std::int32_t idArquivo,
                                                        std::int64_t numeroLinha) {
    if (erroLote_) return *std::exchange(erroLote_, std::nullopt);
    RegistraByteIndefinido(linha, idArquivo, numeroLinha);
    const std::size_t campos = leiauteAtual_->size();
    const std::size_t quantidade = SeparaCamposCSV(linha, campos, valores_);
    if (quantidade != campos) {
        RegistraMensagem(idArquivo, TipoMensagem::Erro, numeroLinha,
                         quantidade > campos ? kCsvMaisValores : kCsvMenosValores, {});
        return {};
    }
    return ValidaCampos(idArquivo, numeroLinha, quantidade);
}

ResultadoBanco<void> TLayoutImportacao::ProcessaLinhaNorva(std::string_view linha, std::int32_t idArquivo,
                                                          std::int64_t numeroLinha) {
    if (erroLote_) return *std::exchange(erroLote_, std::nullopt);
    RegistraByteIndefinido(linha, idArquivo, numeroLinha);
    const std::size_t campos = leiauteAtual_->size();
    const std::size_t quantidade = SeparaCamposNorva(linha, campos, valores_);
    if (TpRegistro() == "D") {
        if (quantidade > campos + 1)
            RegistraMensagem(idArquivo, TipoMensagem::Aviso, numeroLinha, kMaisValoresQueCampos, {});
        return ValidaCampos(idArquivo, numeroLinha, quantidade);
    }
    if (TpRegistro() == "E" && SalvarRegistros() == 'P') return GravaRegistro(idArquivo, numeroLinha, -1);
    return {};
}

// Checks, converts and sets every field of the line; writes the row unless a
// mandatory field is missing, empty, cleared by its rule or not of its type.
// `qtdValores` is how many values the line holds (the slots hold the first
// ones, at least one per layout field when there are that many).
ResultadoBanco<void> TLayoutImportacao::ValidaCampos(std::int32_t idArquivo, std::int64_t numeroLinha,
                                                    std::size_t qtdValores) {
    const bool grava = registro_ && !registro_->textoGravacao.empty();
    Comando* comando = grava ? registro_->comandoGravacao.get() : nullptr;
    const bool norva = registro_ && registro_->norva;
    bool erro = false;
    std::int64_t parametro = -1;

    const TLayoutDosCampos& leiaute = *leiauteAtual_;
    for (std::size_t i = 0; i < leiaute.size(); ++i) {
        const TConfigCampos& campo = leiaute[i];
        const bool obrigatorio = campo.EhObrigatorio();
        const bool salva = grava && campo.OrdemSalvar > 0;
        if (salva) {
            ++parametro;
            DefineParametro(comando, parametro, [](ParametroComando p) { p.DefineNulo(); });
        }

        if (i >= qtdValores) {
            if (obrigatorio)
                RegistraMensagem(idArquivo, TipoMensagem::Erro, numeroLinha, kCampoFaltando, campo.IdCampo);
            else
                RegistraMensagem(idArquivo, TipoMensagem::Aviso, numeroLinha, kCampoOpcionalFaltando, campo.IdCampo);
            erro = erro || obrigatorio;
            continue;
        }
        std::string& valor = valores_[i];
        if (valor.empty() && obrigatorio) {
            RegistraMensagem(idArquivo, TipoMensagem::Erro, numeroLinha, kCampoVazio, campo.IdCampo);
            erro = true;
            continue;
        }

        if (const std::int16_t numero = validaCampo_.ValidaCampo(campo.Regra, valor, observacao_); numero != 0) {
            const std::string_view observacao = observacao_.empty() ? std::string_view(campo.IdCampo) : observacao_;
            RegistraMensagem(idArquivo, obrigatorio ? TipoMensagem::Erro : TipoMensagem::Aviso, numeroLinha, numero,
                             observacao);
            if (obrigatorio && valor.empty()) {
                erro = true;
                continue;
            }
        }
        if (Apara(valor).empty()) continue;

        bool convertido = true;
        switch (campo.TipoCampo) {
            case 'C':
                if (salva) {
                    const auto texto = PrimeirosCaracteres(valor, static_cast<std::size_t>(std::max<int>(0, campo.Tamanho)));
                    DefineParametro(comando, parametro, [&](ParametroComando p) { p.DefineTexto(texto); });
                }
                break;
            case 'D':
                if (salva) {
                    if (const auto data = ConverteData(valor))
                        DefineParametro(comando, parametro, [&](ParametroComando p) { p.DefineData(*data); });
                }
                break;
            case 'B':
            case 'I': {
                const auto inteiro = campo.TipoCampo == 'I' && norva && campo.IdCampo == "COMPETENCIA"
                                         ? ConverteCompetencia(valor)
                                         : ConverteInteiro(valor);
                convertido = inteiro.has_value();
                if (inteiro && salva)
                    DefineParametro(comando, parametro, [&](ParametroComando p) { p.DefineInteiro64(*inteiro); });
                break;
            }
            case 'N':
                if (salva) {
                    const auto numero = ConverteNumero(valor, campo.Decimais);
                    convertido = numero.has_value();
                    if (numero) DefineParametro(comando, parametro, [&](ParametroComando p) { p.DefineReal(*numero); });
                }
                break;
            default:
                break;  // checked by its rule, written as null
        }
        if (!convertido) {
            if (obrigatorio) RegistraMensagem(idArquivo, TipoMensagem::Erro, numeroLinha, kConversao, campo.IdCampo);
            else RegistraMensagem(idArquivo, TipoMensagem::Aviso, numeroLinha, kConversaoOpcional, campo.IdCampo);
            erro = erro || obrigatorio;
        }
    }

    if (grava && !erro) return GravaRegistro(idArquivo, numeroLinha, parametro);
    return {};
}

// ---- Writing a row --------------------------------------------------------------

// Runs the write statement with the field parameters set up to
// `ultimoParametro`; a procedure of a data record also gets the period, the
// file number and the line number after them. Whatever the database refuses
// becomes findings. A data row of a batched record type joins its batch.
ResultadoBanco<void> TLayoutImportacao::GravaRegistro(std::int32_t idArquivo, std::int64_t numeroLinha,
                                                     std::int64_t ultimoParametro) {
    TRegistro& registro = *registro_;
    if (!registro.comandoGravacao) {
        if (auto r = DescarregaLote(); !r) return r;
        if (!registro.erroPreparacao) return {};
        auto erros = TrataErroGravacao(idArquivo, *registro.erroPreparacao, numeroLinha);
        if (!erros) return erros.erro();
        Soma(qtdErros_, erros.valor());
        return {};
    }
    Comando& comando = *registro.comandoGravacao;

    if (registro.SalvarRegistros == 'P' && registro.TpRegistro == "D") {
        std::int64_t k = ultimoParametro;
        if (registro.EnviaParametroPeriodo == 'S') {
            for (const auto data : {validaCampo_.DataInicial, validaCampo_.DataFinal}) {
                DefineParametro(&comando, ++k, [&](ParametroComando p) {
                    if (data.ok()) p.DefineData(data);
                    else p.DefineNulo();
                });
            }
        }
        if (registro.comIdArquivo) DefineParametro(&comando, ++k, [&](ParametroComando p) { p.DefineInteiro32(idArquivo); });
        DefineParametro(&comando, ++k, [&](ParametroComando p) { p.DefineInteiro32(Inteiro32(numeroLinha)); });

        if (LoteExterno* lote = LoteDo(registro)) {
            if (lotePendente_ && lotePendente_ != &registro) {
                if (auto r = DescarregaLote(); !r) return r;
            }
            if (lote->Acrescenta(comando)) {
                lotePendente_ = &registro;
                linhasLote_.emplace_back(idArquivo, numeroLinha);
                if (lote->Linhas() >= kLinhasPorLote || lote->Bytes() >= kBytesPorLote) return LancaLote(registro);
                return {};
            }
            // A row the batch cannot hold runs by itself after the rows
            // before it (which keep its values aside while they run).
            if (auto r = DescarregaLote(); !r) return r;
        }
    }
    if (auto r = DescarregaLote(); !r) return r;
    return ExecutaGravacao(registro, idArquivo, numeroLinha);
}

// Runs the write statement of `registro` with its parameters as they are.
ResultadoBanco<void> TLayoutImportacao::ExecutaGravacao(TRegistro& registro, std::int32_t idArquivo,
                                                       std::int64_t numeroLinha) {
    if (auto r = EsperaLote(); !r) return r;
    Comando& comando = *registro.comandoGravacao;
    auto falha = [&](const ErroBanco& erro) -> ResultadoBanco<void> {
        comando.Fecha();
        auto erros = TrataErroGravacao(idArquivo, erro, numeroLinha);
        if (!erros) return erros.erro();
        Soma(qtdErros_, erros.valor());
        return {};
    };
    if (auto r = comando.Executa(); !r) return falha(r.erro());
    if (registro.SalvarRegistros == 'P') {
        if (auto r = LeContadoresProcedimento(comando); !r) return falha(r.erro());
    }
    comando.Fecha();
    return {};
}

// ---- Batches ---------------------------------------------------------------------

// The batch of a data record type written through its procedure, set up at
// its first row. Null when rows go one by one: batches not asked for, or
// the engine cannot take this record type's (tried once).
LoteExterno* TLayoutImportacao::LoteDo(TRegistro& registro) {
    if (registro.semLote) return nullptr;
    if (registro.lote) return registro.lote.get();
    if (auto r = EsperaLote(); !r) {
        if (!erroLote_) erroLote_ = r.erro();
        return nullptr;
    }
    registro.lote = CriaLote(registro);
    registro.semLote = !registro.lote;
    return registro.lote.get();
}

// A new batch for the record type's rows (its own table and file); null
// when the record type cannot have one. Sets up tables: no batch may be
// running.
std::unique_ptr<LoteExterno> TLayoutImportacao::CriaLote(TRegistro& registro) {
    if (arquivoLotes_.empty() || !bancoAlvo_ || !registro.comandoGravacao) return nullptr;

    // The type of each parameter as the line code sets it.
    std::vector<LoteExterno::Coluna> colunas;
    for (const TConfigCampos& campo : *leiauteAtual_) {
        if (campo.OrdemSalvar <= 0) continue;
        LoteExterno::Coluna coluna;
        switch (campo.TipoCampo) {
            case 'C': coluna.caracteres = static_cast<unsigned>(std::max<int>(1, campo.Tamanho)); break;
            case 'D': coluna.tipo = LoteExterno::TipoColuna::Data; break;
            case 'B':
            case 'I': coluna.tipo = LoteExterno::TipoColuna::Inteiro64; break;
            case 'N': coluna.tipo = LoteExterno::TipoColuna::Real; break;
            default: break;  // always null
        }
        colunas.push_back(coluna);
    }
    if (registro.EnviaParametroPeriodo == 'S') colunas.insert(colunas.end(), 2, {LoteExterno::TipoColuna::Data, 1});
    if (registro.comIdArquivo) colunas.push_back({LoteExterno::TipoColuna::Inteiro32, 1});
    colunas.push_back({LoteExterno::TipoColuna::Inteiro32, 1});
    // Fields sharing a name share a parameter: such a record goes one by one.
    if (colunas.size() != registro.comandoGravacao->NumeroParametros()) return nullptr;

    std::vector<std::string> somas;
    if (registro.colunaErros) somas.push_back("QTD_ERROS");
    if (registro.colunaAvisos) somas.push_back("QTD_AVISOS");
    std::string chamada = "SP_" + registro.tabela + "(";
    for (std::size_t i = 1; i <= colunas.size(); ++i) chamada += (i > 1 ? ", :V" : ":V") + std::to_string(i);
    chamada += ")";

    static std::atomic<unsigned> numeroLote{0};
    const unsigned numero = ++numeroLote;
    std::filesystem::path arquivo = arquivoLotes_;
    arquivo += std::to_string(numero) + ".tmp";
    auto lote = LoteExterno::Cria(*bancoAlvo_, *registro.comandoGravacao, arquivo, "LOTE$" + std::to_string(numero),
                                  std::move(colunas), chamada, somas);
    if (!lote) return nullptr;
    return std::move(lote.valor());
}

ResultadoBanco<void> TLayoutImportacao::Conclui() {
    if (auto r = DescarregaLote(); !r) return r;
    if (erroLote_) return *std::exchange(erroLote_, std::nullopt);
    return {};
}

// Runs the rows waiting in the pending batch, after the batch running, if
// any.
ResultadoBanco<void> TLayoutImportacao::DescarregaLote() {
    if (auto r = EsperaLote(); !r) return r;
    TRegistro* registro = lotePendente_;
    lotePendente_ = nullptr;
    if (!registro || !registro->lote || registro->lote->Linhas() == 0) return {};
    return TerminaLote(*registro, *registro->lote, linhasLote_, std::nullopt);
}

// Hands the full batch of `registro` to a thread of its own and goes on with
// the record type's other batch. Without a second batch it runs here.
ResultadoBanco<void> TLayoutImportacao::LancaLote(TRegistro& registro) {
    if (auto r = EsperaLote(); !r) return r;
    if (!registro.loteEmCurso && !registro.semLoteEmCurso) {
        registro.loteEmCurso = CriaLote(registro);
        registro.semLoteEmCurso = !registro.loteEmCurso;
    }
    if (!registro.loteEmCurso) return DescarregaLote();
    LoteExterno* lote = registro.lote.get();
    try {
        execucaoEmCurso_ = std::async(std::launch::async, [lote] { return lote->Executa(0); });
    } catch (const std::system_error&) {
        return DescarregaLote();  // no thread to be had: it runs here
    }
    std::swap(registro.lote, registro.loteEmCurso);
    std::swap(linhasLote_, linhasEmCurso_);
    linhasLote_.clear();
    lotePendente_ = nullptr;
    registroEmCurso_ = &registro;
    return {};
}

// Waits for the batch running on its thread and finishes it here: the
// counts, and the refused rows run again by themselves.
ResultadoBanco<void> TLayoutImportacao::EsperaLote() {
    if (!registroEmCurso_) return {};
    TRegistro& registro = *registroEmCurso_;
    registroEmCurso_ = nullptr;
    return TerminaLote(registro, *registro.loteEmCurso, linhasEmCurso_, execucaoEmCurso_.get());
}

// Runs what is left of a batch here (all of it, or what follows its run on
// its thread) and empties it. Its findings name its own record type,
// whatever record type is current; a refused row runs again through the
// statement whose parameters may hold the line being read, so they are kept
// aside meanwhile.
ResultadoBanco<void> TLayoutImportacao::TerminaLote(TRegistro& registro, LoteExterno& lote,
                                                    std::vector<std::pair<std::int32_t, std::int64_t>>& linhas,
                                                    std::optional<ResultadoBanco<LoteExterno::Execucao>> primeira) {
    TRegistro* atual = std::exchange(registro_, &registro);
    lote.GuardaValores(*registro.comandoGravacao);
    auto r = ExecutaLote(registro, lote, linhas, std::move(primeira));
    lote.DevolveValores(*registro.comandoGravacao);
    registro_ = atual;
    linhasEmLote_ += static_cast<std::int64_t>(lote.Linhas());
    lote.Esvazia();
    linhas.clear();
    return r;
}

// The rows of the batch in order. A row whose call fails is run again by
// itself (its error becomes its findings as for any row) and the batch goes
// on after it; after many such rows, or when the batch itself fails (its
// file, the engine), the rest go one by one. Every row is run exactly once:
// a failed call, and a batch that failed, leave nothing behind.
ResultadoBanco<void> TLayoutImportacao::ExecutaLote(
    TRegistro& registro, LoteExterno& lote, const std::vector<std::pair<std::int32_t, std::int64_t>>& linhas,
    std::optional<ResultadoBanco<LoteExterno::Execucao>> primeira) {
    const std::size_t erros = registro.colunaErros ? 0 : SIZE_MAX;
    const std::size_t avisos = !registro.colunaAvisos ? SIZE_MAX : registro.colunaErros ? 1 : 0;
    auto sozinha = [&](std::size_t k) {
        lote.Restaura(k, *registro.comandoGravacao);
        return ExecutaGravacao(registro, linhas[k].first, linhas[k].second);
    };
    std::size_t inicio = 0;
    for (std::size_t falhas = 0; falhas < kFalhasPorLote && inicio < lote.Linhas(); ++falhas) {
        auto execucao = primeira ? std::move(*primeira) : lote.Executa(inicio);
        primeira.reset();
        if (!execucao) {
            registro.semLote = true;
            break;
        }
        if (erros != SIZE_MAX) Soma(qtdErros_, execucao.valor().somas[erros]);
        if (avisos != SIZE_MAX) Soma(qtdAvisos_, execucao.valor().somas[avisos]);
        if (!execucao.valor().falha) return {};
        const std::size_t k = *execucao.valor().falha;
        if (auto r = sozinha(k); !r) return r;
        inicio = k + 1;
    }
    for (std::size_t k = inicio; k < lote.Linhas(); ++k) {
        if (auto r = sozinha(k); !r) return r;
    }
    return {};
}

// The procedure's rows: QTD_ERROS and QTD_AVISOS of the first one for a data
// record, summed over all of them for any other. The procedure has recorded
// its own findings; these numbers only feed the counters.
ResultadoBanco<void> TLayoutImportacao::LeContadoresProcedimento(Comando& comando) {
    const TRegistro& registro = *registro_;
    const bool soPrimeira = registro.TpRegistro == "D";
    std::int64_t erros = 0;
    std::int64_t avisos = 0;
    try {
        for (;;) {
            auto linha = comando.Proxima();
            if (!linha) return linha.erro();
            if (!linha.valor()) break;
            if (registro.colunaErros) erros = SomaContagem(erros, comando.Coluna(*registro.colunaErros).Inteiro64());
            if (registro.colunaAvisos) avisos = SomaContagem(avisos, comando.Coluna(*registro.colunaAvisos).Inteiro64());
            if (soPrimeira) break;
        }
    } catch (const std::exception& e) {
        // Counts of another type than an integer: the procedure's fault.
        return ErroDaCamada(e.what());
    }
    Soma(qtdErros_, erros);
    Soma(qtdAvisos_, avisos);
    return {};
}

// ---- Findings ------------------------------------------------------------------

// Records one finding. A finding the database refuses never stops the
// import: it is tried once more without its observation (the part that comes
// from the file), and when that is refused too it is counted as not recorded,
// with the database's text of the first such refusal. Either way it counts
// as an error or a warning.
void TLayoutImportacao::RegistraMensagem(std::int32_t idArquivo, TipoMensagem tipo, std::int64_t numeroLinha,
                                         std::int32_t numero, std::string_view observacao) {
    if (tipo == TipoMensagem::Erro) Soma(qtdErros_, 1);
    else Soma(qtdAvisos_, 1);
    // The connection is the running batch's until it ends.
    if (auto r = EsperaLote(); !r && !erroLote_) erroLote_ = r.erro();
    if (!comandoMensagem_) {
        NaoGravado("O banco de dados alvo não foi definido para o importador.");
        return;
    }
    Comando& comando = *comandoMensagem_;
    const bool norva = registro_ ? registro_->norva : idRegistro_.rfind("NORVA", 0) == 0;
    if (registro_) {
        comando.Parametro(std::size_t{0}).DefineTexto(registro_->registroMensagem);
    } else {
        comando.Parametro(std::size_t{0}).DefineTexto(TRegistro(idRegistro_).registroMensagem);
    }
    if (norva) comando.Parametro(std::size_t{1}).DefineNulo();
    else comando.Parametro(std::size_t{1}).DefineInteiro32(idArquivo);
    comando.Parametro(std::size_t{2}).DefineInteiro32(Inteiro32(numeroLinha));
    comando.Parametro(std::size_t{3}).DefineTexto(Codigo(tipo));
    comando.Parametro(std::size_t{4}).DefineInteiro16(static_cast<std::int16_t>(numero));
    const std::string_view detalhe = Apara(PrimeirosCaracteres(observacao, kMaximoObservacao));
    comando.Parametro(std::size_t{5}).DefineTexto(detalhe);
    auto r = comando.Executa();
    if (!r && !detalhe.empty()) {
        comando.Parametro(std::size_t{5}).DefineTexto(std::string_view{});
        r = comando.Executa();
    }
    if (!r) NaoGravado(r.erro().texto);
}

void TLayoutImportacao::NaoGravado(const std::string& erro) {
    if (qtdAchadosNaoGravados_ == 0) erroAchadoNaoGravado_ = erro;
    Soma(qtdAchadosNaoGravados_, 1);
}

// One warning for a line holding any of the bytes Windows-1252 leaves
// undefined, naming the first of them and its column; its values carry "?"
// in their place.
void TLayoutImportacao::RegistraByteIndefinido(std::string_view linha, std::int32_t idArquivo,
                                               std::int64_t numeroLinha) {
    const std::size_t posicao = PosicaoByteIndefinido1252(linha);
    if (posicao == std::string_view::npos) return;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(linha[posicao])));
    RegistraMensagem(idArquivo, TipoMensagem::Aviso, numeroLinha, kByteIndefinido,
                     std::string("Byte ") + byte + " na coluna " + std::to_string(posicao + 1));
}

std::string TLayoutImportacao::AvisoAchadosNaoGravados() const {
    if (qtdAchadosNaoGravados_ == 0) return {};
    return std::to_string(qtdAchadosNaoGravados_) +
           " achado(s) não puderam ser gravados no banco da validação, que os recusou:\n" + erroAchadoNaoGravado_;
}

// A database error on writing a row becomes a finding. Returns how many
// errors to add beyond the findings recorded here: a procedure that raises
// exception 2 reports how many errors it recorded itself.
ResultadoBanco<std::int32_t> TLayoutImportacao::TrataErroGravacao(std::int32_t idArquivo, const ErroBanco& erro,
                                                                 std::int64_t numeroLinha) {
    std::int32_t numero = 0;
    if (erro.violacaoChave) {
        numero = kRegistroDuplicado;
    } else if (erro.excecao) {
        const auto lido = LeInteiro(Apara(erro.excecao->mensagem));
        if (erro.excecao->numero == kExcecaoMensagem && lido && *lido > 0 && *lido <= INT16_MAX) numero = *lido;
        if (erro.excecao->numero == kExcecaoQuantidadeErros && lido && *lido > 0) return *lido;
    }
    if (numero == 0) {
        textoErro_ = erro.texto;
        std::replace(textoErro_.begin(), textoErro_.end(), '\r', ' ');
        std::replace(textoErro_.begin(), textoErro_.end(), '\n', ' ');
        auto lido = NumeroDaMensagem(textoErro_);
        if (!lido) return lido.erro();
        numero = lido.valor();
    }
    if (numero > 0) RegistraMensagem(idArquivo, TipoMensagem::Erro, numeroLinha, numero, {});
    return 0;
}

// The number of a message text in TAB_MENSAGENS, added under the next number
// when it is not there yet.
ResultadoBanco<std::int32_t> TLayoutImportacao::NumeroDaMensagem(std::string_view texto) {
    const std::string_view mensagem = PrimeirosCaracteres(texto, kMaximoMensagem);

    Comando& consulta = *consultaMensagem_;
    consulta.Parametro(std::size_t{0}).DefineTexto(mensagem);
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    const std::int64_t encontrado = linha.valor() ? consulta.Coluna(std::size_t{0}).Inteiro64() : 0;
    consulta.Fecha();
    if (encontrado != 0) return Inteiro32(encontrado);

    Comando& ultima = *ultimaMensagem_;
    if (auto r = ultima.Executa(); !r) return r.erro();
    auto maior = ultima.Proxima();
    if (!maior) return maior.erro();
    const std::int64_t ultimo = maior.valor() ? ultima.Coluna(std::size_t{0}).Inteiro64() : 0;
    ultima.Fecha();
    if (ultimo >= INT16_MAX)
        return ErroDaCamada("Não há número livre em TAB_MENSAGENS para a mensagem: " + std::string(mensagem));

    const auto novo = static_cast<std::int32_t>(std::max<std::int64_t>(ultimo, 0) + 1);
    Comando& insere = *insereMensagem_;
    insere.Parametro(std::size_t{0}).DefineInteiro16(static_cast<std::int16_t>(novo));
    insere.Parametro(std::size_t{1}).DefineTexto(mensagem);
    if (auto r = insere.Executa(); !r) return r.erro();
    return novo;
}

}  // namespace zot
