// The command "validar" of the built program on the example files: every
// kind, text and JSON output, exit statuses.
#include "ApoioBanco.h"
#include "Gerador.h"
#include "PastaTemporaria.h"
#include "ProgramaCli.h"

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

// Each test copies the built program folder into its own temporary folder, so runs never share a
// database, a lock or a company record.
class ComandoValidar : public ::testing::Test {
protected:
    // home_ is set here rather than in an initializer because PastaDoProgramaComAcentos moves the
    // folder and points home_ at the new path.
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
    }

    // The shell command that runs the program on the test's program folder;
    // `limitado`: killed after two minutes.
    std::string Comando(const std::string& argumentos, bool limitado = false) const {
        // Every command the tests build, foreground or background, goes through this one wrapper,
        // so all of them see the same program folder.
        return ComandoPrograma(home_, argumentos, limitado);
    }

    Saida Roda(const std::string& argumentos, const std::string& nome = "saida", bool limitado = false) {
        // nome picks the files that keep stdout and stderr, so two runs in one test keep separate
        // outputs.
        return RodaPrograma(home_, pasta_.caminho(), argumentos, nome, limitado);
    }

    // Starts the program in the background; its output goes to `nome`.txt
    // and `nome`.erros.
    pid_t Inicia(const std::string& argumentos, const std::string& nome) {
        // Both outputs go to files in the test folder. stdin is /dev/null, so a question from the
        // program reads end of input instead of waiting.
        const std::string comando = Comando(argumentos) + " >" + (pasta_.caminho() / (nome + ".txt")).string() +
                                    " 2>" + (pasta_.caminho() / (nome + ".erros")).string() + " </dev/null";
        const char* argv[] = {"sh", "-c", comando.c_str(), nullptr};
        pid_t pid = -1;
        // A failed spawn is recorded as a test failure, but pid stays -1 and the caller goes on
        // with it.
        EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return pid;
    }

    Saida Espera(pid_t pid, const std::string& nome) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        Saida s;
        // A run killed by a signal is reported as 128 plus the signal, as shells do. For SIGTERM
        // that is 128 + 15 = 143, which the SIGTERM test expects.
        s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        s.texto = ConteudoArquivo(pasta_.caminho() / (nome + ".txt"));
        s.erros = ConteudoArquivo(pasta_.caminho() / (nome + ".erros"));
        return s;
    }

    // Waits (at most a minute) until `condicao` holds; false when it never did.
    static bool Aguarda(const std::function<bool()>& condicao) {
        // The condition is polled every 10 ms. Once the minute has passed, the first failed check
        // returns false.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condicao()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // A NORVA file of the company long enough to be caught mid-run.
    fs::path NorvaLongo() {
        // The company's CNPJ is the generator's default, since IdentificaEmpresa registers the
        // example company before these files are validated.
        gerador::Opcoes o;
        o.tipo = "norva";
        o.pasta = pasta_.caminho() / "longo";
        o.conteudo = "CTBFPG";
        o.ano = 2013;
        o.mes = 3;
        o.linhas = kLinhasLongo;
        // The two injected faults make every run end with status 1 and with findings, which the
        // concurrent tests count and compare.
        o.falhas = {gerador::Falha::DigitoVerificador, gerador::Falha::Soma};
        return gerador::Gera(o).front().caminho;
    }
    // 40000 lines keep the validation running long enough for a .tmp database to be seen in temp
    // before the run ends.
    static constexpr std::uint64_t kLinhasLongo = 40000;


    // The company of the example files, identified by hand.
    void IdentificaEmpresa(const std::string& extras = "") {
        // extras is appended after the fixed options, for example "--varias-ie sim".
        const Saida s = Roda("empresa --cnpj 12345678000195 --nome 'Papelaria' --uf SP --contato-nome M "
                             "--contato-cpf 52998224725 " + extras);
        ASSERT_EQ(s.status, 0) << s.erros;
    }

    // No database in the folder "temp" (its lock file stays there).
    bool TemporariosVazios() const {
        std::error_code erro;
        // The error_code overload makes a missing temp folder count as empty instead of throwing.
        // Only .tmp files count, so the lock file is ignored.
        for (const auto& e : fs::directory_iterator(home_ / "temp", erro))
            if (e.path().extension() == ".tmp") return false;
        return true;
    }

    PastaTemporaria pasta_;
    fs::path home_;
};

