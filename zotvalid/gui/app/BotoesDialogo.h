#pragma once
// The row at the foot of the program's dialogs.
#include <QHBoxLayout>
#include <QPushButton>

namespace zot {

// OK (the default button) and "Cancelar", to the right of the row; the
// buttons belong to `dialogo`, the row goes into its layout.
QHBoxLayout* LinhaOkCancelar(QWidget* dialogo, QPushButton*& ok, QPushButton*& cancelar);

}  // namespace zot
