#pragma once
// The record importer: turns the lines of a validated file into rows of the
// target database (the temporary validation database of the run), one record
// type at a time.
//
// A record type (ID_REGISTRO) has its settings in CFG_IMPORTACAO and its
// default layout in CFG_CAMPOS of the rules database; a user layout of the
// layout database may replace the default one. Each line is split into
// values (fixed positions, ";" or "|"), each value is checked by its field's
// rule, converted to its column's type and the row is written by an INSERT
// or through the record type's stored procedure "SP_" + table. Every finding
// becomes a row of TAB_VALIDACAO and is counted as an error or a warning. A
// line never stops the import: whatever is wrong with it becomes findings,
// and a finding the database refuses to record is counted, not thrown
// (QtdAchadosNaoGravados). Only a failure of the database itself (reading
// the rules, adding a message text) comes back as an error, and the caller
// stops.
//
// Use, in this order:
//
//   TLayoutImportacao importador(idRegistro);       // empty for a NORVA file
//   importador.DefineComIdArquivo(true);            // fixed-width and delimited files
//   importador.DefineBancoAlvo(transacaoAlvo);      // started by the caller, committed after the file
//   importador.DefineBancoRegras(transacaoRegras);  // loads the record type, when given
//   importador.DefineBancoLeiautes(transacaoLeiautes);
//   importador.DefineCnpjDeclarante(cnpj);
//   importador.DefinePeriodo(primeiroDia, ultimoDia);
//   if (auto r = importador.SelecionaLeiaute(nome); !r) ...show r.mensagem(), do not read the file...
//   for each line: importador.ProcessaLinhaFixa(linha, idArquivo, numeroLinha);   // or CSV, Norva
//   importador.Conclui();                          // with batches: before the counters and the commit
//   importador.QtdErros(), importador.QtdAvisos()
//
// Batches (DefineArquivoLotes): the data rows a record procedure writes are
// gathered and handed to the engine a few thousand at a time (LoteExterno),
// in file order; a row whose call fails is run again alone, so its findings
// are those of a row written by itself. Another record type, a line written
// by itself, a layout change and Conclui run the rows gathered first, so
// every procedure still sees the rows of the lines before its own. A full
// batch runs on a thread of its own while the next lines are read and
// checked; the importer waits for it before any other statement of its own
// on the target database, so the connection is never used by two threads at
// once. The caller uses the target database only after Conclui.
//
// A NORVA file switches the record type with DefineRegistro whenever the
// record code changes. Each record type is loaded and its write statement
// prepared once for the importer's life; switching back to a record type
// seen before reuses them.
//
// Lines are the raw Windows-1252 bytes of the file; everything the importer
// holds and writes is UTF-8. The five bytes Windows-1252 leaves undefined
// (81 8D 8F 90 9D) cannot go into the database's Windows-1252 columns: values
// carry "?" in their place, and the line gets warning 1009 naming the first
// of them and its column. The transactions handed in must outlive the
// importer. Not for use by several threads at once.
#include "db/ErroBanco.h"
#include "db/LoteExterno.h"
#include "engine/LeiauteCampos.h"
#include "engine/TipoMensagem.h"
#include "common/Resultado.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"
#include "engine/ValidaCampo.h"
#include "engine/ValidaNumeros.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zot {

class Comando;

// The name of the default layout of every record type.
inline constexpr const char* kLeiautePadrao = "Padrão";

class TLayoutImportacao {
public:
    explicit TLayoutImportacao(std::string idRegistro = {});
    ~TLayoutImportacao();
    TLayoutImportacao(const TLayoutImportacao&) = delete;
    TLayoutImportacao& operator=(const TLayoutImportacao&) = delete;

    // The target database, through the caller's transaction, which must be
    // active: prepares the statement that records findings and those that
    // look up and add message texts.
    ResultadoBanco<void> DefineBancoAlvo(Transacao& alvo);
    // The rules database; loads the record type when there is one.
    ResultadoBanco<void> DefineBancoRegras(Transacao& regras);
    // The layout database; starts the transaction when it is not active.
    ResultadoBanco<void> DefineBancoLeiautes(Transacao& leiautes);

