-- Pension funds (complementary pension plans): the contributions received
-- and the redemptions and benefits paid by the entity, per plan and
-- participant. Two ways to deliver the same content:
--   PREVCOMPL$CSV   delimited files, one month at a time (kind "8"), sent
--                   through Trelix; the header line names the fields, exactly
--                   as the field identifiers below and in their order;
--   PREVCOMPL$FIXO  the older fixed-width layout, one year at a time
--                   (kind "9"), contributions either per participant or
--                   consolidated per plan, never both.
-- Both use the model database PREVCOMPL, whose final procedure totals every
-- file for the confirmation of the delimited type.

INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('PREVCOMPL$CSV', 'Previdência Complementar',
    'Contribuições, resgates e benefícios - arquivos delimitados (mensal)', '8',
    'N', 'S', 'PREVCOMPL', 'PF_PREVCOMPL', 'P',
    'M', '21', '2101', 'N', 'PREVCOMPL',
    'S', '', '', '',
    0, 0, '', '1', 30);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('PREVCOMPL$FIXO', 'Previdência Complementar',
    'Contribuições, resgates e benefícios - leiaute posicional (anual)', '9',
    'S', 'S', 'PREVCOMPL', 'PF_PREVCOMPL', 'P',
    'A', '', '', 'N', 'PREVFIXO',
    'N', '', '', '',
    0, 0, '', '1', 40);

--   ID_TIPO, ID_REGISTRO, ARQUIVOS_OBRIGATORIOS, ARQUIVOS_INCOMPATIVEIS,
--   EXIGE_PERIODO, IMAGE_INDEX, ABA
INSERT INTO CFG_TIPOS_AUX VALUES ('PREVCOMPL$CSV',  'PREVC$CTRB', '', '',           'S', 11, '01 - Contribuições');
INSERT INTO CFG_TIPOS_AUX VALUES ('PREVCOMPL$CSV',  'PREVC$RESG', '', '',           'S', 11, '02 - Resgates e Benefícios');
INSERT INTO CFG_TIPOS_AUX VALUES ('PREVCOMPL$FIXO', 'PREVF$CTRB', '', 'PREVF$CTRC', 'S', 10, '01 - Contribuições');
INSERT INTO CFG_TIPOS_AUX VALUES ('PREVCOMPL$FIXO', 'PREVF$CTRC', '', 'PREVF$CTRB', 'S', 10, '01 - Contribuições');
INSERT INTO CFG_TIPOS_AUX VALUES ('PREVCOMPL$FIXO', 'PREVF$RESG', '', '',           'S', 10, '02 - Resgates e Benefícios');

INSERT INTO CFG_IMPORTACAO VALUES ('PREVC$CTRB', 'D', 'Contribuições a planos de previdência complementar',        'Contribuições',                  'P',   0, 'N', 31);
INSERT INTO CFG_IMPORTACAO VALUES ('PREVC$RESG', 'D', 'Resgates e benefícios pagos',                               'Resgates e benefícios',          'P',   0, 'N', 32);
INSERT INTO CFG_IMPORTACAO VALUES ('PREVF$CTRB', 'D', 'Contribuições por participante (leiaute posicional)',       'Contribuições por participante', 'P', 191, 'N', 21);
INSERT INTO CFG_IMPORTACAO VALUES ('PREVF$CTRC', 'D', 'Contribuições consolidadas por plano (leiaute posicional)', 'Contribuições consolidadas',     'P', 107, 'N', 22);
INSERT INTO CFG_IMPORTACAO VALUES ('PREVF$RESG', 'D', 'Resgates e benefícios pagos (leiaute posicional)',          'Resgates e benefícios',          'P', 159, 'N', 23);

-- Fields: ID_REGISTRO, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO,
-- ORDEM, INICIO, COMPRIMENTO, DECIMAIS, TAMANHO, ORDEM_SALVAR.
-- Delimited files: fields separated by ";", amounts with the decimal comma
-- (1234,56) and no thousands separator, dates DDMMAAAA.

