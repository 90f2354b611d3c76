#pragma once
// A window test's program: started on a copy of the built program folder,
// and ended with its main window closed (the closing question answered Sim),
// then the program, the data module, the interaction and the temporary
// program folder released in that order.
#include "InteracaoTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/workflow/JanelaValidacao.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zot::teste {

// The company of the window tests' examples.
inline Empresa EmpresaDeTeste(const std::string& contato) {
    Empresa e;
    e.CNPJ = "12345678000195";
    e.Nome = "Papelaria Boa Esperança Ltda";
    e.UF = "SP";
    e.Contato_Nome = contato;
    e.Contato_Cpf = "52998224725";
    return e;
}

// Copies the built program folder into a new temporary folder, starts the
// data module (with `empresa` as the company record, when given) and the
// program, and shows its main window. The program folder; empty when the
// start failed.
inline std::filesystem::path IniciaProgramaTeste(std::optional<PastaTemporaria>& pasta, std::optional<InteracaoTeste>& ui,
                                                 std::optional<TDM1>& dm, std::optional<ProgramaJanelas>& programa,
                                                 const std::optional<Empresa>& empresa) {
    pasta.emplace();
    const std::filesystem::path home = pasta->caminho() / "home";
    std::filesystem::copy(ZOT_HOME_CONSTRUIDA, home, std::filesystem::copy_options::recursive);
    ui.emplace();
    dm.emplace(*ui, home);
    if (!dm->DataModuleCreate()) return {};
    if (empresa) dm->empresa() = *empresa;
    programa.emplace(*dm, *ui);
    if (!programa->Inicia()) return {};
    programa->Janela().show();
    return home;
}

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
