/*
 * Shows the report choice built from `EscolhaRelatorio`: a group with its caption and label, and
 * one radio per entry of `EscolhaRelatorio::Opcoes()`, each enabled by `habilitada`. Clicking a
 * radio writes `selecionada` straight into the state. OK asks the state's `Ok()` for the final
 * choice and closes only when it gives one; otherwise the dialog stays open.
 */
#include "gui/delivery/FormDlgSelecionaRelatorio.h"

#include "gui/app/BotoesDialogo.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zot {

FormDlgSelecionaRelatorio::FormDlgSelecionaRelatorio(EscolhaRelatorio& escolha, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), estado_(escolha) {
    setWindowTitle("Emissão de Relatórios");
    setObjectName("FormDlgSelecionaRelatorio");

    grupo_ = new QGroupBox(QString::fromStdString(estado_.tituloGrupo), this);
    rotulo_ = new QLabel(QString::fromStdString(estado_.rotulo), grupo_);
    rotulo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layoutGrupo = new QVBoxLayout(grupo_);
    layoutGrupo->addWidget(rotulo_);

    auto* relatorios = new QGroupBox("Relatórios", this);
    auto* layoutOpcoes = new QVBoxLayout(relatorios);
    auto* botoesOpcoes = new QButtonGroup(this);
    for (std::size_t i = 0; i < opcoes_.size(); ++i) {
        opcoes_[i] = new QRadioButton(QString::fromUtf8(EscolhaRelatorio::Opcoes()[i]), relatorios);
        opcoes_[i]->setEnabled(estado_.habilitada[i]);
        // The button id is the index, which the `idClicked` handler casts back to `Relatorio`, so
        // index i must be the enum value i.
        botoesOpcoes->addButton(opcoes_[i], static_cast<int>(i));
        layoutOpcoes->addWidget(opcoes_[i]);
    }
    // Checked before `idClicked` is connected, so this initial check does not rewrite
    // `selecionada`.
    Opcao(estado_.selecionada)->setChecked(true);

    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo_);
    layout->addWidget(relatorios);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(botoesOpcoes, &QButtonGroup::idClicked, this,
            [this](int id) { estado_.selecionada = static_cast<Relatorio>(id); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // When `Ok()` gives nothing, the dialog stays open and `Escolhido()` stays empty.
        escolhido_ = estado_.Ok();
        if (escolhido_) accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zot
