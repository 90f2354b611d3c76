-- NORVA files, layout version 002.
--
-- A NORVA file is a text of records, one per line: a four-character record
-- code, "|", and the record's fields separated by "|", with no "|" after the
-- last field. The structural checker counts the "|" of each line and expects
-- as many as this file has CFG_CAMPOS rows for the record code; the importer
-- then takes the fields in the ORDEM below. Every layout version describes
-- the 45 record codes of the checker but one: version 002 opens block 9 with
-- 9000, versions 003 and 004 with 9001.
--
-- Record identifiers are "NORVA$" + version + "$" + record code. The
-- identifier of a validation type holds the version at its characters 6 to
-- 8, which every file must declare in its opening record. All versions share
-- the model database NORVA: the fields a version adds are either kept out of
-- the procedures' parameters or stored into tables ("T") by name, so the
-- procedures' parameters stay the same across versions.
--
-- Amounts carry the decimal comma (1234,56) and no thousands separator; dates
-- are DDMMAAAA, months of competence MMAAAA.
--
-- The record 9999 closes the file: it is of kind "E", its procedure SP_9999
-- runs (without parameters) once every other record is stored and checks the
-- file as a whole.

-- Bookkeeping files of the layout 002, the first one in use.
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO,
    CONFIGURA_LAYOUT, EXIGE_PERIODO, BASE_MODELO, PROCEDIMENTO_FINAL, TIPO_RESUMO,
    PERIODICIDADE, COD_TRELIX, COD_FORMULARIO, PERMITE_SM, IDENTIFICACAO,
    CONFIRMAR_TOTAIS_CFOP, NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP,
    PERIODO_INICIAL, PERIODO_FINAL, LISTA_RESTRITA, DISPONIBILIDADE, ORDEM)
  VALUES ('NORVA002$CTB', 'NORVA - Leiaute 002',
    'Escrituração contábil (lançamentos e saldos)', '1',
    'N', 'N', 'NORVA', '', 'A',
    'A', '', '', 'N', 'NORVA002CTB',
    'N', 'N', 'S', 'N',
    0, 0, '', '1', 70);

-- Record types: ID_REGISTRO, TP_REGISTRO, DESCRICAO, DESC_RESUMIDA,
-- SALVAR_REGISTROS, TAM_PADRAO_LINHA, ENVIA_PARAMETRO_PERIODO, ORDEM.
-- Codes beginning with a digit cannot name a table, so they are stored, when
-- at all, through a procedure ("P"); "N": the line is checked field by field
-- and not stored.

INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$0000', 'D', 'Abertura do arquivo digital e identificação da entidade',         'Abertura e identificação',       'P', 0, 'N',  1);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$0001', 'D', 'Abertura do bloco 0',                                             'Abertura do bloco 0',            'N', 0, 'N',  2);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$0050', 'D', 'Dados do contabilista',                                           'Contabilista',                   'N', 0, 'N',  3);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$0100', 'D', 'Dados do responsável pela entrega do arquivo',                    'Responsável pelo arquivo',       'N', 0, 'N',  4);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$0990', 'D', 'Encerramento do bloco 0',                                         'Encerramento do bloco 0',        'N', 0, 'N',  5);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I001', 'D', 'Abertura do bloco I',                                             'Abertura do bloco I',            'N', 0, 'N',  6);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I005', 'D', 'Identificação da escrituração contábil',                          'Identificação da escrituração',  'N', 0, 'N',  7);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I050', 'D', 'Plano de contas',                                                 'Plano de contas',                'P', 0, 'N',  8);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I100', 'D', 'Centros de custos',                                               'Centros de custos',              'T', 0, 'N',  9);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I150', 'D', 'Saldos periódicos das contas',                                    'Saldos das contas',              'P', 0, 'N', 10);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I200', 'D', 'Lançamentos contábeis',                                           'Lançamentos contábeis',          'P', 0, 'N', 11);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I250', 'D', 'Partidas dos lançamentos contábeis',                              'Partidas dos lançamentos',       'P', 0, 'N', 12);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$I990', 'D', 'Encerramento do bloco I',                                         'Encerramento do bloco I',        'N', 0, 'N', 13);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K001', 'D', 'Abertura do bloco K',                                             'Abertura do bloco K',            'N', 0, 'N', 14);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K050', 'D', 'Cadastro de trabalhadores',                                       'Trabalhadores',                  'P', 0, 'N', 15);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K100', 'D', 'Cadastro de lotações',                                            'Lotações',                       'T', 0, 'N', 16);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K150', 'D', 'Cadastro de rubricas',                                            'Rubricas',                       'T', 0, 'N', 17);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K200', 'D', 'Obras de construção civil próprias',                              'Obras de construção civil',      'T', 0, 'N', 18);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K250', 'D', 'Mestre da folha de pagamento',                                    'Mestre da folha',                'P', 0, 'N', 19);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K300', 'D', 'Itens da folha de pagamento',                                     'Itens da folha',                 'P', 0, 'N', 20);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$K990', 'D', 'Encerramento do bloco K',                                         'Encerramento do bloco K',        'N', 0, 'N', 21);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L001', 'D', 'Abertura do bloco L',                                             'Abertura do bloco L',            'N', 0, 'N', 22);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L050', 'D', 'Unidades orçamentárias',                                          'Unidades orçamentárias',         'T', 0, 'N', 23);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L100', 'D', 'Classificação funcional da despesa',                              'Funções e subfunções',           'T', 0, 'N', 24);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L150', 'D', 'Programas de governo',                                            'Programas',                      'T', 0, 'N', 25);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L180', 'D', 'Ações de governo (projetos, atividades e operações especiais)',   'Ações',                          'T', 0, 'N', 26);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L200', 'D', 'Naturezas da despesa',                                            'Naturezas da despesa',           'T', 0, 'N', 27);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L250', 'D', 'Naturezas da receita',                                            'Naturezas da receita',           'T', 0, 'N', 28);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L300', 'D', 'Fontes de recursos',                                              'Fontes de recursos',             'T', 0, 'N', 29);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L350', 'D', 'Cadastro de credores',                                            'Credores',                       'T', 0, 'N', 30);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L400', 'D', 'Previsão da receita',                                             'Previsão da receita',            'P', 0, 'N', 31);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L450', 'D', 'Fixação da despesa (dotação inicial)',                            'Dotações',                       'P', 0, 'N', 32);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L500', 'D', 'Alterações orçamentárias (créditos adicionais e reduções)',       'Alterações orçamentárias',       'P', 0, 'N', 33);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L550', 'D', 'Empenhos',                                                        'Empenhos',                       'P', 0, 'N', 34);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L600', 'D', 'Liquidações de empenhos',                                         'Liquidações',                    'P', 0, 'N', 35);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L650', 'D', 'Pagamentos de empenhos',                                          'Pagamentos',                     'P', 0, 'N', 36);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L700', 'D', 'Anulações de empenhos',                                           'Anulações de empenhos',          'P', 0, 'N', 37);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L750', 'D', 'Arrecadação da receita',                                          'Arrecadação',                    'P', 0, 'N', 38);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L800', 'D', 'Balancete mensal das contas do ente',                             'Balancete mensal',               'P', 0, 'N', 39);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$L990', 'D', 'Encerramento do bloco L',                                         'Encerramento do bloco L',        'N', 0, 'N', 40);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$9000', 'D', 'Abertura do bloco 9',                                             'Abertura do bloco 9',            'N', 0, 'N', 41);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$9900', 'D', 'Totalização dos registros do arquivo',                            'Totais por registro',            'N', 0, 'N', 43);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$9990', 'D', 'Encerramento do bloco 9',                                         'Encerramento do bloco 9',        'N', 0, 'N', 44);
INSERT INTO CFG_IMPORTACAO VALUES ('NORVA$002$9999', 'E', 'Encerramento do arquivo digital e verificação do conjunto',       'Encerramento do arquivo',        'P', 0, 'N', 45);

-- Fields: ID_REGISTRO, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO,
-- ORDEM, INICIO, COMPRIMENTO, DECIMAIS, TAMANHO, ORDEM_SALVAR.
-- (INICIO and COMPRIMENTO do not apply to delimited lines.)

-- ==========================================================================
-- Block 0: opening, identification and those responsible.

-- 0000 Abertura do arquivo digital e identificação da entidade
-- The opening record identifies one establishment; a file may open with
-- several, one of them centralising (IND_CENTR 1). The checker reads the
-- fields 1, 2, 4, 6, 11, 12, 13 and 14 of this layout.
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'NOME',      'Nome empresarial da entidade',                                   'C', 'S', 'RETIRA_ACENTOS',              1,   0,   0, 0, 100,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'CNPJ',      'CNPJ do estabelecimento',                                        'C', 'S', 'CNPJ',                        2,   0,   0, 0,  14,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'CPF',       'CPF (não deve ser informado por pessoa jurídica)',               'C', 'N', 'CPF_ABERTURA',                3,   0,   0, 0,  11,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'CEI',       'Matrícula CEI do estabelecimento',                               'C', 'N', 'CEI_NULO',                    4,   0,   0, 0,  12,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'COD_MUN',   'Código IBGE do município',                                       'I', 'N', '',                            5,   0,   0, 0,   0,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'UF',        'Unidade da federação',                                           'C', 'S', 'UF',                          6,   0,   0, 0,   2,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'IE',        'Inscrição estadual',                                             'C', 'N', '',                            7,   0,   0, 0,  20,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'IM',        'Inscrição municipal',                                            'C', 'N', '',                            8,   0,   0, 0,  20,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'CEP',       'CEP do endereço do estabelecimento',                             'C', 'N', 'CEP',                         9,   0,   0, 0,   8,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'FONE',      'Telefone',                                                       'C', 'N', 'FONE_FAX',                   10,   0,   0, 0,  20,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'IND_CENTR', 'Indicador de estabelecimento centralizador (0, 1 ou 2)',         'C', 'S', 'CENTRALIZADOR',              11,   0,   0, 0,   1,  11);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'DT_INI',    'Data inicial das informações',                                   'D', 'S', 'DATA_NO_PERIODO_INFORMADO',  12,   0,   0, 0,   0,  12);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'DT_FIN',    'Data final das informações',                                     'D', 'S', 'DATA_NO_PERIODO_INFORMADO',  13,   0,   0, 0,   0,  13);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'COD_VER',   'Versão do leiaute',                                              'C', 'S', ';002;',                      14,   0,   0, 0,   3,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'COD_FIN',   'Finalidade do arquivo (0 original, 1 substituto)',               'C', 'S', ';0;1;',                      15,   0,   0, 0,   1,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0000', 'IND_NAT',   'Natureza da entidade (0 privada, 1 pública, 2 imune ou isenta)', 'C', 'S', ';0;1;2;',                    16,   0,   0, 0,   1,  16);

