/*
 * Compiles a field's rule name into a TRegraCampo and applies it to one value, answering 0 or a
 * message number. CompilaRegra reads a text holding ";" as a list of allowed values, looks any
 * other name up in kCatalogo, and flags names starting with "DATA_" for a shared date pre-check.
 * ValidaCampo runs that pre-check, then AplicaRegra's switch runs the rule's own test. A rule may
 * trim, rewrite or clear the value and may copy the refused text into the observation. Period
 * rules read DataInicial, DataFinal and CnpjDeclarante; identity rules share one TValidaNumeros,
 * set with a kind and then a number before its verdict is read.
 */
#include "engine/ValidaCampo.h"

#include "common/Codificacao.h"
#include "common/Maiusculas.h"
#include "common/SiglasUF.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zot {

using std::chrono::year_month_day;

namespace {

// ---- Texts as the files count them (one character, one Windows-1252 byte) --

// `quantidade` characters from character `inicio` (1-based), shorter when the
// text ends first.
std::string_view Copia(std::string_view t, std::size_t inicio, std::size_t quantidade) {
    // Skips the first inicio-1 characters by their byte length, so inicio counts from 1:
    // Copia("032024", 3, 4) drops "03" and returns "2024".
    t.remove_prefix(PrimeirosCaracteres(t, inicio - 1).size());
    return PrimeirosCaracteres(t, quantidade);
}

void AparaNoLugar(std::string& v) {
    const std::string_view aparado = Apara(v);
    // The offset comes from the view's pointer, which relies on Apara returning a view into v
    // itself.
    const auto inicio = static_cast<std::size_t>(aparado.data() - v.data());
    const std::size_t tamanho = aparado.size();
    // The tail is erased first so that inicio still indexes the untouched head; erasing the head
    // first would shift the tail's position.
    v.erase(inicio + tamanho);
    v.erase(0, inicio);
}

// RetiraAcentos letter by letter, in place: its letters are two-byte UTF-8
// sequences (lead byte C3) that become one byte or stay, and a text that short
// needs no allocation.
void RetiraAcentosNoLugar(std::string& v) {
    // escrito never overtakes i, because each step writes no more bytes than it reads, so the
    // output can overwrite the input.
    std::size_t escrito = 0;
    for (std::size_t i = 0; i < v.size();) {
        // A C3 byte at the very end has no second byte and falls to the plain copy below.
        if (static_cast<unsigned char>(v[i]) == 0xC3 && i + 1 < v.size()) {
            for (char c : RetiraAcentos(std::string_view(v).substr(i, 2))) v[escrito++] = c;
            i += 2;
        } else {
            v[escrito++] = v[i++];
        }
    }
    // Cuts off the bytes freed by letters that shrank from two bytes to one.
    v.resize(escrito);
}

// ---- Lists of allowed values ----------------------------------------------

// The values written between two ";" of ";value;value;...;".
std::vector<std::string> SeparaLista(std::string_view lista) {
    std::vector<std::string> valores;
    // Text before the first ";" and after the last one is ignored; ";a;;b;" gives "a", "" and "b",
    // so an empty allowed value can occur.
    std::size_t inicio = lista.find(';');
    while (inicio != std::string_view::npos) {
        const std::size_t fim = lista.find(';', inicio + 1);
        if (fim == std::string_view::npos) break;
        valores.emplace_back(lista.substr(inicio + 1, fim - inicio - 1));
        inicio = fim;
    }
    return valores;
}

bool NaLista(std::string_view valor, const std::vector<std::string>& lista) {
    // Exact byte comparison: letter case and surrounding spaces make a value differ.
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

const std::vector<std::string>& ModelosDocumento() {
    // Split on first call and kept for the program's life; forms such as "1" and "01" are both
    // listed, so the value is matched without padding.
    static const std::vector<std::string> lista = SeparaLista(
        ";1;2;3;4;6;7;8;9;01;1A;1B;02;2B;2C;2D;2E;03;04;06;07;08;8B;09;10;11;13;14;15;16;17;18;"
        "20;21;22;23;24;25;26;27;28;29;30;55;57;59;60;65;98;");
    return lista;
}

// ---- Numbers and dates --------------------------------------------------------

bool Entre(std::int64_t n, std::int64_t de, std::int64_t ate) { return n >= de && n <= ate; }

// A date of the files, or the zero date when the text is not one.
year_month_day DataOuZero(std::string_view valor) { return LeDataDdMmAaaa(valor).value_or(kDataZero); }

// Length 8 and a date other than the zero date.
bool DataInformada(std::string_view valor) {
    // Both tests are needed: eight characters that are not a date also read as kDataZero and fail
    // the second test.
    return ContaCaracteresUtf8(valor) == 8 && DataOuZero(valor) != kDataZero;
}

// A small text built on the stack: the year (4 digits) or year and month.
struct TextoCurto {
    // Sixteen bytes hold a four-digit year plus a two-digit month with room to spare.
    std::array<char, 16> c{};
    std::size_t n = 0;
    std::string_view Ver() const { return {c.data(), n}; }
};

void AcrescentaNumero(TextoCurto& t, int numero, int digitos) {
    std::array<char, 12> bruto{};
    // An int needs at most eleven characters (sign and ten digits), which fits the twelve of
    // bruto.
    const auto fim = std::to_chars(bruto.data(), bruto.data() + bruto.size(), numero).ptr;
    const auto tamanho = static_cast<int>(fim - bruto.data());
    // Pads with zeros up to digitos: year 987 with 4 digits becomes "0987"; a longer number is
    // written whole.
    for (int i = tamanho; i < digitos; ++i) t.c[t.n++] = '0';
    for (const char* p = bruto.data(); p != fim; ++p) t.c[t.n++] = *p;
}

// Four-digit year text, so that years compare as texts in the same order as numbers.
TextoCurto TextoAno(year_month_day data) {
    TextoCurto t;
    AcrescentaNumero(t, static_cast<int>(data.year()), 4);
    return t;
}

// The month is passed apart from the date so that a caller can write 13 for a period ending in
// December.
TextoCurto TextoAnoMes(year_month_day data, unsigned mes) {
    TextoCurto t = TextoAno(data);
    AcrescentaNumero(t, static_cast<int>(mes), 2);
    return t;
}

}  // namespace

// ---- Resolving a rule name ------------------------------------------------------

namespace {

// Built at compile time and searched linearly by CompilaRegra; the lambda only scopes the `using
// enum`.
constexpr auto kCatalogo = [] {
    using enum TipoRegra;
    return std::to_array<NomeRegra>({
        {"NUM_DOCTO_FISCAL", NUM_DOCTO_FISCAL},
        {"NUM_DOCTO_REFERENCIA", NUM_DOCTO_REFERENCIA},
        {"DATA_ANTERIOR_PERIODO_FINAL", DATA_ANTERIOR_PERIODO_FINAL},
        {"NTX15_DATA_EMISSAO", NTX15_DATA_EMISSAO},
        {"NTX15_CTB_DT_LANCAMENTO", NTX15_CTB_DT_LANCAMENTO},
        {"NTX15_CTB_DT_SLD_INICIAL", NTX15_CTB_DT_SLD_INICIAL},
        {"GENERIC_DATA_NO_PERIODO", GENERIC_DATA_NO_PERIODO},
        {"NTX15_DATA_NO_PERIODO", NTX15_DATA_NO_PERIODO},
        {"DATA_ADMISSAO", DATA_ADMISSAO},
        {"DATA_PAGTO_FOLHA", DATA_PAGTO_FOLHA},
        {"DATA_NO_PERIODO_INFORMADO", DATA_NO_PERIODO_INFORMADO},
        {"VALOR_MOEDA_POSITIVO", VALOR_MOEDA_POSITIVO},
        {"NTX15_VALOR_MOEDA", NTX15_VALOR_MOEDA},
        {"NTX15_VALOR_POSITIVO", NTX15_VALOR_POSITIVO},
        {"ALIQUOTA_NTX15", ALIQUOTA_NTX15},
        {"NTX15_NCM", NTX15_NCM},
        {"NTX15_MODELO_DOCTO", NTX15_MODELO_DOCTO},
        {"SIT_TRIB_ESTADUAL", SIT_TRIB_ESTADUAL},
        {"SIT_TRIB_IPI", SIT_TRIB_IPI},
        {"SIT_TRIB_PISPASEP", SIT_TRIB_PISPASEP},
        {"SIT_TRIB_COFINS", SIT_TRIB_COFINS},
        {"RETIRA_ACENTOS", RETIRA_ACENTOS},
        {"CNPJ_CPF_NTX15", CNPJ_CPF_NTX15},
        {"CNPJ_MESMA_RAIZ_DECLARANTE", CNPJ_MESMA_RAIZ_DECLARANTE},
        {"NIVEL_CONTA", NIVEL_CONTA},
        {"HISTORICO_EMPENHO", HISTORICO_EMPENHO},
        {"COD_OCORRENCIA", COD_OCORRENCIA},
        {"VALOR_POSITIVO", VALOR_POSITIVO},
        {"TIPO_FOLHA", TIPO_FOLHA},
        {"CENTRALIZADOR", CENTRALIZADOR},
        {"ANO", ANO},
        {"ANO_NULO", ANO_NULO},
        {"ANO_NO_PERIODO", ANO_NO_PERIODO},
        {"CPF_ABERTURA", CPF_ABERTURA},
        {"CPF", CPF},
        {"CPF_NULO", CPF_NULO},
        {"PIS", PIS},
        {"NIT", NIT},
        {"NIT_NULO", NIT_NULO},
        {"CEI", CEI},
        {"CEI_NULO", CEI_NULO},
        {"CNPJ", CNPJ},
        {"CNPJ_NULO", CNPJ_NULO},
        {"DT_ATUALIZACAO", DT_ATUALIZACAO},
        {"CATEGORIA", CATEGORIA},
        {"COMP", COMP},
        {"COMP_NO_PERIODO", COMP_NO_PERIODO},
        {"MESANO_NO_PERIODO", MESANO_NO_PERIODO},
        {"NORVA_CBO", NORVA_CBO},
        {"NORVA_CARGO", NORVA_CARGO},
        {"ESTAB_NA_LISTA", ESTAB_NA_LISTA},
        {"ESTAB_NULO", ESTAB_NULO},
        {"E_MAIL", E_MAIL},
        {"FONE_FAX", FONE_FAX},
        {"INTEIRO_MAIOR_QUE_ZERO", INTEIRO_MAIOR_QUE_ZERO},
        {"CEP", CEP},
        {"CFOP", CFOP},
        {"UF", UF},
        {"UF_SIAFI", UF_SIAFI},
    });
}();
// One name for every rule after Lista.
static_assert(kCatalogo.size() ==
              static_cast<std::size_t>(TipoRegra::UF_SIAFI) - static_cast<std::size_t>(TipoRegra::Lista));

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const NomeRegra> CatalogoRegras() { return kCatalogo; }

TRegraCampo CompilaRegra(std::string_view regra) {
    TRegraCampo r;
    // An empty name compiles to Nenhuma, which passes every value.
    if (regra.empty()) return r;
    // Any ";" makes the whole text a list, checked before catalogue names.
    if (regra.find(';') != std::string_view::npos) {
        r.tipo = TipoRegra::Lista;
        r.valores = SeparaLista(regra);
        return r;
    }
    // Set from the name itself, so an unknown name starting with "DATA_" still gets the date
    // pre-check although its tipo stays Nenhuma.
    r.checaData = regra.starts_with("DATA_");
    // Exact, case-sensitive match; no match leaves Nenhuma.
    for (const auto& [nome, tipo] : kCatalogo) {
        if (nome == regra) {
            r.tipo = tipo;
            break;
        }
    }
    return r;
}

// ---- Applying a rule ----------------------------------------------------------

// What tells the identity numbers apart: the component's kind, the length
// and the three message numbers (empty, wrong length, wrong check digits).
struct TValidaCampo::TNumeroIdentidade {
    std::string_view tipo;
    std::size_t tamanho;
    std::int16_t vazio, tamanhoErrado, digitosErrados;
};

namespace {
// The kinds handed to TValidaNumeros::SetTipo, matching the kinds its Verifica tests.
constexpr std::string_view kTipoCpf = "CPF", kTipoPis = "PIS", kTipoCei = "CEI", kTipoCnpj = "CNPJ";
}  // namespace

std::int16_t TValidaCampo::ValidaCampo(std::string_view regra, std::string& valor, std::string& observacao) {
    // Compiles the name on every call, and a list rule allocates its values each time; the
    // compiled overload avoids this for repeated values.
    return ValidaCampo(CompilaRegra(regra), valor, observacao);
}

std::int16_t TValidaCampo::ValidaCampo(const TRegraCampo& regra, std::string& valor, std::string& observacao) {
    // Cleared first, so a rule that leaves no observation returns it empty.
    observacao.clear();
    // Common date check of the "DATA_" rules: a value that is not a date never
    // reaches the rule's own check.
    if (regra.checaData && !valor.empty()) {
        // Length in characters: "1012024" has seven and gets 1038 with the value cleared. An empty
        // value skips this block and reaches the rule itself.
        if (ContaCaracteresUtf8(valor) != 8) {
            valor.clear();
            return 1038;
        }
        const auto data = LeDataDdMmAaaa(valor);
        // A text that reads as a date before kDataZero is refused like one that is no date.
        if (!data || *data < kDataZero) {
            valor.clear();
            return 1039;
        }
    }
    return AplicaRegra(regra, valor, observacao);
}

bool TValidaCampo::NoPeriodo(year_month_day data) const { return data >= DataInicial && data <= DataFinal; }

// Sets the component's kind and number; when the check digits fit, the value
// becomes the number without ".", "/" and "-".
bool TValidaCampo::DigitosConferem(std::string_view tipoNumero, std::string& valor) {
    // The kind goes first so that the verdict read is the one SetNumero computes with the new
    // kind; SetTipo alone may re-check the number left from the previous call.
    validaNumeros_.SetTipo(tipoNumero);
    validaNumeros_.SetNumero(valor);
    if (!validaNumeros_.Valido()) return false;
    // On success the value is replaced with the component's number.
    valor = validaNumeros_.Numero();
    return true;
}

std::int16_t TValidaCampo::ChecaIdentidade(const TNumeroIdentidade& numero, bool aceitaVazio, std::string& valor) {
    // Only spaces count as empty; the _NULO callers pass it, the others get vazio. The value
    // itself is not trimmed.
    if (Apara(valor).empty()) return aceitaVazio ? 0 : numero.vazio;
    // The length is that of the value as it came, separators included.
    if (ContaCaracteresUtf8(valor) != numero.tamanho) return numero.tamanhoErrado;
    return DigitosConferem(numero.tipo, valor) ? 0 : numero.digitosErrados;
}

// Month of competence mmyyyy (COMP, COMP_NO_PERIODO, MESANO_NO_PERIODO).
std::int16_t TValidaCampo::ChecaCompetencia(TipoRegra tipo, std::string_view valor) const {
    if (ContaCaracteresUtf8(valor) != 6) return 1044;
    // Layout mmyyyy: "132023" gives month "13" and year "2023".
    const std::string_view ano = Copia(valor, 3, 4);
    const std::string_view mes = Copia(valor, 1, 2);
    // An unreadable year reads as 0 and gets 1045.
    if (LeInteiro(ano).value_or(0) < 1980) return 1045;
    const int maiorMes = tipo == TipoRegra::MESANO_NO_PERIODO ? 12 : 13;  // 13: the thirteenth salary
    if (!Entre(LeInteiro(mes).value_or(0), 1, maiorMes)) return 1046;
    if (tipo == TipoRegra::COMP) return 0;

    // Compared as texts yyyymm; a period ending in December also takes month 13.
    TextoCurto anoMes;
    // Both parts read as numbers above, so they are ASCII: six bytes at most.
    for (std::string_view parte : {ano, mes})
        for (char c : parte) anoMes.c[anoMes.n++] = c;
    // Example: a period from 2023-03-10 to 2023-12-31 gives bounds "202303" and "202313"; "132023"
    // becomes "202313" and passes, "022023" becomes "202302" and gets 1047.
    const unsigned mesFinal = static_cast<unsigned>(DataFinal.month());
    const TextoCurto inicio = TextoAnoMes(DataInicial, static_cast<unsigned>(DataInicial.month()));
    const TextoCurto fim = TextoAnoMes(DataFinal, mesFinal == 12 ? 13 : mesFinal);
    if (anoMes.Ver() < inicio.Ver() || anoMes.Ver() > fim.Ver()) return 1047;
    return 0;
}

std::int16_t TValidaCampo::AplicaRegra(const TRegraCampo& regra, std::string& valor, std::string& observacao) {
    // Message numbers in the order empty, wrong length, wrong check digits.
    static constexpr TNumeroIdentidade kCpf{kTipoCpf, 11, 1024, 1025, 1026};
    static constexpr TNumeroIdentidade kPis{kTipoPis, 11, 1027, 1028, 1029};
    static constexpr TNumeroIdentidade kCei{kTipoCei, 12, 1030, 1031, 1032};
    static constexpr TNumeroIdentidade kCnpj{kTipoCnpj, 14, 1033, 1034, 1035};

    // Keeps the offending value as the observation and clears it.
    auto recusaGuardando = [&](std::int16_t numero) {
        // Copies before clearing, so the observation keeps the refused text.
        observacao = valor;
        valor.clear();
        return numero;
    };
    // Clears without an observation; cases that return a bare number keep the value as it came.
    auto recusaLimpando = [&](std::int16_t numero) {
        valor.clear();
        return numero;
    };

    using enum TipoRegra;
    switch (regra.tipo) {
    case Nenhuma:
        return 0;

    case Lista:
        return NaLista(valor, regra.valores) ? 0 : recusaLimpando(1048);

    case NUM_DOCTO_FISCAL:
        // An unreadable number reads as 0 and is refused like zero; the value is kept.
        return LeInteiro(valor).value_or(0) >= 1 ? 0 : 3002;

    case NUM_DOCTO_REFERENCIA: {
        // Unreadable reads as -1 and is refused; zero means no reference and is blanked, so "000"
        // becomes empty.
        const std::int32_t n = LeInteiro(valor).value_or(-1);
        if (n < 0) return 3002;
        if (n == 0) valor.clear();
        return 0;
    }

    // ---- Dates --------------------------------------------------------------

    case DATA_ANTERIOR_PERIODO_FINAL:
        // An empty value skips the date pre-check and reads here as kDataZero.
        return DataOuZero(valor) > DataFinal ? 3007 : 0;

    case DATA_ADMISSAO:
        return DataOuZero(valor) > DataFinal ? 1041 : 0;

    case DATA_PAGTO_FOLHA: {
        const year_month_day data = DataOuZero(valor);
        // An empty value reads as the zero date and gets 1068, not 1042.
        if (data == kDataZero) return 1068;
        return data < DataInicial ? 1042 : 0;
    }

    case DATA_NO_PERIODO_INFORMADO: {
        const year_month_day data = DataOuZero(valor);
        // The same number the pre-check gives for a value that is not a date.
        if (data == kDataZero) return 1039;
        return NoPeriodo(data) ? 0 : 1040;
    }

    case NTX15_DATA_EMISSAO:
        // "> kDataZero" also turns away dates that read before it.
        if (ContaCaracteresUtf8(valor) == 8 && DataOuZero(valor) > kDataZero) return 0;
        return recusaGuardando(3015);

    case NTX15_CTB_DT_LANCAMENTO:
    case NTX15_CTB_DT_SLD_INICIAL:
        if (!DataInformada(valor)) return recusaGuardando(1039);
        if (NoPeriodo(DataOuZero(valor))) return 0;
        // Both rules share the test and differ only in the number returned.
        return regra.tipo == NTX15_CTB_DT_LANCAMENTO ? 3334 : 3335;

    case GENERIC_DATA_NO_PERIODO: {
        if (!DataInformada(valor)) return recusaGuardando(1039);
        const year_month_day data = DataOuZero(valor);
        // Before the start and after the end get different numbers.
        if (data < DataInicial) return 3503;
        return data > DataFinal ? 3504 : 0;
    }

    case NTX15_DATA_NO_PERIODO:
        if (!DataInformada(valor)) return recusaGuardando(3015);
        return NoPeriodo(DataOuZero(valor)) ? 0 : 3003;

    case DT_ATUALIZACAO:
        // Both failures clear the value.
        if (ContaCaracteresUtf8(valor) != 8) return recusaLimpando(1036);
        return DataOuZero(valor) > kDataZero ? 0 : recusaLimpando(1037);

    case COMP:
    case COMP_NO_PERIODO:
    case MESANO_NO_PERIODO:
        return ChecaCompetencia(regra.tipo, valor);

    case ANO:
    case ANO_NULO:
    case ANO_NO_PERIODO: {
        // A blank year is required only by ANO.
        if (Apara(valor).empty()) return regra.tipo == ANO ? 1021 : 0;
        // Zero or unreadable gets 1022 and keeps the value.
        if (LeInteiro(valor).value_or(0) == 0) return 1022;
        if (regra.tipo != ANO_NO_PERIODO) return 0;
        const std::string_view ano = valor;
        // Compared as four-digit texts: bounds for 2022-07-01 to 2023-06-30 are "2022" and "2023",
        // so "2024" gets 1023.
        return ano < TextoAno(DataInicial).Ver() || ano > TextoAno(DataFinal).Ver() ? 1023 : 0;
    }

    // ---- Amounts --------------------------------------------------------------

    case VALOR_MOEDA_POSITIVO:
    case NTX15_VALOR_MOEDA:
    case NTX15_VALOR_POSITIVO:
    case ALIQUOTA_NTX15: {
        const auto numero = LeNumero(valor);
        // Unreadable clears the value; a negative amount keeps it and returns the same number.
        if (!numero) return recusaLimpando(1063);
        if (*numero < 0) return 1063;
        // The fixed-width amounts carry implied decimals only.
        if (regra.tipo != VALOR_MOEDA_POSITIVO && valor.find_first_of(",.") != std::string::npos) return 1064;
        return 0;
    }

    case VALOR_POSITIVO: {
        // Trimmed in place, so the stored value also loses its spaces.
        AparaNoLugar(valor);
        const auto numero = LeNumero(valor);
        if (!numero) return recusaLimpando(1063);
        return *numero < 0 ? 1062 : 0;
    }

    case INTEIRO_MAIOR_QUE_ZERO: {
        // Empty passes, as does zero; only unreadable text (cleared) and negatives (kept) are
        // refused.
        if (valor.empty()) return 0;
        const auto numero = LeInteiro64(valor);
        if (!numero) return recusaLimpando(1055);
        return *numero < 0 ? 1055 : 0;
    }

    // ---- Codes ----------------------------------------------------------------

    case NTX15_NCM: {
        const std::string_view aparado = Apara(valor);
        if (aparado.empty()) return 3013;
        // Reads the trimmed view but leaves the value as it came unless refused.
        return LeInteiro(aparado).value_or(0) == 0 ? recusaLimpando(3014) : 0;
    }

    case NTX15_MODELO_DOCTO:
        if (NaLista(valor, ModelosDocumento())) return 0;
        // The value stays; only the observation repeats it.
        observacao = valor;
        return 3012;

    case SIT_TRIB_ESTADUAL:
        // Only the first byte is tested: "2X" passes, as does an empty value.
        return valor.empty() || valor[0] == '0' || valor[0] == '1' || valor[0] == '2' ? 0 : 3008;

    case SIT_TRIB_IPI: {
        // Exactly two characters are required, so "5" reads as -1 and fails while "05" passes.
        const std::int32_t n = ContaCaracteresUtf8(valor) == 2 ? LeInteiro(valor).value_or(-1) : -1;
        if (Entre(n, 0, 5) || Entre(n, 49, 55) || n == 99) return 0;
        observacao = valor;
        return 3009;
    }

    case SIT_TRIB_PISPASEP:
    case SIT_TRIB_COFINS: {
        const std::int32_t n = ContaCaracteresUtf8(valor) == 2 ? LeInteiro(valor).value_or(-1) : -1;
        // Example: "50" and "99" pass; "05" and "75" fall outside and fail.
        const bool valida = Entre(n, 1, 4) || Entre(n, 6, 9) || Entre(n, 49, 56) || Entre(n, 60, 67) ||
                            Entre(n, 70, 74) || n == 95 || n == 98 || n == 99;
        if (valida) return 0;
        return regra.tipo == SIT_TRIB_PISPASEP ? 3010 : 3011;
    }

    case NIVEL_CONTA:
        AparaNoLugar(valor);
        // Trimmed first; anything outside 1..999, unreadable included, clears the value.
        return Entre(LeInteiro(valor).value_or(0), 1, 999) ? 0 : recusaLimpando(1060);

    case COD_OCORRENCIA:
        AparaNoLugar(valor);
        // Unreadable reads as 99, outside 0..8, so it gets 1061; blank after trimming passes.
        return valor.empty() || Entre(LeInteiro(valor).value_or(99), 0, 8) ? 0 : 1061;

    case TIPO_FOLHA: {
        AparaNoLugar(valor);
        const std::int32_t n = LeInteiro(valor).value_or(0);
        // Zero or unreadable gets 1058 and keeps the trimmed value.
        if (n == 0) return 1058;
        std::array<char, 12> texto{};
        const auto fim = std::to_chars(texto.data(), texto.data() + texto.size(), n).ptr;
        // "007" is stored as "7".
        valor.assign(texto.data(), fim);  // leading zeros dropped
        return 0;
    }

    case CENTRALIZADOR:
        // Unreadable reads as 99 and fails.
        return Entre(LeInteiro(valor).value_or(99), 0, 2) ? 0 : 1020;

    case CATEGORIA: {
        const std::int32_t n = LeInteiro(valor).value_or(99);
        return Entre(n, 0, 7) || Entre(n, 11, 26) ? 0 : 1043;
    }

    case CFOP: {
        const std::size_t tamanho = ContaCaracteresUtf8(valor);
        if (tamanho != 3 && tamanho != 4) return 3005;
        // -1 marks unreadable text; the text "-1" itself has two characters and never gets here.
        return LeInteiro(valor).value_or(-1) == -1 ? recusaLimpando(3006) : 0;
    }

    case CEP:
        if (valor.empty()) return 0;
        // Eight characters and not zero: "00000000" gets 1056.
        return ContaCaracteresUtf8(valor) == 8 && LeInteiro64(valor).value_or(0) != 0 ? 0 : 1056;

    case UF:
    case UF_SIAFI: {
        if (valor.empty()) return 0;
        // Bytes equal characters here because the text is checked to be ASCII.
        if (valor.size() != 2 || !SomenteAscii(valor)) return 1057;  // the states are two ASCII letters
        const std::array<char, 2> sigla{MaiusculaAscii(valor[0]), MaiusculaAscii(valor[1])};
        const std::string_view procurada{sigla.data(), sigla.size()};
        // SIAFI also takes EX, abroad.
        if (!EhSiglaUF(procurada) && !(regra.tipo == UF_SIAFI && procurada == "EX")) return 1057;
        // The value is stored upper-case: "sp" becomes "SP".
        valor.assign(procurada);
        return 0;
    }

    // ---- Texts ----------------------------------------------------------------

    case RETIRA_ACENTOS:
        // A blank value is left untouched, spaces included.
        if (Apara(valor).empty()) return 0;
        // Accents go first, then spaces, then letter case.
        RetiraAcentosNoLugar(valor);
        AparaNoLugar(valor);
        MaiusculasComAcentosNoLugar(valor);
        return 0;

    case HISTORICO_EMPENHO:
        AparaNoLugar(valor);
        return valor.empty() ? 1059 : 0;

    case NORVA_CBO:
        // Tested trimmed; the value is kept either way.
        return Apara(valor).empty() ? 1066 : 0;

    case NORVA_CARGO:
        return Apara(valor).empty() ? 1067 : 0;

    case CPF_ABERTURA:
        // Passes only when blank.
        return Apara(valor).empty() ? 0 : 1065;

    case E_MAIL:
        if (valor.empty()) return 0;
        // Only the presence of both characters anywhere is tested: "a.b@c" passes.
        return valor.find('@') != std::string::npos && valor.find('.') != std::string::npos ? 0 : 1053;

    case FONE_FAX: {
        constexpr std::string_view kPermitidos = "0123456789() -.X";
        // Letters are upper-cased before the lookup, so "x" counts as "X"; an empty value passes.
        const bool valido = std::all_of(valor.begin(), valor.end(), [&](char c) {
            return kPermitidos.find(MaiusculaAscii(c)) != std::string_view::npos;
        });
        return valido ? 0 : 1054;
    }

    // ---- Identity numbers -------------------------------------------------------

    case CPF:
    case CPF_NULO:
        return ChecaIdentidade(kCpf, regra.tipo == CPF_NULO, valor);

    case PIS:
    case NIT:
    case NIT_NULO:
        // All three use the PIS descriptor and messages; only NIT_NULO accepts blank.
        return ChecaIdentidade(kPis, regra.tipo == NIT_NULO, valor);

    case CEI:
    case CEI_NULO:
        return ChecaIdentidade(kCei, regra.tipo == CEI_NULO, valor);

    case CNPJ:
    case CNPJ_NULO:
        return ChecaIdentidade(kCnpj, regra.tipo == CNPJ_NULO, valor);

    case CNPJ_CPF_NTX15: {
        if (valor.empty()) return 0;
        const std::size_t tamanho = ContaCaracteresUtf8(valor);
        // The length picks the kind, separators included.
        if (tamanho == 11) return ChecaIdentidade(kCpf, false, valor);
        if (tamanho == 14) return ChecaIdentidade(kCnpj, false, valor);
        return 3004;
    }

    case CNPJ_MESMA_RAIZ_DECLARANTE:
        // The first eight characters must match the declarant's before the check digits are
        // tested; a mismatch keeps the value.
        if (Copia(valor, 1, 8) != Copia(CnpjDeclarante, 1, 8)) return 3016;
        return ChecaIdentidade(kCnpj, false, valor);

    case ESTAB_NA_LISTA:
    case ESTAB_NULO: {
        // Blank is refused only by ESTAB_NA_LISTA.
        if (Apara(valor).empty()) return regra.tipo == ESTAB_NA_LISTA ? 1049 : 0;
        const std::size_t tamanho = ContaCaracteresUtf8(valor);
        // Calls DigitosConferem directly, so these rules have their own numbers; a passing value
        // is normalised.
        if (tamanho == 14) return DigitosConferem(kTipoCnpj, valor) ? 0 : 1051;
        if (tamanho == 12) return DigitosConferem(kTipoCei, valor) ? 0 : 1052;
        return 1050;
    }
    }
    // Every enumerator has a case, so this is reached only for a tipo outside them.
    return 0;
}

}  // namespace zot
