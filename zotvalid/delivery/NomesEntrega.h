#pragma once
// The names of what a save for delivery writes: the folder in "Gravados"
// and, per file, the copy (".txt") and its layout (".fmt"), all derived from
// the temporary database that holds the file's findings.
#include "app/BancoRegras.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

// The parts of a temporary database's name, model_CNPJ_period[_suffix].tmp.
struct TNomeBaseDados {
    std::string Modelo;   // every "$" replaced by "-"
    std::string Cnpj;
    std::string Periodo;  // the period code ("202301", "2012")
    std::string Sufixo;   // the state registration of the set; empty without one
};

TNomeBaseDados SeparaDadosNomeBase(std::string_view baseDados);

// The record code of a record identifier: its last four characters, or the
// last three when the fourth from the end is "$".
std::string CodigoRegistro(std::string_view idRegistro);

// gravados / (type identification + "-" + CNPJ + "-" + period code)
std::filesystem::path MontaNomePastaDestino(const std::filesystem::path& gravados, std::string_view baseDados,
                                            std::string_view identificacaoTipo);

// "ZOT-" + type identification + "-" + CNPJ + "-" + period code, then for
// kinds "2" and "9" "-" + record code, then "-" + suffix unless the file is a
// table (identification beginning "000"). Kind "9" carries the record code
// too: its record types share the period, and the names would collide.
std::string MontaNomeArquivoDestino(std::string_view baseDados, std::string_view idRegistro,
                                    std::string_view identificacaoTipo, std::optional<ModoValidacao> tipoValidacao,
                                    std::string_view identificacaoArquivo);

}  // namespace zot
