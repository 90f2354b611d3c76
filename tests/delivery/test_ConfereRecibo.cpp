/*
 * Exercises the dialog that lists files for a receipt check and hashes them, driving it through a
 * scripted interaction object. The test fills ui_ with the folders, files and yes/no answers the
 * dialog will receive, and reads back the questions, messages, status texts and initial folders it
 * recorded. Each fixture gets a fresh temporary folder holding the ZOT.INI where the dialog stores
 * the last chosen folder, which UltimaPasta reads back. A typical run sets the file kind (and
 * version), selects files or a folder, generates hashes, then inspects the rows, the general hash
 * and which controls are visible or enabled.
 */
#include "app/Configuracao.h"
#include "delivery/UnitDlgConfereRecibo.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// MD5 of "arquivo a" and "arquivo b".
const char* kHashA = "e1fddcaa443058e66e6afbe164f8eea3";

// Turns the listed paths into paths relative to base, so expectations do not depend on where the
// temporary folder was created.
std::vector<std::string> Relativos(const std::vector<fs::path>& caminhos, const fs::path& base) {
    std::vector<std::string> r;
    for (const auto& c : caminhos) r.push_back(fs::relative(c, base).string());
    return r;
}

// Reads DEFAULT/ULTIMA_PASTA from the given ini; the two placeholder texts keep an unreadable file
// and a missing key distinguishable from a stored value in assertion output.
std::string UltimaPasta(const fs::path& ini) {
    ArquivoConfiguracao arquivo(ini);
    if (!arquivo.Carrega()) return "(não lido)";
    return arquivo.Le("DEFAULT", "ULTIMA_PASTA", "(ausente)");
}

class ConfereRecibo : public ::testing::Test {
protected:
    fs::path Ini() const { return pasta_.caminho() / "ZOT.INI"; }
    PastaTemporaria pasta_;
    InteracaoRoteirizada ui_;
};

// The listing walks sub-folders and returns paths in sorted order. It skips files and folders
// whose names start with a dot, and includes a file even when it is read-only; removing that file
// drops it from the next listing.
TEST_F(ConfereRecibo, PastaListaSomenteLeituraENaoListaOcultos) {
    const fs::path midia = pasta_.caminho() / "midia";
    pasta_.Arquivo("midia/.oculto", "x");
    const fs::path somenteLeitura = pasta_.Arquivo("midia/recibo.txt", "arquivo a");
    ::chmod(somenteLeitura.c_str(), 0444);
    pasta_.Arquivo("midia/sub/b.txt", "arquivo b");
    pasta_.Arquivo("midia/sub/a.txt", "arquivo a");
    pasta_.Arquivo("midia/.escondida/c.txt", "c");
    EXPECT_EQ(Relativos(ArquivosDaPastaRecibo(midia), midia),
              (std::vector<std::string>{"recibo.txt", "sub/a.txt", "sub/b.txt"}));
    // The Part's folder: a hidden file and a sub-folder with two files.
    fs::remove(somenteLeitura);
    EXPECT_EQ(Relativos(ArquivosDaPastaRecibo(midia), midia), (std::vector<std::string>{"sub/a.txt", "sub/b.txt"}));
}

