-- Fiscal documents in the NTX15 fixed-width layouts (kind "2"): each month
-- brings the documents of entries and exits, their items and the documents
-- they refer to; the registers of participants, of products and of units of
-- measure are given once, as auxiliary tables, and hold for every month of
-- the validation.
--
-- Model database NTX15DF; the final procedure checks the month as a whole and
-- leaves the totals per CFOP that the user confirms before saving.

INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('NTX15$DOCFIS', 'NTX15 - Arquivos Fiscais e Contábeis Posicionais',
    'Documentos fiscais de entradas e saídas, com itens (mensal)', '2',
    'S', 'S', 'NTX15DF', 'PF_NTX15_DOCFIS', 'P',
    'M', '01', '1501', 'S', 'NTX15DF',
    'S', '', '', '',
    0, 0, '', '1', 10);

-- The 2005 layout of the same files, withdrawn when item files became
-- mandatory; kept so that old deliveries can still be identified, but no
-- longer offered.
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('NTX15$ANTIGO', 'NTX15 - Arquivos Fiscais e Contábeis Posicionais',
    'Documentos fiscais - leiaute de 2005 (descontinuado)', '2',
    'S', 'S', 'NTX15DF', 'PF_NTX15_DOCFIS', 'P',
    'M', '01', 'NT05', 'S', 'NTX15DF05',
    'S', '', '', '',
    200501, 200812, '', '0', 15);

-- Record types of each validation type.
--   ID_TIPO, ID_REGISTRO, ARQUIVOS_OBRIGATORIOS, ARQUIVOS_INCOMPATIVEIS,
--   EXIGE_PERIODO, IMAGE_INDEX, ABA (the first five characters order the
--   tabs of the add-files dialog and are not shown)
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$PART', '',                      '', 'N',  2, '01 - Cadastros');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$PROD', '',                      '', 'N',  2, '01 - Cadastros');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$UNID', '',                      '', 'N',  2, '01 - Cadastros');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$NFCB', 'NTX15$PART',            '', 'S', 10, '01 - Documentos Fiscais');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$NFRF', 'NTX15$NFCB',            '', 'S', 10, '01 - Documentos Fiscais');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$DOCFIS', 'NTX15$NFIT', 'NTX15$NFCB;NTX15$PROD;NTX15$UNID', '', 'S', 10, '02 - Itens dos Documentos');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$ANTIGO', 'NTX15$PART', '',                      '', 'N',  2, '01 - Cadastros');
INSERT INTO CFG_TIPOS_AUX VALUES ('NTX15$ANTIGO', 'NTX15$NFCB', 'NTX15$PART',            '', 'S', 10, '01 - Documentos Fiscais');

-- Record types: ID_REGISTRO, TP_REGISTRO, DESCRICAO, DESC_RESUMIDA,
-- SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO, ORDEM (also the
-- file number inside the validation database).
-- The tables are stored as they are ("T": the key refuses a participant, a
-- product or a unit given twice); documents, items and references go through their
-- procedures ("P"), which check them against what is already stored. The
-- documents' procedure also receives the month, to tell old documents.
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$PART', 'D', 'Tabela de participantes (emitentes e destinatários)',          'Participantes',            'T', 197, 'N', 1);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$PROD', 'D', 'Tabela de produtos e serviços',                                'Produtos e serviços',      'T', 110, 'N', 2);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$NFCB', 'D', 'Documentos fiscais de entradas e saídas',                      'Documentos fiscais',       'P', 241, 'S', 3);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$NFIT', 'D', 'Itens dos documentos fiscais',                                 'Itens dos documentos',     'P', 188, 'N', 4);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$NFRF', 'D', 'Documentos fiscais referenciados (devoluções e complementos)', 'Documentos referenciados', 'P',  51, 'N', 5);
INSERT INTO CFG_IMPORTACAO VALUES ('NTX15$UNID', 'D', 'Tabela de unidades de medida',                                 'Unidades de medida',       'T',  69, 'N', 6);

