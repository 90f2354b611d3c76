#pragma once
// The information dialog before the delivery receipt, "Informações do(s)
// arquivo(s)", drawn from `InformacoesRelatorio`: the delivery medium (an
// editable choice starting on "CD/DVD") and free notes; OK only while the
// medium is not empty.
#include "delivery/ReciboEntrega.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace zot {

class FormInformacoesRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit FormInformacoesRelatorio(InformacoesRelatorio& informacoes, QWidget* pai = nullptr);

    QComboBox* MeioFisico() const { return meio_; }
    QPlainTextEdit* Informacoes() const { return informacoes_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

private:
    InformacoesRelatorio& estado_;
    QComboBox* meio_;
    QPlainTextEdit* informacoes_;
    QPushButton* ok_;
    QPushButton* cancelar_;
};

}  // namespace zot