// One run per case, in order, on one program folder: later cases rely on the company record the
// first --sim run filled.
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
        // A type that does not take periods without movement.
        {"validar --tipo 'PREVCOMPL$CSV' --sem-movimento 202301", 2, ""},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, c.status) << c.argumentos << "\n" << s.erros;
        // An empty procurado skips the stdout check. All refusals have one, since their output is
        // not compared.
        if (!c.procurado.empty()) {
            EXPECT_NE(s.texto.find(c.procurado), std::string::npos) << c.argumentos << s.texto;
        }
        // Every refusal must explain itself on stderr, never with silence.
        if (c.status == 2) {
            EXPECT_FALSE(s.erros.empty()) << c.argumentos;
        }
        // Only the folder case with no units table has both --pasta-periodo and status 2. It must
        // name the items file and the reason it cannot be placed.
        if (c.argumentos.find("--pasta-periodo") != std::string::npos && c.status == 2) {
            EXPECT_NE(s.erros.find("202301/itens.txt\n\nNão é possível incluir agora um arquivo do tipo Itens"),
                      std::string::npos)
                << s.erros;
        }
        // No case, accepted or refused, may leave a validation database behind.
        EXPECT_TRUE(TemporariosVazios()) << c.argumentos;
    }
}

// A company of the CNPJs issued since July 2026, with letters in the root:
// its files of each kind validate clean, and the databases carry its CNPJ.
// A program folder whose path is named with accents, as a user's folders
// are ("Área de Trabalho"): the rules database opens and a validation runs,
// whatever the shell's locale.
TEST_F(ComandoValidar, PastaDoProgramaComAcentos) {
    // The folder name is written as UTF-8 bytes, so the path is the same whatever locale the test
    // runs in.
    const fs::path acentuada = pasta_.caminho() / "\xC3\x81rea_Usu\xC3\xA1rio" / "home";
    fs::create_directories(acentuada.parent_path());
    // The whole program folder moves, rules database included.
    fs::rename(home_, acentuada);
    home_ = acentuada;
    // "tipos" has to open the rules database under the new path before any validation runs.
    ASSERT_EQ(Roda("tipos").status, 0);
    const Saida s = Roda("--sim validar --tipo 'NORVA004$CTB' 1-norva/limpo/norva_004_CTB_2013.txt");
    EXPECT_EQ(s.status, 0) << s.texto << s.erros;
    // Runs again under the C locale, where the accented path can no longer be taken as UTF-8 text.
    // Leak detection is turned off for this bare run.
    const std::string emC = "cd " ZOT_EXEMPLOS " && env LC_ALL=C ASAN_OPTIONS=detect_leaks=0 " +
                            std::string(ZOT_PROGRAMA) + " --pasta " + home_.string() + " tipos >/dev/null 2>&1";
    EXPECT_EQ(std::system(emC.c_str()), 0);
}

