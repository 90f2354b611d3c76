// The record importer against real embedded databases: fixed-width,
// delimited and NORVA lines, user layouts, and the database's refusals of a
// row turned into findings.
#include "BancosImportacao.h"
#include "common/Codificacao.h"
#include "engine/LayoutImportacao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace zot;
using namespace zot::teste;
using namespace std::chrono;

namespace {

constexpr std::int32_t kArquivo = 7;

class ImportadorTeste : public BancosImportacao {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BancosImportacao::SetUp());
        ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
    }

    // An importer set up as the period-based run does it.
    void Prepara(TLayoutImportacao& importador, const char* leiaute = kLeiautePadrao) {
        importador.DefineComIdArquivo(true);
        ASSERT_TRUE(Ok(importador.DefineBancoAlvo(alvo_->IBTransAlvo())));
        ASSERT_TRUE(Ok(importador.DefineBancoRegras(*transRegras_)));
        ASSERT_TRUE(Ok(importador.DefineBancoLeiautes(*transLeiautes_)));
        importador.DefineCnpjDeclarante("11222333000181");
        importador.DefinePeriodo(2013y / March / 1, 2013y / March / 31);
        const Resultado r = importador.SelecionaLeiaute(leiaute);
        ASSERT_TRUE(r.ok()) << r.mensagem();
    }

    // Rows of NF, the value in hundredths.
    std::vector<std::string> LinhasNF() {
        return Linhas("SELECT NUMERO, CAST(EMISSAO AS VARCHAR(10)), CAST(VALOR * 100 AS BIGINT), UF, NOME "
                      "FROM NF ORDER BY NUMERO");
    }
};

// A line of NF: number (6), issue date (8), value in hundredths (6), state
// (2), name (10).
std::string LinhaNF(const std::string& numero, const std::string& emissao, const std::string& valor,
                    const std::string& uf, std::string nome) {
    nome.resize(10, ' ');
    return numero + emissao + valor + uf + nome;
}

TEST_F(ImportadorTeste, LinhasDeLarguraFixa) {
    TLayoutImportacao importador("NF");
    ASSERT_NO_FATAL_FAILURE(Prepara(importador));
    EXPECT_EQ(importador.TamPadraoLinha(), 32);
    EXPECT_EQ(importador.LeiauteAtual().size(), 5u);

    const std::vector<std::string> linhas = {
        LinhaNF("000001", "15032013", "012345", "SP", "FULANO"),
        // One character short; the value right-aligned with blanks; a
        // Windows-1252 accent.
        LinhaNF("000002", "15032013", "     5", "RJ", "Z\xC9").substr(0, 31),
        // The rule finds the number wrong but keeps it; 31 February is no date.
        LinhaNF("000000", "31022013", "000100", "SP", "X"),
        // A mandatory field cleared by its rule: not written.
        LinhaNF("000004", "15032013", "000100", "MG", "X"),
        // Duplicate key: the import goes on with the next line.
        LinhaNF("000001", "15032013", "000100", "SP", "X"),
        // An optional value that is no number; UTF-8 bytes read as Windows-1252.
        LinhaNF("000006", "15032013", "abc   ", "SP", "\xC3\xA9"),
        "",
    };
    for (std::size_t i = 0; i < linhas.size(); ++i)
        ASSERT_TRUE(Ok(importador.ProcessaLinhaFixa(linhas[i], kArquivo, static_cast<std::int64_t>(i + 1))));

    EXPECT_EQ(LinhasNF(), (std::vector<std::string>{
                              "0|-|100|SP|X",
                              "1|2013-03-15|12345|SP|FULAN",
                              "2|2013-03-15|5|RJ|Z\u00C9",
                              "6|2013-03-15|-|SP|\u00C3\u00A9",
                          }));
    EXPECT_EQ(Achados(), (std::vector<Achado>{
                             {"NF", 7, 2, "A", 3001, "Tam (31)  Layout (32)"},
                             {"NF", 7, 3, "E", 3002, "NUMERO"},
                             {"NF", 7, 4, "E", 1048, "UF"},
                             {"NF", 7, 5, "E", 1014, ""},
                             {"NF", 7, 6, "A", 1008, "VALOR"},
                             {"NF", 7, 7, "E", 1004, "EMISSAO"},
                             {"NF", 7, 7, "E", 1004, "NUMERO"},
                             {"NF", 7, 7, "E", 1004, "UF"},
                             {"NF", 7, 7, "A", 3001, "Tam (0)  Layout (32)"},
                         }));
    EXPECT_EQ(importador.QtdErros(), 6);
    EXPECT_EQ(importador.QtdAvisos(), 3);
}

