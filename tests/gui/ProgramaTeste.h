#pragma once
// The end of a window test's program: its main window closed (the closing
// question answered Sim), then the program, the data module, the interaction
// and the temporary program folder released in that order.
#include "InteracaoTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/workflow/JanelaValidacao.h"

#include <optional>

namespace zot::teste {

inline void EncerraProgramaTeste(std::optional<ProgramaJanelas>& programa, std::optional<TDM1>& dm,
                                 std::optional<InteracaoTeste>& ui, std::optional<PastaTemporaria>& pasta) {
    if (programa && programa->Janela().isVisible()) {
        ui->respostas = {true};
        programa->Janela().close();
    }
    programa.reset();
    dm.reset();
    ui.reset();
    pasta.reset();
}

}  // namespace zot::teste