    // The stored procedure also receives the file number. Read when a record
    // type's write statement is built: set it before DefineBancoRegras.
    void DefineComIdArquivo(bool comIdArquivo) { comIdArquivo_ = comIdArquivo; }
    // Gathers data rows in batches whose files are named `prefixo` + a number
    // + ".tmp" (in a folder the target connection lets the engine read
    // external files from). Conclui must follow the last line.
    void DefineArquivoLotes(std::filesystem::path prefixo) { arquivoLotes_ = std::move(prefixo); }
    // Runs the rows still gathered. A database failure comes back as an error.
    ResultadoBanco<void> Conclui();
    void DefineCnpjDeclarante(std::string cnpj) { validaCampo_.CnpjDeclarante = std::move(cnpj); }
    // The period of the file, both days included (the rules' period checks,
    // the procedures' DATA_INICIAL and DATA_FINAL).
    void DefinePeriodo(std::chrono::year_month_day dataInicial, std::chrono::year_month_day dataFinal);

    // "Padrão" selects the default layout; any other name the user layout of
    // that name. A refused layout leaves the importer without a layout and
    // the reason in ErroLeiaute, which is also the failure's message; a
    // database error gives its text and leaves ErroLeiaute empty. Either way
    // the caller reads no line.
    Resultado SelecionaLeiaute(std::string_view nome);

    // Switches to another record type, whose default layout becomes the one
    // in use. An identifier without settings row imports nothing.
    ResultadoBanco<void> DefineRegistro(std::string_view idRegistro);

    // One line (its bytes without the end of line), its file number and its
    // number in the file (from 1).
    ResultadoBanco<void> ProcessaLinhaFixa(std::string_view linha, std::int32_t idArquivo, std::int64_t numeroLinha);
    ResultadoBanco<void> ProcessaLinhaCSV(std::string_view linha, std::int32_t idArquivo, std::int64_t numeroLinha);
    ResultadoBanco<void> ProcessaLinhaNorva(std::string_view linha, std::int32_t idArquivo, std::int64_t numeroLinha);

    // ---- State
    const std::string& IdRegistro() const { return idRegistro_; }
    const std::string& TpRegistro() const;
    const std::string& DescricaoRegistro() const;
    std::int32_t TamPadraoLinha() const { return tamPadraoLinha_; }
    char SalvarRegistros() const;
    char EnviaParametroPeriodo() const;
    bool ComIdArquivo() const { return comIdArquivo_; }
    const std::string& NomeLeiaute() const { return nomeLeiaute_; }
    const std::string& ErroLeiaute() const { return erroLeiaute_; }
    const TLayoutDosCampos& LeiautePadrao() const;
    const TLayoutDosCampos& LeiauteAtual() const { return *leiauteAtual_; }
    const TMatrizCamposBuffer& Valores() const { return valores_; }
    // The write statement of the record type; empty when nothing is written.
    const std::string& TextoComandoGravacao() const;
    std::int32_t QtdErros() const { return qtdErros_; }
    std::int32_t QtdAvisos() const { return qtdAvisos_; }
    // Findings the target database refused to record, although they count
    // among the errors and warnings, and its text for the first of them.
    std::int32_t QtdAchadosNaoGravados() const { return qtdAchadosNaoGravados_; }
    const std::string& ErroAchadoNaoGravado() const { return erroAchadoNaoGravado_; }
    // What the caller shows the user after the file when some finding was
    // not recorded; empty when all were.
    std::string AvisoAchadosNaoGravados() const;
    // Rows written through batches so far.
    std::int64_t LinhasEmLote() const { return linhasEmLote_; }

private:
    struct TRegistro;

    ResultadoBanco<void> CarregaConfiguracao();
    ResultadoBanco<std::unique_ptr<TRegistro>> LeRegistro(const std::string& idRegistro);
    void MontaComandoGravacao(TRegistro& registro);
    ResultadoBanco<void> CarregaLeiauteUsuario(std::string_view nome);