// The procedure's rows, written one by one or gathered in batches (the
// engine running them from a file of its own): the same rows, findings and
// counts either way.
class ImportadorComLotes : public ImportadorTeste, public ::testing::WithParamInterface<bool> {
protected:
    void PreparaCSV(TLayoutImportacao& importador) {
        // The model's own messages first: an unknown error text gets the
        // number after the last of them.
        ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));
        const Resultado copia = alvo_->CopiaTabelaMensagens(*transRegras_, "MODELO_TESTE");
        ASSERT_TRUE(copia.ok()) << copia.mensagem();
        ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));
        if (GetParam()) importador.DefineArquivoLotes(pasta_.caminho() / "alvo_lote");
        ASSERT_NO_FATAL_FAILURE(Prepara(importador));
    }

    // After the last line: with batches, rows were written through them.
    void Conclui(TLayoutImportacao& importador, std::int64_t linhasEmLote) {
        ASSERT_TRUE(Ok(importador.Conclui()));
        EXPECT_EQ(importador.LinhasEmLote(), GetParam() ? linhasEmLote : 0);
    }
};

INSTANTIATE_TEST_SUITE_P(UmaAUmaEEmLotes, ImportadorComLotes, ::testing::Bool());

TEST_P(ImportadorComLotes, LinhasDelimitadasPeloProcedimento) {
    TLayoutImportacao importador("CSV");
    ASSERT_NO_FATAL_FAILURE(PreparaCSV(importador));
    const std::vector<std::string> linhas = {
        "A1;5;primeira",
        "A2;5;x;",    // four values for three fields
        "A3;5",       // two
        ";5;x",       // mandatory code empty
        "MSG;1;x",    // the procedure raises exception 1 with message 3100
        "QTD;1;x",    // exception 2: it recorded 3 errors itself
        "ERRO;1;x",   // any other error: its text becomes a message
        "ERRO;2;y",   // the same text again: the same message
        "A4;abc;x",   // an optional integer that is not one
        "CONTA;1;x",  // the procedure records a finding and counts
    };
    // The header is line 1.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV(linhas[i], 9, static_cast<std::int64_t>(i + 2))));
    // Seven rows reached the procedure; the four it refused ran again alone.
    ASSERT_NO_FATAL_FAILURE(Conclui(importador, 7));

    EXPECT_EQ(Linhas("SELECT CODIGO, QTD, CAST(DATA_INICIAL AS VARCHAR(10)), CAST(DATA_FINAL AS VARCHAR(10)), "
                     "ID_ARQUIVO, NUM_LINHA FROM CSV ORDER BY NUM_LINHA"),
              (std::vector<std::string>{
                  "A1|5|2013-03-01|2013-03-31|9|2",
                  "A4|-|2013-03-01|2013-03-31|9|10",
                  "CONTA|1|2013-03-01|2013-03-31|9|11",
              }));
    EXPECT_EQ(Achados(), (std::vector<Achado>{
                             {"CSV", 9, 3, "E", 3501, ""},
                             {"CSV", 9, 4, "E", 3502, ""},
                             {"CSV", 9, 5, "E", 1004, "CODIGO"},
                             {"CSV", 9, 6, "E", 3100, ""},
                             {"CSV", 9, 8, "E", 3002, ""},
                             {"CSV", 9, 9, "E", 3002, ""},
                             {"CSV", 9, 10, "A", 1008, "QTD"},
                             {"CSV", 9, 11, "E", 3200, "do procedimento"},
                         }));
    const auto novas = Linhas("SELECT ID_MSG, MENSAGEM FROM TAB_MENSAGENS WHERE ID_MSG > 3001");
    ASSERT_EQ(novas.size(), 1u);
    EXPECT_EQ(novas[0].rfind("3002|exception 3 E_OUTRA Falha inesperada do procedimento", 0), 0u) << novas[0];
    EXPECT_LE(novas[0].size(), 5u + 100u);
    // 3501, 3502, 1004, 3100, 3 from exception 2, 3002 twice, 1 counted by
    // the procedure; 1008 and 2 counted by the procedure.
    EXPECT_EQ(importador.QtdErros(), 10);
    EXPECT_EQ(importador.QtdAvisos(), 3);
}

