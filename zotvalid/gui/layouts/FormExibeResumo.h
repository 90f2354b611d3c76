#pragma once
// The totals window "Resumo das Informações", drawn from `TFormExibeResumo`:
// the bold description, the grid of the kind (per CFOP, with its footer and
// an optional grouping by month; or per pension file) under its bands, the
// check box with the red note, and "Confirmar", which closes the window as
// accepted.
#include "layouts/UnitExibeResumo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zot {

class CabecalhoBandas;
class ModeloTotais;

class FormExibeResumo : public QDialog {
    Q_OBJECT
public:
    // `estado` has its kind and description already (its totals read).
    explicit FormExibeResumo(TFormExibeResumo& estado, QWidget* pai = nullptr);

    QLabel* Descricao() const { return descricao_; }
    QTableView* Grade() const { return grade_; }
    ModeloTotais* Modelo() const { return modelo_; }
    CabecalhoBandas* Bandas() const { return bandas_; }
    QCheckBox* AgrupaPorMes() const { return agrupa_; }
    QCheckBox* CheckConfirma() const { return check_; }
    QLineEdit* Nota() const { return nota_; }
    QPushButton* BotaoConfirmar() const { return confirmar_; }

private:
    void Recarrega();
    void Desenha();

    TFormExibeResumo& estado_;
    QLabel* descricao_;
    QTableView* grade_;
    ModeloTotais* modelo_;
    CabecalhoBandas* bandas_;
    QCheckBox* agrupa_;
    QCheckBox* check_;
    QLineEdit* nota_;
    QPushButton* confirmar_;
};

}  // namespace zot
