/*
 * Gives the workflow tests a common fixture and file helpers. SetUp builds a rules database in a
 * fixed order: the schema file, the shared rows of kConteudoRegras, then any rows a subclass
 * returns from ConteudoAdicional. It then starts a read transaction, builds BancoRegras on it,
 * creates the program folders, sets the identified company, builds the main window from the
 * scripted UI, the rules, the company and the paths, and loads the available types into it. Each
 * optional member is emplaced only after the members it is built from. Arquivo and LinhasFixas
 * write the fixture files the tests choose in dialogs.
 */
#pragma once
// What the workflow tests share: a small rules database built from the
// shipped schema with a handful of validation types, a program folder, an
// identified company, the main window's logic over them and the scripted
// user; and the writing of fixture files.
#include "ApoioBanco.h"
#include "app/BancoRegras.h"
#include "InteracaoRoteirizada.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "workflow/UnitValidacao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace zot::teste {

// Reads the whole schema file, found under the ZOT_FONTES_REGRAS directory, into one string for
// Prepara.
inline std::string EsquemaRegras() {
    std::ifstream f(ZOT_FONTES_REGRAS "/regras/01-esquema.sql");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The types of the tests:
//   AUT$01   "0" authentication           AVULSO  "0" without a group part
//   NORV$003 "1" NORVA, annual, bookkeeping only
//   NTX$01   "2" tables A, B; period files NOTAS (needs table A), ITENS (needs NOTAS)
//   FIX$01   "9" files A and B, incompatible; annual
//   CSV$01   "8" one delimited file
//   RES$01   "0" restricted to the list GRANDES
inline constexpr const char* kConteudoRegras = R"(
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, DISPONIBILIDADE, ORDEM)
  VALUES ('AUT$01', 'Autenticação', 'Somente autenticação', '0', '1', 1);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, DISPONIBILIDADE, ORDEM)
  VALUES ('AVULSO', 'Avulsos', 'Tipo sem grupo', '0', '1', 2);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, BASE_MODELO, PERIODICIDADE, NORVA_INFO_CTB,
                       NORVA_INFO_FPG, NORVA_INFO_OP, DISPONIBILIDADE, ORDEM)
  VALUES ('NORV$003', 'Escrituração', 'Contábil versão 003', '1', 'NORVA', 'A', 'S', 'N', 'N', '1', 3);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, BASE_MODELO, PERIODICIDADE, PERMITE_SM,
                       CONFIRMAR_TOTAIS_CFOP, PROCEDIMENTO_FINAL, PERIODO_INICIAL, DISPONIBILIDADE, ORDEM)
  VALUES ('NTX$01', 'Notas fiscais', 'Notas e itens', '2', 'NTX15', 'M', 'S', 'S', 'SP_FINAL', 200901, '1', 4);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, BASE_MODELO, PERIODICIDADE, DISPONIBILIDADE, ORDEM)
  VALUES ('FIX$01', 'Notas fiscais', 'Arquivos fixos', '9', 'FIX', 'A', '1', 5);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, BASE_MODELO, PERIODICIDADE, PERMITE_SM,
                       DISPONIBILIDADE, ORDEM)
  VALUES ('CSV$01', 'Previdência', 'Contribuições', '8', 'PREV', 'M', 'S', '1', 6);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('RES$01', 'Autenticação', 'Restrito', '0', 'GRANDES', '1', 7);
INSERT INTO TAB_RESTRICAO (ID_LISTA, RAIZ_CNPJ) VALUES ('GRANDES', '11222333');

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('NTX_TAB_A', 'Tabela de produtos', 'Produtos', 20, 1);
INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('NTX_TAB_B', 'Tabela de clientes', 'Clientes', 20, 2);
INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('NTX_NOTAS', 'Notas fiscais', 'Notas', 30, 10);
INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('NTX_ITENS', 'Itens das notas', 'Itens', 25, 12);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, IMAGE_INDEX)
  VALUES ('NTX$01', 'NTX_TAB_A', 'N', '01 - Tabelas', 20);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, IMAGE_INDEX)
  VALUES ('NTX$01', 'NTX_TAB_B', 'N', '01 - Tabelas', 21);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, ARQUIVOS_OBRIGATORIOS, IMAGE_INDEX)
  VALUES ('NTX$01', 'NTX_NOTAS', 'S', '01 - Documentos', 'NTX_TAB_A', 22);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, ARQUIVOS_OBRIGATORIOS, IMAGE_INDEX)
  VALUES ('NTX$01', 'NTX_ITENS', 'S', '02 - Itens', 'NTX_NOTAS', 23);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_NOTAS', 'NUMERO', 1, 1);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_NOTAS', 'DT_EMISSAO', 2, 11);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_ITENS', 'DT_EMISSAO', 1, 0);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM, INICIO) VALUES ('NTX_ITENS', 'DT_ENTRADA', 2, 3);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('FIX_A', 'Arquivo A', 'A', 10, 1);
INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('FIX_B', 'Arquivo B', 'B', 12, 2);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA, ARQUIVOS_INCOMPATIVEIS)
  VALUES ('FIX$01', 'FIX_A', 'S', '01 - Arquivos', 'FIX_B');
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA)
  VALUES ('FIX$01', 'FIX_B', 'S', '01 - Arquivos');

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, DESCRICAO, DESC_RESUMIDA, TAM_PADRAO_LINHA, ORDEM)
  VALUES ('CSV_PREV', 'Contribuições do mês', 'Contribuições', 0, 1);
INSERT INTO CFG_TIPOS_AUX (ID_TIPO, ID_REGISTRO, EXIGE_PERIODO, ABA) VALUES ('CSV$01', 'CSV_PREV', 'S', '01 - Mês');
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('CSV_PREV', 'CNPJ', 1);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('CSV_PREV', 'NOME', 2);
INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('CSV_PREV', 'VALOR', 3);
)";

// The first eight digits of this CNPJ are the root listed for GRANDES in kConteudoRegras.
inline Empresa EmpresaIdentificada() {
    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "EMPRESA TESTE LTDA";
    e.UF = "SP";
    e.Contato_Nome = "MARIA";
    e.Contato_Cpf = "52998224725";
    return e;
}

// Fixture whose SetUp leaves a main window with the types loaded; subclasses add rows to the
// database through ConteudoAdicional.
class FluxoTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The schema goes first, then the shared rows, then the subclass's rows, which may refer
        // to the types inserted before them.
        Prepara(EsquemaRegras());
        Prepara(kConteudoRegras);
        Prepara(ConteudoAdicional());
        // The read transaction must start before BancoRegras is built on it. A failed start stops
        // SetUp through the ASSERT.
        transacao_.emplace(conexao(), kTransacaoLeitura);
        ASSERT_TRUE(Ok(transacao_->Inicia()));
        regras_.emplace(*transacao_);
        caminhos_ = MontaCaminhos(pasta_.caminho() / "programa");
        // The temp and documentos folders are created before the window is built.
        std::filesystem::create_directories(caminhos_.temp);
        std::filesystem::create_directories(caminhos_.documentos);
        empresa_ = EmpresaIdentificada();
        // The window is built last, from ui_, the rules, empresa_ and caminhos_, all set just
        // above. Tests may still change empresa_ before opening a dialog.
        janela_.emplace(ui_, *regras_, empresa_, caminhos_);
        auto tipos = regras_->TiposDisponiveis();
        ASSERT_TRUE(Ok(tipos));
        // Loading the available types lets each test pick one with Avanca.
        janela_->CarregaTiposCadastrados(tipos.valor());
    }

    // More rows for one test's rules database.
    virtual std::string ConteudoAdicional() { return ""; }

    TFormValidacao& janela() { return *janela_; }

    // Writes a fixture file under the test folder and returns its path.
    std::filesystem::path Arquivo(const std::string& nome, std::string_view bytes) {
        // Every fixture lives under "arquivos/" in the test folder, so tests can name subfolders
        // such as "mar/".
        return pasta_.Arquivo("arquivos/" + nome, bytes);
    }

    // Lines of a fixed-width file: `quantidade` lines of `largura` characters,
    // the first one with a DDMMYYYY date at column `posicaoData` (1-based).
    static std::string LinhasFixas(std::size_t quantidade, std::size_t largura, std::size_t posicaoData = 0,
                                   const std::string& data = "") {
        // For example, LinhasFixas(4, 30, 11, "15032009") gives four lines of 30 'X', the first
        // with the date at characters 11 to 18. Each line ends in CRLF, making 128 bytes in all.
        std::string texto;
        for (std::size_t i = 0; i < quantidade; ++i) {
            std::string linha(largura, 'X');
            // Only the first line gets the date. A posicaoData of 0 means no date, and the check
            // also keeps the 1-based column from wrapping when 1 is subtracted.
            if (i == 0 && posicaoData > 0) linha.replace(posicaoData - 1, data.size(), data);
            texto += linha + "\r\n";
        }
        return texto;
    }

    // Records the messages and questions shown and supplies the scripted answers in respostas.
    InteracaoRoteirizada ui_;
    // These members are optional so SetUp can build each one after the members it is built from.
    std::optional<Transacao> transacao_;
    std::optional<BancoRegras> regras_;
    Caminhos caminhos_;
    std::optional<Empresa> empresa_;
    std::optional<TFormValidacao> janela_;
};

}  // namespace zot::teste
