// Start-up of the data module on a real program folder: every condition
// that ends the program, and the first start's ZOT.INI.
#include "app/DataMod1.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {


// A record valid enough to be stored; used whenever a test only needs something changed.
Empresa UmaEmpresa() {
    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "Comércio de Grãos Ltda";
    return e;
}

// Builds a real program folder for each test: the rules database and layout file are copied from
// the built program's home, and the certificate search and client library check are replaced by
// fields the tests set.
class Inicio : public ::testing::Test {
protected:
    void SetUp() override {
        // ZOT_HOME_CONSTRUIDA names the home folder of the built program, where the shipped data
        // lies.
        const fs::path construida = ZOT_HOME_CONSTRUIDA;
        fs::create_directories(pasta_.caminho() / "Config");
        fs::create_directories(pasta_.caminho() / "temp");
        fs::copy_file(construida / "regras30.dat", regras());
        fs::copy_file(construida / "Config" / "layout.dat", pasta_.caminho() / "Config" / "layout.dat");
        // The expected hash is taken from this very copy, so the integrity check passes unless a
        // test changes the file or the expectation.
        dependencias_.hashRegrasEsperado = MD5Arquivo(regras());
        // Counts every search so tests can tell whether a start searched at all; it returns
        // certificado_, which holds no name unless a test sets one.
        dependencias_.buscaCertificado = [this](const Configuracoes&) {
            ++buscas_;
            return certificado_;
        };
        dependencias_.bibliotecaClientePresente = [this](const Configuracoes&) { return bibliotecaPresente_; };
    }

    fs::path regras() const { return pasta_.caminho() / "regras30.dat"; }
    fs::path ini() const { return pasta_.caminho() / "ZOT.INI"; }

    // Each call builds a new module, so each call is a separate start of the program on the same
    // folder; the module is destroyed on return.
    bool Inicia() {
        TDM1 dm(ui_, pasta_.caminho(), dependencias_);
        const bool ok = dm.DataModuleCreate();
        // The return value and FalhaInicializacao must always agree.
        EXPECT_EQ(ok, !dm.FalhaInicializacao());
        recAutenticacao_ = dm.RecAutenticacao();
        servidorAberto_ = dm.ServidorAberto();
        return ok;
    }

    PastaTemporaria pasta_;
    InteracaoRoteirizada ui_;
    DependenciasInicio dependencias_;
    std::string certificado_;
    bool bibliotecaPresente_ = true;
    int buscas_ = 0;
    std::string recAutenticacao_;
    bool servidorAberto_ = false;
};

}  // namespace

