#pragma once
// The layout file (.fmt) beside each saved copy: one line for the record
// ("RECORD_LENGTH n SKIP 0") and one per field of the layout the file was
// validated with, in the layout's order. Two forms: for delivery on a medium,
// and inside a transmission file, where each line begins with "1500" and the
// record code and a state-registration field may lead the record.
#include "common/Resultado.h"
#include "db/Transacao.h"
#include "engine/LeiauteCampos.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

enum class FormaFmt { Entrega, Transmissao };

// The lines (without their end) for the fields of a layout. `identificacaoArquivo`
// is the file's identification key: in the transmission form a key with
// exactly two "$" (period, state registration, item) adds the field
// INSCRICAO_ESTADUAL at position 1 and moves every other field by 15.
std::vector<std::string> MontaLinhasFmt(const TLayoutDosCampos& campos, std::string_view idRegistro,
                                        std::string_view identificacaoArquivo, FormaFmt forma);

// The lines of a record type's layout ("Padrão" or a user layout), read from
// the rules and layout databases.
Resultado GravaLeiauteFmt(Transacao& regras, Transacao& leiautes, const std::string& idRegistro,
                          std::string_view identificacaoArquivo, std::string_view nomeLeiaute, FormaFmt forma,
                          std::vector<std::string>& linhas);

// Writes the lines, each ended by CR LF, in Windows-1252.
Resultado SalvaArquivoFmt(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas);

}  // namespace zot