// Refused rows all through a batch: every row is run once, in order, and
// after a few refused rows a batch runs the rest one by one. Accents and
// empty optional values travel as they are.
TEST_P(ImportadorComLotes, MuitasLinhasRecusadasNoMesmoLote) {
    TLayoutImportacao importador("CSV");
    ASSERT_NO_FATAL_FAILURE(PreparaCSV(importador));
    std::vector<std::string> esperadas;
    std::vector<Achado> achados;
    for (int i = 0; i < 40; ++i) {
        const auto numero = static_cast<std::int64_t>(i + 2);
        if (i % 3 == 1) {
            ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV("MSG;1;x", 9, numero)));
            achados.push_back({"CSV", 9, static_cast<int>(numero), "E", 3100, ""});
            continue;
        }
        const std::string codigo = "\xC7" + std::to_string(i);
        const std::string quantidade = i % 2 ? std::to_string(i) : "";
        ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV(codigo + ";" + quantidade + ";x", 9, numero)));
        esperadas.push_back(Cp1252ParaUtf8(codigo) + "|" + (quantidade.empty() ? "-" : quantidade) + "|" +
                            std::to_string(numero));
    }
    ASSERT_NO_FATAL_FAILURE(Conclui(importador, 40));
    EXPECT_EQ(Linhas("SELECT CODIGO, QTD, NUM_LINHA FROM CSV ORDER BY NUM_LINHA"), esperadas);
    EXPECT_EQ(Achados(), achados);
    EXPECT_EQ(importador.QtdErros(), 13);
}

// Batches follow one another through the same file, one running while the
// next fills: each is read from its first row, none is read twice or left
// out; a refused row of a batch that ran on its own thread, and a finding
// recorded while a batch runs, come out as with rows written one by one.
TEST_P(ImportadorComLotes, VariosLotesSeguidos) {
    TLayoutImportacao importador("CSV");
    ASSERT_NO_FATAL_FAILURE(PreparaCSV(importador));
    constexpr int kLinhas = 9000;
    std::vector<Achado> achados;
    for (int numero = 2; numero < kLinhas + 2; ++numero) {
        std::string linha = "A" + std::to_string(numero) + ";" + std::to_string(numero) + ";x";
        if (numero == 100 || numero == 5000) {
            linha = "MSG;1;x";
            achados.push_back({"CSV", 9, numero, "E", 3100, ""});
        } else if (numero == 4200) {
            linha = "A4200;abc;x";
            achados.push_back({"CSV", 9, numero, "A", 1008, "QTD"});
        }
        ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV(linha, 9, numero)));
    }
    ASSERT_NO_FATAL_FAILURE(Conclui(importador, kLinhas));
    EXPECT_EQ(Linhas("SELECT COUNT(*), COUNT(DISTINCT NUM_LINHA), MIN(NUM_LINHA), MAX(NUM_LINHA), "
                     "SUM(IIF(QTD = NUM_LINHA AND CODIGO = 'A' || NUM_LINHA, 1, 0)), "
                     "SUM(IIF(QTD IS NULL AND NUM_LINHA = 4200, 1, 0)) FROM CSV"),
              (std::vector<std::string>{"8998|8998|2|9001|8997|1"}));
    EXPECT_EQ(Achados(), achados);
    EXPECT_EQ(importador.QtdErros(), 2);
    EXPECT_EQ(importador.QtdAvisos(), 1);
}

