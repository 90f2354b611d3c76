#pragma once
// A statement prepared once and executed many times.
//
// Parameters are written ":NOME" (a name may appear several times and takes
// one value) or "?"; they keep their value from one execution to the next
// until set again, and start as NULL. Results are read forward only, row by
// row, by column name or position.
//
//   Comando insere(transacao);
//   if (auto r = insere.Prepara("INSERT INTO T (A, B) VALUES (:A, :B)"); !r) ...
//   for (...) {
//       insere.Parametro("A").DefineInteiro32(n);
//       insere.Parametro("B").DefineTexto(texto);
//       if (auto r = insere.Executa(); !r) ...
//   }
//
//   Comando consulta(transacao);
//   consulta.Prepara("SELECT A, B FROM P(:X)");   // a selectable procedure reads like a table
//   consulta.Parametro("X").DefineTexto("...");
//   consulta.Executa();
//   for (;;) {
//       auto linha = consulta.Proxima();
//       if (!linha) ...erro...;
//       if (!linha.valor()) break;
//       consulta.Coluna("A").Inteiro32(); consulta.Coluna(1).Texto();
//   }
//
// Database failures come back as ErroBanco. Misuse by the calling code (an
// unknown parameter or column, a column read as a type it cannot give,
// reading with no current row) throws std::logic_error.
//
// A moved-from Comando is an invalid handle: Prepara, Executa and Proxima
// answer an ErroBanco, the questions answer "nothing" (not prepared, no
// parameters, columns or row), Fecha does nothing, and asking it for a
// parameter or a column is misuse.
#include "db/ResultadoBanco.h"
#include "db/Transacao.h"

#include <chrono>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

// A date and time without time zone, as the engine's TIMESTAMP holds it (to
// the tenth of a millisecond).
using DataHora = std::chrono::local_time<std::chrono::microseconds>;

enum class TipoComando {
    Consulta,      // SELECT, selectable procedures: rows through Proxima
    Alteracao,     // INSERT, UPDATE, DELETE (with RETURNING: one row)
    Definicao,     // CREATE, ALTER, DROP ...: committed before use
    Procedimento,  // EXECUTE PROCEDURE, EXECUTE BLOCK (with outputs: one row)
    Outro,
};

struct EstadoComando;

// One parameter of a statement; changing it affects the next execution.
class ParametroComando {
public:
    void DefineTexto(std::string_view valor);      // UTF-8 text (into a BLOB column as well)
    void DefineBytes(std::string_view valor);      // raw bytes, for BLOB columns
    void DefineInteiro16(std::int16_t valor);
    void DefineInteiro32(std::int32_t valor);
    void DefineInteiro64(std::int64_t valor);
    void DefineReal(double valor);
    void DefineData(std::chrono::year_month_day valor);  // throws std::invalid_argument for an invalid date
    void DefineDataHora(zot::DataHora valor);
    void DefineNulo();

private:
    friend class Comando;
    ParametroComando(EstadoComando& estado, std::size_t indice) : estado_(&estado), indice_(indice) {}
    EstadoComando* estado_;
    std::size_t indice_;
};

// One column of the current row. NULL reads as an empty text, zero or no
// date.
class ColunaComando {
public:
    const std::string& Nome() const;
    bool Nula() const;
    std::string Texto() const;  // text columns; integers as decimal digits
    std::int16_t Inteiro16() const;
    std::int32_t Inteiro32() const;
    std::int64_t Inteiro64() const;  // integers without decimals
    double Real() const;             // any number
    // An exact number (integer or NUMERIC/DECIMAL column) as a count of
    // 10^-casas units: 12.34 read with casas 2 is 1234. A value that has
    // more decimals than that or does not fit in 64 bits throws
    // std::out_of_range.
    std::int64_t Decimal(int casas) const;
    std::optional<std::chrono::year_month_day> Data() const;  // DATE, TIMESTAMP
    std::optional<zot::DataHora> DataHora() const;            // TIMESTAMP, DATE
    ResultadoBanco<std::string> LeBlob() const;               // the bytes of a BLOB (UTF-8 for text)

private:
    friend class Comando;
    ColunaComando(const EstadoComando& estado, std::size_t indice) : estado_(&estado), indice_(indice) {}
    const EstadoComando* estado_;
    std::size_t indice_;
};

class Comando {
public:
    explicit Comando(Transacao& transacao);
    Comando(Comando&&) noexcept;
    Comando& operator=(Comando&&) noexcept;
    ~Comando();

    // Prepares the statement in the (active) transaction. Preparing again
    // replaces the previous statement and its parameter values.
    ResultadoBanco<void> Prepara(std::string_view sql);
    bool Preparado() const;
    const std::string& Sql() const;
    TipoComando Tipo() const;

    // Distinct parameters, in order of first appearance.
    std::size_t NumeroParametros() const;
    ParametroComando Parametro(std::string_view nome);  // case-insensitive
    ParametroComando Parametro(std::size_t indice);
    const std::string& NomeParametro(std::size_t indice) const;  // empty for "?"

    // Runs the statement in its transaction with the current parameter
    // values. A query opens its cursor (closing a previous one); a statement
    // with outputs (EXECUTE PROCEDURE, RETURNING) makes them the current row.
    ResultadoBanco<void> Executa();
    // Moves to the next row of the open cursor: false at the end, when the
    // cursor closes.
    ResultadoBanco<bool> Proxima();
    void Fecha();
    bool TemLinha() const;

    std::size_t NumeroColunas() const;
    ColunaComando Coluna(std::string_view nome) const;  // case-insensitive
    ColunaComando Coluna(std::size_t indice) const;
    std::optional<std::size_t> IndiceColuna(std::string_view nome) const;

private:
    // The state; a moved-from handle has none (misuse: std::logic_error).
    EstadoComando& Estado() const;

    std::unique_ptr<EstadoComando> estado_;
    friend class LoteExterno;  // copies the parameter values into its rows
};

// Runs a prepared query with its current parameters and calls `linha` for
// each row, the row being the statement's current one; stops at the first
// error.
ResultadoBanco<void> ParaCadaLinha(Comando& consulta, const std::function<void()>& linha);

// Prepares and runs one statement without parameters (DDL, a one-off DML).
ResultadoBanco<void> ExecutaSql(Transacao& transacao, std::string_view sql);

}  // namespace zot