// The CNPJ is typed with punctuation and lower-case letters. The generated files carry it as
// 12ABC34501DE35, which the database names below also use.
TEST_F(ComandoValidar, EmpresaDeCnpjAlfanumericoValidaCadaTipo) {
    const Saida empresa = Roda("empresa --cnpj 12.abc.345/01de-35 --nome 'Papelaria' --uf SP --contato-nome M "
                               "--contato-cpf 52998224725");
    ASSERT_EQ(empresa.status, 0) << empresa.erros;

    // Generates 60 lines of one kind into a folder named after the kind and returns that folder.
    // mes 0 is passed for the two kinds validated by year.
    const auto gera = [&](const std::string& tipo, int ano, unsigned mes) {
        gerador::Opcoes o;
        o.tipo = tipo;
        o.pasta = pasta_.caminho() / tipo;
        o.ano = ano;
        o.mes = mes;
        o.linhas = 60;
        o.cnpj = "12ABC34501DE35";
        gerador::Gera(o);
        return o.pasta.string();
    };
    const std::string norva = gera("norva", 2013, 0), fixo = gera("prevfixo", 2012, 0), csv = gera("prevcsv", 2023, 1);

    struct Caso {
        std::string argumentos;
        const char* resumo;  // "arquivos" for NORVA, "periodos" for the others
        std::string base;
    };
    // Each case names the .tmp database it must leave in temp. The names are built from the kind,
    // the CNPJ and the dates or period.
    const Caso casos[] = {
        {"validar --tipo 'NORVA004$CTB' " + norva + "/norva_004_CTB_2013.txt", "arquivos",
         "NORVA_12ABC34501DE35_20130101-20131231_000000001.tmp"},
        {"validar --tipo 'PREVCOMPL$FIXO' --pasta-periodo 2012=" + fixo + "/2012", "periodos",
         "PREVCOMPL_12ABC34501DE35_2012.tmp"},
        {"validar --tipo 'PREVCOMPL$CSV' --pasta-periodo 202301=" + csv + "/202301", "periodos",
         "PREVCOMPL_12ABC34501DE35_202301.tmp"},
    };
    for (const auto& c : casos) {
        // --manter keeps the database so its name can be checked, and --mensagens lists the
        // findings in the JSON.
        const Saida s = Roda(c.argumentos + " --manter --formato json --mensagens");
        ASSERT_EQ(s.status, 0) << c.argumentos << "\n" << s.erros << s.texto;
        const auto j = nlohmann::json::parse(s.texto);
        EXPECT_EQ(j["situacao"], "sem_erros");
        EXPECT_EQ(j["mensagens"].size(), 0u);
        // There is exactly one summary, under "arquivos" for NORVA and "periodos" for the others,
        // which is why the key comes from the case.
        ASSERT_EQ(j[c.resumo].size(), 1u) << c.argumentos;
        EXPECT_EQ(j[c.resumo][0]["base_dados"], (home_ / "temp" / c.base).string());
        EXPECT_TRUE(fs::exists(home_ / "temp" / c.base));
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
    // The two runs share one program folder and the one company registered here.
    IdentificaEmpresa();
    const std::string argumentos =
        "validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens " + NorvaLongo().string();
    const pid_t primeira = Inicia(argumentos, "primeira");
    // A .tmp database in temp shows the first run is past its start and holds the folder's lock.
    ASSERT_TRUE(Aguarda([&] { return !TemporariosVazios(); }));
    const Saida segunda = Roda(argumentos, "segunda");
    int status = 0;
    // WNOHANG returns 0 only while the first run is alive. If it had already ended, the refusal of
    // the second run would prove nothing.
    ASSERT_EQ(::waitpid(primeira, &status, WNOHANG), 0) << "the first run ended before the second one was tried";
    EXPECT_EQ(segunda.status, 2);
    EXPECT_NE(segunda.erros.find("Outra validação está em andamento nesta pasta do programa"), std::string::npos)
        << segunda.erros;

    // The refused second run must not disturb the first: every finding counted in its summary is
    // listed as a message.
    const Saida s = Espera(primeira, "primeira");
    ASSERT_EQ(s.status, 1) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    const std::int64_t achados = j["arquivos"][0]["qtd_erros"].get<std::int64_t>() +
                                 j["arquivos"][0]["qtd_avisos"].get<std::int64_t>();
    EXPECT_GT(achados, 0);
    EXPECT_EQ(static_cast<std::int64_t>(j["mensagens"].size()), achados);
    // The first run removes its database at the end, even after a second run was refused.
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, SigtermNoMeioDaValidacaoNaoDeixaBancos) {
    IdentificaEmpresa();
    // The output is not read, so no --formato is given.
    const pid_t pid = Inicia("validar --tipo 'NORVA004$CTBFPG' " + NorvaLongo().string(), "interrompida");
    // The signal is sent only once a database exists, so cleanup of a half-built database is what
    // gets tested.
    ASSERT_TRUE(Aguarda([&] { return !TemporariosVazios(); }));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const Saida s = Espera(pid, "interrompida");
    // Ended by the signal itself (128 + SIGTERM through Espera), with its database still removed.
    EXPECT_EQ(s.status, 128 + SIGTERM) << s.erros;
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, CtrlCRespondidoNaoSegueAteOResultadoDeUmaValidacaoInteira) {
    IdentificaEmpresa();
    const std::string argumentos =
        "validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens " + NorvaLongo().string();
    // A full run without interruption gives the reference counts and messages for the answered
    // run.
    const Saida inteira = Roda(argumentos, "inteira");
    ASSERT_EQ(inteira.status, 1) << inteira.erros;

    // The run on a terminal of its own, answered as a user answers.
    const fs::path saida = pasta_.caminho() / "terminal.json";
    const std::string comando = Comando(argumentos) + " >" + saida.string();
    int terminal = -1;
    // forkpty gives the child a terminal of its own, so the program sees a user and asks before
    // cancelling. If the exec fails, the child exits with 127.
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
    // The terminal is drained on every check, so output still waiting there cannot stall the
    // program or the wait.
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return !TemporariosVazios(); }));
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    // The question shows the interrupt was received mid-run and the program is waiting for an
    // answer.
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return tela.find("Cancelar Validação?") != std::string::npos; })) << tela;
    // "n" plus Enter declines the cancel, so the validation has to carry on.
    ASSERT_EQ(::write(terminal, "n\n", 2), 2);
    ASSERT_TRUE(Aguarda([&] { LeTerminal(); return fim; })) << tela;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);

    // The program must end normally with the same status as the full run, and without the database
    // errors looked for below.
    ASSERT_TRUE(WIFEXITED(status)) << tela;
    EXPECT_EQ(WEXITSTATUS(status), 1) << tela;
    EXPECT_EQ(tela.find("connection shutdown"), std::string::npos) << tela;
    EXPECT_EQ(tela.find("A transação já está ativa"), std::string::npos) << tela;
    const auto esperado = nlohmann::json::parse(inteira.texto);
    const auto obtido = nlohmann::json::parse(ConteudoArquivo(saida));
    // The answered run is marked as not cancelled, and its counts and messages equal the full
    // run's, so the interruption lost and repeated nothing.
    EXPECT_EQ(obtido["arquivos"][0]["cancelou"], false);
    EXPECT_EQ(obtido["arquivos"][0]["qtd_erros"], esperado["arquivos"][0]["qtd_erros"]);
    EXPECT_EQ(obtido["arquivos"][0]["qtd_avisos"], esperado["arquivos"][0]["qtd_avisos"]);
    EXPECT_EQ(obtido["mensagens"], esperado["mensagens"]);
    EXPECT_TRUE(TemporariosVazios());
}

