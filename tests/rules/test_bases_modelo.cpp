// The model databases at work. Each scenario takes a model's file image out
// of the built rules database, stores lines through its SP_ procedures as the
// record importer does (clean lines and lines with the mistakes taxpayers
// make), runs the final procedure (SP_9999 for a NORVA file) and reads what
// the procedures found and totalled.
#include "RegrasConstruidas.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

using namespace zot;
using namespace zot::teste;

namespace {

// How a procedure refuses a line, when it does.
struct Recusa {
    int excecao = 0;             // 1: E_MENSAGEM, 2: E_QTD_ERROS
    const char* mensagem = "";   // the finding's number (1), or how many errors were recorded (2)
    bool chaveRepetida = false;  // the record is there already
};

struct Passo {
    const char* sql;  // "SELECT * FROM SP_...": a line through its procedure; otherwise a statement of the program
    Recusa recusa{};
};

struct Cenario {
    const char* nome;
    const char* modelo;
    std::vector<Passo> importacao;  // one transaction, as the import of a file
    // SELECT on the final procedure, in a transaction of its own; for a NORVA
    // file SP_9999, the last line of the import.
    const char* final;
    bool finalNaImportacao = false;
    std::vector<std::string> achados{};  // every finding: "ID_MSG TP_MSG REGISTRO ID_ARQUIVO:LINHA"
    std::vector<std::string> resumo{};   // TAB_RESUMO: "ID_ARQUIVO QTD_ERROS QTD_AVISOS"
    const char* consultaTotais = nullptr;
    std::vector<std::string> totais{};
};

const char* const kAchados =
    "SELECT ID_MSG || ' ' || TP_MSG || ' ' || REGISTRO || ' ' || COALESCE(ID_ARQUIVO, '-') || ':' || LINHA "
    "FROM TAB_VALIDACAO";
const char* const kResumo = "SELECT ID_ARQUIVO, QTD_ERROS, QTD_AVISOS FROM TAB_RESUMO ORDER BY ID_ARQUIVO";

const Cenario kCenarios[] = {
    {
        .nome = "DocumentosFiscais",
        .modelo = "NTX15DF",
        .importacao = {
            {"INSERT INTO NTX15$PART (COD_PART, CNPJ_CPF, NOME, UF) VALUES ('F001', '98765432000198', 'COMERCIAL ABC LTDA', 'SP')"},
            {"INSERT INTO NTX15$PART (COD_PART, CNPJ_CPF, NOME, UF) VALUES ('C001', '12345678909', 'JOÃO DA SILVA', 'RJ')"},
            {"INSERT INTO NTX15$PROD (COD_ITEM, DESCR_ITEM) VALUES ('P1', 'PARAFUSO SEXTAVADO')"},
            {"INSERT INTO NTX15$UNID (UNID, DESCR_UNID, FATOR_CONV) VALUES ('UN', 'UNIDADE', 1)"},
            // File 3, documents. 1: an entry whose values add up.
            {"SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F001','55','1',123,'2023-01-05','2023-01-06','00',"
             "1100.00,0,1000.00,0,0,1000,180,1000,100,'','2023-01-01','2023-01-31',3,1)"},
            // 2: an exit dated before its issue, whose total does not add up (6001, 6002).
            {"SELECT * FROM SP_NTX15$NFCB('12345678000195','S','0','C001','55','1',124,'2023-01-10','2023-01-09','00',"
             "500.00,0,400.00,0,0,0,0,0,0,'','2023-01-01','2023-01-31',3,2)"},
            // 3: a document over five years old (6003) of an unknown participant, without items.
            {"SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F999','01','',7,'2016-01-05','2023-01-20','00',"
             "10.00,0,10.00,0,0,0,0,0,0,'','2023-01-01','2023-01-31',3,3)"},
            // 4: document 1 again.
            {"SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F001','55','1',123,'2023-01-05','2023-01-06','00',"
             "1100.00,0,1000.00,0,0,1000,180,1000,100,'','2023-01-01','2023-01-31',3,4)",
             {.chaveRepetida = true}},
            // File 4, items. 1, 2: the items of the entry, ICMS right.
            {"SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,1,'P1',1102,'000','50','50','50',10,'UN',600.00,0,600,18,108,600,10,60,4,1)"},
            {"SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,2,'P1',1102,'000','50','50','50',5,'UN',400.00,0,400,18,72,400,10,40,4,2)"},
            // 3: an exit CFOP in the entry: refused after the fact (6011), its value taken back out.
            {"SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,3,'P1',5102,'000','50','50','50',1,'UN',50.00,0,0,0,0,0,0,0,4,3)",
             {.excecao = 2, .mensagem = "1"}},
            // 4: an unknown product, unit and CFOP (6012) in the exit, whose items then fall short of it.
            {"SELECT * FROM SP_NTX15$NFIT('S','C001','55','1',124,1,'P9',5999,'000','50','50','50',1,'XX',300.00,0,0,0,0,0,0,0,4,4)"},
            // 5: an item of a document that is not there.
            {"SELECT * FROM SP_NTX15$NFIT('S','C001','55','1',999,1,'P1',5102,'000','50','50','50',1,'UN',1.00,0,0,0,0,0,0,0,4,5)",
             {.excecao = 1, .mensagem = "6010"}},
            // File 5, references: to a document outside the month; of a document that is not there.
            {"SELECT * FROM SP_NTX15$NFRF('S','C001','55','1',124,'55','1',77,'2022-12-01',5,1)"},
            {"SELECT * FROM SP_NTX15$NFRF('S','C001','55','1',555,'55','1',77,'2022-12-01',5,2)",
             {.excecao = 1, .mensagem = "6026"}},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (3, 'notas.txt', 'NTX15$NFCB', 'Documentos fiscais', 4)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (4, 'itens.txt', 'NTX15$NFIT', 'Itens', 5)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (5, 'referências.txt', 'NTX15$NFRF', 'Referenciados', 2)"},
        },
        .final = "SELECT * FROM PF_NTX15_DOCFIS('2023-01-01', '2023-01-31', 'N')",
        .achados = {
            "6001 E NTX15$NFCB 3:2", "6002 E NTX15$NFCB 3:2", "6003 A NTX15$NFCB 3:3",
            "6011 E NTX15$NFIT 4:3", "6012 A NTX15$NFIT 4:4",
            "6020 A NTX15$NFCB 3:3",  // no items
            "6021 E NTX15$NFCB 3:3",  // unknown participant
            "6022 E NTX15$NFIT 4:4",  // unknown product
            "6027 E NTX15$NFIT 4:4",  // unknown unit
            "6023 E NTX15$NFCB 3:2",  // merchandise against the items
            "6025 A NTX15$NFRF 5:1",  // reference outside the month
        },
        .resumo = {"3 4 2", "4 3 1", "5 0 1"},
        .consultaTotais = "SELECT COMPETENCIA || ' ' || CFOP || ' ' || VLR_CONTABIL || ' ' || VLR_TOTAL_BASE_IPI || ' ' || "
                          "VLR_TOTAL_IPI FROM TAB_RESUMO_CFOP ORDER BY COMPETENCIA, CFOP",
        .totais = {"202301 1102 1100.00 1000.00 100.00", "202301 5999 300.00 0.00 0.00"},
    },
    {
        // A cancelled validation: the counts only, no check across files.
        .nome = "DocumentosFiscaisCancelada",
        .modelo = "NTX15DF",
        .importacao = {
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (3, 'notas.txt', 'NTX15$NFCB', 'Documentos fiscais', 1)"},
            {"SELECT * FROM SP_NTX15$NFCB('12345678000195','S','0','C001','55','1',124,'2023-01-10','2023-01-09','00',"
             "500.00,0,400.00,0,0,0,0,0,0,'','2023-01-01','2023-01-31',3,1)"},
        },
        .final = "SELECT * FROM PF_NTX15_DOCFIS('2023-01-01', '2023-01-31', 'S')",
        .achados = {"6001 E NTX15$NFCB 3:1", "6002 E NTX15$NFCB 3:1"},
        .resumo = {"3 2 0"},
        .consultaTotais = "SELECT CFOP FROM TAB_RESUMO_CFOP",
        .totais = {},
    },
    {
        .nome = "EscrituracaoContabil",
        .modelo = "NTX15CTB",
        .importacao = {
            // File 11, chart of accounts: an analytic account above another (6107).
            {"SELECT * FROM SP_NTX15$PLCT('1', NULL, 1, 'S', '01', 'ATIVO', '2012-01-01', 11, 1)"},
            {"SELECT * FROM SP_NTX15$PLCT('1.1', '1', 2, 'A', '01', 'CAIXA', '2012-01-01', 11, 2)"},
            {"SELECT * FROM SP_NTX15$PLCT('1.2', '1.1', 2, 'A', '01', 'BANCOS', '2012-01-01', 11, 3)"},
            {"SELECT * FROM SP_NTX15$PLCT('2', NULL, 1, 'A', '02', 'PASSIVO', '2012-01-01', 11, 4)"},
            {"INSERT INTO NTX15$CCUS (COD_CCUS, NOME_CCUS) VALUES ('ADM', 'ADMINISTRAÇÃO')"},
            // File 13, opening balances: of a synthetic account, of an unknown one.
            {"SELECT * FROM SP_NTX15$SLDI('1.1', '2012-01-01', 100, 'D', 13, 1)"},
            {"SELECT * FROM SP_NTX15$SLDI('1', '2012-01-01', 100, 'D', 13, 2)"},
            {"SELECT * FROM SP_NTX15$SLDI('9', '2012-01-01', 100, 'D', 13, 3)"},
            // File 14, entries: L1 balanced; L2 to a synthetic account, an unknown
            // cost centre and an unknown account, debits above credits.
            {"SELECT * FROM SP_NTX15$LCTO('L1', '2012-02-01', '1.1', 'ADM', 50, 'D', NULL, 'VENDA À VISTA', NULL, 14, 1)"},
            {"SELECT * FROM SP_NTX15$LCTO('L1', '2012-02-01', '2', NULL, 50, 'C', NULL, 'VENDA À VISTA', NULL, 14, 2)"},
            {"SELECT * FROM SP_NTX15$LCTO('L2', '2012-02-02', '1', 'XYZ', 70, 'D', NULL, 'AJUSTE', NULL, 14, 3)"},
            {"SELECT * FROM SP_NTX15$LCTO('L2', '2012-02-02', '8', NULL, 60, 'C', NULL, 'AJUSTE', NULL, 14, 4)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (11, 'plano.txt', 'NTX15$PLCT', 'Plano de contas', 4)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (13, 'saldos.txt', 'NTX15$SLDI', 'Saldos iniciais', 3)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (14, 'lançamentos.txt', 'NTX15$LCTO', 'Lançamentos', 4)"},
        },
        .final = "SELECT * FROM PF_NTX15_CONTAB('2012-01-01', '2012-12-31', 'N')",
        .achados = {
            "6107 A NTX15$PLCT 11:3",
            "6106 A NTX15$SLDI 13:2", "6105 E NTX15$SLDI 13:3",
            "6102 E NTX15$LCTO 14:3", "6103 A NTX15$LCTO 14:3", "6104 E NTX15$LCTO 14:3",
            "6101 E NTX15$LCTO 14:4",
        },
        .resumo = {"11 0 1", "13 1 1", "14 3 1"},
    },
    {
        .nome = "PrevidenciaComplementar",
        .modelo = "PREVCOMPL",
        .importacao = {
            // File 31, contributions: the same CPF under another name (6205);
            // the participant's part above the whole and paid before its month
            // (6203, 6204, 6207); a line given twice.
            {"SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','12345678909','MARIA SILVA','1970-03-01','SP','012023','2023-01-10','1',100.00,5.00,100.00,5.00,31,2)"},
            {"SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','12345678909','MARIA S SILVA',NULL,'SP','012023','2023-01-10','2',200.00,10.00,0,0,31,3)"},
            {"SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','11144477735','JOSÉ SOUZA',NULL,'RJ','022023','2023-01-20','1',80.00,4.00,90.00,5.00,31,4)"},
            {"SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','11144477735','JOSÉ SOUZA',NULL,'RJ','022023','2023-01-20','1',80.00,4.00,90.00,5.00,31,5)",
             {.chaveRepetida = true}},
            // File 32, payments: net against gross less tax (6201) to someone who contributed nothing (6206).
            {"SELECT * FROM SP_PREVC$RESG('12345678000195','PL01','12345678909','MARIA SILVA','2023-01-15','2','R',1000.00,150.00,850.00,32,2)"},
            {"SELECT * FROM SP_PREVC$RESG('12345678000195','PL01','52998224725','ANA LIMA','2023-01-15','1','P',500.00,75.00,400.00,32,3)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (31, 'contribuições.csv', 'PREVC$CTRB', 'Contribuições', 5)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (32, 'resgates.csv', 'PREVC$RESG', 'Resgates', 3)"},
        },
        .final = "SELECT * FROM PF_PREVCOMPL('2023-01-01', '2023-01-31', 'N')",
        .achados = {
            "6203 E PREVC$CTRB 31:4", "6204 E PREVC$CTRB 31:4", "6207 A PREVC$CTRB 31:4",
            "6205 A PREVC$CTRB 31:3",
            "6201 E PREVC$RESG 32:3", "6206 A PREVC$RESG 32:3",
        },
        .resumo = {"31 2 2", "32 1 1"},
        .consultaTotais = "SELECT ID_ARQUIVO || ' ' || QTD_LINHAS || ' ' || VR_CONTR || ' ' || VR_CARRE || ' ' || VR_CONT_PF "
                          "|| ' ' || VR_CARR_PF || ' ' || VR_BRUTO || ' ' || IRRF || ' ' || VR_LIQ "
                          "FROM TAB_TOTALIZA_COMPL ORDER BY ID_ARQUIVO",
        .totais = {"31 5 380.00 19.00 190.00 10.00 0.00 0.00 0.00", "32 3 0.00 0.00 0.00 0.00 1500.00 225.00 1250.00"},
    },
    {
        // One person, several names: a line is pointed at when an earlier
        // line (by line number, whatever its file) of the same plan and CPF
        // gives another name. An empty name is no name; another plan is
        // another participant.
        .nome = "ParticipanteComDoisNomes",
        .modelo = "PREVCOMPL",
        .importacao = {
            // File 41: ANA, ANA, then ANA B (3) and ANA again (4), both pointed at.
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','12345678909','12034567899','ANA','012012','2012-01-10','1',100.00,2.00,50.00,1.00,41,1)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','12345678909','12034567899','ANA','022012','2012-02-10','1',100.00,2.00,50.00,1.00,41,2)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','12345678909','12034567899','ANA B','032012','2012-03-10','1',100.00,2.00,50.00,1.00,41,3)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','12345678909','12034567899','ANA','042012','2012-04-10','1',100.00,2.00,50.00,1.00,41,4)"},
            // BETO with a line without name between his own.
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','11144477735','12034567899','BETO','012012','2012-01-10','1',100.00,2.00,50.00,1.00,41,5)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','11144477735','12034567899',NULL,'022012','2012-02-10','1',100.00,2.00,50.00,1.00,41,6)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','11144477735','12034567899','BETO','032012','2012-03-10','1',100.00,2.00,50.00,1.00,41,7)"},
            // ANA's CPF in another plan, under another name.
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL02','12345678909','12034567899','OUTRA','012012','2012-01-10','1',100.00,2.00,50.00,1.00,41,8)"},
            // CARLA at line 9 of file 41; CARLOS at line 9 of file 42 (not
            // earlier) and at line 10 (pointed at).
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','52998224725','12034567899','CARLA','012012','2012-01-10','1',100.00,2.00,50.00,1.00,41,9)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','52998224725','12034567899','CARLOS','022012','2012-02-10','1',100.00,2.00,50.00,1.00,42,9)"},
            {"SELECT * FROM SP_PREVF$CTRB('12345678000195','PL01','52998224725','12034567899','CARLOS','032012','2012-03-10','1',100.00,2.00,50.00,1.00,42,10)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (41, 'contribuicoes.txt', 'PREVF$CTRB', 'Contribuições', 9)"},
            {"INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (42, 'contribuicoes2.txt', 'PREVF$CTRB', 'Contribuições', 10)"},
        },
        .final = "SELECT * FROM PF_PREVCOMPL('2012-01-01', '2012-12-31', 'N')",
        .achados = {"6205 A PREVF$CTRB 41:3", "6205 A PREVF$CTRB 41:4", "6205 A PREVF$CTRB 42:10"},
        .resumo = {"41 0 2", "42 0 1"},
    },
    {
        .nome = "Norva",
        .modelo = "NORVA",
        .importacao = {
            // A public body's file: blocks I and K optional, L required.
            {"UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = 'O', NORVA_INFO_CTB = 'O', NORVA_INFO_OP = 'S'"},
            {"SELECT * FROM SP_0000('PREFEITURA MUNICIPAL DE SÃO JOSÉ', '12345678000195', NULL, 'SP', NULL, '1', '2013-01-01', '2013-12-31', '1', 1)"},
            // Chart of accounts: below an analytic account (6302), below one not there (6301).
            {"SELECT * FROM SP_I050('2013-01-01', '01', 'S', 1, '1', NULL, 'ATIVO', 10)"},
            {"SELECT * FROM SP_I050('2013-01-01', '01', 'A', 2, '1.1', '1', 'CAIXA', 11)"},
            {"SELECT * FROM SP_I050('2013-01-01', '01', 'A', 2, '1.1.1', '1.1', 'FUNDO FIXO', 12)"},
            {"SELECT * FROM SP_I050('2013-01-01', '02', 'A', 1, '2', NULL, 'PASSIVO', 13)"},
            {"SELECT * FROM SP_I050('2013-01-01', '03', 'A', 2, '3.1', '3', 'CAPITAL', 14)"},
            {"INSERT INTO I100 (DT_ALT, COD_CCUS, CCUS) VALUES ('2013-01-01', 'ADM', 'ADMINISTRAÇÃO')"},
            // Balances: the first moved by other debits than the entries' (6311);
            // one whose final balance does not follow (6304).
            {"SELECT * FROM SP_I150('1.1', '2013-01-01', '2013-12-31', 100, 'D', 50, 20, 130, 'D', 15)"},
            {"SELECT * FROM SP_I150('2', '2013-01-01', '2013-12-31', 0, 'C', 0, 50, 40, 'C', 16)"},
            // Entries: 1 balanced; 2 to a synthetic account, an unknown cost
            // centre and an unknown account, unbalanced; 3 without partidas.
            {"SELECT * FROM SP_I200('1', '2013-02-01', 50, 'N', 20)"},
            {"SELECT * FROM SP_I200('2', '2013-02-02', 30, 'N', 21)"},
            {"SELECT * FROM SP_I200('3', '2013-02-03', 10, 'N', 22)"},
            {"SELECT * FROM SP_I250('1', '1.1', 'ADM', 50, 'D', NULL, NULL, 'VENDA', 30)"},
            {"SELECT * FROM SP_I250('1', '2', NULL, 50, 'C', NULL, NULL, 'VENDA', 31)"},
            {"SELECT * FROM SP_I250('2', '1', 'XYZ', 20, 'D', NULL, NULL, 'AJUSTE', 32)"},
            {"SELECT * FROM SP_I250('2', '9', NULL, 30, 'C', NULL, NULL, 'AJUSTE', 33)"},
            {"SELECT * FROM SP_I250('7', '1.1', NULL, 30, 'C', NULL, NULL, 'SEM LANÇAMENTO', 34)",
             {.excecao = 1, .mensagem = "6305"}},
            // Payroll: a worker paid before admission (6407), an unknown worker
            // at an unknown place (6401, 6402), an unknown rubric (6404), an item
            // without its master, a pension base against its rubrics (6406), a
            // master without items (6405).
            {"SELECT * FROM SP_K050('12345678000195', '2013-01-01', 'T1', '12345678909', '12034567899', '01', 'MARIA DAS DORES', '1980-01-01', '2013-03-01', NULL, '1', '411005', 40)"},
            {"INSERT INTO K100 (DT_INC_ALT, COD_LTC, CNPJ_CEI, DESC_LTC) VALUES ('2013-01-01', 'ADM', '12345678000195', 'ADMINISTRAÇÃO')"},
            {"INSERT INTO K150 (CNPJ_CEI, DT_INC_ALT, COD_RUBRICA, DESC_RUBRICA) VALUES ('12345678000195', '2013-01-01', 'SAL', 'SALÁRIO')"},
            {"SELECT * FROM SP_K250('12345678000195', '1', 'ADM', 'T1', 201302, '2013-02-28', '411005', NULL, 'ASSISTENTE', 0, 0, 1000, 1000, 50)"},
            {"SELECT * FROM SP_K250('12345678000195', '1', 'OBR', 'T2', 201302, '2013-02-28', '411005', NULL, 'ASSISTENTE', 0, 0, 1000, 1000, 51)"},
            {"SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T1', 201302, 'SAL', 900, 'P', '1', '1', 60)"},
            {"SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T1', 201302, 'HEX', 100, 'P', '1', '3', 61)"},
            {"SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T9', 201302, 'SAL', 100, 'P', '1', '1', 62)",
             {.excecao = 1, .mensagem = "6403"}},
            // Public budget: registers, then an unknown nature of revenue (6512),
            // action and nature of expense (6503, 6504), creditor (6501); a
            // settlement of a commitment not there; settled above committed
            // (6508), paid above settled (6509), committed above the
            // appropriation (6511); a balance that does not follow (6304).
            {"INSERT INTO L050 (DT_INC_ALT, COD_ORG, COD_UN_ORC, NOM_UN_ORC) VALUES ('2013-01-01', '01', '0101', 'GABINETE DO PREFEITO')"},
            {"INSERT INTO L150 (COD_PROGR, NOM_PROGR) VALUES ('0001', 'GESTÃO ADMINISTRATIVA')"},
            {"INSERT INTO L180 (COD_PROGR, COD_ACAO, NOM_ACAO, IND_ACAO) VALUES ('0001', '2001', 'MANUTENÇÃO DO GABINETE', '2')"},
            {"INSERT INTO L200 (COD_NAT_DESP, NIVEL, DESC_NAT) VALUES ('339030', 4, 'MATERIAL DE CONSUMO')"},
            {"INSERT INTO L250 (COD_NAT_REC, NIVEL, DESC_NAT) VALUES ('11120400', 4, 'IPTU')"},
            {"INSERT INTO L300 (COD_FONTE, DESC_FONTE) VALUES ('001', 'RECURSOS ORDINÁRIOS')"},
            {"INSERT INTO L350 (COD_CREDOR, CNPJ_CRED, NOME_CRED, UF_CRED) VALUES ('C1', '98765432000198', 'PAPELARIA CENTRAL LTDA', 'SP')"},
            {"SELECT * FROM SP_L400('2013', '0101', '11120400', '001', 5000, 70)"},
            {"SELECT * FROM SP_L450('2013', '0101', '04', '122', '0001', '2001', '339030', '001', 1000, 80)"},
            {"SELECT * FROM SP_L450('2013', '0101', '04', '122', '0001', '2999', '339039', '001', 1000, 81)"},
            {"SELECT * FROM SP_L500('D01', '2013-06-01', '1', '0101', '2001', '339030', '001', 100, 'A', 90)"},
            {"SELECT * FROM SP_L550('E1', '2013-02-01', '0101', '2001', '339030', '001', 'C1', '1', 800, 'MATERIAL DE EXPEDIENTE', 100)"},
            {"SELECT * FROM SP_L550('E2', '2013-02-01', '0101', '2001', '339030', '001', 'C9', '1', 600, 'MATERIAL DE LIMPEZA', 101)"},
            {"SELECT * FROM SP_L600('E1', 'Q1', '2013-02-10', 700, 110)"},
            {"SELECT * FROM SP_L600('E9', 'Q1', '2013-02-10', 700, 111)", {.excecao = 1, .mensagem = "6506"}},
            {"SELECT * FROM SP_L650('E1', 'Q1', 'P1', '2013-02-20', 750, NULL, 120)"},
            {"SELECT * FROM SP_L700('E1', '2013-03-01', 200, 'SALDO NÃO UTILIZADO', 130)"},
            {"SELECT * FROM SP_L750('2013-03-01', '0101', '99999999', '001', 300, 140)"},
            {"SELECT * FROM SP_L800('2013', '012013', '1.1', 100, 'D', 50, 20, 130, 'D', 150)"},
        },
        .final = "SELECT * FROM SP_9999",
        .finalNaImportacao = true,
        .achados = {
            "6301 A I050 -:14", "6302 E I050 -:12",
            "6311 A I150 -:15", "6304 E I150 -:16",
            "6308 E I200 -:22", "6309 E I200 -:21", "6310 E I200 -:21",
            "6307 E I250 -:32", "6312 A I250 -:32", "6303 E I250 -:33",
            "6406 A K250 -:50", "6407 A K250 -:50", "6401 E K250 -:51", "6402 A K250 -:51", "6405 A K250 -:51",
            "6404 A K300 -:61",
            "6511 A L450 -:80", "6503 E L450 -:81", "6504 E L450 -:81",
            "6508 E L550 -:100", "6501 E L550 -:101", "6509 E L600 -:110", "6512 E L750 -:140",
        },
    },
    {
        // Monthly balances against the partidas of the entries dated in each
        // month: entries on the first and last day of a month, an entry
        // without a date (in no period), a month without entries.
        .nome = "NorvaSaldosMensais",
        .modelo = "NORVA",
        .importacao = {
            {"UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = 'N', NORVA_INFO_CTB = 'S', NORVA_INFO_OP = 'N'"},
            {"SELECT * FROM SP_I050('2013-01-01', '01', 'S', 1, '1', NULL, 'ATIVO', 10)"},
            {"SELECT * FROM SP_I050('2013-01-01', '01', 'A', 2, '1.1', '1', 'CAIXA', 11)"},
            {"SELECT * FROM SP_I050('2013-01-01', '02', 'A', 1, '2', NULL, 'PASSIVO', 12)"},
            // 1.1: January and February right; March with debits of 70
            // against 60; April without entries and without movement.
            {"SELECT * FROM SP_I150('1.1', '2013-01-01', '2013-01-31', 0, 'D', 140, 0, 140, 'D', 20)"},
            {"SELECT * FROM SP_I150('1.1', '2013-02-01', '2013-02-28', 140, 'D', 0, 25, 115, 'D', 21)"},
            {"SELECT * FROM SP_I150('1.1', '2013-03-01', '2013-03-31', 115, 'D', 70, 0, 185, 'D', 22)"},
            {"SELECT * FROM SP_I150('1.1', '2013-04-01', '2013-04-30', 185, 'D', 0, 0, 185, 'D', 23)"},
            // 2: January and February right; March with credits of 50
            // against 60; April moved without entries.
            {"SELECT * FROM SP_I150('2', '2013-01-01', '2013-01-31', 0, 'C', 0, 140, 140, 'C', 24)"},
            {"SELECT * FROM SP_I150('2', '2013-02-01', '2013-02-28', 140, 'C', 25, 0, 115, 'C', 25)"},
            {"SELECT * FROM SP_I150('2', '2013-03-01', '2013-03-31', 115, 'C', 0, 50, 165, 'C', 26)"},
            {"SELECT * FROM SP_I150('2', '2013-04-01', '2013-04-30', 165, 'C', 10, 10, 165, 'C', 27)"},
            {"SELECT * FROM SP_I200('1', '2013-01-15', 100, 'N', 30)"},
            {"SELECT * FROM SP_I200('2', '2013-01-31', 40, 'N', 31)"},
            {"SELECT * FROM SP_I200('3', '2013-02-01', 25, 'N', 32)"},
            {"SELECT * FROM SP_I200('4', '2013-03-10', 60, 'N', 33)"},
            {"SELECT * FROM SP_I200('5', NULL, 5, 'N', 34)"},
            {"SELECT * FROM SP_I250('1', '1.1', NULL, 100, 'D', NULL, NULL, 'VENDA', 40)"},
            {"SELECT * FROM SP_I250('1', '2', NULL, 100, 'C', NULL, NULL, 'VENDA', 41)"},
            {"SELECT * FROM SP_I250('2', '1.1', NULL, 40, 'D', NULL, NULL, 'VENDA', 42)"},
            {"SELECT * FROM SP_I250('2', '2', NULL, 40, 'C', NULL, NULL, 'VENDA', 43)"},
            {"SELECT * FROM SP_I250('3', '2', NULL, 25, 'D', NULL, NULL, 'DEVOLUÇÃO', 44)"},
            {"SELECT * FROM SP_I250('3', '1.1', NULL, 25, 'C', NULL, NULL, 'DEVOLUÇÃO', 45)"},
            {"SELECT * FROM SP_I250('4', '1.1', NULL, 60, 'D', NULL, NULL, 'VENDA', 46)"},
            {"SELECT * FROM SP_I250('4', '2', NULL, 60, 'C', NULL, NULL, 'VENDA', 47)"},
            {"SELECT * FROM SP_I250('5', '1.1', NULL, 5, 'D', NULL, NULL, 'SEM DATA', 48)"},
            {"SELECT * FROM SP_I250('5', '2', NULL, 5, 'C', NULL, NULL, 'SEM DATA', 49)"},
        },
        .final = "SELECT * FROM SP_9999",
        .finalNaImportacao = true,
        .achados = {"6311 A I150 -:22", "6311 A I150 -:26", "6311 A I150 -:27"},
    },
};

