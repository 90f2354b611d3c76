-- Procedures that store the lines of the month's files (SALVAR_REGISTROS
-- "P"). The importer calls each one with the line's saved fields in layout
-- order, then (documents only) the first and last day of the month, then the
-- file number and the line number, and reads QTD_ERROS and QTD_AVISOS of the
-- single row returned: the findings the procedure recorded itself.

SET TERM ^ ;

-- Documents. A duplicate document fails on the key and the importer records
-- it as such; the checks below see only documents that were stored.
CREATE PROCEDURE SP_NTX15$NFCB (
  CNPJ_ESTAB    VARCHAR(14),
  IND_OPER      VARCHAR(1),
  IND_EMIT      VARCHAR(1),
  COD_PART      VARCHAR(14),
  COD_MOD       VARCHAR(2),
  SERIE         VARCHAR(3),
  NUM_DOC       BIGINT,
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
  DATA_INICIAL  DATE,
  DATA_FINAL    DATE,
  ID_ARQUIVO    INTEGER,
  NUM_LINHA     INTEGER)
RETURNS (
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
DECLARE VARIABLE DOCUMENTO VARCHAR(60);
DECLARE VARIABLE SOMA NUMERIC(18,2);
BEGIN
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  SERIE = COALESCE(SERIE, '');
  DOCUMENTO = 'Documento ' || NUM_DOC || ' série ' || SERIE || ' modelo ' || COD_MOD;

  INSERT INTO NTX15$NFCB (CNPJ_ESTAB, IND_OPER, IND_EMIT, COD_PART, COD_MOD, SERIE, NUM_DOC,
      DT_EMISSAO, DT_ENTRADA, SIT_DOC, VL_DOC, VL_DESC, VL_MERC, VL_FRETE, VL_OUTRAS,
      VL_BC_ICMS, VL_ICMS, VL_BC_IPI, VL_IPI, CHV_NFE, COMPETENCIA, ID_ARQUIVO, NUM_LINHA)
  VALUES (:CNPJ_ESTAB, :IND_OPER, :IND_EMIT, :COD_PART, :COD_MOD, :SERIE, :NUM_DOC,
      :DT_EMISSAO, :DT_ENTRADA, :SIT_DOC, :VL_DOC, :VL_DESC, :VL_MERC, :VL_FRETE, :VL_OUTRAS,
      :VL_BC_ICMS, :VL_ICMS, :VL_BC_IPI, :VL_IPI, :CHV_NFE,
      COALESCE(EXTRACT(YEAR FROM :DT_ENTRADA) * 100 + EXTRACT(MONTH FROM :DT_ENTRADA), 0),
      :ID_ARQUIVO, :NUM_LINHA);

  -- A document cannot enter or leave before it was issued.
  IF (DT_EMISSAO > DT_ENTRADA) THEN
  BEGIN
    EXECUTE PROCEDURE REGISTRA_MENSAGEM ('NTX15$NFCB', :ID_ARQUIVO, :NUM_LINHA, 'E', 6001, :DOCUMENTO);
    QTD_ERROS = QTD_ERROS + 1;
  END

  -- The total of the document is made of its parts.
  SOMA = COALESCE(VL_MERC, 0) + COALESCE(VL_FRETE, 0) + COALESCE(VL_OUTRAS, 0)
       + COALESCE(VL_IPI, 0) - COALESCE(VL_DESC, 0);
  IF (VL_DOC IS NOT NULL AND ABS(VL_DOC - SOMA) > 0.01) THEN
  BEGIN
    EXECUTE PROCEDURE REGISTRA_MENSAGEM ('NTX15$NFCB', :ID_ARQUIVO, :NUM_LINHA, 'E', 6002,
        :DOCUMENTO || ': ' || :VL_DOC || ' <> ' || :SOMA);
    QTD_ERROS = QTD_ERROS + 1;
  END

  -- Documents older than five years are seldom bookable any more.
  IF (DT_EMISSAO < DATEADD(-5 YEAR TO DATA_INICIAL)) THEN
  BEGIN
    EXECUTE PROCEDURE REGISTRA_MENSAGEM ('NTX15$NFCB', :ID_ARQUIVO, :NUM_LINHA, 'A', 6003, :DOCUMENTO);
    QTD_AVISOS = QTD_AVISOS + 1;
  END

  SUSPEND;
END^

-- Items. The documents file comes before the items file (its order is
-- lower), so an item whose document is not stored is refused at once. An
-- item is added to its document's running totals; an item whose CFOP
-- contradicts the document's operation cannot be classed as an entry or an
-- exit, so it is refused after the fact: its findings are kept and
-- E_QTD_ERROS takes the item and its share of the totals back out.
CREATE PROCEDURE SP_NTX15$NFIT (
  IND_OPER    VARCHAR(1),
  COD_PART    VARCHAR(14),
  COD_MOD     VARCHAR(2),
  SERIE       VARCHAR(3),
  NUM_DOC     BIGINT,
  NUM_ITEM    INTEGER,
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
  NUM_LINHA   INTEGER)
RETURNS (
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
DECLARE VARIABLE GRUPO_CFOP INTEGER;
DECLARE VARIABLE ICMS_CALCULADO NUMERIC(18,2);
BEGIN
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  SERIE = COALESCE(SERIE, '');

  IF (NOT EXISTS (SELECT 1 FROM NTX15$NFCB D
                   WHERE D.IND_OPER = :IND_OPER AND D.COD_PART = :COD_PART
                     AND D.COD_MOD = :COD_MOD AND D.SERIE = :SERIE AND D.NUM_DOC = :NUM_DOC)) THEN
    EXCEPTION E_MENSAGEM '6010';

  INSERT INTO NTX15$NFIT (IND_OPER, COD_PART, COD_MOD, SERIE, NUM_DOC, NUM_ITEM, COD_ITEM, CFOP,
      CST_ICMS, CST_IPI, CST_PIS, CST_COFINS, QTD, UNID, VL_ITEM, VL_DESC, VL_BC_ICMS, ALIQ_ICMS,
      VL_ICMS, VL_BC_IPI, ALIQ_IPI, VL_IPI, ID_ARQUIVO, NUM_LINHA)
  VALUES (:IND_OPER, :COD_PART, :COD_MOD, :SERIE, :NUM_DOC, :NUM_ITEM, :COD_ITEM, :CFOP,
      :CST_ICMS, :CST_IPI, :CST_PIS, :CST_COFINS, :QTD, :UNID, :VL_ITEM, :VL_DESC, :VL_BC_ICMS, :ALIQ_ICMS,
      :VL_ICMS, :VL_BC_IPI, :ALIQ_IPI, :VL_IPI, :ID_ARQUIVO, :NUM_LINHA);

  UPDATE NTX15$NFCB D
     SET D.VL_ITENS = D.VL_ITENS + COALESCE(:VL_ITEM, 0),
         D.VL_IPI_ITENS = D.VL_IPI_ITENS + COALESCE(:VL_IPI, 0),
         D.QTD_ITENS = D.QTD_ITENS + 1
   WHERE D.IND_OPER = :IND_OPER AND D.COD_PART = :COD_PART
     AND D.COD_MOD = :COD_MOD AND D.SERIE = :SERIE AND D.NUM_DOC = :NUM_DOC;

  -- The first digit of the CFOP tells entries (1, 2, 3) from exits (5, 6, 7);
  -- three-digit codes of the old table count likewise.
  GRUPO_CFOP = CASE WHEN CFOP >= 1000 THEN CFOP / 1000 ELSE CFOP / 100 END;
  IF ((IND_OPER = 'E' AND GRUPO_CFOP NOT IN (1, 2, 3)) OR
      (IND_OPER = 'S' AND GRUPO_CFOP NOT IN (5, 6, 7))) THEN
  BEGIN
    EXECUTE PROCEDURE REGISTRA_MENSAGEM_AUTONOMA ('NTX15$NFIT', :ID_ARQUIVO, :NUM_LINHA, 'E', 6011,
        'CFOP ' || :CFOP || ' em documento de ' || IIF(:IND_OPER = 'E', 'entrada', 'saída'));
    EXCEPTION E_QTD_ERROS '1';
  END

  IF (CFOP IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TAB_CFOP T WHERE T.CFOP = :CFOP)) THEN
  BEGIN
    EXECUTE PROCEDURE REGISTRA_MENSAGEM ('NTX15$NFIT', :ID_ARQUIVO, :NUM_LINHA, 'A', 6012, 'CFOP ' || :CFOP);
    QTD_AVISOS = QTD_AVISOS + 1;
  END

  IF (COALESCE(VL_BC_ICMS, 0) > 0) THEN
  BEGIN
    ICMS_CALCULADO = VL_BC_ICMS * COALESCE(ALIQ_ICMS, 0) / 100;
    IF (ABS(ICMS_CALCULADO - COALESCE(VL_ICMS, 0)) > 0.01) THEN
    BEGIN
      EXECUTE PROCEDURE REGISTRA_MENSAGEM ('NTX15$NFIT', :ID_ARQUIVO, :NUM_LINHA, 'A', 6013,
          'Calculado ' || :ICMS_CALCULADO || ', informado ' || COALESCE(:VL_ICMS, 0));
      QTD_AVISOS = QTD_AVISOS + 1;
    END
  END

  SUSPEND;
END^

-- References: the referring document must be stored; whether the referred
-- one is among the month's documents is looked at by the final procedure
-- (it may well be older).
CREATE PROCEDURE SP_NTX15$NFRF (
  IND_OPER     VARCHAR(1),
  COD_PART     VARCHAR(14),
  COD_MOD      VARCHAR(2),
  SERIE        VARCHAR(3),
  NUM_DOC      BIGINT,
  COD_MOD_REF  VARCHAR(2),
  SERIE_REF    VARCHAR(3),
  NUM_DOC_REF  BIGINT,
  DT_DOC_REF   DATE,
  ID_ARQUIVO   INTEGER,
  NUM_LINHA    INTEGER)
RETURNS (
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
BEGIN
  SERIE = COALESCE(SERIE, '');
  IF (NOT EXISTS (SELECT 1 FROM NTX15$NFCB D
                   WHERE D.IND_OPER = :IND_OPER AND D.COD_PART = :COD_PART
                     AND D.COD_MOD = :COD_MOD AND D.SERIE = :SERIE AND D.NUM_DOC = :NUM_DOC)) THEN
    EXCEPTION E_MENSAGEM '6026';

  INSERT INTO NTX15$NFRF (IND_OPER, COD_PART, COD_MOD, SERIE, NUM_DOC, COD_MOD_REF, SERIE_REF,
      NUM_DOC_REF, DT_DOC_REF, ID_ARQUIVO, NUM_LINHA)
  VALUES (:IND_OPER, :COD_PART, :COD_MOD, :SERIE, :NUM_DOC, :COD_MOD_REF, COALESCE(:SERIE_REF, ''),
      :NUM_DOC_REF, :DT_DOC_REF, :ID_ARQUIVO, :NUM_LINHA);

  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  SUSPEND;
END^

SET TERM ; ^