TEST_F(ConfereRecibo, PastaEscolhidaHashDaVersao320EUltimaPasta) {
    const fs::path midia = pasta_.caminho() / "midia";
    const fs::path a = pasta_.Arquivo("midia/a.txt", "arquivo a");
    ::chmod(a.c_str(), 0444);
    TFormDlgConfereRecibo d(ui_, Ini());
    // Selection stays disabled until both a file kind and a version have been chosen.
    EXPECT_FALSE(d.SelecaoHabilitada());
    d.DefineTipoArquivo(3);  // "OUTROS"
    d.DefineVersao(0);       // "3.2.0"
    ASSERT_TRUE(d.SelecaoHabilitada());
    ui_.pastasEscolhidas = {midia};
    d.btnSelPastasClick();
    ASSERT_EQ(d.Linhas().size(), 1u);
    // "arquivo a" is 9 bytes long.
    EXPECT_EQ(d.Linhas()[0].Tamanho, 9);
    EXPECT_EQ(UltimaPasta(Ini()), midia.string());
    EXPECT_EQ(d.PastaInicial(), midia);
    // The hash column only appears once hashes have been generated.
    EXPECT_FALSE(d.ColunaHashVisivel());

    ASSERT_TRUE(d.btnGerarHashClick());
    EXPECT_EQ(d.Linhas()[0].Hash, kHashA);
    EXPECT_TRUE(d.ColunaHashVisivel());
    ASSERT_TRUE(d.PainelHashGeralVisivel());
    EXPECT_EQ(d.HashGeral(), "1e84689c-d54d05f8-6255cc94-4bbe8680");  // MD5 of "0" + the hash

    // Cancelling the folder choice keeps the folder remembered and the list.
    d.btnSelPastasClick();
    EXPECT_EQ(UltimaPasta(Ini()), midia.string());
    EXPECT_EQ(d.Linhas().size(), 1u);
    // The chooser opens where the last folder was, while that folder exists.
    fs::remove_all(midia);
    d.btnSelPastasClick();
    // One initial folder is recorded per click: empty on the first, since nothing was remembered
    // yet; the chosen folder on the second; and empty again on the third, because that folder was
    // deleted.
    EXPECT_EQ(ui_.pastasIniciais, (std::vector<fs::path>{fs::path(), midia, fs::path()}));
}

TEST(TextosConfereRecibo, DataHoraERodape) {
    using namespace std::chrono;
    EXPECT_EQ(TextoDtHoraRecibo(local_days{year{2024} / 3 / 5} + hours{7} + minutes{8} + seconds{9}),
              "05/03/2024  07:08:09");
    EXPECT_EQ(TextoDtHoraRecibo(local_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{58}),
              "31/12/1999  23:59:58");
    EXPECT_EQ(TextoRodapeRecibo(0), "0 arquivo(s)");
    EXPECT_EQ(TextoRodapeRecibo(12345), "12345 arquivo(s)");
}

// The window follows the hashing and may stop it: the rows hashed before keep
// their hashes, the others have none (not even one of an earlier run).
TEST_F(ConfereRecibo, HashAcompanhadoEInterrompido) {
    const fs::path a = pasta_.Arquivo("a.txt", "arquivo a");
    const fs::path b = pasta_.Arquivo("b.txt", "arquivo b");
    TFormDlgConfereRecibo d(ui_, Ini());
    d.DefineTipoArquivo(1);
    ui_.arquivosEscolhidos = {{a, b}};
    d.btnSelArquivosClick();

    std::vector<std::string> avisos;
    // Records each progress notice as "file index/file count bytes read/total bytes"; returning
    // true lets the hashing go on.
    auto anota = [&](const ProgressoHash& p) {
        avisos.push_back(std::to_string(p.arquivo) + "/" + std::to_string(p.arquivos) + " " +
                         std::to_string(p.lidos) + "/" + std::to_string(p.total));
        return true;
    };
    ASSERT_TRUE(d.btnGerarHashClick(anota));
    // Both files hold 9 bytes, so the total is 18; each file reports once before reading and once
    // after, giving four notices.
    EXPECT_EQ(avisos, (std::vector<std::string>{"0/2 0/18", "0/2 9/18", "1/2 9/18", "1/2 18/18"}));
    EXPECT_EQ(d.HashGeral(), "76f4c7f7-42473002-223a4ed7-b83e0496");

    // Stopped as the second file begins.
    ASSERT_FALSE(d.btnGerarHashClick([](const ProgressoHash& p) { return p.arquivo == 0; }));
    EXPECT_EQ(d.Linhas()[0].Hash, kHashA);
    // Row 1 was hashed in the previous run, yet its hash is now empty.
    EXPECT_EQ(d.Linhas()[1].Hash, "");
    EXPECT_TRUE(d.ColunaHashVisivel());
    EXPECT_FALSE(d.PainelHashGeralVisivel());
    // Stopping shows no message and leaves the status text empty.
    EXPECT_TRUE(ui_.mensagens.empty());
    EXPECT_EQ(ui_.status.back(), "");
}

