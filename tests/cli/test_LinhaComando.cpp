// The zotvalid program's empresa and hash commands, run as a user runs them
// on a program folder of their own.
#include "app/Empresa.h"
#include "PastaTemporaria.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using namespace zot;
using zot::teste::PastaTemporaria;
using zot::teste::ConteudoArquivo;
namespace fs = std::filesystem;

namespace {


// Wraps text in single quotes for the shell, so spaces, "$" and other shell characters reach the
// program literally. Each quote inside the text closes the quoted run, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string Aspas(const std::string& t) {
    std::string r = "'";
    for (char c : t) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Result of one run of the program. status holds the exit code, or -1 when the program ended
// without exiting, for example on a signal. saida and erro hold what it wrote to standard output
// and standard error.
struct Execucao {
    int status = -1;
    std::string saida;
    std::string erro;
};

// Each test gets a "programa" folder inside its temporary folder and passes it with --pasta. The
// folder is seeded with two data files from the built program folder. It starts with no
// Empresa.cds, so the first empresa run finds no company.
class LinhaComando : public ::testing::Test {
protected:
    // create_directories must come first because copy_file does not create missing parent folders.
    void SetUp() override {
        const fs::path construida = ZOT_HOME_CONSTRUIDA;
        fs::create_directories(programa() / "Config");
        fs::copy_file(construida / "regras30.dat", programa() / "regras30.dat");
        fs::copy_file(construida / "Config" / "layout.dat", programa() / "Config" / "layout.dat");
    }

    // Derived from pasta_ on every call, so SetUp, Executa and EmpresaGravada all use the same
    // folder.
    fs::path programa() const { return pasta_.caminho() / "programa"; }

    // Builds one shell line: the optional `ambiente` prefix, then the locale and leak-check
    // settings as environment assignments, then the quoted program, folder and arguments.
    // `ambiente` is joined directly before "LC_ALL=", so it must end with a space, as in "env -u
    // DISPLAY ... ".
    Execucao Executa(const std::vector<std::string>& argumentos, const std::string& localidade = "pt_BR.UTF-8",
                     const std::string& ambiente = "") {
        std::string comando = ambiente + "LC_ALL=" + localidade + " ASAN_OPTIONS=detect_leaks=0 " + Aspas(ZOT_PROGRAMA) + " --pasta " +
                              Aspas(programa().string());
        for (const auto& a : argumentos) comando += " " + Aspas(a);
        // Both files are overwritten on each call, so only the latest run is read back.
        const fs::path saida = pasta_.caminho() / "saida.txt", erro = pasta_.caminho() / "erro.txt";
        // Standard input comes from /dev/null, so any question the program asks gets no answer
        // instead of waiting.
        comando += " >" + Aspas(saida.string()) + " 2>" + Aspas(erro.string()) + " </dev/null";
        const int status = std::system(comando.c_str());
        Execucao e;
        // WIFEXITED is false when the process was killed by a signal. -1 then matches none of the
        // statuses the tests expect.
        e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        e.saida = ConteudoArquivo(saida);
        e.erro = ConteudoArquivo(erro);
        return e;
    }

    // Loads Empresa.cds the way the program stores it. The load result is checked with EXPECT, so
    // a failure is reported while the test goes on with whatever the optional holds.
    std::optional<Empresa> EmpresaGravada() {
        std::optional<Empresa> e;
        EXPECT_TRUE(ArquivoEmpresa(programa() / "Empresa.cds").Carrega(e).ok());
        return e;
    }

    PastaTemporaria pasta_;
};

}  // namespace

