// The command "validar" of the built program on the example files: every
// kind, text and JSON output, exit statuses.
#include "Gerador.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

struct Saida {
    int status = -1;
    std::string texto;
    std::string erros;
};

class ComandoValidar : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
    }

    // The shell command that runs the program on the test's program folder;
    // `limitado`: killed after two minutes.
    std::string Comando(const std::string& argumentos, bool limitado = false) const {
        return "cd " ZOT_EXEMPLOS " && exec " + std::string(limitado ? "timeout 120 " : "") +
               "env LC_ALL=pt_BR.UTF-8 ASAN_OPTIONS=detect_leaks=0 " + std::string(ZOT_PROGRAMA) + " --pasta " +
               home_.string() + " " + argumentos;
    }

    Saida Roda(const std::string& argumentos, const std::string& nome = "saida", bool limitado = false) {
        const fs::path saida = pasta_.caminho() / (nome + ".txt"), erros = pasta_.caminho() / (nome + ".erros");
        const std::string comando =
            Comando(argumentos, limitado) + " >" + saida.string() + " 2>" + erros.string() + " </dev/null";
        const int status = std::system(comando.c_str());
        Saida s;
        if (WIFEXITED(status)) s.status = WEXITSTATUS(status);
        s.texto = Le(saida);
        s.erros = Le(erros);
        return s;
    }

    // Starts the program in the background; its output goes to `nome`.txt
    // and `nome`.erros.
    pid_t Inicia(const std::string& argumentos, const std::string& nome) {
        const std::string comando = Comando(argumentos) + " >" + (pasta_.caminho() / (nome + ".txt")).string() +
                                    " 2>" + (pasta_.caminho() / (nome + ".erros")).string() + " </dev/null";
        const char* argv[] = {"sh", "-c", comando.c_str(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return pid;
    }

    Saida Espera(pid_t pid, const std::string& nome) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        Saida s;
        s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        s.texto = Le(pasta_.caminho() / (nome + ".txt"));
        s.erros = Le(pasta_.caminho() / (nome + ".erros"));
        return s;
    }

    // Waits (at most a minute) until `condicao` holds; false when it never did.
    static bool Aguarda(const std::function<bool()>& condicao) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condicao()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The company record, filled from a small NORVA file of it.
    void IdentificaEmpresa() {
        ASSERT_EQ(Roda("--sim validar --tipo 'NORVA004$CTB' 1-norva/limpo/norva_004_CTB_2013.txt").status, 0);
    }

    // A NORVA file of the company long enough to be caught mid-run.
    fs::path NorvaLongo() {
        gerador::Opcoes o;
        o.tipo = "norva";
        o.pasta = pasta_.caminho() / "longo";
        o.conteudo = "CTBFPG";
        o.ano = 2013;
        o.mes = 3;
        o.linhas = kLinhasLongo;
        o.falhas = {gerador::Falha::DigitoVerificador, gerador::Falha::Soma};
        return gerador::Gera(o).front().caminho;
    }
    static constexpr std::uint64_t kLinhasLongo = 40000;

    static std::string Le(const fs::path& arquivo) {
        std::ifstream f(arquivo);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // No database in the folder "temp" (its lock file stays there).
    bool TemporariosVazios() const {
        std::error_code erro;
        for (const auto& e : fs::directory_iterator(home_ / "temp", erro))
            if (e.path().extension() == ".tmp") return false;
        return true;
    }

    PastaTemporaria pasta_;
    fs::path home_;
};

TEST_F(ComandoValidar, CadaTipoComSeuStatusDeSaida) {
    // The first NORVA file fills the company record (answer --sim); every
    // later run uses it.
    struct Caso {
        std::string argumentos;
        int status;
        std::string procurado;
    } casos[] = {
        {"--sim validar --tipo 'NORVA004$CTB' 1-norva/limpo/norva_004_CTB_2013.txt", 0, "I250"},
        {"validar --tipo 'NORVA004$CTBFPG' --mensagens 1-norva/com-erros/conteudo_ctbfpg.txt", 1,
         "| K300 | 88 | E | 6403 |"},
        {"validar --tipo 'AUTENTICA$ARQ' 0-autenticacao", 0, "Hash geral: "},
        {"--sim validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 --sem-movimento 202302",
         0, "sem movimento"},
        // The unit CXA of an item is not in the table of units of measure.
        {"validar --tipo 'NTX15$DOCFIS' --mensagens --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/com-erros/"
         "tabelas/participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/com-erros/tabelas/produtos.txt' "
         "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/com-erros/tabelas/unidades.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/com-erros/202301",
         1, "| 6027 |"},
        {"validar --tipo 'PREVCOMPL$CSV' --mensagens --pasta-periodo 202302=8-previdencia-csv/com-erros/202302", 1,
         "| 3504 |"},
        {"validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 --arquivo "
         "'PREVF$CTRB=9-previdencia-posicional/limpo/2012/contribuicoes.txt'",
         0, "Ano de 2012"},
        // Refusals: a file of another kind, an unknown type, a period without files.
        {"validar --tipo 'NORVA004$FPG' 1-norva/limpo/norva_004_CTB_2013.txt", 2, ""},
        {"validar --tipo 'NAO$EXISTE' x.txt", 2, ""},
        // Items without the table of units of measure they require.
        {"validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--periodo 202301 --arquivo 'NTX15$NFCB=2-ntx15-documentos-fiscais/limpo/202301/documentos.txt' "
         "--arquivo 'NTX15$NFIT=2-ntx15-documentos-fiscais/limpo/202301/itens.txt'",
         2, ""},
        // The same through a folder: the items cannot be placed, and the
        // period is refused naming the file instead of leaving it out.
        {"validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301",
         2, ""},
        {"validar --tipo 'PREVCOMPL$CSV' --periodo 202301", 2, ""},
        // Without --sim and without a terminal the no-movement question gets No.
        {"validar --tipo 'PREVCOMPL$CSV' --sem-movimento 202301", 2, ""},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, c.status) << c.argumentos << "\n" << s.erros;
        if (!c.procurado.empty()) {
            EXPECT_NE(s.texto.find(c.procurado), std::string::npos) << c.argumentos << s.texto;
        }
        if (c.status == 2) {
            EXPECT_FALSE(s.erros.empty()) << c.argumentos;
        }
        if (c.argumentos.find("--pasta-periodo") != std::string::npos && c.status == 2) {
            EXPECT_NE(s.erros.find("itens.txt não foi identificado"), std::string::npos) << s.erros;
        }
        EXPECT_TRUE(TemporariosVazios()) << c.argumentos;
    }
}

