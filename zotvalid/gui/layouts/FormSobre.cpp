/*
 * Builds the fixed-size "Sobre o ZOT" dialog and centres it on the primary screen. It holds the
 * name in large bold type, a description, the version line, framed credit and contact lines, and
 * an OK button that accepts the dialog.
 */
#include "gui/layouts/FormSobre.h"

#include "workflow/UnitAdicionaArquivos.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zot {

namespace {

// A label with a sunken panel frame and a 4-pixel margin, used for the framed credit and contact
// lines.
QLabel* LinhaEmoldurada(const QString& texto, QWidget* pai) {
    auto* linha = new QLabel(texto, pai);
    linha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    linha->setMargin(4);
    return linha;
}

}  // namespace

QString TFormSobre::LinhaVersao() {
    // LinhaVersao is static, so it can be called without a dialog. It passes fixed digits through
    // AplicaMascara and adds a fixed suffix in parentheses.
    return "Versão " + QString::fromStdString(AplicaMascara("322", "0.0.0;0; ")) + " (2015.01.23)";
}

TFormSobre::TFormSobre(QWidget* pai) : QDialog(pai) {
    setWindowTitle("Sobre o ZOT");
    setObjectName("FormSobre");

    auto* nome = new QLabel("ZOT - Zotária", this);
    QFont negrito = nome->font();
    negrito.setBold(true);
    // The point size is scaled by 1.6, so a 9 pt default becomes 14.4 pt.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.6);
    nome->setFont(negrito);
    nome->setAlignment(Qt::AlignCenter);
    auto* descricao = new QLabel("Validação e autenticação de arquivos fiscais digitais", this);
    descricao->setAlignment(Qt::AlignCenter);
    auto* versao = new QLabel(LinhaVersao(), this);
    versao->setObjectName("versao");
    versao->setAlignment(Qt::AlignCenter);

    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton("OK", QDialogButtonBox::AcceptRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nome);
    layout->addWidget(descricao);
    layout->addWidget(versao);
    layout->addSpacing(8);
    layout->addWidget(new QLabel("Projeto/Desenvolvimento:", this));
    layout->addWidget(LinhaEmoldurada("Divisão de Sistemas de Arrecadação e Fiscalização", this));
    layout->addWidget(LinhaEmoldurada("Administração Fazendária - OFZ", this));
    layout->addWidget(new QLabel("Contato:", this));
    layout->addWidget(LinhaEmoldurada("atendimento.zot@ofz.gov.br", this));
    layout->addWidget(botoes);
    // SetFixedSize ties the dialog's size to the layout's size hint and stops the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);  // fixed dialog border

    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        // adjustSize comes first so rect() has its final size before centring. An available area
        // centred at (960,520) and a dialog centred at (150,100) give a move to (810,420).
        adjustSize();
        move(tela->availableGeometry().center() - rect().center());
    }
}

}  // namespace zot
