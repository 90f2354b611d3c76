#pragma once
// The three summaries of a validation: per file (`cdsResumo_Arquivos`), per
// record code of each NORVA file (`cdsResumo_Registros`) and per period
// (`cdsResumoNTX15`), with their computed fields.
#include "app/BancoRegras.h"
#include "app/Interacao.h"
#include "common/Resultado.h"
#include "common/UnitUtils.h"

#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// ---- Files ------------------------------------------------------------------

struct LinhaResumoArquivo {
    std::string IDENTIFICACAO;   // the file's identification key
    std::string NOME_ORIGINAL;   // full path of the source file
    std::string ID_REGISTRO;
    std::string CONTEUDO;
    std::int64_t TAMANHO = 0;                 // set when the row is stored
    std::optional<DataHoraLocal> DATA_HORA;   // set when the row is stored
    std::string HASH;                         // set when the row is stored
    bool CANCELOU = false;       // the user confirmed "Cancelar Validação?" during the file
    std::string FALHA;           // why the file's run or hash failed; empty when nothing failed
    std::string GRUPO;           // period description, or "Tabelas"
    std::int64_t QTD_LINHAS = 0;
    std::int64_t QTD_ERROS = 0;
    std::int64_t QTD_AVISOS = 0;
    std::string BASE_DADOS;      // database holding the file's findings; empty for type "0"
    std::int64_t ID_ARQUIVO = 0;
    std::string NOME_DESTINO;    // the saved copy
};

// Computed fields.
// The name shown in the grid: the destination (else the source) path, only
// its file name when longer than 100 characters.
std::string NomeResumido(const LinhaResumoArquivo& linha);
// The file name printed on receipts: the destination, else the source path.
std::string ReciboNomeArquivo(const LinhaResumoArquivo& linha);
// The period printed on receipts: "(não informado)" for type "0", "(tabelas)"
// for auxiliary tables, else the description of the key's period.
std::string ReciboPeriodo(const LinhaResumoArquivo& linha, ModoValidacao tipoValidacao);

class ResumoArquivos {
public:
    // Stores a new row. Storing computes the source file's hash, size and
    // last-write time (status texts through `ui`); when the file cannot be
    // read the row is still stored, without hash and with the message in
    // FALHA, and the message is returned.
    Resultado Inclui(LinhaResumoArquivo linha, Interacao& ui);
    // Starts computing the hash of a file a run is about to read, on a thread
    // of its own while the run reads it; Inclui of that file's row takes that
    // hash instead of reading the file once more.
    void AntecipaHash(const std::string& arquivo);
    // Forgets the hashes anticipated and not taken (a run that stopped
    // before storing its rows): a run starts with none.
    void DescartaHashesAntecipados() { hashesAntecipados_.clear(); }
    // Marks a stored row with a failure of its run.
    void MarcaFalha(std::string_view identificacao, const std::string& falha);
    // Whether some row failed.
    bool TemFalha() const;
    // Stores a changed row again (hash, size and time are computed anew from
    // the source file).
    Resultado Altera(std::size_t indice, LinhaResumoArquivo linha, Interacao& ui);
    // Where a row's file was saved for delivery. The hash stays the one of
    // the validated file: the save checks the file against it before copying.
    void DefineNomeDestino(std::size_t indice, std::string nomeDestino) {
        linhas_.at(indice).NOME_DESTINO = std::move(nomeDestino);
    }

    const std::vector<LinhaResumoArquivo>& Linhas() const { return linhas_; }  // by IDENTIFICACAO
    const LinhaResumoArquivo* Localiza(std::string_view identificacao) const;
    std::optional<std::size_t> Indice(std::string_view identificacao) const;
    bool Vazia() const { return linhas_.empty(); }
    void Limpa() {
        linhas_.clear();
        hashesAntecipados_.clear();
    }

private:
    std::vector<LinhaResumoArquivo> linhas_;
    std::map<std::string, std::future<std::string>> hashesAntecipados_;
};

