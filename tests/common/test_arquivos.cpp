/*
 * Tests the file helpers of UnitUtils: file size and local modification time, a copy that refuses
 * to overwrite, RecriaPasta, and listing a folder by mask. RecriaPasta empties a folder by moving
 * it into the trash under XDG_DATA_HOME when Trash/files and Trash/info exist there; otherwise it
 * deletes the contents. AmbienteLixeira redirects XDG_DATA_HOME for one test, so the trash used
 * lies inside the temporary folder. Failures are checked through Resultado, whose messages are
 * matched by prefix with rfind(..., 0) == 0.
 */
#include "PastaTemporaria.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zot;
using zot::teste::PastaTemporaria;
using zot::teste::ConteudoArquivo;
namespace fs = std::filesystem;

namespace {


// Points HOME and XDG_DATA_HOME somewhere for the test's duration.
class AmbienteLixeira {
public:
    // Remembers whether XDG_DATA_HOME was set, and its value, before overriding it.
    explicit AmbienteLixeira(const fs::path& dados) {
        if (const char* v = std::getenv("XDG_DATA_HOME")) anterior_ = v, tinha_ = true;
        ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
    }
    // Restores the old value or unsets the variable, so later tests see the environment they
    // started with.
    ~AmbienteLixeira() {
        if (tinha_) ::setenv("XDG_DATA_HOME", anterior_.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::string anterior_;
    bool tinha_ = false;
};

}  // namespace

TEST(TamanhoDataArquivo, TamanhoEHoraLocal) {
    PastaTemporaria pasta;
    const auto arquivo = pasta.Arquivo("a.txt", "12345");
    DataHoraLocal quando{};
    // The size is returned and the time written to quando; a nonzero time shows it was filled in.
    EXPECT_EQ(TamanhoDataArquivo(arquivo, quando), 5);
    EXPECT_NE(quando, DataHoraLocal{});

    DataHoraLocal intocada{};
    // A missing file gives -1 and leaves the output time untouched.
    EXPECT_EQ(TamanhoDataArquivo(pasta.caminho() / "ausente", intocada), -1);
    EXPECT_EQ(intocada, DataHoraLocal{});
}

TEST(CopiaArquivo, CopiaENuncaSobrescreve) {
    PastaTemporaria pasta;
    const auto origem = pasta.Arquivo("origem.txt", "novo");
    const auto destino = pasta.caminho() / "destino.txt";
    EXPECT_TRUE(CopiaArquivo(origem, destino).ok());
    EXPECT_EQ(ConteudoArquivo(destino), "novo");

    const auto existente = pasta.Arquivo("existente.txt", "antigo");
    // An existing destination makes the copy fail with a message starting with both paths, and the
    // destination's content stays as it was.
    const Resultado r = CopiaArquivo(origem, existente);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.mensagem().rfind("Erro na cópia do arquivo \nOrigem: " + origem.string() + "\nDestino: " +
                                     existente.string(), 0), 0u) << r.mensagem();
    EXPECT_EQ(ConteudoArquivo(existente), "antigo");

    EXPECT_FALSE(CopiaArquivo(pasta.caminho() / "ausente", pasta.caminho() / "x").ok());
}

TEST(RecriaPasta, ApagaOConteudoEVaiParaALixeiraQuandoHaUma) {
    PastaTemporaria pasta;
    const fs::path dados = pasta.caminho() / "dados";
    fs::create_directories(dados / "Trash/files");
    fs::create_directories(dados / "Trash/info");
    // Both trash subfolders exist, so RecriaPasta moves the old folder to Trash/files/Gravados and
    // writes Gravados.trashinfo with its original path.
    AmbienteLixeira ambiente(dados);

    const fs::path alvo = pasta.caminho() / "Gravados";
    pasta.Arquivo("Gravados/velho.txt", "x");
    ASSERT_TRUE(RecriaPasta(alvo / "").ok());  // a trailing separator is accepted
    EXPECT_TRUE(fs::is_directory(alvo));
    EXPECT_TRUE(fs::is_empty(alvo));
    EXPECT_TRUE(fs::exists(dados / "Trash/files/Gravados/velho.txt"));
    const std::string info = ConteudoArquivo(dados / "Trash/info/Gravados.trashinfo");
    EXPECT_NE(info.find("Path=" + alvo.string()), std::string::npos) << info;

    // A second time the trash already holds that name: the next one is used.
    pasta.Arquivo("Gravados/outro.txt", "y");
    // The name Gravados is already taken in the trash, so the second move uses Gravados.2.
    ASSERT_TRUE(RecriaPasta(alvo).ok());
    EXPECT_TRUE(fs::exists(dados / "Trash/files/Gravados.2/outro.txt"));
}

TEST(RecriaPasta, SemLixeiraApagaEFalhaComMensagem) {
    PastaTemporaria pasta;
    // This folder is never created, so there is no trash and the contents are deleted outright.
    AmbienteLixeira ambiente(pasta.caminho() / "sem-lixeira");
    const fs::path alvo = pasta.caminho() / "temp";
    pasta.Arquivo("temp/sub/a.fdb", "x");
    ASSERT_TRUE(RecriaPasta(alvo).ok());
    EXPECT_TRUE(fs::is_empty(alvo));

    ASSERT_TRUE(RecriaPasta(pasta.caminho() / "nova").ok());  // nothing to delete first

    // The parent folder is missing. RecriaPasta fails with a message that starts with the path,
    // and no folder is made.
    const fs::path semPai = pasta.caminho() / "nao/existe";
    const Resultado r = RecriaPasta(semPai);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.mensagem().rfind(semPai.string() + "\nNão foi possível criar a pasta \ndevido ao seguinte erro: \n", 0),
              0u) << r.mensagem();
}

// Hidden files, folders, broken symlinks and the FIFO are left out even when their names match.
// *.txt matches B.TXT, so matching ignores case, and *.* also matches sem_extensao, a name with no
// dot.
TEST(ListaArquivosPasta, SoArquivosVisiveisQueCasamComAMascara) {
    PastaTemporaria pasta;
    pasta.Arquivo("a.txt", "");
    pasta.Arquivo("B.TXT", "");
    pasta.Arquivo(".oculto.txt", "");
    pasta.Arquivo("c.dat", "");
    pasta.Arquivo("sem_extensao", "");
    fs::create_directory(pasta.caminho() / "pasta.txt");
    fs::create_symlink(pasta.caminho() / "nenhum", pasta.caminho() / "quebrado.txt");
    ::mkfifo((pasta.caminho() / "fila.txt").c_str(), 0600);

    // Checks that every result is a full path inside the folder. The names are sorted so the
    // comparisons do not depend on listing order.
    auto nomes = [&](std::string_view mascara) {
        std::vector<std::string> r;
        for (const auto& p : ListaArquivosPasta(pasta.caminho(), mascara)) {
            EXPECT_EQ(p.parent_path(), pasta.caminho());
            r.push_back(p.filename().string());
        }
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_EQ(nomes("*.txt"), (std::vector<std::string>{"B.TXT", "a.txt"}));
    EXPECT_EQ(nomes("?.dat"), (std::vector<std::string>{"c.dat"}));
    EXPECT_EQ(nomes("*.*"), (std::vector<std::string>{"B.TXT", "a.txt", "c.dat", "sem_extensao"}));
    // A missing folder yields an empty list rather than an error.
    EXPECT_TRUE(ListaArquivosPasta(pasta.caminho() / "ausente", "*").empty());
}