-- Fields: ID_REGISTRO, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO,
-- ORDEM, INICIO, COMPRIMENTO, DECIMAIS, TAMANHO, ORDEM_SALVAR.
-- Amounts carry their decimals implied (no comma, no point); dates are
-- DDMMAAAA; optional amounts are written as zeros, not left blank.

-- Participants: whoever issues or receives a document of the company. (197 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'COD_PART',       'Código do participante',                   'C', 'S', '',                 1,   1,  14, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'CNPJ_CPF',       'CNPJ ou CPF do participante',              'C', 'S', 'CNPJ_CPF_NTX15',   2,  15,  14, 0,  14,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'IE',             'Inscrição estadual do participante',       'C', 'N', '',                 3,  29,  14, 0,  14,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'NOME',           'Nome ou razão social do participante',     'C', 'S', 'RETIRA_ACENTOS',   4,  43,  60, 0,  60,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'UF',             'Unidade da federação do participante',     'C', 'S', 'UF',               5, 103,   2, 0,   2,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'CEP',            'CEP do endereço do participante',          'C', 'N', 'CEP',              6, 105,   8, 0,   8,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'COD_MUN',        'Código IBGE do município do participante', 'I', 'N', '',                 7, 113,   7, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'FONE',           'Telefone do participante',                 'C', 'N', 'FONE_FAX',         8, 120,  20, 0,  20,   8);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'EMAIL',          'Endereço eletrônico do participante',      'C', 'N', 'E_MAIL',           9, 140,  50, 0,  50,   9);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PART', 'DT_ATUALIZACAO', 'Data da última atualização do cadastro',   'D', 'S', 'DT_ATUALIZACAO',  10, 190,   8, 0,   0,  10);

