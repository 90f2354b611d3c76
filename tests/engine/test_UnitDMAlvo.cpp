// The target data module: connection, preparation steps, message queries
// and the SQL trace.
#include "BancosImportacao.h"
#include "engine/UnitDMAlvo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

using namespace zot;
using namespace zot::teste;
using namespace std::chrono;

namespace {

using AlvoTeste = BancosImportacao;

// Opens in binary mode, so a carriage return before a line feed stays in the line; a file that
// cannot be opened yields an empty vector, the same result as an emptied log.
std::vector<std::string> LinhasDoArquivo(const std::filesystem::path& arquivo) {
    std::vector<std::string> linhas;
    std::ifstream f(arquivo, std::ios::binary);
    for (std::string linha; std::getline(f, linha);) linhas.push_back(linha);
    return linhas;
}

// Each case names the model column to copy from the rules database, whether the copy succeeds, the
// rows expected afterwards as "ID|text", and the start of the returned message; an empty start
// fits any message, since rfind of "" at position 0 always returns 0.
TEST_F(AlvoTeste, CopiaAsMensagensDoModelo) {
    struct Caso {
        const char* modelo;
        bool copia;
        std::vector<std::string> mensagens;
        std::string trechoErro;
    };
    const std::string prefixo = "Erro durante a cópia das mensagens: \n";
    const Caso casos[] = {
        {"modelo_teste", true,
         {"1004|Campo obrigatório não informado", "1014|Registro duplicado", "3001|Tamanho da linha diferente do leiaute"},
         ""},
        {"OUTRO_MODELO", true, {"1014|Registro duplicado", "4000|Mensagem de outro modelo"}, ""},
        // A column the rules database lacks: the engine's text.
        {"NAO_EXISTE", false, {}, prefixo + "Dynamic SQL Error"},
        // Not a plain column name: refused before anything runs.
        {"MODELO_TESTE = 'S' OR 'S'", false, {}, prefixo + "O código do modelo \"MODELO_TESTE = 'S' OR 'S'\" não "},
        {"", false, {}, prefixo + "O código do modelo \"\" não é um nome de coluna válido."},
    };
    // Every case reconnects and empties TAB_MENSAGENS in its own committed transaction, so rows
    // left by one case never reach the next.
    for (const auto& caso : casos) {
        ASSERT_TRUE(alvo_->ConectaBancoDeDadosAlvo(caminhoAlvo()).ok());
        ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
        ASSERT_TRUE(Ok(ExecutaSql(alvo_->IBTransAlvo(), "DELETE FROM TAB_MENSAGENS")));
        ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));
        const Resultado r = alvo_->CopiaTabelaMensagens(*transRegras_, caso.modelo);
        EXPECT_EQ(r.ok(), caso.copia) << caso.modelo << ": " << r.mensagem();
        // rfind from position 0 can only match at the start, so this is a prefix test: the failure
        // text is a fixed heading, a line break, then the engine's or the program's own reason.
        EXPECT_EQ(r.mensagem().rfind(caso.trechoErro, 0), 0u) << r.mensagem();
        // Success or failure, the copy leaves no transaction open on the target.
        EXPECT_FALSE(alvo_->IBTransAlvo().Ativa());
        // Failing cases expect an empty table, so a refused or failing copy leaves no rows behind.
        EXPECT_EQ(Linhas("SELECT ID_MSG, MENSAGEM FROM TAB_MENSAGENS ORDER BY ID_MSG"), caso.mensagens) << caso.modelo;
    }
}

TEST_F(AlvoTeste, CopiaQueFalhaNoMeioNaoDeixaNada) {
    // 3001 is already there: the copy fails at it and takes back what it had
    // inserted before.
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
    // Committed before the copy, so the key clash comes from a row that the copy's own rollback
    // cannot remove.
    ASSERT_TRUE(Ok(ExecutaSql(alvo_->IBTransAlvo(), "INSERT INTO TAB_MENSAGENS VALUES (3001, 'já existe')")));
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));

    const Resultado r = alvo_->CopiaTabelaMensagens(*transRegras_, "MODELO_TESTE");
    EXPECT_FALSE(r.ok());
    // The engine's key-violation text is passed through inside the returned message.
    EXPECT_NE(r.mensagem().find("violation of PRIMARY or UNIQUE KEY"), std::string::npos) << r.mensagem();
    // Only the committed row stays, with its own text: rows the copy had inserted before reaching
    // 3001 are undone with it.
    EXPECT_EQ(Linhas("SELECT ID_MSG, MENSAGEM FROM TAB_MENSAGENS"), (std::vector<std::string>{"3001|já existe"}));
}