-- 0001 Abertura do bloco 0
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0001', 'IND_MOV', 'Indicador de dados no bloco (0 com dados, 1 sem dados)', 'C', 'S', ';0;1;',   1,   0,   0, 0,   1,   0);

-- 0050 Dados do contabilista
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'NOME',     'Nome do contabilista',                            'C', 'S', 'RETIRA_ACENTOS',   1,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'CPF',      'CPF do contabilista',                             'C', 'S', 'CPF',              2,   0,   0, 0,  11,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'CRC',      'Inscrição no conselho regional de contabilidade', 'C', 'S', '',                 3,   0,   0, 0,  15,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'CNPJ',     'CNPJ do escritório de contabilidade',             'C', 'N', 'CNPJ_NULO',        4,   0,   0, 0,  14,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'CEP',      'CEP do endereço',                                 'C', 'N', 'CEP',              5,   0,   0, 0,   8,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'ENDERECO', 'Logradouro e endereço do imóvel',                 'C', 'N', '',                 6,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'NUM',      'Número do imóvel',                                'C', 'N', '',                 7,   0,   0, 0,  10,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'COMPL',    'Complemento do endereço',                         'C', 'N', '',                 8,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'BAIRRO',   'Bairro',                                          'C', 'N', '',                 9,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'FONE',     'Telefone',                                        'C', 'N', 'FONE_FAX',        10,   0,   0, 0,  20,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'FAX',      'Fax',                                             'C', 'N', 'FONE_FAX',        11,   0,   0, 0,  20,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'EMAIL',    'Endereço eletrônico',                             'C', 'N', 'E_MAIL',          12,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0050', 'COD_MUN',  'Código IBGE do município',                        'I', 'N', '',                13,   0,   0, 0,   0,   0);

-- 0100 Dados do responsável pela entrega do arquivo
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0100', 'NOME',  'Nome do responsável',  'C', 'S', 'RETIRA_ACENTOS',   1,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0100', 'CPF',   'CPF do responsável',   'C', 'S', 'CPF',              2,   0,   0, 0,  11,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0100', 'CARGO', 'Cargo do responsável', 'C', 'S', 'NORVA_CARGO',      3,   0,   0, 0,  60,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0100', 'FONE',  'Telefone',             'C', 'N', 'FONE_FAX',         4,   0,   0, 0,  20,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0100', 'EMAIL', 'Endereço eletrônico',  'C', 'N', 'E_MAIL',           5,   0,   0, 0,  60,   0);

-- 0990 Encerramento do bloco 0
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$0990', 'QTD_LIN_0', 'Quantidade de linhas do bloco 0', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);

-- ==========================================================================
-- Block I: bookkeeping.

-- I001 Abertura do bloco I
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I001', 'IND_DAD', 'Indicador de dados no bloco (0 com dados, 1 sem dados)', 'C', 'S', ';0;1;',   1,   0,   0, 0,   1,   0);

-- I005 Identificação da escrituração contábil
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I005', 'DT_INI',    'Data inicial da escrituração',         'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   1,   0,   0, 0,   0,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I005', 'DT_FIN',    'Data final da escrituração',           'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I005', 'IND_ESC',   'Forma de escrituração (G, R, A ou B)', 'C', 'S', ';G;R;A;B;',                   3,   0,   0, 0,   1,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I005', 'NUM_ORD',   'Número de ordem do livro',             'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',      4,   0,   0, 0,   0,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I005', 'NAT_LIVRO', 'Natureza do livro',                    'C', 'S', '',                            5,   0,   0, 0,  80,   0);

-- I050 Plano de contas
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'DT_ALT',      'Data da inclusão ou alteração da conta',                'D', 'S', 'DT_ATUALIZACAO',        1,   0,   0, 0,   0,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'COD_NAT',     'Natureza da conta (01 ativo ... 09 outras)',            'C', 'S', ';01;02;03;04;05;09;',   2,   0,   0, 0,   2,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'IND_CTA',     'Indicador do tipo de conta (S sintética, A analítica)', 'C', 'S', ';S;A;',                 3,   0,   0, 0,   1,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'NIVEL',       'Nível da conta',                                        'I', 'S', 'NIVEL_CONTA',           4,   0,   0, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'COD_CTA',     'Código da conta',                                       'C', 'S', '',                      5,   0,   0, 0,  30,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'COD_CTA_SUP', 'Código da conta superior',                              'C', 'N', '',                      6,   0,   0, 0,  30,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I050', 'CTA',         'Nome da conta',                                         'C', 'S', 'RETIRA_ACENTOS',        7,   0,   0, 0, 100,   7);