// With no company file, the command only reports that none is set. After the second run, the
// record holds normalized values: the CNPJ and CPF without masks, the name and UF upper-cased
// (accented letters included), and "sim" stored as true. The third run shows what was stored.
TEST_F(LinhaComando, EmpresaMostradaEGravada) {
    Execucao e = Executa({"empresa"});
    EXPECT_EQ(e.status, 0) << e.erro;
    EXPECT_EQ(e.saida, "Empresa não identificada.\n");

    // Options are accepted both as "--opt value" and as "--opt=value", as --contato-cpf shows.
    e = Executa({"empresa", "--cnpj", "11.222.333/0001-81", "--nome", "Comércio de grãos", "--uf", "sp",
                 "--contato-nome", "Maria", "--contato-cpf=529.982.247-25", "--varias-ie", "sim"});
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_NE(e.saida.find("11.222.333/0001-81"), std::string::npos) << e.saida;
    auto gravada = EmpresaGravada();
    ASSERT_TRUE(gravada);
    EXPECT_EQ(gravada->CNPJ, "11222333000181");
    EXPECT_EQ(gravada->Nome, "COMÉRCIO DE GRÃOS");
    EXPECT_EQ(gravada->UF, "SP");
    EXPECT_EQ(gravada->Contato_Cpf, "52998224725");
    EXPECT_TRUE(gravada->Varias_IE);

    e = Executa({"empresa"});
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(e.saida.find("COMÉRCIO DE GRÃOS"), std::string::npos);
    // The labels are padded to a fixed column, so this match is exact, spaces included.
    EXPECT_NE(e.saida.find("Mais de uma Inscrição Estadual:   Sim"), std::string::npos) << e.saida;
}

// An alphanumeric CNPJ typed in lower case with its mask is stored upper
// case without the mask and shown with letters in the mask.
TEST_F(LinhaComando, EmpresaComCnpjAlfanumerico) {
    Execucao e = Executa({"empresa", "--cnpj", "12.abc.345/01de-35", "--nome", "A", "--uf", "SP", "--contato-nome",
                          "M", "--contato-cpf", "52998224725"});
    ASSERT_EQ(e.status, 0) << e.erro;
    // The displayed line is matched whole, from the padded label to the newline. This shows the
    // letters were upper-cased and placed inside the mask.
    EXPECT_NE(e.saida.find("CNPJ/CPF:                         12.ABC.345/01DE-35\n"), std::string::npos) << e.saida;
    EXPECT_EQ(EmpresaGravada()->CNPJ, "12ABC34501DE35");

    // The successor of the same root, letters included, is the same company.
    e = Executa({"empresa", "--sucedida", "sim", "--cnpj-sucessora", "12abc345000269", "--data-evento", "02/05/2027",
                 "--tipo-evento", "03"});
    // Refused input exits with 2 and a single message line on standard error.
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.erro, "CNPJ da sucessora deve ser diferente do CNPJ do Estabelecimento!\n");
    // A letter in the last position makes the CNPJ invalid. The next check shows the stored CNPJ
    // did not change.
    e = Executa({"empresa", "--cnpj", "12ABC34501DE3A"});
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.erro, "CNPJ inválido!\n");
    EXPECT_EQ(EmpresaGravada()->CNPJ, "12ABC34501DE35");
}

// A full valid company is saved first, so every case below is compared against the same file
// bytes.
TEST_F(LinhaComando, EmpresaRecusadaNaoMudaNada) {
    ASSERT_EQ(Executa({"empresa", "--cnpj", "11222333000181", "--nome", "A", "--uf", "SP", "--contato-nome", "M",
                       "--contato-cpf", "52998224725"})
                  .status,
              0);
    const std::string antes = ConteudoArquivo(programa() / "Empresa.cds");
    // Each case changes one thing from a valid value. ...182 and 52998224724 differ from the saved
    // CNPJ and CPF only in the last digit. The 12-digit CNPJ is too short. 61 letters is one more
    // than the 60 allowed. The successor shares the root 11222333 with the company. 31/02 is not a
    // real date. A CPF given as --cnpj makes the company a natural person. The last two cases are
    // usage errors with the "zotvalid empresa:" prefix.
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"empresa", "--cnpj", "11222333000182"}, "CNPJ inválido!"},
        {{"empresa", "--cnpj", "112223330001"}, "CNPJ/CPF com tamanho inválido!"},
        {{"empresa", "--contato-cpf", "52998224724"}, "CPF inválido!"},
        {{"empresa", "--contato-nome", ""}, "Deve ser informado o nome do responsável ou preposto"},
        {{"empresa", "--uf", "XX"}, "UF inválida: XX"},
        {{"empresa", "--nome", std::string(61, 'A')}, "O campo \"Razão Social/Nome\" aceita no máximo 60 caracteres."},
        {{"empresa", "--sucedida", "sim"}, "É necessário informar o CNPJ da empresa sucessora!"},
        {{"empresa", "--sucedida", "sim", "--cnpj-sucessora", "11222333000262", "--data-evento", "02/05/2014",
          "--tipo-evento", "03"},
         "CNPJ da sucessora deve ser diferente do CNPJ do Estabelecimento!"},
        {{"empresa", "--data-evento", "31/02/2014"}, "Data do Evento inválida: 31/02/2014 (use dd/mm/aaaa)"},
        {{"empresa", "--cnpj", "52998224725", "--tecnico-nome", "X"}, "A opção --tecnico-nome não se aplica a pessoa física."},
        {{"empresa", "--varias-ie", "talvez"}, "Valor inválido para --varias-ie: talvez (use sim ou nao)"},
        {{"empresa", "--cor", "azul"}, "zotvalid empresa: opção desconhecida: --cor"},
        {{"empresa", "--nome"}, "zotvalid empresa: --nome precisa de um valor"},
    };
    // Each message is also streamed into the failure report, so a failing case names itself.
    for (const auto& [argumentos, mensagem] : casos) {
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 2) << mensagem;
        EXPECT_EQ(e.erro, mensagem + "\n");
        // The raw file bytes are compared, not the parsed record, so any rewrite of the file
        // counts as a change.
        EXPECT_EQ(ConteudoArquivo(programa() / "Empresa.cds"), antes) << mensagem;
    }
}