// A batch file the engine may not read (outside the folder of the database,
// the only one the connection allows): the rows go one by one, with the same
// result.
TEST_F(ImportadorTeste, LoteRecusadoPeloBancoGravaUmAUm) {
    const PastaTemporaria outra;
    TLayoutImportacao importador("CSV");
    importador.DefineArquivoLotes(outra.caminho() / "alvo_lote");
    ASSERT_NO_FATAL_FAILURE(Prepara(importador));
    ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV("A1;5;x", 9, 2)));
    ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV("A2;6;x", 9, 3)));
    ASSERT_TRUE(Ok(importador.Conclui()));
    EXPECT_EQ(importador.LinhasEmLote(), 0);
    EXPECT_EQ(Linhas("SELECT CODIGO, QTD, NUM_LINHA FROM CSV ORDER BY NUM_LINHA"),
              (std::vector<std::string>{"A1|5|2", "A2|6|3"}));
}

TEST_F(ImportadorTeste, LinhasNorvaTrocandoDeRegistro) {
    TLayoutImportacao importador;
    ASSERT_TRUE(Ok(importador.DefineBancoAlvo(alvo_->IBTransAlvo())));
    ASSERT_TRUE(Ok(importador.DefineBancoRegras(*transRegras_)));
    importador.DefinePeriodo(2013y / January / 1, 2013y / December / 31);
    ASSERT_TRUE(importador.SelecionaLeiaute(kLeiautePadrao).ok());
    importador.DefineComIdArquivo(false);

    const std::vector<std::string> linhas = {
        "0000|LECD|x",               // a record type without settings: nothing
        "I050|032013|Caixa",         // mmyyyy becomes yyyymm
        "I050|042013|Bancos|extra",  // one value too many: a warning, still written
        "I050|13x013|X",             // not a month
        "I050|",                     // the mandatory field empty
        "I990|3",                    // only runs its procedure, which counts
        "I050|052013|Volta",         // back to a record type loaded before
    };
    std::string anterior;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string codigo = linhas[i].substr(0, 4);
        if (codigo != anterior) {
            ASSERT_TRUE(Ok(importador.DefineRegistro("NORVA$003$" + codigo)));
        }
        anterior = codigo;
        ASSERT_TRUE(Ok(importador.ProcessaLinhaNorva(linhas[i], 1, static_cast<std::int64_t>(i + 1))));
    }

    EXPECT_EQ(Linhas("SELECT COMPETENCIA, NOME FROM I050 ORDER BY COMPETENCIA"),
              (std::vector<std::string>{"201303|Caixa", "201304|Bancos", "201305|Volta"}));
    EXPECT_EQ(Achados(), (std::vector<Achado>{
                             {"I050", -1, 3, "A", 1001, ""},
                             {"I050", -1, 4, "E", 1007, "COMPETENCIA"},
                             {"I050", -1, 5, "E", 1004, "COMPETENCIA"},
                         }));
    // 1007 and 1004, and 1 + 2 from SP_I990; 1001 and 1 from SP_I990.
    EXPECT_EQ(importador.QtdErros(), 5);
    EXPECT_EQ(importador.QtdAvisos(), 2);
}

TEST_F(ImportadorTeste, ComandoDeGravacaoDeCadaRegistro) {
    struct Caso {
        const char* registro;
        bool comIdArquivo;
        const char* texto;
    };
    const Caso casos[] = {
        {"NF", true, "INSERT INTO NF (NUMERO, EMISSAO, VALOR, UF, NOME)  VALUES (:NUMERO, :EMISSAO, :VALOR, :UF, :NOME) "},
        {"CSV", true, "SELECT * FROM SP_CSV (:CODIGO, :QTD, :DATA_INICIAL, :DATA_FINAL , :ID_ARQUIVO, :NUM_LINHA) "},
        {"CSV", false, "SELECT * FROM SP_CSV (:CODIGO, :QTD, :DATA_INICIAL, :DATA_FINAL , :NUM_LINHA) "},
        {"NORVA$003$I050", false, "INSERT INTO I050 (COMPETENCIA, NOME)  VALUES (:COMPETENCIA, :NOME) "},
        {"NORVA$003$I990", false, "SELECT * FROM SP_I990"},
        {"MUDO", true, ""},
        {"INEXISTENTE", true, ""},
    };
    for (const auto& caso : casos) {
        TLayoutImportacao importador(caso.registro);
        importador.DefineComIdArquivo(caso.comIdArquivo);
        ASSERT_TRUE(Ok(importador.DefineBancoAlvo(alvo_->IBTransAlvo())));
        ASSERT_TRUE(Ok(importador.DefineBancoRegras(*transRegras_)));
        EXPECT_EQ(importador.TextoComandoGravacao(), caso.texto) << caso.registro << " " << caso.comIdArquivo;
    }
}

