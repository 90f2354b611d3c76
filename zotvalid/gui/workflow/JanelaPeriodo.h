#pragma once
// The period dialog "Selecione o Período": a year and a month (or "Todos",
// the whole year), drawn from `TFormDlgPeriodo`. Accepted with the period
// chosen in the state.
#include "workflow/UnitDlgPeriodo.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zot {

class Interacao;

class JanelaPeriodo : public QDialog {
    Q_OBJECT
public:
    JanelaPeriodo(TFormDlgPeriodo& dialogo, Interacao& ui, QWidget* pai = nullptr);

    QComboBox* Ano() const { return ano_; }
    QComboBox* Mes() const { return mes_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

private:
    void Desenha();
    void Confirma();

    TFormDlgPeriodo& dialogo_;
    Interacao& ui_;
    QComboBox* ano_;
    QComboBox* mes_;
    QPushButton* ok_;
    QPushButton* cancelar_;
};

}  // namespace zot
