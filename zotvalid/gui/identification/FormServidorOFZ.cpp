/*
 * Builds the officer dialog and ties each editor to the `TFormServidorOFZ` record it was given.
 * Each keystroke goes to the record's setter, and `Mostra` then copies the record's value back
 * into the editor, which may be reformatted. OK asks the record's `btnOKClick` and closes only
 * when it returns true. Every rejecting path runs `btnCancelarClick` before the dialog closes.
 * `Desenha` fills the editors and the button states once, at the end of construction.
 */
#include "gui/identification/FormServidorOFZ.h"

#include "gui/app/BotoesDialogo.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zot {

FormServidorOFZ::FormServidorOFZ(TFormServidorOFZ& servidor, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), estado_(servidor) {
    setWindowTitle("Servidor responsável pela autenticação dos Arquivos");
    setObjectName("TFormServidorOFZ");

    QString texto;
    for (const auto& linha : TFormServidorOFZ::TextoAviso()) texto += QString::fromStdString(linha) + "\n";
    aviso_ = new QLabel(texto.trimmed(), this);
    aviso_->setObjectName("AvisoServidor");
    QFont negrito = aviso_->font();
    negrito.setBold(true);
    aviso_->setFont(negrito);

    auto* grupo = new QGroupBox("Servidor/Órgão", this);
    matricula_ = NovoEditor(QString(), 10);
    // Up to ten digits, matching the maximum length passed to NovoEditor; the empty text also
    // passes, since the pattern allows zero digits.
    matricula_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), matricula_));
    // This width of fourteen digits replaces the thirty-'M' minimum that NovoEditor set, so the
    // registration field is narrower than the two name fields.
    matricula_->setMinimumWidth(matricula_->fontMetrics().horizontalAdvance("0") * 14);
    matricula_->setMaximumWidth(matricula_->minimumWidth());
    nome_ = NovoEditor(QString(), 60);
    orgao_ = NovoEditor(QString(), 60);
    auto* campos = new QFormLayout(grupo);
    campos->addRow("Matrícula", matricula_);
    campos->addRow("Nome do Servidor", nome_);
    campos->addRow("Órgão/Unidade", orgao_);

    // The two buttons come back through `ok_` and `cancelar_`, which the connections below use.
    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aviso_);
    layout->addSpacing(6);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    // The window keeps its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires only on user edits, not on setText, so the value that Mostra writes back
    // does not call the setter again.
    connect(matricula_, &QLineEdit::textEdited, this, [this](const QString& t) {
        estado_.DefineMatricula(t.toStdString());
        Mostra(matricula_, estado_.Edicao().MATRICULA);
    });
    connect(nome_, &QLineEdit::textEdited, this, [this](const QString& t) {
        estado_.DefineNomeServidor(t.toStdString());
        Mostra(nome_, estado_.Edicao().NOME_SERVIDOR);
    });
    connect(orgao_, &QLineEdit::textEdited, this, [this](const QString& t) {
        estado_.DefineNomeOrgao(t.toStdString());
        Mostra(orgao_, estado_.Edicao().NOME_ORGAO);
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // When btnOKClick returns false, the window stays open and the record keeps what was
        // typed.
        if (estado_.btnOKClick()) accept();
    });
    // Cancel goes through the overridden reject, so the record's cancel runs here too.
    connect(cancelar_, &QPushButton::clicked, this, &FormServidorOFZ::reject);
    Desenha();
}

QLineEdit* FormServidorOFZ::NovoEditor(const QString& texto, int largura) {
    auto* editor = new QLineEdit(texto, this);
    editor->setMaxLength(largura);
    editor->setMinimumWidth(editor->fontMetrics().horizontalAdvance("M") * 30);
    return editor;
}

void FormServidorOFZ::Mostra(QLineEdit* editor, const std::string& valor) {
    const QString texto = QString::fromStdString(valor);
    // An unchanged text returns early, so the cursor is not reset on keystrokes the record keeps
    // as typed.
    if (editor->text() == texto) return;
    const int cursor = editor->cursorPosition();
    editor->setText(texto);
    // The cursor is clamped to the new length: a cursor at 6 in a six-character text whose stored
    // value has 5 characters lands at 5.
    editor->setCursorPosition(std::min(cursor, static_cast<int>(texto.size())));
}

void FormServidorOFZ::Desenha() {
    const Servidor& s = estado_.Edicao();
    matricula_->setText(QString::fromStdString(s.MATRICULA));
    nome_->setText(QString::fromStdString(s.NOME_SERVIDOR));
    orgao_->setText(QString::fromStdString(s.NOME_ORGAO));
    // Both buttons follow the record's single BotoesHabilitados flag.
    ok_->setEnabled(estado_.BotoesHabilitados());
    cancelar_->setEnabled(estado_.BotoesHabilitados());
}

// Esc and the title bar's close button also reach QDialog::reject through here, so
// btnCancelarClick runs on every cancel path.
void FormServidorOFZ::reject() {
    estado_.btnCancelarClick();
    QDialog::reject();
}

}  // namespace zot