TEST_F(ImportadorTeste, ComandoRecusadoPeloBancoViraAchadoDeCadaLinha) {
    // SP_CSV takes the file number: without it the engine refuses the
    // statement. Each line gets the engine's text as a finding and the
    // import goes on.
    TLayoutImportacao importador("CSV");
    ASSERT_TRUE(Ok(importador.DefineBancoAlvo(alvo_->IBTransAlvo())));
    ASSERT_TRUE(Ok(importador.DefineBancoRegras(*transRegras_)));
    ASSERT_TRUE(importador.SelecionaLeiaute(kLeiautePadrao).ok());
    for (int linha = 2; linha <= 3; ++linha) ASSERT_TRUE(Ok(importador.ProcessaLinhaCSV("A;1;x", 3, linha)));

    EXPECT_EQ(Achados(), (std::vector<Achado>{{"CSV", 3, 2, "E", 1, ""}, {"CSV", 3, 3, "E", 1, ""}}));
    const auto mensagens = Linhas("SELECT ID_MSG, MENSAGEM FROM TAB_MENSAGENS");
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_NE(mensagens[0].find("SP_CSV"), std::string::npos) << mensagens[0];
    EXPECT_EQ(importador.QtdErros(), 2);
}

TEST_F(ImportadorTeste, LeiautesDoUsuario) {
    // NF's default layout: NUMERO 1-6, EMISSAO 7-14, VALOR 15-20, UF 21-22, NOME 23-32.
    GravaLeiautes(R"(
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 1, 'NUMERO',  '', 'B', 31, 6, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 2, 'EMISSAO', '', 'D', 1,  8, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 3, 'VALOR',   '', 'N', 9,  8, 2);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 4, 'UF',      '', 'C', 17, 2, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 6, 'EXTRA',   '', 'C', 37, 4, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Movido', 5, 'NOME',    '', 'C', 19, 12, 0);

        INSERT INTO CFG_CAMPOS VALUES ('NF&Curto', 1, 'NUMERO',  '', 'B', 1,  6, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Curto', 2, 'EMISSAO', '', 'D', 7,  8, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Curto', 3, 'VALOR',   '', 'N', 15, 6, 2);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Curto', 4, 'UF',      '', 'C', 21, 2, 0);

        INSERT INTO CFG_CAMPOS VALUES ('NF&Trocado', 1, 'EMISSAO', '', 'D', 1,  8, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Trocado', 2, 'NUMERO',  '', 'B', 9,  6, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Trocado', 3, 'VALOR',   '', 'N', 15, 6, 2);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Trocado', 4, 'UF',      '', 'C', 21, 2, 0);
        INSERT INTO CFG_CAMPOS VALUES ('NF&Trocado', 5, 'NOME',    '', 'C', 23, 10, 0);
    )");
    const std::string menos =
        "O número de campos do leiaute selecionado é inferior ao número de campos do leiaute padrão!";
    struct Caso {
        const char* nome;
        std::string erro;
        std::int32_t tamanho;
        std::size_t campos;
    };
    const Caso casos[] = {
        {"Movido", "", 40, 6},  // rows stored out of order are taken in ORDEM order
        {"Curto", menos, 0, 0},
        {"Trocado", "ORDEM do campo EMISSAO está divergente do layout padrão!", 0, 0},
        {"Inexistente", menos, 0, 0},
        {"Padrão", "", 32, 5},
    };
    for (const auto& caso : casos) {
        TLayoutImportacao importador("NF");
        ASSERT_TRUE(Ok(importador.DefineBancoRegras(*transRegras_)));
        ASSERT_TRUE(Ok(importador.DefineBancoLeiautes(*transLeiautes_)));
        const Resultado r = importador.SelecionaLeiaute(caso.nome);
        EXPECT_EQ(r.ok(), caso.erro.empty()) << caso.nome;
        EXPECT_EQ(r.mensagem(), caso.erro) << caso.nome;
        EXPECT_EQ(importador.ErroLeiaute(), caso.erro) << caso.nome;
        EXPECT_EQ(importador.NomeLeiaute(), caso.nome);
        EXPECT_EQ(importador.TamPadraoLinha(), caso.tamanho) << caso.nome;
        EXPECT_EQ(importador.LeiauteAtual().size(), caso.campos) << caso.nome;
        EXPECT_EQ(importador.LeiautePadrao().size(), 5u);
    }

    // A line in the moved layout: the default fields keep their rules and
    // columns; the added field is read, never written.
    TLayoutImportacao importador("NF");
    ASSERT_NO_FATAL_FAILURE(Prepara(importador, "Movido"));
    const auto& extra = importador.LeiauteAtual().back();
    EXPECT_EQ(extra.IdCampo, "EXTRA");
    EXPECT_EQ(extra.Obrigatorio, 'N');
    EXPECT_EQ(extra.OrdemSalvar, 0);
    EXPECT_EQ(importador.LeiauteAtual()[3].Validacao, ";SP;RJ;");
    ASSERT_TRUE(Ok(importador.ProcessaLinhaFixa("1503201300012345SPBELTRANO    000042TUDO", kArquivo, 1)));
    ASSERT_TRUE(Ok(importador.ProcessaLinhaFixa("15032013000123XXSPBELTRANO    000042", kArquivo, 2)));
    EXPECT_EQ(LinhasNF(), (std::vector<std::string>{"42|2013-03-15|12345|SP|BELTR"}));
    EXPECT_EQ(Achados(), (std::vector<Achado>{{"NF", 7, 2, "A", 1008, "VALOR"},
                                              {"NF", 7, 2, "E", 1014, ""},
                                              {"NF", 7, 2, "A", 3001, "Tam (36)  Layout (40)"}}));
}