-- I100 Centros de custos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I100', 'DT_ALT',   'Data da inclusão ou alteração do centro de custos', 'D', 'S', 'DT_ATUALIZACAO',   1,   0,   0, 0,   0,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I100', 'COD_CCUS', 'Código do centro de custos',                        'C', 'S', '',                 2,   0,   0, 0,  30,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I100', 'CCUS',     'Nome do centro de custos',                          'C', 'S', 'RETIRA_ACENTOS',   3,   0,   0, 0,  60,   3);

-- I150 Saldos periódicos das contas
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'COD_CTA',    'Código da conta',                    'C', 'S', '',                            1,   0,   0, 0,  30,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'DT_INI',     'Data inicial do período do saldo',   'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'DT_FIN',     'Data final do período do saldo',     'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   3,   0,   0, 0,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'VL_SLD_INI', 'Saldo inicial',                      'N', 'S', 'VALOR_POSITIVO',              4,   0,   0, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'IND_DC_INI', 'Natureza do saldo inicial (D ou C)', 'C', 'S', ';D;C;',                       5,   0,   0, 0,   1,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'VL_DEB',     'Total dos débitos do período',       'N', 'S', 'VALOR_POSITIVO',              6,   0,   0, 0,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'VL_CRED',    'Total dos créditos do período',      'N', 'S', 'VALOR_POSITIVO',              7,   0,   0, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'VL_SLD_FIN', 'Saldo final',                        'N', 'S', 'VALOR_POSITIVO',              8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I150', 'IND_DC_FIN', 'Natureza do saldo final (D ou C)',   'C', 'S', ';D;C;',                       9,   0,   0, 0,   1,   9);

-- I200 Lançamentos contábeis
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I200', 'NUM_LCTO', 'Número do lançamento',                          'C', 'S', '',                            1,   0,   0, 0,  30,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I200', 'DT_LCTO',  'Data do lançamento',                            'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I200', 'VL_LCTO',  'Valor do lançamento',                           'N', 'S', 'VALOR_POSITIVO',              3,   0,   0, 0,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I200', 'IND_LCTO', 'Tipo de lançamento (N normal, E encerramento)', 'C', 'S', ';N;E;',                       4,   0,   0, 0,   1,   4);

-- I250 Partidas dos lançamentos contábeis
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'NUM_LCTO',     'Número do lançamento',                      'C', 'S', '',                 1,   0,   0, 0,  30,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'COD_CTA',      'Código da conta',                           'C', 'S', '',                 2,   0,   0, 0,  30,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'COD_CCUS',     'Código do centro de custos',                'C', 'N', '',                 3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'VL_DC',        'Valor da partida',                          'N', 'S', 'VALOR_POSITIVO',   4,   0,   0, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'IND_DC',       'Natureza da partida (D débito, C crédito)', 'C', 'S', ';D;C;',            5,   0,   0, 0,   1,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'NUM_ARQ',      'Número ou local do documento arquivado',    'C', 'N', '',                 6,   0,   0, 0,  30,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'COD_HIST_PAD', 'Código do histórico padronizado',           'C', 'N', '',                 7,   0,   0, 0,  10,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I250', 'HIST',         'Histórico da partida',                      'C', 'S', 'RETIRA_ACENTOS',   8,   0,   0, 0, 200,   8);

-- I990 Encerramento do bloco I
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$I990', 'QTD_LIN_I', 'Quantidade de linhas do bloco I', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);

-- ==========================================================================
-- Block K: payroll.

-- K001 Abertura do bloco K
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K001', 'IND_DAD', 'Indicador de dados no bloco (0 com dados, 1 sem dados)', 'C', 'S', ';0;1;',   1,   0,   0, 0,   1,   0);

-- K050 Cadastro de trabalhadores
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'CNPJ_CEI',     'CNPJ ou CEI do estabelecimento',            'C', 'S', 'ESTAB_NA_LISTA',                1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'DT_INC_ALT',   'Data da inclusão ou alteração do cadastro', 'D', 'S', 'DT_ATUALIZACAO',                2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'COD_REG_TRAB', 'Código de registro do trabalhador',         'C', 'S', '',                              3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'CPF',          'CPF do trabalhador',                        'C', 'S', 'CPF',                           4,   0,   0, 0,  11,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'NIT',          'NIT do trabalhador',                        'C', 'S', 'NIT',                           5,   0,   0, 0,  11,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'COD_CATEG',    'Categoria do trabalhador',                  'C', 'S', 'CATEGORIA',                     6,   0,   0, 0,   2,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'NOME_TRAB',    'Nome do trabalhador',                       'C', 'S', 'RETIRA_ACENTOS',                7,   0,   0, 0,  70,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'DT_NASC',      'Data de nascimento',                        'D', 'S', 'DATA_ANTERIOR_PERIODO_FINAL',   8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'DT_ADMISSAO',  'Data de admissão',                          'D', 'S', 'DATA_ADMISSAO',                 9,   0,   0, 0,   0,   9);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'DT_DEMISSAO',  'Data de desligamento',                      'D', 'N', '',                             10,   0,   0, 0,   0,  10);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'IND_VINC',     'Tipo de vínculo (1 a 6)',                   'C', 'S', ';1;2;3;4;5;6;',                11,   0,   0, 0,   1,  11);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K050', 'COD_CBO',      'Código da ocupação (CBO)',                  'C', 'S', 'NORVA_CBO',                    12,   0,   0, 0,   6,  12);

