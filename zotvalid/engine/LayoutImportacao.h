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
//   importador.QtdErros(), importador.QtdAvisos()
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
#include "engine/LeiauteCampos.h"
#include "common/Resultado.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"
#include "engine/ValidaCampo.h"
#include "engine/ValidaNumeros.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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

private:
    struct TRegistro;

    ResultadoBanco<void> CarregaConfiguracao();
    ResultadoBanco<std::unique_ptr<TRegistro>> LeRegistro(const std::string& idRegistro);
    void MontaComandoGravacao(TRegistro& registro);
    ResultadoBanco<void> CarregaLeiauteUsuario(std::string_view nome);

    ResultadoBanco<void> ValidaCampos(std::int32_t idArquivo, std::int64_t numeroLinha, std::size_t qtdValores);
    ResultadoBanco<void> GravaRegistro(std::int32_t idArquivo, std::int64_t numeroLinha, std::int64_t ultimoParametro);
    ResultadoBanco<void> LeContadoresProcedimento(Comando& comando);
    void RegistraMensagem(std::int32_t idArquivo, char tipo, std::int64_t numeroLinha, std::int32_t numero,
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

    std::int32_t qtdErros_ = 0;
    std::int32_t qtdAvisos_ = 0;
    std::int32_t qtdAchadosNaoGravados_ = 0;
    std::string erroAchadoNaoGravado_;

    // Reused from line to line.
    std::string observacao_;
    std::string textoErro_;
};

}  // namespace zot
