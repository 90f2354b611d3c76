/*
 * Keeps the selected index of the layout-document list, accepting only indices inside Entradas,
 * and passes that entry's path under the documents folder to the open callback.
 */
#include "layouts/UnitListaLeiautes.h"

#include <utility>

namespace zot {

TFormListaLeiautes::TFormListaLeiautes(std::filesystem::path documentos, AbreDocumento abre)
    : documentos_(std::move(documentos)), abre_(std::move(abre)) {}

std::filesystem::path TFormListaLeiautes::Caminho(std::size_t indice) const {
    return documentos_ / Entradas().at(indice).arquivo;
}

void TFormListaLeiautes::ListBox1Click(std::optional<std::size_t> indice) {
    // An absent index, or one at or past the list's end, clears the selection, which also turns OK
    // off.
    selecionada_ = indice && *indice < Entradas().size() ? indice : std::nullopt;
}

void TFormListaLeiautes::ListBox1DblClick() {
    if (selecionada_ && abre_) abre_(Caminho(*selecionada_));
}

}  // namespace zot