void PrintTo(const Cenario& cenario, std::ostream* saida) { *saida << cenario.nome; }

class BaseModelo : public RegrasConstruidas, public ::testing::WithParamInterface<Cenario> {
protected:
    void SetUp() override {
        RegrasConstruidas::SetUp();
        if (HasFatalFailure()) return;
        const auto banco = ExtraiModelo(GetParam().modelo);
        ASSERT_FALSE(banco.empty()) << GetParam().modelo;
        auto conectada = Conexao::Conecta(ParametrosDe(banco));
        ASSERT_TRUE(Ok(conectada));
        modelo_.emplace(std::move(conectada.valor()));
    }

    // Errors and warnings recorded so far, as the transaction sees them.
    std::pair<std::int64_t, std::int64_t> Achados(Transacao& transacao) {
        return {Conta(transacao, "SELECT COUNT(*) FROM TAB_VALIDACAO WHERE TP_MSG = 'E'"),
                Conta(transacao, "SELECT COUNT(*) FROM TAB_VALIDACAO WHERE TP_MSG = 'A'")};
    }

    // Runs a step. A procedure's rows say how many errors and warnings it
    // recorded; a refused line leaves nothing of itself but the findings a
    // refusal with E_QTD_ERROS counts.
    void Executa(Transacao& transacao, const Passo& passo) {
        SCOPED_TRACE(passo.sql);
        if (!std::string_view(passo.sql).starts_with("SELECT")) {
            EXPECT_TRUE(Ok(ExecutaSql(transacao, passo.sql)));
            return;
        }
        const auto [errosAntes, avisosAntes] = Achados(transacao);
        Comando chamada(transacao);
        ASSERT_TRUE(Ok(chamada.Prepara(passo.sql)));
        std::optional<ErroBanco> erro;
        std::int64_t erros = 0, avisos = 0;
        if (auto executada = chamada.Executa(); !executada) erro = executada.erro();
        while (!erro) {
            auto proxima = chamada.Proxima();
            if (!proxima) erro = proxima.erro();
            else if (!proxima.valor()) break;
            else {
                erros += chamada.Coluna("QTD_ERROS").Inteiro64();
                avisos += chamada.Coluna("QTD_AVISOS").Inteiro64();
            }
        }
        const auto [errosDepois, avisosDepois] = Achados(transacao);
        const Recusa& recusa = passo.recusa;
        if (recusa.excecao == 0 && !recusa.chaveRepetida) {
            ASSERT_FALSE(erro) << erro->texto;
            EXPECT_EQ(erros, errosDepois - errosAntes);
            EXPECT_EQ(avisos, avisosDepois - avisosAntes);
            return;
        }
        ASSERT_TRUE(erro) << "a linha não foi recusada";
        EXPECT_EQ(erro->violacaoChave, recusa.chaveRepetida) << erro->texto;
        if (recusa.chaveRepetida) {
            EXPECT_FALSE(erro->excecao) << erro->texto;
        } else {
            ASSERT_TRUE(erro->excecao) << erro->texto;
            EXPECT_EQ(erro->excecao->numero, recusa.excecao) << erro->texto;
            EXPECT_EQ(erro->excecao->nome, recusa.excecao == 1 ? "E_MENSAGEM" : "E_QTD_ERROS");
            EXPECT_EQ(erro->excecao->mensagem, recusa.mensagem);
        }
        // E_QTD_ERROS: the findings it counts were recorded on their own.
        EXPECT_EQ(errosDepois - errosAntes, recusa.excecao == 2 ? std::stoll(recusa.mensagem) : 0);
        EXPECT_EQ(avisosDepois, avisosAntes);
    }

