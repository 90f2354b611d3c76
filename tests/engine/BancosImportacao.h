#pragma once
// The databases of the importer's tests, built fresh for each test from
// small scripts: a rules database (the shipped schema, with a few record
// types, their fields and the messages of one model), a model target
// database (record tables, record procedures, the findings and message
// tables) and a layout database (the shipped schema, empty).
#include "ApoioBanco.h"
#include "engine/UnitDMAlvo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zot::teste {

// Record types:
//   NF              fixed width, 32 characters, rows into table NF
//   CSV             delimited, rows through SP_CSV with the period, file and line
//   NORVA$003$I050  NORVA data record, rows into table I050
//   NORVA$003$I990  NORVA record that only runs SP_I990
//   MUDO            data record that stores nothing
//   DOC             delimited, rows into table DOC; its model field's rule
//                   copies the value into the finding's observation
inline constexpr const char* kDadosRegras = R"(
ALTER TABLE TAB_MENSAGENS ADD MODELO_TESTE VARCHAR(1);
ALTER TABLE TAB_MENSAGENS ADD OUTRO_MODELO VARCHAR(1);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('NF', 'D', 'Notas fiscais', 'T', 32, 'N');
INSERT INTO CFG_CAMPOS VALUES ('NF', 'NUMERO',  'Número',  'B', 'S', 'NUM_DOCTO_FISCAL', 1,  1,  6, 0,  0, 1);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'EMISSAO', 'Emissão', 'D', 'S', '',                 2,  7,  8, 0,  0, 2);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'VALOR',   'Valor',   'N', 'N', '',                 3, 15,  6, 2,  0, 3);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'UF',      'UF',      'C', 'S', ';SP;RJ;',          4, 21,  2, 0,  2, 4);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'NOME',    'Nome',    'C', 'N', '',                 5, 23, 10, 0,  5, 5);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('CSV', 'D', 'Contribuições', 'P', 0, 'S');
INSERT INTO CFG_CAMPOS VALUES ('CSV', 'CODIGO', 'Código',     'C', 'S', '', 1, 0, 0, 0, 10, 1);
INSERT INTO CFG_CAMPOS VALUES ('CSV', 'QTD',    'Quantidade', 'I', 'N', '', 2, 0, 0, 0,  0, 2);
INSERT INTO CFG_CAMPOS VALUES ('CSV', 'DESCR',  'Descrição',  'C', 'N', '', 3, 0, 0, 0, 20, 0);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('NORVA$003$I050', 'D', 'Plano de contas', 'T', 0, 'N');
INSERT INTO CFG_CAMPOS VALUES ('NORVA$003$I050', 'COMPETENCIA', 'Competência', 'I', 'S', '', 1, 0, 0, 0,  0, 1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$003$I050', 'NOME',        'Nome',        'C', 'N', '', 2, 0, 0, 0, 10, 2);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('NORVA$003$I990', 'E', 'Encerramento do bloco I', 'P', 0, 'N');

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('MUDO', 'D', 'Só verificado', 'N', 4, 'N');
INSERT INTO CFG_CAMPOS VALUES ('MUDO', 'CAMPO', 'Campo', 'C', 'S', '', 1, 1, 4, 0, 4, 1);

INSERT INTO CFG_IMPORTACAO (ID_REGISTRO, TP_REGISTRO, DESCRICAO, SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO)
  VALUES ('DOC', 'D', 'Documentos', 'T', 0, 'N');
INSERT INTO CFG_CAMPOS VALUES ('DOC', 'MODELO', 'Modelo', 'C', 'N', 'NTX15_MODELO_DOCTO', 1, 0, 0, 0,  2, 1);
INSERT INTO CFG_CAMPOS VALUES ('DOC', 'NOME',   'Nome',   'C', 'N', '',                   2, 0, 0, 0, 10, 2);

INSERT INTO TAB_MENSAGENS VALUES (1004, 'Campo obrigatório não informado', 'S', 'N');
INSERT INTO TAB_MENSAGENS VALUES (1014, 'Registro duplicado', 'S', 'S');
INSERT INTO TAB_MENSAGENS VALUES (3001, 'Tamanho da linha diferente do leiaute', 'S', 'N');
INSERT INTO TAB_MENSAGENS VALUES (4000, 'Mensagem de outro modelo', 'N', 'S');
)";

// Exceptions are numbered in creation order: E_MENSAGEM is exception 1 and
// E_QTD_ERROS exception 2, the two that record procedures raise on purpose.
inline constexpr const char* kModelo = R"(
CREATE EXCEPTION E_MENSAGEM '';
CREATE EXCEPTION E_QTD_ERROS '';
CREATE EXCEPTION E_OUTRA 'Falha inesperada do procedimento';

