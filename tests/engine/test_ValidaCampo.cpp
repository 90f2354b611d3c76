/*
 * Checks field validation by rule against a table: each row gives a rule text, an input value, a
 * reporting period, and what the call must return, leave in the value and leave in the
 * observation. The catalogue test runs every row through one TValidaCampo twice, once naming the
 * rule on the call and once with the rule resolved beforehand by CompilaRegra, resetting the
 * period, the value and the observation each time. A second test sets a declarant CNPJ with
 * letters to exercise the same-root rule. A third checks that the published rule catalogue follows
 * TipoRegra and that each name resolves to its type.
 */
#include "engine/ValidaCampo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

using namespace std::chrono;

namespace {

// A reporting period given by its first and last day; the test copies both into the validator's
// DataInicial and DataFinal before each row.
struct Periodo {
    year_month_day inicio, fim;
};

// One month, used by most rows: with it, March dates pass the period rules, while February and
// April dates get each rule's own number, such as 3503 and 3504 for GENERIC_DATA_NO_PERIODO.
constexpr Periodo kMarco2009{2009y / March / 1, 2009y / March / 31};
// A whole year, used by the ANO, COMP and MESANO rows: "2009" and the months of 2009 are inside
// it, "2010", "012010" and "122008" are not, and month 13 of 2009 passes COMP_NO_PERIODO but gets
// 1046 from MESANO_NO_PERIODO.
constexpr Periodo kAno2009{2009y / January / 1, 2009y / December / 31};

// Set once on the validator for CNPJ_MESMA_RAIZ_DECLARANTE: "11222333000262" shares its root and
// passes, a valid CNPJ of another root or an empty value gets 3016, and "11222333000182", same
// root but wrong check digits, gets 1035.
constexpr const char* kCnpjDeclarante = "11222333000181";

// One row of the table: the rule text as passed to ValidaCampo, the input, the period in force,
// and the three results the call must produce.
struct Caso {
    // Either a rule name, matched with its letter case so "cpf" is unknown, or a list of values
    // between semicolons; an empty or unknown name returns 0 and leaves the value as it was.
    const char* regra;
    // For list rules the input must equal one item exactly: with ";A;B;" both "A" and "B" pass,
    // while "AB", "a", "A;B" and "" get 1048 and are emptied; ";A;;B;" has an empty item, so ""
    // passes there.
    std::string valor;
    // Matters to the rules that compare with the period, such as the date rules measured against
    // the first and last day and the ANO, COMP and MESANO rules.
    Periodo periodo;
    // 0 means the value was accepted; any other number is what the rule reports, and the test
    // compares it exactly.
    std::int16_t numero;
    // Rules may rewrite the value: trimmed (" 12,5 " to "12,5"), upper-cased ("sp" to "SP"),
    // stripped of leading zeros (" 007 " to "7"), or emptied, as in every 1038 and 1039 row of the
    // date rules, while many other failures keep the input unchanged.
    std::string valorFinal;
    // Either empty or a copy of the rejected input; for NTX15_DATA_EMISSAO and the NTX15_CTB date
    // rows the value is emptied, so the input survives only here.
    std::string observacao;
};

// Valid numbers used below: CPF 52998224725, CNPJ 11222333000181 (the
// declarant), 11222333000262 (same root), 11444777000161 (another root),
// PIS 17033259504, CEI 111111111118.
const Caso kCasos[] = {
    // ---- Empty, unknown and list rules
    {"", "qualquer", kMarco2009, 0, "qualquer", ""},
    {"CPF_INEXISTENTE", "x", kMarco2009, 0, "x", ""},
    {"cpf", "x", kMarco2009, 0, "x", ""},  // names are compared with their letter case
    {";A;B;", "A", kMarco2009, 0, "A", ""},
    {";A;B;", "B", kMarco2009, 0, "B", ""},
    {";A;B;", "AB", kMarco2009, 1048, "", ""},
    {";A;B;", "", kMarco2009, 1048, "", ""},
    {";A;B;", "a", kMarco2009, 1048, "", ""},
    {";A;B;", "A;B", kMarco2009, 1048, "", ""},  // not one of the values, though ";A;B;" is the list
    {";A;;B;", "", kMarco2009, 0, "", ""},
    {"DATA_;01012009;", "01012009", kMarco2009, 0, "01012009", ""},  // a list, not a date rule

    // ---- Common date check of the "DATA_" rules (unknown names included)
    {"DATA_QUALQUER", "3102200", kMarco2009, 1038, "", ""},
    {"DATA_QUALQUER", "31022009", kMarco2009, 1039, "", ""},
    {"DATA_QUALQUER", "01011800", kMarco2009, 1039, "", ""},  // before the zero date
    {"DATA_QUALQUER", "00000000", kMarco2009, 1039, "", ""},
    {"DATA_QUALQUER", "0103200é", kMarco2009, 1039, "", ""},  // 8 characters, not a date
    {"DATA_QUALQUER", "01012009", kMarco2009, 0, "01012009", ""},

    // ---- Document numbers
    {"NUM_DOCTO_FISCAL", "123", kMarco2009, 0, "123", ""},
    {"NUM_DOCTO_FISCAL", " 15", kMarco2009, 0, " 15", ""},
    {"NUM_DOCTO_FISCAL", "0", kMarco2009, 3002, "0", ""},
    {"NUM_DOCTO_FISCAL", "12a", kMarco2009, 3002, "12a", ""},
    {"NUM_DOCTO_FISCAL", "99999999999", kMarco2009, 3002, "99999999999", ""},  // beyond 32 bits
    {"NUM_DOCTO_REFERENCIA", "15", kMarco2009, 0, "15", ""},
    {"NUM_DOCTO_REFERENCIA", "000", kMarco2009, 0, "", ""},
    {"NUM_DOCTO_REFERENCIA", "-3", kMarco2009, 3002, "-3", ""},
    {"NUM_DOCTO_REFERENCIA", "x", kMarco2009, 3002, "x", ""},

    // ---- Dates against the period (March 2009)
    {"DATA_ANTERIOR_PERIODO_FINAL", "31032009", kMarco2009, 0, "31032009", ""},
    {"DATA_ANTERIOR_PERIODO_FINAL", "", kMarco2009, 0, "", ""},
    {"DATA_ANTERIOR_PERIODO_FINAL", "01042009", kMarco2009, 3007, "01042009", ""},
    {"NTX15_DATA_EMISSAO", "15032009", kMarco2009, 0, "15032009", ""},
    {"NTX15_DATA_EMISSAO", "30121899", kMarco2009, 3015, "", "30121899"},
    {"NTX15_DATA_EMISSAO", "1503209", kMarco2009, 3015, "", "1503209"},
    {"NTX15_DATA_EMISSAO", "", kMarco2009, 3015, "", ""},
    {"NTX15_CTB_DT_LANCAMENTO", "01032009", kMarco2009, 0, "01032009", ""},
    {"NTX15_CTB_DT_LANCAMENTO", "31032009", kMarco2009, 0, "31032009", ""},
    {"NTX15_CTB_DT_LANCAMENTO", "28022009", kMarco2009, 3334, "28022009", ""},
    {"NTX15_CTB_DT_LANCAMENTO", "32032009", kMarco2009, 1039, "", "32032009"},
    {"NTX15_CTB_DT_SLD_INICIAL", "15032009", kMarco2009, 0, "15032009", ""},
    {"NTX15_CTB_DT_SLD_INICIAL", "01042009", kMarco2009, 3335, "01042009", ""},
    {"NTX15_CTB_DT_SLD_INICIAL", "30121899", kMarco2009, 1039, "", "30121899"},
    {"GENERIC_DATA_NO_PERIODO", "15032009", kMarco2009, 0, "15032009", ""},
    {"GENERIC_DATA_NO_PERIODO", "28022009", kMarco2009, 3503, "28022009", ""},
    {"GENERIC_DATA_NO_PERIODO", "01042009", kMarco2009, 3504, "01042009", ""},
    {"GENERIC_DATA_NO_PERIODO", "abc", kMarco2009, 1039, "", "abc"},
    {"NTX15_DATA_NO_PERIODO", "15032009", kMarco2009, 0, "15032009", ""},
    {"NTX15_DATA_NO_PERIODO", "01042009", kMarco2009, 3003, "01042009", ""},
    {"NTX15_DATA_NO_PERIODO", "29022009", kMarco2009, 3015, "", "29022009"},
    {"DATA_ADMISSAO", "31032009", kMarco2009, 0, "31032009", ""},
    {"DATA_ADMISSAO", "01042009", kMarco2009, 1041, "01042009", ""},
    {"DATA_ADMISSAO", "31022009", kMarco2009, 1039, "", ""},
    {"DATA_ADMISSAO", "3102200", kMarco2009, 1038, "", ""},
    {"DATA_PAGTO_FOLHA", "01032009", kMarco2009, 0, "01032009", ""},
    {"DATA_PAGTO_FOLHA", "05042009", kMarco2009, 0, "05042009", ""},
    {"DATA_PAGTO_FOLHA", "", kMarco2009, 1068, "", ""},
    {"DATA_PAGTO_FOLHA", "30121899", kMarco2009, 1068, "30121899", ""},
    {"DATA_PAGTO_FOLHA", "28022009", kMarco2009, 1042, "28022009", ""},
    {"DATA_NO_PERIODO_INFORMADO", "15032009", kMarco2009, 0, "15032009", ""},
    {"DATA_NO_PERIODO_INFORMADO", "", kMarco2009, 1039, "", ""},
    {"DATA_NO_PERIODO_INFORMADO", "28022009", kMarco2009, 1040, "28022009", ""},
    {"DATA_NO_PERIODO_INFORMADO", "01042009", kMarco2009, 1040, "01042009", ""},
    {"DT_ATUALIZACAO", "15032009", kMarco2009, 0, "15032009", ""},
    {"DT_ATUALIZACAO", "1503200", kMarco2009, 1036, "", ""},
    {"DT_ATUALIZACAO", "30121899", kMarco2009, 1037, "", ""},
    {"DT_ATUALIZACAO", "99999999", kMarco2009, 1037, "", ""},

    // ---- Amounts (decimal comma)
    {"VALOR_MOEDA_POSITIVO", "15,00", kMarco2009, 0, "15,00", ""},
    {"VALOR_MOEDA_POSITIVO", "0", kMarco2009, 0, "0", ""},
    {"VALOR_MOEDA_POSITIVO", "-1", kMarco2009, 1063, "-1", ""},
    {"VALOR_MOEDA_POSITIVO", "1.500,00", kMarco2009, 1063, "", ""},
    {"VALOR_MOEDA_POSITIVO", "", kMarco2009, 1063, "", ""},
    {"NTX15_VALOR_MOEDA", "1500", kMarco2009, 0, "1500", ""},
    {"NTX15_VALOR_MOEDA", "15,00", kMarco2009, 1064, "15,00", ""},
    {"NTX15_VALOR_MOEDA", "-1", kMarco2009, 1063, "-1", ""},
    {"NTX15_VALOR_MOEDA", "abc", kMarco2009, 1063, "", ""},
    {"NTX15_VALOR_MOEDA", "15.00", kMarco2009, 1063, "", ""},
    {"NTX15_VALOR_MOEDA", "1E999", kMarco2009, 1063, "", ""},  // beyond double
    {"NTX15_VALOR_MOEDA", "inf", kMarco2009, 1063, "", ""},
    {"NTX15_VALOR_POSITIVO", "0", kMarco2009, 0, "0", ""},
    {"NTX15_VALOR_POSITIVO", "0,5", kMarco2009, 1064, "0,5", ""},
    {"ALIQUOTA_NTX15", "1800", kMarco2009, 0, "1800", ""},
    {"ALIQUOTA_NTX15", "-18", kMarco2009, 1063, "-18", ""},
    {"VALOR_POSITIVO", " 12,5 ", kMarco2009, 0, "12,5", ""},
    {"VALOR_POSITIVO", "-3", kMarco2009, 1062, "-3", ""},
    {"VALOR_POSITIVO", " abc ", kMarco2009, 1063, "", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "0", kMarco2009, 0, "0", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "123456789012", kMarco2009, 0, "123456789012", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "", kMarco2009, 0, "", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "-5", kMarco2009, 1055, "-5", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "x", kMarco2009, 1055, "", ""},
    {"INTEIRO_MAIOR_QUE_ZERO", "99999999999999999999", kMarco2009, 1055, "", ""},  // beyond 64 bits

    // ---- Codes
    {"NTX15_NCM", " 84715010 ", kMarco2009, 0, " 84715010 ", ""},
    {"NTX15_NCM", "   ", kMarco2009, 3013, "   ", ""},
    {"NTX15_NCM", "00000000", kMarco2009, 3014, "", ""},
    {"NTX15_NCM", "ABC", kMarco2009, 3014, "", ""},
    {"NTX15_MODELO_DOCTO", "55", kMarco2009, 0, "55", ""},
    {"NTX15_MODELO_DOCTO", "1A", kMarco2009, 0, "1A", ""},
    {"NTX15_MODELO_DOCTO", "5", kMarco2009, 3012, "5", "5"},
    {"NTX15_MODELO_DOCTO", "1a", kMarco2009, 3012, "1a", "1a"},
    {"NTX15_MODELO_DOCTO", "1;2", kMarco2009, 3012, "1;2", "1;2"},
    {"NTX15_MODELO_DOCTO", "", kMarco2009, 3012, "", ""},
    {"SIT_TRIB_ESTADUAL", "090", kMarco2009, 0, "090", ""},
    {"SIT_TRIB_ESTADUAL", "", kMarco2009, 0, "", ""},
    {"SIT_TRIB_ESTADUAL", "390", kMarco2009, 3008, "390", ""},
    {"SIT_TRIB_IPI", "00", kMarco2009, 0, "00", ""},
    {"SIT_TRIB_IPI", "50", kMarco2009, 0, "50", ""},
    {"SIT_TRIB_IPI", "99", kMarco2009, 0, "99", ""},
    {"SIT_TRIB_IPI", "06", kMarco2009, 3009, "06", "06"},
    {"SIT_TRIB_IPI", "5", kMarco2009, 3009, "5", "5"},
    {"SIT_TRIB_PISPASEP", "01", kMarco2009, 0, "01", ""},
    {"SIT_TRIB_PISPASEP", "99", kMarco2009, 0, "99", ""},
    {"SIT_TRIB_PISPASEP", "05", kMarco2009, 3010, "05", ""},
    {"SIT_TRIB_PISPASEP", "1", kMarco2009, 3010, "1", ""},
    {"SIT_TRIB_PISPASEP", "75", kMarco2009, 3010, "75", ""},
    {"SIT_TRIB_COFINS", "56", kMarco2009, 0, "56", ""},
    {"SIT_TRIB_COFINS", "57", kMarco2009, 3011, "57", ""},
    {"NIVEL_CONTA", " 3 ", kMarco2009, 0, "3", ""},
    {"NIVEL_CONTA", "999", kMarco2009, 0, "999", ""},
    {"NIVEL_CONTA", "0", kMarco2009, 1060, "", ""},
    {"NIVEL_CONTA", "1000", kMarco2009, 1060, "", ""},
    {"COD_OCORRENCIA", " 8 ", kMarco2009, 0, "8", ""},
    {"COD_OCORRENCIA", "  ", kMarco2009, 0, "", ""},
    {"COD_OCORRENCIA", "9", kMarco2009, 1061, "9", ""},
    {"COD_OCORRENCIA", "x", kMarco2009, 1061, "x", ""},
    {"TIPO_FOLHA", "01", kMarco2009, 0, "1", ""},
    {"TIPO_FOLHA", " 007 ", kMarco2009, 0, "7", ""},
    {"TIPO_FOLHA", "0", kMarco2009, 1058, "0", ""},
    {"TIPO_FOLHA", "x", kMarco2009, 1058, "x", ""},
    {"CENTRALIZADOR", "2", kMarco2009, 0, "2", ""},
    {"CENTRALIZADOR", "3", kMarco2009, 1020, "3", ""},
    {"CENTRALIZADOR", "", kMarco2009, 1020, "", ""},
    {"CATEGORIA", "7", kMarco2009, 0, "7", ""},
    {"CATEGORIA", "11", kMarco2009, 0, "11", ""},
    {"CATEGORIA", "26", kMarco2009, 0, "26", ""},
    {"CATEGORIA", "8", kMarco2009, 1043, "8", ""},
    {"CATEGORIA", "27", kMarco2009, 1043, "27", ""},
    {"CFOP", "5102", kMarco2009, 0, "5102", ""},
    {"CFOP", "510", kMarco2009, 0, "510", ""},
    {"CFOP", "51", kMarco2009, 3005, "51", ""},
    {"CFOP", "ABCD", kMarco2009, 3006, "", ""},
    {"CEP", "70040010", kMarco2009, 0, "70040010", ""},
    {"CEP", "", kMarco2009, 0, "", ""},
    {"CEP", "00000000", kMarco2009, 1056, "00000000", ""},
    {"CEP", "7004001", kMarco2009, 1056, "7004001", ""},
    {"UF", "sp", kMarco2009, 0, "SP", ""},
    {"UF", "", kMarco2009, 0, "", ""},
    {"UF", "EX", kMarco2009, 1057, "EX", ""},
    {"UF", "SPX", kMarco2009, 1057, "SPX", ""},
    {"UF", "Sé", kMarco2009, 1057, "Sé", ""},
    {"UF_SIAFI", "ex", kMarco2009, 0, "EX", ""},
    {"UF_SIAFI", "XX", kMarco2009, 1057, "XX", ""},

    // ---- Years and months of competence
    {"ANO", "2009", kAno2009, 0, "2009", ""},
    {"ANO", " ", kAno2009, 1021, " ", ""},
    {"ANO", "0000", kAno2009, 1022, "0000", ""},
    {"ANO_NULO", "", kAno2009, 0, "", ""},
    {"ANO_NULO", "abcd", kAno2009, 1022, "abcd", ""},
    {"ANO_NO_PERIODO", "2009", kAno2009, 0, "2009", ""},
    {"ANO_NO_PERIODO", "", kAno2009, 0, "", ""},
    {"ANO_NO_PERIODO", "2010", kAno2009, 1023, "2010", ""},
    {"ANO_NO_PERIODO", "209", kAno2009, 1023, "209", ""},
    {"COMP", "132009", kAno2009, 0, "132009", ""},
    {"COMP", "012010", kAno2009, 0, "012010", ""},
    {"COMP", "01209", kAno2009, 1044, "01209", ""},
    {"COMP", "011979", kAno2009, 1045, "011979", ""},
    {"COMP", "002009", kAno2009, 1046, "002009", ""},
    {"COMP", "142009", kAno2009, 1046, "142009", ""},
    {"COMP", "é12009", kAno2009, 1046, "é12009", ""},  // six characters
    {"COMP_NO_PERIODO", "012009", kAno2009, 0, "012009", ""},
    {"COMP_NO_PERIODO", "132009", kAno2009, 0, "132009", ""},
    {"COMP_NO_PERIODO", "012010", kAno2009, 1047, "012010", ""},
    {"COMP_NO_PERIODO", "122008", kAno2009, 1047, "122008", ""},
    {"COMP_NO_PERIODO", "132009", kMarco2009, 1047, "132009", ""},  // month 13 only for a year ending in December
    {"MESANO_NO_PERIODO", "122009", kAno2009, 0, "122009", ""},
    {"MESANO_NO_PERIODO", "132009", kAno2009, 1046, "132009", ""},
    {"MESANO_NO_PERIODO", "032009", kMarco2009, 0, "032009", ""},
    {"MESANO_NO_PERIODO", "042009", kMarco2009, 1047, "042009", ""},
    {"MESANO_NO_PERIODO", "022009", kMarco2009, 1047, "022009", ""},

    // ---- Texts
    {"RETIRA_ACENTOS", "  Ação ótima  ", kMarco2009, 0, "ACAO ÓTIMA", ""},
    {"RETIRA_ACENTOS", "rua b", kMarco2009, 0, "RUA B", ""},
    {"RETIRA_ACENTOS", "€a …b œ š ž ÿ ß", kMarco2009, 0, "€A …B Œ Š Ž Ÿ ß", ""},
    {"RETIRA_ACENTOS", "   ", kMarco2009, 0, "   ", ""},  // never fails; blanks are left alone
    {"HISTORICO_EMPENHO", "  pago  ", kMarco2009, 0, "pago", ""},
    {"HISTORICO_EMPENHO", "  ", kMarco2009, 1059, "", ""},
    {"NORVA_CBO", "252210", kMarco2009, 0, "252210", ""},
    {"NORVA_CBO", " ", kMarco2009, 1066, " ", ""},
    {"NORVA_CARGO", "Contador", kMarco2009, 0, "Contador", ""},
    {"NORVA_CARGO", "", kMarco2009, 1067, "", ""},
    {"CPF_ABERTURA", "  ", kMarco2009, 0, "  ", ""},
    {"CPF_ABERTURA", "52998224725", kMarco2009, 1065, "52998224725", ""},
    {"E_MAIL", "fulano@empresa.com.br", kMarco2009, 0, "fulano@empresa.com.br", ""},
    {"E_MAIL", "", kMarco2009, 0, "", ""},
    {"E_MAIL", "fulano@empresa", kMarco2009, 1053, "fulano@empresa", ""},
    {"E_MAIL", "fulano.empresa", kMarco2009, 1053, "fulano.empresa", ""},
    {"FONE_FAX", "(61) 3412-0000 x12", kMarco2009, 0, "(61) 3412-0000 x12", ""},
    {"FONE_FAX", "", kMarco2009, 0, "", ""},
    {"FONE_FAX", "61/3412", kMarco2009, 1054, "61/3412", ""},
    {"FONE_FAX", "3412 é", kMarco2009, 1054, "3412 é", ""},

    // ---- Identity numbers
    {"CPF", "52998224725", kMarco2009, 0, "52998224725", ""},
    {"CPF", "  ", kMarco2009, 1024, "  ", ""},
    {"CPF", "529.982.247-25", kMarco2009, 1025, "529.982.247-25", ""},  // length before normalising
    {"CPF", "52998224726", kMarco2009, 1026, "52998224726", ""},
    {"CPF", "5299822472é", kMarco2009, 1026, "5299822472é", ""},  // 11 characters
    {"CPF", "11111111111", kMarco2009, 1026, "11111111111", ""},
    {"CPF_NULO", "", kMarco2009, 0, "", ""},
    {"CPF_NULO", "5299822472", kMarco2009, 1025, "5299822472", ""},
    {"PIS", "17033259504", kMarco2009, 0, "17033259504", ""},
    {"PIS", "", kMarco2009, 1027, "", ""},
    {"PIS", "1703325950", kMarco2009, 1028, "1703325950", ""},
    {"PIS", "17033259505", kMarco2009, 1029, "17033259505", ""},
    {"NIT", "17033259504", kMarco2009, 0, "17033259504", ""},
    {"NIT", " ", kMarco2009, 1027, " ", ""},
    {"NIT_NULO", "", kMarco2009, 0, "", ""},
    {"NIT_NULO", "17033259505", kMarco2009, 1029, "17033259505", ""},
    {"CEI", "111111111118", kMarco2009, 0, "111111111118", ""},
    {"CEI", "", kMarco2009, 1030, "", ""},
    {"CEI", "11111111118", kMarco2009, 1031, "11111111118", ""},
    {"CEI", "111111111115", kMarco2009, 1032, "111111111115", ""},
    {"CEI_NULO", "", kMarco2009, 0, "", ""},
    {"CEI_NULO", "001111111118", kMarco2009, 1032, "001111111118", ""},
    {"CNPJ", "11222333000181", kMarco2009, 0, "11222333000181", ""},
    {"CNPJ", "", kMarco2009, 1033, "", ""},
    {"CNPJ", "11.222.333/0001-81", kMarco2009, 1034, "11.222.333/0001-81", ""},
    {"CNPJ", "11222333000182", kMarco2009, 1035, "11222333000182", ""},
    {"CNPJ_NULO", "", kMarco2009, 0, "", ""},
    {"CNPJ_NULO", "00000000000000", kMarco2009, 1035, "00000000000000", ""},
    {"CNPJ_CPF_NTX15", "52998224725", kMarco2009, 0, "52998224725", ""},
    {"CNPJ_CPF_NTX15", "11222333000181", kMarco2009, 0, "11222333000181", ""},
    {"CNPJ_CPF_NTX15", "", kMarco2009, 0, "", ""},
    {"CNPJ_CPF_NTX15", "529982247250", kMarco2009, 3004, "529982247250", ""},
    {"CNPJ_CPF_NTX15", "52998224726", kMarco2009, 1026, "52998224726", ""},
    {"CNPJ_CPF_NTX15", "529.982.247-25", kMarco2009, 1035, "529.982.247-25", ""},  // 14 characters: a CNPJ
    {"CNPJ_MESMA_RAIZ_DECLARANTE", "11222333000262", kMarco2009, 0, "11222333000262", ""},
    {"CNPJ_MESMA_RAIZ_DECLARANTE", "11444777000161", kMarco2009, 3016, "11444777000161", ""},
    {"CNPJ_MESMA_RAIZ_DECLARANTE", "11222333000182", kMarco2009, 1035, "11222333000182", ""},
    {"CNPJ_MESMA_RAIZ_DECLARANTE", "", kMarco2009, 3016, "", ""},
    {"ESTAB_NA_LISTA", "11222333000181", kMarco2009, 0, "11222333000181", ""},
    {"ESTAB_NA_LISTA", "111111111118", kMarco2009, 0, "111111111118", ""},
    {"ESTAB_NA_LISTA", "", kMarco2009, 1049, "", ""},
    {"ESTAB_NA_LISTA", "1122233300018", kMarco2009, 1050, "1122233300018", ""},
    {"ESTAB_NA_LISTA", "11222333000182", kMarco2009, 1051, "11222333000182", ""},
    {"ESTAB_NA_LISTA", "111111111115", kMarco2009, 1052, "111111111115", ""},
    {"ESTAB_NULO", "", kMarco2009, 0, "", ""},
    {"ESTAB_NULO", "123", kMarco2009, 1050, "123", ""},

    // ---- Alphanumeric CNPJs (issued since July 2026): letters in the first
    //      twelve positions, upper case only
    {"CNPJ", "12ABC34501DE35", kMarco2009, 0, "12ABC34501DE35", ""},
    {"CNPJ", "12ABC34501DE36", kMarco2009, 1035, "12ABC34501DE36", ""},
    {"CNPJ", "12abc34501de35", kMarco2009, 1035, "12abc34501de35", ""},
    {"CNPJ_NULO", "12ABC34501DE35", kMarco2009, 0, "12ABC34501DE35", ""},
    {"CNPJ_CPF_NTX15", "12ABC34501DE35", kMarco2009, 0, "12ABC34501DE35", ""},
    {"CNPJ_MESMA_RAIZ_DECLARANTE", "12ABC34501DE35", kMarco2009, 3016, "12ABC34501DE35", ""},
    {"ESTAB_NA_LISTA", "12ABC34501DE35", kMarco2009, 0, "12ABC34501DE35", ""},
    {"ESTAB_NA_LISTA", "12ABC34501DE3A", kMarco2009, 1051, "12ABC34501DE3A", ""},
};

}  // namespace

