#include "app/ConfiguracoesRegionais.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace zot {

ConfiguracoesRegionais DeFormatoPosix(std::string decimal, std::string milhar, const std::string& formatoData) {
    ConfiguracoesRegionais c;
    c.separadorDecimal = std::move(decimal);
    c.separadorMilhar = std::move(milhar);
    for (std::size_t i = 0; i < formatoData.size(); ++i) {
        if (formatoData[i] == '%' && i + 1 < formatoData.size()) {
            switch (formatoData[++i]) {
                case 'd': c.formatoDataAbreviada += "dd"; break;
                case 'e': c.formatoDataAbreviada += "d"; break;
                case 'm': c.formatoDataAbreviada += "MM"; break;
                case 'Y': c.formatoDataAbreviada += "yyyy"; break;
                case 'y': c.formatoDataAbreviada += "yy"; break;
                default: c.formatoDataAbreviada += '%', c.formatoDataAbreviada += formatoData[i];
            }
        } else {
            if (c.separadorData.empty()) c.separadorData = formatoData[i];
            c.formatoDataAbreviada += formatoData[i];
        }
    }
    return c;
}

ConfiguracoesRegionais LeConfiguracoesRegionais() {
    locale_t local = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (local == static_cast<locale_t>(0)) local = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "C", static_cast<locale_t>(0));
    ConfiguracoesRegionais c = DeFormatoPosix(nl_langinfo_l(RADIXCHAR, local), nl_langinfo_l(THOUSEP, local),
                                              nl_langinfo_l(D_FMT, local));
    freelocale(local);
    return c;
}

Resultado VerificaConfiguracoesRegionais(const ConfiguracoesRegionais& c) {
    const bool ok = c.separadorDecimal == "," && c.separadorMilhar == "." && c.separadorData == "/" &&
                    (c.formatoDataAbreviada == "dd/MM/yyyy" || c.formatoDataAbreviada == "dd/MM/aaaa");
    if (ok) return Resultado::Sucesso();
    return Resultado::Falha(std::string("As configurações regionais do Windows não estão configuradas corretamente.") +
                            kQuebraLinha + "No Painel de Controle, ajuste as configurações para: " + kQuebraLinha +
                            "Separador de data : / " + kQuebraLinha + "Formato de data abreviada : dd/MM/aaaa" +
                            kQuebraLinha + "Separador de decimais : , " + kQuebraLinha + "Agrupamento de dígitos : .");
}

}  // namespace zot
