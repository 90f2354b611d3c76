-- Procedures every model uses to record findings and keep the file summary.

SET TERM ^ ;

-- Records one finding. The observation is cut to its first 60 characters.
CREATE PROCEDURE REGISTRA_MENSAGEM (
  REGISTRO    VARCHAR(20),
  ID_ARQUIVO  INTEGER,
  LINHA       INTEGER,
  TP_MSG      VARCHAR(1),
  ID_MSG      SMALLINT,
  OBSERVACAO  VARCHAR(250))
AS
BEGIN
  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO)
  VALUES (:REGISTRO, :ID_ARQUIVO, :LINHA, :TP_MSG, :ID_MSG,
          TRIM(SUBSTRING(COALESCE(:OBSERVACAO, '') FROM 1 FOR 60)));
END^

-- The same in a transaction of its own, for a procedure that then refuses
-- its line with E_QTD_ERROS: the exception undoes the statement, the
-- finding stays.
CREATE PROCEDURE REGISTRA_MENSAGEM_AUTONOMA (
  REGISTRO    VARCHAR(20),
  ID_ARQUIVO  INTEGER,
  LINHA       INTEGER,
  TP_MSG      VARCHAR(1),
  ID_MSG      SMALLINT,
  OBSERVACAO  VARCHAR(250))
AS
BEGIN
  IN AUTONOMOUS TRANSACTION DO
    EXECUTE PROCEDURE REGISTRA_MENSAGEM (:REGISTRO, :ID_ARQUIVO, :LINHA, :TP_MSG, :ID_MSG, :OBSERVACAO);
END^

-- Counts the errors and warnings of every imported file again, after a final
-- procedure added its own findings.
CREATE PROCEDURE ATUALIZA_QTD_RESUMO
AS
BEGIN
  UPDATE TAB_RESUMO R
     SET QTD_ERROS  = (SELECT COUNT(*) FROM TAB_VALIDACAO V
                        WHERE V.ID_ARQUIVO = R.ID_ARQUIVO AND V.TP_MSG = 'E'),
         QTD_AVISOS = (SELECT COUNT(*) FROM TAB_VALIDACAO V
                        WHERE V.ID_ARQUIVO = R.ID_ARQUIVO AND V.TP_MSG = 'A');
END^

-- A file's summary row is inserted right after its import: it starts with
-- the findings the import recorded.
CREATE TRIGGER TAB_RESUMO_CONTAGEM FOR TAB_RESUMO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.QTD_ERROS  = (SELECT COUNT(*) FROM TAB_VALIDACAO V
                     WHERE V.ID_ARQUIVO = NEW.ID_ARQUIVO AND V.TP_MSG = 'E');
  NEW.QTD_AVISOS = (SELECT COUNT(*) FROM TAB_VALIDACAO V
                     WHERE V.ID_ARQUIVO = NEW.ID_ARQUIVO AND V.TP_MSG = 'A');
END^

SET TERM ; ^