TEST_F(LinhaComando, EmpresaPessoaFisicaEArquivosAguardandoTransmissao) {
    ASSERT_EQ(Executa({"empresa", "--cnpj", "11222333000181", "--nome", "A", "--uf", "SP", "--contato-nome", "M",
                       "--contato-cpf", "52998224725", "--industrial", "sim"})
                  .status,
              0);
    fs::create_directories(programa() / "Trelix" / "Gravadas");
    // Only the file's presence and name matter here; its content is one byte.
    std::ofstream(programa() / "Trelix" / "Gravadas" / "11222333000181-ZOT-01-201303-00001.dec") << "x";
    const Execucao e = Executa({"empresa", "--cnpj", "529.982.247-25", "--nome", "joão"});
    ASSERT_EQ(e.status, 0) << e.erro;
    // rfind with position 0 can only match at the start, so this checks that standard error begins
    // with the warning.
    EXPECT_EQ(e.erro.rfind("A alteração de qualquer informação nesta janela não irá afetar os arquivos já\n", 0), 0u)
        << e.erro;
    const auto gravada = EmpresaGravada();
    EXPECT_EQ(gravada->Contato_Nome, "JOÃO");
    EXPECT_EQ(gravada->Contato_Cpf, "52998224725");
    EXPECT_FALSE(gravada->QUALTO_EstabIndustrial);
}

// Help for the program and for each command exits with 0, goes to standard output in Portuguese
// and leaves standard error empty. The inner loop fails if any listed English word appears
// anywhere in the help text.
TEST_F(LinhaComando, AjudaDeCadaComandoEmPortugues) {
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--help"}, "Uso: zotvalid [OPÇÕES] [COMANDO]"},
        {{"ajuda"}, "Comandos:"},
        {{"empresa", "--help"}, "--contato-cpf CPF"},
        {{"validar", "--help"}, "--pasta-periodo P[$IE]=PASTA"},
        {{"tipos", "--help"}, "Uso: zotvalid tipos [OPÇÕES] [ID_TIPO]"},
        {{"hash", "--help"}, "--versao-recibo 3.2.0"},
    };
    for (const auto& [argumentos, procurado] : casos) {
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 0) << argumentos[0];
        EXPECT_NE(e.saida.find(procurado), std::string::npos) << e.saida;
        for (const char* ingles : {"Usage", "Options", "OPTIONS", "REQUIRED", "Positionals", "SUBCOMMAND", "TEXT",
                                   "Subcommands", "Print this help"})
            EXPECT_EQ(e.saida.find(ingles), std::string::npos) << ingles << " em\n" << e.saida;
        EXPECT_EQ(e.erro, "");
    }
}

// Without a command the program opens its window; without a display it says
// how to get one, or to use the commands.
TEST_F(LinhaComando, SemComandoESemTelaExplicaOQueFazer) {
    // env -u removes the three display variables, so the run has no display. The prefix ends with
    // a space, as Executa requires.
    const Execucao e = Executa({}, "pt_BR.UTF-8", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ");
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.erro.find("não há tela para abrir a janela do programa"), std::string::npos) << e.erro;
    EXPECT_NE(e.erro.find("zotvalid --help"), std::string::npos) << e.erro;
    EXPECT_EQ(e.saida, "");
}

