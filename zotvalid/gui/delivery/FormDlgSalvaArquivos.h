#pragma once
// The dialog "Salvar Arquivo(s)", drawn from `TFormDlgSalvaArquivos`: the
// files of the establishment and period under the group's caption, the
// three forms of delivery with their enabling, and the receipt number of
// the declaration rectified, on show only for "Retificador" and checked
// when the user leaves it. OK saves in the chosen form and closes.
#include "delivery/UnitDlgSalvaArquivos.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace zot {

// The mask of the receipt number: 26 digits in nine groups.
inline constexpr const char* kMascaraNumeroRecibo = "00.00.00.00.00.000000.00.000000.00;_";

class FormDlgSalvaArquivos : public QDialog {
    Q_OBJECT
public:
    explicit FormDlgSalvaArquivos(TFormDlgSalvaArquivos& estado, QWidget* pai = nullptr);

    // Whether OK saved the files.
    bool Salvou() const { return salvou_; }

    QGroupBox* Grupo() const { return grupo_; }
    QTreeWidget* Lista() const { return lista_; }
    QRadioButton* Opcao(FormaEntrega forma) const { return opcoes_[static_cast<int>(forma)]; }
    QLineEdit* EditRecibo() const { return recibo_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

private:
    void Escolhe(FormaEntrega forma);
    // The digits of the edit handed to the state; the refusal shown when
    // `avisa` (the user left the edit), kept quiet while typing.
    void ConfereRecibo(bool avisa);
    void Atualiza();

    TFormDlgSalvaArquivos& estado_;
    QGroupBox* grupo_;
    QTreeWidget* lista_;
    QRadioButton* opcoes_[3];
    QLineEdit* recibo_;
    QPushButton* ok_;
    QPushButton* cancelar_;
    bool salvou_ = false;
};

}  // namespace zot
