-- Model NTX15DF: fiscal documents of entries and exits (type NTX15$DOCFIS).
--
-- The auxiliary tables (participants, products, units of measure) are imported once into the
-- model, which is then copied for every month; each month adds its
-- documents, items and references. Tables are named by the record types;
-- rows stored by procedures keep the file number and line of their origin,
-- so that the final checks can point at them.

-- Participants, products and units of measure: stored by the importer as
-- they are ("T").
CREATE TABLE NTX15$PART (
  COD_PART        VARCHAR(14) NOT NULL PRIMARY KEY,
  CNPJ_CPF        VARCHAR(14),
  IE              VARCHAR(14),
  NOME            VARCHAR(60),
  UF              VARCHAR(2),
  CEP             VARCHAR(8),
  COD_MUN         INTEGER,
  FONE            VARCHAR(20),
  EMAIL           VARCHAR(50),
  DT_ATUALIZACAO  DATE
);

CREATE TABLE NTX15$PROD (
  COD_ITEM        VARCHAR(20) NOT NULL PRIMARY KEY,
  DESCR_ITEM      VARCHAR(60),
  COD_NCM         VARCHAR(8),
  UNID            VARCHAR(6),
  TIPO_ITEM       VARCHAR(2),
  ALIQ_IPI        NUMERIC(9,2),
  DT_ATUALIZACAO  DATE
);

CREATE TABLE NTX15$UNID (
  UNID            VARCHAR(6) NOT NULL PRIMARY KEY,
  DESCR_UNID      VARCHAR(40),
  FATOR_CONV      NUMERIC(18,6),
  DT_ATUALIZACAO  DATE
);

-- Documents. A document is known by operation, participant, model, series
-- and number. COMPETENCIA (yyyymm of the entry or exit) feeds the totals
-- per CFOP; VL_ITENS, VL_IPI_ITENS and QTD_ITENS add up its items as they
-- are imported.
CREATE TABLE NTX15$NFCB (
  CNPJ_ESTAB    VARCHAR(14),
  IND_OPER      VARCHAR(1) NOT NULL,
  IND_EMIT      VARCHAR(1),
  COD_PART      VARCHAR(14) NOT NULL,
  COD_MOD       VARCHAR(2) NOT NULL,
  SERIE         VARCHAR(3) NOT NULL,
  NUM_DOC       BIGINT NOT NULL,
  DT_EMISSAO    DATE,
  DT_ENTRADA    DATE,
  SIT_DOC       VARCHAR(2),
  VL_DOC        NUMERIC(18,2),
  VL_DESC       NUMERIC(18,2),
  VL_MERC       NUMERIC(18,2),
  VL_FRETE      NUMERIC(18,2),
  VL_OUTRAS     NUMERIC(18,2),
  VL_BC_ICMS    NUMERIC(18,2),
  VL_ICMS       NUMERIC(18,2),
  VL_BC_IPI     NUMERIC(18,2),
  VL_IPI        NUMERIC(18,2),
  CHV_NFE       VARCHAR(44),
  COMPETENCIA   INTEGER,
  VL_ITENS      NUMERIC(18,2) DEFAULT 0,
  VL_IPI_ITENS  NUMERIC(18,2) DEFAULT 0,
  QTD_ITENS     INTEGER DEFAULT 0,
  ID_ARQUIVO    INTEGER,
  NUM_LINHA     INTEGER,
  PRIMARY KEY (IND_OPER, COD_PART, COD_MOD, SERIE, NUM_DOC)
);

CREATE TABLE NTX15$NFIT (
  IND_OPER    VARCHAR(1) NOT NULL,
  COD_PART    VARCHAR(14) NOT NULL,
  COD_MOD     VARCHAR(2) NOT NULL,
  SERIE       VARCHAR(3) NOT NULL,
  NUM_DOC     BIGINT NOT NULL,
  NUM_ITEM    INTEGER NOT NULL,
  COD_ITEM    VARCHAR(20),
  CFOP        SMALLINT,
  CST_ICMS    VARCHAR(3),
  CST_IPI     VARCHAR(2),
  CST_PIS     VARCHAR(2),
  CST_COFINS  VARCHAR(2),
  QTD         NUMERIC(18,3),
  UNID        VARCHAR(6),
  VL_ITEM     NUMERIC(18,2),
  VL_DESC     NUMERIC(18,2),
  VL_BC_ICMS  NUMERIC(18,2),
  ALIQ_ICMS   NUMERIC(9,2),
  VL_ICMS     NUMERIC(18,2),
  VL_BC_IPI   NUMERIC(18,2),
  ALIQ_IPI    NUMERIC(9,2),
  VL_IPI      NUMERIC(18,2),
  ID_ARQUIVO  INTEGER,
  NUM_LINHA   INTEGER,
  PRIMARY KEY (IND_OPER, COD_PART, COD_MOD, SERIE, NUM_DOC, NUM_ITEM)
);
CREATE INDEX NTX15$NFIT_ITEM ON NTX15$NFIT (COD_ITEM);

CREATE TABLE NTX15$NFRF (
  IND_OPER     VARCHAR(1) NOT NULL,
  COD_PART     VARCHAR(14) NOT NULL,
  COD_MOD      VARCHAR(2) NOT NULL,
  SERIE        VARCHAR(3) NOT NULL,
  NUM_DOC      BIGINT NOT NULL,
  COD_MOD_REF  VARCHAR(2),
  SERIE_REF    VARCHAR(3),
  NUM_DOC_REF  BIGINT,
  DT_DOC_REF   DATE,
  ID_ARQUIVO   INTEGER,
  NUM_LINHA    INTEGER
);
