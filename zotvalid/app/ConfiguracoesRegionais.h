#pragma once
// The regional settings the program requires: decimal comma, thousands
// point, date separator "/" and short dates as dd/MM/yyyy. They are read from
// the process locale (LC_NUMERIC and LC_TIME of the environment) without
// changing the locale of the process: the program's own conversions never
// depend on it.
#include "common/Resultado.h"

#include <string>

namespace zot {

struct ConfiguracoesRegionais {
    std::string separadorDecimal;
    std::string separadorMilhar;
    std::string separadorData;
    std::string formatoDataAbreviada;  // as "dd/MM/yyyy"
};

// Read from the environment's locale (LC_ALL, LC_NUMERIC, LC_TIME, LANG).
ConfiguracoesRegionais LeConfiguracoesRegionais();

// "%d/%m/%Y" -> "dd/MM/yyyy"; the separator is the first character that is
// not part of a field.
ConfiguracoesRegionais DeFormatoPosix(std::string decimal, std::string milhar, const std::string& formatoData);

Resultado VerificaConfiguracoesRegionais(const ConfiguracoesRegionais& c);

}  // namespace zot
