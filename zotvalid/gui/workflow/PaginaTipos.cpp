/*
 * Builds the type-selection page: a single-selection tree of validation types under their groups,
 * and an Avançar button. Selection changes send the selected ids to the form and refresh Avançar;
 * a double click or Avançar calls the form's handler and emits Alterado so the window redraws.
 * Each item keeps its ID_TIPO in a user data role, which the selection handler and Seleciona read
 * back to name or find a node.
 */
#include "gui/workflow/PaginaTipos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace zot {

namespace {
// Data role that holds ID_TIPO on each tree item.
constexpr int kPapelId = Qt::UserRole + 1;
}

PaginaTipos::PaginaTipos(TFormValidacao& form, QWidget* pai) : QWidget(pai), form_(form) {
    auto* grupo = new QGroupBox("Tipos de Validação", this);
    arvore_ = new QTreeWidget(grupo);
    arvore_->setObjectName("cxTreeTipos");
    arvore_->setColumnCount(1);
    arvore_->setHeaderHidden(true);
    arvore_->setSelectionMode(QAbstractItemView::SingleSelection);
    arvore_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(grupo))->addWidget(arvore_);

    avancar_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), "Avançar", this);
    avancar_->setObjectName("cxBtTiposAvancar");
    avancar_->setLayoutDirection(Qt::RightToLeft);  // the picture on the right
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(avancar_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupo);
    layout->addLayout(botoes);

    connect(arvore_, &QTreeWidget::itemSelectionChanged, this, [this] {
        std::vector<std::string> ids;
        // With single selection the list has at most one id, and is empty when the selection is
        // cleared.
        for (const auto* item : arvore_->selectedItems()) ids.push_back(item->data(0, kPapelId).toString().toStdString());
        form_.cxTreeTiposSelectionChanged(std::move(ids));
        Atualiza();
    });
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] {
        form_.cxTreeTiposDblClick();
        emit Alterado();
    });
    connect(avancar_, &QPushButton::clicked, this, [this] {
        form_.cxBtTiposAvancarClick();
        emit Alterado();
    });
    CarregaArvore();
}

void PaginaTipos::CarregaArvore() {
    arvore_->clear();
    const QIcon iconeGrupo = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon iconeTipo = style()->standardIcon(QStyle::SP_FileIcon);
    // Only groups are recorded here, so a type can hang only under a group met earlier in the
    // list.
    std::map<std::string, QTreeWidgetItem*> grupos;
    for (const LinhaTipo& linha : form_.cdsTipos().Linhas()) {
        QTreeWidgetItem* item = nullptr;
        if (linha.Grupo()) {
            item = new QTreeWidgetItem(arvore_);
            item->setIcon(0, iconeGrupo);
            grupos[linha.ID_TIPO] = item;
        } else {
            const auto pai = grupos.find(linha.TIPO_PAI);
            // A type whose TIPO_PAI names no group seen so far is placed at top level.
            item = pai == grupos.end() ? new QTreeWidgetItem(arvore_) : new QTreeWidgetItem(pai->second);
            item->setIcon(0, iconeTipo);
        }
        item->setText(0, QString::fromStdString(linha.DESCRICAO));
        item->setData(0, kPapelId, QString::fromStdString(linha.ID_TIPO));
    }
    arvore_->expandAll();
    // The first top-level node becomes current so the tree opens with a node in focus.
    if (arvore_->topLevelItemCount() > 0) arvore_->setCurrentItem(arvore_->topLevelItem(0));
}

void PaginaTipos::Atualiza() { avancar_->setEnabled(form_.AvancarHabilitado()); }

bool PaginaTipos::Seleciona(const std::string& idTipo) {
    // Walks every node depth-first and stops at the first one carrying that id.
    for (QTreeWidgetItemIterator it(arvore_); *it; ++it) {
        if ((*it)->data(0, kPapelId).toString().toStdString() != idTipo) continue;
        arvore_->setCurrentItem(*it);
        (*it)->setSelected(true);
        return true;
    }
    return false;
}

}  // namespace zot
