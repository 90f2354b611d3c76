-- Final procedure of the month (PROCEDIMENTO_FINAL of NTX15$DOCFIS), run by
-- the program after the month's files are imported:
--   SELECT REGISTRO, QTD_ERROS, QTD_AVISOS FROM PF_NTX15_DOCFIS(:DATA_INICIAL, :DATA_FINAL, :CANCELOU)
-- It looks at the month as an auditor would, records what it finds, builds
-- the totals per CFOP and brings the counts of every file up to date. Each
-- step returns one row: the record type it looked at and what it found.
-- When the user cancelled the validation only the counts are brought up to
-- date.

SET TERM ^ ;

CREATE PROCEDURE PF_NTX15_DOCFIS (
  DATA_INICIAL  DATE,
  DATA_FINAL    DATE,
  CANCELOU      CHAR(1))
RETURNS (
  REGISTRO    VARCHAR(20),
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
DECLARE VARIABLE COM_ITENS SMALLINT;
BEGIN
  IF (CANCELOU = 'S') THEN
  BEGIN
    EXECUTE PROCEDURE ATUALIZA_QTD_RESUMO;
    REGISTRO = '';
    QTD_ERROS = 0;
    QTD_AVISOS = 0;
    SUSPEND;
    EXIT;
  END

  -- Documents and items can only be matched when the month has an items
  -- file. Cancelled, denied and voided documents (02 to 05) have no items.
  COM_ITENS = IIF(EXISTS (SELECT 1 FROM TAB_RESUMO WHERE ID_REGISTRO = 'NTX15$NFIT'), 1, 0);

  -- 1. Documents without items.
  REGISTRO = 'NTX15$NFCB';
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  IF (COM_ITENS = 1) THEN
  BEGIN
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'NTX15$NFCB', D.ID_ARQUIVO, D.NUM_LINHA, 'A', 6020,
             'Documento ' || D.NUM_DOC || ' série ' || D.SERIE || ' modelo ' || D.COD_MOD
        FROM NTX15$NFCB D
       WHERE D.QTD_ITENS = 0 AND D.SIT_DOC NOT IN ('02', '03', '04', '05');
    QTD_AVISOS = ROW_COUNT;
  END
  SUSPEND;

  -- 2. Documents whose participant is missing from the table of participants.
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$NFCB', D.ID_ARQUIVO, D.NUM_LINHA, 'E', 6021, 'Participante ' || D.COD_PART
      FROM NTX15$NFCB D
     WHERE NOT EXISTS (SELECT 1 FROM NTX15$PART P WHERE P.COD_PART = D.COD_PART);
  QTD_ERROS = ROW_COUNT;
  QTD_AVISOS = 0;
  SUSPEND;

  -- 3. Items whose product is missing from the table of products, or whose
  -- unit is missing from the table of units of measure (one step: the
  -- registers the items point at).
  REGISTRO = 'NTX15$NFIT';
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$NFIT', I.ID_ARQUIVO, I.NUM_LINHA, 'E', 6022, 'Produto ' || I.COD_ITEM
      FROM NTX15$NFIT I
     WHERE NOT EXISTS (SELECT 1 FROM NTX15$PROD P WHERE P.COD_ITEM = I.COD_ITEM);
  QTD_ERROS = ROW_COUNT;
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$NFIT', I.ID_ARQUIVO, I.NUM_LINHA, 'E', 6027, 'Unidade ' || I.UNID
      FROM NTX15$NFIT I
     WHERE NOT EXISTS (SELECT 1 FROM NTX15$UNID U WHERE U.UNID = I.UNID);
  QTD_ERROS = QTD_ERROS + ROW_COUNT;
  SUSPEND;

  -- 4. Documents whose values do not match the sum of their items.
  REGISTRO = 'NTX15$NFCB';
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  IF (COM_ITENS = 1) THEN
  BEGIN
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'NTX15$NFCB', D.ID_ARQUIVO, D.NUM_LINHA, 'E', 6023,
             'Documento ' || D.NUM_DOC || ': ' || D.VL_MERC || ' <> ' || D.VL_ITENS
        FROM NTX15$NFCB D
       WHERE D.QTD_ITENS > 0 AND ABS(COALESCE(D.VL_MERC, 0) - D.VL_ITENS) > 0.01;
    QTD_ERROS = ROW_COUNT;
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'NTX15$NFCB', D.ID_ARQUIVO, D.NUM_LINHA, 'A', 6024,
             'Documento ' || D.NUM_DOC || ': ' || COALESCE(D.VL_IPI, 0) || ' <> ' || D.VL_IPI_ITENS
        FROM NTX15$NFCB D
       WHERE D.QTD_ITENS > 0 AND ABS(COALESCE(D.VL_IPI, 0) - D.VL_IPI_ITENS) > 0.01;
    QTD_AVISOS = ROW_COUNT;
  END
  SUSPEND;

  -- 5. References to documents that are not among the month's documents.
  REGISTRO = 'NTX15$NFRF';
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$NFRF', R.ID_ARQUIVO, R.NUM_LINHA, 'A', 6025,
           'Documento ' || R.NUM_DOC_REF || ' série ' || R.SERIE_REF || ' modelo ' || R.COD_MOD_REF
      FROM NTX15$NFRF R
     WHERE R.NUM_DOC_REF IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM NTX15$NFCB D
                        WHERE D.COD_PART = R.COD_PART AND D.COD_MOD = R.COD_MOD_REF
                          AND D.SERIE = R.SERIE_REF AND D.NUM_DOC = R.NUM_DOC_REF);
  QTD_ERROS = 0;
  QTD_AVISOS = ROW_COUNT;
  SUSPEND;

  -- 6. Totals per month and CFOP of the regular documents: the accounting
  -- value of an item is its value less discount plus IPI.
  REGISTRO = 'NTX15$NFIT';
  DELETE FROM TAB_RESUMO_CFOP;
  INSERT INTO TAB_RESUMO_CFOP (COMPETENCIA, CFOP, VLR_CONTABIL, VLR_TOTAL_BASE_IPI, VLR_TOTAL_IPI)
    SELECT COALESCE(D.COMPETENCIA, 0), I.CFOP,
           SUM(COALESCE(I.VL_ITEM, 0) - COALESCE(I.VL_DESC, 0) + COALESCE(I.VL_IPI, 0)),
           SUM(COALESCE(I.VL_BC_IPI, 0)),
           SUM(COALESCE(I.VL_IPI, 0))
      FROM NTX15$NFIT I
      JOIN NTX15$NFCB D
        ON D.IND_OPER = I.IND_OPER AND D.COD_PART = I.COD_PART AND D.COD_MOD = I.COD_MOD
       AND D.SERIE = I.SERIE AND D.NUM_DOC = I.NUM_DOC
     WHERE I.CFOP IS NOT NULL AND D.SIT_DOC NOT IN ('02', '03', '04', '05')
     GROUP BY 1, 2;
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  SUSPEND;

  -- 7. The counts of every file, with what this procedure found.
  EXECUTE PROCEDURE ATUALIZA_QTD_RESUMO;
  REGISTRO = '';
  SUSPEND;
END^

SET TERM ; ^