-- K100 Cadastro de lotações
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K100', 'DT_INC_ALT',   'Data da inclusão ou alteração da lotação', 'D', 'S', 'DT_ATUALIZACAO',   1,   0,   0, 0,   0,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K100', 'COD_LTC',      'Código da lotação',                        'C', 'S', '',                 2,   0,   0, 0,  30,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K100', 'CNPJ_CEI',     'CNPJ ou CEI do estabelecimento',           'C', 'S', 'ESTAB_NA_LISTA',   3,   0,   0, 0,  14,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K100', 'DESC_LTC',     'Descrição da lotação',                     'C', 'S', 'RETIRA_ACENTOS',   4,   0,   0, 0,  60,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K100', 'CNPJ_CEI_TOM', 'CNPJ ou CEI do tomador de serviços',       'C', 'N', 'ESTAB_NULO',       5,   0,   0, 0,  14,   5);

-- K150 Cadastro de rubricas
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K150', 'CNPJ_CEI',     'CNPJ ou CEI do estabelecimento',           'C', 'S', 'ESTAB_NA_LISTA',   1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K150', 'DT_INC_ALT',   'Data da inclusão ou alteração da rubrica', 'D', 'S', 'DT_ATUALIZACAO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K150', 'COD_RUBRICA',  'Código da rubrica',                        'C', 'S', '',                 3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K150', 'DESC_RUBRICA', 'Descrição da rubrica',                     'C', 'S', 'RETIRA_ACENTOS',   4,   0,   0, 0,  60,   4);

-- K200 Obras de construção civil próprias
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'CEI_OBRA', 'Matrícula CEI da obra',                                   'C', 'S', 'CEI',              1,   0,   0, 0,  12,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'COMP_INI', 'Competência do início da obra (MMAAAA)',                  'C', 'S', 'COMP',             2,   0,   0, 0,   6,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'END_OBRA', 'Endereço da obra',                                        'C', 'S', '',                 3,   0,   0, 0, 100,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'UF',       'Unidade da federação da obra',                            'C', 'S', 'UF',               4,   0,   0, 0,   2,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'IND_OBRA', 'Tipo de obra (1 própria, 2 empreitada total, 3 parcial)', 'C', 'S', ';1;2;3;',          5,   0,   0, 0,   1,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K200', 'AREA',     'Área construída (m²)',                                    'N', 'N', 'VALOR_POSITIVO',   6,   0,   0, 0,   0,   6);

-- K250 Mestre da folha de pagamento
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'CNPJ_CEI',     'CNPJ ou CEI do estabelecimento',                     'C', 'S', 'ESTAB_NA_LISTA',           1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'IND_FL',       'Tipo de folha (1 normal, 2 13º salário, ...)',       'C', 'S', 'TIPO_FOLHA',               2,   0,   0, 0,   2,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'COD_LTC',      'Código da lotação',                                  'C', 'S', '',                         3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'COD_REG_TRAB', 'Código de registro do trabalhador',                  'C', 'S', '',                         4,   0,   0, 0,  30,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'COMPETENCIA',  'Competência (MMAAAA; mês 13: 13º salário)',          'I', 'S', 'COMP_NO_PERIODO',          5,   0,   0, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'DT_PGTO',      'Data do pagamento',                                  'D', 'S', 'DATA_PAGTO_FOLHA',         6,   0,   0, 0,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'COD_CBO',      'Código da ocupação (CBO)',                           'C', 'S', 'NORVA_CBO',                7,   0,   0, 0,   6,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'COD_OCORR',    'Código de ocorrência (exposição a agentes nocivos)', 'C', 'N', 'COD_OCORRENCIA',           8,   0,   0, 0,   2,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'DESC_CARGO',   'Cargo do trabalhador',                               'C', 'S', 'NORVA_CARGO',              9,   0,   0, 0,  60,   9);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'QTD_DEP_IR',   'Dependentes para o imposto de renda',                'I', 'N', 'INTEIRO_MAIOR_QUE_ZERO',  10,   0,   0, 0,   0,  10);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'QTD_DEP_SF',   'Dependentes para o salário-família',                 'I', 'N', 'INTEIRO_MAIOR_QUE_ZERO',  11,   0,   0, 0,   0,  11);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'VL_BASE_IRRF', 'Base de cálculo do imposto de renda',                'N', 'S', 'VALOR_POSITIVO',          12,   0,   0, 0,   0,  12);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K250', 'VL_BASE_PS',   'Base de cálculo da contribuição previdenciária',     'N', 'S', 'VALOR_POSITIVO',          13,   0,   0, 0,   0,  13);

