#pragma once
// The windowed program: the start-up of the data module with its messages
// in message boxes, the target module, the main window's logic with its run
// and the main window, then the event loop until the window closes.
#include "app/DataMod1.h"
#include "engine/UnitDMAlvo.h"
#include "layouts/UnitLogValidacao.h"
#include "workflow/ExecucaoValidacao.h"
#include "workflow/UnitValidacao.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace zot {

class InteracaoQt;
class JanelaValidacao;

// Exit statuses of the windowed program.
inline constexpr int kJanelasFechadas = 0;
inline constexpr int kJanelasNaoIniciadas = 2;  // no display, or start-up failed

// Everything the main window works with, over a started data module.
class ProgramaJanelas {
public:
    ProgramaJanelas(TDM1& dm, InteracaoQt& ui);
    ~ProgramaJanelas();

    // The target module, the types and the main window; false (with the
    // message shown) when the target module cannot start.
    bool Inicia();

    TFormValidacao& Form() { return *form_; }

    // The layout window on the full records the findings viewer selected;
    // until it is built, it says the function is not available.
    std::function<void(const RegistrosCompletos&)> abreRegistros;
    JanelaValidacao& Janela() { return *janela_; }
    InteracaoQt& Ui() { return ui_; }

private:
    TDM1& dm_;
    InteracaoQt& ui_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormValidacao> form_;
    std::optional<TExecucaoValidacao> execucao_;
    std::unique_ptr<JanelaValidacao> janela_;
};

// Whether the environment names a display (DISPLAY, WAYLAND_DISPLAY) or a
// Qt platform (QT_QPA_PLATFORM).
bool TemTela();

// The program without a command. `argv` is handed to Qt.
int ExecutaJanelas(int argc, char** argv, const std::optional<std::filesystem::path>& pasta);

}  // namespace zot
