// The identification rules that hold across fields: succession data,
// person and company, the state codes, and the transmission files waiting.
#include "identification/IdentificacaoEmpresa.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

using namespace zot;
using namespace std::chrono;

namespace {
// Tests how saving the identification checks fields that depend on each other, using a complete
// company built here as the starting point for each case. The save checks the responsible person
// and their CPF, the state code, and the succession data in a fixed order, and it clears
// succession data that does not apply. A CPF placed in the CNPJ field makes the record a person,
// and saving then fills the contact from the person's own data. The last test counts the
// transmission files waiting in a folder.
Empresa Empresa14() {
    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "COMERCIO LTDA";
    e.UF = "SP";
    e.Contato_Nome = "MARIA";
    e.Contato_Cpf = "52998224725";
    return e;
}
}  // namespace

// Each case starts from a fresh complete company and changes only what its lambda sets; an empty
// expected message means the save passes. The succession cases add one field at a time, so the
// message names the first one still missing, in this order: successor CNPJ, event date, event
// type.
TEST(IdentificacaoEmpresa, RegrasAoSalvar) {
    struct Caso {
        const char* descricao;
        void (*ajusta)(Empresa&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"completa", [](Empresa&) {}, ""},
        {"sem responsável", [](Empresa& e) { e.Contato_Nome.clear(); }, "Deve ser informado o nome do responsável ou preposto"},
        {"sem CPF do responsável", [](Empresa& e) { e.Contato_Cpf.clear(); }, "Deve ser informado o CPF do responsável ou preposto"},
        {"sem UF", [](Empresa& e) { e.UF.clear(); }, "Campo obrigatório não preenchido: UF"},
        {"sucedida sem sucessora", [](Empresa& e) { e.QUALTO_Sucedida = true; },
         "É necessário informar o CNPJ da empresa sucessora!"},
        {"sucedida sem data",
         [](Empresa& e) {
             e.QUALTO_Sucedida = true;
             e.QUALTO_CnpjSucessora = "11444777000161";
         },
         "É necessário informar a Data do Evento!"},
        {"sucedida sem tipo",
         [](Empresa& e) {
             e.QUALTO_Sucedida = true;
             e.QUALTO_CnpjSucessora = "11444777000161";
             e.QUALTO_DataEvento = 2014y / May / 2;
         },
         "É necessário informar o Tipo de Evento!"},
        {"sucessora da mesma raiz",
         [](Empresa& e) {
             e.QUALTO_Sucedida = true;
             // Has the same first eight digits as the company's own CNPJ, so it is rejected even
             // though the date and type are filled in.
             e.QUALTO_CnpjSucessora = "11222333000262";
             e.QUALTO_DataEvento = 2014y / May / 2;
             e.QUALTO_Ind_Situacao = "03";
         },
         "CNPJ da sucessora deve ser diferente do CNPJ do Estabelecimento!"},
        {"sucessão completa",
         [](Empresa& e) {
             e.QUALTO_Sucedida = true;
             e.QUALTO_CnpjSucessora = "11444777000161";
             e.QUALTO_DataEvento = 2014y / May / 2;
             e.QUALTO_Ind_Situacao = "03";
         },
         ""},
    };
    for (const auto& c : casos) {
        Empresa e = Empresa14();
        c.ajusta(e);
        // The description goes into the failure output, so a failing case can be told apart from
        // the others.
        EXPECT_EQ(SalvaIdentificacao(e).mensagem(), c.mensagem) << c.descricao;
    }
}

// QUALTO_Sucedida stays false here, so the save succeeds and empties the successor CNPJ, date and
// situation that were typed in, instead of rejecting them.
TEST(IdentificacaoEmpresa, SemSucessaoOsDadosDaSucessaoSaem) {
    Empresa e = Empresa14();
    e.QUALTO_CnpjSucessora = "11444777000161";
    e.QUALTO_DataEvento = 2014y / May / 2;
    e.QUALTO_Ind_Situacao = "02";
    ASSERT_TRUE(SalvaIdentificacao(e).ok());
    EXPECT_EQ(e.QUALTO_CnpjSucessora, "");
    EXPECT_FALSE(e.QUALTO_DataEvento);
    EXPECT_EQ(e.QUALTO_Ind_Situacao, "");
}

TEST(IdentificacaoEmpresa, PessoaFisica) {
    Empresa e = Empresa14();
    e.Tecnico_Nome = "JOSE";
    e.Varias_IE = true;
    // An 11-digit CPF in the CNPJ field is what the clearing below treats as a person, and it
    // drops the contact name, technical name and several-IE flag.
    e.CNPJ = "52998224725";
    LimpaCamposDesnecessariosParaPessoaFisica(e);
    EXPECT_EQ(e.Contato_Nome, "");
    EXPECT_EQ(e.Tecnico_Nome, "");
    EXPECT_FALSE(e.Varias_IE);
    e.Nome = "JOÃO DA SILVA";
    e.Contato_Telefones = "5555";
    // For a person, saving copies Nome into Contato_Nome and the CPF held in CNPJ into
    // Contato_Cpf, and it empties the phones.
    ASSERT_TRUE(SalvaIdentificacao(e).ok());
    EXPECT_EQ(e.Contato_Nome, "JOÃO DA SILVA");
    EXPECT_EQ(e.Contato_Cpf, "52998224725");
    EXPECT_EQ(e.Contato_Telefones, "");
    // The main window's check of the chosen type decides for a person.
    EXPECT_FALSE(SalvaIdentificacao(e, [] { return false; }).ok());
}

// An empty folder counts 0. Of the three files, only the first is counted; the .txt file and the
// .dec file whose prefix has 13 digits are not.
TEST(IdentificacaoEmpresa, ArquivosAguardandoTransmissao) {
    zot::teste::PastaTemporaria pasta;
    EXPECT_EQ(BuscaQtdeArquivosTreloNaoTransmitidos(pasta.caminho()), 0);
    pasta.Arquivo("11222333000181-ZOT-01-201303-00001.dec", "x");
    pasta.Arquivo("11222333000181-ZOT-01-201303-00002.txt", "x");
    pasta.Arquivo("1122233300018-ZOT-01-201303-00003.dec", "x");
    EXPECT_EQ(BuscaQtdeArquivosTreloNaoTransmitidos(pasta.caminho()), 1);
}