TEST_F(ComandoValidar, JsonComResumosEMensagensEManter) {
    const Saida s = Roda("--sim validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens --manter "
                         "1-norva/com-erros/conteudo_ctbfpg.txt");
    ASSERT_EQ(s.status, 1) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    ASSERT_EQ(j["arquivos"].size(), 1u);
    EXPECT_EQ(j["arquivos"][0]["qtd_erros"], 7);
    EXPECT_EQ(j["arquivos"][0]["qtd_avisos"], 4);
    EXPECT_EQ(j["mensagens"].size(), 11u);
    EXPECT_EQ(j["mensagens"][0]["registro"], "I150");
    EXPECT_EQ(j["mensagens"][0]["linha"], 35);
    // Kept, and said where.
    const std::string base = j["arquivos"][0]["base_dados"];
    EXPECT_TRUE(fs::exists(base));
    EXPECT_NE(s.erros.find(base), std::string::npos);
}

// ---- Runs side by side, signals, files that cannot be validated ----------------

TEST_F(ComandoValidar, SegundaValidacaoNaMesmaPastaERecusadaEAPrimeiraNadaPerde) {
    IdentificaEmpresa();
    const std::string argumentos =
        "validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens " + NorvaLongo().string();
    const pid_t primeira = Inicia(argumentos, "primeira");
    ASSERT_TRUE(Aguarda([&] { return !TemporariosVazios(); }));
    const Saida segunda = Roda(argumentos, "segunda");
    int status = 0;
    ASSERT_EQ(::waitpid(primeira, &status, WNOHANG), 0) << "the first run ended before the second one was tried";
    EXPECT_EQ(segunda.status, 2);
    EXPECT_NE(segunda.erros.find("Outra validação está em andamento nesta pasta do programa"), std::string::npos)
        << segunda.erros;

    const Saida s = Espera(primeira, "primeira");
    ASSERT_EQ(s.status, 1) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    const std::int64_t achados = j["arquivos"][0]["qtd_erros"].get<std::int64_t>() +
                                 j["arquivos"][0]["qtd_avisos"].get<std::int64_t>();
    EXPECT_GT(achados, 0);
    EXPECT_EQ(static_cast<std::int64_t>(j["mensagens"].size()), achados);
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, SigtermNoMeioDaValidacaoNaoDeixaBancos) {
    IdentificaEmpresa();
    const pid_t pid = Inicia("validar --tipo 'NORVA004$CTBFPG' " + NorvaLongo().string(), "interrompida");
    ASSERT_TRUE(Aguarda([&] { return !TemporariosVazios(); }));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const Saida s = Espera(pid, "interrompida");
    EXPECT_EQ(s.status, 128 + SIGTERM) << s.erros;
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, CtrlCRespondidoNaoSegueAteOResultadoDeUmaValidacaoInteira) {
    IdentificaEmpresa();
    const std::string argumentos =
        "validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens " + NorvaLongo().string();
    const Saida inteira = Roda(argumentos, "inteira");
    ASSERT_EQ(inteira.status, 1) << inteira.erros;

    // The run on a terminal of its own, answered as a user answers.
    const fs::path saida = pasta_.caminho() / "terminal.json";
    const std::string comando = Comando(argumentos) + " >" + saida.string();
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string tela;
    bool fim = false;
    // Reads what the program writes on its terminal while waiting.
    auto LeTerminal = [&] {
        pollfd p{terminal, POLLIN, 0};
        while (!fim && ::poll(&p, 1, 0) > 0) {
            char bloco[4096];
            const ssize_t n = ::read(terminal, bloco, sizeof bloco);
            if (n <= 0) fim = true;
            else tela.append(bloco, static_cast<std::size_t>(n));
        }
    };
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return !TemporariosVazios(); }));
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return tela.find("Cancelar Validação?") != std::string::npos; })) << tela;
    ASSERT_EQ(::write(terminal, "n\n", 2), 2);
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return fim; })) << tela;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);

    ASSERT_TRUE(WIFEXITED(status)) << tela;
    EXPECT_EQ(WEXITSTATUS(status), 1) << tela;
    EXPECT_EQ(tela.find("connection shutdown"), std::string::npos) << tela;
    EXPECT_EQ(tela.find("A transação já está ativa"), std::string::npos) << tela;
    const auto esperado = nlohmann::json::parse(inteira.texto);
    const auto obtido = nlohmann::json::parse(Le(saida));
    EXPECT_EQ(obtido["arquivos"][0]["cancelou"], false);
    EXPECT_EQ(obtido["arquivos"][0]["qtd_erros"], esperado["arquivos"][0]["qtd_erros"]);
    EXPECT_EQ(obtido["arquivos"][0]["qtd_avisos"], esperado["arquivos"][0]["qtd_avisos"]);
    EXPECT_EQ(obtido["mensagens"], esperado["mensagens"]);
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, CanalPastaVaziaEConjuntoIncompletoSaoRecusados) {
    IdentificaEmpresa();
    const fs::path canal = pasta_.caminho() / "canal";
    ASSERT_EQ(::mkfifo(canal.c_str(), 0600), 0);
    const fs::path vazia = pasta_.caminho() / "vazia";
    fs::create_directories(vazia);
    const std::string naoComum = "não é um arquivo comum (pasta, dispositivo ou canal) e não pode ser validado.";
    struct Caso {
        std::string argumentos;
        std::string procurado;
    } casos[] = {
        {"validar --tipo 'AUTENTICA$ARQ' " + canal.string(), naoComum},
        {"validar --tipo 'NORVA004$CTB' " + canal.string(), naoComum},
        {"validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 --arquivo 'PREVF$CTRB=" + canal.string() + "'", naoComum},
        {"validar --tipo 'AUTENTICA$ARQ' " + vazia.string(), "nenhum arquivo"},
    };
    for (const auto& c : casos) {
        // Bounded: a program that opened the pipe would wait for a writer for ever.
        const Saida s = Roda(c.argumentos, "saida", true);
        EXPECT_EQ(s.status, 2) << c.argumentos << "\n" << s.erros;
        EXPECT_NE(s.erros.find(c.procurado), std::string::npos) << c.argumentos << "\n" << s.erros;
        EXPECT_EQ(s.texto.find("Hash geral"), std::string::npos) << c.argumentos;
    }
}

}  // namespace
}  // namespace zot::teste
