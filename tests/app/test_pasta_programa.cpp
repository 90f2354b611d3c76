// The program's two arrangements: which folders a start uses, and the first
// start of an installed program in the user's data folder.
#include "app/PastaPrograma.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <set>

using namespace zot;
using zot::teste::ConteudoArquivo;
using zot::teste::PastaTemporaria;
namespace fs = std::filesystem;

TEST(PastaPrograma, CaminhosDasDuasRaizes) {
    // With one root, every path, shipped data and user data alike, lies under that folder.
    const Caminhos uma = MontaCaminhos("/opt/zot");
    EXPECT_EQ(uma.arranjo, ArranjoPastas::UmaPasta);
    EXPECT_EQ(uma.regras, "/opt/zot/regras30.dat");
    EXPECT_EQ(uma.documentos, "/opt/zot/Documentos");
    EXPECT_EQ(uma.layout, "/opt/zot/Config/layout.dat");
    EXPECT_EQ(uma.gravadas, "/opt/zot/Trelix/Gravadas");
    EXPECT_EQ(uma.logTrace, "/opt/zot/zot_log_sql.txt");

    // Installed, the shipped read-only data comes from the distribution folder, and files the user
    // changes lie under the data folder.
    const Caminhos inst = MontaCaminhosInstalado("/home/ana/.local/share/zotvalid", "/usr/share/zotvalid");
    EXPECT_EQ(inst.arranjo, ArranjoPastas::Instalado);
    EXPECT_EQ(inst.regras, "/usr/share/zotvalid/regras30.dat");
    EXPECT_EQ(inst.documentos, "/usr/share/zotvalid/Documentos");
    // The shipped layout stays apart from the user's copy, which the first start creates.
    EXPECT_EQ(inst.layoutDistribuido, "/usr/share/zotvalid/Config/layout.dat");
    EXPECT_EQ(inst.layout, "/home/ana/.local/share/zotvalid/Config/layout.dat");
    EXPECT_EQ(inst.ini, "/home/ana/.local/share/zotvalid/ZOT.INI");
    EXPECT_EQ(inst.empresa, "/home/ana/.local/share/zotvalid/Empresa.cds");
    EXPECT_EQ(inst.servidor, "/home/ana/.local/share/zotvalid/Servidor.cds");
    EXPECT_EQ(inst.temp, "/home/ana/.local/share/zotvalid/temp");
    EXPECT_EQ(inst.gravados, "/home/ana/.local/share/zotvalid/Gravados");
    EXPECT_EQ(inst.transmitidas, "/home/ana/.local/share/zotvalid/Trelix/Transmitidas");
    EXPECT_EQ(inst.marcadorTrace, "/home/ana/.local/share/zotvalid/salva_mensagens_zot.txt");
}

