// The type page: group rows, compatibility of company and type, "Avançar"
// by kind, and the record types with their standard values.
#include "ApoioFluxo.h"

using namespace zot;
using namespace zot::teste;

using TiposValidacaoTeste = FluxoTeste;

// Each group row comes right before the first type of that group. AVULSO has no "$", so it is
// listed under the group with the empty key.
TEST_F(TiposValidacaoTeste, GruposAntesDoPrimeiroTipoDeCadaUm) {
    std::vector<std::string> chaves, pais;
    for (const auto& l : janela().cdsTipos().Linhas()) {
        chaves.push_back(l.ID_TIPO);
        pais.push_back(l.TIPO_PAI);
    }
    // The group is the key's part before "$", whatever GRUPO says.
    EXPECT_EQ(chaves, (std::vector<std::string>{"AUT", "AUT$01", "", "AVULSO", "NORV", "NORV$003", "NTX", "NTX$01",
                                                "FIX", "FIX$01", "CSV", "CSV$01", "RES", "RES$01"}));
    // Each key with "$" has its group as parent. Group rows and AVULSO have an empty parent.
    EXPECT_EQ(pais, (std::vector<std::string>{"", "AUT", "", "", "", "NORV", "", "NTX", "", "FIX", "", "CSV", "", "RES"}));

    // A type without "$" stands under a group with an empty key, described by its own GRUPO.
    const LinhaTipo* semGrupo = janela().cdsTipos().Localiza("");
    ASSERT_NE(semGrupo, nullptr);
    EXPECT_TRUE(semGrupo->Grupo());
    EXPECT_EQ(semGrupo->DESCRICAO, "Avulsos");
    EXPECT_EQ(semGrupo->TIPO_VALIDACAO, std::nullopt);
    const LinhaTipo* grupoNtx = janela().cdsTipos().Localiza("NTX");
    EXPECT_EQ(grupoNtx->DESCRICAO, "Notas fiscais");
    EXPECT_EQ(grupoNtx->BASE_MODELO, "NTX15");  // the rest copied from the group's first type
    EXPECT_EQ(janela().cdsTipos().Localiza("AUT$01")->IMAGE_INDEX, 1);
}

// Avançar is enabled only when exactly one node is selected and it is an existing type. A group,
// two types or an unknown key keep it off.
TEST_F(TiposValidacaoTeste, AvancarSoComUmNoDeTipoSelecionado) {
    const std::pair<std::vector<std::string>, bool> casos[] = {
        {{}, false},
        {{"AUT"}, false},  // a group
        {{"AUT$01"}, true},
        {{"AUT$01", "NTX$01"}, false},
        {{"NAO_EXISTE"}, false},
    };
    for (const auto& [selecao, habilitado] : casos) {
        janela().cxTreeTiposSelectionChanged(selecao);
        EXPECT_EQ(janela().AvancarHabilitado(), habilitado) << testing::PrintToString(selecao);
    }
    janela().cxTreeTiposSelectionChanged({"NTX"});
    janela().cxTreeTiposDblClick();  // a double click on a group does nothing
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Tipos);
    janela().cxTreeTiposSelectionChanged({"AUT$01"});
    janela().cxTreeTiposDblClick();  // on a type it is "Avançar"
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Arquivos);
}