-- Products and services. (110 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'COD_ITEM',       'Código do produto ou serviço',            'C', 'S', '',                                        1,   1,  20, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'DESCR_ITEM',     'Descrição do produto ou serviço',         'C', 'S', 'RETIRA_ACENTOS',                          2,  21,  60, 0,  60,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'COD_NCM',        'Código NCM',                              'C', 'S', 'NTX15_NCM',                               3,  81,   8, 0,   8,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'UNID',           'Unidade de medida',                       'C', 'S', '',                                        4,  89,   6, 0,   6,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'TIPO_ITEM',      'Tipo do item (00 revenda ... 99 outros)', 'C', 'S', ';00;01;02;03;04;05;06;07;08;09;10;99;',   5,  95,   2, 0,   2,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'ALIQ_IPI',       'Alíquota do IPI (%)',                     'N', 'N', 'ALIQUOTA_NTX15',                          6,  97,   6, 2,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$PROD', 'DT_ATUALIZACAO', 'Data da última atualização do cadastro',  'D', 'S', 'DT_ATUALIZACAO',                          7, 103,   8, 0,   0,   7);

-- Units of measure of the items, with the factor that converts a quantity in
-- the unit into the product's standard unit. (69 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$UNID', 'UNID',           'Código da unidade de medida',             'C', 'S', '',                                        1,   1,   6, 0,   6,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$UNID', 'DESCR_UNID',     'Descrição da unidade de medida',          'C', 'S', 'RETIRA_ACENTOS',                          2,   7,  40, 0,  40,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$UNID', 'FATOR_CONV',     'Fator de conversão para a unidade padrão', 'N', 'S', 'NTX15_VALOR_POSITIVO',                    3,  47,  15, 6,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$UNID', 'DT_ATUALIZACAO', 'Data da última atualização do cadastro',  'D', 'S', 'DT_ATUALIZACAO',                          4,  62,   8, 0,   0,   4);

-- Documents. The emission date is the one the add-files dialog compares with the
-- month; the entry (or exit) date must lie in the month. (241 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'CNPJ_ESTAB', 'CNPJ do estabelecimento que escritura o documento',    'C', 'S', 'CNPJ_MESMA_RAIZ_DECLARANTE',     1,   1,  14, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'IND_OPER',   'Indicador de operação (E entrada, S saída)',           'C', 'S', ';E;S;',                          2,  15,   1, 0,   1,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'IND_EMIT',   'Indicador do emitente (0 próprio, 1 terceiros)',       'C', 'S', ';0;1;',                          3,  16,   1, 0,   1,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'COD_PART',   'Código do participante',                               'C', 'S', '',                               4,  17,  14, 0,  14,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'COD_MOD',    'Modelo do documento fiscal',                           'C', 'S', 'NTX15_MODELO_DOCTO',             5,  31,   2, 0,   2,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'SERIE',      'Série do documento',                                   'C', 'N', '',                               6,  33,   3, 0,   3,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'NUM_DOC',    'Número do documento',                                  'B', 'S', 'NUM_DOCTO_FISCAL',               7,  36,   9, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'DT_EMISSAO', 'Data de emissão',                                      'D', 'S', 'DATA_ANTERIOR_PERIODO_FINAL',    8,  45,   8, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'DT_ENTRADA', 'Data de entrada ou de saída',                          'D', 'S', 'NTX15_DATA_NO_PERIODO',          9,  53,   8, 0,   0,   9);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'SIT_DOC',    'Situação do documento (00 regular, 02 cancelado ...)', 'C', 'S', ';00;01;02;03;04;05;06;07;08;',  10,  61,   2, 0,   2,  10);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_DOC',     'Valor total do documento',                             'N', 'S', 'NTX15_VALOR_MOEDA',             11,  63,  15, 2,   0,  11);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_DESC',    'Valor do desconto',                                    'N', 'N', 'NTX15_VALOR_POSITIVO',          12,  78,  15, 2,   0,  12);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_MERC',    'Valor das mercadorias e serviços',                     'N', 'S', 'NTX15_VALOR_MOEDA',             13,  93,  15, 2,   0,  13);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_FRETE',   'Valor do frete',                                       'N', 'N', 'NTX15_VALOR_POSITIVO',          14, 108,  15, 2,   0,  14);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_OUTRAS',  'Valor de seguro e outras despesas acessórias',         'N', 'N', 'NTX15_VALOR_POSITIVO',          15, 123,  15, 2,   0,  15);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_BC_ICMS', 'Base de cálculo do ICMS',                              'N', 'N', 'NTX15_VALOR_MOEDA',             16, 138,  15, 2,   0,  16);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_ICMS',    'Valor do ICMS',                                        'N', 'N', 'NTX15_VALOR_MOEDA',             17, 153,  15, 2,   0,  17);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_BC_IPI',  'Base de cálculo do IPI',                               'N', 'N', 'NTX15_VALOR_MOEDA',             18, 168,  15, 2,   0,  18);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'VL_IPI',     'Valor do IPI',                                         'N', 'N', 'NTX15_VALOR_MOEDA',             19, 183,  15, 2,   0,  19);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB', 'CHV_NFE',    'Chave de acesso do documento eletrônico',              'C', 'N', '',                              20, 198,  44, 0,  44,  20);