-- K300 Itens da folha de pagamento
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'CNPJ_CEI',      'CNPJ ou CEI do estabelecimento',                                'C', 'S', 'ESTAB_NA_LISTA',        1,   0,   0, 0,  14,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'IND_FL',        'Tipo de folha (1 normal, 2 13º salário, ...)',                  'C', 'S', 'TIPO_FOLHA',            2,   0,   0, 0,   2,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'COD_LTC',       'Código da lotação',                                             'C', 'S', '',                      3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'COD_REG_TRAB',  'Código de registro do trabalhador',                             'C', 'S', '',                      4,   0,   0, 0,  30,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'COMPETENCIA',   'Competência (MMAAAA; mês 13: 13º salário)',                     'I', 'S', 'COMP_NO_PERIODO',       5,   0,   0, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'COD_RUBR',      'Código da rubrica',                                             'C', 'S', '',                      6,   0,   0, 0,  30,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'VLR_RUBR',      'Valor da rubrica',                                              'N', 'S', 'VALOR_POSITIVO',        7,   0,   0, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'IND_RUBR',      'Natureza da rubrica (D desconto, P provento, O outras)',        'C', 'S', ';D;P;O;',               8,   0,   0, 0,   1,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'IND_BASE_IRRF', 'Incidência no imposto de renda (1 a 9)',                        'C', 'S', ';1;2;3;4;5;6;7;8;9;',   9,   0,   0, 0,   1,   9);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K300', 'IND_BASE_PS',   'Incidência previdenciária (1 soma, 2 deduz, 3 não, 4 informa)', 'C', 'S', ';1;2;3;4;',            10,   0,   0, 0,   1,  10);

-- K990 Encerramento do bloco K
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$K990', 'QTD_LIN_K', 'Quantidade de linhas do bloco K', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);

-- ==========================================================================
-- Block L: public bodies (budget and its execution).

-- L001 Abertura do bloco L
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L001', 'IND_DAD', 'Indicador de dados no bloco (0 com dados, 1 sem dados)', 'C', 'S', ';0;1;',   1,   0,   0, 0,   1,   0);

-- L050 Unidades orçamentárias
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L050', 'DT_INC_ALT', 'Data da inclusão ou alteração da unidade', 'D', 'S', 'DT_ATUALIZACAO',   1,   0,   0, 0,   0,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L050', 'COD_ORG',    'Código do órgão',                          'C', 'S', '',                 2,   0,   0, 0,  10,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L050', 'COD_UN_ORC', 'Código da unidade orçamentária',           'C', 'S', '',                 3,   0,   0, 0,  10,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L050', 'NOM_UN_ORC', 'Nome da unidade orçamentária',             'C', 'S', 'RETIRA_ACENTOS',   4,   0,   0, 0, 100,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L050', 'CNPJ_UN',    'CNPJ da unidade orçamentária',             'C', 'N', 'CNPJ_NULO',        5,   0,   0, 0,  14,   5);

-- L100 Classificação funcional da despesa
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L100', 'COD_FUN',    'Código da função',       'C', 'S', '',                 1,   0,   0, 0,   2,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L100', 'COD_SUBFUN', 'Código da subfunção',    'C', 'S', '',                 2,   0,   0, 0,   3,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L100', 'DESC_FUN',   'Descrição da subfunção', 'C', 'S', 'RETIRA_ACENTOS',   3,   0,   0, 0, 100,   3);

-- L150 Programas de governo
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L150', 'COD_PROGR', 'Código do programa', 'C', 'S', '',                 1,   0,   0, 0,  10,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L150', 'NOM_PROGR', 'Nome do programa',   'C', 'S', 'RETIRA_ACENTOS',   2,   0,   0, 0, 100,   2);

-- L180 Ações de governo (projetos, atividades e operações especiais)
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L180', 'COD_PROGR', 'Código do programa',                                         'C', 'S', '',                 1,   0,   0, 0,  10,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L180', 'COD_ACAO',  'Código da ação',                                             'C', 'S', '',                 2,   0,   0, 0,  10,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L180', 'NOM_ACAO',  'Nome da ação',                                               'C', 'S', 'RETIRA_ACENTOS',   3,   0,   0, 0, 100,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L180', 'IND_ACAO',  'Tipo de ação (1 projeto, 2 atividade, 3 operação especial)', 'C', 'S', ';1;2;3;',          4,   0,   0, 0,   1,   4);

-- L200 Naturezas da despesa
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L200', 'COD_NAT_DESP', 'Código da natureza da despesa',    'C', 'S', '',                 1,   0,   0, 0,  15,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L200', 'NIVEL',        'Nível da natureza',                'I', 'S', 'NIVEL_CONTA',      2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L200', 'DESC_NAT',     'Descrição da natureza da despesa', 'C', 'S', 'RETIRA_ACENTOS',   3,   0,   0, 0, 100,   3);

-- L250 Naturezas da receita
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L250', 'COD_NAT_REC', 'Código da natureza da receita',    'C', 'S', '',                 1,   0,   0, 0,  15,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L250', 'NIVEL',       'Nível da natureza',                'I', 'S', 'NIVEL_CONTA',      2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L250', 'DESC_NAT',    'Descrição da natureza da receita', 'C', 'S', 'RETIRA_ACENTOS',   3,   0,   0, 0, 100,   3);

-- L300 Fontes de recursos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L300', 'COD_FONTE',  'Código da fonte de recursos',    'C', 'S', '',                 1,   0,   0, 0,  10,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L300', 'DESC_FONTE', 'Descrição da fonte de recursos', 'C', 'S', 'RETIRA_ACENTOS',   2,   0,   0, 0, 100,   2);