TEST_F(ComandoValidar, CanalPastaVaziaEConjuntoIncompletoSaoRecusados) {
    IdentificaEmpresa();
    const fs::path canal = pasta_.caminho() / "canal";
    // A named pipe with no writer: a program that opened it to read would block.
    ASSERT_EQ(::mkfifo(canal.c_str(), 0600), 0);
    const fs::path vazia = pasta_.caminho() / "vazia";
    fs::create_directories(vazia);
    // The same wording is expected for the pipe under each type that reads single files.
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
        // Without a "Hash geral" line, nothing was read or hashed before the refusal.
        EXPECT_EQ(s.texto.find("Hash geral"), std::string::npos) << c.argumentos;
    }
}

// Example tables and period files shared by the two tests that follow.
const std::string kDocfis = "2-ntx15-documentos-fiscais/limpo/";
// The table options end in a space, so the period options can be appended directly.
const std::string kTabelasDocfis = "--tabela 'NTX15$PART=" + kDocfis + "tabelas/participantes.txt' --tabela 'NTX15$PROD=" +
                                   kDocfis + "tabelas/produtos.txt' --tabela 'NTX15$UNID=" + kDocfis +
                                   "tabelas/unidades.txt' ";

TEST_F(ComandoValidar, RecusasDizemOQueEQualArquivo) {
    IdentificaEmpresa();
    // An empty file is refused both when named alone and when found inside a period folder next to
    // a valid file.
    const fs::path vazio = pasta_.Arquivo("vazio.txt", "");
    const fs::path pastaVazio = pasta_.caminho() / "pasta";
    fs::create_directories(pastaVazio);
    fs::copy_file(fs::path(ZOT_EXEMPLOS) / "9-previdencia-posicional/limpo/2012/contribuicoes.txt",
                  pastaVazio / "contribuicoes.txt");
    fs::copy_file(vazio, pastaVazio / "vazio.txt");
    const std::string fixo = "validar --tipo 'PREVCOMPL$FIXO' ";
    const std::string ctrb = "9-previdencia-posicional/limpo/2012/contribuicoes.txt";
    struct Caso {
        std::string argumentos;
        std::string mensagem;
    } casos[] = {
        // Arguments the type cannot use are refused, not ignored.
        {fixo + "--periodo 2012 --arquivo 'PREVF$CTRB=" + ctrb + "' " + ctrb,
         "o arquivo " + ctrb + " não pertence a nenhum período"},
        {fixo + "--tabela 'NTX15$PART=x.txt' --periodo 2012 --arquivo 'PREVF$CTRB=" + ctrb + "'",
         "--tabela não se aplica a um tipo 9"},
        {"validar --tipo 'AUTENTICA$ARQ' --periodo 2012 0-autenticacao", "--periodo não se aplica a um tipo 0"},
        {fixo + "--sem-movimento 2012 --arquivo 'PREVF$CTRB=" + ctrb + "'", "o período sem movimento 2012 não tem arquivos"},
        // The record types are named when one is not of the type.
        {fixo + "--periodo 2012 --arquivo 'NTX15$NFCB=" + ctrb + "'",
         "tipo de registro NTX15$NFCB não pertence a este tipo de validação (tipos de registro: PREVF$CTRB, "},
        // The refused file is named, with the real reason, by --arquivo and by --pasta-periodo.
        {fixo + "--periodo 2012 --arquivo 'PREVF$CTRB=" + vazio.string() + "'", vazio.string() + "\n\nO arquivo está vazio!"},
        {fixo + "--pasta-periodo 2012=" + pastaVazio.string(), (pastaVazio / "vazio.txt").string() + "\n\nO arquivo está vazio!"},
        {"validar --tipo 'NORVA004$CTB' " + vazio.string(), vazio.string() + "\n\n"},
        {"validar --tipo 'NORVA004$CTB' " + pastaVazio.string(),
         "O arquivo " + pastaVazio.string() + " não é um arquivo comum (pasta, dispositivo ou canal)"},
    };
    // Each refusal has status 2, the message on stderr, nothing on stdout and no database left
    // behind.
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, 2) << c.argumentos << "\n" << s.erros;
        EXPECT_NE(s.erros.find(c.mensagem), std::string::npos) << c.argumentos << "\n" << s.erros;
        EXPECT_EQ(s.texto, "") << c.argumentos;
        EXPECT_TRUE(TemporariosVazios()) << c.argumentos;
    }
}

