// Several processes on one database at once: the program's window and a
// command line, or tests running in parallel.
#include "ApoioBanco.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

using namespace zot;
using namespace zot::teste;

namespace {

// A helper process running ajudante_banco; its output goes to a file.
class Ajudante {
public:
    Ajudante(const std::filesystem::path& banco, int id, int quantas, const std::filesystem::path& saida)
        : saida_(saida) {
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&acoes, STDOUT_FILENO, STDERR_FILENO);
        const std::string programa = ZOT_AJUDANTE_BANCO;
        const std::string textoBanco = banco.string(), textoId = std::to_string(id),
                          textoQuantas = std::to_string(quantas);
        char* argumentos[] = {const_cast<char*>(programa.c_str()), const_cast<char*>(textoBanco.c_str()),
                              const_cast<char*>(textoId.c_str()), const_cast<char*>(textoQuantas.c_str()), nullptr};
        iniciado_ = posix_spawn(&pid_, programa.c_str(), &acoes, nullptr, argumentos, environ) == 0;
        posix_spawn_file_actions_destroy(&acoes);
    }

    // Waits for the process; its exit code (-1 when it did not run or end
    // normally) and what it printed.
    std::pair<int, std::string> Espera() {
        int estado = 0;
        if (!iniciado_ || waitpid(pid_, &estado, 0) != pid_ || !WIFEXITED(estado)) return {-1, ""};
        std::ifstream arquivo(saida_);
        std::ostringstream texto;
        texto << arquivo.rdbuf();
        return {WEXITSTATUS(estado), texto.str()};
    }

private:
    std::filesystem::path saida_;
    pid_t pid_ = 0;
    bool iniciado_ = false;
};

std::int64_t Conta(Transacao& transacao, std::string_view sql) {
    Comando consulta(transacao);
    EXPECT_TRUE(Ok(consulta.Prepara(sql)));
    EXPECT_TRUE(Ok(consulta.Executa()));
    auto linha = consulta.Proxima();
    EXPECT_TRUE(Ok(linha));
    return consulta.Coluna(0).Inteiro64();
}

}  // namespace

TEST_F(BancoTeste, DoisProcessosNoMesmoBanco) {
    Prepara("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, ORIGEM VARCHAR(20));"
            "INSERT INTO T VALUES (1, 'teste');");

    // This process keeps the database open, with a transaction holding a row
    // it has not committed, while two other processes write to it.
    Transacao transacao(conexao(), kTransacaoLeituraConfirmada);
    ASSERT_TRUE(Ok(transacao.Inicia()));
    ASSERT_TRUE(Ok(ExecutaSql(transacao, "INSERT INTO T VALUES (2, 'não confirmada')")));

    Ajudante primeiro(parametros_.banco, 1000, 300, pasta_.caminho() / "primeiro.txt");
    Ajudante segundo(parametros_.banco, 2000, 300, pasta_.caminho() / "segundo.txt");
    const auto [codigo1, saida1] = primeiro.Espera();
    const auto [codigo2, saida2] = segundo.Espera();
    ASSERT_EQ(codigo1, 0) << saida1;
    ASSERT_EQ(codigo2, 0) << saida2;
    // Each saw the committed row, perhaps the other's rows, never the uncommitted one.
    for (const auto& saida : {saida1, saida2})
        EXPECT_TRUE(saida == "1\n" || saida == "301\n") << saida;

    ASSERT_TRUE(Ok(transacao.Confirma()));
    ASSERT_TRUE(Ok(transacao.Inicia()));
    EXPECT_EQ(Conta(transacao, "SELECT COUNT(*) FROM T"), 602);
    EXPECT_EQ(Conta(transacao, "SELECT COUNT(*) FROM T WHERE ORIGEM = 'ajudante 2000'"), 300);
}
