-- Authentication only (kind "0"): the files are fingerprinted (MD5 and the
-- general hash of the set) and listed on the delivery receipt without being
-- read, so the type has neither record types nor a model database.

INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('AUTENTICA$ARQ', 'Autenticação de Arquivos',
    'Autenticação de arquivos quaisquer (sem validação do conteúdo)', '0',
    'N', 'N', '', '', 'A',
    '', '', '', 'N', 'AUTENTICA',
    'N', '', '', '',
    0, 0, '', '1', 90);
