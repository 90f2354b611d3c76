// Field rules at the importer's pace: a file of 1,000,000 lines of 20 fields
// (20 million calls), once with the rules resolved per layout field and once
// naming the rule on every call. Counts the allocations of the resolved run.
//
//   build/release/tools/bench/bench_valida_campo [lines]
#include "engine/ValidaCampo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::size_t gAlocacoes = 0;
}  // namespace

void* operator new(std::size_t tamanho) {
    ++gAlocacoes;
    if (void* p = std::malloc(tamanho ? tamanho : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Campo {
    const char* regra;
    std::vector<const char*> valores;  // cycled line after line; mostly valid
};

// A layout of 20 fields mixing the kinds of rules of the real layouts.
const std::vector<Campo> kLeiaute = {
    {"CNPJ", {"11222333000181", "11444777000161", "11222333000262"}},
    {"CPF_NULO", {"52998224725", "", "12345678909"}},
    {"DATA_NO_PERIODO_INFORMADO", {"15032009", "01032009", "31032009", "01042009"}},
    {"NTX15_DATA_EMISSAO", {"15032009", "28022009"}},
    {"NTX15_VALOR_MOEDA", {"150000", "0", "12345678", "15,00"}},
    {"ALIQUOTA_NTX15", {"1800", "700"}},
    {"UF", {"SP", "rj", "DF"}},
    {"NTX15_MODELO_DOCTO", {"55", "01", "65"}},
    {";S;N;", {"S", "N"}},
    {"CFOP", {"5102", "6102", "1202"}},
    {"SIT_TRIB_PISPASEP", {"01", "50", "99"}},
    {"NUM_DOCTO_FISCAL", {"123456", "1", "987654321"}},
    {"RETIRA_ACENTOS", {"PRODUTO DE TESTE", "Peça de reposição", "PARAFUSO 10MM"}},
    {"COMP_NO_PERIODO", {"032009", "042009"}},
    {"NTX15_NCM", {"84715010", "73181500"}},
    {"CEP", {"70040010", "01310100"}},
    {"SIT_TRIB_ESTADUAL", {"000", "090", "260"}},
    {"INTEIRO_MAIOR_QUE_ZERO", {"10", "0", "1500"}},
    {"", {"livre"}},
    {"VALOR_POSITIVO", {"1500,25", "0,01"}},
};

// The importer's buffers: one value per field and the observation, reused
// line after line.
struct Buffers {
    std::vector<std::string> valores = std::vector<std::string>(kLeiaute.size());
    std::string observacao;
};

template <typename Valida>
double Roda(long linhas, Buffers& b, Valida valida, long& achados) {
    achados = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (long linha = 0; linha < linhas; ++linha) {
        for (std::size_t i = 0; i < kLeiaute.size(); ++i) {
            const auto& opcoes = kLeiaute[i].valores;
            b.valores[i].assign(opcoes[static_cast<std::size_t>(linha) % opcoes.size()]);
            if (valida(i, b.valores[i], b.observacao) != 0) ++achados;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long linhas = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const double chamadas = static_cast<double>(linhas) * static_cast<double>(kLeiaute.size());

    zot::TValidaNumeros numeros;
    zot::TValidaCampo valida(numeros);
    valida.DataInicial = std::chrono::year_month_day{std::chrono::year{2009}, std::chrono::March, std::chrono::day{1}};
    valida.DataFinal = std::chrono::year_month_day{std::chrono::year{2009}, std::chrono::March, std::chrono::day{31}};
    valida.CnpjDeclarante = "11222333000181";

    std::vector<zot::TRegraCampo> regras;
    for (const auto& campo : kLeiaute) regras.push_back(zot::CompilaRegra(campo.regra));

    auto resolvida = [&](std::size_t i, std::string& v, std::string& o) { return valida.ValidaCampo(regras[i], v, o); };
    auto peloNome = [&](std::size_t i, std::string& v, std::string& o) {
        return valida.ValidaCampo(kLeiaute[i].regra, v, o);
    };

    // A few lines first (every value of every field once), so that the
    // buffers of the values and the observation reach their size.
    Buffers buffers;
    long achados = 0;
    Roda(12, buffers, resolvida, achados);

    gAlocacoes = 0;
    const double tempoResolvida = Roda(linhas, buffers, resolvida, achados);
    const std::size_t alocacoes = gAlocacoes;
    std::printf("regras resolvidas: %ld linhas, %.0f chamadas, %.3f s, %.1f ns/chamada, %ld achados, %zu alocações\n",
                linhas, chamadas, tempoResolvida, tempoResolvida * 1e9 / chamadas, achados, alocacoes);

    const double tempoPeloNome = Roda(linhas, buffers, peloNome, achados);
    std::printf("regra pelo nome:   %ld linhas, %.0f chamadas, %.3f s, %.1f ns/chamada, %ld achados\n", linhas,
                chamadas, tempoPeloNome, tempoPeloNome * 1e9 / chamadas, achados);
    return 0;
}
