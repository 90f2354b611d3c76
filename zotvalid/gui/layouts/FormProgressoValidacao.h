#pragma once
// The progress window of the validation runs ("Validação de Arquivos"): on
// top of the other windows, shown without blocking the run. Its "Cancelar"
// only marks the request; the run asks its own question at its next item.
#include "app/Interacao.h"

#include <QWidget>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zot {

class TFormProgressoValidacao : public QWidget {
    Q_OBJECT
public:
    explicit TFormProgressoValidacao(QWidget* pai = nullptr);

    // One call of the progress protocol: create, a new step or advance (closing is the
    // caller's: it destroys the window).
    void Aplica(const ProgressoValidacao& progresso);

    bool Cancelado() const { return cancelado_; }
    void LimpaCancelamento() { cancelado_ = false; }

    QPushButton* BotaoCancelar() const { return cancelar_; }
    QString TextoCampo(const QString& rotulo) const;
    // Whether the field of that label is on show (a file being written
    // leaves out its type and the warnings/errors).
    bool CampoVisivel(const QString& rotulo) const;

protected:
    // Closing the window asks to cancel, like "Cancelar".
    void closeEvent(QCloseEvent* evento) override;

private:
    QGroupBox* grupo_;
    QFormLayout* campos_;
    QLineEdit* periodo_;
    QLineEdit* arquivo_;
    QLabel* rotuloTipo_;
    QLineEdit* tipo_;
    QLineEdit* avisosErros_;
    QProgressBar* barra_;
    QPushButton* cancelar_;
    bool cancelado_ = false;
};

}  // namespace zot
