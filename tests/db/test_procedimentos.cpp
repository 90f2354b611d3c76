// Scripts, stored procedures and the facts of engine errors that the record
// importer acts on; transactions and their parameters.
#include "ApoioBanco.h"

using namespace zot;
using namespace zot::teste;

namespace {

// The ID primary key and the unique index on CODIGO produce the two kinds of key violation. E_ERRO
// has a default text and E_QTD an empty one. SET TERM switches the terminator to ^ so each
// procedure body, which contains ";", is read as one statement. SP_VALIDA raises according to
// VALOR, or returns one row.
constexpr const char* kEsquema = R"(
CREATE TABLE REGISTRO (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10), NOME VARCHAR(40) NOT NULL);
CREATE UNIQUE INDEX UQ_REGISTRO_CODIGO ON REGISTRO (CODIGO);
CREATE EXCEPTION E_ERRO 'erro padrão';
CREATE EXCEPTION E_QTD '';

SET TERM ^ ;
-- One row per number up to N, with its square and a text with accents.
CREATE PROCEDURE SEQUENCIA (N INTEGER)
RETURNS (NUMERO INTEGER, QUADRADO BIGINT, DESCRICAO VARCHAR(20))
AS
BEGIN
  NUMERO = 1;
  WHILE (NUMERO <= N) DO
  BEGIN
    QUADRADO = NUMERO * NUMERO;
    DESCRICAO = 'número ' || NUMERO;
    SUSPEND;
    NUMERO = NUMERO + 1;
  END
END^

CREATE PROCEDURE SP_VALIDA (VALOR VARCHAR(20), MENSAGEM VARCHAR(60))
RETURNS (QTD_ERROS INTEGER, QTD_AVISOS INTEGER)
AS
BEGIN
  IF (VALOR = 'erro') THEN EXCEPTION E_ERRO MENSAGEM;
  IF (VALOR = 'padrao') THEN EXCEPTION E_ERRO;
  IF (VALOR = 'sem texto') THEN EXCEPTION E_QTD;
  QTD_ERROS = 0;
  QTD_AVISOS = CHAR_LENGTH(VALOR);
  SUSPEND;
END^
SET TERM ; ^
)";

// Each test gets the schema above and a read-committed transaction that is already started.
class ProcedimentoTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // If preparing the schema failed, SetUp stops here and does not start the transaction.
        ASSERT_NO_FATAL_FAILURE(Prepara(kEsquema));
        // Kept in an optional and built here because Transacao needs conexao(), which is ready
        // only after BancoTeste::SetUp.
        transacao_.emplace(conexao(), kTransacaoLeituraConfirmada);
        ASSERT_TRUE(Ok(transacao_->Inicia()));
    }

    // Reads, by name, the number the engine gave the exception, so the tests compare against it
    // instead of a fixed number.
    int NumeroDaExcecao(std::string_view nome) {
        Comando consulta(*transacao_);
        EXPECT_TRUE(Ok(consulta.Prepara(
            "SELECT RDB$EXCEPTION_NUMBER FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :NOME")));
        consulta.Parametro("NOME").DefineTexto(nome);
        EXPECT_TRUE(Ok(consulta.Executa()));
        auto linha = consulta.Proxima();
        EXPECT_TRUE(Ok(linha) && linha.valor());
        // Column 0 is read even if a check above failed; the EXPECTs only record the failure.
        return consulta.Coluna(0).Inteiro32();
    }

    std::optional<Transacao> transacao_;
};

}  // namespace

TEST_F(ProcedimentoTeste, ProcedimentoSelecionavelLeComoTabela) {
    Comando consulta(*transacao_);
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT * FROM SEQUENCIA(:N)")));
    ASSERT_EQ(consulta.NumeroColunas(), 3u);
    // One prepared command runs again with each value. 0 gives no rows, and 1000 checks that a
    // long fetch keeps counting right.
    for (int n : {0, 3, 1000}) {
        consulta.Parametro("N").DefineInteiro32(n);
        ASSERT_TRUE(Ok(consulta.Executa()));
        int lidas = 0;
        for (;;) {
            auto linha = consulta.Proxima();
            ASSERT_TRUE(Ok(linha));
            if (!linha.valor()) break;
            ++lidas;
            EXPECT_EQ(consulta.Coluna("NUMERO").Inteiro32(), lidas);
            // The expected square is computed in 64 bits to compare with the BIGINT column through
            // Inteiro64.
            EXPECT_EQ(consulta.Coluna("QUADRADO").Inteiro64(), std::int64_t{lidas} * lidas);
            // The accented text has to come back intact through the VARCHAR column.
            EXPECT_EQ(consulta.Coluna("DESCRICAO").Texto(), "número " + std::to_string(lidas));
        }
        EXPECT_EQ(lidas, n);
        // After the end, reading more says so again.
        auto depois = consulta.Proxima();
        ASSERT_TRUE(Ok(depois));
        EXPECT_FALSE(depois.valor());
    }
}

