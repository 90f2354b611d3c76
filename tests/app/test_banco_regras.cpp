// Reads of the rules database, on a small rules database built by the test
// from the shipped schema.
#include "ApoioBanco.h"
#include "app/BancoRegras.h"
#include "db/TextoSql.h"

#include <fstream>
#include <map>
#include <sstream>

using namespace zot;
using namespace zot::teste;

namespace {

// Reads the schema from the source tree; a missing file yields empty text.
std::string Esquema() {
    std::ifstream f(ZOT_FONTES_REGRAS "/regras/01-esquema.sql");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class BancoRegrasTeste : public BancoTeste {
protected:
    // Builds the schema, then the rows, then a read transaction. The transaction starts after the
    // inserts so it sees them, and regras_ reads through it.
    void SetUp() override {
        BancoTeste::SetUp();
        Prepara(Esquema());
        Prepara(R"(
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, BASE_MODELO, DISPONIBILIDADE, ORDEM, PERIODO_INICIAL)
  VALUES ('NTX$01', 'Notas fiscais', 'Notas de saída', '2', 'NTX15', '1', 2, 200901);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, DISPONIBILIDADE, ORDEM)
  VALUES ('AUT$01', 'Autenticação', 'Somente autenticação', '0', '1', 1);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, DISPONIBILIDADE, ORDEM)
  VALUES ('OLD$01', 'Antigos', 'Tipo retirado', '2', '0', 3);
INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('NTX_NOTAS', 'Notas fiscais de saída', 'Notas', 'P', 250, 1);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, ARQUIVOS_OBRIGATORIOS)
  VALUES ('NTX$01', 'NTX_NOTAS', 'S', '01 - Documentos', 'NTX_ITENS');
INSERT INTO TAB_RESTRICAO (ID_LISTA, RAIZ_CNPJ) VALUES ('GRANDES', '11222333');
INSERT INTO TAB_BASES (CODIGO) VALUES ('VAZIA');
)");
        transacao_.emplace(conexao(), kTransacaoLeitura);
        ASSERT_TRUE(Ok(transacao_->Inicia()));
        regras_.emplace(*transacao_);
    }

    // Optional so both can be built in SetUp once the data exists. regras_ refers to the
    // transaction, so it is declared after it and destroyed first.
    std::optional<Transacao> transacao_;
    std::optional<BancoRegras> regras_;
};

}  // namespace

// Each quote is doubled and the whole text wrapped in quotes, so embedded quotes stay inside one
// literal; empty text becomes ''.
TEST(TextoSql, AspasDobradas) {
    EXPECT_EQ(TextoSql("simples"), "'simples'");
    EXPECT_EQ(TextoSql("D'Ávila"), "'D''Ávila'");
    EXPECT_EQ(TextoSql("' OR '1'='1"), "''' OR ''1''=''1'");
    EXPECT_EQ(TextoSql(""), "''");
}

TEST(BancoRegras, TextoDaConsultaDeTipos) {
    EXPECT_EQ(ConfiguraTiposDisponiveis(kConsultaTipos),
              "select * from CFG_TIPOS\nWhere DISPONIBILIDADE = '1' ORDER BY ORDEM");
}

// Only the exact one-character codes map. Leading zeros, trailing spaces, empty text and unknown
// digits give no mode.
TEST(ModoValidacao, DoCodigoGuardado) {
    const std::pair<const char*, std::optional<ModoValidacao>> casos[] = {
        {"0", ModoValidacao::SomenteAutenticacao},
        {"1", ModoValidacao::ArquivosNorva},
        {"2", ModoValidacao::LarguraFixaComTabelas},
        {"8", ModoValidacao::Delimitados},
        {"9", ModoValidacao::LarguraFixa},
        {"3", std::nullopt},
        {"", std::nullopt},
        {"08", std::nullopt},
        {"2 ", std::nullopt},
    };
    for (const auto& [codigo, modo] : casos) EXPECT_EQ(ModoValidacaoDoCodigo(codigo), modo) << '"' << codigo << '"';
}

