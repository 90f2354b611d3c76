// Connections: creating, opening and deleting databases, failures and the trace.
#include "ApoioBanco.h"

#include <filesystem>
#include <vector>

using namespace zot;
using namespace zot::teste;

namespace {

struct EventoVisto {
    EventoSql evento;
    std::string texto;
};

}  // namespace

// The created connection lives only inside this block, so it is destroyed before the file check
// and before Conecta. The final delete succeeds only after Desconecta, which shows that destroying
// it released the database.
TEST(Conexao, CriaConectaEExcluiBanco) {
    PastaTemporaria pasta;
    const auto parametros = ParametrosDe(pasta.caminho() / "novo.fdb");
    {
        auto criada = Conexao::CriaBanco(parametros);
        ASSERT_TRUE(Ok(criada));
        EXPECT_TRUE(criada->Conectada());
    }
    // The file exists only because CriaBanco succeeded; the connection that made it has already
    // been destroyed at the closing brace.
    ASSERT_TRUE(std::filesystem::exists(parametros.banco));

    auto conexao = Conexao::Conecta(parametros);
    ASSERT_TRUE(Ok(conexao));
    EXPECT_EQ(conexao->Banco(), parametros.banco);

    // Deleting a database that is in use fails and leaves it in place.
    auto emUso = Conexao::ExcluiBanco(parametros);
    // This fails because `conexao` still holds the database open.
    EXPECT_FALSE(emUso.ok());
    EXPECT_TRUE(std::filesystem::exists(parametros.banco));

    // Desconecta has to come before ExcluiBanco. The delete on the next lines succeeds only
    // because no connection is left open.
    ASSERT_TRUE(Ok(conexao->Desconecta()));
    EXPECT_FALSE(conexao->Conectada());
    ASSERT_TRUE(Ok(Conexao::ExcluiBanco(parametros)));
    EXPECT_FALSE(std::filesystem::exists(parametros.banco));
}

TEST(Conexao, CriarSobreArquivoExistenteFalha) {
    PastaTemporaria pasta;
    // The file is not a database. CriaBanco has to refuse because a file is already at that path,
    // not overwrite it.
    const auto arquivo = pasta.Arquivo("existente.fdb", "não é um banco");
    auto criada = Conexao::CriaBanco(ParametrosDe(arquivo));
    ASSERT_FALSE(criada.ok());
    // The error text has to name the file's full path.
    EXPECT_NE(criada.erro().texto.find(arquivo.string()), std::string::npos) << criada.erro().texto;
}

TEST(Conexao, FalhaTrazOTextoCompletoDoMotor) {
    PastaTemporaria pasta;
    struct Caso {
        std::filesystem::path banco;
        std::vector<std::string> trechos;
    };
    // A non-empty file of 8192 'x' bytes. The engine finds a file at the path but no valid
    // database in it.
    const auto lixo = pasta.Arquivo("lixo.fdb", std::string(8192, 'x'));
    // The first case points into a folder that does not exist. The expected text is the engine's
    // whole message: the quoted path on one line, then a second line after "\n". This shows the
    // lines are joined and not cut to the first one.
    const Caso casos[] = {
        {pasta.caminho() / "nao-existe" / "banco.fdb",
         {"I/O error during \"open\" operation for file \"" + (pasta.caminho() / "nao-existe" / "banco.fdb").string() +
              "\"",
          "\nError while trying to open file"}},
        {lixo, {"not a valid database"}},
    };
    for (const auto& caso : casos) {
        auto parametros = ParametrosDe(caso.banco);
        // A password that is easy to spot, so the test can prove it never reaches the error text.
        parametros.senha = "Segredo-Que-Nao-Aparece";
        auto conexao = Conexao::Conecta(parametros);
        ASSERT_FALSE(conexao.ok()) << caso.banco;
        const ErroBanco& erro = conexao.erro();
        for (const auto& trecho : caso.trechos) EXPECT_NE(erro.texto.find(trecho), std::string::npos) << erro.texto;
        // Besides the text, the error keeps the engine's status codes, and a failed open always
        // yields at least one.
        EXPECT_FALSE(erro.codigos.empty());
        EXPECT_EQ(erro.texto.find(parametros.senha), std::string::npos);
    }
}