// The program reads and writes numbers and dates itself: no locale stops it.
TEST_F(LinhaComando, TiposEmQualquerLocalidade) {
    // The plain C locale is included, and the accented description is still expected byte for
    // byte.
    for (const char* localidade : {"C.UTF-8", "C", "en_US.UTF-8", "pt_BR.UTF-8"}) {
        const Execucao e = Executa({"tipos"}, localidade);
        EXPECT_EQ(e.status, 0) << localidade << e.erro;
        EXPECT_NE(e.saida.find("  NTX15$DOCFIS     Documentos fiscais de entradas e saídas"), std::string::npos)
            << localidade << e.saida;
    }
}

// A type's record types are listed in padded columns: kind (table or period), record length, and
// whether each is required or optional with its dependencies. A CSV type is shown as "delimitado".
// An unknown type is a usage error with status 2.
TEST_F(LinhaComando, TiposDeRegistroDeUmTipo) {
    Execucao e = Executa({"tipos", "NTX15$DOCFIS"});
    ASSERT_EQ(e.status, 0) << e.erro;
    EXPECT_NE(e.saida.find("NTX15$UNID       Tabela de unidades de medida                                  tabela    "
                           "69 carac.   exigido por NTX15$NFIT\n"),
              std::string::npos)
        << e.saida;
    EXPECT_NE(e.saida.find("NTX15$NFIT       Itens dos documentos fiscais                                  período   "
                           "188 carac.  opcional; requer NTX15$NFCB, NTX15$PROD, NTX15$UNID\n"),
              std::string::npos)
        << e.saida;
    e = Executa({"tipos", "PREVCOMPL$CSV"});
    EXPECT_NE(e.saida.find("PREVC$CTRB "), std::string::npos) << e.saida;
    EXPECT_NE(e.saida.find("delimitado"), std::string::npos) << e.saida;
    // Aspas keeps "$EXISTE" from being expanded by the shell, so the program receives the name as
    // typed.
    e = Executa({"tipos", "NAO$EXISTE"});
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.erro, "zotvalid tipos: tipo de validação desconhecido: NAO$EXISTE (veja \"zotvalid tipos\")\n");
}

// Usage errors exit with 2, write exactly the expected message to standard error and nothing to
// standard output. For an option typed as "--cor=azul", only "--cor" is named. An unknown command
// gets a second line pointing to --help.
TEST_F(LinhaComando, ErroDeUsoEmPortugues) {
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"comando-novo"}, "zotvalid: comando desconhecido: comando-novo\nUse \"zotvalid --help\" para ver os comandos."},
        {{"validar", "--tipo", "A", "--tipo", "B"}, "zotvalid validar: --tipo só pode ser informada uma vez"},
        {{"validar", "--tipo"}, "zotvalid validar: --tipo precisa de um valor"},
        {{"hash", "--cor=azul", "a.txt"}, "zotvalid hash: opção desconhecida: --cor"},
        {{"tipos", "A", "B"}, "zotvalid tipos: argumento inesperado: B"},
        {{"--sim", "--nao", "tipos"}, "zotvalid: use --sim ou --nao, não ambas"},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 2) << mensagem;
        EXPECT_EQ(e.erro, mensagem + "\n");
        EXPECT_EQ(e.saida, "");
    }
}

// A folder expands recursively to its files, listed as a, then sub/b, then the separate c.txt. The
// hidden ".oculto" is not listed. b.txt repeats a's hash, so the general hash is built from hashA
// and hashC once each. hashA sorts before hashC, so this case cannot tell input order from sorted
// order.
TEST_F(LinhaComando, HashDosArquivosEDoConjunto) {
    const fs::path a = pasta_.Arquivo("entrega/a.txt", "abc");
    pasta_.Arquivo("entrega/sub/b.txt", "abc");  // the same content counts once
    pasta_.Arquivo("entrega/.oculto", "x");
    const fs::path c = pasta_.Arquivo("c.txt", "");
    // hashA is the expected hash of the content "abc" shared by a.txt and b.txt. hashC is the
    // expected hash of the empty c.txt.
    const std::string hashA = "900150983cd24fb0d6963f7d28e17f72", hashC = "d41d8cd98f00b204e9800998ecf8427e";

    Execucao e = Executa({"hash", (pasta_.caminho() / "entrega").string(), c.string()});
    ASSERT_EQ(e.status, 0) << e.erro;
    // MD5 of hashA + hashC
    EXPECT_EQ(e.saida, hashA + "  " + a.string() + "\n" + hashA + "  " + (pasta_.caminho() / "entrega/sub/b.txt").string() +
                           "\n" + hashC + "  " + c.string() + "\nHash geral: 2c69a138-37f98650-84354f29-aea77b1a\n");

    // The general hash is printed as four dash-separated groups of eight hex digits. Here it is
    // hashA split that way.
    e = Executa({"hash", a.string()});  // one file: its own hash
    EXPECT_NE(e.saida.find("Hash geral: 90015098-3cd24fb0-d6963f7d-28e17f72\n"), std::string::npos) << e.saida;

    e = Executa({"hash", "--versao-recibo", "3.2.0", "--tipo-arquivo", "1", a.string()});
    // MD5 of "1" + hashA
    EXPECT_NE(e.saida.find("Hash geral: d49eee06-a4cd5232-a89ee85a-6ce53dbd\n"), std::string::npos) << e.saida;
}

