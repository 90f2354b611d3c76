#pragma once
// "Salvar Arquivo(s)" of the main window: which files of the summary are
// saved together (the focused NORVA file, or the files of the focused
// establishment and period with the auxiliary tables), the dialog filled for
// them and shown through `janelas.salvaArquivos`.
#include "db/Transacao.h"
#include "workflow/UnitValidacao.h"

#include <cstddef>
#include <vector>

namespace zot {

// The indices in the file summary of the files saved with the focused row.
std::vector<std::size_t> ArquivosParaSalvar(TFormValidacao& janela);

// The button; true when the dialog saved.
bool cxBtSalvarClick(TFormValidacao& janela, Transacao& leiautes);

}  // namespace zot