// Hash, size and last-write time of the source file, as storing a row sets
// them.
// `antecipado`: the hash already being computed (ResumoArquivos::AntecipaHash).
Resultado CalculaHashTamanhoData(LinhaResumoArquivo& linha, Interacao& ui,
                                 std::future<std::string>* antecipado = nullptr);

// ---- Record codes of NORVA files --------------------------------------------

struct LinhaResumoRegistro {
    std::string IDENTIFICACAO;
    std::string REGISTRO;   // record code
    std::int16_t ORDEM = 0;
    std::string DESCRICAO;
    std::int64_t QTD_LINHAS = 0;
    std::int64_t QTD_AVISOS = 0;
    std::int64_t QTD_ERROS = 0;
};

class ResumoRegistros {
public:
    void Inclui(LinhaResumoRegistro linha);
    // The row of a file's record code, for updating its counts.
    LinhaResumoRegistro* Localiza(std::string_view identificacao, std::string_view registro);
    const std::vector<LinhaResumoRegistro>& Linhas() const { return linhas_; }  // by IDENTIFICACAO, REGISTRO
    // A file's rows in ORDEM order.
    std::vector<const LinhaResumoRegistro*> PorOrdem(std::string_view identificacao) const;
    void Limpa() { linhas_.clear(); }

private:
    std::vector<LinhaResumoRegistro> linhas_;
};

// ---- Periods ----------------------------------------------------------------

// Status of a period, with its code ("0" … "7").
enum class StatusPeriodo {
    Cancelado,           // "0"
    ConfirmarTotais,     // "1": validated; totals still to be confirmed
    ProntoParaSalvar,    // "2": totals confirmed, or no confirmation needed
    SemMovimento,        // "3"
    GravadoEntrega,      // "4": saved for delivery
    GravadoTransmissao,  // "5": saved for transmission
    GravadoAmbos,        // "6": saved both ways
    // "7": the run of the period failed (a database error, a file that could
    // not be read): like a cancelled one it can be neither confirmed nor saved.
    Falhou,
};

// The status of a code; empty for a code the program does not know.
std::optional<StatusPeriodo> StatusPeriodoDoCodigo(std::string_view codigo);
// The code of a status.
std::string Codigo(StatusPeriodo status);

struct LinhaResumoPeriodo {
    std::string PERIODO;      // period key, + "$SM" for a period without movement
    std::string BASE_DADOS;   // the period's database
    std::int64_t QTD_ARQUIVOS = 0;
    std::int64_t QTD_AVISOS = 0;
    std::int64_t QTD_ERROS = 0;
    StatusPeriodo STATUS = StatusPeriodo::Cancelado;  // every stored row is given its status
    std::string FALHA;        // with status Falhou: what failed, as shown to the user
};

// Computed fields of a period row.
// The establishment's CNPJ: the second "_"-separated part of the database's file name.
std::string Estabelecimento(const LinhaResumoPeriodo& linha);
// The period text: "Ano de yyyy" for a year, else the period's description.
std::string DescPeriodo(const LinhaResumoPeriodo& linha);
// The state registration: what follows the first "$" of PERIODO.
std::string InscEstadual(const LinhaResumoPeriodo& linha);
// As the grid shows them: the CNPJ through its mask; "SM" as "Sem Movto".
std::string EstabelecimentoExibido(const LinhaResumoPeriodo& linha);
std::string InscEstadualExibida(const LinhaResumoPeriodo& linha);

class ResumoPeriodos {
public:
    void Inclui(LinhaResumoPeriodo linha);
    const std::vector<LinhaResumoPeriodo>& Linhas() const { return linhas_; }  // by BASE_DADOS
    void DefineStatus(std::size_t indice, StatusPeriodo status) { linhas_.at(indice).STATUS = status; }
    bool Vazia() const { return linhas_.empty(); }
    void Limpa() { linhas_.clear(); }

private:
    std::vector<LinhaResumoPeriodo> linhas_;
};

}  // namespace zot