TEST_F(ComandoValidar, NorvaDeOutraEmpresaNaoSubstituiARegistroSemPedido) {
    // Registers another company, with a technician, so the record holds more than the NORVA file
    // could bring.
    ASSERT_EQ(Roda("empresa --cnpj 11222333000181 --nome OUTRA --uf RJ --contato-nome ANA --contato-cpf 52998224725 "
                   "--tecnico-nome BETO").status,
              0);
    // Snapshot of the record to check, byte for byte, that the refused run left it untouched.
    const std::string antes = ConteudoArquivo(home_ / "Empresa.cds");
    const std::string norva = "1-norva/limpo/norva_004_CTB_2013.txt";
    // --sim alone does not allow replacing the company. The refusal names the file, the CNPJ found
    // in it, and the option that would allow it.
    Saida s = Roda("--sim validar --tipo 'NORVA004$CTB' " + norva);
    EXPECT_EQ(s.status, 2);
    EXPECT_NE(s.erros.find(norva + "\n\nO CNPJ existente no arquivo (12345678000195) é de outra empresa"),
              std::string::npos)
        << s.erros;
    EXPECT_NE(s.erros.find("--substituir-empresa"), std::string::npos);
    EXPECT_EQ(ConteudoArquivo(home_ / "Empresa.cds"), antes);

    // With --substituir-empresa the same file runs, and the record now carries the file's CNPJ.
    s = Roda("--sim validar --tipo 'NORVA004$CTB' --substituir-empresa " + norva);
    EXPECT_EQ(s.status, 0) << s.erros;
    EXPECT_NE(ConteudoArquivo(home_ / "Empresa.cds").find("12345678000195"), std::string::npos);
}

TEST_F(ComandoValidar, SemMovimentoSemSimEJsonSemMarcadores) {
    // --sem-movimento is itself the confirmation: no --sim, no terminal.
    IdentificaEmpresa();
    // No --sim is given and stdin is not a terminal, yet the period without movement is accepted.
    const Saida s = Roda("validar --tipo 'NTX15$DOCFIS' " + kTabelasDocfis + "--periodo 202301 --arquivo 'NTX15$NFCB=" +
                         kDocfis + "202301/documentos.txt' --arquivo 'NTX15$NFIT=" + kDocfis +
                         "202301/itens.txt' --sem-movimento 202302 --formato json");
    ASSERT_EQ(s.status, 0) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    EXPECT_EQ(j["situacao"], "sem_erros");
    // Period 202301 comes from the files, and 202302 is added by --sem-movimento after it.
    ASSERT_EQ(j["periodos"].size(), 2u);
    const auto& sm = j["periodos"][1];
    EXPECT_EQ(sm["periodo"], "202302");
    // A period without movement has an empty state registration in the JSON.
    EXPECT_EQ(sm["inscricao_estadual"], "");
    EXPECT_EQ(sm["sem_movimento"], true);
    EXPECT_EQ(sm["status_texto"], "sem movimento");
    EXPECT_EQ(j["periodos"][0]["sem_movimento"], false);
    EXPECT_EQ(j["periodos"][0]["status_texto"], "confirmar totais");
    EXPECT_EQ(j["periodos"][0]["base_dados"], nullptr);  // removed at the end: not named
    EXPECT_EQ(j["mensagens"], nlohmann::json::array());  // findings always come in JSON
    EXPECT_EQ(j["arquivos"][3]["arquivo"], kDocfis + "202301/documentos.txt");  // as given
}