TEST_F(ProcedimentoTeste, ViolacaoDeChaveEReconhecida) {
    Comando insere(*transacao_);
    ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO REGISTRO (ID, CODIGO, NOME) VALUES (:ID, :CODIGO, :NOME)")));
    struct Caso {
        int id;
        const char* codigo;
        const char* nome;
        bool aceito;
        bool violacaoChave;
        const char* trecho;
    };
    // Case 2 repeats ID 1 (primary key) and case 3 repeats CODIGO "A" (unique index). The engine
    // words these two differently, yet both set violacaoChave. A null NOME breaks NOT NULL, which
    // is a validation error and not a key violation.
    const Caso casos[] = {
        {1, "A", "primeiro", true, false, ""},
        {1, "B", "chave primária repetida", false, true, "violation of PRIMARY or UNIQUE KEY constraint"},
        {2, "A", "índice único repetido", false, true, "attempt to store duplicate value"},
        {3, "C", nullptr, false, false, "validation error for column"},
    };
    for (const auto& caso : casos) {
        insere.Parametro("ID").DefineInteiro32(caso.id);
        insere.Parametro("CODIGO").DefineTexto(caso.codigo);
        // Passing nullptr to DefineTexto is avoided; a missing name is bound as NULL.
        if (caso.nome) insere.Parametro("NOME").DefineTexto(caso.nome);
        else insere.Parametro("NOME").DefineNulo();
        auto resultado = insere.Executa();
        ASSERT_EQ(resultado.ok(), caso.aceito) << caso.id << caso.codigo;
        if (caso.aceito) continue;
        EXPECT_EQ(resultado.erro().violacaoChave, caso.violacaoChave) << resultado.erro().texto;
        EXPECT_NE(resultado.erro().texto.find(caso.trecho), std::string::npos) << resultado.erro().texto;
        // Errors from constraints never carry a user exception.
        EXPECT_FALSE(resultado.erro().excecao.has_value());
    }
    // The refused rows did not break the transaction.
    EXPECT_TRUE(Ok(transacao_->Confirma()));
}

TEST_F(ProcedimentoTeste, ExcecaoDeUsuarioTrazNumeroEMensagem) {
    const int erro = NumeroDaExcecao("E_ERRO");
    const int qtd = NumeroDaExcecao("E_QTD");
    // The two exceptions must have different numbers, or the number checks below could not tell
    // them apart.
    ASSERT_NE(erro, qtd);

    Comando valida(*transacao_);
    ASSERT_TRUE(Ok(valida.Prepara("SELECT QTD_ERROS, QTD_AVISOS FROM SP_VALIDA(:VALOR, :MENSAGEM)")));
    struct Caso {
        const char* valor;
        const char* mensagem;
        int numero;
        const char* nome;
        const char* esperada;
    };
    // "1234" stays text, and the accented message survives. "padrao" raises without a message, so
    // the text from CREATE EXCEPTION applies. E_QTD raises with an empty message.
    const Caso casos[] = {
        {"erro", "1234", erro, "E_ERRO", "1234"},
        {"erro", "preço inválido", erro, "E_ERRO", "preço inválido"},
        {"padrao", "", erro, "E_ERRO", "erro padrão"},
        {"sem texto", "", qtd, "E_QTD", ""},
    };
    for (const auto& caso : casos) {
        valida.Parametro("VALOR").DefineTexto(caso.valor);
        valida.Parametro("MENSAGEM").DefineTexto(caso.mensagem);
        ASSERT_TRUE(Ok(valida.Executa()));
        auto linha = valida.Proxima();  // a selectable procedure raises while fetching
        ASSERT_FALSE(linha.ok()) << caso.valor;
        const ErroBanco& falha = linha.erro();
        ASSERT_TRUE(falha.excecao.has_value()) << falha.texto;
        EXPECT_EQ(falha.excecao->numero, caso.numero);
        EXPECT_EQ(falha.excecao->nome, caso.nome);
        EXPECT_EQ(falha.excecao->mensagem, caso.esperada);
        EXPECT_FALSE(falha.violacaoChave);
        // rfind(..., 0) == 0 checks a prefix: the text starts with "exception", the number, a line
        // break and then the exception name.
        EXPECT_EQ(falha.texto.rfind("exception " + std::to_string(caso.numero) + "\n" + caso.nome, 0), 0u)
            << falha.texto;
    }
    // A call that does not raise gives its row.
    valida.Parametro("VALOR").DefineTexto("ok");
    ASSERT_TRUE(Ok(valida.Executa()));
    auto linha = valida.Proxima();
    ASSERT_TRUE(Ok(linha));
    ASSERT_TRUE(linha.valor());
    // No exception here; QTD_AVISOS is CHAR_LENGTH('ok') = 2.
    EXPECT_EQ(valida.Coluna("QTD_AVISOS").Inteiro32(), 2);
}

