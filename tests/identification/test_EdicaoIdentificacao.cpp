// The identification window's state without the window: browse, edit and
// insert; the finished CNPJ and what an 11-character one clears; saving,
// cancelling and closing.
#include "identification/EdicaoIdentificacao.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

using namespace zot;
using namespace std::chrono;

namespace {
// Builds a company record with a valid 14-character CNPJ and company-only fields filled. The tests
// check that these fields survive edits to a company's CNPJ and are cleared when it becomes a CPF.
Empresa Gravada() {
    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "COMERCIO LTDA";
    e.UF = "SP";
    e.Contato_Nome = "MARIA";
    e.Contato_Cpf = "52998224725";
    e.Tecnico_Nome = "JOSE";
    e.Varias_IE = true;
    e.QUALTO_EstabIndustrial = true;
    return e;
}
}  // namespace

TEST(EdicaoIdentificacao, EstadoAoAbrirEAoComecarAAlterar) {
    zot::teste::PastaTemporaria gravadas;
    // A file named with the stored CNPJ makes the first case warn on its first change; the empty
    // folder gives no warning.
    gravadas.Arquivo("11222333000181-ZOT-01-201303-00001.dec", "x");
    zot::teste::PastaTemporaria vazia;
    Empresa doArquivo = Gravada();
    doArquivo.Nome = "OUTRO NOME";
    struct Caso {
        const char* descricao;
        std::optional<Empresa> gravado;
        Empresa aberto;
        std::filesystem::path pasta;
        EstadoRegistro aoAbrir;
        EstadoRegistro aoAlterar;
        bool aviso;
    };
    // When the opened record equals the stored one, the window starts in Consulta and moves to
    // Edicao on the first change. With nothing stored it moves to Insercao and never warns. A
    // record opened from a file that differs from the stored one starts already in Edicao, or in
    // Insercao when nothing is stored, and gives no warning.
    const Caso casos[] = {
        {"registro gravado, arquivo aguardando", Gravada(), Gravada(), gravadas.caminho(), EstadoRegistro::Consulta,
         EstadoRegistro::Edicao, true},
        {"registro gravado, nada aguardando", Gravada(), Gravada(), vazia.caminho(), EstadoRegistro::Consulta,
         EstadoRegistro::Edicao, false},
        {"sem registro: inclusão, nunca avisa", std::nullopt, Empresa{}, gravadas.caminho(), EstadoRegistro::Consulta,
         EstadoRegistro::Insercao, false},
        {"preenchido de um arquivo", Gravada(), doArquivo, gravadas.caminho(), EstadoRegistro::Edicao,
         EstadoRegistro::Edicao, false},
        {"preenchido de um arquivo, sem registro", std::nullopt, doArquivo, gravadas.caminho(),
         EstadoRegistro::Insercao, EstadoRegistro::Insercao, false},
    };
    for (const auto& c : casos) {
        EdicaoIdentificacao ed(c.gravado, c.aberto, c.pasta);
        EXPECT_EQ(ed.Estado(), c.aoAbrir) << c.descricao;
        const std::string aviso = ed.IniciaAlteracao();
        EXPECT_EQ(ed.Estado(), c.aoAlterar) << c.descricao;
        EXPECT_EQ(aviso, c.aviso ? kAvisoArquivosNaoTransmitidos : "") << c.descricao;
        // The second call returns empty, so the warning is given once per window.
        EXPECT_EQ(ed.IniciaAlteracao(), "") << c.descricao << ": avisa uma vez só";
    }
}