// Program files in a build tree (home/ beside them), in an installation
// prefix (share/zotvalid), in both and in neither.
TEST(PastaPrograma, DecisaoDoArranjo) {
    PastaTemporaria t;
    const fs::path r = t.caminho();
    // Folder shapes for the cases below: a build tree with home/ beside bin/, an installation
    // prefix, both, and neither.
    for (const char* pasta : {"arvore/bin/home", "prefixo/bin", "prefixo/share/zotvalid", "ambos/bin/home",
                              "ambos/share/zotvalid", "solto/bin"})
        fs::create_directories(r / pasta);

    struct Caso {
        const char* executavel;  // below the test folder
        std::optional<fs::path> opcaoPasta;
        const char* zotHome;
        const char* xdgDataHome;
        const char* home;
        ArranjoPastas arranjo;
        fs::path pasta;         // "@" stands for the test folder
        fs::path distribuicao;  // idem
    };
    const auto U = ArranjoPastas::UmaPasta;
    const auto I = ArranjoPastas::Instalado;
    // Order of choice: a non-empty folder option, then ZOT_HOME, then the build tree's home/, then
    // the installed prefix; an installed start uses XDG_DATA_HOME/zotvalid or
    // HOME/.local/share/zotvalid, each only when absolute, and an empty data folder when neither
    // is.
    const Caso casos[] = {
        // Built program: its home/, whatever the user's folders.
        {"arvore/bin/zotvalid", {}, "", "/dados", "/casa", U, "@/arvore/bin/home", "@/arvore/bin/home"},
        // Installed program: the user's data folder, the shipped data of the prefix.
        {"prefixo/bin/zotvalid", {}, "", "", "/casa", I, "/casa/.local/share/zotvalid", "@/prefixo/share/zotvalid"},
        {"prefixo/bin/zotvalid", {}, "", "/dados", "/casa", I, "/dados/zotvalid", "@/prefixo/share/zotvalid"},
        {"prefixo/bin/zotvalid", {}, "", "dados/relativo", "/casa", I, "/casa/.local/share/zotvalid",
         "@/prefixo/share/zotvalid"},
        {"prefixo/bin/zotvalid", {}, "", "", "", I, "", "@/prefixo/share/zotvalid"},
        {"prefixo/bin/zotvalid", {}, "", "", "casa/relativa", I, "", "@/prefixo/share/zotvalid"},
        // A folder given: one folder, installed or not; the option before ZOT_HOME.
        {"prefixo/bin/zotvalid", fs::path("/minha"), "", "/dados", "/casa", U, "/minha", "/minha"},
        {"prefixo/bin/zotvalid", {}, "/zot", "/dados", "/casa", U, "/zot", "/zot"},
        {"prefixo/bin/zotvalid", fs::path("/minha"), "/zot", "", "/casa", U, "/minha", "/minha"},
        {"arvore/bin/zotvalid", {}, "/zot", "", "/casa", U, "/zot", "/zot"},
        {"prefixo/bin/zotvalid", fs::path(""), "/zot", "", "/casa", U, "/zot", "/zot"},
        // The build tree's home/ comes before a share/zotvalid beside it.
        {"ambos/bin/zotvalid", {}, "", "", "/casa", U, "@/ambos/bin/home", "@/ambos/bin/home"},
        // Neither: the home/ that start-up will say it did not find.
        {"solto/bin/zotvalid", {}, "", "", "/casa", U, "@/solto/bin/home", "@/solto/bin/home"},
    };
    // Replaces a leading "@" with the test folder; any other path is returned unchanged.
    auto Real = [&](const fs::path& p) {
        const std::string s = p.string();
        return s.rfind('@', 0) == 0 ? fs::path(r.string() + s.substr(1)) : p;
    };
    for (const auto& c : casos) {
        // Runs the decision on plain values, so no real variable of the environment is read.
        const Caminhos d = DecideCaminhos({r / c.executavel, c.opcaoPasta, c.zotHome, c.xdgDataHome, c.home});
        const std::string onde = std::string(c.executavel) + " pasta=" + c.opcaoPasta.value_or("-").string() +
                                 " ZOT_HOME=" + c.zotHome + " XDG_DATA_HOME=" + c.xdgDataHome + " HOME=" + c.home;
        EXPECT_EQ(d.arranjo, c.arranjo) << onde;
        EXPECT_EQ(d.pasta, Real(c.pasta)) << onde;
        EXPECT_EQ(d.distribuicao, Real(c.distribuicao)) << onde;
    }
}

namespace {

// Every path below a folder.
std::set<fs::path> Conteudo(const fs::path& pasta) {
    // Paths are stored relative to the folder, so the sets can be compared with literal lists.
    std::set<fs::path> caminhos;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) caminhos.insert(fs::relative(e.path(), pasta));
    return caminhos;
}

class PrimeiroInicio : public ::testing::Test {
protected:
    // The distribution holds only a shipped layout file with known text.
    void SetUp() override { t_.Arquivo("share/zotvalid/Config/layout.dat", "leiautes distribuídos"); }

