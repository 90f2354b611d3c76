#pragma once
// Removal of the temporary databases of a validation, and the keep-marker
// with which support keeps one for the rest of a day.
//
// Keep-marker: a text file beside the database, same name with ".txt" in
// place of ".tmp", holding exactly one line equal to the day code of today.
// Day code of a date dd/mm/yyyy: (dd × 100 + mm) × 7 + yyyy.
#include "workflow/AlvoValidacao.h"
#include "workflow/Resumos.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace zot {

long CodigoDoDia(std::chrono::year_month_day data);

// Today in the process's time zone.
std::chrono::year_month_day DataLocalHoje();

// The keep-marker of a database.
std::filesystem::path MarcadorManutencao(const std::filesystem::path& base);

// Whether the database's keep-marker keeps it on `hoje`.
bool BaseMantida(const std::filesystem::path& base, std::chrono::year_month_day hoje);

// `ExcluiBasesTemporarias`: every database the file summary names, and
// every other one the run created (`criadas`: a database copied but never
// imported has no summary row), is disconnected when it is the connected
// one and deleted unless its keep-marker keeps it today. A database that
// cannot be deleted stays.
void ExcluiBasesTemporarias(const ResumoArquivos& resumo, const std::vector<std::filesystem::path>& criadas,
                            const AlvoValidacao& alvo, std::chrono::year_month_day hoje);

// Where the importer writes the files of its batches for a database:
// beside it, named after it, ending ".tmp" so that a run that never cleaned
// up leaves nothing that ExcluiBasesAbandonadas misses (the importer removes
// them itself).
std::filesystem::path ArquivoLotes(const std::filesystem::path& base);

// The databases left behind by runs that never cleaned up (killed, stopped
// by a signal, a power cut): every ".tmp" of the folder unless its
// keep-marker keeps it today. Only for the holder of the folder's lock
// (`TravaValidacao`): then no other run can be using them.
void ExcluiBasesAbandonadas(const std::filesystem::path& pastaTemp, std::chrono::year_month_day hoje);

}  // namespace zot