TEST(EdicaoIdentificacao, CnpjTerminado) {
    struct Caso {
        const char* digitado;
        const char* cnpj;       // what the record holds after
        const char* mensagem;
        bool pessoaFisica;
    };
    // Punctuation is stripped and letters are uppercased. A valid 11-digit CPF marks a person.
    // Wrong check digits or a 12-character length are refused with a message, and the previous
    // CNPJ is kept. Empty input is accepted and empties the CNPJ.
    const Caso casos[] = {
        {"11.222.333/0001-81", "11222333000181", "", false},
        {"12abc34501de35", "12ABC34501DE35", "", false},
        {"529.982.247-25", "52998224725", "", true},
        {"52998224726", "11222333000181", "CPF inválido!", false},
        {"11222333000182", "11222333000181", "CNPJ inválido!", false},
        {"112223330001", "11222333000181", "CNPJ/CPF com tamanho inválido!", false},
        {"", "", "", false},
    };
    for (const auto& c : casos) {
        EdicaoIdentificacao ed(Gravada(), Gravada(), {});
        EXPECT_EQ(ed.DefineCnpj(c.digitado).mensagem(), c.mensagem) << c.digitado;
        EXPECT_EQ(ed.Registro().CNPJ, c.cnpj) << c.digitado;
        EXPECT_EQ(ed.CamposEmpresaHabilitados(), !c.pessoaFisica) << c.digitado;
        // A person's company-only fields are emptied; a company's stay.
        EXPECT_EQ(ed.Registro().Contato_Nome, c.pessoaFisica ? "" : "MARIA") << c.digitado;
        EXPECT_EQ(ed.Registro().Varias_IE, !c.pessoaFisica) << c.digitado;
    }
}

// Once a CPF has cleared the company fields, switching back to a CNPJ does not bring them back.
TEST(EdicaoIdentificacao, DePessoaDeVoltaAEmpresaOsCamposFicamVazios) {
    EdicaoIdentificacao ed(Gravada(), Gravada(), {});
    ASSERT_TRUE(ed.DefineCnpj("52998224725").ok());
    ASSERT_TRUE(ed.DefineCnpj("11444777000161").ok());
    EXPECT_TRUE(ed.CamposEmpresaHabilitados());
    EXPECT_EQ(ed.Registro().Contato_Nome, "");
    EXPECT_EQ(ed.Registro().Tecnico_Nome, "");
    EXPECT_FALSE(ed.Registro().QUALTO_EstabIndustrial);
}

TEST(EdicaoIdentificacao, CamposDigitados) {
    // With nothing stored, the first edit puts the window in Insercao.
    EdicaoIdentificacao ed(std::nullopt, Empresa{}, {});
    ed.DefineTexto(CampoIdentificacao::Nome, "comércio ação");
    EXPECT_EQ(ed.Registro().Nome, "COMÉRCIO AÇÃO");
    EXPECT_EQ(ed.Estado(), EstadoRegistro::Insercao);
    EXPECT_EQ(ed.DefineCpf(CampoIdentificacao::Tecnico_Cpf, "529.982.247-25").mensagem(), "");
    EXPECT_EQ(ed.Registro().Tecnico_Cpf, "52998224725");
    // An invalid CPF is refused and the field keeps its previous value, here empty.
    EXPECT_EQ(ed.DefineCpf(CampoIdentificacao::Contato_Cpf, "11111111112").mensagem(), "CPF inválido!");
    EXPECT_EQ(ed.Registro().Contato_Cpf, "");
    EXPECT_EQ(ed.DefineDataEvento("02/05/2014").mensagem(), "");
    EXPECT_EQ(TextoData(ed.Registro().QUALTO_DataEvento), "02/05/2014");
    // 31/02 is no date, so it is refused and 02/05/2014 stays.
    EXPECT_FALSE(ed.DefineDataEvento("31/02/2014").ok());
    EXPECT_EQ(TextoData(ed.Registro().QUALTO_DataEvento), "02/05/2014");
    // A mask with no digits typed is accepted and clears the date.
    EXPECT_TRUE(ed.DefineDataEvento("__/__/____").ok());
    EXPECT_FALSE(ed.Registro().QUALTO_DataEvento);
    // The third situation text maps to code "03".
    ed.DefineSituacao(kTextosSituacao[2]);
    EXPECT_EQ(ed.Registro().QUALTO_Ind_Situacao, "03");
    ed.DefineSucedida(true);
    EXPECT_TRUE(ed.SucessaoVisivel());
}

