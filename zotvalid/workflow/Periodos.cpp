/*
 * Turns period keys into dates, a description and a database code, builds the names of a
 * validation's temporary databases, copies the model database to a period's database, and reduces
 * file rows to a sorted list of distinct periods. SeparaPeriodo depends on Numero and Data, which
 * accept only plain digits. The path given to CriaCopiaBaseDeDados is meant to come from
 * MontaNomeBaseFinal applied to a MontaNomeBaseModelo path.
 */
#include "workflow/Periodos.h"
#include "common/ErroSistema.h"

#include "common/UnitUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace zot {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The whole text must parse, so "12a" and an empty text give nothing. from_chars accepts a leading
// minus, so "-1" gives -1, and callers reject values below 1.
std::optional<int> Numero(std::string_view t) {
    int n = 0;
    if (t.empty()) return std::nullopt;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (erro != std::errc{} || fim != t.data() + t.size()) return std::nullopt;
    return n;
}

// yyyymmdd
std::optional<year_month_day> Data(std::string_view t) {
    // year_month_day::ok rejects days that do not exist, so "20230230" gives nothing.
    if (t.size() != 8) return std::nullopt;
    const auto a = Numero(t.substr(0, 4)), m = Numero(t.substr(4, 2)), d = Numero(t.substr(6, 2));
    if (!a || !m || !d || *a < 1 || *m < 1 || *d < 1) return std::nullopt;
    const year_month_day data{year{*a}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    return data.ok() ? std::optional(data) : std::nullopt;
}

// The year's digits serve as both description and code, for example 2023 gives "2023" and "2023";
// DescPeriodo relies on that four-character description.
TPeriodo Ano(int a) {
    return TPeriodo{year{a} / January / 1, year{a} / December / 31, std::to_string(a), std::to_string(a)};
}

}  // namespace

std::string NomeMes(unsigned mes) {
    static const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "";
}

// Only the first "$" splits the key, and only six-character keys keep the suffix, in CodigoBase.
// For example "202303$123" gives 1 to 31 March, "Março/2023" and "202303_123". The suffix of
// "000000", yyyy and date-range keys is dropped.
bool SeparaPeriodo(std::string_view chave, TPeriodo& periodo) {
    std::string_view sufixo;
    if (const auto cifrao = chave.find('$'); cifrao != std::string_view::npos) {
        sufixo = chave.substr(cifrao + 1);
        chave = chave.substr(0, cifrao);
    }
    // Tested before the six-character case, where year 0 would be rejected.
    if (chave == "000000") {
        periodo = TPeriodo{std::nullopt, std::nullopt, "Todo o Período", ""};
        return true;
    }
    if (chave.size() == 4) {
        const auto a = Numero(chave);
        if (!a || *a < 1) return false;
        periodo = Ano(*a);
        return true;
    }
    if (chave.size() == 6) {
        const auto a = Numero(chave.substr(0, 4)), m = Numero(chave.substr(4, 2));
        if (!a || !m || *a < 1 || *m < 0 || *m > 12) return false;
        TPeriodo p;
        // Month "00" means the whole year: "202300" gives code "2023", not "202300".
        if (*m == 0) {
            p = Ano(*a);
        } else {
            const year_month_day primeiro{year{*a}, month{static_cast<unsigned>(*m)}, day{1}};
            p.DataInicial = primeiro;
            p.DataFinal = year_month_day{sys_days{MesSeguinte(primeiro)} - days{1}};
            p.Descricao = NomeMes(static_cast<unsigned>(*m)) + "/" + std::string(chave.substr(0, 4));
            p.CodigoBase = std::string(chave);
        }
        if (!sufixo.empty()) p.CodigoBase += "_" + std::string(sufixo);
        periodo = std::move(p);
        return true;
    }
    // The character between the two dates is not checked, and the whole key becomes the code, for
    // example "20230101-20230131".
    if (chave.size() == 17) {
        const auto inicio = Data(chave.substr(0, 8)), fim = Data(chave.substr(9, 8));
        if (!inicio || !fim) return false;
        periodo = TPeriodo{inicio, fim, FormataData(*inicio) + " a " + FormataData(*fim), std::string(chave)};
        return true;
    }
    return false;
}

fs::path MontaNomeBaseModelo(const fs::path& pastaTemp, std::string_view baseModelo, std::string_view cnpj) {
    return pastaTemp / (std::string(baseModelo) + "_" + std::string(cnpj) + ".tmp");
}

fs::path MontaNomeBaseFinal(const fs::path& modelo, std::string_view codigo, std::string_view sufixo) {
    std::string nome = modelo.string();
    // Drops the last four characters, taken to be ".tmp". For example "/t/B_1.tmp" with code
    // "202303" and suffix "x" gives "/t/B_1_202303_x.tmp". A name under four characters becomes
    // empty.
    nome.resize(nome.size() >= 4 ? nome.size() - 4 : 0);
    nome += "_" + std::string(codigo);
    if (!sufixo.empty()) nome += "_" + std::string(sufixo);
    return nome + ".tmp";
}

Resultado CriaCopiaBaseDeDados(const fs::path& modelo, const fs::path& destino) {
    std::error_code erro;
    // The old copy goes first and errors are ignored, so it is gone even when the model is missing
    // or the copy fails.
    fs::remove(destino, erro);
    if (!fs::exists(modelo, erro)) return Resultado::Falha("O banco de dados padrão para este layout não foi localizado!");
    if (!fs::copy_file(modelo, destino, fs::copy_options::overwrite_existing, erro))
        return Resultado::Falha("Erro na cópia do banco de dados padrão: " + TextoErroSistema(erro));
    return Resultado::Sucesso();
}

std::vector<InfoPeriodo> CriaListaDePeriodos(const std::vector<LinhaPeriodo>& linhas) {
    // std::map sorts the keys, which puts "000000" first, and try_emplace keeps the first row seen
    // for each key. Rows with an empty path are skipped.
    std::map<std::string, bool> periodos;
    for (const auto& l : linhas)
        if (!l.caminho.empty()) periodos.try_emplace(l.idPai, l.caminho == "SM");
    std::vector<InfoPeriodo> lista;
    for (const auto& [chave, semMovimento] : periodos) lista.push_back({chave, semMovimento});
    return lista;
}

}  // namespace zot