-- Items of the documents, keyed by the document and the item number. (188 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'IND_OPER',   'Indicador de operação (E entrada, S saída)', 'C', 'S', ';E;S;',                    1,   1,   1, 0,   1,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'COD_PART',   'Código do participante',                     'C', 'S', '',                         2,   2,  14, 0,  14,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'COD_MOD',    'Modelo do documento fiscal',                 'C', 'S', 'NTX15_MODELO_DOCTO',       3,  16,   2, 0,   2,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'SERIE',      'Série do documento',                         'C', 'N', '',                         4,  18,   3, 0,   3,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'NUM_DOC',    'Número do documento',                        'B', 'S', 'NUM_DOCTO_FISCAL',         5,  21,   9, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'NUM_ITEM',   'Número do item no documento',                'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   6,  30,   3, 0,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'COD_ITEM',   'Código do produto ou serviço',               'C', 'S', '',                         7,  33,  20, 0,  20,   7);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'CFOP',       'Código fiscal de operações e prestações',    'I', 'S', 'CFOP',                     8,  53,   4, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'CST_ICMS',   'Situação tributária do ICMS',                'C', 'S', 'SIT_TRIB_ESTADUAL',        9,  57,   3, 0,   3,   9);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'CST_IPI',    'Situação tributária do IPI',                 'C', 'S', 'SIT_TRIB_IPI',            10,  60,   2, 0,   2,  10);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'CST_PIS',    'Situação tributária do PIS/Pasep',           'C', 'S', 'SIT_TRIB_PISPASEP',       11,  62,   2, 0,   2,  11);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'CST_COFINS', 'Situação tributária da Cofins',              'C', 'S', 'SIT_TRIB_COFINS',         12,  64,   2, 0,   2,  12);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'QTD',        'Quantidade',                                 'N', 'S', 'NTX15_VALOR_POSITIVO',    13,  66,  15, 3,   0,  13);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'UNID',       'Unidade de medida',                          'C', 'S', '',                        14,  81,   6, 0,   6,  14);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_ITEM',    'Valor do item',                              'N', 'S', 'NTX15_VALOR_MOEDA',       15,  87,  15, 2,   0,  15);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_DESC',    'Valor do desconto do item',                  'N', 'N', 'NTX15_VALOR_POSITIVO',    16, 102,  15, 2,   0,  16);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_BC_ICMS', 'Base de cálculo do ICMS do item',            'N', 'N', 'NTX15_VALOR_MOEDA',       17, 117,  15, 2,   0,  17);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'ALIQ_ICMS',  'Alíquota do ICMS (%)',                       'N', 'N', 'ALIQUOTA_NTX15',          18, 132,   6, 2,   0,  18);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_ICMS',    'Valor do ICMS do item',                      'N', 'N', 'NTX15_VALOR_MOEDA',       19, 138,  15, 2,   0,  19);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_BC_IPI',  'Base de cálculo do IPI do item',             'N', 'N', 'NTX15_VALOR_MOEDA',       20, 153,  15, 2,   0,  20);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'ALIQ_IPI',   'Alíquota do IPI (%)',                        'N', 'N', 'ALIQUOTA_NTX15',          21, 168,   6, 2,   0,  21);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFIT', 'VL_IPI',     'Valor do IPI do item',                       'N', 'N', 'NTX15_VALOR_MOEDA',       22, 174,  15, 2,   0,  22);

-- References of a document to an earlier one (returns, complements); a
-- reference without number (0) points to the document by its date only. (51 characters)
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'IND_OPER',    'Indicador de operação (E entrada, S saída)',       'C', 'S', ';E;S;',                  1,   1,   1, 0,   1,   1);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'COD_PART',    'Código do participante',                           'C', 'S', '',                       2,   2,  14, 0,  14,   2);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'COD_MOD',     'Modelo do documento fiscal',                       'C', 'S', 'NTX15_MODELO_DOCTO',     3,  16,   2, 0,   2,   3);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'SERIE',       'Série do documento',                               'C', 'N', '',                       4,  18,   3, 0,   3,   4);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'NUM_DOC',     'Número do documento',                              'B', 'S', 'NUM_DOCTO_FISCAL',       5,  21,   9, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'COD_MOD_REF', 'Modelo do documento referenciado',                 'C', 'S', 'NTX15_MODELO_DOCTO',     6,  30,   2, 0,   2,   6);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'SERIE_REF',   'Série do documento referenciado',                  'C', 'N', '',                       7,  32,   3, 0,   3,   7);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'NUM_DOC_REF', 'Número do documento referenciado (0: sem número)', 'B', 'N', 'NUM_DOCTO_REFERENCIA',   8,  35,   9, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFRF', 'DT_DOC_REF',  'Data de emissão do documento referenciado',        'D', 'S', 'NTX15_DATA_EMISSAO',     9,  44,   8, 0,   0,   9);
