// SQL texts without a database: named parameters and the splitting of scripts.
#include "db/ParametrosNomeados.h"
#include "db/Script.h"

#include <gtest/gtest.h>

using namespace zot;

// Each case gives the SQL, the text with each named marker replaced by "?", the distinct names in
// first-seen order and, for each "?" in order, the index of its name in that list. Names compare
// without case: ":b" is listed as "B", and ":V" and ":v" both map to index 0. A bare "?" takes an
// empty name of its own.
TEST(ParametrosNomeados, TraduzNomesParaPosicoes) {
    struct Caso {
        std::string sql;
        std::string esperado;
        std::vector<std::string> nomes;
        std::vector<std::size_t> posicoes;
    };
    const Caso casos[] = {
        {"INSERT INTO T (A, B) VALUES (:A, :b)", "INSERT INTO T (A, B) VALUES (?, ?)", {"A", "B"}, {0, 1}},
        // A repeated name is one parameter at several positions.
        {"SELECT * FROM T WHERE X = :V OR Y = :v OR Z = :W", "SELECT * FROM T WHERE X = ? OR Y = ? OR Z = ?",
         {"V", "W"}, {0, 0, 1}},
        // Positional markers mix with names.
        {"UPDATE T SET A = ? WHERE B = :B AND C = ?", "UPDATE T SET A = ? WHERE B = ? AND C = ?", {"", "B", ""},
         {0, 1, 2}},
        // Literals, quoted identifiers and comments keep their colons and question marks.
        {"SELECT ':NAO', \"a:b?\", q'{:x ?}' FROM T -- :C ?\nWHERE D = :D /* :E ? */",
         "SELECT ':NAO', \"a:b?\", q'{:x ?}' FROM T -- :C ?\nWHERE D = ? /* :E ? */", {"D"}, {0}},
        {"SELECT 'it''s :X' FROM T WHERE A=:A_1$", "SELECT 'it''s :X' FROM T WHERE A=?", {"A_1$"}, {0}},
        // A colon not followed by a name stays.
        {"SELECT 1 FROM T WHERE A = : B", "SELECT 1 FROM T WHERE A = : B", {}, {}},
        // Procedural code keeps its variables.
        {"EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER; BEGIN I = :N; END",
         "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER; BEGIN I = :N; END", {""}, {0}},
        {"create or alter procedure P as declare x int; begin x = :x; end",
         "create or alter procedure P as declare x int; begin x = :x; end", {}, {}},
    };
    for (const auto& caso : casos) {
        const auto traduzido = TraduzParametrosNomeados(caso.sql);
        EXPECT_EQ(traduzido.sql, caso.esperado) << caso.sql;
        EXPECT_EQ(traduzido.nomes, caso.nomes) << caso.sql;
        EXPECT_EQ(traduzido.parametroDaPosicao, caso.posicoes) << caso.sql;
    }
}

TEST(Script, SeparaComandosComSetTerm) {
    const std::string script =
        "/* cabeçalho; com ponto e vírgula */\n"
        "CREATE TABLE T (A VARCHAR(10) DEFAULT ';');\n"
        "INSERT INTO T VALUES ('a;b'); -- comentário; aqui\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\n"
        "BEGIN\n"
        "  INSERT INTO T VALUES ('x');\n"
        "END^\n"
        "set term ; ^\n"
        "COMMIT;\n"
        "SELECT q'[;]' FROM RDB$DATABASE\n";
    auto separado = SeparaScript(script);
    ASSERT_TRUE(separado.ok()) << separado.erro().texto;
    const std::vector<InstrucaoScript> esperado = {
        {"CREATE TABLE T (A VARCHAR(10) DEFAULT ';')", 2},
        {"INSERT INTO T VALUES ('a;b')", 3},
        {"CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO T VALUES ('x');\nEND", 5},
        {"COMMIT", 10},
        {"SELECT q'[;]' FROM RDB$DATABASE", 11},
    };
    // Sizes are checked first so the indexed loop below stays in range.
    ASSERT_EQ(separado->size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(separado.valor()[i].texto, esperado[i].texto);
        EXPECT_EQ(separado.valor()[i].linha, esperado[i].linha) << esperado[i].texto;
    }
}

TEST(Script, TrechoSemFimERecusado) {
    const std::pair<const char*, const char*> casos[] = {
        {"SELECT 1 FROM T;\nINSERT INTO T VALUES ('sem fim);", "linha 2"},
        {"SELECT 1 FROM T; /* nunca fecha", "linha 1"},
        {"\n\nSELECT \"A FROM T;", "linha 3"},
    };
    for (const auto& [script, linha] : casos) {
        auto separado = SeparaScript(script);
        ASSERT_FALSE(separado.ok()) << script;
        EXPECT_NE(separado.erro().texto.find(linha), std::string::npos) << separado.erro().texto;
    }
}

// Whitespace, comments and empty statements between bare semicolons yield success with no
// statements, not an error.
TEST(Script, VazioOuSoComentarios) {
    for (const char* script : {"", "  \n", "-- nada\n/* nada; */ ;;\n"}) {
        auto separado = SeparaScript(script);
        ASSERT_TRUE(separado.ok());
        EXPECT_TRUE(separado->empty()) << script;
    }
}
