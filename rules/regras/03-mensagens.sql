-- Message texts of the findings.
--
-- Numbers and who records them:
--   1001-1014, 3001, 3501, 3502  the record importer
--   1020-1068, 3002-3016, 3334, 3335, 3503, 3504
--                                the field rules (VALIDACAO of CFG_CAMPOS)
--   6001-6099  procedures of the model NTX15DF (fiscal documents)
--   6101-6199  procedures of the model NTX15CTB (bookkeeping)
--   6201-6299  procedures of the model PREVCOMPL (pension funds)
--   6301-6399  procedures of the model NORVA, blocks 0 and I (bookkeeping)
--   6401-6499  procedures of the model NORVA, block K (payroll)
--   6501-6599  procedures of the model NORVA, block L (public bodies)
-- A database error that is none of these is added to the validation
-- database's own TAB_MENSAGENS under the next free number, so numbers above
-- the last one used here stay free.
--
-- Texts hold at most 100 characters.

-- The record importer.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1001, 'Linha com mais campos do que o previsto no leiaute do registro');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1002, 'Campo obrigatório ausente: a linha tem menos campos do que o leiaute do registro');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1003, 'Campo opcional ausente: a linha tem menos campos do que o leiaute do registro');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1004, 'Campo obrigatório não preenchido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1007, 'Conteúdo de campo obrigatório incompatível com o tipo do campo');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1008, 'Conteúdo de campo opcional incompatível com o tipo do campo');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1009, 'Byte sem caractere em Windows-1252 (gravado como "?")');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1014, 'Registro em duplicidade');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3001, 'Tamanho da linha diferente do tamanho definido no leiaute');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3501, 'Linha com mais campos do que o leiaute do arquivo');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3502, 'Linha com menos campos do que o leiaute do arquivo');

-- The field rules.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1020, 'Indicador de estabelecimento centralizador inválido (deve ser 0, 1 ou 2)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1021, 'Ano não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1022, 'Ano inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1023, 'Ano fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1024, 'CPF não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1025, 'CPF com tamanho inválido (deve ter 11 dígitos, sem pontos nem traço)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1026, 'CPF inválido (dígitos verificadores não conferem)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1027, 'PIS/Pasep/NIT não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1028, 'PIS/Pasep/NIT com tamanho inválido (deve ter 11 dígitos)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1029, 'PIS/Pasep/NIT inválido (dígito verificador não confere)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1030, 'Matrícula CEI não informada');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1031, 'Matrícula CEI com tamanho inválido (deve ter 12 dígitos)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1032, 'Matrícula CEI inválida (dígito verificador não confere)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1033, 'CNPJ não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1034, 'CNPJ com tamanho inválido (deve ter 14 dígitos, sem pontos, barra nem traço)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1035, 'CNPJ inválido (dígitos verificadores não conferem)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1036, 'Data de atualização com tamanho inválido (formato DDMMAAAA)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1037, 'Data de atualização inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1038, 'Data com tamanho inválido (formato DDMMAAAA)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1039, 'Data não informada ou inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1040, 'Data fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1041, 'Data de admissão posterior ao final do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1042, 'Data de pagamento anterior ao início do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1043, 'Categoria do trabalhador inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1044, 'Competência com tamanho inválido (formato MMAAAA)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1045, 'Ano da competência inválido (anterior a 1980)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1046, 'Mês da competência inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1047, 'Competência fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1048, 'Conteúdo não previsto entre os valores válidos do campo');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1049, 'CNPJ ou CEI do estabelecimento não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1050, 'CNPJ ou CEI do estabelecimento com tamanho inválido (14 dígitos para CNPJ, 12 para CEI)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1051, 'CNPJ do estabelecimento inválido (dígitos verificadores não conferem)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1052, 'CEI do estabelecimento inválida (dígito verificador não confere)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1053, 'Endereço eletrônico inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1054, 'Número de telefone ou fax com caracteres inválidos');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1055, 'Valor deve ser um número inteiro igual ou maior que zero');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1056, 'CEP inválido (deve ter 8 dígitos)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1057, 'Unidade da federação inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1058, 'Tipo de folha de pagamento inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1059, 'Histórico não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1060, 'Nível inválido (deve estar entre 1 e 999)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1061, 'Código de ocorrência inválido (deve estar entre 0 e 8)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1062, 'Valor negativo não permitido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1063, 'Valor inválido: deve ser um número igual ou maior que zero');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1064, 'Valor não deve conter vírgula nem ponto (casas decimais implícitas)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1065, 'CPF não deve ser informado no registro de abertura de pessoa jurídica');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1066, 'Código da ocupação (CBO) não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1067, 'Cargo não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (1068, 'Data de pagamento não informada ou inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3002, 'Número do documento inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3003, 'Data fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3004, 'CNPJ/CPF com tamanho inválido (11 dígitos para CPF, 14 para CNPJ)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3005, 'CFOP com tamanho inválido (deve ter 3 ou 4 dígitos)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3006, 'CFOP inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3007, 'Data posterior ao final do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3008, 'Situação tributária do ICMS inválida (deve começar por 0, 1 ou 2)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3009, 'Situação tributária do IPI inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3010, 'Situação tributária do PIS/Pasep inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3011, 'Situação tributária da Cofins inválida');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3012, 'Modelo de documento fiscal inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3013, 'Código NCM não informado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3014, 'Código NCM inválido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3015, 'Data inválida (formato DDMMAAAA)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3016, 'CNPJ de estabelecimento de outra empresa (raiz diferente da do declarante)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3334, 'Data do lançamento fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3335, 'Data do saldo inicial fora do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3503, 'Data anterior ao início do período das informações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (3504, 'Data posterior ao final do período das informações');