// The inverse of the previous table, so the codes round-trip.
TEST(ModoValidacao, ParaOCodigoGuardado) {
    const std::pair<ModoValidacao, const char*> casos[] = {
        {ModoValidacao::SomenteAutenticacao, "0"},
        {ModoValidacao::ArquivosNorva, "1"},
        {ModoValidacao::LarguraFixaComTabelas, "2"},
        {ModoValidacao::Delimitados, "8"},
        {ModoValidacao::LarguraFixa, "9"},
    };
    for (const auto& [modo, codigo] : casos) EXPECT_EQ(Codigo(modo), codigo);
}

// OLD$01 has DISPONIBILIDADE '0' and is left out. The rest come by ORDEM, so AUT$01 (1) precedes
// NTX$01 (2).
TEST_F(BancoRegrasTeste, SoTiposOferecidosEmOrdem) {
    auto tipos = regras_->TiposDisponiveis();
    ASSERT_TRUE(Ok(tipos));
    ASSERT_EQ(tipos->size(), 2u);
    EXPECT_EQ(tipos.valor()[0].ID_TIPO, "AUT$01");
    EXPECT_EQ(tipos.valor()[1].ID_TIPO, "NTX$01");
    EXPECT_EQ(tipos.valor()[1].DESCRICAO, "Notas de saída");
    EXPECT_EQ(tipos.valor()[1].PERIODO_INICIAL, 200901);
    EXPECT_EQ(tipos.valor()[0].BASE_MODELO, "");  // NULL reads as empty
    EXPECT_EQ(tipos.valor()[0].TIPO_VALIDACAO, ModoValidacao::SomenteAutenticacao);
    EXPECT_EQ(tipos.valor()[1].TIPO_VALIDACAO, ModoValidacao::LarguraFixaComTabelas);
}

// One unknown code fails the whole read with a message naming the type, rather than skipping the
// row.
TEST_F(BancoRegrasTeste, TipoDeValidacaoDesconhecidoRecusaALeitura) {
    Prepara(R"(
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, DISPONIBILIDADE, ORDEM)
  VALUES ('NOVO$01', 'Novos', 'Tipo de outra versão', '5', '1', 4);
)");
    // A fresh transaction, because the one in SetUp started before this insert.
    Transacao leitura(conexao(), kTransacaoLeitura);
    ASSERT_TRUE(Ok(leitura.Inicia()));
    auto tipos = BancoRegras(leitura).TiposDisponiveis();
    ASSERT_FALSE(tipos.ok());
    EXPECT_EQ(tipos.erro().texto,
              "O tipo de validação NOVO$01 da base de regras tem TIPO_VALIDACAO \"5\", que o programa não conhece.");
}

// The auxiliary row carries the CFG_IMPORTACAO values of its ID_REGISTRO: the short description
// and the line length.
TEST_F(BancoRegrasTeste, TiposAuxiliaresComOsDadosDaImportacao) {
    auto aux = regras_->TiposAuxiliares("NTX$01");
    ASSERT_TRUE(Ok(aux));
    ASSERT_EQ(aux->size(), 1u);
    const TipoAuxiliar& t = aux.valor()[0];
    EXPECT_EQ(t.ID_REGISTRO, "NTX_NOTAS");
    EXPECT_EQ(t.ARQUIVOS_OBRIGATORIOS, "NTX_ITENS");
    EXPECT_EQ(t.DESC_RESUMIDA, "Notas");
    EXPECT_EQ(t.TAM_PADRAO_LINHA, 250);
    EXPECT_EQ(t.ABA, "01 - Documentos");
    // An unknown type gives an empty list, not an error.
    EXPECT_TRUE(regras_->TiposAuxiliares("NADA")->empty());
}

TEST_F(BancoRegrasTeste, DescricaoDoRegistro) {
    // The flag picks the short description; an unknown register gives an empty value, not an
    // error.
    EXPECT_EQ(regras_->BuscaDescricaoRegistro("NTX_NOTAS", false).valor(), "Notas fiscais de saída");
    EXPECT_EQ(regras_->BuscaDescricaoRegistro("NTX_NOTAS", true).valor(), "Notas");
    EXPECT_EQ(regras_->BuscaDescricaoRegistro("NAO_EXISTE", false).valor(), "");
    EXPECT_EQ(regras_->BuscaDescricaoRegistro("X' OR '1'='1", false).valor(), "");  // a value, never SQL
}

