#pragma once
// The officer record: the authority's officer who authenticates files handed
// to a taxpayer, kept as the single record of Servidor.cds.
#include "common/Resultado.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

struct Servidor {
    std::string MATRICULA;      // up to 10 digits, required
    std::string NOME_SERVIDOR;  // 60, upper case, required
    std::string NOME_ORGAO;     // 60, upper case, required

    bool operator==(const Servidor&) const = default;
};

Resultado VerificaObrigatorios(const Servidor& s);

// What a first use puts in the record until the officer types the real number.
inline constexpr const char* kMatriculaProvisoria = "00000";

// Whether a registration number is one the officer typed: digits, not all
// zeros. The placeholder "00000" is not; a receipt must not print it as if it were.
bool MatriculaReal(std::string_view matricula);

class ArquivoServidor {
public:
    explicit ArquivoServidor(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
    // As ArquivoEmpresa: a file that cannot be read is never written over.
    Resultado Carrega(std::optional<Servidor>& servidor, bool* carregado = nullptr) const;
    Resultado Grava(const std::optional<Servidor>& servidor) const;

private:
    std::filesystem::path arquivo_;
};

}  // namespace zot
