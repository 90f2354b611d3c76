#pragma once
// The summary page's "Recibo de Entrega" and "Outros Relatórios" in windows:
// the receipt's file list and notices, the information dialog, the officer's
// window before an authority receipt, the report choice, and each report in
// its print preview (the messages text file through a save chooser). What
// each report holds is decided in delivery/; this only puts the windows in
// the order the user meets them.
#include <filesystem>

namespace zot {

class InteracaoQt;
class TDM1;
class TDMAlvo;
class TFormValidacao;

// The receipt of the files of the summary, for the chosen type.
void EmiteReciboEntrega(TFormValidacao& form, TDM1& dm, InteracaoQt& ui);

// The reports of the focused file or period.
void EmiteOutrosRelatorios(TFormValidacao& form, TDMAlvo& alvo, InteracaoQt& ui);

}  // namespace zot