// Every case through both forms: the rule named on each call, and the rule
// resolved once. Both must agree with the table.
TEST(ValidaCampo, Catalogo) {
    // One validator built over a TValidaNumeros declared before it serves every row, so all
    // per-row state is set again inside the loop.
    zot::TValidaNumeros numeros;
    zot::TValidaCampo valida(numeros);
    valida.CnpjDeclarante = kCnpjDeclarante;

    // The table mixes the month and the year periods, so both ends are set again for each row
    // rather than once.
    for (const auto& c : kCasos) {
        valida.DataInicial = c.periodo.inicio;
        // COMP_NO_PERIODO accepts month 13 only when DataFinal falls in December: "132009" passes
        // with the whole year and gets 1047 with March.
        valida.DataFinal = c.periodo.fim;
        // Rule and input, printed with each failing expectation so the row can be found in the
        // table.
        const std::string onde = std::string(c.regra) + " [" + c.valor + "]";

        std::string valor = c.valor;
        // Starts non-empty, so a row expecting "" shows that the call clears the observation on
        // entry even when the rule writes nothing.
        std::string observacao = "anterior";  // emptied on entry
        // Some rows show the order of checks: CPF "529.982.247-25" gets the length number 1025
        // because the length is taken before separators go, and CNPJ_CPF_NTX15 chooses CPF at 11
        // characters and CNPJ at 14, so that same formatted CPF is judged as a CNPJ (1035) and 12
        // characters get 3004.
        EXPECT_EQ(valida.ValidaCampo(c.regra, valor, observacao), c.numero) << onde;
        // Amount rows show when the value survives: NTX15_VALOR_MOEDA keeps "15,00" with 1064 and
        // "-1" with 1063, but empties "abc", "15.00", "1E999" and "inf"; RETIRA_ACENTOS trims,
        // upper-cases and drops marks from some letters, turning "  Ação ótima  " into "ACAO
        // ÓTIMA", and leaves an all-blank value alone.
        EXPECT_EQ(valor, c.valorFinal) << onde;
        // NTX15_MODELO_DOCTO and SIT_TRIB_IPI copy a rejected input here while also keeping it in
        // the value, as "5" and "06" show.
        EXPECT_EQ(observacao, c.observacao) << onde;

        // The overload taking a resolved TRegraCampo must agree with the one taking the text on
        // every row, the list and unknown-name rows included.
        const zot::TRegraCampo compilada = zot::CompilaRegra(c.regra);
        // The first call may have changed both strings, so they go back to their starting contents
        // before the second run.
        valor = c.valor;
        observacao = "anterior";
        // The "(compiled)" suffix tells a failure on this path apart from one on the named path.
        EXPECT_EQ(valida.ValidaCampo(compilada, valor, observacao), c.numero) << onde << " (compiled)";
        EXPECT_EQ(valor, c.valorFinal) << onde << " (compiled)";
        EXPECT_EQ(observacao, c.observacao) << onde << " (compiled)";
    }
}