-- Contributions, one line per participant, plan, month and kind of contribution.
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'CNPJ_ESTAB',   'CNPJ do estabelecimento da entidade',                'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',    1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'COD_PLANO',    'Código do plano de benefícios',                      'C', 'S', '',                              2,   0,   0, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'CPF_PARTIC',   'CPF do participante',                                'C', 'S', 'CPF',                           3,   0,   0, 0,  11,   3);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'NOME_PARTIC',  'Nome do participante',                               'C', 'S', 'RETIRA_ACENTOS',                4,   0,   0, 0,  60,   4);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'DT_NASC',      'Data de nascimento do participante',                 'D', 'N', 'DATA_ANTERIOR_PERIODO_FINAL',   5,   0,   0, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'UF_PARTIC',    'Unidade da federação de residência do participante', 'C', 'N', 'UF',                            6,   0,   0, 0,   2,   6);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'COMPETENCIA',  'Competência da contribuição (MMAAAA)',               'C', 'S', 'MESANO_NO_PERIODO',             7,   0,   0, 0,   6,   7);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'DT_PAGTO',     'Data do pagamento',                                  'D', 'S', 'GENERIC_DATA_NO_PERIODO',       8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'TIPO_CONTRIB', 'Tipo de contribuição (1 a 4)',                       'C', 'S', ';1;2;3;4;',                     9,   0,   0, 0,   1,   9);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'VR_CONTR',     'Valor da contribuição',                              'N', 'S', 'VALOR_MOEDA_POSITIVO',         10,   0,   0, 0,   0,  10);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'VR_CARRE',     'Valor do carregamento',                              'N', 'S', 'VALOR_MOEDA_POSITIVO',         11,   0,   0, 0,   0,  11);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'VR_CONT_PF',   'Parcela da contribuição custeada pelo participante', 'N', 'S', 'VALOR_MOEDA_POSITIVO',         12,   0,   0, 0,   0,  12);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$CTRB', 'VR_CARR_PF',   'Parcela do carregamento custeada pelo participante', 'N', 'S', 'VALOR_MOEDA_POSITIVO',         13,   0,   0, 0,   0,  13);

-- Redemptions and benefits paid.
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'CNPJ_ESTAB',  'CNPJ do estabelecimento da entidade',                'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',   1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'COD_PLANO',   'Código do plano de benefícios',                      'C', 'S', '',                             2,   0,   0, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'CPF_PARTIC',  'CPF do participante',                                'C', 'S', 'CPF',                          3,   0,   0, 0,  11,   3);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'NOME_PARTIC', 'Nome do participante',                               'C', 'S', 'RETIRA_ACENTOS',               4,   0,   0, 0,  60,   4);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'DT_PAGTO',    'Data do pagamento',                                  'D', 'S', 'GENERIC_DATA_NO_PERIODO',      5,   0,   0, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'TIPO_RESG',   'Tipo (1 resgate total, 2 parcial, 3 benefício)',     'C', 'S', ';1;2;3;',                      6,   0,   0, 0,   1,   6);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'REGIME_TRIB', 'Regime de tributação (P progressivo, R regressivo)', 'C', 'S', ';P;R;',                        7,   0,   0, 0,   1,   7);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'VR_BRUTO',    'Valor bruto pago',                                   'N', 'S', 'VALOR_MOEDA_POSITIVO',         8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'IRRF',        'Imposto de renda retido na fonte',                   'N', 'S', 'VALOR_MOEDA_POSITIVO',         9,   0,   0, 0,   0,   9);
INSERT INTO CFG_CAMPOS VALUES ('PREVC$RESG', 'VR_LIQ',      'Valor líquido pago',                                 'N', 'S', 'VALOR_MOEDA_POSITIVO',        10,   0,   0, 0,   0,  10);

-- Fixed width: amounts with two implied decimals, zero-filled.

