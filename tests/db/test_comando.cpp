// Statements: parameters, every type in and out, BLOBs, character sets and
// the reading of results.
#include "ApoioBanco.h"

#include <chrono>
#include <cstdio>
#include <limits>

using namespace zot;
using namespace zot::teste;
using namespace std::chrono;

namespace {

// The table has one column per type the tests exchange. The widths matter: VARCHAR(30) is what the
// truncation test overflows, and CHAR(5) is what the padding tests fill.
constexpr const char* kTabelaTipos =
    "CREATE TABLE TIPOS ("
    " ID INTEGER NOT NULL PRIMARY KEY,"
    " P SMALLINT, I INTEGER, G BIGINT, R DOUBLE PRECISION, N NUMERIC(15,2),"
    " D DATE, M TIMESTAMP, V VARCHAR(30), C CHAR(5),"
    " BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY);";

// There is one named parameter per column, and the same statement is reused with new values
// between executions.
constexpr const char* kInsereTipos =
    "INSERT INTO TIPOS (ID, P, I, G, R, N, D, M, V, C, BT, BB) "
    "VALUES (:ID, :P, :I, :G, :R, :N, :D, :M, :V, :C, :BT, :BB)";

// Each test gets a new database with TIPOS created and one read-committed transaction already
// started, which all statements of the test share.
class ComandoTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Prepara asserts inside a helper, and a failed ASSERT only returns from that helper.
        // ASSERT_NO_FATAL_FAILURE makes SetUp stop too, instead of starting a transaction on a
        // database without the table.
        ASSERT_NO_FATAL_FAILURE(Prepara(kTabelaTipos));
        transacao_.emplace(conexao(), kTransacaoLeituraConfirmada);
        // The transaction is started here so tests can prepare statements at once. A test that
        // commits must call Inicia again before its next statement.
        ASSERT_TRUE(Ok(transacao_->Inicia()));
    }

    Transacao& transacao() { return *transacao_; }

    // Runs a query and stops at its first row.
    void PrimeiraLinha(Comando& consulta, std::string_view sql) {
        // The ASSERTs here leave only this helper, not the calling test. Wrapping the call in
        // ASSERT_NO_FATAL_FAILURE is what stops the caller as well.
        ASSERT_TRUE(Ok(consulta.Prepara(sql)));
        ASSERT_TRUE(Ok(consulta.Executa()));
        auto linha = consulta.Proxima();
        ASSERT_TRUE(Ok(linha));
        // A query with no rows fails here, rather than leaving the caller with no current row.
        ASSERT_TRUE(linha.valor()) << "sem linhas: " << sql;
    }

    std::optional<Transacao> transacao_;
};

}  // namespace

