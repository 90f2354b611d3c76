#pragma once
// The field rules of the record importer.
//
// Every layout field names a rule (or a list of allowed values). For each
// value of each line the importer asks TValidaCampo::ValidaCampo, which
// answers 0 when the value passes or a message number, may normalise or clear
// the value, and may leave a short observation next to the number. Whether
// the number is an error or a warning is the importer's business.
//
// Values are UTF-8; lengths count characters as the files count them (one
// Windows-1252 byte, one character).
//
// The importer resolves each field's rule once with CompilaRegra and applies
// the compiled rule to every value: no rule name is compared and nothing is
// allocated for a value that passes.
#include "engine/LeituraValores.h"
#include "engine/ValidaNumeros.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

enum class TipoRegra : std::uint8_t {
    Nenhuma,  // empty or unknown rule name: every value passes
    Lista,    // ;value;value;...; : the value must be one of them
    NUM_DOCTO_FISCAL,
    NUM_DOCTO_REFERENCIA,
    DATA_ANTERIOR_PERIODO_FINAL,
    NTX15_DATA_EMISSAO,
    NTX15_CTB_DT_LANCAMENTO,
    NTX15_CTB_DT_SLD_INICIAL,
    GENERIC_DATA_NO_PERIODO,
    NTX15_DATA_NO_PERIODO,
    DATA_ADMISSAO,
    DATA_PAGTO_FOLHA,
    DATA_NO_PERIODO_INFORMADO,
    VALOR_MOEDA_POSITIVO,
    NTX15_VALOR_MOEDA,
    NTX15_VALOR_POSITIVO,
    ALIQUOTA_NTX15,
    NTX15_NCM,
    NTX15_MODELO_DOCTO,
    SIT_TRIB_ESTADUAL,
    SIT_TRIB_IPI,
    SIT_TRIB_PISPASEP,
    SIT_TRIB_COFINS,
    RETIRA_ACENTOS,
    CNPJ_CPF_NTX15,
    CNPJ_MESMA_RAIZ_DECLARANTE,
    NIVEL_CONTA,
    HISTORICO_EMPENHO,
    COD_OCORRENCIA,
    VALOR_POSITIVO,
    TIPO_FOLHA,
    CENTRALIZADOR,
    ANO,
    ANO_NULO,
    ANO_NO_PERIODO,
    CPF_ABERTURA,
    CPF,
    CPF_NULO,
    PIS,
    NIT,
    NIT_NULO,
    CEI,
    CEI_NULO,
    CNPJ,
    CNPJ_NULO,
    DT_ATUALIZACAO,
    CATEGORIA,
    COMP,
    COMP_NO_PERIODO,
    MESANO_NO_PERIODO,
    NORVA_CBO,
    NORVA_CARGO,
    ESTAB_NA_LISTA,
    ESTAB_NULO,
    E_MAIL,
    FONE_FAX,
    INTEIRO_MAIOR_QUE_ZERO,
    CEP,
    CFOP,
    UF,
    UF_SIAFI,
};

// A rule name of the catalogue and the rule it names.
struct NomeRegra {
    std::string_view nome;
    TipoRegra tipo;
};

// The catalogue: one name for every rule after Lista, in the order of
// TipoRegra. Layout fields name their rules with these.
std::span<const NomeRegra> CatalogoRegras();

// A rule name resolved once per layout field.
struct TRegraCampo {
    TipoRegra tipo = TipoRegra::Nenhuma;
    bool checaData = false;            // the name begins with "DATA_": common date check first
    std::vector<std::string> valores;  // the allowed values of a list rule
};

// Resolves a rule name (letter case counts). A text containing ";" is a list
// of allowed values; a name the catalogue does not know accepts every value.
TRegraCampo CompilaRegra(std::string_view regra);

class TValidaCampo {
public:
    // The check-digit component is the importer's; it must outlive this object.
    explicit TValidaCampo(TValidaNumeros& validaNumeros) : validaNumeros_(validaNumeros) {}

    // Period of the file (both days included) and the declaring company.
    std::chrono::year_month_day DataInicial = kDataZero;
    std::chrono::year_month_day DataFinal = kDataZero;
    std::string CnpjDeclarante;

    // 0 when the value passes, else the message number. The observation is
    // emptied on entry and filled by the rules that say what was wrong.
    std::int16_t ValidaCampo(std::string_view regra, std::string& valor, std::string& observacao);
    std::int16_t ValidaCampo(const TRegraCampo& regra, std::string& valor, std::string& observacao);

private:
    std::int16_t AplicaRegra(const TRegraCampo& regra, std::string& valor, std::string& observacao);
    struct TNumeroIdentidade;
    std::int16_t ChecaIdentidade(const TNumeroIdentidade& numero, bool aceitaVazio, std::string& valor);
    bool DigitosConferem(std::string_view tipoNumero, std::string& valor);
    std::int16_t ChecaCompetencia(TipoRegra tipo, std::string_view valor) const;
    bool NoPeriodo(std::chrono::year_month_day data) const;

    TValidaNumeros& validaNumeros_;
};

}  // namespace zot