    ResultadoBanco<void> ValidaCampos(std::int32_t idArquivo, std::int64_t numeroLinha, std::size_t qtdValores);
    ResultadoBanco<void> GravaRegistro(std::int32_t idArquivo, std::int64_t numeroLinha, std::int64_t ultimoParametro);
    ResultadoBanco<void> ExecutaGravacao(TRegistro& registro, std::int32_t idArquivo, std::int64_t numeroLinha);
    ResultadoBanco<void> LeContadoresProcedimento(Comando& comando);
    LoteExterno* LoteDo(TRegistro& registro);
    std::unique_ptr<LoteExterno> CriaLote(TRegistro& registro);
    ResultadoBanco<void> DescarregaLote();
    ResultadoBanco<void> LancaLote(TRegistro& registro);
    ResultadoBanco<void> EsperaLote();
    ResultadoBanco<void> TerminaLote(TRegistro& registro, LoteExterno& lote,
                                     std::vector<std::pair<std::int32_t, std::int64_t>>& linhas,
                                     std::optional<ResultadoBanco<LoteExterno::Execucao>> primeira);
    ResultadoBanco<void> ExecutaLote(TRegistro& registro, LoteExterno& lote,
                                     const std::vector<std::pair<std::int32_t, std::int64_t>>& linhas,
                                     std::optional<ResultadoBanco<LoteExterno::Execucao>> primeira);
    void RegistraMensagem(std::int32_t idArquivo, TipoMensagem tipo, std::int64_t numeroLinha, std::int32_t numero,
                          std::string_view observacao);
    void NaoGravado(const std::string& erro);
    void RegistraByteIndefinido(std::string_view linha, std::int32_t idArquivo, std::int64_t numeroLinha);
    ResultadoBanco<std::int32_t> TrataErroGravacao(std::int32_t idArquivo, const ErroBanco& erro,
                                                   std::int64_t numeroLinha);
    ResultadoBanco<std::int32_t> NumeroDaMensagem(std::string_view texto);

    std::string idRegistro_;
    TValidaNumeros validaNumeros_;
    TValidaCampo validaCampo_{validaNumeros_};
    bool comIdArquivo_ = false;

    Transacao* bancoAlvo_ = nullptr;
    Transacao* bancoRegras_ = nullptr;
    Transacao* bancoLeiautes_ = nullptr;

    // On the rules database (ConsultaRegras): settings and default layout.
    std::unique_ptr<Comando> consultaConfiguracao_;
    std::unique_ptr<Comando> consultaCampos_;
    // On the layout database.
    std::unique_ptr<Comando> consultaLeiaute_;
    // On the target database: findings (ComandoMensagem) and message texts
    // (ComandoTabelaMensagens: look up, last number, add).
    std::unique_ptr<Comando> comandoMensagem_;
    std::unique_ptr<Comando> consultaMensagem_;
    std::unique_ptr<Comando> ultimaMensagem_;
    std::unique_ptr<Comando> insereMensagem_;

    // The record types loaded so far, and the current one.
    std::unordered_map<std::string, std::unique_ptr<TRegistro>> registros_;
    TRegistro* registro_ = nullptr;

    std::int32_t tamPadraoLinha_ = 0;
    std::string nomeLeiaute_;
    std::string erroLeiaute_;
    TLayoutDosCampos leiauteUsuario_;
    const TLayoutDosCampos* leiauteAtual_;
    TMatrizCamposBuffer valores_;

    // Batches: the file names, the record type whose rows wait, and the
    // file number and line of each of them.
    std::filesystem::path arquivoLotes_;
    TRegistro* lotePendente_ = nullptr;
    std::vector<std::pair<std::int32_t, std::int64_t>> linhasLote_;
    std::int64_t linhasEmLote_ = 0;
    // The batch the engine is running on its thread, and its lines; the
    // failure of waiting for it where no error can be returned (recording a
    // finding), returned with the next line.
    TRegistro* registroEmCurso_ = nullptr;
    std::future<ResultadoBanco<LoteExterno::Execucao>> execucaoEmCurso_;
    std::vector<std::pair<std::int32_t, std::int64_t>> linhasEmCurso_;
    std::optional<ErroBanco> erroLote_;

    std::int32_t qtdErros_ = 0;
    std::int32_t qtdAvisos_ = 0;
    std::int32_t qtdAchadosNaoGravados_ = 0;
    std::string erroAchadoNaoGravado_;

    // Reused from line to line.
    std::string observacao_;
    std::string textoErro_;
};

// The fields of a record type's layout, "Padrão" or a user layout, read as
// the importer reads them but without a target database: what the layout
// file (.fmt) of a saved copy describes. A record type without fields, or a
// user layout the importer refuses, fails with its message.
Resultado CarregaLeiauteRegistro(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                                 std::string_view nomeLeiaute, TLayoutDosCampos& campos);

}  // namespace zot