TEST_F(ComandoTeste, CadaTipoIdaEVolta) {
    // The microseconds are a multiple of 100, the engine's timestamp resolution, so the value must
    // come back exactly.
    const auto dataHora = DataHora{local_days{year{2013} / March / 5}} + hours{13} + minutes{7} + seconds{9} +
                          microseconds{123400};
    std::string binario;
    for (int i = 0; i < 256; ++i) binario += static_cast<char>(i);
    {
        Comando insere(transacao());
        ASSERT_TRUE(Ok(insere.Prepara(kInsereTipos)));
        insere.Parametro("ID").DefineInteiro32(1);
        // Each integer goes in at an extreme of its type, so a narrowing or sign error would show.
        insere.Parametro("P").DefineInteiro16(std::numeric_limits<std::int16_t>::min());
        insere.Parametro("I").DefineInteiro32(std::numeric_limits<std::int32_t>::max());
        insere.Parametro("G").DefineInteiro64(std::numeric_limits<std::int64_t>::min());
        insere.Parametro("R").DefineReal(-1234.5e-7);
        insere.Parametro("N").DefineReal(12345.67);
        insere.Parametro("D").DefineData(year{1899} / December / 30);
        insere.Parametro("M").DefineDataHora(dataHora);
        insere.Parametro("V").DefineTexto("texto qualquer");
        insere.Parametro("C").DefineTexto("ab");
        insere.Parametro("BT").DefineTexto("texto longo");
        insere.Parametro("BB").DefineBytes(binario);
        ASSERT_TRUE(Ok(insere.Executa()));

        // Every parameter NULL: the values of the first row must not stay.
        insere.Parametro("ID").DefineInteiro32(2);
        // Setting every column but ID to NULL on the same statement checks that the NULL flag
        // overrides the value left from the first execution.
        for (const char* nome : {"P", "I", "G", "R", "N", "D", "M", "V", "C", "BT", "BB"})
            insere.Parametro(nome).DefineNulo();
        ASSERT_TRUE(Ok(insere.Executa()));
    }

    Comando consulta(transacao());
    // ORDER BY ID makes row 1, the full row, come first.
    PrimeiraLinha(consulta, "SELECT * FROM TIPOS ORDER BY ID");
    EXPECT_EQ(consulta.Coluna("P").Inteiro16(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(consulta.Coluna("I").Inteiro32(), std::numeric_limits<std::int32_t>::max());
    // Column names are matched without regard to case, so "g" finds G.
    EXPECT_EQ(consulta.Coluna("g").Inteiro64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_DOUBLE_EQ(consulta.Coluna("R").Real(), -1234.5e-7);
    EXPECT_DOUBLE_EQ(consulta.Coluna("N").Real(), 12345.67);
    EXPECT_EQ(consulta.Coluna("D").Data(), year{1899} / December / 30);
    EXPECT_EQ(consulta.Coluna("M").DataHora(), dataHora);
    // Data on a TIMESTAMP column keeps the date and drops the time.
    EXPECT_EQ(consulta.Coluna("M").Data(), year{2013} / March / 5);
    EXPECT_EQ(consulta.Coluna("V").Texto(), "texto qualquer");
    EXPECT_EQ(consulta.Coluna("C").Texto(), "ab   ");  // CHAR keeps its declared width
    // Texto on an INTEGER column gives its decimal digits.
    EXPECT_EQ(consulta.Coluna("I").Texto(), "2147483647");
    EXPECT_TRUE(Ok(consulta.Coluna("BT").LeBlob()));
    EXPECT_EQ(consulta.Coluna("BT").LeBlob().valor(), "texto longo");
    EXPECT_EQ(consulta.Coluna("BB").LeBlob().valor(), binario);
    EXPECT_FALSE(consulta.Coluna("V").Nula());

    auto segunda = consulta.Proxima();
    ASSERT_TRUE(Ok(segunda));
    ASSERT_TRUE(segunda.valor());
    EXPECT_EQ(consulta.Coluna(0).Inteiro32(), 2);
    // Column 0 is ID, and every other column of row 2 must be NULL.
    for (std::size_t i = 1; i < consulta.NumeroColunas(); ++i)
        EXPECT_TRUE(consulta.Coluna(i).Nula()) << consulta.Coluna(i).Nome();
    // NULL reads as empty text, zero, nullopt for dates and an empty BLOB, without throwing.
    EXPECT_EQ(consulta.Coluna("V").Texto(), "");
    EXPECT_EQ(consulta.Coluna("G").Inteiro64(), 0);
    EXPECT_EQ(consulta.Coluna("D").Data(), std::nullopt);
    EXPECT_EQ(consulta.Coluna("M").DataHora(), std::nullopt);
    EXPECT_EQ(consulta.Coluna("BB").LeBlob().valor(), "");

    auto fim = consulta.Proxima();
    ASSERT_TRUE(Ok(fim));
    // After the last row, Proxima succeeds with false and the statement has no current row.
    EXPECT_FALSE(fim.valor());
    EXPECT_FALSE(consulta.TemLinha());
}

TEST_F(ComandoTeste, DatasNosLimitesDoMotor) {
    // Year 1 and year 9999 are the ends of the engine's date range. 16 and 17 November 1858
    // straddle the day the engine counts dates from, and 29 February 2000 is a century leap day.
    const year_month_day datas[] = {year{1} / January / 1,    year{1858} / November / 16, year{1858} / November / 17,
                                    year{2000} / February / 29, year{9999} / December / 31};
    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, D, M) VALUES (:ID, :D, :M)")));
    int id = 0;
    for (const auto& data : datas) {
        insere.Parametro("ID").DefineInteiro32(++id);
        insere.Parametro("D").DefineData(data);
        // 23:59:59.9999 is the last time of a day at 100-microsecond resolution, so no value rolls
        // into the next date.
        insere.Parametro("M").DefineDataHora(DataHora{local_days{data}} + hours{23} + minutes{59} + seconds{59} +
                                             microseconds{999900});
        ASSERT_TRUE(Ok(insere.Executa()));
    }
    // An impossible date throws before anything is sent to the engine.
    EXPECT_THROW(insere.Parametro("D").DefineData(year{2023} / February / 29), std::invalid_argument);

    Comando consulta(transacao());
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT D, M, CAST(D AS VARCHAR(10)) AS TEXTO FROM TIPOS ORDER BY ID")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    for (const auto& data : datas) {
        auto linha = consulta.Proxima();
        ASSERT_TRUE(Ok(linha));
        ASSERT_TRUE(linha.valor());
        EXPECT_EQ(consulta.Coluna("D").Data(), data);
        EXPECT_EQ(consulta.Coluna("M").DataHora(), DataHora{local_days{data}} + hours{23} + minutes{59} +
                                                       seconds{59} + microseconds{999900});
        // The engine reads the date the same way.
        char esperado[11];
        // 11 bytes hold the ten characters of YYYY-MM-DD plus the terminator. The year is
        // zero-padded to four digits, as in 0001.
        std::snprintf(esperado, sizeof esperado, "%04d-%02u-%02u", static_cast<int>(data.year()),
                      static_cast<unsigned>(data.month()), static_cast<unsigned>(data.day()));
        EXPECT_EQ(consulta.Coluna("TEXTO").Texto(), esperado);
    }
}

TEST_F(ComandoTeste, ParametroRepetidoLevaUmValor) {
    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, I, G, V) VALUES (:id, :Valor, :VALOR, ':valor')")));
    ASSERT_EQ(insere.NumeroParametros(), 2u);
    EXPECT_EQ(insere.NomeParametro(1), "VALOR");
    insere.Parametro("ID").DefineInteiro32(7);
    insere.Parametro("valor").DefineInteiro32(42);
    ASSERT_TRUE(Ok(insere.Executa()));
    // Values stay from one execution to the next until set again.
    insere.Parametro(0).DefineInteiro32(8);
    ASSERT_TRUE(Ok(insere.Executa()));
    EXPECT_THROW(insere.Parametro("NAO_EXISTE"), std::invalid_argument);
    // An index past the last parameter is misuse rather than an unknown name, so it throws
    // logic_error.
    EXPECT_THROW(insere.Parametro(2), std::logic_error);

    Comando consulta(transacao());
    PrimeiraLinha(consulta, "SELECT COUNT(*), MIN(I), MAX(G), MIN(V) FROM TIPOS WHERE I = 42 AND G = 42");
    EXPECT_EQ(consulta.Coluna(0).Inteiro64(), 2);
    EXPECT_EQ(consulta.Coluna(3).Texto(), ":valor");
}

