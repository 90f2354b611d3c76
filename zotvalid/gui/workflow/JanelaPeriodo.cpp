/*
 * Shows a modal year and month picker over a TFormDlgPeriodo state. Each combo choice goes to the
 * state, and Desenha then reselects both combos and enables the month and OK from it. OK asks the
 * state to confirm; a refusal shows the state's message and keeps the window open.
 */
#include "gui/workflow/JanelaPeriodo.h"

#include "gui/app/BotoesDialogo.h"
#include "app/Interacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zot {

JanelaPeriodo::JanelaPeriodo(TFormDlgPeriodo& dialogo, Interacao& ui, QWidget* pai)
    : QDialog(pai), dialogo_(dialogo), ui_(ui) {
    setWindowTitle("Selecione o Período");
    setObjectName("FormDlgPeriodo");

    auto* grupo = new QGroupBox("Período", this);
    ano_ = new QComboBox(grupo);
    ano_->setMaxVisibleItems(10);
    // Each year item carries the year as data, so Desenha can find it and the handler can read it
    // back.
    for (int ano : dialogo_.Anos()) ano_->addItem(QString::number(ano), ano);
    mes_ = new QComboBox(grupo);
    mes_->setMaxVisibleItems(13);
    for (const auto& mes : dialogo_.Meses()) mes_->addItem(QString::fromStdString(mes));
    ano_->setMinimumWidth(140);
    mes_->setMinimumWidth(140);
    auto* campos = new QFormLayout(grupo);
    campos->addRow("Ano", ano_);
    campos->addRow("Mês", mes_);

    // LinhaOkCancelar hands back the two buttons through ok_ and cancelar_, which the connections
    // below use.
    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    // The window keeps the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ano_, &QComboBox::activated, this, [this](int indice) {
        dialogo_.SelecionaAno(ano_->itemData(indice).toInt());
        Desenha();
    });
    connect(mes_, &QComboBox::activated, this, [this](int indice) {
        // The month goes to the state as its position in the list.
        dialogo_.SelecionaMes(indice);
        Desenha();
    });
    connect(ok_, &QPushButton::clicked, this, &JanelaPeriodo::Confirma);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    Desenha();
}

void JanelaPeriodo::Desenha() {
    // A year or month missing in the state gives index -1, which shows an empty combo.
    ano_->setCurrentIndex(dialogo_.Ano() ? ano_->findData(*dialogo_.Ano()) : -1);
    mes_->setCurrentIndex(dialogo_.IndiceMes() ? *dialogo_.IndiceMes() : -1);
    mes_->setEnabled(dialogo_.MesHabilitado());
    ok_->setEnabled(dialogo_.OkHabilitado());
}

void JanelaPeriodo::Confirma() {
    // A refused confirmation shows the state's message and leaves the dialog open for another
    // choice.
    if (auto r = dialogo_.Confirma(); !r) {
        ui_.MostraMensagem(r.mensagem());
        return;
    }
    accept();
}

}  // namespace zot