-- L350 Cadastro de credores
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'COD_CREDOR', 'Código do credor',                              'C', 'S', '',                 1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'CNPJ_CRED',  'CNPJ do credor pessoa jurídica',                'C', 'N', 'CNPJ_NULO',        2,   0,   0, 0,  14,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'CPF_CRED',   'CPF do credor pessoa física',                   'C', 'N', 'CPF_NULO',         3,   0,   0, 0,  11,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'NIT_CRED',   'NIT do credor contribuinte individual',         'C', 'N', 'NIT_NULO',         4,   0,   0, 0,  11,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'NOME_CRED',  'Nome ou razão social do credor',                'C', 'S', 'RETIRA_ACENTOS',   5,   0,   0, 0, 100,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L350', 'UF_CRED',    'Unidade da federação do credor (EX: exterior)', 'C', 'S', 'UF_SIAFI',         6,   0,   0, 0,   2,   6);

-- L400 Previsão da receita
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L400', 'ANO',         'Exercício',                      'C', 'S', 'ANO_NO_PERIODO',   1,   0,   0, 0,   4,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L400', 'COD_UN_ORC',  'Código da unidade orçamentária', 'C', 'S', '',                 2,   0,   0, 0,  10,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L400', 'COD_NAT_REC', 'Código da natureza da receita',  'C', 'S', '',                 3,   0,   0, 0,  15,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L400', 'COD_FONTE',   'Código da fonte de recursos',    'C', 'S', '',                 4,   0,   0, 0,  10,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L400', 'VL_PREVISTO', 'Valor previsto',                 'N', 'S', 'VALOR_POSITIVO',   5,   0,   0, 0,   0,   5);

-- L450 Fixação da despesa (dotação inicial)
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'ANO',          'Exercício',                      'C', 'S', 'ANO_NO_PERIODO',   1,   0,   0, 0,   4,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_UN_ORC',   'Código da unidade orçamentária', 'C', 'S', '',                 2,   0,   0, 0,  10,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_FUN',      'Código da função',               'C', 'S', '',                 3,   0,   0, 0,   2,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_SUBFUN',   'Código da subfunção',            'C', 'S', '',                 4,   0,   0, 0,   3,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_PROGR',    'Código do programa',             'C', 'S', '',                 5,   0,   0, 0,  10,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_ACAO',     'Código da ação',                 'C', 'S', '',                 6,   0,   0, 0,  10,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_NAT_DESP', 'Código da natureza da despesa',  'C', 'S', '',                 7,   0,   0, 0,  15,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'COD_FONTE',    'Código da fonte de recursos',    'C', 'S', '',                 8,   0,   0, 0,  10,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L450', 'VL_DOTACAO',   'Valor da dotação inicial',       'N', 'S', 'VALOR_POSITIVO',   9,   0,   0, 0,   0,   9);

-- L500 Alterações orçamentárias (créditos adicionais e reduções)
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'NUM_ATO',      'Número do ato',                                                 'C', 'S', '',                            1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'DT_ATO',       'Data do ato',                                                   'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'TIPO_CRED',    'Tipo de crédito (1 suplementar, 2 especial, 3 extraordinário)', 'C', 'S', ';1;2;3;',                     3,   0,   0, 0,   1,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'COD_UN_ORC',   'Código da unidade orçamentária',                                'C', 'S', '',                            4,   0,   0, 0,  10,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'COD_ACAO',     'Código da ação',                                                'C', 'S', '',                            5,   0,   0, 0,  10,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'COD_NAT_DESP', 'Código da natureza da despesa',                                 'C', 'S', '',                            6,   0,   0, 0,  15,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'COD_FONTE',    'Código da fonte de recursos',                                   'C', 'S', '',                            7,   0,   0, 0,  10,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'VL_ALTERACAO', 'Valor da alteração',                                            'N', 'S', 'VALOR_POSITIVO',              8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L500', 'IND_ALT',      'Indicador (A acréscimo, R redução)',                            'C', 'S', ';A;R;',                       9,   0,   0, 0,   1,   9);

-- L550 Empenhos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'NUM_EMP',      'Número do empenho',                                     'C', 'S', '',                            1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'DT_EMP',       'Data do empenho',                                       'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'COD_UN_ORC',   'Código da unidade orçamentária',                        'C', 'S', '',                            3,   0,   0, 0,  10,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'COD_ACAO',     'Código da ação',                                        'C', 'S', '',                            4,   0,   0, 0,  10,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'COD_NAT_DESP', 'Código da natureza da despesa',                         'C', 'S', '',                            5,   0,   0, 0,  15,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'COD_FONTE',    'Código da fonte de recursos',                           'C', 'S', '',                            6,   0,   0, 0,  10,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'COD_CREDOR',   'Código do credor',                                      'C', 'S', '',                            7,   0,   0, 0,  20,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'TIPO_EMP',     'Tipo de empenho (1 ordinário, 2 estimativo, 3 global)', 'C', 'S', ';1;2;3;',                     8,   0,   0, 0,   1,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'VL_EMP',       'Valor empenhado',                                       'N', 'S', 'VALOR_POSITIVO',              9,   0,   0, 0,   0,   9);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L550', 'HIST_EMP',     'Histórico do empenho',                                  'C', 'S', 'HISTORICO_EMPENHO',          10,   0,   0, 0, 200,  10);