// Money columns read exactly, in the decimals the caller counts in; what
// cannot be read so is refused rather than rounded.
TEST_F(ComandoTeste, DecimalExatoNasCasasPedidas) {
    Comando consulta(transacao());
    PrimeiraLinha(consulta,
                  "SELECT CAST(9999999999999999.99 AS NUMERIC(18,2)) AS GRANDE, CAST(-0.05 AS NUMERIC(18,2)) AS NEG, "
                  "CAST(12 AS INTEGER) AS INTEIRO, CAST(1.5 AS NUMERIC(9,1)) AS UMA, CAST(1.230 AS NUMERIC(9,3)) AS TRES, "
                  "CAST(1.234 AS NUMERIC(9,3)) AS QUEBRADO, CAST(NULL AS NUMERIC(18,2)) AS NULO, "
                  "CAST(922337203685477580 AS BIGINT) AS ENORME, CAST('x' AS VARCHAR(1)) AS TEXTO FROM RDB$DATABASE");
    // Decimal(2) returns the value scaled to hundredths as an integer, so 9999999999999999.99
    // gives 999999999999999999, still within int64.
    EXPECT_EQ(consulta.Coluna("GRANDE").Decimal(2), 999999999999999999);
    EXPECT_EQ(consulta.Coluna("NEG").Decimal(2), -5);
    // Scales move up or down: 12 becomes 1200, 1.5 becomes 150, and 1.230 becomes 123 because the
    // dropped digit is zero.
    EXPECT_EQ(consulta.Coluna("INTEIRO").Decimal(2), 1200);
    EXPECT_EQ(consulta.Coluna("UMA").Decimal(2), 150);
    EXPECT_EQ(consulta.Coluna("TRES").Decimal(2), 123);
    // NULL reads as 0 rather than throwing.
    EXPECT_EQ(consulta.Coluna("NULO").Decimal(2), 0);
    // 1.234 would lose its last digit, and 922337203685477580 × 100 would pass the int64 range, so
    // both throw out_of_range. A text column is a type misuse and throws logic_error.
    EXPECT_THROW(consulta.Coluna("QUEBRADO").Decimal(2), std::out_of_range);
    EXPECT_THROW(consulta.Coluna("ENORME").Decimal(2), std::out_of_range);
    EXPECT_THROW(consulta.Coluna("TEXTO").Decimal(2), std::logic_error);
}