-- Contributions per participant (191 characters).
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'CNPJ_ESTAB',   'CNPJ do estabelecimento da entidade',                       'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',   1,   1,  14, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'COD_PLANO',    'Código do plano de benefícios',                             'C', 'S', '',                             2,  15,  20, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'CPF_PARTIC',   'CPF do participante',                                       'C', 'S', 'CPF',                          3,  35,  11, 0,  11,   3);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'PIS_PARTIC',   'PIS/Pasep do participante',                                 'C', 'S', 'PIS',                          4,  46,  11, 0,  11,   4);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'NOME_PARTIC',  'Nome do participante',                                      'C', 'S', 'RETIRA_ACENTOS',               5,  57,  60, 0,  60,   5);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'COMPETENCIA',  'Competência da contribuição (MMAAAA; mês 13: abono anual)', 'C', 'S', 'COMP_NO_PERIODO',              6, 117,   6, 0,   6,   6);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'DT_PAGTO',     'Data do pagamento',                                         'D', 'S', 'DATA_NO_PERIODO_INFORMADO',    7, 123,   8, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'TIPO_CONTRIB', 'Tipo de contribuição (1 a 4)',                              'C', 'S', ';1;2;3;4;',                    8, 131,   1, 0,   1,   8);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'VR_CONTR',     'Valor da contribuição',                                     'N', 'S', 'NTX15_VALOR_POSITIVO',         9, 132,  15, 2,   0,   9);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'VR_CARRE',     'Valor do carregamento',                                     'N', 'S', 'NTX15_VALOR_POSITIVO',        10, 147,  15, 2,   0,  10);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'VR_CONT_PF',   'Parcela da contribuição custeada pelo participante',        'N', 'S', 'NTX15_VALOR_POSITIVO',        11, 162,  15, 2,   0,  11);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRB', 'VR_CARR_PF',   'Parcela do carregamento custeada pelo participante',        'N', 'S', 'NTX15_VALOR_POSITIVO',        12, 177,  15, 2,   0,  12);

-- Contributions consolidated per plan and month (107 characters).
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'CNPJ_ESTAB',  'CNPJ do estabelecimento da entidade',                    'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',   1,   1,  14, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'COD_PLANO',   'Código do plano de benefícios',                          'C', 'S', '',                             2,  15,  20, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'COMPETENCIA', 'Competência (MMAAAA; mês 13: abono anual)',              'C', 'S', 'COMP_NO_PERIODO',              3,  35,   6, 0,   6,   3);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'QTD_PARTIC',  'Quantidade de participantes contribuintes',              'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',       4,  41,   7, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'VR_CONTR',    'Valor das contribuições',                                'N', 'S', 'NTX15_VALOR_POSITIVO',         5,  48,  15, 2,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'VR_CARRE',    'Valor dos carregamentos',                                'N', 'S', 'NTX15_VALOR_POSITIVO',         6,  63,  15, 2,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'VR_CONT_PF',  'Parcela das contribuições custeada pelos participantes', 'N', 'S', 'NTX15_VALOR_POSITIVO',         7,  78,  15, 2,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$CTRC', 'VR_CARR_PF',  'Parcela dos carregamentos custeada pelos participantes', 'N', 'S', 'NTX15_VALOR_POSITIVO',         8,  93,  15, 2,   0,   8);

-- Redemptions and benefits paid (159 characters).
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'CNPJ_ESTAB',  'CNPJ do estabelecimento da entidade',            'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',   1,   1,  14, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'COD_PLANO',   'Código do plano de benefícios',                  'C', 'S', '',                             2,  15,  20, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'CPF_PARTIC',  'CPF do participante',                            'C', 'S', 'CPF',                          3,  35,  11, 0,  11,   3);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'NOME_PARTIC', 'Nome do participante',                           'C', 'S', 'RETIRA_ACENTOS',               4,  46,  60, 0,  60,   4);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'DT_PAGTO',    'Data do pagamento',                              'D', 'S', 'DATA_NO_PERIODO_INFORMADO',    5, 106,   8, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'TIPO_RESG',   'Tipo (1 resgate total, 2 parcial, 3 benefício)', 'C', 'S', ';1;2;3;',                      6, 114,   1, 0,   1,   6);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'VR_BRUTO',    'Valor bruto pago',                               'N', 'S', 'NTX15_VALOR_POSITIVO',         7, 115,  15, 2,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'IRRF',        'Imposto de renda retido na fonte',               'N', 'S', 'NTX15_VALOR_POSITIVO',         8, 130,  15, 2,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('PREVF$RESG', 'VR_LIQ',      'Valor líquido pago',                             'N', 'S', 'NTX15_VALOR_POSITIVO',         9, 145,  15, 2,   0,   9);
