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

// Reads the file; calls `registro` with the record when there is one (it
// throws nlohmann::json::exception or std::invalid_argument for a record it
// cannot take). A missing or empty file has no record. A file that is not
// such a table is renamed to "<name>.invalido" (never over an existing one)
// and the message says so.
//
// `carregado` tells whether the table now stands for the file, so that
// writing it back loses nothing: true when the file was read, was missing or
// empty, or was moved aside; false when it could not be read or moved aside.
// A table that was not loaded must never be written over its file.
Resultado CarregaRegistroJson(const std::filesystem::path& arquivo, const std::string& tabela,
                              const std::function<void(const nlohmann::json&)>& registro, bool& carregado);

// Writes the table with `registro` (null: no record) to a new file and puts
// it in place of the old one only when complete. The old file is replaced
// only when it is missing, empty or a table that `confere` takes (the same
// reader as `registro` above): a file that cannot be read as such is never
// overwritten.
Resultado GravaRegistroJson(const std::filesystem::path& arquivo, const std::string& tabela,
                            const nlohmann::json& registro,
                            const std::function<void(const nlohmann::json&)>& confere);

// A field of the record: absent keeps the default; a value of another type
// throws nlohmann::json::exception (the file is then invalid).
void LeCampo(const nlohmann::json& j, const char* nome, std::string& campo);
void LeCampo(const nlohmann::json& j, const char* nome, bool& campo);

std::string DataParaJson(std::chrono::year_month_day data);
std::chrono::year_month_day DataDeJson(const nlohmann::json& valor);  // throws on a bad date

}  // namespace zot