TEST_F(ComandoTeste, ValoresConvertidosPeloMotor) {
    // A value of another type than the column's is converted by the engine
    // (text into numbers and dates, integers into text), and the statement
    // follows a parameter that changes type between executions.
    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, N, D, V) VALUES (:ID, :N, :D, :V)")));
    // Text goes into INTEGER, NUMERIC and DATE columns, and a 64-bit integer goes into VARCHAR;
    // the engine converts each one.
    insere.Parametro("ID").DefineTexto("10");
    insere.Parametro("N").DefineTexto("123.45");
    insere.Parametro("D").DefineTexto("2024-02-29");
    insere.Parametro("V").DefineInteiro64(9876543210);
    ASSERT_TRUE(Ok(insere.Executa()));
    // The second execution sends ID as a 16-bit and N as a 32-bit integer, so the statement must
    // take the new types. D is not set again and keeps its text from the first execution.
    insere.Parametro("ID").DefineInteiro16(11);
    insere.Parametro("N").DefineInteiro32(5);
    insere.Parametro("V").DefineTexto(std::string(30, 'x'));  // longer than any text sent before
    ASSERT_TRUE(Ok(insere.Executa()));

    Comando consulta(transacao());
    // PrimeiraLinha prepares and runs the same Comando again for the second query below.
    PrimeiraLinha(consulta, "SELECT N, D, V FROM TIPOS WHERE ID = 10");
    EXPECT_DOUBLE_EQ(consulta.Coluna("N").Real(), 123.45);
    EXPECT_EQ(consulta.Coluna("D").Data(), year{2024} / February / 29);
    EXPECT_EQ(consulta.Coluna("V").Texto(), "9876543210");
    PrimeiraLinha(consulta, "SELECT N, D, V FROM TIPOS WHERE ID = 11");
    EXPECT_DOUBLE_EQ(consulta.Coluna("N").Real(), 5);
    EXPECT_EQ(consulta.Coluna("V").Texto(), std::string(30, 'x'));

    // What the column cannot hold is the engine's error.
    insere.Parametro("ID").DefineInteiro32(12);
    // 31 characters are one past VARCHAR(30).
    insere.Parametro("V").DefineTexto(std::string(31, 'x'));
    auto longo = insere.Executa();
    ASSERT_FALSE(longo.ok());
    EXPECT_NE(longo.erro().texto.find("string right truncation"), std::string::npos) << longo.erro().texto;
    insere.Parametro("V").DefineTexto("ok");
    // 31 February is refused by the engine's conversion, since DefineTexto sends the text as it
    // is.
    insere.Parametro("D").DefineTexto("31/02/2024");
    auto data = insere.Executa();
    ASSERT_FALSE(data.ok());
    EXPECT_NE(data.erro().texto.find("conversion error"), std::string::npos) << data.erro().texto;
}