TEST(EdicaoIdentificacao, SalvarRecusaFocandoOCampo) {
    struct Caso {
        const char* descricao;
        void (*ajusta)(EdicaoIdentificacao&);
        CampoIdentificacao campo;
    };
    // Each case breaks one rule on an otherwise valid record. Marking the company as succeeded
    // without a date is refused on the date field. A successor whose first eight digits
    // ("11222333") match the record's CNPJ is refused on the successor field.
    const Caso casos[] = {
        {"sem responsável", [](EdicaoIdentificacao& ed) { ed.DefineTexto(CampoIdentificacao::Contato_Nome, ""); },
         CampoIdentificacao::Contato_Nome},
        {"sem CPF do responsável", [](EdicaoIdentificacao& ed) { (void)ed.DefineCpf(CampoIdentificacao::Contato_Cpf, ""); },
         CampoIdentificacao::Contato_Cpf},
        {"sem UF", [](EdicaoIdentificacao& ed) { ed.DefineTexto(CampoIdentificacao::UF, ""); }, CampoIdentificacao::UF},
        {"sucedida sem data",
         [](EdicaoIdentificacao& ed) {
             ed.DefineSucedida(true);
             (void)ed.DefineCnpjSucessora("11444777000161");
         },
         CampoIdentificacao::QUALTO_DataEvento},
        {"sucessora da mesma raiz",
         [](EdicaoIdentificacao& ed) {
             ed.DefineSucedida(true);
             (void)ed.DefineCnpjSucessora("11222333000262");
             (void)ed.DefineDataEvento("02/05/2014");
             ed.DefineSituacao("03 - incorporação");
         },
         CampoIdentificacao::QUALTO_CnpjSucessora},
    };
    for (const auto& c : casos) {
        EdicaoIdentificacao ed(Gravada(), Gravada(), {});
        c.ajusta(ed);
        // On a refusal, Salva names the field to focus and a message, leaves the window in Edicao
        // and keeps it from closing.
        const auto recusa = ed.Salva();
        ASSERT_TRUE(recusa) << c.descricao;
        EXPECT_EQ(recusa->campo, c.campo) << c.descricao;
        EXPECT_FALSE(recusa->mensagem.empty()) << c.descricao;
        EXPECT_EQ(ed.Estado(), EstadoRegistro::Edicao) << c.descricao;
        EXPECT_FALSE(ed.PodeFechar()) << c.descricao;
    }
}

TEST(EdicaoIdentificacao, SalvarCancelarEFechar) {
    EdicaoIdentificacao ed(Gravada(), Gravada(), {});
    // An unchanged window may close; after a change it refuses with a message until the user saves
    // or cancels.
    EXPECT_TRUE(ed.PodeFechar());
    ed.DefineTexto(CampoIdentificacao::Nome, "novo nome");
    EXPECT_EQ(ed.PodeFechar().mensagem(), "Antes de fechar a janela você deve salvar ou cancelar as alterações");
    ed.Cancela();
    // Cancela restores the stored record exactly.
    EXPECT_EQ(ed.Registro(), Gravada());
    EXPECT_TRUE(ed.PodeFechar());

    // A person: the main window's check sees the CPF being edited.
    ASSERT_TRUE(ed.DefineCnpj("52998224725").ok());
    ed.DefineTexto(CampoIdentificacao::Nome, "joão");
    std::string verificado;
    // The callback receives the CPF being edited; returning false refuses the save with an empty
    // message.
    auto recusa = ed.Salva([&](const std::string& cnpj) {
        verificado = cnpj;
        return false;
    });
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, "");
    EXPECT_EQ(verificado, "52998224725");
    // When the callback accepts, Salva returns no refusal and the window goes back to Consulta.
    EXPECT_FALSE(ed.Salva([](const std::string&) { return true; }));
    EXPECT_EQ(ed.Estado(), EstadoRegistro::Consulta);
    // For a person, the saved contact name comes from the typed name and the contact CPF from the
    // CNPJ field.
    EXPECT_EQ(ed.Registro().Contato_Nome, "JOÃO");
    EXPECT_EQ(ed.Registro().Contato_Cpf, "52998224725");
}