TEST_F(BancoTeste, ScriptInformaALinhaDoComandoQueFalhou) {
    Prepara("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY);");
    auto resultado = ExecutaScript(conexao(),
                                   "INSERT INTO T VALUES (1);\n"
                                   "INSERT INTO T VALUES (2);\n"
                                   "\n"
                                   "INSERT INTO T\n  VALUES (1);\n");
    ASSERT_FALSE(resultado.ok());
    EXPECT_EQ(resultado.erro().texto.rfind("Erro no comando da linha 4 do script:\nviolation of PRIMARY", 0), 0u)
        << resultado.erro().texto;
    // The key-violation flag survives even though the script adds its own line prefix to the text.
    EXPECT_TRUE(resultado.erro().violacaoChave);

    // Nothing of the failed script stays.
    Transacao transacao(conexao(), kTransacaoLeitura);
    ASSERT_TRUE(Ok(transacao.Inicia()));
    Comando conta(transacao);
    ASSERT_TRUE(Ok(conta.Prepara("SELECT COUNT(*) FROM T")));
    ASSERT_TRUE(Ok(conta.Executa()));
    ASSERT_TRUE(Ok(conta.Proxima()));
    EXPECT_EQ(conta.Coluna(0).Inteiro64(), 0);
}

TEST_F(BancoTeste, ScriptUsaODefinidoNoProprioScript) {
    // Each definition is committed before the next statement; COMMIT and the
    // isql settings are understood.
    Prepara(
        "SET SQL DIALECT 3;\nSET NAMES UTF8;\nSET AUTODDL ON;\n"
        "CREATE TABLE T (A INTEGER);\nINSERT INTO T VALUES (1);\nCOMMIT WORK;\n"
        "CREATE VIEW V AS SELECT A * 10 AS B FROM T;\nINSERT INTO T VALUES (2);\n");
    Transacao transacao(conexao(), kTransacaoLeitura);
    ASSERT_TRUE(Ok(transacao.Inicia()));
    Comando soma(transacao);
    ASSERT_TRUE(Ok(soma.Prepara("SELECT SUM(B) FROM V")));
    ASSERT_TRUE(Ok(soma.Executa()));
    ASSERT_TRUE(Ok(soma.Proxima()));
    // V yields 10 and 20. A sum of 30 shows that the insert after CREATE VIEW was kept as well.
    EXPECT_EQ(soma.Coluna(0).Inteiro64(), 30);
}

