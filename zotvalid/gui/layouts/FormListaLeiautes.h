#pragma once
// The list of layout documents "Leiautes", drawn from `TFormListaLeiautes`:
// each document's title with its file name beside it; "OK" (enabled once an
// entry is selected) opens the selected document and closes, a double click
// opens the entry's document and keeps the list, "Cancelar" closes.
#include "layouts/UnitListaLeiautes.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace zot {

class FormListaLeiautes : public QDialog {
    Q_OBJECT
public:
    explicit FormListaLeiautes(TFormListaLeiautes& lista, QWidget* pai = nullptr);

    QTreeWidget* Lista() const { return lista_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

private:
    void Seleciona();

    TFormListaLeiautes& estado_;
    QTreeWidget* lista_;
    QPushButton* ok_;
    QPushButton* cancelar_;
};

}  // namespace zot
