#pragma once
// Periods of a validation and the names of its temporary databases.
//
// Period keys: "000000" (auxiliary tables), yyyymm (a month), yyyy00 or
// yyyy (a year), each possibly followed by "$" + a state registration; and
// yyyymmdd-yyyymmdd for a NORVA file.
#include "common/Resultado.h"
#include "common/UnitUtils.h"  // FormataData

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zot {

struct TPeriodo {
    std::optional<std::chrono::year_month_day> DataInicial;  // empty: the whole period (tables)
    std::optional<std::chrono::year_month_day> DataFinal;
    std::string Descricao;   // shown to the user
    std::string CodigoBase;  // used in database names
};

// Parses a period key into `periodo`. A key that is not a period (another
// length, or digits that are not a date) leaves `periodo` unchanged and
// returns false.
bool SeparaPeriodo(std::string_view chave, TPeriodo& periodo);

std::string NomeMes(unsigned mes);  // 1 -> "Janeiro"

// The model database of a validation: temp + BASE_MODELO + "_" + CNPJ + ".tmp".
std::filesystem::path MontaNomeBaseModelo(const std::filesystem::path& pastaTemp, std::string_view baseModelo,
                                          std::string_view cnpj);

// A period's (or, with a suffix, a NORVA file's) database: the model path
// without ".tmp" + "_" + code [+ "_" + suffix] + ".tmp".
std::filesystem::path MontaNomeBaseFinal(const std::filesystem::path& modelo, std::string_view codigo,
                                         std::string_view sufixo = {});

// Copies the model database to a period's database, replacing it.
Resultado CriaCopiaBaseDeDados(const std::filesystem::path& modelo, const std::filesystem::path& destino);

// One file row as the period list sees it: its period key (ID_PAI) and path
// ("SM" marks a period without movement).
struct LinhaPeriodo {
    std::string idPai;
    std::string caminho;
};

struct InfoPeriodo {
    std::string chave;
    bool PeriodoSemMovimento = false;
};

// The distinct period keys of the rows that have a path, sorted ("000000"
// first); a period is without movement when the first row met under its key
// is a no-movement row. Rows are taken in the order given.
std::vector<InfoPeriodo> CriaListaDePeriodos(const std::vector<LinhaPeriodo>& linhas);

}  // namespace zot
