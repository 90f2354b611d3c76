#pragma once
// The screenshots of the documentation: with ZOT_CAPTURA naming a folder
// (and ZOT_CAPTURA_NORVA a NORVA file of type NORVA004$CTB), the program
// opens the company window on the example file's company and then
// drives its own main window through a NORVA validation, the receipt's
// information dialog and print preview, the report choice, the officer's
// window, and (with
// ZOT_CAPTURA_PREVIDENCIA naming a year's folder of PREVCOMPL$FIXO files)
// through the add-files dialog of that year, (with ZOT_CAPTURA_DOCFIS
// naming the clean NTX15$DOCFIS example) through January 2023 of fiscal
// documents to its totals window, confirmed, and its save dialog, and (with ZOT_CAPTURA_NORVA_ERROS naming
// the NORVA004$CTBFPG file with content mistakes) validates that file and
// opens its findings viewer, and (with ZOT_CAPTURA_ENTREGA naming a folder
// of files saved for delivery) opens the authority's receipt hash check on
// that folder; grabs each state into a PNG of that folder,
// answers every question Yes, writes its messages to standard error and
// ends. Nothing of this runs without ZOT_CAPTURA.
#include <filesystem>
#include <memory>
#include <optional>

namespace zot {

class InteracaoQt;
class ProgramaJanelas;

class CenarioCaptura {
public:
    static std::optional<CenarioCaptura> DoAmbiente();

    std::unique_ptr<InteracaoQt> CriaInteracao() const;
    // Runs the scenario on the shown main window; the exit status.
    int Executa(ProgramaJanelas& programa) const;

private:
    std::filesystem::path pasta_;
    std::filesystem::path norva_;
    std::filesystem::path previdencia_;
    std::filesystem::path docfis_;
    std::filesystem::path norvaErros_;
    std::filesystem::path entrega_;
};

}  // namespace zot