// An 11-digit number is treated as a person, limited to authentication. RES$01 accepts
// 11222333000262, which shares its first eight digits with 11222333000181, and refuses
// 11444777000161.
TEST_F(TiposValidacaoTeste, CompatibilidadeDaEmpresaComOTipo) {
    const char* kPessoa = "Para contribuinte PESSOA FÍSICA somente é possível efetuar a autenticação de arquivos!";
    const char* kExige =
        "O tipo de validação selecionado exige o preenchimento prévio das informações de identificação do "
        "contribuinte!";
    const char* kLista = "O CNPJ informado não está habilitado para validação do tipo de arquivo selecionado!";
    struct Caso {
        std::optional<std::string> cnpj;
        const char* tipo;
        const char* mensagem;  // empty: allowed
    };
    const Caso casos[] = {
        {"52998224725", "AUT$01", ""},        // a person authenticates
        {"52998224725", "NTX$01", kPessoa},   // and nothing else
        {"52998224725", "RES$01", kExige},    // a restricted type needs a company's CNPJ
        {std::nullopt, "RES$01", kExige},
        {"11222333000181", "RES$01", ""},
        {"11222333000262", "RES$01", ""},     // another establishment of the same company
        {"11444777000161", "RES$01", kLista},
        {std::nullopt, "NTX$01", ""},         // an open type needs no company to be chosen
    };
    for (const auto& c : casos) {
        if (c.cnpj) {
            // A fresh EmpresaIdentificada is made for each case, so nothing set by an earlier case
            // carries over. nullopt leaves no company at all.
            empresa_ = EmpresaIdentificada();
            empresa_->CNPJ = *c.cnpj;
        } else {
            empresa_.reset();
        }
        // Messages are cleared so each case sees only its own. An allowed pairing must show none.
        ui_.mensagens.clear();
        janela().cxTreeTiposSelectionChanged({c.tipo});
        const std::string mensagem = c.mensagem;
        EXPECT_EQ(janela().VerificaCompatibilidadeTipo(), mensagem.empty()) << c.tipo << " " << c.cnpj.value_or("-");
        EXPECT_EQ(ui_.mensagens, mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{mensagem});
    }
}

// Per type, the check covers the two button labels, whether the second button is enabled, the
// validate button's label, how many root rows the list starts with, and how many record types are
// loaded.
TEST_F(TiposValidacaoTeste, AvancarPorTipoDeValidacao) {
    struct Caso {
        const char* tipo;
        const char* botao1;
        const char* botao2;
        bool botao2Habilitado;
        const char* botaoValidar;
        std::size_t linhasNaLista;  // the root row of types "0" and "1"
        std::size_t tiposAux;
    };
    const Caso casos[] = {
        {"AUT$01", "Adic. Arquivos", "Adic. Pastas", true, "Prosseguir", 1, 0},
        {"NORV$003", "Adic. Arquivos", "Adic. Pastas", false, "Validar arquivo(s)", 1, 0},
        {"NTX$01", "Adic. Tabelas", "Adic. Período", true, "Validar arquivo(s)", 0, 4},
        {"FIX$01", "Adic. Arquivos", "Adic. Pastas", false, "Validar arquivo(s)", 0, 2},
        {"CSV$01", "Adic. Arquivos", "Adic. Pastas", false, "Validar arquivo(s)", 0, 1},
    };
    for (const auto& c : casos) {
        // A new validation goes back to the type page before each advance, so every case starts
        // from the same state.
        janela().cxBtNovaValidacaoClick();
        ASSERT_TRUE(janela().Avanca(c.tipo)) << c.tipo << testing::PrintToString(ui_.mensagens);
        EXPECT_EQ(janela().Pagina(), PaginaValidacao::Arquivos);
        EXPECT_EQ(janela().BotaoTabelas().texto, c.botao1) << c.tipo;
        EXPECT_TRUE(janela().BotaoTabelas().habilitado);
        EXPECT_EQ(janela().BotaoPeriodo().texto, c.botao2) << c.tipo;
        EXPECT_EQ(janela().BotaoPeriodo().habilitado, c.botao2Habilitado) << c.tipo;
        EXPECT_EQ(janela().TextoBotaoValidar(), c.botaoValidar);
        EXPECT_EQ(janela().cdsArqSelecionados().Quantidade(), c.linhasNaLista) << c.tipo;
        EXPECT_EQ(janela().cdsTiposAux().Linhas().size(), c.tiposAux) << c.tipo;
        // No file is counted yet, so validation stays disabled right after advancing.
        EXPECT_EQ(janela().cdsArqSelecionados().Contador(), 0);
        EXPECT_FALSE(janela().ValidarHabilitado());
    }
    // This runs after the loop, so the caption is the one set by the last advance, CSV$01.
    EXPECT_EQ(janela().CaptionGrupoArquivos(), "Previdência - Contribuições");
    janela().cxBtNovaValidacaoClick();
    // The root row repeats the type's key and description and has no parent.
    ASSERT_TRUE(janela().Avanca("AUT$01"));
    EXPECT_EQ(janela().cdsArqSelecionados().Linhas()[0].IDENTIFICACAO, "AUT$01");
    EXPECT_EQ(janela().cdsArqSelecionados().Linhas()[0].DESCRICAO, "Somente autenticação");
    EXPECT_EQ(janela().cdsArqSelecionados().Linhas()[0].ID_PAI, "");
}