-- L600 Liquidações de empenhos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L600', 'NUM_EMP', 'Número do empenho',    'C', 'S', '',                            1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L600', 'NUM_LIQ', 'Número da liquidação', 'C', 'S', '',                            2,   0,   0, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L600', 'DT_LIQ',  'Data da liquidação',   'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   3,   0,   0, 0,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L600', 'VL_LIQ',  'Valor liquidado',      'N', 'S', 'VALOR_POSITIVO',              4,   0,   0, 0,   0,   4);

-- L650 Pagamentos de empenhos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'NUM_EMP',  'Número do empenho',                        'C', 'S', '',                            1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'NUM_LIQ',  'Número da liquidação',                     'C', 'S', '',                            2,   0,   0, 0,  20,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'NUM_PGTO', 'Número do pagamento',                      'C', 'S', '',                            3,   0,   0, 0,  20,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'DT_PGTO',  'Data do pagamento',                        'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   4,   0,   0, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'VL_PGTO',  'Valor pago',                               'N', 'S', 'VALOR_POSITIVO',              5,   0,   0, 0,   0,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L650', 'ANO_RP',   'Exercício de origem, para restos a pagar', 'C', 'N', 'ANO_NULO',                    6,   0,   0, 0,   4,   6);

-- L700 Anulações de empenhos
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L700', 'NUM_EMP',   'Número do empenho',  'C', 'S', '',                            1,   0,   0, 0,  20,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L700', 'DT_ANUL',   'Data da anulação',   'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   2,   0,   0, 0,   0,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L700', 'VL_ANUL',   'Valor anulado',      'N', 'S', 'VALOR_POSITIVO',              3,   0,   0, 0,   0,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L700', 'HIST_ANUL', 'Motivo da anulação', 'C', 'S', 'HISTORICO_EMPENHO',           4,   0,   0, 0, 200,   4);

-- L750 Arrecadação da receita
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L750', 'DT_ARREC',    'Data da arrecadação',            'D', 'S', 'DATA_NO_PERIODO_INFORMADO',   1,   0,   0, 0,   0,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L750', 'COD_UN_ORC',  'Código da unidade orçamentária', 'C', 'S', '',                            2,   0,   0, 0,  10,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L750', 'COD_NAT_REC', 'Código da natureza da receita',  'C', 'S', '',                            3,   0,   0, 0,  15,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L750', 'COD_FONTE',   'Código da fonte de recursos',    'C', 'S', '',                            4,   0,   0, 0,  10,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L750', 'VL_ARREC',    'Valor arrecadado',               'N', 'S', 'VALOR_POSITIVO',              5,   0,   0, 0,   0,   5);

-- L800 Balancete mensal das contas do ente
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'ANO',        'Exercício',                          'C', 'S', 'ANO',                 1,   0,   0, 0,   4,   1);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'MES_ANO',    'Mês de referência (MMAAAA)',         'C', 'S', 'MESANO_NO_PERIODO',   2,   0,   0, 0,   6,   2);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'COD_CTA',    'Código da conta',                    'C', 'S', '',                    3,   0,   0, 0,  30,   3);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'VL_SLD_INI', 'Saldo inicial',                      'N', 'S', 'VALOR_POSITIVO',      4,   0,   0, 0,   0,   4);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'IND_DC_INI', 'Natureza do saldo inicial (D ou C)', 'C', 'S', ';D;C;',               5,   0,   0, 0,   1,   5);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'VL_DEB',     'Total dos débitos do mês',           'N', 'S', 'VALOR_POSITIVO',      6,   0,   0, 0,   0,   6);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'VL_CRED',    'Total dos créditos do mês',          'N', 'S', 'VALOR_POSITIVO',      7,   0,   0, 0,   0,   7);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'VL_SLD_FIN', 'Saldo final',                        'N', 'S', 'VALOR_POSITIVO',      8,   0,   0, 0,   0,   8);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L800', 'IND_DC_FIN', 'Natureza do saldo final (D ou C)',   'C', 'S', ';D;C;',               9,   0,   0, 0,   1,   9);

-- L990 Encerramento do bloco L
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$L990', 'QTD_LIN_L', 'Quantidade de linhas do bloco L', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);

-- ==========================================================================
-- Block 9: control and closing of the file.

-- 9000 Abertura do bloco 9
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$9000', 'IND_DAD', 'Indicador de dados no bloco (sempre 0)', 'C', 'S', ';0;',   1,   0,   0, 0,   1,   0);

-- 9900 Totalização dos registros do arquivo
-- One line per record code present in the file, with its number of lines.
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$9900', 'REG_BLC',     'Registro totalizado',              'C', 'S', '',                         1,   0,   0, 0,   4,   0);
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$9900', 'QTD_REG_BLC', 'Quantidade de linhas do registro', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   2,   0,   0, 0,   0,   0);

-- 9990 Encerramento do bloco 9
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$9990', 'QTD_LIN_9', 'Quantidade de linhas do bloco 9', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);

-- 9999 Encerramento do arquivo digital e verificação do conjunto
-- Kind "E": the line only triggers SP_9999; its field is counted, not read.
INSERT INTO CFG_CAMPOS VALUES ('NORVA$002$9999', 'QTD_LIN', 'Quantidade total de linhas do arquivo', 'I', 'S', 'INTEIRO_MAIOR_QUE_ZERO',   1,   0,   0, 0,   0,   0);