// Each refused hash call exits with 2, prints nothing to standard output, and writes exactly one
// message line. --tipo-arquivo and --versao-recibo 3.2.0 each require the other, and 5 is not one
// of the allowed codes.
TEST_F(LinhaComando, HashRecusado) {
    const fs::path a = pasta_.Arquivo("a.txt", "abc");
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"hash"}, "zotvalid hash: informe os arquivos ou pastas"},
        {{"hash", (pasta_.caminho() / "nada.txt").string()},
         "Arquivo ou pasta não encontrado: " + (pasta_.caminho() / "nada.txt").string()},
        {{"hash", "--tipo-arquivo", "1", a.string()}, "zotvalid hash: --tipo-arquivo só se aplica a --versao-recibo 3.2.0"},
        {{"hash", "--versao-recibo", "3.2.0", a.string()},
         "zotvalid hash: --versao-recibo 3.2.0 precisa de --tipo-arquivo 1, 2, 8 ou 0"},
        {{"hash", "--versao-recibo", "3.2.0", "--tipo-arquivo", "5", a.string()},
         "zotvalid hash: --tipo-arquivo deve ser 1 (NORVA), 2 (NTX), 8 (CSV) ou 0 (sem validação)"},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 2) << mensagem;
        EXPECT_EQ(e.erro, mensagem + "\n");
        EXPECT_EQ(e.saida, "");
    }
}

// A command that changed the company record and could not write it at its
// end says so and fails; the file keeps what it held.
TEST_F(LinhaComando, GravacaoFinalQueFalhaRecusaOComando) {
    // The file starts as a table with no records. A folder named Empresa.cds.novo blocks the new
    // file, so the command's final write fails. The original must still hold the empty table
    // afterwards.
    const std::string semEmpresa = "{\"tabela\": \"Empresa\", \"registros\": []}\n";
    const fs::path empresa = programa() / "Empresa.cds";
    fs::create_directory(programa() / "temp");
    // Both the empresa command and a validation that fills the record reach the same final write.
    const std::vector<std::string> comandos[] = {
        {"empresa", "--cnpj", "11222333000181", "--nome", "A", "--uf", "SP", "--contato-nome", "M", "--contato-cpf",
         "52998224725"},
        // The NORVA file fills the record.
        {"--sim", "validar", "--tipo", "NORVA004$CTB", std::string(ZOT_EXEMPLOS) + "/1-norva/limpo/norva_004_CTB_2013.txt"},
    };
    for (const auto& argumentos : comandos) {
        // Labels any failure with the first two arguments: "empresa --cnpj" or "--sim validar".
        SCOPED_TRACE(argumentos[0] + " " + argumentos[1]);
        // Rewritten on each pass, so each command starts from the same empty table.
        std::ofstream(empresa, std::ios::binary) << semEmpresa;
        // On the second pass the folder already exists. create_directory then returns false
        // without throwing.
        fs::create_directory(programa() / "Empresa.cds.novo");  // the new file cannot be created
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 2) << e.erro;
        // Only the prefix is matched, because the system's reason follows ": " and can vary.
        EXPECT_NE(e.erro.find("Não foi possível gravar o arquivo " + empresa.string() + ": "), std::string::npos)
            << e.erro;
        EXPECT_EQ(ConteudoArquivo(empresa), semEmpresa);
    }
}