TEST_F(ComandoTeste, ColunaWin1252GuardaTextoAcentuado) {
    // The database's default character set is WIN1252: the engine converts
    // the connection's UTF-8 into one byte per character and back.
    const std::string textos[] = {
        "Ação é ótima: pão, maçã, Über",
        "€ “aspas” — ‘simples’ … œ Ÿ ™",
        "ºª§°±²³µ¶·¸¹»¼½¾¿×÷",
    };
    Comando insere(transacao());
    // :V appears twice, so one value fills both V and the text BLOB BT.
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, V, C, BT) VALUES (:ID, :V, :C, :V)")));
    int id = 0;
    for (const auto& texto : textos) {
        insere.Parametro("ID").DefineInteiro32(++id);
        insere.Parametro("V").DefineTexto(texto);
        // Four accented characters are eight bytes in UTF-8 but four in WIN1252, so CHAR(5) holds
        // them with one space of padding.
        insere.Parametro("C").DefineTexto("çãõé");
        ASSERT_TRUE(Ok(insere.Executa())) << texto;
    }
    Comando consulta(transacao());
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT V, C, BT, CHAR_LENGTH(V) AS CARACTERES, OCTET_LENGTH(V) AS BYTES, "
                                    "OCTET_LENGTH(BT) AS BYTES_BLOB FROM TIPOS ORDER BY ID")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    for (const auto& texto : textos) {
        auto linha = consulta.Proxima();
        ASSERT_TRUE(Ok(linha));
        ASSERT_TRUE(linha.valor());
        EXPECT_EQ(consulta.Coluna("V").Texto(), texto);
        EXPECT_EQ(consulta.Coluna("C").Texto(), "çãõé ");
        EXPECT_EQ(consulta.Coluna("BT").LeBlob().valor(), texto);
        // Equal byte and character counts show that each character is stored as one byte, both in
        // the column and in the BLOB.
        EXPECT_EQ(consulta.Coluna("BYTES").Inteiro64(), consulta.Coluna("CARACTERES").Inteiro64()) << texto;
        EXPECT_EQ(consulta.Coluna("BYTES_BLOB").Inteiro64(), consulta.Coluna("CARACTERES").Inteiro64()) << texto;
    }

    // A character that Windows-1252 cannot hold is refused by the engine.
    insere.Parametro("ID").DefineInteiro32(99);
    // These characters have no Windows-1252 form.
    insere.Parametro("V").DefineTexto("日本");
    auto recusado = insere.Executa();
    ASSERT_FALSE(recusado.ok());
    EXPECT_NE(recusado.erro().texto.find("Cannot transliterate character between character sets"),
              std::string::npos)
        << recusado.erro().texto;
}

