#pragma once
// The about box "Sobre o ZOT".
#include <QDialog>

namespace zot {

class TFormSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFormSobre(QWidget* pai = nullptr);

    // "Versão 3.2.2 (2015.01.23)".
    static QString LinhaVersao();
};

}  // namespace zot
