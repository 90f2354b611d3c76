-- Model NTX15CTB: bookkeeping of one year (type NTX15$CONTAB).
--
-- The chart of accounts and the cost centres are imported once into the
-- model; each year adds its opening balances and entries.

CREATE TABLE NTX15$PLCT (
  COD_CTA         VARCHAR(20) NOT NULL PRIMARY KEY,
  COD_CTA_SUP     VARCHAR(20),
  NIVEL           INTEGER,
  IND_CTA         VARCHAR(1),
  COD_NAT         VARCHAR(2),
  NOME_CTA        VARCHAR(60),
  DT_ATUALIZACAO  DATE,
  ID_ARQUIVO      INTEGER,
  NUM_LINHA       INTEGER
);

-- Stored by the importer as they are ("T").
CREATE TABLE NTX15$CCUS (
  COD_CCUS        VARCHAR(20) NOT NULL PRIMARY KEY,
  NOME_CCUS       VARCHAR(60),
  DT_ATUALIZACAO  DATE
);

-- One opening balance per account.
CREATE TABLE NTX15$SLDI (
  COD_CTA     VARCHAR(20) NOT NULL PRIMARY KEY,
  DT_SLD      DATE,
  VL_SLD      NUMERIC(18,2),
  IND_DC      VARCHAR(1),
  ID_ARQUIVO  INTEGER,
  NUM_LINHA   INTEGER
);

-- One row per debit or credit; the rows of one entry share NUM_LCTO.
CREATE TABLE NTX15$LCTO (
  NUM_LCTO    VARCHAR(20) NOT NULL,
  DT_LCTO     DATE,
  COD_CTA     VARCHAR(20),
  COD_CCUS    VARCHAR(20),
  VL_LCTO     NUMERIC(18,2),
  IND_DC      VARCHAR(1),
  COD_HIST    VARCHAR(10),
  HISTORICO   VARCHAR(150),
  COD_PART    VARCHAR(14),
  ID_ARQUIVO  INTEGER,
  NUM_LINHA   INTEGER
);
CREATE INDEX NTX15$LCTO_NUMERO ON NTX15$LCTO (NUM_LCTO);
CREATE INDEX NTX15$LCTO_CONTA ON NTX15$LCTO (COD_CTA);