TEST_F(ComandoTeste, BlobGrandeIdaEVolta) {
    // The BLOB is 700,000 bytes whose values depend on their position, so a lost or extra piece
    // changes its length or content.
    std::string bytes(700'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
    std::string texto;
    while (texto.size() < 100'000) texto += "linha com acentuação çãé\n";

    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, BB, BT) VALUES (1, :BB, :BT)")));
    insere.Parametro("BB").DefineBytes(bytes);
    insere.Parametro("BT").DefineTexto(texto);
    ASSERT_TRUE(Ok(insere.Executa()));
    // Committing and starting again makes the query read the BLOBs back from stored data in a new
    // transaction.
    ASSERT_TRUE(Ok(transacao().Confirma()));
    ASSERT_TRUE(Ok(transacao().Inicia()));

    Comando consulta(transacao());
    PrimeiraLinha(consulta, "SELECT BB, BT FROM TIPOS");
    auto lidos = consulta.Coluna("BB").LeBlob();
    ASSERT_TRUE(Ok(lidos));
    // EXPECT_TRUE on == keeps a failure from printing hundreds of kilobytes.
    EXPECT_TRUE(lidos.valor() == bytes);
    EXPECT_TRUE(consulta.Coluna("BT").LeBlob().valor() == texto);
}

TEST_F(ComandoTeste, SaidasDeProcedimentoEReturning) {
    Comando insere(transacao());
    // RETURNING makes the INSERT produce one row of outputs.
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, V) VALUES (:ID, :V) RETURNING ID * 2 AS DOBRO, V")));
    insere.Parametro("ID").DefineInteiro32(21);
    insere.Parametro("V").DefineTexto("devolvido");
    ASSERT_TRUE(Ok(insere.Executa()));
    // That row is current right after Executa, with no call to Proxima.
    ASSERT_TRUE(insere.TemLinha());
    EXPECT_EQ(insere.Coluna("DOBRO").Inteiro64(), 42);
    EXPECT_EQ(insere.Coluna("V").Texto(), "devolvido");
}

TEST_F(ComandoTeste, UsoErradoLancaLogicError) {
    Comando consulta(transacao());
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT ID, V, R, N FROM TIPOS")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    EXPECT_THROW(consulta.Coluna("V").Texto(), std::logic_error);  // no current row yet
    EXPECT_THROW(consulta.Coluna("NAO_EXISTE"), std::invalid_argument);
    // Column indexes run from 0 to 3 for the four selected columns.
    EXPECT_THROW(consulta.Coluna(4), std::out_of_range);
    // IndiceColuna ignores case and returns nullopt, not an exception, for an unknown name.
    EXPECT_EQ(consulta.IndiceColuna("v"), 1u);
    EXPECT_EQ(consulta.IndiceColuna("X"), std::nullopt);

    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID, V, R, N) VALUES (1, 'a', 1.5, 2.25)")));
    ASSERT_TRUE(Ok(insere.Executa()));
    // Executing again reopens the query, so it sees the row just inserted in the same transaction.
    ASSERT_TRUE(Ok(consulta.Executa()));
    ASSERT_TRUE(Ok(consulta.Proxima()));
    // The readers refuse these types: no text as an integer, no double as text, no NUMERIC with
    // decimals as an integer, and no VARCHAR as a BLOB.
    EXPECT_THROW(consulta.Coluna("V").Inteiro32(), std::logic_error);
    EXPECT_THROW(consulta.Coluna("R").Texto(), std::logic_error);
    EXPECT_THROW(consulta.Coluna("N").Inteiro64(), std::logic_error);  // has decimals
    EXPECT_THROW(consulta.Coluna("V").LeBlob(), std::logic_error);
}