TEST_F(BancoRegrasTeste, RaizDoCnpjNaListaRestrita) {
    // Only the first eight digits, the company root, must be listed, so both establishments of
    // 11222333 pass.
    const std::pair<const char*, bool> casos[] = {
        {"11222333000181", true},
        {"11222333000262", true},  // another establishment of the same company
        {"99888777000100", false},
        {"1122233", false},  // a shorter root is looked up as it is
    };
    for (const auto& [cnpj, permitido] : casos) {
        auto r = regras_->BuscaRaizCNPJListaRestrita("GRANDES", cnpj);
        ASSERT_TRUE(Ok(r));
        EXPECT_EQ(r.valor(), permitido) << cnpj;
    }
    // A root listed under another list does not count.
    EXPECT_FALSE(regras_->BuscaRaizCNPJListaRestrita("OUTRA", "11222333000181").valor());
}

TEST_F(BancoRegrasTeste, BaseModeloAusenteOuVazia) {
    // A missing row and a row without content both read as empty text.
    EXPECT_EQ(regras_->ConteudoBaseModelo("NAO_EXISTE").valor(), "");
    EXPECT_EQ(regras_->ConteudoBaseModelo("VAZIA").valor(), "");
}

TEST_F(BancoRegrasTeste, QuantidadeDeCamposDosRegistrosNorva) {
    // A second connection writes the fields; the read-only transaction above
    // started before, so a fresh one reads them.
    Prepara(R"(
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('NORVA$003$0000', 'REG', 1);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('NORVA$003$0000', 'NOME', 2);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('NORVA$003$9999', 'REG', 1);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('NORVA$004$0000', 'REG', 1);
)");
    Transacao nova(conexao(), kTransacaoLeitura);
    ASSERT_TRUE(Ok(nova.Inicia()));
    BancoRegras regras(nova);
    // Only NORVA$003$ registers are counted, one row per register with its number of fields.
    auto linhas = regras.QuantidadeCamposNorva("003");
    ASSERT_TRUE(Ok(linhas));
    ASSERT_EQ(linhas->size(), 2u);
    std::map<std::string, std::int64_t> porRegistro;
    for (const auto& l : linhas.valor()) porRegistro[l.idRegistro] = l.qtde;
    EXPECT_EQ(porRegistro["NORVA$003$0000"], 2);
    EXPECT_EQ(porRegistro["NORVA$003$9999"], 1);
    // The loader returned by CarregadorQuantidadeCamposNorva gives an empty list for a code with
    // no registers.
    EXPECT_TRUE(regras.CarregadorQuantidadeCamposNorva()("002").empty());
}

TEST_F(BancoRegrasTeste, TamanhoDaLinhaInicioDeCampoECamposDoRegistro) {
    Prepara(R"(
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_NOTAS', 'CNPJ', 1, 1);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_NOTAS', 'DT_EMISSAO', 3, 40);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_NOTAS', 'DT_EMISSAO', 2, 15);
)");
    Transacao nova(conexao(), kTransacaoLeitura);
    ASSERT_TRUE(Ok(nova.Inicia()));
    BancoRegras regras(nova);
    // An unknown register gives 0, both for the line length and for a field start.
    EXPECT_EQ(regras.TamanhoPadraoLinha("NTX_NOTAS").valor(), 250);
    EXPECT_EQ(regras.TamanhoPadraoLinha("NAO_EXISTE").valor(), 0);
    EXPECT_EQ(regras.InicioCampo("NTX_NOTAS", "DT_EMISSAO").valor(), 40);  // the largest start
    EXPECT_EQ(regras.InicioCampo("NTX_NOTAS", "DT_ENTRADA").valor(), 0);
    // An identifier longer than the column is a value that matches nothing.
    EXPECT_EQ(regras.InicioCampo("UM_IDENTIFICADOR_MUITO_LONGO", "X' OR '1'='1").valor(), 0);
    // Fields come in ORDEM order, so the DT_EMISSAO of order 2 precedes the one of order 3, and
    // duplicates are kept.
    const auto campos = regras.BuscaCamposRegistro("NTX_NOTAS");
    ASSERT_TRUE(Ok(campos));
    EXPECT_EQ(campos.valor(), (std::vector<std::string>{"CNPJ", "DT_EMISSAO", "DT_EMISSAO"}));
    EXPECT_TRUE(regras.BuscaCamposRegistro("NAO_EXISTE")->empty());
}