CREATE TABLE TAB_VALIDACAO (REGISTRO VARCHAR(20), ID_ARQUIVO INTEGER, LINHA INTEGER, TP_MSG VARCHAR(1),
  ID_MSG SMALLINT, OBSERVACAO VARCHAR(60));
CREATE TABLE TAB_MENSAGENS (ID_MSG SMALLINT NOT NULL PRIMARY KEY, MENSAGEM VARCHAR(100));
CREATE TABLE TAB_RESUMO (ID_ARQUIVO INTEGER, NOME_ARQUIVO VARCHAR(255), ID_REGISTRO VARCHAR(20),
  DESCRICAO VARCHAR(30), QTD_LINHAS INTEGER, QTD_AVISOS INTEGER, QTD_ERROS INTEGER);
CREATE TABLE TAB_CRITICAS (NORVA_INFO_FPG VARCHAR(1), NORVA_INFO_CTB VARCHAR(1), NORVA_INFO_OP VARCHAR(1));
INSERT INTO TAB_CRITICAS VALUES ('N', 'N', 'N');
INSERT INTO TAB_CRITICAS VALUES ('N', 'N', 'N');

CREATE TABLE NF (NUMERO BIGINT NOT NULL PRIMARY KEY, EMISSAO DATE, VALOR DOUBLE PRECISION, UF VARCHAR(2),
  NOME VARCHAR(5));
CREATE TABLE CSV (CODIGO VARCHAR(10) NOT NULL, QTD BIGINT, DATA_INICIAL DATE, DATA_FINAL DATE,
  ID_ARQUIVO INTEGER, NUM_LINHA INTEGER);
CREATE TABLE I050 (COMPETENCIA INTEGER NOT NULL, NOME VARCHAR(10));
CREATE TABLE DOC (MODELO VARCHAR(2), NOME VARCHAR(10));

SET TERM ^ ;
CREATE PROCEDURE SP_CSV (CODIGO VARCHAR(10), QTD BIGINT, DATA_INICIAL DATE, DATA_FINAL DATE,
  ID_ARQUIVO INTEGER, NUM_LINHA INTEGER)
RETURNS (QTD_ERROS INTEGER, QTD_AVISOS INTEGER)
AS
BEGIN
  IF (CODIGO = 'MSG') THEN EXCEPTION E_MENSAGEM '3100';
  IF (CODIGO = 'QTD') THEN EXCEPTION E_QTD_ERROS ' 3 ';
  IF (CODIGO = 'ERRO') THEN EXCEPTION E_OUTRA;
  INSERT INTO CSV VALUES (:CODIGO, :QTD, :DATA_INICIAL, :DATA_FINAL, :ID_ARQUIVO, :NUM_LINHA);
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  IF (CODIGO = 'CONTA') THEN
  BEGIN
    INSERT INTO TAB_VALIDACAO VALUES ('CSV', :ID_ARQUIVO, :NUM_LINHA, 'E', 3200, 'do procedimento');
    QTD_ERROS = 1;
    QTD_AVISOS = 2;
  END
  SUSPEND;
END^

CREATE PROCEDURE SP_I990
RETURNS (QTD_ERROS INTEGER, QTD_AVISOS INTEGER)
AS
BEGIN
  QTD_ERROS = 1; QTD_AVISOS = 0; SUSPEND;
  QTD_ERROS = 2; QTD_AVISOS = 1; SUSPEND;
END^
SET TERM ; ^
)";