TEST_F(BancoTeste, ParametrosDaTransacaoValem) {
    Prepara("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER); INSERT INTO T VALUES (1, 0);");
    Transacao leitura(conexao(), kTransacaoLeitura);
    Transacao primeira(conexao(), kTransacaoLeituraConfirmada);
    Transacao segunda(conexao(), kTransacaoLeituraConfirmada);

    // "read" refuses writing; "consistency" keeps others from writing the
    // tables it reads; "nowait" fails at once instead of waiting.
    ASSERT_TRUE(Ok(leitura.Inicia()));
    ASSERT_TRUE(Ok(ExecutaSql(leitura, "SELECT V FROM T")));
    auto escrita = ExecutaSql(leitura, "UPDATE T SET V = 1");
    ASSERT_FALSE(escrita.ok());
    EXPECT_NE(escrita.erro().texto.find("read-only transaction"), std::string::npos) << escrita.erro().texto;
    ASSERT_TRUE(Ok(primeira.Inicia()));
    // `leitura` still holds T through "consistency", so with "nowait" this update fails at once on
    // the table lock.
    auto bloqueada = ExecutaSql(primeira, "UPDATE T SET V = 1 WHERE ID = 1");
    ASSERT_FALSE(bloqueada.ok());
    EXPECT_NE(bloqueada.erro().texto.find("Acquire lock for relation (T) failed"), std::string::npos)
        << bloqueada.erro().texto;
    // Rolling back `leitura` releases the table, so `primeira` can write to it next.
    ASSERT_TRUE(Ok(leitura.Desfaz()));

    // "nowait" on a row another transaction holds.
    ASSERT_TRUE(Ok(segunda.Inicia()));
    // `primeira` now holds row 1 with an uncommitted change.
    ASSERT_TRUE(Ok(ExecutaSql(primeira, "UPDATE T SET V = 1 WHERE ID = 1")));
    auto conflito = ExecutaSql(segunda, "UPDATE T SET V = 2 WHERE ID = 1");
    ASSERT_FALSE(conflito.ok());
    EXPECT_NE(conflito.erro().texto.find("update conflicts with concurrent update"), std::string::npos)
        << conflito.erro().texto;

    // "read_committed" sees, inside one transaction, what others commit.
    auto conta = [](Transacao& t) {
        // Each call prepares a new command in the given transaction, so every count is a fresh
        // query.
        Comando c(t);
        EXPECT_TRUE(Ok(c.Prepara("SELECT COUNT(*) FROM T")));
        EXPECT_TRUE(Ok(c.Executa()));
        EXPECT_TRUE(Ok(c.Proxima()));
        return c.Coluna(0).Inteiro64();
    };
    ASSERT_TRUE(Ok(primeira.Confirma()));
    ASSERT_TRUE(Ok(primeira.Inicia()));
    // One row: the update from `segunda` failed, and `primeira` only changed a row.
    EXPECT_EQ(conta(primeira), 1);
    ASSERT_TRUE(Ok(ExecutaSql(segunda, "INSERT INTO T VALUES (2, 0)")));
    ASSERT_TRUE(Ok(segunda.Confirma()));
    // Still in the same `primeira` transaction, the count now includes the row `segunda`
    // committed.
    EXPECT_EQ(conta(primeira), 2);
}

TEST_F(BancoTeste, TransacaoRecusaUsoIndevido) {
    // The unknown parameter is reported when Inicia runs, not when the transaction is built.
    Transacao desconhecida(conexao(), {"read", "serializable"});
    auto iniciada = desconhecida.Inicia();
    ASSERT_FALSE(iniciada.ok());
    EXPECT_EQ(iniciada.erro().texto, "Parâmetro de transação desconhecido: serializable");

    // An empty parameter list is accepted.
    Transacao transacao(conexao(), {});
    ASSERT_TRUE(Ok(transacao.Inicia()));
    // Starting a transaction that is already active is refused.
    EXPECT_FALSE(transacao.Inicia().ok());
    ASSERT_TRUE(Ok(transacao.Desfaz()));
    EXPECT_EQ(transacao.Confirma().erro().texto, "A transação não está ativa.");
}

TEST_F(BancoTeste, DesfazerDescartaEConfirmarGuarda) {
    Prepara("CREATE TABLE T (ID INTEGER);");
    Transacao transacao(conexao(), kTransacaoLeituraConfirmada);
    // The first pass inserts 1 and rolls it back; the second inserts 2 and commits, restarting the
    // same object.
    for (bool confirma : {false, true}) {
        ASSERT_TRUE(Ok(transacao.Inicia()));
        ASSERT_TRUE(Ok(ExecutaSql(transacao, confirma ? "INSERT INTO T VALUES (2)" : "INSERT INTO T VALUES (1)")));
        ASSERT_TRUE(Ok(confirma ? transacao.Confirma() : transacao.Desfaz()));
    }
    {
        // A transaction destroyed while active is rolled back.
        Transacao esquecida(conexao(), kTransacaoLeituraConfirmada);
        ASSERT_TRUE(Ok(esquecida.Inicia()));
        ASSERT_TRUE(Ok(ExecutaSql(esquecida, "INSERT INTO T VALUES (3)")));
    }
    ASSERT_TRUE(Ok(transacao.Inicia()));
    Comando consulta(transacao);
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT LIST(ID) FROM T")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    ASSERT_TRUE(Ok(consulta.Proxima()));
    // LIST joins the IDs into a blob. Only "2" remains, since 1 was rolled back and 3 was rolled
    // back when `esquecida` was destroyed.
    EXPECT_EQ(consulta.Coluna(0).LeBlob().valor(), "2");
}