// A declarant with an alphanumeric CNPJ: its root has letters, and a branch
// of the same root passes while the root written in lower case does not.
TEST(ValidaCampo, RaizAlfanumericaDoDeclarante) {
    // The declarant's CNPJ has letters in its root, which is compared exactly as written:
    // "12abc345000269" gets 3016 as another root rather than a check-digit number, so the root is
    // checked before the digits, while "12ABC345000268", same root with wrong digits, gets 1035.
    zot::TValidaNumeros numeros;
    zot::TValidaCampo valida(numeros);
    valida.CnpjDeclarante = "12ABC34501DE35";
    struct Caso { std::string valor; std::int16_t numero; };
    const Caso casos[] = {
        {"12ABC345000269", 0},     // same root, branch 0002
        {"12ABC34501DE35", 0},
        {"12ABC345000268", 1035},  // same root, wrong check digits
        {"12abc345000269", 3016},  // the root compared as it is written
        {"11222333000181", 3016},
    };
    // Each value is a fresh copy, so the check below can show that this rule never rewrites its
    // input, whatever it returns.
    for (const auto& c : casos) {
        std::string valor = c.valor;
        std::string observacao;
        EXPECT_EQ(valida.ValidaCampo("CNPJ_MESMA_RAIZ_DECLARANTE", valor, observacao), c.numero) << c.valor;
        EXPECT_EQ(valor, c.valor);
    }
}

// The published catalogue names every rule once, in the order of TipoRegra,
// and each name resolves to its rule.
TEST(ValidaCampo, CatalogoPublicadoResolveCadaNome) {
    // Pairs of rule name and TipoRegra, in the order the catalogue gives them.
    const auto catalogo = zot::CatalogoRegras();
    // Counting starts at Lista, which no entry carries; each entry must hold the next enum value,
    // so the names follow TipoRegra order with no gap and no repeat.
    auto esperado = static_cast<int>(zot::TipoRegra::Lista);
    for (const auto& [nome, tipo] : catalogo) {
        EXPECT_EQ(static_cast<int>(tipo), ++esperado) << nome;
        // Resolving the name through CompilaRegra must give back the very type listed beside it.
        EXPECT_EQ(zot::CompilaRegra(nome).tipo, tipo) << nome;
    }
    // The last entry must be UF_SIAFI; an empty catalogue leaves the counter at Lista and fails
    // here.
    EXPECT_EQ(esperado, static_cast<int>(zot::TipoRegra::UF_SIAFI));
}
