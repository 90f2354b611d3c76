/*
 * Tests the server-data window and the check on registration numbers. It covers which numbers
 * count as real, what the window shows on opening given a stored record and the certificate's
 * name, and that OK writes through the save callback at once while Cancel drops the first-use row.
 * Each window runs against a scripted interaction: its queued answers reply to questions, and the
 * messages and questions it records are checked afterwards.
 */
#include "identification/DadosServidor.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

namespace zot::teste {
namespace {

TEST(DadosServidor, MatriculaReal) {
    struct Caso { const char* matricula; bool real; };
    // All-zero numbers of five or ten digits and one with a letter are not real; any digit string
    // with a nonzero digit is real, leading zeros included, as "00012" shows.
    const Caso casos[] = {{"00000", false}, {"0000000000", false}, {"", false},
                          {"12a45", false}, {"12345", true},       {"00012", true}};
    for (const auto& c : casos) EXPECT_EQ(MatriculaReal(c.matricula), c.real) << c.matricula;
}

TEST(DadosServidor, AberturaComESemRegistro) {
    const Servidor gravado{"1234567", "BELTRANO DA SILVA", "DELEGACIA"};
    struct Caso {
        const char* nome;
        std::optional<Servidor> registro;
        const char* certificado;
        std::deque<bool> respostas;
        Servidor esperado;
        bool mensagem;
        bool pergunta;
    };
    // With no record, the row gets "00000" and "OFZANIA", and the certificate's name is
    // uppercased. An unreadable certificate leaves the name empty and shows one message. A
    // differing stored name asks once, and the queued answer picks the certificate's name (true)
    // or keeps the record (false).
    const Caso casos[] = {
        {"primeiro uso", std::nullopt, "Fulano de Tal", {}, {"00000", "FULANO DE TAL", "OFZANIA"}, false, false},
        {"sem certificado", std::nullopt, "", {}, {"00000", "", "OFZANIA"}, true, false},
        // The error's text is not a name.
        {"certificados ilegíveis", std::nullopt, "ERRO:ErroRepositorioCertificados", {}, {"00000", "", "OFZANIA"},
         true, false},
        {"nome diferente, Sim", gravado, "FULANO DE TAL", {true}, {"1234567", "FULANO DE TAL", "DELEGACIA"}, false,
         true},
        {"nome diferente, Não", gravado, "FULANO DE TAL", {false}, gravado, false, true},
        {"mesmo nome", gravado, "BELTRANO DA SILVA", {}, gravado, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        InteracaoRoteirizada ui;
        ui.respostas = c.respostas;
        std::optional<Servidor> registro = c.registro;
        // The lambda supplies the certificate text; the save callback is empty because no case
        // here presses OK.
        TFormServidorOFZ janela(ui, registro, [&] { return std::string(c.certificado); }, {});
        janela.FormCreate();
        EXPECT_EQ(janela.Edicao(), c.esperado);
        EXPECT_TRUE(janela.BotoesHabilitados());
        EXPECT_EQ(ui.mensagens.size(), c.mensagem ? 1u : 0u);
        if (c.mensagem) {
            EXPECT_EQ(ui.mensagens[0], "Não foi possível localizar os dados do servidor da OFZ no certificado digital");
        }
        // ASSERT stops the case before perguntas[0] is read when no question was recorded.
        ASSERT_EQ(ui.perguntas.size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(ui.perguntas[0], "O Nome do servidor responsável está diferente do nome que consta no "
                                       "certificado digital (FULANO DE TAL). Alterar?");
        }
        EXPECT_EQ(registro, c.registro);  // nothing stored before OK
    }
}

TEST(DadosServidor, OkGravaOArquivoNaHoraECancelarDescarta) {
    PastaTemporaria pasta;
    const auto arquivo = pasta.caminho() / "Servidor.cds";
    InteracaoRoteirizada ui;
    std::optional<Servidor> registro;
    // Captured by reference, so the file receives whatever the window has put in registro when OK
    // runs.
    auto grava = [&] { return ArquivoServidor(arquivo).Grava(registro); };

    TFormServidorOFZ janela(ui, registro, [] { return std::string(); }, grava);
    janela.FormCreate();
    EXPECT_FALSE(janela.MatriculaInformada());  // the placeholder is not a registration number
    janela.btnCancelarClick();
    // Cancelling the first-use row empties registro and leaves no file behind.
    EXPECT_FALSE(registro);  // the first-use row went
    EXPECT_FALSE(std::filesystem::exists(arquivo));

    janela.FormCreate();
    EXPECT_FALSE(janela.btnOKClick());  // no name
    EXPECT_EQ(ui.mensagens.back(), "Campo obrigatório não preenchido: Nome do Servidor");
    EXPECT_FALSE(registro);
    // Punctuation is dropped from the number ("12.345-6" becomes "123456") and the name is
    // uppercased with its accents.
    janela.DefineMatricula("12.345-6");
    janela.DefineNomeServidor("josé da conceição");
    EXPECT_TRUE(janela.MatriculaInformada());
    ASSERT_TRUE(janela.btnOKClick());
    const Servidor esperado{"123456", "JOSÉ DA CONCEIÇÃO", "OFZANIA"};
    EXPECT_EQ(registro, esperado);
    std::optional<Servidor> lido;
    // Reading the file back proves OK saved it straight away.
    ASSERT_TRUE(ArquivoServidor(arquivo).Carrega(lido));
    EXPECT_EQ(lido, esperado);
    // After a successful OK the buttons stay disabled, unlike after opening.
    EXPECT_FALSE(janela.BotoesHabilitados());
}

}  // namespace
}  // namespace zot::teste
