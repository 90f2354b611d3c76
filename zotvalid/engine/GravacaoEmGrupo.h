#pragma once
// Inside the importer: rows of one record type written in groups. Each call
// into the engine costs far more than the engine's own work for a row, so
// rows wait in a group and one EXECUTE BLOCK, prepared once, writes them all,
// in file order, through the same statement a single row uses (the record
// type's procedure or INSERT).
//
// The block either writes every row of the group or none: the engine undoes
// the whole statement when any row fails. The importer then writes the rows
// of that group one by one as it always does, so a refused row becomes the
// same finding, in the same place, as without groups. A procedure that could
// commit work of its own (an autonomous transaction, or SQL it builds at run
// time) is never grouped: that work would survive the undoing and be done
// twice.
#include "db/Comando.h"
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zot {

// One parameter value of a row, kept until its group is written.
struct ValorGravacao {
    enum class Tipo : unsigned char { Nulo, Texto, Inteiro, Real, Data };
    Tipo tipo = Tipo::Nulo;
    std::string texto;  // its capacity is reused from row to row
    std::int64_t inteiro = 0;
    double real = 0;
    std::chrono::year_month_day data{};

    void DefineNulo() { tipo = Tipo::Nulo; }
    void DefineTexto(std::string_view valor) { tipo = Tipo::Texto; texto.assign(valor); }
    void DefineInteiro(std::int64_t valor) { tipo = Tipo::Inteiro; inteiro = valor; }
    void DefineReal(double valor) { tipo = Tipo::Real; real = valor; }
    void DefineData(std::chrono::year_month_day valor) { tipo = Tipo::Data; data = valor; }
};

// Sets parameters primeiro, primeiro + 1 ... of `comando` to `valores`.
void AplicaValores(Comando& comando, std::size_t primeiro, const std::vector<ValorGravacao>& valores);

// A row waiting in its group: its parameters and where it came from.
struct LinhaPendente {
    std::int32_t idArquivo = 0;
    std::int64_t numeroLinha = 0;
    std::vector<ValorGravacao> valores;
};

// The names of the procedures, triggers, functions and tables of the target
// database whose use may commit work outside the caller's statement
// (IN AUTONOMOUS TRANSACTION, EXECUTE STATEMENT), directly or through what
// they call or the triggers of the tables they touch.
ResultadoBanco<std::unordered_set<std::string>> RotinasComEfeitoProprio(Transacao& alvo);

class TGravacaoEmGrupo {
public:
    // How many rows a group holds at most.
    static constexpr std::size_t kLinhasPorGrupo = 32;

    // The group statement for the single-row statement `unitario` (prepared,
    // its parameters in the order of `destino`'s): the procedure `destino`
    // ("SP_..." returning integer QTD_ERROS and QTD_AVISOS) when
    // `procedimento`, else an INSERT into `destino` ("TABELA (COLUNAS)").
    // None when it cannot be grouped: no parameters, parameters without a
    // plain type, counters of another type, or a block the engine refuses.
    static std::unique_ptr<TGravacaoEmGrupo> Cria(Transacao& alvo, const Comando& unitario, bool procedimento,
                                                  const std::string& destino);

    std::size_t QtdParametros() const { return qtdParametros_; }
    std::size_t Capacidade() const { return capacidade_; }

    // Writes the first `quantas` of `linhas` (at most Capacidade()) in one
    // call. Returns the errors and warnings the procedure reported, each row's
    // counts taken as a single row's are (its first result row, never below
    // zero), or the engine's refusal, after which nothing of the group is
    // written.
    struct Contagem {
        std::int64_t erros = 0;
        std::int64_t avisos = 0;
    };
    ResultadoBanco<Contagem> Grava(const std::vector<LinhaPendente>& linhas, std::size_t quantas);

private:
    TGravacaoEmGrupo() = default;

    std::size_t qtdParametros_ = 0;
    std::size_t capacidade_ = 0;
    bool procedimento_ = false;
    // One block for every group size: its first parameter says how many rows
    // it carries; the parameters of the rows it does not carry are not read.
    std::unique_ptr<Comando> bloco_;
};

}  // namespace zot
