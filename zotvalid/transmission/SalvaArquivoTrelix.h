#pragma once
// The transmission options of the dialog "Salvar Arquivo(s)": the
// transmission file of the dialog's establishment and period built in
// "Trelix/Gravadas" (transmission/GeraArquivoTrelix.h), after the checks of
// what that folder and "Trelix/Transmitidas" already hold.
//
// The save dialog lives below this library: the front ends plug
// SalvaArquivoTrelix into the main window (`janelas.salvaArquivoTrelix`).
#include "app/Interacao.h"

#include <filesystem>
#include <string>

namespace zot {

class TFormDlgSalvaArquivos;
class TFormValidacao;

// `Trelo_ValidaNomeArquivo`: whether a file may be generated as `arquivo`
// (path without extension, in the folder `gravadas`): refused when its
// receipt (".REC") says it was transmitted already (an original, or a
// rectifying file still in `gravadas`), asked when a rectifying file was
// transmitted or an unsent file of the same name exists. Answering Yes to
// replace removes nothing: the new file replaces the old one once complete.
bool Trelo_ValidaNomeArquivo(Interacao& ui, const std::filesystem::path& arquivo,
                             const std::filesystem::path& transmitidas);

// Builds the transmission file of the dialog's files; `reciboOriginal` is
// the receipt number of the declaration rectified, empty for an original.
// True when the file was generated (the user was told).
bool SalvaArquivoTrelix(TFormDlgSalvaArquivos& dialogo, const std::string& reciboOriginal);

// Plugs SalvaArquivoTrelix into the main window.
void InstalaSalvaArquivoTrelix(TFormValidacao& janela);

}  // namespace zot