// A moved-from statement is an invalid handle: it answers errors or
// nothing, and asking it for a parameter or column is misuse; none of it
// touches a statement that is not there.
TEST_F(ComandoTeste, ComandoMovidoRespondeErroSemQuebrar) {
    Comando origem(transacao());
    ASSERT_TRUE(Ok(origem.Prepara("SELECT ID FROM TIPOS WHERE ID = :ID")));
    Comando destino(std::move(origem));
    EXPECT_TRUE(destino.Preparado());

    // Every failing call on the moved-from handle returns this same text.
    const std::string invalido = "O comando é inválido (foi movido).";
    const auto prepara = origem.Prepara("SELECT 1 FROM RDB$DATABASE");
    ASSERT_FALSE(prepara.ok());
    EXPECT_EQ(prepara.erro().texto, invalido);
    const auto executa = origem.Executa();
    ASSERT_FALSE(executa.ok());
    EXPECT_EQ(executa.erro().texto, invalido);
    const auto proxima = origem.Proxima();
    ASSERT_FALSE(proxima.ok());
    EXPECT_EQ(proxima.erro().texto, invalido);

    // Queries about state give empty answers instead of failing, and Fecha returns normally.
    EXPECT_FALSE(origem.Preparado());
    EXPECT_EQ(origem.Sql(), "");
    EXPECT_EQ(origem.Tipo(), TipoComando::Outro);
    EXPECT_EQ(origem.NumeroParametros(), 0u);
    EXPECT_EQ(origem.NumeroColunas(), 0u);
    EXPECT_FALSE(origem.TemLinha());
    EXPECT_EQ(origem.IndiceColuna("ID"), std::nullopt);
    origem.Fecha();
    // std::size_t{0} selects the index overloads, since a literal 0 could also convert to a name
    // pointer.
    EXPECT_THROW(origem.Parametro("ID"), std::logic_error);
    EXPECT_THROW(origem.Parametro(std::size_t{0}), std::logic_error);
    EXPECT_THROW(origem.NomeParametro(0), std::logic_error);
    EXPECT_THROW(origem.Coluna("ID"), std::logic_error);
    EXPECT_THROW(origem.Coluna(std::size_t{0}), std::logic_error);

    // The statement moved on works, and so does a handle assigned anew.
    destino.Parametro("ID").DefineInteiro32(1);
    EXPECT_TRUE(Ok(destino.Executa()));
    // Move-assigning a new Comando makes the old handle usable again.
    origem = Comando(transacao());
    EXPECT_TRUE(Ok(origem.Prepara("SELECT 1 FROM RDB$DATABASE")));
}

TEST_F(ComandoTeste, ExecutarSemTransacaoAtivaEUmErro) {
    Comando insere(transacao());
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO TIPOS (ID) VALUES (:ID)")));
    // Commit ends the transaction, while the statement stays prepared.
    ASSERT_TRUE(Ok(transacao().Confirma()));
    insere.Parametro("ID").DefineInteiro32(1);
    auto semTransacao = insere.Executa();
    ASSERT_FALSE(semTransacao.ok());
    EXPECT_EQ(semTransacao.erro().texto, "A transação não está ativa.");
    // The statement stays prepared for the next transaction.
    ASSERT_TRUE(Ok(transacao().Inicia()));
    EXPECT_TRUE(Ok(insere.Executa()));
}

TEST_F(ComandoTeste, ConfirmarFechaOCursorAberto) {
    // Two rows are inserted so the cursor is still open after the first Proxima.
    Prepara("INSERT INTO TIPOS (ID) VALUES (1); INSERT INTO TIPOS (ID) VALUES (2);");
    Comando consulta(transacao());
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT ID FROM TIPOS")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    ASSERT_TRUE(Ok(consulta.Proxima()));
    // Committing closes the open cursor, so the next Proxima fails and no row stays current.
    ASSERT_TRUE(Ok(transacao().Confirma()));
    auto depois = consulta.Proxima();
    ASSERT_FALSE(depois.ok());
    EXPECT_FALSE(consulta.TemLinha());
}

TEST_F(ComandoTeste, ErroDePreparacaoTrazOTextoDoMotor) {
    Comando comando(transacao());
    auto preparado = comando.Prepara("SELECT COLUNA_QUE_NAO_EXISTE FROM TIPOS");
    ASSERT_FALSE(preparado.ok());
    // The error keeps the engine's own multi-line text, with the unknown column on its second
    // line.
    EXPECT_NE(preparado.erro().texto.find("Column unknown\nCOLUNA_QUE_NAO_EXISTE"), std::string::npos)
        << preparado.erro().texto;
    // A failed Prepara leaves the statement unprepared.
    EXPECT_FALSE(comando.Preparado());
}
