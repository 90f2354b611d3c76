// The list of layout documents without the window: the seven documents in
// their order, "OK" with a selection only, and the selected entry's document
// opened from the documents folder.
#include "layouts/UnitListaLeiautes.h"

#include <gtest/gtest.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Tests the list of layout documents without the window. TFormListaLeiautes is built from a
// documents folder and a callback that opens a path. Its entries pair each title with a file name.
// ListBox1Click takes an optional index, and OK is enabled only for an index inside the list.
// ListBox1DblClick calls the callback with the folder joined to the selected entry's file name,
// and it does nothing when no valid entry is selected.
TEST(ListaLeiautes, SeteDocumentosNaOrdem) {
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"Ato Normativo ZOT nº 1/2026 – Leiaute NTX15: Cadastros dos Documentos Fiscais",
         "LEIAUTE NTX15 CADASTROS FISCAIS.PDF"},
        {"Ato Normativo ZOT nº 2/2026 – Leiaute NTX15: Documentos Fiscais e seus Itens",
         "LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF"},
        {"Ato Normativo ZOT nº 3/2026 – Leiaute NTX15: Plano de Contas e Centros de Custos",
         "LEIAUTE NTX15 CADASTROS CONTABEIS.PDF"},
        {"Ato Normativo ZOT nº 4/2026 – Leiaute NTX15: Saldos Iniciais e Lançamentos Contábeis",
         "LEIAUTE NTX15 LANCAMENTOS CONTABEIS.PDF"},
        {"Ato Normativo ZOT nº 5/2026 – Leiaute da Previdência Complementar", "LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF"},
        {"Ato Normativo ZOT nº 6/2026 – Leiaute NORVA: Blocos 0, I e 9 (Escrituração Contábil)",
         "LEIAUTE NORVA BLOCOS 0 I 9.PDF"},
        {"Ato Normativo ZOT nº 7/2026 – Leiaute NORVA: Blocos K e L (Folha e Execução Orçamentária)",
         "LEIAUTE NORVA BLOCOS K L.PDF"},
    };
    // An empty opener is enough here, because this test never double-clicks.
    TFormListaLeiautes lista("/programa/Documentos", {});
    ASSERT_EQ(lista.Entradas().size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(lista.Entradas()[i].titulo, esperados[i].first) << i;
        EXPECT_EQ(lista.Entradas()[i].arquivo, esperados[i].second) << i;
    }
}

TEST(ListaLeiautes, OkSoComSelecaoEAbreODocumentoSelecionado) {
    std::vector<fs::path> abertos;
    // Records each path the list asks to open, in order.
    TFormListaLeiautes lista("/programa/Documentos", [&](const fs::path& p) { abertos.push_back(p); });
    EXPECT_FALSE(lista.OkHabilitado());
    lista.ListBox1DblClick();  // nothing selected: nothing opens
    EXPECT_TRUE(abertos.empty());

    // Index 2 is the third entry, and 6 is the last of the seven.
    lista.ListBox1Click(2);
    EXPECT_TRUE(lista.OkHabilitado());
    lista.ListBox1DblClick();
    lista.ListBox1Click(6);
    lista.ListBox1DblClick();
    EXPECT_EQ(abertos, (std::vector<fs::path>{"/programa/Documentos/LEIAUTE NTX15 CADASTROS CONTABEIS.PDF",
                                              "/programa/Documentos/LEIAUTE NORVA BLOCOS K L.PDF"}));

    // A selection cleared, or past the list, disables OK again.
    for (const std::optional<std::size_t> indice : {std::optional<std::size_t>{}, std::optional<std::size_t>{7}}) {
        lista.ListBox1Click(indice);
        EXPECT_FALSE(lista.OkHabilitado());
        lista.ListBox1DblClick();
    }
    EXPECT_EQ(abertos.size(), 2u);
}

}  // namespace
}  // namespace zot::teste