    std::optional<Conexao> modelo_;
};

}  // namespace

TEST_P(BaseModelo, ProcedimentosRegistramEAchamOQueDevem) {
    const Cenario& cenario = GetParam();
    const Passo final{cenario.final};

    Transacao importacao(*modelo_, kTransacaoLeituraConfirmada);
    ASSERT_TRUE(Ok(importacao.Inicia()));
    for (const Passo& passo : cenario.importacao) Executa(importacao, passo);
    if (cenario.finalNaImportacao) Executa(importacao, final);
    ASSERT_TRUE(Ok(importacao.Confirma()));

    if (!cenario.finalNaImportacao) {
        Transacao transacao(*modelo_, kTransacaoLeituraConfirmada);
        ASSERT_TRUE(Ok(transacao.Inicia()));
        Executa(transacao, final);
        ASSERT_TRUE(Ok(transacao.Confirma()));
    }

    Transacao leitura(*modelo_, kTransacaoLeitura);
    ASSERT_TRUE(Ok(leitura.Inicia()));
    std::vector<std::string> achados = Linhas(leitura, kAchados);
    std::vector<std::string> esperados = cenario.achados;
    std::sort(achados.begin(), achados.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(achados, esperados);
    EXPECT_EQ(Linhas(leitura, kResumo), cenario.resumo);
    if (cenario.consultaTotais) {
        EXPECT_EQ(Linhas(leitura, cenario.consultaTotais), cenario.totais);
    }
}

INSTANTIATE_TEST_SUITE_P(Regras, BaseModelo, ::testing::ValuesIn(kCenarios),
                         [](const auto& info) { return std::string(info.param.nome); });
