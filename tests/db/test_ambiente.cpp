// The engine's private working folder: its layout, its repair, and the
// folders it refuses.
#include "db/AmbienteFirebird.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Only the working folder is set. The rest, raizSistema included, keeps the defaults of
// ConfiguracaoFirebird, so the tests use the installed engine unless a test sets another root.
ConfiguracaoFirebird ConfiguracaoEm(const fs::path& pasta) {
    ConfiguracaoFirebird configuracao;
    configuracao.pastaTrabalho = pasta;
    return configuracao;
}


// lstat reads the entry itself, not the target of a symbolic link, and the mask keeps only the
// permission bits, such as 0700. A failed lstat leaves the zeroed struct, which gives 0.
unsigned Modo(const fs::path& pasta) {
    struct stat info {};
    ::lstat(pasta.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(AmbienteFirebird, PreparaERefazAPastaDeTrabalho) {
    PastaTemporaria temporaria;
    const fs::path pasta = temporaria.caminho() / "trabalho";
    const ConfiguracaoFirebird configuracao = ConfiguracaoEm(pasta);
    const fs::path sistema = configuracao.raizSistema;

    auto pastas = PreparaPastasFirebird(configuracao);
    ASSERT_TRUE(pastas.ok()) << pastas.erro().texto;
    // The working folder is private to the user (0700), and the engine root is its canonical path
    // plus "raiz".
    EXPECT_EQ(Modo(pasta), 0700u);
    EXPECT_EQ(pastas->raiz, fs::canonical(pasta) / "raiz");
    EXPECT_TRUE(fs::is_directory(pastas->travas));
    EXPECT_TRUE(fs::is_directory(pastas->temp));
    EXPECT_NE(ConteudoArquivo(pastas->raiz / "firebird.conf").find("\nServerMode = SuperClassic\n"), std::string::npos);
    // These entries are symbolic links into the installed engine, so they follow it without
    // copying.
    for (const char* ligacao : {"plugins", "lib", "firebird.msg", "plugins.conf", "intl/fbintl.conf"})
        EXPECT_EQ(fs::read_symlink(pastas->raiz / ligacao), sistema / ligacao) << ligacao;
    const fs::path modulo = pastas->raiz / "intl" / "libfbintl.so";
    // The character-set module is the exception: symlink_status shows a regular file, a copy whose
    // bytes must match the installed one.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(modulo)));
    EXPECT_EQ(ConteudoArquivo(modulo), ConteudoArquivo(sistema / "intl" / "libfbintl.so"));

    // Whatever was changed or removed is put back; loose permissions are taken away.
    fs::remove(pastas->raiz / "firebird.conf");
    fs::remove(pastas->raiz / "plugins");
    fs::create_directory_symlink("/tmp", pastas->raiz / "plugins");
    // Every kind of entry is damaged here: a missing file, a link to the wrong target, a stale
    // copy, and a folder opened to everyone.
    std::ofstream(modulo, std::ios::trunc) << "módulo antigo";
    ::chmod(pasta.c_str(), 0777);
    auto refeitas = PreparaPastasFirebird(configuracao);
    ASSERT_TRUE(refeitas.ok()) << refeitas.erro().texto;
    EXPECT_EQ(Modo(pasta), 0700u);
    EXPECT_NE(ConteudoArquivo(pastas->raiz / "firebird.conf").find("ServerMode = SuperClassic"), std::string::npos);
    EXPECT_EQ(fs::read_symlink(pastas->raiz / "plugins"), sistema / "plugins");
    EXPECT_EQ(ConteudoArquivo(modulo), ConteudoArquivo(sistema / "intl" / "libfbintl.so"));
}

TEST(AmbienteFirebird, RecusaPastaQueNaoEDoUsuario) {
    PastaTemporaria temporaria;
    const fs::path alheia = temporaria.caminho() / "alheia";
    // Only root can give a folder to another owner (uid 4242). Without root, the case below uses
    // "/" instead.
    if (::geteuid() == 0) {
        fs::create_directory(alheia);
        ASSERT_EQ(::chown(alheia.c_str(), 4242, 4242), 0);
    }
    const fs::path ligacao = temporaria.caminho() / "ligacao";
    fs::create_directory(temporaria.caminho() / "destino");
    // A link to a real folder is still refused, because the working folder must be a folder
    // itself.
    fs::create_directory_symlink(temporaria.caminho() / "destino", ligacao);
    const fs::path arquivo = temporaria.Arquivo("arquivo", "x");

    struct Caso {
        fs::path pasta;
        std::string motivo;
    };
    const Caso casos[] = {
        // Without root, "/" stands for a folder of someone else.
        {::geteuid() == 0 ? alheia : fs::path("/"), "a pasta pertence a outro usuário"},
        {ligacao, "não é uma pasta"},
        {arquivo, "não é uma pasta"},
        {temporaria.caminho() / "sem" / "pai", "Arquivo ou pasta não encontrado"},
    };
    for (const auto& caso : casos) {
        auto pastas = PreparaPastasFirebird(ConfiguracaoEm(caso.pasta));
        ASSERT_FALSE(pastas.ok()) << caso.pasta;
        // Each refusal names the path and the reason in the same fixed message.
        EXPECT_EQ(pastas.erro().texto,
                  "Não foi possível preparar a pasta do Firebird (" + caso.pasta.string() + "): " + caso.motivo);
    }
}

TEST(AmbienteFirebird, SemFirebirdNoSistema) {
    PastaTemporaria temporaria;
    ConfiguracaoFirebird configuracao = ConfiguracaoEm(temporaria.caminho() / "trabalho");
    configuracao.raizSistema = temporaria.caminho() / "nao-instalado";
    auto pastas = PreparaPastasFirebird(configuracao);
    ASSERT_FALSE(pastas.ok());
    EXPECT_EQ(pastas.erro().texto, "O Firebird não foi encontrado em " + configuracao.raizSistema.string() + ".");
    // A missing engine must leave no working folder behind.
    EXPECT_FALSE(fs::exists(temporaria.caminho() / "trabalho"));
}