inline std::string LeTexto(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Creates a database from scripts and leaves it closed.
inline ::testing::AssertionResult CriaBancoDeScripts(const std::filesystem::path& banco,
                                                     const std::vector<std::string>& scripts) {
    auto conexao = Conexao::CriaBanco(ParametrosDe(banco));
    if (!conexao) return ::testing::AssertionFailure() << conexao.erro().texto;
    for (const auto& script : scripts) {
        if (auto r = ExecutaScript(conexao.valor(), script); !r) return ::testing::AssertionFailure() << r.erro().texto;
    }
    return Ok(conexao->Desconecta());
}

// One finding, as TAB_VALIDACAO holds it (ID_ARQUIVO -1 for null).
struct Achado {
    std::string registro;
    int arquivo;
    int linha;
    std::string tipo;
    int numero;
    std::string observacao;
    bool operator==(const Achado&) const = default;
};

inline std::ostream& operator<<(std::ostream& s, const Achado& a) {
    return s << "{" << a.registro << ", " << a.arquivo << ", " << a.linha << ", " << a.tipo << ", " << a.numero
             << ", \"" << a.observacao << "\"}";
}

// The rules database (open for the test, read-only transaction), the layout
// database and the target module connected to a fresh copy of the model.
class BancosImportacao : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string fontes = ZOT_FONTES_REGRAS;
        ASSERT_TRUE(CriaBancoDeScripts(pasta_.caminho() / "regras.fdb",
                                       {LeTexto(fontes + "/regras/01-esquema.sql"), kDadosRegras}));
        ASSERT_TRUE(CriaBancoDeScripts(pasta_.caminho() / "layout.fdb", {LeTexto(fontes + "/layout/01-esquema.sql")}));
        ASSERT_TRUE(CriaBancoDeScripts(caminhoAlvo(), {kModelo}));

        auto regras = Conexao::Conecta(ParametrosDe(pasta_.caminho() / "regras.fdb"));
        ASSERT_TRUE(Ok(regras));
        regras_.emplace(std::move(regras.valor()));
        transRegras_.emplace(*regras_, kTransacaoLeitura);
        ASSERT_TRUE(Ok(transRegras_->Inicia()));

        auto leiautes = Conexao::Conecta(ParametrosDe(pasta_.caminho() / "layout.fdb"));
        ASSERT_TRUE(Ok(leiautes));
        leiautes_.emplace(std::move(leiautes.valor()));
        transLeiautes_.emplace(*leiautes_, kTransacaoLeituraConfirmada);

        alvo_.emplace(Configuracao());
        const Resultado conectado = alvo_->ConectaBancoDeDadosAlvo(caminhoAlvo());
        ASSERT_TRUE(conectado.ok()) << conectado.mensagem();
    }

    ConfiguracaoAlvo Configuracao() {
        ConfiguracaoAlvo c;
        c.usuario = "SYSDBA";
        c.senha = "senha-de-teste";
        c.marcadorTrace = pasta_.caminho() / "salva_mensagens_zot.txt";
        c.logTrace = pasta_.caminho() / "zot_log_sql.txt";
        return c;
    }

    std::filesystem::path caminhoAlvo() const { return pasta_.caminho() / "alvo.fdb"; }

    // Runs statements on the layout database in a transaction of their own.
    void GravaLeiautes(const std::string& script) {
        ASSERT_TRUE(Ok(ExecutaScript(*leiautes_, script)));
    }

    // Rows of a query on the target database, each row's columns as texts
    // joined by "|" (null as "-"); columns of other types than text and
    // integers are cast to text by the query.
    std::vector<std::string> Linhas(const std::string& sql) {
        std::vector<std::string> linhas;
        Transacao& transacao = alvo_->IBTransAlvo();
        const bool iniciada = !transacao.Ativa();
        if (iniciada) {
            EXPECT_TRUE(Ok(transacao.Inicia()));
        }
        Comando consulta(transacao);
        EXPECT_TRUE(Ok(consulta.Prepara(sql)));
        EXPECT_TRUE(Ok(consulta.Executa()));
        for (;;) {
            auto proxima = consulta.Proxima();
            EXPECT_TRUE(Ok(proxima));
            if (!proxima.ok() || !proxima.valor()) break;
            std::string linha;
            for (std::size_t i = 0; i < consulta.NumeroColunas(); ++i) {
                if (i) linha += "|";
                const ColunaComando coluna = consulta.Coluna(i);
                linha += coluna.Nula() ? std::string("-") : coluna.Texto();
            }
            linhas.push_back(linha);
        }
        consulta.Fecha();
        if (iniciada) {
            EXPECT_TRUE(Ok(transacao.Confirma()));
        }
        return linhas;
    }

    std::vector<Achado> Achados() {
        std::vector<Achado> achados;
        for (const auto& l : Linhas("SELECT REGISTRO, COALESCE(ID_ARQUIVO, -1), LINHA, TP_MSG, ID_MSG, OBSERVACAO "
                                    "FROM TAB_VALIDACAO ORDER BY LINHA, ID_MSG, OBSERVACAO")) {
            std::vector<std::string> c;
            std::stringstream s(l);
            for (std::string parte; std::getline(s, parte, '|');) c.push_back(parte);
            while (c.size() < 6) c.push_back("");
            achados.push_back({c[0], std::stoi(c[1]), std::stoi(c[2]), c[3], std::stoi(c[4]), c[5] == "-" ? "" : c[5]});
        }
        return achados;
    }

    PastaTemporaria pasta_;
    std::optional<Conexao> regras_;
    std::optional<Transacao> transRegras_;
    std::optional<Conexao> leiautes_;
    std::optional<Transacao> transLeiautes_;
    std::optional<TDMAlvo> alvo_;
};

}  // namespace zot::teste
