-- Final procedure of the year (PROCEDIMENTO_FINAL of NTX15$CONTAB): entries
-- and balances against the chart of accounts and the cost centres, and each
-- entry's debits against its credits. One row per step; when the user
-- cancelled, only the counts of the files are brought up to date.

SET TERM ^ ;

CREATE PROCEDURE PF_NTX15_CONTAB (
  DATA_INICIAL  DATE,
  DATA_FINAL    DATE,
  CANCELOU      CHAR(1))
RETURNS (
  REGISTRO    VARCHAR(20),
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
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

  -- 1. Entries to accounts missing from the chart.
  REGISTRO = 'NTX15$LCTO';
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$LCTO', L.ID_ARQUIVO, L.NUM_LINHA, 'E', 6101, 'Conta ' || L.COD_CTA
      FROM NTX15$LCTO L
     WHERE NOT EXISTS (SELECT 1 FROM NTX15$PLCT P WHERE P.COD_CTA = L.COD_CTA);
  QTD_ERROS = ROW_COUNT;
  QTD_AVISOS = 0;
  SUSPEND;

  -- 2. Entries to synthetic accounts.
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$LCTO', L.ID_ARQUIVO, L.NUM_LINHA, 'E', 6102, 'Conta ' || L.COD_CTA
      FROM NTX15$LCTO L
      JOIN NTX15$PLCT P ON P.COD_CTA = L.COD_CTA
     WHERE P.IND_CTA = 'S';
  QTD_ERROS = ROW_COUNT;
  SUSPEND;

  -- 3. Entries to cost centres missing from their table.
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$LCTO', L.ID_ARQUIVO, L.NUM_LINHA, 'A', 6103, 'Centro de custos ' || L.COD_CCUS
      FROM NTX15$LCTO L
     WHERE L.COD_CCUS IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM NTX15$CCUS C WHERE C.COD_CCUS = L.COD_CCUS);
  QTD_ERROS = 0;
  QTD_AVISOS = ROW_COUNT;
  SUSPEND;

  -- 4. Entries whose debits and credits differ, shown at their first line.
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$LCTO', MIN(L.ID_ARQUIVO), MIN(L.NUM_LINHA), 'E', 6104,
           'Lançamento ' || L.NUM_LCTO || ': D ' ||
           SUM(IIF(L.IND_DC = 'D', L.VL_LCTO, 0)) || ' C ' || SUM(IIF(L.IND_DC = 'C', L.VL_LCTO, 0))
      FROM NTX15$LCTO L
     GROUP BY L.NUM_LCTO
    HAVING SUM(IIF(L.IND_DC = 'D', L.VL_LCTO, 0)) <> SUM(IIF(L.IND_DC = 'C', L.VL_LCTO, 0));
  QTD_ERROS = ROW_COUNT;
  QTD_AVISOS = 0;
  SUSPEND;

  -- 5. Opening balances of accounts missing from the chart.
  REGISTRO = 'NTX15$SLDI';
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$SLDI', S.ID_ARQUIVO, S.NUM_LINHA, 'E', 6105, 'Conta ' || S.COD_CTA
      FROM NTX15$SLDI S
     WHERE NOT EXISTS (SELECT 1 FROM NTX15$PLCT P WHERE P.COD_CTA = S.COD_CTA);
  QTD_ERROS = ROW_COUNT;
  SUSPEND;

  -- 6. Opening balances of synthetic accounts (they are the sum of the
  -- accounts below them and must not be given).
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
    SELECT 'NTX15$SLDI', S.ID_ARQUIVO, S.NUM_LINHA, 'A', 6106, 'Conta ' || S.COD_CTA
      FROM NTX15$SLDI S
      JOIN NTX15$PLCT P ON P.COD_CTA = S.COD_CTA
     WHERE P.IND_CTA = 'S';
  QTD_ERROS = 0;
  QTD_AVISOS = ROW_COUNT;
  SUSPEND;

  -- 7. The counts of every file.
  EXECUTE PROCEDURE ATUALIZA_QTD_RESUMO;
  REGISTRO = '';
  QTD_AVISOS = 0;
  SUSPEND;
END^

SET TERM ; ^