// The five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) have no
// place in the database's Windows-1252 columns: the value is stored with "?"
// in their place and the line gets one warning naming the first of them.
TEST_F(ImportadorTeste, BytesIndefinidosEmWindows1252) {
    TLayoutImportacao fixa("NF");
    ASSERT_NO_FATAL_FAILURE(Prepara(fixa));
    ASSERT_TRUE(Ok(fixa.ProcessaLinhaFixa(LinhaNF("000001", "15032013", "000100", "SP", "AB\x8D" "C"), kArquivo, 1)));
    ASSERT_TRUE(Ok(fixa.ProcessaLinhaFixa(LinhaNF("000002", "15032013", "000100", "RJ", "\x81\x8F\x90\x9D"), kArquivo, 2)));
    EXPECT_EQ(LinhasNF(), (std::vector<std::string>{"1|2013-03-15|100|SP|AB?C", "2|2013-03-15|100|RJ|????"}));

    // The rule of MODELO copies the value into the observation.
    TLayoutImportacao csv("DOC");
    ASSERT_NO_FATAL_FAILURE(Prepara(csv));
    ASSERT_TRUE(Ok(csv.ProcessaLinhaCSV("\x9D" "1;Jos\xE9\x81", 8, 3)));
    EXPECT_EQ(Linhas("SELECT MODELO, NOME FROM DOC"), (std::vector<std::string>{"?1|Jos\u00E9?"}));

    TLayoutImportacao norva;
    ASSERT_TRUE(Ok(norva.DefineBancoAlvo(alvo_->IBTransAlvo())));
    ASSERT_TRUE(Ok(norva.DefineBancoRegras(*transRegras_)));
    ASSERT_TRUE(Ok(norva.DefineRegistro("NORVA$003$I050")));
    ASSERT_TRUE(Ok(norva.ProcessaLinhaNorva("I050|032013|Ca\x90xa", 0, 4)));
    EXPECT_EQ(Linhas("SELECT COMPETENCIA, NOME FROM I050"), (std::vector<std::string>{"201303|Ca?xa"}));

    EXPECT_EQ(Achados(), (std::vector<Achado>{
                             {"NF", 7, 1, "A", 1009, "Byte 0x8D na coluna 25"},
                             {"NF", 7, 2, "A", 1009, "Byte 0x81 na coluna 23"},
                             {"DOC", 8, 3, "A", 1009, "Byte 0x9D na coluna 1"},
                             {"DOC", 8, 3, "A", 3012, "?1"},
                             {"I050", -1, 4, "A", 1009, "Byte 0x90 na coluna 15"},
                         }));
    EXPECT_EQ(fixa.QtdAvisos() + csv.QtdAvisos() + norva.QtdAvisos(), 5);
    EXPECT_EQ(fixa.QtdErros() + csv.QtdErros() + norva.QtdErros(), 0);
}