TEST(Conexao, MonitorVeCadaEventoESemSenha) {
    PastaTemporaria pasta;
    auto parametros = ParametrosDe(pasta.caminho() / "monitor.fdb");
    parametros.senha = "Segredo-Do-Monitor";
    std::vector<EventoVisto> vistos;
    // The text is copied into a std::string because the callback receives only a string_view, and
    // the test keeps nothing that points into it.
    auto registra = [&vistos](EventoSql evento, std::string_view texto) {
        vistos.push_back({evento, std::string(texto)});
    };
    {
        // The monitor is the third argument. Every event from this connection, from its creation
        // to its destruction, reaches `registra`.
        auto criada = Conexao::CriaBanco(parametros, {}, registra);
        ASSERT_TRUE(Ok(criada));
        Transacao transacao(criada.valor(), kTransacaoLeituraConfirmada);
        ASSERT_TRUE(Ok(transacao.Inicia()));
        Comando comando(transacao);
        ASSERT_TRUE(Ok(comando.Prepara("SELECT 1 FROM RDB$DATABASE WHERE 1 = :UM")));
        comando.Parametro("UM").DefineInteiro32(1);
        ASSERT_TRUE(Ok(comando.Executa()));
        ASSERT_TRUE(Ok(transacao.Confirma()));
        // A second start followed by a rollback adds one more InicioTransacao and the Desfazimento
        // event.
        ASSERT_TRUE(Ok(transacao.Inicia()));
        ASSERT_TRUE(Ok(transacao.Desfaz()));
    }
    // There are eight events in this order. Creating counts as Conexao, and Desconexao comes from
    // destroying the connection at the closing brace. Setting the parameter value produces no
    // event.
    const std::vector<EventoSql> esperados = {
        EventoSql::Conexao,    EventoSql::InicioTransacao, EventoSql::Preparacao,   EventoSql::Execucao,
        EventoSql::Confirmacao, EventoSql::InicioTransacao, EventoSql::Desfazimento, EventoSql::Desconexao,
    };
    ASSERT_EQ(vistos.size(), esperados.size());
    for (std::size_t i = 0; i < vistos.size(); ++i) {
        EXPECT_EQ(vistos[i].evento, esperados[i]) << i << ": " << vistos[i].texto;
        EXPECT_EQ(vistos[i].texto.find(parametros.senha), std::string::npos) << vistos[i].texto;
    }
    // The connection event names the database file and the user, but never the password (checked
    // in the loop above).
    EXPECT_NE(vistos[0].texto.find(parametros.banco), std::string::npos);
    EXPECT_NE(vistos[0].texto.find("SYSDBA"), std::string::npos);
    // The parameters of kTransacaoLeituraConfirmada are reported joined by ", ".
    EXPECT_EQ(vistos[1].texto, "read_committed, rec_version, nowait");
    EXPECT_EQ(vistos[2].texto, "SELECT 1 FROM RDB$DATABASE WHERE 1 = :UM");
    // The execution event repeats the prepared SQL with the `:UM` placeholder, not the value bound
    // to it.
    EXPECT_EQ(vistos[3].texto, vistos[2].texto);
}

TEST_F(BancoTeste, DesconectarFechaTransacoesEComandosAbertos) {
    Prepara("CREATE TABLE T (ID INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);");
    Transacao transacao(conexao(), kTransacaoLeituraConfirmada);
    ASSERT_TRUE(Ok(transacao.Inicia()));
    Comando consulta(transacao);
    ASSERT_TRUE(Ok(consulta.Prepara("SELECT ID FROM T")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    // A cursor is open with one row read, so Desconecta has to close an active transaction and an
    // open result set.
    ASSERT_TRUE(Ok(consulta.Proxima()));

    ASSERT_TRUE(Ok(conexao().Desconecta()));
    EXPECT_FALSE(transacao.Ativa());
    // Reading on after the disconnect fails instead of returning stale rows.
    const auto lida = consulta.Proxima();
    ASSERT_FALSE(lida.ok());
    auto executada = consulta.Executa();
    ASSERT_FALSE(executada.ok());
    // Disconnecting also unprepared the command, so executing it again is refused before reaching
    // the engine.
    EXPECT_EQ(executada.erro().texto, "O comando não está preparado.");
    auto iniciada = transacao.Inicia();
    ASSERT_FALSE(iniciada.ok());
    // Restarting the transaction fails because the connection is closed, and that error is
    // reported rather than one about the transaction's state.
    EXPECT_EQ(iniciada.erro().texto, "A conexão com o banco de dados está fechada.");
}