-- Model NTX15DF: procedures of the fiscal documents.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6001, 'Data de emissão posterior à data de entrada ou de saída do documento');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6002, 'Valor do documento difere de mercadorias + frete + outras despesas + IPI - desconto');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6003, 'Documento emitido mais de cinco anos antes do início do período');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6010, 'Item sem o documento fiscal correspondente');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6011, 'CFOP incompatível com o tipo de operação do documento (entrada ou saída)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6012, 'CFOP não consta da tabela de códigos fiscais de operações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6013, 'Valor do ICMS do item difere da base de cálculo multiplicada pela alíquota');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6020, 'Documento fiscal sem itens');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6021, 'Participante do documento não consta da tabela de participantes');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6022, 'Produto do item não consta da tabela de produtos e serviços');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6023, 'Valor das mercadorias do documento difere da soma dos valores dos itens');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6024, 'Valor do IPI do documento difere da soma do IPI dos itens');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6025, 'Documento referenciado não consta dos documentos do período');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6026, 'Referência sem o documento fiscal que a contém');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6027, 'Unidade de medida do item não consta da tabela de unidades de medida');

-- Model NTX15CTB: procedures of the bookkeeping files.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6101, 'Conta do lançamento não consta do plano de contas');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6102, 'Lançamento em conta sintética');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6103, 'Centro de custos do lançamento não consta do cadastro de centros de custos');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6104, 'Soma dos débitos difere da soma dos créditos do lançamento');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6105, 'Conta do saldo inicial não consta do plano de contas');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6106, 'Saldo inicial informado para conta sintética');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6107, 'Conta superior não consta do plano de contas ou não é sintética');

-- Model PREVCOMPL: procedures of the pension-fund files.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6201, 'Valor líquido difere do valor bruto menos o imposto retido');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6202, 'Imposto retido maior que o valor bruto pago');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6203, 'Parcela da contribuição custeada pelo participante maior que a contribuição');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6204, 'Parcela do carregamento custeada pelo participante maior que o carregamento');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6205, 'Participante informado com nomes diferentes no mesmo plano');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6206, 'Pagamento a participante sem contribuições informadas no período');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6207, 'Contribuição paga antes do início do mês de competência');

-- Model NORVA, blocks 0 and I: bookkeeping.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6301, 'Conta superior não consta do plano de contas (I050)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6302, 'Conta superior informada é analítica');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6303, 'Conta não consta do plano de contas (I050)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6304, 'Saldo final difere do saldo inicial mais os débitos menos os créditos');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6305, 'Partida sem o lançamento contábil correspondente (I200)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6307, 'Partida lançada em conta sintética');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6308, 'Lançamento contábil sem partidas (I250)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6309, 'Soma das partidas a débito difere da soma das partidas a crédito');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6310, 'Valor do lançamento difere da soma de suas partidas a débito');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6311, 'Débitos ou créditos do saldo periódico diferem das partidas do período');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6312, 'Centro de custos da partida não consta do cadastro (I100)');

-- Model NORVA, block K: payroll.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6401, 'Trabalhador não consta do cadastro de trabalhadores (K050)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6402, 'Lotação não consta do cadastro de lotações (K100)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6403, 'Item da folha sem o mestre da folha correspondente (K250)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6404, 'Rubrica não consta do cadastro de rubricas (K150)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6405, 'Mestre da folha sem itens (K300)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6406, 'Base previdenciária do mestre difere da soma das rubricas que a compõem');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6407, 'Pagamento anterior à admissão do trabalhador');

-- Model NORVA, block L: public bodies.
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6501, 'Credor não consta do cadastro de credores (L350)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6502, 'Unidade orçamentária não consta do cadastro (L050)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6503, 'Ação não consta do cadastro de ações (L180)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6504, 'Natureza da despesa não consta do cadastro (L200)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6505, 'Fonte de recursos não consta do cadastro (L300)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6506, 'Liquidação sem o empenho correspondente (L550)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6507, 'Pagamento sem a liquidação correspondente (L600)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6508, 'Valor liquidado maior que o valor empenhado menos as anulações');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6509, 'Valor pago maior que o valor liquidado');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6510, 'Anulação sem o empenho correspondente (L550)');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6511, 'Despesa empenhada maior que a dotação atualizada');
INSERT INTO TAB_MENSAGENS (ID_MSG, MENSAGEM) VALUES (6512, 'Natureza da receita não consta do cadastro (L250)');

-- Which model takes which messages: the importer's and the rules' belong to
-- every model; each model takes the range of its own procedures.
UPDATE TAB_MENSAGENS SET NTX15DF = 'S', NTX15CTB = 'S', PREVCOMPL = 'S', NORVA = 'S' WHERE ID_MSG < 6000;
UPDATE TAB_MENSAGENS SET NTX15DF = 'S'   WHERE ID_MSG BETWEEN 6001 AND 6099;
UPDATE TAB_MENSAGENS SET NTX15CTB = 'S'  WHERE ID_MSG BETWEEN 6101 AND 6199;
UPDATE TAB_MENSAGENS SET PREVCOMPL = 'S' WHERE ID_MSG BETWEEN 6201 AND 6299;
UPDATE TAB_MENSAGENS SET NORVA = 'S'     WHERE ID_MSG BETWEEN 6301 AND 6599;