// The fixture's TAB_CRITICAS has two rows and both receive the three values; a single quote given
// as a value is stored as that one character.
TEST_F(AlvoTeste, AtualizaOsParametrosDeTodasAsLinhas) {
    const Resultado r = alvo_->AtualizaParametros("S", "N", "'");
    ASSERT_TRUE(r.ok()) << r.mensagem();
    EXPECT_EQ(Linhas("SELECT NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP FROM TAB_CRITICAS"),
              (std::vector<std::string>{"S|N|'", "S|N|'"}));

    // A database without the table.
    ASSERT_TRUE(alvo_->ConectaBancoDeDadosAlvo(pasta_.caminho() / "layout.fdb").ok());
    // Connecting to layout.fdb replaces the target connection, and that database has no
    // TAB_CRITICAS, so the update fails there.
    const Resultado falha = alvo_->AtualizaParametros("S", "S", "S");
    EXPECT_FALSE(falha.ok());
    EXPECT_EQ(falha.mensagem().rfind("Erro durante a atualização dos parâmetros: \n", 0), 0u) << falha.mensagem();
    // The engine's reason names the missing table, and the transaction is closed even though the
    // update failed.
    EXPECT_NE(falha.mensagem().find("TAB_CRITICAS"), std::string::npos) << falha.mensagem();
    EXPECT_FALSE(alvo_->IBTransAlvo().Ativa());
}

TEST_F(AlvoTeste, ConexaoTrocaDeBancoEInformaFalha) {
    // The same database again: disconnected and connected anew.
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
    ASSERT_TRUE(Ok(ExecutaSql(alvo_->IBTransAlvo(), "INSERT INTO TAB_MENSAGENS VALUES (1, 'não confirmada')")));
    // Reconnecting while a transaction holds an uncommitted insert drops that insert: the query on
    // the new connection finds no rows.
    ASSERT_TRUE(alvo_->ConectaBancoDeDadosAlvo(caminhoAlvo()).ok());
    EXPECT_TRUE(alvo_->Conectado());
    EXPECT_EQ(alvo_->BancoConectado(), caminhoAlvo().string());
    EXPECT_TRUE(Linhas("SELECT ID_MSG FROM TAB_MENSAGENS").empty());

    const auto inexistente = pasta_.caminho() / "nao" / "existe.fdb";
    // The folder does not exist, so the connection cannot be made.
    const Resultado r = alvo_->ConectaBancoDeDadosAlvo(inexistente);
    EXPECT_FALSE(r.ok());
    const std::string inicio = "Não foi possível estabelecer conexão ao banco de dados " + inexistente.string() + "\n";
    EXPECT_EQ(r.mensagem().rfind(inicio, 0), 0u) << r.mensagem();
    // Heading, path and line break are followed by at least one more character, the engine's
    // reason.
    EXPECT_GT(r.mensagem().size(), inicio.size());
    // A failed connection leaves the module disconnected with an empty database name rather than
    // on the database it had before.
    EXPECT_FALSE(alvo_->Conectado());
    EXPECT_TRUE(alvo_->BancoConectado().empty());
}

