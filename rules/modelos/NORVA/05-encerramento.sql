-- The closing record 9999 is of kind "E": when the importer reaches it (the
-- last line of the file, every other record stored) it runs SP_9999 without
-- parameters and adds up QTD_ERROS and QTD_AVISOS over the rows returned.
-- SP_9999 checks the file as a whole, block by block, as far as the
-- validation type asks for the block (TAB_CRITICAS: "N" means the type
-- refuses the block, so there is nothing to check). Findings point at lines
-- of the file, under their own record codes; one row per check.

SET TERM ^ ;

CREATE PROCEDURE SP_9999
RETURNS (
  REGISTRO    VARCHAR(20),
  QTD_ERROS   INTEGER,
  QTD_AVISOS  INTEGER)
AS
DECLARE VARIABLE INFO_FPG VARCHAR(1);
DECLARE VARIABLE INFO_CTB VARCHAR(1);
DECLARE VARIABLE INFO_OP VARCHAR(1);
BEGIN
  SELECT FIRST 1 NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP FROM TAB_CRITICAS
    INTO :INFO_FPG, :INFO_CTB, :INFO_OP;

  IF (COALESCE(INFO_CTB, '') <> 'N') THEN
  BEGIN
    -- Entries without debits and credits.
    REGISTRO = 'I200';
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'I200', NULL, L.NUM_LINHA, 'E', 6308, 'Lançamento ' || L.NUM_LCTO
        FROM I200 L
       WHERE NOT EXISTS (SELECT 1 FROM I250 P WHERE P.NUM_LCTO = L.NUM_LCTO);
    QTD_ERROS = ROW_COUNT;
    QTD_AVISOS = 0;
    SUSPEND;

    -- Entries whose debits differ from their credits, or from their value:
    -- the partidas are grouped by entry once.
    DELETE FROM SOMA_LANCAMENTO;
    INSERT INTO SOMA_LANCAMENTO (NUM_LCTO, DEBITOS, CREDITOS)
      SELECT NUM_LCTO, SUM(IIF(IND_DC = 'D', VL_DC, 0)), SUM(IIF(IND_DC = 'C', VL_DC, 0))
        FROM I250 GROUP BY NUM_LCTO;
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'I200', NULL, L.NUM_LINHA, 'E', 6309,
             'Lançamento ' || L.NUM_LCTO || ': D ' || P.DEBITOS || ' C ' || P.CREDITOS
        FROM I200 L
        JOIN SOMA_LANCAMENTO P ON P.NUM_LCTO = L.NUM_LCTO
       WHERE P.DEBITOS <> P.CREDITOS;
    QTD_ERROS = ROW_COUNT;
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'I200', NULL, L.NUM_LINHA, 'E', 6310,
             'Lançamento ' || L.NUM_LCTO || ': ' || L.VL_LCTO || ' <> ' || P.DEBITOS
        FROM I200 L
        JOIN SOMA_LANCAMENTO P ON P.NUM_LCTO = L.NUM_LCTO
       WHERE L.VL_LCTO <> P.DEBITOS;
    QTD_ERROS = QTD_ERROS + ROW_COUNT;
    SUSPEND;

    -- Balances whose debits or credits are not those of the entries dated in
    -- their period. The partidas are summed once per account and day of
    -- entry; each balance then adds up the few days of its period, however
    -- many balances (monthly, yearly) an account has.
    REGISTRO = 'I150';
    DELETE FROM SOMA_CONTA_DIA;
    INSERT INTO SOMA_CONTA_DIA (COD_CTA, DT_LCTO, DEBITOS, CREDITOS)
      SELECT P.COD_CTA, L.DT_LCTO, SUM(IIF(P.IND_DC = 'D', P.VL_DC, 0)), SUM(IIF(P.IND_DC = 'C', P.VL_DC, 0))
        FROM I250 P
        JOIN I200 L ON L.NUM_LCTO = P.NUM_LCTO
       WHERE P.COD_CTA IS NOT NULL AND L.DT_LCTO IS NOT NULL
       GROUP BY P.COD_CTA, L.DT_LCTO;
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'I150', NULL, S.NUM_LINHA, 'A', 6311, 'Conta ' || S.COD_CTA
        FROM I150 S
       WHERE EXISTS (SELECT 1 FROM I250)
         AND (COALESCE(S.VL_DEB, 0) <> (SELECT COALESCE(SUM(D.DEBITOS), 0) FROM SOMA_CONTA_DIA D
                                         WHERE D.COD_CTA = S.COD_CTA
                                           AND D.DT_LCTO BETWEEN S.DT_INI AND S.DT_FIN)
           OR COALESCE(S.VL_CRED, 0) <> (SELECT COALESCE(SUM(D.CREDITOS), 0) FROM SOMA_CONTA_DIA D
                                          WHERE D.COD_CTA = S.COD_CTA
                                            AND D.DT_LCTO BETWEEN S.DT_INI AND S.DT_FIN));
    QTD_ERROS = 0;
    QTD_AVISOS = ROW_COUNT;
    SUSPEND;
  END

  IF (COALESCE(INFO_FPG, '') <> 'N') THEN
  BEGIN
    -- Payroll masters without items.
    REGISTRO = 'K250';
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'K250', NULL, M.NUM_LINHA, 'A', 6405, 'Trabalhador ' || M.COD_REG_TRAB
        FROM K250 M
       WHERE NOT EXISTS (SELECT 1 FROM K300 I
                          WHERE I.CNPJ_CEI = M.CNPJ_CEI AND I.IND_FL = M.IND_FL
                            AND I.COD_REG_TRAB = M.COD_REG_TRAB AND I.COMPETENCIA = M.COMPETENCIA);
    QTD_ERROS = 0;
    QTD_AVISOS = ROW_COUNT;
    SUSPEND;

    -- The pension base of a master: rubrics that add to it (1) less those
    -- that reduce it (2).
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'K250', NULL, M.NUM_LINHA, 'A', 6406,
             'Trabalhador ' || M.COD_REG_TRAB || ': ' || COALESCE(M.VL_BASE_PS, 0) || ' <> ' || I.BASE
        FROM K250 M
        JOIN (SELECT CNPJ_CEI, IND_FL, COD_REG_TRAB, COMPETENCIA,
                     SUM(CASE IND_BASE_PS WHEN '1' THEN VLR_RUBR WHEN '2' THEN -VLR_RUBR ELSE 0 END) AS BASE
                FROM K300 GROUP BY CNPJ_CEI, IND_FL, COD_REG_TRAB, COMPETENCIA) I
          ON I.CNPJ_CEI = M.CNPJ_CEI AND I.IND_FL = M.IND_FL
         AND I.COD_REG_TRAB = M.COD_REG_TRAB AND I.COMPETENCIA = M.COMPETENCIA
       WHERE COALESCE(M.VL_BASE_PS, 0) <> I.BASE;
    QTD_AVISOS = ROW_COUNT;
    SUSPEND;
  END

  IF (COALESCE(INFO_OP, '') <> 'N') THEN
  BEGIN
    -- Commitments settled beyond what remains of them after cancellations.
    REGISTRO = 'L550';
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'L550', NULL, E.NUM_LINHA, 'E', 6508, 'Empenho ' || E.NUM_EMP
        FROM L550 E
       WHERE (SELECT COALESCE(SUM(Q.VL_LIQ), 0) FROM L600 Q WHERE Q.NUM_EMP = E.NUM_EMP)
           > E.VL_EMP - (SELECT COALESCE(SUM(A.VL_ANUL), 0) FROM L700 A WHERE A.NUM_EMP = E.NUM_EMP);
    QTD_ERROS = ROW_COUNT;
    QTD_AVISOS = 0;
    SUSPEND;

    -- Settlements paid beyond their value.
    REGISTRO = 'L600';
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'L600', NULL, Q.NUM_LINHA, 'E', 6509, 'Empenho ' || Q.NUM_EMP || ' liquidação ' || Q.NUM_LIQ
        FROM L600 Q
       WHERE (SELECT COALESCE(SUM(P.VL_PGTO), 0) FROM L650 P
               WHERE P.NUM_EMP = Q.NUM_EMP AND P.NUM_LIQ = Q.NUM_LIQ) > Q.VL_LIQ;
    QTD_ERROS = ROW_COUNT;
    SUSPEND;

    -- Appropriations committed beyond their value as changed during the
    -- year (additions less reductions), commitments net of cancellations.
    REGISTRO = 'L450';
    INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
      SELECT 'L450', NULL, D.NUM_LINHA, 'A', 6511, 'Ação ' || D.COD_ACAO || ' natureza ' || D.COD_NAT_DESP
        FROM L450 D
       WHERE (SELECT COALESCE(SUM(E.VL_EMP), 0) FROM L550 E
               WHERE E.COD_UN_ORC = D.COD_UN_ORC AND E.COD_ACAO = D.COD_ACAO
                 AND E.COD_NAT_DESP = D.COD_NAT_DESP AND E.COD_FONTE = D.COD_FONTE)
           - (SELECT COALESCE(SUM(A.VL_ANUL), 0) FROM L700 A JOIN L550 E ON E.NUM_EMP = A.NUM_EMP
               WHERE E.COD_UN_ORC = D.COD_UN_ORC AND E.COD_ACAO = D.COD_ACAO
                 AND E.COD_NAT_DESP = D.COD_NAT_DESP AND E.COD_FONTE = D.COD_FONTE)
           > D.VL_DOTACAO
           + (SELECT COALESCE(SUM(IIF(C.IND_ALT = 'R', -C.VL_ALTERACAO, C.VL_ALTERACAO)), 0) FROM L500 C
               WHERE C.COD_UN_ORC = D.COD_UN_ORC AND C.COD_ACAO = D.COD_ACAO
                 AND C.COD_NAT_DESP = D.COD_NAT_DESP AND C.COD_FONTE = D.COD_FONTE);
    QTD_ERROS = 0;
    QTD_AVISOS = ROW_COUNT;
    SUSPEND;
  END

  -- The closing record itself.
  REGISTRO = '9999';
  QTD_ERROS = 0;
  QTD_AVISOS = 0;
  SUSPEND;
END^

SET TERM ; ^