    fs::path distribuicao() const { return t_.caminho() / "share/zotvalid"; }

    PastaTemporaria t_;
};

}  // namespace

TEST_F(PrimeiroInicio, PreparaAPastaDoUsuarioSemTocarNoQueFoiDistribuido) {
    const Caminhos c = MontaCaminhosInstalado(t_.caminho() / "dados/zotvalid", distribuicao());
    // The first start creates Config with a copy of the shipped layout plus temp, and nothing
    // else.
    ASSERT_TRUE(PreparaPastaUsuario(c).ok());
    EXPECT_EQ(Conteudo(c.pasta), (std::set<fs::path>{"Config", "Config/layout.dat", "temp"}));
    EXPECT_EQ(ConteudoArquivo(c.layout), "leiautes distribuídos");
    // Only the owner may read, write or enter the user's folder.
    EXPECT_EQ(fs::status(c.pasta).permissions() & fs::perms::all, fs::perms::owner_all);
    // The distribution is left exactly as it was.
    EXPECT_EQ(Conteudo(distribuicao()), (std::set<fs::path>{"Config", "Config/layout.dat"}));

    // The user's layouts are never replaced by the shipped ones.
    t_.Arquivo("dados/zotvalid/Config/layout.dat", "leiautes do usuário");
    // A second call sees the user's own layout and keeps it.
    ASSERT_TRUE(PreparaPastaUsuario(c).ok());
    EXPECT_EQ(ConteudoArquivo(c.layout), "leiautes do usuário");
}

TEST_F(PrimeiroInicio, CopiaDeUmLeiauteSomenteLeituraPodeSerGravada) {
    // The shipped layout loses write permission for everyone.
    fs::permissions(distribuicao() / "Config/layout.dat", fs::perms::owner_read | fs::perms::group_read);
    const Caminhos c = MontaCaminhosInstalado(t_.caminho() / "dados/zotvalid", distribuicao());
    ASSERT_TRUE(PreparaPastaUsuario(c).ok());
    // The copy is given owner write permission, so the user can still change it.
    EXPECT_NE(fs::status(c.layout).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(PrimeiroInicio, UmaPastaNaoCriaNada) {
    const fs::path pasta = t_.caminho() / "programa";
    // With one folder nothing is prepared, not even the folder itself.
    ASSERT_TRUE(PreparaPastaUsuario(MontaCaminhos(pasta)).ok());
    EXPECT_FALSE(fs::exists(pasta));
}

TEST_F(PrimeiroInicio, FalhasDizemOMotivo) {
    t_.Arquivo("arquivo", "não é pasta");
    struct Caso {
        fs::path pasta;
        fs::path distribuicao;
        std::string mensagem;  // its beginning
    };
    const fs::path r = t_.caminho();
    const Caso casos[] = {
        {"", distribuicao(),
         "Não foi possível determinar a pasta de dados do usuário: defina a variável HOME ou XDG_DATA_HOME."},
        {r / "arquivo/zotvalid", distribuicao(),
         "Não foi possível criar a pasta de dados do usuário " + (r / "arquivo/zotvalid").string() + ": "},
        {r / "dados/zotvalid", r / "vazia",
         "Não foi possível localizar o arquivo de informações do usuário (" + (r / "vazia/Config/layout.dat").string() +
             ")"},
    };
    for (const auto& c : casos) {
        const Resultado res = PreparaPastaUsuario(MontaCaminhosInstalado(c.pasta, c.distribuicao));
        ASSERT_FALSE(res.ok()) << c.pasta;
        // Only the start of each message is fixed; the rest varies with the error.
        EXPECT_EQ(res.mensagem().substr(0, c.mensagem.size()), c.mensagem) << res.mensagem();
    }
    // The failed copy leaves no ".novo" file behind.
    EXPECT_FALSE(fs::exists(r / "dados/zotvalid/Config/layout.dat.novo"));
}
