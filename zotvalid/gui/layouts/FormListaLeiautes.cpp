/*
 * Lists the entries of `TFormListaLeiautes` in a flat two-column tree and reports the selection to
 * the state by row index. `Seleciona` passes the current selection (or none) to `ListBox1Click`
 * and enables OK from `OkHabilitado`. A double click first selects the clicked row in the state
 * and then runs `ListBox1DblClick`. OK runs `ListBox1DblClick` on the state's current selection
 * and accepts.
 */
#include "gui/layouts/FormListaLeiautes.h"

#include "gui/app/BotoesDialogo.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zot {

FormListaLeiautes::FormListaLeiautes(TFormListaLeiautes& lista, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), estado_(lista) {
    setWindowTitle("Leiautes");
    setObjectName("FormListaLeiautes");

    lista_ = new QTreeWidget(this);
    lista_->setColumnCount(2);
    lista_->setHeaderLabels({"Documento", "Arquivo"});
    lista_->setRootIsDecorated(false);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setAllColumnsShowFocus(true);
    for (const auto& d : estado_.Entradas())
        lista_->addTopLevelItem(
            new QTreeWidgetItem(QStringList{QString::fromStdString(d.titulo), QString::fromStdString(d.arquivo)}));
    // With the stretch off, the last column keeps its measured width instead of filling the
    // remaining space.
    lista_->header()->setStretchLastSection(false);
    // Every title and file name shown whole, without a horizontal scroll bar.
    int largura = lista_->frameWidth() * 2;
    // Each column is its content width plus 12 pixels of padding, and the sum starts from both
    // frame edges.
    for (int c = 0; c < lista_->columnCount(); ++c) {
        lista_->resizeColumnToContents(c);
        lista_->setColumnWidth(c, lista_->columnWidth(c) + 12);
        largura += lista_->columnWidth(c);
    }
    // The vertical scroll bar's width is added, so a bar that appears does not cover the file
    // names.
    lista_->setMinimumWidth(largura + lista_->verticalScrollBar()->sizeHint().width());
    // The height fits one row more than there are entries, plus the header and both frames. For
    // example, 5 entries with rows of 20, a header of 24 and a frame of 1 give 20*6+24+2 = 146.
    lista_->setMinimumHeight(lista_->sizeHintForRow(0) * (lista_->topLevelItemCount() + 1) +
                             lista_->header()->sizeHint().height() + lista_->frameWidth() * 2);
    // No row starts current, so the dialog opens without a selection.
    lista_->setCurrentItem(nullptr);

    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lista_);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lista_, &QTreeWidget::itemSelectionChanged, this, &FormListaLeiautes::Seleciona);
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The clicked row is handed over first, so ListBox1DblClick acts on that entry.
        estado_.ListBox1Click(static_cast<std::size_t>(lista_->indexOfTopLevelItem(item)));
        estado_.ListBox1DblClick();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        estado_.ListBox1DblClick();
        accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // This first call reports the empty selection, so OK starts in the state the state object
    // gives for no selection.
    Seleciona();
}

void FormListaLeiautes::Seleciona() {
    const auto selecionados = lista_->selectedItems();
    // The selection mode is single, so the first selected item is the only one; no selection
    // passes nullopt.
    estado_.ListBox1Click(selecionados.isEmpty()
                              ? std::nullopt
                              : std::optional<std::size_t>(lista_->indexOfTopLevelItem(selecionados.front())));
    ok_->setEnabled(estado_.OkHabilitado());
}

}  // namespace zot