// A finding the database refuses is tried again without its observation;
// refused again, it is counted and the import goes on.
TEST_F(ImportadorTeste, AchadoRecusadoPeloBancoNaoParaAImportacao) {
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Confirma()));
    ASSERT_TRUE(Ok(ExecutaScript(alvo_->ibDBAlvo(), R"(
        SET TERM ^ ;
        CREATE TRIGGER RECUSA_ACHADOS FOR TAB_VALIDACAO BEFORE INSERT AS
        BEGIN
          IF (NEW.ID_MSG = 3001) THEN EXCEPTION E_OUTRA;
          IF (NEW.OBSERVACAO = 'NUMERO') THEN EXCEPTION E_OUTRA;
        END^
        SET TERM ; ^
    )")));
    ASSERT_TRUE(Ok(alvo_->IBTransAlvo().Inicia()));

    TLayoutImportacao importador("NF");
    ASSERT_NO_FATAL_FAILURE(Prepara(importador));
    const std::vector<std::string> linhas = {
        LinhaNF("000001", "15032013", "000100", "SP", "A").substr(0, 31),  // 3001: always refused
        LinhaNF("000000", "15032013", "000100", "SP", "B"),                // 3002 on NUMERO: taken without it
        LinhaNF("000003", "15032013", "000100", "SP", "C"),
    };
    for (std::size_t i = 0; i < linhas.size(); ++i)
        ASSERT_TRUE(Ok(importador.ProcessaLinhaFixa(linhas[i], kArquivo, static_cast<std::int64_t>(i + 1))));

    EXPECT_EQ(LinhasNF(), (std::vector<std::string>{"0|2013-03-15|100|SP|B", "1|2013-03-15|100|SP|A",
                                                    "3|2013-03-15|100|SP|C"}));
    EXPECT_EQ(Achados(), (std::vector<Achado>{{"NF", 7, 2, "E", 3002, ""}}));
    EXPECT_EQ(importador.QtdErros(), 1);
    EXPECT_EQ(importador.QtdAvisos(), 1);
    EXPECT_EQ(importador.QtdAchadosNaoGravados(), 1);
    EXPECT_NE(importador.ErroAchadoNaoGravado().find("Falha inesperada do procedimento"), std::string::npos)
        << importador.ErroAchadoNaoGravado();
    EXPECT_EQ(importador.AvisoAchadosNaoGravados(),
              "1 achado(s) não puderam ser gravados no banco da validação, que os recusou:\n" +
                  importador.ErroAchadoNaoGravado());
}

TEST_F(ImportadorTeste, EntradaHostilNaoDerrubaAImportacao) {
    std::string binario;
    for (int b = 0; b < 256; ++b) binario += static_cast<char>(b);
    const std::string dezMegas(10u << 20, 'x');
    const std::vector<std::string> hostis = {
        binario,
        std::string(40, '\0'),
        dezMegas,
        std::string(10u << 20, ';'),
        std::string(10u << 20, '|'),
        "I050|" + dezMegas,
        "",
        ";",
        "|",
        "a\xE7\xE3o;\xC3\xA7;|",
        "\x81\x8D\x8F\x90\x9D",
        // Bytes that Windows-1252 leaves undefined, into a text column.
        LinhaNF("000778", "15032013", "000100", "SP", "\x81\x9D"),
    };

    TLayoutImportacao fixa("NF");
    ASSERT_NO_FATAL_FAILURE(Prepara(fixa));
    TLayoutImportacao csv("CSV");
    ASSERT_NO_FATAL_FAILURE(Prepara(csv));
    TLayoutImportacao norva;
    ASSERT_TRUE(Ok(norva.DefineBancoAlvo(alvo_->IBTransAlvo())));
    ASSERT_TRUE(Ok(norva.DefineBancoRegras(*transRegras_)));
    ASSERT_TRUE(Ok(norva.DefineRegistro("NORVA$003$I050")));

    std::int64_t numero = 0;
    for (const auto& linha : hostis) {
        ++numero;
        ASSERT_TRUE(Ok(fixa.ProcessaLinhaFixa(linha, 1, numero)));
        ASSERT_TRUE(Ok(csv.ProcessaLinhaCSV(linha, 2, numero)));
        ASSERT_TRUE(Ok(norva.ProcessaLinhaNorva(linha, 3, numero)));
    }
    // A code from the file that cannot name a record type imports nothing.
    for (const std::string& codigo : {std::string("\xFF\xFE\0'", 4), std::string(30, 'X')}) {
        ASSERT_TRUE(Ok(norva.DefineRegistro("NORVA$003$" + codigo)));
        ASSERT_TRUE(Ok(norva.ProcessaLinhaNorva(codigo + "|1|2", 3, ++numero)));
        EXPECT_TRUE(norva.LeiauteAtual().empty());
    }
    // A code holding a byte Windows-1252 leaves undefined, read as the NORVA
    // run reads it: no record type, and its line's finding is recorded.
    const std::string indefinido = "I0\x8D" "0";
    ASSERT_TRUE(Ok(norva.DefineRegistro("NORVA$003$" + Cp1252ParaUtf8(indefinido))));
    ASSERT_TRUE(Ok(norva.ProcessaLinhaNorva(indefinido + "|1|2", 3, ++numero)));
    EXPECT_TRUE(norva.LeiauteAtual().empty());
    EXPECT_EQ(Linhas("SELECT REGISTRO, OBSERVACAO FROM TAB_VALIDACAO WHERE LINHA = " + std::to_string(numero)),
              (std::vector<std::string>{"I0?0|Byte 0x8D na coluna 3"}));
    ASSERT_TRUE(Ok(norva.DefineRegistro("NORVA$003$I050")));

    // The hostile lines left findings; accents arrive as such; good lines
    // still go in.
    EXPECT_GE(fixa.QtdErros(), static_cast<std::int32_t>(hostis.size()) - 1);
    EXPECT_GE(csv.QtdErros(), static_cast<std::int32_t>(hostis.size()) - 2);
    EXPECT_EQ(Linhas("SELECT CODIGO FROM CSV WHERE CODIGO = 'a\u00E7\u00E3o'").size(), 1u);
    ASSERT_TRUE(Ok(fixa.ProcessaLinhaFixa(LinhaNF("000777", "15032013", "000100", "SP", "BOM"), 1, ++numero)));
    ASSERT_TRUE(Ok(csv.ProcessaLinhaCSV("BOM;1;x", 2, ++numero)));
    ASSERT_TRUE(Ok(norva.ProcessaLinhaNorva("I050|122013|Bom", 3, ++numero)));
    EXPECT_EQ(Linhas("SELECT NUMERO FROM NF WHERE NUMERO = 777").size(), 1u);
    EXPECT_EQ(Linhas("SELECT CODIGO FROM CSV WHERE CODIGO = 'BOM'").size(), 1u);
    EXPECT_EQ(Linhas("SELECT NOME FROM I050 WHERE COMPETENCIA = 201312").size(), 1u);
}

}  // namespace
