#pragma once
// Executions of one prepared call gathered in a file that the engine reads
// by itself, then run inside one statement.
//
// Each execution of a statement through the client interface costs the
// engine a round trip (message in, request started, cursor opened, fetched,
// closed) that a loop of its own does not pay. A batch keeps the parameter
// values of many executions as rows of an external table (a file of
// fixed-size records in the engine's own binary form), and one EXECUTE BLOCK
// reads them back and makes the calls in order. Values go as the statement
// would have sent them: the engine converts them into the call's parameters
// exactly as it converts a message.
//
//   auto lote = LoteExterno::Cria(transacao, "/pasta/lote1.tmp", "LOTE$1", colunas, "SP_X(:V1, :V2)",
//                                 {"QTD_ERROS", "QTD_AVISOS"});
//   ...set the parameters of `comando` (the same call, prepared alone)...
//   if (!lote->Acrescenta(comando)) ...run this one alone...
//   auto r = lote->Executa(0);   // r->falha: the first row whose call failed
//   lote->Restaura(*r->falha, comando);  // run it alone, to get its error
//   lote->Executa(*r->falha + 1); ...
//   lote->Esvazia();
//
// The external table is created in a transaction of its own (the engine
// uses a table only once its creation is committed) and needs the
// connection's ExternalFileAccess to allow the file's folder; Cria checks
// that the engine reads back what the batch writes, and fails otherwise, so
// that the caller runs its statements one by one. The file is removed with
// the batch; the table stays in the database.
#include "db/Comando.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

class LoteExterno {
public:
    // The type of a parameter's values, as the caller sets them on the
    // statement (ParametroComando::DefineTexto, DefineData...).
    enum class TipoColuna { Texto, Data, Inteiro32, Inteiro64, Real };
    struct Coluna {
        TipoColuna tipo = TipoColuna::Texto;
        unsigned caracteres = 1;  // texts: the most characters a value has
    };

    // `colunas`: one per parameter of `comando`, in their order; `chamada`:
    // the call with parameter n written :Vn (from 1); `somas`: columns of the
    // call's first row whose values are summed (each row's value counted
    // between 0 and 2^31 - 1).
    static ResultadoBanco<std::unique_ptr<LoteExterno>> Cria(Transacao& transacao, const Comando& comando,
                                                             const std::filesystem::path& arquivo,
                                                             const std::string& tabela, std::vector<Coluna> colunas,
                                                             std::string_view chamada,
                                                             const std::vector<std::string>& somas);
    ~LoteExterno();
    LoteExterno(const LoteExterno&) = delete;
    LoteExterno& operator=(const LoteExterno&) = delete;

    // Adds the current parameter values of `comando` as a row. False, and
    // nothing added, when a value is not of its column's type or too long.
    bool Acrescenta(const Comando& comando);
    std::size_t Linhas() const { return linhas_; }
    std::size_t Bytes() const { return dados_.size(); }
    // Sets the parameters of `comando` to the values of row `linha`.
    void Restaura(std::size_t linha, Comando& comando) const;
    // Keeps the parameter values of `comando` aside while rows of the batch
    // run through it, and gives them back.
    void GuardaValores(const Comando& comando);
    void DevolveValores(Comando& comando);

    struct Execucao {
        std::optional<std::size_t> falha;  // the row whose call failed; the rows after it were not run
        std::vector<std::int64_t> somas;   // over the rows run
    };
    // Runs the calls of rows `inicio`... in order until one fails; a failed
    // call leaves nothing behind. The rows are written to the file at the
    // first execution after Esvazia.
    ResultadoBanco<Execucao> Executa(std::size_t inicio);
    void Esvazia();

private:
    struct Campo {
        Coluna coluna;
        unsigned conjunto = 0;  // character set of a text in the file
        bool emCp1252 = false;  // UTF-8 text kept as Windows-1252
        std::size_t deslocamento = 0;
        std::size_t deslocamentoNulo = 0;
        std::size_t comprimento = 0;
    };
    LoteExterno(Transacao& transacao, std::filesystem::path arquivo);
    ResultadoBanco<void> Monta(const Comando& comando, const std::string& tabela, std::vector<Coluna> colunas,
                               std::string_view chamada, const std::vector<std::string>& somas);
    ResultadoBanco<void> Confere(const std::string& tabela);
    ResultadoBanco<void> GravaArquivo();

    Transacao& transacao_;
    std::filesystem::path arquivo_;
    std::vector<Campo> campos_;
    std::size_t tamanhoRegistro_ = 0;
    std::vector<unsigned char> dados_;
    std::size_t linhas_ = 0;
    bool gravado_ = false;
    std::size_t qtdSomas_ = 0;
    ResultadoBanco<void> ExecutaBloco(Comando& bloco, std::size_t inicio, Execucao& execucao);

    std::unique_ptr<Comando> blocoDireto_;  // no savepoint per call
    std::unique_ptr<Comando> bloco_;        // a savepoint per call, stopping at a refused one
    bool recusou_ = false;                  // a call of these rows failed: per call from now on
    struct ValoresGuardados;
    std::unique_ptr<ValoresGuardados> guardados_;
};

}  // namespace zot
