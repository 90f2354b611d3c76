-- Bookkeeping in the NTX15 fixed-width layouts (kind "2"), one year at a
-- time: the chart of accounts and the cost centres are auxiliary tables, the
-- year brings the opening balances and the entries.
--
-- Offered only to the companies of the list FISCCTB (taxpayers under audit
-- whose bookkeeping the authority asked for), for the years 2008 to 2014.
-- Model database NTX15CTB.

INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('NTX15$CONTAB', 'NTX15 - Arquivos Fiscais e Contábeis Posicionais',
    'Escrituração contábil de contribuinte sob fiscalização (anual)', '2',
    'S', 'S', 'NTX15CTB', 'PF_NTX15_CONTAB', 'P',
    'A', '', '', 'N', 'NTX15CTB',
    'N', '', '', '',
    200801, 201412, 'FISCCTB', '1', 20);

-- Companies (CNPJ roots) asked for their bookkeeping.
INSERT INTO TAB_RESTRICAO VALUES ('FISCCTB', '12345678');
INSERT INTO TAB_RESTRICAO VALUES ('FISCCTB', '34028316');
INSERT INTO TAB_RESTRICAO VALUES ('FISCCTB', '61198164');
INSERT INTO TAB_RESTRICAO VALUES ('FISCCTB', '07526557');

--   ID_TIPO, ID_REGISTRO, ARQUIVOS_OBRIGATORIOS, ARQUIVOS_INCOMPATIVEIS,
--   EXIGE_PERIODO, IMAGE_INDEX, ABA
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$CONTAB', 'NTX15$PLCT', '',           '', 'N',  2, '01 - Cadastros Contábeis');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$CONTAB', 'NTX15$CCUS', '',           '', 'N',  2, '01 - Cadastros Contábeis');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$CONTAB', 'NTX15$SLDI', 'NTX15$PLCT', '', 'S', 10, '01 - Escrituração');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$CONTAB', 'NTX15$LCTO', 'NTX15$PLCT', '', 'S', 10, '01 - Escrituração');

-- The chart of accounts goes through its procedure, which checks each
-- account against the accounts above it (they come first in the file).
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$PLCT', 'D', 'Plano de contas',                  'Plano de contas',       'P', 114, 'N', 11);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$CCUS', 'D', 'Cadastro de centros de custos',    'Centros de custos',     'T',  88, 'N', 12);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$SLDI', 'D', 'Saldos iniciais das contas',       'Saldos iniciais',       'P',  46, 'N', 13);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$LCTO', 'D', 'Lançamentos contábeis (partidas)', 'Lançamentos contábeis', 'P', 260, 'N', 14);

-- Fields: ID_REGISTRO, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO,
-- ORDEM, INICIO, COMPRIMENTO, DECIMAIS, TAMANHO, ORDEM_SALVAR.

-- Chart of accounts, from the top accounts down. (114 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'COD_CTA',        'Código da conta',                                       'C', 'S', '',                      1,   1,  20, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'COD_CTA_SUP',    'Código da conta superior',                              'C', 'N', '',                      2,  21,  20, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'NIVEL',          'Nível da conta',                                        'I', 'S', 'NIVEL_CONTA',           3,  41,   3, 0,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'IND_CTA',        'Indicador do tipo de conta (S sintética, A analítica)', 'C', 'S', ';S;A;',                 4,  44,   1, 0,   1,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'COD_NAT',        'Natureza da conta (01 ativo ... 09 outras)',            'C', 'S', ';01;02;03;04;05;09;',   5,  45,   2, 0,   2,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'NOME_CTA',       'Nome da conta',                                         'C', 'S', 'RETIRA_ACENTOS',        6,  47,  60, 0,  60,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PLCT', 'DT_ATUALIZACAO', 'Data da inclusão ou alteração da conta',                'D', 'S', 'DT_ATUALIZACAO',        7, 107,   8, 0,   0,   7);

-- Cost centres. (88 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$CCUS', 'COD_CCUS',       'Código do centro de custos',                        'C', 'S', '',                 1,   1,  20, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$CCUS', 'NOME_CCUS',      'Nome do centro de custos',                          'C', 'S', 'RETIRA_ACENTOS',   2,  21,  60, 0,  60,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$CCUS', 'DT_ATUALIZACAO', 'Data da inclusão ou alteração do centro de custos', 'D', 'S', 'DT_ATUALIZACAO',   3,  81,   8, 0,   0,   3);

-- Opening balances of the year, one per account. (46 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$SLDI', 'COD_CTA', 'Código da conta',                         'C', 'S', '',                           1,   1,  20, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$SLDI', 'DT_SLD',  'Data do saldo inicial',                   'D', 'S', 'NTX15_CTB_DT_SLD_INICIAL',   2,  21,   8, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$SLDI', 'VL_SLD',  'Valor do saldo inicial',                  'N', 'S', 'NTX15_VALOR_MOEDA',          3,  29,  17, 2,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$SLDI', 'IND_DC',  'Natureza do saldo (D devedor, C credor)', 'C', 'S', ';D;C;',                      4,  46,   1, 0,   1,   4);

-- Entries, one line per debit or credit; the lines of one entry share its
-- number and must balance. (260 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'NUM_LCTO',  'Número do lançamento',                      'C', 'S', '',                          1,   1,  20, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'DT_LCTO',   'Data do lançamento',                        'D', 'S', 'NTX15_CTB_DT_LANCAMENTO',   2,  21,   8, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'COD_CTA',   'Código da conta',                           'C', 'S', '',                          3,  29,  20, 0,  20,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'COD_CCUS',  'Código do centro de custos',                'C', 'N', '',                          4,  49,  20, 0,  20,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'VL_LCTO',   'Valor da partida',                          'N', 'S', 'NTX15_VALOR_MOEDA',         5,  69,  17, 2,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'IND_DC',    'Natureza da partida (D débito, C crédito)', 'C', 'S', ';D;C;',                     6,  86,   1, 0,   1,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'COD_HIST',  'Código do histórico padronizado',           'C', 'N', '',                          7,  87,  10, 0,  10,   7);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'HISTORICO', 'Histórico do lançamento',                   'C', 'S', 'RETIRA_ACENTOS',            8,  97, 150, 0, 150,   8);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$LCTO', 'COD_PART',  'Código do participante',                    'C', 'N', '',                          9, 247,  14, 0,  14,   9);
