/*
 * Builds the OK/Cancelar row; the buttons are parented to the dialog, and the layout is parentless
 * until the caller adds it.
 */
#include "gui/app/BotoesDialogo.h"

namespace zot {

QHBoxLayout* LinhaOkCancelar(QWidget* dialogo, QPushButton*& ok, QPushButton*& cancelar) {
    ok = new QPushButton("OK", dialogo);
    ok->setDefault(true);
    cancelar = new QPushButton("Cancelar", dialogo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    return botoes;
}

}  // namespace zot