TEST_F(AlvoTeste, ConsultasDeMensagens) {
    // Messages are copied first so the LEFT JOIN finds texts for 1014 and 3001; 7777 has no
    // message row and comes out with an empty text.
    ASSERT_TRUE(alvo_->CopiaTabelaMensagens(*transRegras_, "MODELO_TESTE").ok());
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
    ASSERT_TRUE(Ok(ExecutaScript(alvo_->ibDBAlvo(), R"(
        INSERT INTO TAB_VALIDACAO VALUES ('NF', 2, 9, 'E', 1014, '');
        INSERT INTO TAB_VALIDACAO VALUES ('NF', 2, 3, 'A', 3001, 'Tam (1)  Layout (2)');
        INSERT INTO TAB_VALIDACAO VALUES ('NF', 2, 4, 'E', 1014, '');
        INSERT INTO TAB_VALIDACAO VALUES ('I050', NULL, 5, 'E', 7777, 'sem texto');
    )")));
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));

    std::vector<std::string> analitico;
    ASSERT_TRUE(Ok(alvo_->LeMsgAnalitico([&](const LinhaMsgAnalitico& l) {
        // An ID_ARQUIVO stored as NULL arrives as an empty optional, written "-" here.
        analitico.push_back(l.REGISTRO + "|" + (l.ID_ARQUIVO ? std::to_string(*l.ID_ARQUIVO) : "-") + "|" +
                            std::to_string(l.LINHA) + "|" + Codigo(l.TP_MSG) + "|" + std::to_string(l.ID_MSG) + "|" +
                            l.MENSAGEM + "|" + l.OBSERVACAO);
    })));
    EXPECT_EQ(analitico, (std::vector<std::string>{
                             "I050|-|5|E|7777||sem texto",
                             "NF|2|3|A|3001|Tamanho da linha diferente do leiaute|Tam (1)  Layout (2)",
                             "NF|2|4|E|1014|Registro duplicado|",
                             "NF|2|9|E|1014|Registro duplicado|",
                         }));

    std::vector<std::string> sintetico;
    // One summary row per register, type, message number and text, with its count in QTDE: the two
    // 1014 rows of NF become one row with QTDE 2.
    ASSERT_TRUE(Ok(alvo_->LeMsgSintetico([&](const LinhaMsgSintetico& l) {
        sintetico.push_back(l.REGISTRO + "|" + Codigo(l.TP_MSG) + "|" + std::to_string(l.ID_MSG) + "|" + l.MENSAGEM +
                            "|" + std::to_string(l.QTDE));
    })));
    // Sorted here because the test fixes no order for the summary rows.
    std::sort(sintetico.begin(), sintetico.end());
    EXPECT_EQ(sintetico, (std::vector<std::string>{"I050|E|7777||1", "NF|A|3001|Tamanho da linha diferente do leiaute|1",
                                                   "NF|E|1014|Registro duplicado|2"}));
    EXPECT_FALSE(alvo_->IBTransAlvo().Ativa());
}

// A row whose TP_MSG is neither E nor A is skipped, the other rows still reach the callback, and
// the reading then returns an error that names the unknown code.
TEST_F(AlvoTeste, MensagemDeTipoDesconhecidoFicaDeForaEAvisa) {
    ASSERT_TRUE(alvo_->CopiaTabelaMensagens(*transRegras_, "MODELO_TESTE").ok());
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
    ASSERT_TRUE(Ok(ExecutaScript(alvo_->ibDBAlvo(), R"(
        INSERT INTO TAB_VALIDACAO VALUES ('NF', 2, 3, 'X', 3001, '');
        INSERT INTO TAB_VALIDACAO VALUES ('NF', 2, 4, 'E', 1014, '');
    )")));
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));
    const std::string esperado =
        "O banco de dados alvo tem mensagens do tipo \"X\", que o programa não conhece (E erro, A aviso).";

    std::vector<std::int32_t> linhas;
    auto analitico = alvo_->LeMsgAnalitico([&](const LinhaMsgAnalitico& l) { linhas.push_back(l.LINHA); });
    ASSERT_FALSE(analitico.ok());
    EXPECT_EQ(analitico.erro().texto, esperado);
    EXPECT_EQ(linhas, std::vector<std::int32_t>{4});

    std::int64_t contadas = 0;
    auto sintetico = alvo_->LeMsgSintetico([&](const LinhaMsgSintetico& l) { contadas += l.QTDE; });
    ASSERT_FALSE(sintetico.ok());
    EXPECT_EQ(sintetico.erro().texto, esperado);
    // The summary counts only the E row, so QTDE adds up to 1, and it reports the same error text.
    EXPECT_EQ(contadas, 1);
    EXPECT_FALSE(alvo_->IBTransAlvo().Ativa());
}

TEST(TipoMensagem, DoCodigoGuardado) {
    const std::pair<const char*, std::optional<TipoMensagem>> casos[] = {
        {"E", TipoMensagem::Erro}, {"A", TipoMensagem::Aviso}, {"e", std::nullopt},
        {"X", std::nullopt},       {"", std::nullopt},          {"EA", std::nullopt},
    };
    // Only the exact codes "E" and "A" map to a type; lower case, other letters, the empty string
    // and longer strings give no type.
    for (const auto& [codigo, tipo] : casos) EXPECT_EQ(TipoMensagemDoCodigo(codigo), tipo) << '"' << codigo << '"';
}

TEST(TipoMensagem, ParaOCodigoGuardado) {
    // Codigo maps each type back to the one-letter code TipoMensagemDoCodigo accepts.
    EXPECT_EQ(Codigo(TipoMensagem::Erro), "E");
    EXPECT_EQ(Codigo(TipoMensagem::Aviso), "A");
}

