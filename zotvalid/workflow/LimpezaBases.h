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

namespace zot {

long CodigoDoDia(std::chrono::year_month_day data);

// Today in the process's time zone.
std::chrono::year_month_day DataLocalHoje();

// The keep-marker of a database.
std::filesystem::path MarcadorManutencao(const std::filesystem::path& base);

// Whether the database's keep-marker keeps it on `hoje`.
bool BaseMantida(const std::filesystem::path& base, std::chrono::year_month_day hoje);

// `ExcluiBasesTemporarias`: every database the file summary names is
// disconnected when it is the connected one and deleted unless its
// keep-marker keeps it today. A database that cannot be deleted stays.
void ExcluiBasesTemporarias(const ResumoArquivos& resumo, const AlvoValidacao& alvo, std::chrono::year_month_day hoje);

}  // namespace zot