// With several state registrations, FIX$01 and CSV$01 are each refused with exactly one message
// and the page does not change.
TEST_F(TiposValidacaoTeste, VariasInscricoesImpedemTiposNoveEOito) {
    empresa_->Varias_IE = true;
    for (const char* tipo : {"FIX$01", "CSV$01"}) {
        ui_.mensagens.clear();
        EXPECT_FALSE(janela().Avanca(tipo));
        EXPECT_EQ(janela().Pagina(), PaginaValidacao::Tipos);
        ASSERT_EQ(ui_.mensagens.size(), 1u);
        EXPECT_EQ(ui_.mensagens[0],
                  "Para efetuar este tipo de validação, acesse os dados de identificação da empresa e desmarque a "
                  "opção \nque indica que \"O Estabelecimento identificado pelo CNPJ possui mais de uma inscrição "
                  "estadual...\"");
    }
    EXPECT_TRUE(janela().Avanca("NTX$01"));  // type "2" takes several registrations
}

// NTX$01 loads record types with the rules' standard values. PorOrdem("S") returns NTX_NOTAS and
// then NTX_ITENS.
TEST_F(TiposValidacaoTeste, TiposDeRegistroComValoresPadrao) {
    ASSERT_TRUE(janela().Avanca("NTX$01"));
    const TabelaTiposAux& aux = janela().cdsTiposAux();
    const LinhaTipoAux* notas = aux.Localiza("NTX_NOTAS");
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(notas->LAYOUT, "Padrão");
    EXPECT_EQ(notas->TAM_PADRAO_LINHA, 30);
    EXPECT_EQ(notas->INICIO_DATA_NO_PERIODO, 11);            // DT_EMISSAO
    EXPECT_EQ(aux.Localiza("NTX_ITENS")->INICIO_DATA_NO_PERIODO, 3);  // DT_EMISSAO at 0: DT_ENTRADA
    EXPECT_EQ(aux.Localiza("NTX_TAB_A")->INICIO_DATA_NO_PERIODO, 0);  // no date field
    EXPECT_EQ(aux.Localiza("NTX_NOTAS")->DESC_RESUMIDA, "Notas");

    std::vector<std::string> porOrdem;
    for (const auto* t : aux.PorOrdem("S")) porOrdem.push_back(t->ID_REGISTRO);
    EXPECT_EQ(porOrdem, (std::vector<std::string>{"NTX_NOTAS", "NTX_ITENS"}));

    // A user layout keeps its own values; the standard layout takes the rules' values back.
    LinhaTipoAux usuario = *notas;
    usuario.LAYOUT = "MEU";
    usuario.TAM_PADRAO_LINHA = 44;
    usuario.INICIO_DATA_NO_PERIODO = 7;
    ASSERT_TRUE(janela().cdsTiposAux().Grava(usuario, *regras_).ok());
    EXPECT_EQ(aux.Localiza("NTX_NOTAS")->TAM_PADRAO_LINHA, 44);
    usuario.LAYOUT = "Padrão";
    ASSERT_TRUE(janela().cdsTiposAux().Grava(usuario, *regras_).ok());
    EXPECT_EQ(aux.Localiza("NTX_NOTAS")->TAM_PADRAO_LINHA, 30);
    EXPECT_EQ(aux.Localiza("NTX_NOTAS")->INICIO_DATA_NO_PERIODO, 11);
}

// A separator set on the current type does not survive a new validation: after advancing again,
// SEPARADOR_CSV is empty.
TEST_F(TiposValidacaoTeste, SeparadorCsvEsquecidoAcadaAvancar) {
    ASSERT_TRUE(janela().Avanca("CSV$01"));
    janela().AtualizaSeparadorCSVTipoAtual(";");
    EXPECT_EQ(janela().TipoAtual()->SEPARADOR_CSV, ";");
    janela().cxBtNovaValidacaoClick();
    ASSERT_TRUE(janela().Avanca("CSV$01"));
    EXPECT_EQ(janela().TipoAtual()->SEPARADOR_CSV, "");
}