TEST(LinhaTrace, AnoDiaMesHoraEEventoNumaLinha) {
    const local_seconds quando = local_days{2013y / March / 5} + 9h + 5min + 7s;
    // A trace line is the four-digit year, the two-digit day, then the two-digit month, so day 5
    // of month 3 ends the date part in "0503"; then hh:mm:ss, a dash, the event name with a colon
    // and the text, in which CR and LF each become a space.
    EXPECT_EQ(LinhaTrace(quando, EventoSql::Execucao, "SELECT 1\r\nFROM RDB$DATABASE"),
              "20130503 09:05:07 - Execução: SELECT 1  FROM RDB$DATABASE");
    EXPECT_EQ(LinhaTrace(local_days{1999y / December / 31} + 23h + 59min + 59s, EventoSql::Confirmacao, "x"),
              "19993112 23:59:59 - Confirmação: x");
}

TEST_F(AlvoTeste, TraceSoComOMarcador) {
    const auto marcador = pasta_.caminho() / "salva_mensagens_zot.txt";
    const auto log = pasta_.caminho() / "zot_log_sql.txt";
    // Written before either module exists, to show whether creating a module keeps or truncates an
    // earlier log.
    std::ofstream(log) << "registro anterior\n";

    ConfiguracaoAlvo configuracao = Configuracao();
    // A fixed clock gives every trace line the same stamp, so whole lines can be compared.
    configuracao.relogio = [] { return local_days{2013y / March / 5} + 14h + 7min + 9s; };
    {
        // Without the marker: no trace, the old log untouched.
        TDMAlvo semTrace(configuracao);
        // DataModuleCreate is where the marker file is looked for; TraceAtivo reports what it
        // found.
        ASSERT_TRUE(semTrace.DataModuleCreate().ok());
        EXPECT_FALSE(semTrace.TraceAtivo());
        ASSERT_TRUE(semTrace.ConectaBancoDeDadosAlvo(caminhoAlvo()).ok());
        EXPECT_EQ(LinhasDoArquivo(log), (std::vector<std::string>{"registro anterior"}));
    }

    // The marker is created only after the module without trace has left its block; an empty file
    // is enough to turn tracing on.
    std::ofstream(marcador) << "";
    TDMAlvo comTrace(configuracao);
    ASSERT_TRUE(comTrace.DataModuleCreate().ok());
    EXPECT_TRUE(comTrace.TraceAtivo());
    EXPECT_TRUE(LinhasDoArquivo(log).empty());  // a new, empty log
    ASSERT_TRUE(comTrace.ConectaBancoDeDadosAlvo(caminhoAlvo()).ok());
    ASSERT_TRUE(comTrace.AtualizaParametros("S", "S", "N").ok());
    ASSERT_TRUE(Ok(comTrace.LeMsgAnalitico([](const LinhaMsgAnalitico&) {})));

    const auto linhas = LinhasDoArquivo(log);
    // The connection line names the path and the user; the loop below checks that no line contains
    // the test password.
    const std::string conexao = "20130503 14:07:09 - Conexão: " + caminhoAlvo().string() + " (usuário SYSDBA)";
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front(), conexao);
    for (const auto& linha : linhas) {
        EXPECT_EQ(linha.rfind("20130503 14:07:09 - ", 0), 0u) << linha;
        EXPECT_EQ(linha.find("senha-de-teste"), std::string::npos) << linha;
    }
    // Matches a whole line, stamp included, anywhere in the log.
    const auto tem = [&](const std::string& texto) {
        return std::find(linhas.begin(), linhas.end(), "20130503 14:07:09 - " + texto) != linhas.end();
    };
    // Transaction start and commit are logged with the transaction's parameters, and a statement
    // is logged once when prepared and once when run.
    EXPECT_TRUE(tem("Início de transação: read_committed, rec_version, nowait"));
    EXPECT_TRUE(tem("Preparação: UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = 'S', NORVA_INFO_CTB = 'S', NORVA_INFO_OP = 'N'"));
    EXPECT_TRUE(tem("Execução: UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = 'S', NORVA_INFO_CTB = 'S', NORVA_INFO_OP = 'N'"));
    EXPECT_TRUE(tem("Confirmação: read_committed, rec_version, nowait"));
    // The query of four lines is one line of the trace.
    EXPECT_TRUE(tem("Execução: SELECT TABV.REGISTRO, TABV.ID_ARQUIVO, TABV.LINHA, TABV.TP_MSG, TABV.ID_MSG, "
                    "M.MENSAGEM, TABV.OBSERVACAO FROM TAB_VALIDACAO TABV LEFT JOIN TAB_MENSAGENS M ON "
                    "(M.ID_MSG = TABV.ID_MSG) ORDER BY ID_ARQUIVO, LINHA"));
}

}  // namespace
