#pragma once
// Files that keep a single-record table (Empresa.cds, Servidor.cds) as JSON:
//   {"tabela": "Empresa", "registros": [ { field: value, ... } ]}
// with no record or one. Text values are UTF-8; dates are "yyyy-mm-dd".
#include "common/Resultado.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace zot {

// Reads the file; calls `registro` with the record when there is one. A
// missing or empty file has no record. A file that is not such a table is
// renamed to "<name>.invalido" and the message says so.
Resultado CarregaRegistroJson(const std::filesystem::path& arquivo, const std::string& tabela,
                              const std::function<void(const nlohmann::json&)>& registro);

// Writes the table with `registro` (null: no record) to a new file and puts
// it in place of the old one only when complete.
Resultado GravaRegistroJson(const std::filesystem::path& arquivo, const std::string& tabela,
                            const nlohmann::json& registro);

// A field of the record: absent keeps the default; a value of another type
// throws nlohmann::json::exception (the file is then invalid).
void LeCampo(const nlohmann::json& j, const char* nome, std::string& campo);
void LeCampo(const nlohmann::json& j, const char* nome, bool& campo);

std::string DataParaJson(std::chrono::year_month_day data);
std::chrono::year_month_day DataDeJson(const nlohmann::json& valor);  // throws on a bad date

}  // namespace zot