TEST_F(ComandoValidar, InscricaoEstadualComOsLiteraisDaMascara) {
    // The company is registered with "--varias-ie sim", and the registration is given after the
    // period, following a $.
    IdentificaEmpresa("--varias-ie sim");
    const Saida s = Roda("validar --tipo 'NTX15$DOCFIS' " + kTabelasDocfis + "--periodo '202301$110.042.490.114' "
                         "--arquivo 'NTX15$NFCB=" + kDocfis + "202301/documentos.txt' --arquivo 'NTX15$NFIT=" +
                         kDocfis + "202301/itens.txt' --formato json");
    ASSERT_EQ(s.status, 0) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    EXPECT_EQ(j["periodos"][0]["inscricao_estadual"], "110042490114");
}

TEST_F(ComandoValidar, JsonDeUmaRecusaEDeCaminhosQueNaoSaoUtf8) {
    // A refusal in JSON still goes to stdout, as a single object with the situation and the
    // message.
    Saida s = Roda("validar --tipo 'NAO$EXISTE' --formato json x.txt");
    EXPECT_EQ(s.status, 2);
    auto j = nlohmann::json::parse(s.texto);
    EXPECT_EQ(j["situacao"], "recusado");
    EXPECT_EQ(j["mensagem"], "tipo de validação desconhecido: NAO$EXISTE (veja \"zotvalid tipos\")");

    // Byte 0xE9 is not valid UTF-8 on its own. With the '%' next to it, the name checks how the
    // JSON escapes a path.
    const fs::path latin1 = pasta_.Arquivo(std::string("rel\xE9") + "%.txt", "abc");
    s = Roda("validar --tipo 'AUTENTICA$ARQ' --formato json '" + latin1.string() + "'");
    ASSERT_EQ(s.status, 0) << s.erros;
    j = nlohmann::json::parse(s.texto);
    // The invalid byte becomes %E9 and the literal '%' becomes %25, so "rel\xE9%.txt" is reported
    // as "rel%E9%25.txt" and no escape is ambiguous.
    EXPECT_EQ(j["arquivos"][0]["arquivo"], (pasta_.caminho() / "rel%E9%25.txt").string());
    EXPECT_EQ(j["hash_geral"], "90015098-3cd24fb0-d6963f7d-28e17f72");  // the form the text prints
}

TEST_F(ComandoValidar, TextoAlinhadoEMensagensAgrupadas) {
    IdentificaEmpresa();
    // --agrupar prints one line per file and message code instead of one line per finding.
    const Saida s = Roda("validar --tipo 'PREVCOMPL$CSV' --agrupar --pasta-periodo 202302=8-previdencia-csv/com-erros/202302");
    ASSERT_EQ(s.status, 1) << s.erros;
    // Accented texts take as many columns as plain ones.
    EXPECT_NE(s.texto.find("Período                  Situação             Arquivos   Avisos    Erros\n"
                           "Fevereiro/2023           confirmar totais            2        0        5\n"),
              std::string::npos)
        << s.texto;
    // Grouped lines carry the file path, the severity and the code, separated by " | ".
    EXPECT_NE(s.texto.find("8-previdencia-csv/com-erros/202302/contribuicoes.csv | E | 1026 | "), std::string::npos)
        << s.texto;
    EXPECT_NE(s.texto.find("8-previdencia-csv/com-erros/202302/resgates.csv | E | 6201 | Valor líquido difere do valor "
                           "bruto menos o imposto retido | 1 | 2\n"),
              std::string::npos)
        << s.texto;
}

