/*
 * Edits an `InformacoesRelatorio` in place: every change in the medium combo or the notes is
 * written straight into the struct, so the caller reads the values from it after the dialog is
 * accepted. OK's enabling is recomputed from `OkHabilitado` on each medium change only, since the
 * notes do not affect it. The OK click checks `OkHabilitado` again before accepting.
 */
#include "gui/delivery/FormInformacoesRelatorio.h"

#include "gui/app/BotoesDialogo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zot {

FormInformacoesRelatorio::FormInformacoesRelatorio(InformacoesRelatorio& informacoes, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), estado_(informacoes) {
    setWindowTitle("Informações do(s) arquivo(s)");
    setObjectName("FormInformacoesRelatorio");

    meio_ = new QComboBox(this);
    meio_->setEditable(true);
    // The user may type a medium not in the list, and typing never adds it to the list; the value
    // is read from the edit text.
    meio_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& m : InformacoesRelatorio::MeiosFisicos()) meio_->addItem(QString::fromStdString(m));
    // Set before `editTextChanged` is connected, so the initial text does not pass through the
    // handler; OK's first enabling is set at the end of the constructor instead.
    meio_->setEditText(QString::fromStdString(estado_.meioFisico));
    meio_->setMinimumContentsLength(48);
    informacoes_ = new QPlainTextEdit(QString::fromStdString(estado_.informacoes), this);
    // Tab leaves the notes for the next widget instead of inserting a tab character.
    informacoes_->setTabChangesFocus(true);
    informacoes_->setMinimumHeight(informacoes_->fontMetrics().lineSpacing() * 6);

    auto* rotuloMeio = new QLabel("Meio Físico de Entrega", this);
    rotuloMeio->setBuddy(meio_);
    auto* rotuloInformacoes = new QLabel("Informações Complementares", this);
    rotuloInformacoes->setBuddy(informacoes_);

    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotuloMeio);
    layout->addWidget(meio_);
    layout->addWidget(rotuloInformacoes);
    layout->addWidget(informacoes_);
    layout->addLayout(botoes);

    connect(meio_, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        estado_.meioFisico = texto.toStdString();
        ok_->setEnabled(estado_.OkHabilitado());
    });
    connect(informacoes_, &QPlainTextEdit::textChanged, this,
            [this] { estado_.informacoes = informacoes_->toPlainText().toStdString(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Enter or a click on an OK that is disabled cannot close the dialog, because the state is
        // checked again here.
        if (estado_.OkHabilitado()) accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    ok_->setEnabled(estado_.OkHabilitado());
}

}  // namespace zot
