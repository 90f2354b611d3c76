#pragma once
// The list of layout documents "Leiautes" without the window: the seven
// documents in their order, the selection that enables "OK", and the opening
// of the selected document through the main window (which tells the user
// when the file is missing).
#include "layouts/DocumentosLeiaute.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace zot {

class TFormListaLeiautes {
public:
    // Opens a document; the main window's AbreArquivoPDF.
    using AbreDocumento = std::function<void(const std::filesystem::path& documento)>;

    // `documentos`: the program folder's Documentos.
    TFormListaLeiautes(std::filesystem::path documentos, AbreDocumento abre);

    const std::vector<DocumentoLeiaute>& Entradas() const { return DocumentosLeiaute(); }
    // The path of an entry's document.
    std::filesystem::path Caminho(std::size_t indice) const;

    // A click on the list: an entry's index, or none.
    void ListBox1Click(std::optional<std::size_t> indice);
    std::optional<std::size_t> Selecionada() const { return selecionada_; }
    bool OkHabilitado() const { return selecionada_.has_value(); }

    // A double click or "OK": opens the selected entry's document; nothing
    // without a selection.
    void ListBox1DblClick();

private:
    std::filesystem::path documentos_;
    AbreDocumento abre_;
    std::optional<std::size_t> selecionada_;
};

}  // namespace zot
