-- What every validation database holds, whatever its model: the findings,
-- their texts, the summary of the imported files, the NORVA parameters and
-- the totals tables. These files run first in every model database, before
-- the model's own.

-- The two exceptions through which procedures refuse a line. Their numbers
-- come from the order of creation and the program relies on them, so they
-- are created first and in this order:
--   1  E_MENSAGEM   the message is the number of the finding to record
--                   (error, without observation); nothing of the line stays.
--   2  E_QTD_ERROS  the message is the number of errors the procedure has
--                   already recorded itself (through REGISTRA_MENSAGEM_AUTONOMA,
--                   since the exception undoes everything the statement did).
CREATE EXCEPTION E_MENSAGEM 'Linha recusada pela verificação do registro';
CREATE EXCEPTION E_QTD_ERROS 'Linha recusada; as críticas já foram registradas';

-- Findings: one row per error ("E") or warning ("A") of a line. REGISTRO is
-- the record type identifier, or the four-character record code for NORVA
-- files, whose findings carry no file number.
CREATE TABLE TAB_VALIDACAO (
  REGISTRO    VARCHAR(20),
  ID_ARQUIVO  INTEGER,
  LINHA       INTEGER,
  TP_MSG      VARCHAR(1),
  ID_MSG      SMALLINT,
  OBSERVACAO  VARCHAR(60)
);
-- The findings viewer reads them by file and line, or by line, a page at a
-- time: these indexes give it the first page without sorting every finding.
CREATE INDEX TAB_VALIDACAO_ARQUIVO ON TAB_VALIDACAO (ID_ARQUIVO, LINHA);
CREATE INDEX TAB_VALIDACAO_LINHA ON TAB_VALIDACAO (LINHA);

-- Message texts: copied from the rules database when the validation starts;
-- the importer adds the text of an unforeseen database error under the next
-- free number.
CREATE TABLE TAB_MENSAGENS (
  ID_MSG    SMALLINT NOT NULL PRIMARY KEY,
  MENSAGEM  VARCHAR(100)
);

-- One row per imported file; the counts are filled here (trigger and final
-- procedures), not by the program.
CREATE TABLE TAB_RESUMO (
  ID_ARQUIVO    INTEGER NOT NULL,
  NOME_ARQUIVO  VARCHAR(1024) CHARACTER SET UTF8,
  ID_REGISTRO   VARCHAR(20),
  DESCRICAO     VARCHAR(30),
  QTD_LINHAS    BIGINT,
  QTD_AVISOS    INTEGER DEFAULT 0,
  QTD_ERROS     INTEGER DEFAULT 0
);
CREATE INDEX TAB_RESUMO_ARQUIVO ON TAB_RESUMO (ID_ARQUIVO);

-- What the NORVA validation type requires of the file: "S" the block must
-- have data, "N" it must not, anything else either way. Block I
-- bookkeeping, K payroll, L public bodies. Always exactly one row.
CREATE TABLE TAB_CRITICAS (
  NORVA_INFO_FPG  VARCHAR(1),
  NORVA_INFO_CTB  VARCHAR(1),
  NORVA_INFO_OP   VARCHAR(1)
);

-- Totals per month of entry/exit and CFOP, confirmed by the user before the
-- fiscal documents of the month are saved. COMPETENCIA is yyyymm, 0 when a
-- document has no date.
CREATE TABLE TAB_RESUMO_CFOP (
  COMPETENCIA         INTEGER NOT NULL,
  CFOP                SMALLINT NOT NULL,
  VLR_CONTABIL        NUMERIC(18,2),
  VLR_TOTAL_BASE_IPI  NUMERIC(18,2),
  VLR_TOTAL_IPI       NUMERIC(18,2),
  PRIMARY KEY (COMPETENCIA, CFOP)
);

-- Fiscal operation codes: TIPO "E" entry, "S" exit.
CREATE TABLE TAB_CFOP (
  CFOP       SMALLINT NOT NULL PRIMARY KEY,
  TIPO       VARCHAR(1),
  DESCRICAO  VARCHAR(100)
);

-- Totals per pension-fund file: contributions and loadings (with the part
-- paid by the participants), and payments (gross, tax withheld, net).
CREATE TABLE TAB_TOTALIZA_COMPL (
  ID_ARQUIVO  INTEGER NOT NULL PRIMARY KEY,
  QTD_LINHAS  BIGINT,
  VR_CONTR    NUMERIC(18,2),
  VR_CARRE    NUMERIC(18,2),
  VR_CONT_PF  NUMERIC(18,2),
  VR_CARR_PF  NUMERIC(18,2),
  VR_BRUTO    NUMERIC(18,2),
  IRRF        NUMERIC(18,2),
  VR_LIQ      NUMERIC(18,2)
);
