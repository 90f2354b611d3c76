#pragma once
// The first page of the main window: the tree of validation types under
// their groups and "Avançar".
#include "workflow/UnitValidacao.h"

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zot {

class PaginaTipos : public QWidget {
    Q_OBJECT
public:
    explicit PaginaTipos(TFormValidacao& form, QWidget* pai = nullptr);

    // Fills the tree from the type list (once: the list does not change).
    void CarregaArvore();
    void Atualiza();
    // Selects the node of a type or group; false when there is none.
    bool Seleciona(const std::string& idTipo);

    QTreeWidget* Arvore() const { return arvore_; }
    QPushButton* BotaoAvancar() const { return avancar_; }

signals:
    // The window's state changed: the window draws it again.
    void Alterado();

private:
    TFormValidacao& form_;
    QTreeWidget* arvore_;
    QPushButton* avancar_;
};

}  // namespace zot