TEST_F(ConfereRecibo, MesmoArquivoDuasVezesEResultadoEscondidoAoMudarALista) {
    const fs::path a = pasta_.Arquivo("a.txt", "arquivo a");
    TFormDlgConfereRecibo d(ui_, Ini());
    d.DefineTipoArquivo(0);  // "Outras Versões" stays chosen
    // The same path selected twice gives two rows.
    ui_.arquivosEscolhidos = {{a, a}};
    d.btnSelArquivosClick();
    ASSERT_EQ(d.Linhas().size(), 2u);
    ASSERT_TRUE(d.btnGerarHashClick());
    EXPECT_EQ(d.HashGeral(), "e1fddcaa-443058e6-6e6afbe1-64f8eea3");  // counted once: its own hash
    d.ExcluiLinha(1);
    // Removing a row hides the general hash, which no longer matches the list, while the remaining
    // row keeps its hash column.
    EXPECT_FALSE(d.PainelHashGeralVisivel());
    EXPECT_TRUE(d.ColunaHashVisivel());
    d.ExcluiLinha(0);
    EXPECT_FALSE(d.ColunaHashVisivel());
    // With the list empty, the column hides and hash generation is disabled.
    EXPECT_FALSE(d.GerarHashHabilitado());
}

TEST_F(ConfereRecibo, CaminhoLongoPerguntaEARespostaValeParaOsSeguintes) {
    std::string longo = "midia";
    while (longo.size() <= 520) longo += "/" + std::string(100, 'p');
    const fs::path grande = pasta_.Arquivo(longo + "/x.txt", "x");
    const fs::path curto = pasta_.Arquivo("b.txt", "arquivo b");
    // Runs once declining and once accepting the question about the long path; declining leaves no
    // rows, accepting keeps the short file that follows it.
    for (bool resposta : {false, true}) {
        TFormDlgConfereRecibo d(ui_, Ini());
        d.DefineTipoArquivo(1);
        ui_.respostas = {resposta};
        ui_.arquivosEscolhidos = {{grande, curto}};
        d.btnSelArquivosClick();
        EXPECT_EQ(ui_.perguntas.back(),
                  "O arquivo abaixo possui nome/caminho muito grande e não pode ser selecionado. Prosseguir?\n" +
                      grande.string());
        EXPECT_EQ(d.Linhas().size(), resposta ? 1u : 0u) << resposta;  // the long one never
    }
}

TEST_F(ConfereRecibo, ArquivoIlegivelEMensagemEMantemOsHashesAnteriores) {
    const fs::path a = pasta_.Arquivo("a.txt", "arquivo a");
    const fs::path some = pasta_.Arquivo("some.txt", "x");
    TFormDlgConfereRecibo d(ui_, Ini());
    d.DefineTipoArquivo(1);
    ui_.arquivosEscolhidos = {{a, some}};
    d.btnSelArquivosClick();
    fs::remove(some);
    // The file vanished between selection and hashing, so hashing fails with one message naming
    // it. The row hashed before it keeps its hash, and the general hash stays hidden.
    EXPECT_FALSE(d.btnGerarHashClick());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_NE(ui_.mensagens[0].find("some.txt"), std::string::npos) << ui_.mensagens[0];
    EXPECT_EQ(d.Linhas()[0].Hash, kHashA);
    EXPECT_FALSE(d.PainelHashGeralVisivel());
}

}  // namespace
}  // namespace zot::teste
