#pragma once
// The messages text file (`GeraArquivoMensagens`): every finding of the
// analytic table as one line of values separated by ";", in Windows-1252
// with CR LF line ends.
#include "common/Resultado.h"
#include "delivery/MensagensRelatorio.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

inline constexpr const char* kCabecalhoArquivoMensagens = "ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS";

// The suggested name: program folder + "Log/" + the database's file name
// with its first ".tmp" turned into ".txt".
std::filesystem::path NomeSugeridoArquivoMensagens(const std::filesystem::path& pastaPrograma,
                                                   const std::string& baseDados);

// A value as written: unchanged, or between double quotes (inner quotes
// doubled) when it holds ";", a double quote or a line break, which would
// otherwise shift the columns.
std::string ValorArquivoMensagens(std::string_view valor);

// One line of a finding, without its line end, in UTF-8.
std::string LinhaArquivoMensagens(const LinhaMsgAnaliticoRelatorio& linha);

// Creates or overwrites the file (its folder too, when missing) with the
// header and one line per finding, all of them.
Resultado GravaArquivoMensagens(const std::filesystem::path& arquivo,
                                const std::vector<LinhaMsgAnaliticoRelatorio>& linhas);

}  // namespace zot
