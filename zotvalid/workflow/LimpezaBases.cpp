/*
 * Decides which temporary databases may be deleted and deletes them. A database is spared only
 * when its keep-marker holds today's day code; every other one is removed, and errors are
 * swallowed. ExcluiBasesTemporarias works from one run's summary and its list of created
 * databases, while ExcluiBasesAbandonadas sweeps a whole folder. Both take `hoje` from the caller.
 */
#include "workflow/LimpezaBases.h"

#include <ctime>
#include <fstream>
#include <set>
#include <string>

namespace zot {

namespace fs = std::filesystem;
using namespace std::chrono;

// Day 1 of month 1 gives (100 + 1) × 7 = 707, to which the year number is added.
long CodigoDoDia(year_month_day d) {
    return (static_cast<long>(static_cast<unsigned>(d.day())) * 100 + static_cast<unsigned>(d.month())) * 7 +
           static_cast<int>(d.year());
}

year_month_day DataLocalHoje() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the two adjustments.
    localtime_r(&agora, &local);
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
           day{static_cast<unsigned>(local.tm_mday)};
}

fs::path MarcadorManutencao(const fs::path& base) {
    fs::path marcador = base;
    // "a.tmp" gives "a.txt", while any other name gets ".txt" appended, so "a.db" gives
    // "a.db.txt".
    if (marcador.extension() == ".tmp") marcador.replace_extension(".txt");
    else marcador += ".txt";
    return marcador;
}

bool BaseMantida(const fs::path& base, year_month_day hoje) {
    std::ifstream marcador(MarcadorManutencao(base), std::ios::binary);
    if (!marcador) return false;
    // A marker is a few characters long; more than that is not a marker.
    std::string texto(64, '\0');
    marcador.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    texto.resize(static_cast<std::size_t>(marcador.gcount()));
    // If 64 bytes are read without reaching the end, the file is rejected, so a valid marker is
    // under 64 bytes.
    if (!marcador.eof()) return false;
    // One trailing "\n" and then one "\r" are dropped, which accepts both line endings; any break
    // still left means more than one line.
    if (texto.ends_with("\n")) texto.pop_back();
    if (texto.ends_with("\r")) texto.pop_back();
    return !texto.empty() && texto.find_first_of("\r\n") == std::string::npos &&
           texto == std::to_string(CodigoDoDia(hoje));
}

void ExcluiBasesTemporarias(const ResumoArquivos& resumo, const std::vector<fs::path>& criadas,
                            const AlvoValidacao& alvo, year_month_day hoje) {
    std::vector<fs::path> bases;
    for (const auto& linha : resumo.Linhas())
        if (!linha.BASE_DADOS.empty()) bases.emplace_back(linha.BASE_DADOS);
    bases.insert(bases.end(), criadas.begin(), criadas.end());
    std::set<fs::path> vistas;
    for (const auto& base : bases) {
        // A path named by two summary rows, or by both the summary and `criadas`, is handled once.
        if (!vistas.insert(base).second) continue;
        const fs::path conectada = alvo.Conectado();
        if (!conectada.empty() && conectada == base) alvo.DesconectaSeConectado();
        std::error_code erro;
        if (!fs::exists(base, erro)) continue;
        if (BaseMantida(base, hoje)) continue;
        fs::remove(base, erro);  // one still open elsewhere stays; no message
    }
}

void ExcluiBasesAbandonadas(const fs::path& pastaTemp, year_month_day hoje) {
    std::error_code erro;
    // Failing to open or advance the iterator ends the sweep silently. Only regular files ending
    // ".tmp" are candidates, so the ".txt" markers themselves stay.
    for (fs::directory_iterator it(pastaTemp, erro), fim; !erro && it != fim; it.increment(erro)) {
        const fs::path base = it->path();
        std::error_code e;
        if (base.extension() != ".tmp" || !it->is_regular_file(e)) continue;
        if (BaseMantida(base, hoje)) continue;
        fs::remove(base, e);
    }
}

fs::path ArquivoLotes(const fs::path& base) {
    return base.parent_path() / (base.stem().string() + "_lote");
}

}  // namespace zot