TEST_F(ComandoValidar, LeiauteDoUsuarioComOutroTamanho) {
    IdentificaEmpresa();
    // A user layout of PREVF$CTRB: the standard fields where they stand and
    // ten more characters at the end of the line.
    {
        // Opens the layout database that the copied program folder holds in Config.
        auto conexao = Conexao::Conecta(ParametrosDe(home_ / "Config" / "layout.dat"));
        ASSERT_TRUE(Ok(conexao));
        // Each pair is a 1-based start and a length, and the fields are contiguous. For example, 1
        // + 14 = 15 and 15 + 20 = 35, while FOLGA covers 192 to 201, so each line grows by ten
        // characters.
        const std::pair<const char*, std::pair<int, int>> campos[] = {
            {"CNPJ_ESTAB", {1, 14}},    {"COD_PLANO", {15, 20}},    {"CPF_PARTIC", {35, 11}},
            {"PIS_PARTIC", {46, 11}},   {"NOME_PARTIC", {57, 60}},  {"COMPETENCIA", {117, 6}},
            {"DT_PAGTO", {123, 8}},     {"TIPO_CONTRIB", {131, 1}}, {"VR_CONTR", {132, 15}},
            {"VR_CARRE", {147, 15}},    {"VR_CONT_PF", {162, 15}},  {"VR_CARR_PF", {177, 15}},
            {"FOLGA", {192, 10}}};
        std::string script;
        int ordem = 0;
        // Rows are numbered 1 to 13 in table order, all under the user layout PREVF$CTRB&LARGO.
        for (const auto& [campo, posicao] : campos)
            script += "INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB&LARGO', " + std::to_string(++ordem) + ", '" + campo +
                      "', '', 'C', " + std::to_string(posicao.first) + ", " + std::to_string(posicao.second) + ", 0);\n";
        ASSERT_TRUE(Ok(ExecutaScript(conexao.valor(), script)));
    }
    std::string largo;
    std::istringstream limpo(ConteudoArquivo(fs::path(ZOT_EXEMPLOS) / "9-previdencia-posicional/limpo/2012/contribuicoes.txt"));
    // Each line drops its last character, the carriage return getline leaves on a CRLF line, and
    // gets ten spaces plus CRLF. The standard fields stay at their columns.
    for (std::string linha; std::getline(limpo, linha);) largo += linha.substr(0, linha.size() - 1) + "          \r\n";
    const fs::path arquivo = pasta_.Arquivo("largo.txt", largo);

    const std::string argumentos =
        "validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 --arquivo 'PREVF$CTRB=" + arquivo.string() + "'";
    // Under the standard layout the longer lines are refused outright.
    EXPECT_EQ(Roda(argumentos).status, 2);  // the standard layout does not take it
    // Naming the user layout for the record type lets the file run. The status may be 0 or 1, but
    // never a refusal.
    const Saida s = Roda(argumentos + " --leiaute 'PREVF$CTRB=LARGO'");
    EXPECT_NE(s.status, 2) << s.erros;
    EXPECT_NE(s.texto.find("largo.txt"), std::string::npos) << s.texto;
}

