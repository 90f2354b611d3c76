// "tipos": the offered validation types, by group.
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "app/PastaPrograma.h"

#include <cstdio>

namespace zot {

int ComandoTipos(const Opcoes& o) {
    InteracaoTerminal ui(o.resposta);
    TDM1 dm(ui, LocalizaPastaPrograma(o.pasta));
    if (!Inicia(dm, ui)) return kRecusado;
    std::string grupo;
    for (const auto& t : dm.Tipos()) {
        if (t.GRUPO != grupo) {
            grupo = t.GRUPO;
            std::printf("%s\n", grupo.c_str());
        }
        std::printf("  %-15s  %s  (tipo %s)\n", t.ID_TIPO.c_str(), t.DESCRICAO.c_str(), t.TIPO_VALIDACAO.c_str());
    }
    return Encerra(dm, ui, kSemErros);
}

}  // namespace zot