TEST_F(Inicio, PrimeiroInicioSemCertificado) {
    ASSERT_TRUE(Inicia()) << testing::PrintToString(ui_.mensagens);
    // A clean first start shows no message at all.
    EXPECT_TRUE(ui_.mensagens.empty());
    EXPECT_EQ(recAutenticacao_, "1000");
    const std::string texto = ConteudoArquivo(ini());
    EXPECT_NE(texto.find("[GERAL]"), std::string::npos) << texto;
    EXPECT_NE(texto.find("REC_AUTENTICACAO = 1000"), std::string::npos) << texto;
    // CLASSE_CAPICOM is written only when the search fails, so a search that simply finds nothing
    // leaves it out.
    EXPECT_EQ(texto.find("CLASSE_CAPICOM"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SENHA"), std::string::npos) << texto;  // settings keep their defaults unwritten
    // The first start also creates the working folders.
    for (const char* pasta : {"Gravados", "Trelix", "Trelix/Gravadas", "Trelix/Transmitidas"})
        EXPECT_TRUE(fs::is_directory(pasta_.caminho() / pasta)) << pasta;

    // Later starts never search again, whatever the certificates hold.
    certificado_ = "ANA SOUZA";
    ASSERT_TRUE(Inicia());
    // Only the first start searched; the second saw the ZOT.INI it had written.
    EXPECT_EQ(buscas_, 1);
    EXPECT_EQ(recAutenticacao_, "1000");

    // Deleting ZOT.INI makes the next start search again.
    fs::remove(ini());
    ASSERT_TRUE(Inicia());
    EXPECT_EQ(buscas_, 2);
    // The new search found a name, so the start switches to the officer code 6173.
    EXPECT_EQ(recAutenticacao_, "6173");
}

TEST_F(Inicio, PrimeiroInicioComFalhaNaBuscaDeCertificados) {
    certificado_ = "ERRO:ErroRepositorioCertificados";
    ASSERT_TRUE(Inicia());
    const std::string texto = ConteudoArquivo(ini());
    EXPECT_NE(texto.find("REC_AUTENTICACAO = 1000"), std::string::npos) << texto;
    // The search error is written to ZOT.INI as it was returned, and the officer table is not
    // opened.
    EXPECT_NE(texto.find("CLASSE_CAPICOM = ERRO:ErroRepositorioCertificados"), std::string::npos) << texto;
    EXPECT_FALSE(servidorAberto_);
}

TEST_F(Inicio, PrimeiroInicioComCertificadoDeServidor) {
    certificado_ = "ANA SOUZA";
    ASSERT_TRUE(Inicia());
    EXPECT_EQ(recAutenticacao_, "6173");
    EXPECT_TRUE(servidorAberto_);
    EXPECT_NE(ConteudoArquivo(ini()).find("REC_AUTENTICACAO = 6173"), std::string::npos);
    // Servidor.cds appears although nothing set a record, because the table is written when the
    // module closes.
    EXPECT_TRUE(fs::exists(pasta_.caminho() / "Servidor.cds"));  // the officer table writes itself when closed
}

TEST_F(Inicio, BancoDeRegrasAusenteEncerraSemFazerMaisNada) {
    fs::remove(regras());
    EXPECT_FALSE(Inicia());
    // A missing rules database is the only message, and the start stops before writing ZOT.INI or
    // searching.
    EXPECT_EQ(ui_.mensagens, std::vector<std::string>{"Não foi possível localizar o arquivo de configurações (" +
                                                      regras().string() + ")"});
    EXPECT_FALSE(fs::exists(ini()));
    EXPECT_EQ(buscas_, 0);
}

TEST_F(Inicio, HashInvalidoEBibliotecaAusenteMostramAsDuasMensagens) {
    dependencias_.hashRegrasEsperado = "00000000000000000000000000000000";
    bibliotecaPresente_ = false;
    EXPECT_FALSE(Inicia());
    // The hash check and the library check both run, and both messages are shown in this order.
    EXPECT_EQ(ui_.mensagens, (std::vector<std::string>{"Hash do banco de dados de configurações está inválido!",
                                                        "Falha na inicialização da biblioteca!"}));
    // No folder is created once a check has failed.
    EXPECT_FALSE(fs::exists(pasta_.caminho() / "Gravados"));  // nothing after the failed test
}

TEST_F(Inicio, HashDeUmByteAlteradoEncerra) {
    {
        // Opening for both reading and writing keeps the contents instead of truncating the file.
        std::fstream f(regras(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(-1, std::ios::end);
        f.put('\x5A');
    }
    EXPECT_FALSE(Inicia());
    EXPECT_EQ(ui_.mensagens, std::vector<std::string>{"Hash do banco de dados de configurações está inválido!"});
}

TEST_F(Inicio, BancoDeRegrasIlegivelMostraOErroSemOutroTeste) {
    fs::remove(regras());
    // A folder under the rules name exists but cannot be read; the library check is set to fail to
    // show that it does not run after this error.
    fs::create_directory(regras());  // exists, but cannot be read as a file
    bibliotecaPresente_ = false;
    EXPECT_FALSE(Inicia());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    // The single message names the path that could not be read.
    EXPECT_NE(ui_.mensagens[0].find(regras().string()), std::string::npos) << ui_.mensagens[0];
}

TEST_F(Inicio, FalhaNaConexaoMostraOTextoDoMotor) {
    {
        std::ofstream(regras(), std::ios::binary | std::ios::trunc) << "isto não é um banco de dados";
    }
    dependencias_.hashRegrasEsperado = "c78ef87d0aa9d2358180932f61a4d0f8";  // MD5 of that text: the integrity test passes
    EXPECT_FALSE(Inicia());
    // The engine fails to open a file that is not a database, and two messages follow; the first
    // must begin with the prefix below.
    ASSERT_EQ(ui_.mensagens.size(), 2u) << testing::PrintToString(ui_.mensagens);
    const std::string prefixo = "Não foi possível conectar ao banco de dados " + regras().string() + "\n";
    EXPECT_EQ(ui_.mensagens[0].rfind(prefixo, 0), 0u) << ui_.mensagens[0];
    // The message is longer than the prefix because the engine's own text is appended.
    EXPECT_GT(ui_.mensagens[0].size(), prefixo.size());  // the engine's own text follows
}

TEST_F(Inicio, BancoDeLeiautesAusenteNaoTocaNaEmpresa) {
    fs::remove(pasta_.caminho() / "Config" / "layout.dat");
    EXPECT_FALSE(Inicia());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    // The layout check comes before the company table, so Empresa.cds is never created.
    EXPECT_EQ(ui_.mensagens[0], "Não foi possível localizar o arquivo de informações do usuário (" +
                                    (pasta_.caminho() / "Config" / "layout.dat").string() + ")");
    EXPECT_FALSE(fs::exists(pasta_.caminho() / "Empresa.cds"));
}

TEST_F(Inicio, EmpresaCarregadaEGravadaAoFechar) {
    {
        TDM1 dm(ui_, pasta_.caminho(), dependencias_);
        ASSERT_TRUE(dm.DataModuleCreate());
        // No Empresa.cds existed, so the first start has no record.
        EXPECT_FALSE(dm.empresa());
        Empresa e;
        ASSERT_TRUE(DefineCNPJ(e, "11222333000181").ok());
        e.Nome = "Comércio de Grãos Ltda";
        // The record is only assigned; writing it is left to the module's destruction at the end
        // of this block.
        dm.empresa() = e;
    }
    TDM1 dm(ui_, pasta_.caminho(), dependencias_);
    ASSERT_TRUE(dm.DataModuleCreate());
    // A second start on the same folder loads what the first one wrote.
    ASSERT_TRUE(dm.empresa());
    EXPECT_EQ(dm.empresa()->Nome, "Comércio de Grãos Ltda");
}

// A record file that could not be read at start-up (here: cut short, and
// the name it would be moved aside to is taken by a folder) is never
// written: neither at the end of a run that left it alone nor after the
// record changed.
TEST_F(Inicio, ArquivoDeRegistroNaoLidoNuncaEGravado) {
    struct Caso {
        const char* arquivo;
        const char* conteudo;
        bool modoOFZ;
    };
    const Caso casos[] = {
        {"Empresa.cds", "{\"tabela\": \"Empresa\", \"registros\": [{\"CNPJ\": \"112223", false},
        {"Servidor.cds", "{\"tabela\": \"Servidor\", \"registros\": [{\"MATRICULA\": \"12", true},
    };
    for (const Caso& c : casos) {
        for (const bool altera : {false, true}) {
            SCOPED_TRACE(std::string(c.arquivo) + (altera ? " alterado" : ""));
            const fs::path arquivo = pasta_.Arquivo(c.arquivo, c.conteudo);
            // A folder named like the ".invalido" file prevents moving the unreadable file aside.
            fs::create_directory(arquivo.string() + ".invalido");
            // REC_AUTENTICACAO 6173 puts the start in the mode that opens the officer table.
            if (c.modoOFZ) pasta_.Arquivo("ZOT.INI", "[GERAL]\nREC_AUTENTICACAO = 6173\n");
            ui_.mensagens.clear();
            {
                TDM1 dm(ui_, pasta_.caminho(), dependencias_);
                ASSERT_TRUE(dm.DataModuleCreate());
                // The start still succeeds but warns once that the file will be left as it is.
                ASSERT_EQ(ui_.mensagens.size(), 1u);
                EXPECT_NE(ui_.mensagens[0].find("O arquivo não será alterado."), std::string::npos)
                    << ui_.mensagens[0];
                if (altera) {
                    if (c.modoOFZ) dm.servidor() = Servidor{"00000", "ANA SOUZA", "OFZANIA"};
                    else dm.empresa() = UmaEmpresa();
                    // Fecha refuses to write the changed record and says the changes were lost.
                    const Resultado r = dm.Fecha();
                    ASSERT_FALSE(r.ok());
                    EXPECT_EQ(r.mensagem(), "O arquivo " + arquivo.string() +
                                                " não foi lido no início do programa e não será gravado, para que "
                                                "seu conteúdo não se perca. As alterações feitas nele não foram "
                                                "guardadas.");
                }
            }
            // The file is unchanged whether or not the record was changed.
            EXPECT_EQ(ConteudoArquivo(arquivo), c.conteudo);
            // Destroying the module after Fecha adds no message of its own.
            EXPECT_EQ(ui_.mensagens.size(), 1u) << "closing after Fecha shows nothing more";
            // Clearing the files and ZOT.INI lets each pass start from the same folder.
            fs::remove_all(arquivo.string() + ".invalido");
            fs::remove(arquivo);
            fs::remove(ini());
        }
    }
}

TEST_F(Inicio, GravacaoQueFalhaAoFecharEInformada) {
    const fs::path empresa = pasta_.Arquivo("Empresa.cds", "{\"tabela\": \"Empresa\", \"registros\": []}\n");
    // A folder in place of the ".novo" name prevents writing the new file.
    fs::create_directory(pasta_.caminho() / "Empresa.cds.novo");  // the new file cannot be created
    {
        TDM1 dm(ui_, pasta_.caminho(), dependencias_);
        ASSERT_TRUE(dm.DataModuleCreate());
        // Fecha writes only a changed record, so it succeeds here without touching the disk.
        EXPECT_TRUE(dm.Fecha().ok()) << "nothing changed, nothing written";

        dm.empresa() = UmaEmpresa();
        // After the change, the failed write is returned by Fecha instead of being shown.
        const Resultado r = dm.Fecha();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.mensagem().rfind("Não foi possível gravar o arquivo " + empresa.string() + ": ", 0), 0u)
            << r.mensagem();
    }
    // Fecha already returned the failure, so destroying the module shows nothing.
    EXPECT_TRUE(ui_.mensagens.empty()) << testing::PrintToString(ui_.mensagens);
    EXPECT_EQ(ConteudoArquivo(empresa), "{\"tabela\": \"Empresa\", \"registros\": []}\n");

    // Without Fecha the module still writes at its end, and shows the failure.
    {
        TDM1 dm(ui_, pasta_.caminho(), dependencias_);
        ASSERT_TRUE(dm.DataModuleCreate());
        dm.empresa() = UmaEmpresa();
    }
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_EQ(ui_.mensagens[0].rfind("Não foi possível gravar o arquivo " + empresa.string() + ": ", 0), 0u);
}

TEST(ProgramaZotvalid, FalhaNaPartidaSaiComStatusDiferenteDeZero) {
    PastaTemporaria pasta;
    const fs::path saida = pasta.caminho() / "erro.txt";
    // Runs the built program on an empty folder, keeping only its error output in a file.
    const std::string comando = std::string(ZOT_PROGRAMA) + " --pasta " + pasta.caminho().string() + " tipos 2>" +
                                saida.string() + " >/dev/null";
    const int status = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A failed start ends the process with status 2, and its error output holds the start-up
    // message.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(ConteudoArquivo(saida).find("Não foi possível localizar o arquivo de configurações ("), std::string::npos);
}