// The README's examples of "validar", read from the README itself and run as
// written in a folder holding the files they name (taken from examples/).
TEST_F(ComandoValidar, ExemplosDoReadmeRodamComoEscritos) {
    // "zotvalid" examples run in a folder of their own; "./zot" ones from the
    // repository root, in order.
    std::vector<std::string> exemplos, daRaiz;
    // The README is read from beside the examples folder, so the examples tested are always the
    // ones it currently shows.
    std::istringstream readme(ConteudoArquivo(fs::path(ZOT_EXEMPLOS) / ".." / "README.md"));
    std::string atual;
    for (std::string linha; std::getline(readme, linha);) {
        // Examples start on lines indented four spaces with "zotvalid " or "./zot ". Any other
        // line outside an example is skipped.
        if (atual.empty() && linha.rfind("    zotvalid ", 0) != 0 && linha.rfind("    ./zot ", 0) != 0) continue;
        atual += linha.substr(linha.find_first_not_of(' ')) + "\n";
        // A trailing backslash continues the example on the next line, and any other line ends it.
        if (linha.empty() || linha.back() != '\\') {
            // A '#' starts a shell comment, which is cut off, and the trailing spaces and line
            // breaks are trimmed.
            std::string exemplo = atual.substr(0, atual.find('#'));
            exemplo.erase(exemplo.find_last_not_of(" \n") + 1);
            // "./zot " examples lose the "./", so they call the shell function defined below
            // instead of a file.
            if (exemplo.rfind("./zot ", 0) == 0)
                daRaiz.push_back(exemplo.substr(2));
            else
                exemplos.push_back(exemplo);
            atual.clear();
        }
    }
    // The counts pin the README: adding or removing an example fails here until the test is
    // updated.
    ASSERT_EQ(exemplos.size(), 3u);
    ASSERT_EQ(daRaiz.size(), 3u);

    const fs::path trabalho = pasta_.caminho() / "trabalho", e = ZOT_EXEMPLOS;
    const fs::path docfis = e / "2-ntx15-documentos-fiscais/limpo";
    // The working folder holds the files the examples name, copied from the example files.
    fs::create_directories(trabalho / "202302");
    fs::copy(e / "0-autenticacao", trabalho / "arquivos", fs::copy_options::recursive);
    fs::copy_file(e / "0-autenticacao/documento_002.txt", trabalho / "outro.pdf");
    fs::copy_file(e / "1-norva/limpo/norva_004_CTB_2013.txt", trabalho / "ecd_2013.txt");
    fs::copy(docfis / "tabelas", trabalho / "tabelas", fs::copy_options::recursive);
    fs::copy(docfis / "202301", trabalho / "202301", fs::copy_options::recursive);
    fs::copy(docfis / "202301", trabalho / "202302", fs::copy_options::recursive);  // dated January: findings

    for (const auto& exemplo : exemplos) {
        const fs::path saida = pasta_.caminho() / "saida.txt", erros = pasta_.caminho() / "erros.txt";
        // zotvalid becomes a shell function running the built program on this program folder in a
        // UTF-8 locale. "$@" passes the example's arguments unchanged.
        const std::string comando = "cd '" + trabalho.string() + "' && zotvalid() { LC_ALL=pt_BR.UTF-8 " +
                                    "ASAN_OPTIONS=detect_leaks=0 ZOT_HOME='" + home_.string() + "' " +
                                    ZOT_PROGRAMA + " \"$@\"; } && " + exemplo + " >" + saida.string() + " 2>" +
                                    erros.string() + " </dev/null";
        const int status = std::system(comando.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // Status 1 is allowed, since findings are an expected outcome of a README example. Only a
        // refusal fails.
        EXPECT_LE(WEXITSTATUS(status), 1) << exemplo << ConteudoArquivo(erros);
        if (exemplo.find("--formato json") != std::string::npos) {
            const auto j = nlohmann::json::parse(ConteudoArquivo(saida));
            // The JSON example covers three periods, the last of them without movement.
            EXPECT_EQ(j["periodos"].size(), 3u);
            EXPECT_EQ(j["periodos"][2]["sem_movimento"], true);
        }
    }

    // The root stands in for the repository's: its examples, and what the
    // run writes stays in the test's folder.
    const fs::path raiz = pasta_.caminho() / "raiz";
    fs::create_directories(raiz);
    // The root sees the examples through a symlink, so what the examples write lands in the test's
    // folder.
    fs::create_directory_symlink(e, raiz / "examples");
    for (const auto& exemplo : daRaiz) {
        const fs::path erros = pasta_.caminho() / "erros.txt";
        const std::string comando = "cd '" + raiz.string() + "' && zot() { LC_ALL=pt_BR.UTF-8 " +
                                    "ASAN_OPTIONS=detect_leaks=0 ZOT_HOME='" + home_.string() + "' " +
                                    ZOT_PROGRAMA + " \"$@\"; } && " + exemplo + " >/dev/null 2>" + erros.string() +
                                    " </dev/null";
        const int status = std::system(comando.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // The root examples run in order and must all end with status 0, since later ones use what
        // earlier ones wrote.
        EXPECT_EQ(WEXITSTATUS(status), 0) << exemplo << ConteudoArquivo(erros);
    }
    // The root examples leave saved table and period files, each with its .fmt, plus a printed
    // receipt in the root and a declaration ready to send.
    const fs::path gravados = home_ / "Gravados/NTX15DF-12345678000195-202301";
    for (const char* codigo : {"PART", "PROD", "UNID", "NFCB", "NFIT"})
        for (const char* extensao : {".txt", ".fmt"})
            EXPECT_TRUE(fs::exists(gravados / (std::string("ZOT-NTX15DF-12345678000195-202301-") + codigo + extensao)))
                << codigo << extensao;
    EXPECT_TRUE(fs::exists(raiz / "recibo.pdf"));
    EXPECT_TRUE(fs::exists(home_ / "Trelix/Gravadas/12345678000195-ZOT-21-202301-ORIGI.dec"));
}

}  // namespace
}  // namespace zot::teste
