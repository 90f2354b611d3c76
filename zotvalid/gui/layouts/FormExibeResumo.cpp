/*
 * Shows the totals window. A `ModeloTotais` over the `TFormExibeResumo` state feeds a table view,
 * with a `CabecalhoBandas` above it for the column bands and a confirmation row below. `Recarrega`
 * rebuilds the model (grouped by month or not), then the column visibility and sizing, the bands
 * and the spans of group rows, and ends in `Desenha`. `Desenha` copies the enabled and checked
 * states from the state object. Ticking the box passes through the state before redrawing, and
 * "Confirmar" accepts only when the state's `Confirma` returns true.
 */
#include "gui/layouts/FormExibeResumo.h"

#include "gui/layouts/ModeloTotais.h"
#include "gui/workflow/CabecalhoBandas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zot {

FormExibeResumo::FormExibeResumo(TFormExibeResumo& estado, QWidget* pai) : QDialog(pai), estado_(estado) {
    setWindowTitle("Resumo das Informações");
    setObjectName("FormExibeResumo");

    descricao_ = new QLabel(QString::fromStdString(estado_.Descricao()), this);
    QFont negrito = descricao_->font();
    negrito.setBold(true);
    descricao_->setFont(negrito);

    // The page of the kind: one grid under its bands.
    modelo_ = new ModeloTotais(estado_, this);
    grade_ = new QTableView(this);
    // The grid's object name depends on the kind: the pension kind gets one name and every other
    // kind the CFOP one.
    grade_->setObjectName(estado_.Tipo() == kResumoPrevComplementar ? "cxGridPrevCompl" : "cxGridCfop");
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setWordWrap(false);
    bandas_ = new CabecalhoBandas(grade_, this);
    agrupa_ = new QCheckBox("Agrupar por mês", this);
    // Grouping by month is offered only for the per-CFOP kind.
    agrupa_->setVisible(estado_.Tipo() == kResumoPorCfop);

    check_ = new QCheckBox("Confirmo que", this);
    nota_ = new QLineEdit(QString::fromStdString(estado_.Nota()), this);
    nota_->setReadOnly(true);
    nota_->setFont(negrito);
    // The note is red, and pale red when disabled, so a disabled note is still legible but dimmed.
    QPalette vermelho = nota_->palette();
    vermelho.setColor(QPalette::Text, Qt::red);
    vermelho.setColor(QPalette::Disabled, QPalette::Text, QColor(0xD0, 0x90, 0x90));
    nota_->setPalette(vermelho);
    // The minimum width is the note's own text advance plus 16 pixels, so the whole note shows.
    nota_->setMinimumWidth(nota_->fontMetrics().horizontalAdvance(nota_->text()) + 16);
    confirmar_ = new QPushButton("Confirmar", this);

    auto* confirmacao = new QHBoxLayout;
    confirmacao->addWidget(check_);
    confirmacao->addWidget(nota_, 1);
    confirmacao->addWidget(confirmar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(descricao_);
    layout->addWidget(agrupa_);
    auto* grade = new QVBoxLayout;
    // Zero spacing keeps the band header flush against the grid it labels.
    grade->setSpacing(0);
    grade->addWidget(bandas_);
    grade->addWidget(grade_);
    layout->addLayout(grade, 1);
    layout->addLayout(confirmacao);

    // Toggling the grouping rebuilds the whole model, its columns, bands and spans.
    connect(agrupa_, &QCheckBox::toggled, this, &FormExibeResumo::Recarrega);
    // Desenha re-reads the checked state from `estado_`. If the state refuses the change,
    // setChecked turns the box back and toggled fires once more with that value.
    connect(check_, &QCheckBox::toggled, this, [this](bool marcado) {
        estado_.cxCheckConfirmaPropertiesChange(marcado);
        Desenha();
    });
    connect(confirmar_, &QPushButton::clicked, this, [this] {
        if (estado_.Confirma()) accept();
    });

    // The first load happens before the initial resize, so the columns are measured from real
    // rows.
    Recarrega();
    resize(1080, 480);
}

void FormExibeResumo::Recarrega() {
    modelo_->Recarrega(agrupa_->isChecked());
    const auto& colunas = modelo_->Colunas();
    auto* cabecalho = grade_->horizontalHeader();
    // Each column is hidden by the model's `visivel` flag and sized to its contents.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const int c = static_cast<int>(i);
        grade_->setColumnHidden(c, !colunas[i].visivel);
        cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // The description (or the file) takes what is left.
    cabecalho->setSectionResizeMode(estado_.Tipo() == kResumoPrevComplementar ? 1 : 3, QHeaderView::Stretch);
    // The bands are read again from the reloaded model, since the model was just rebuilt for the
    // current grouping.
    bandas_->DefineBandas(modelo_->Bandas());
    // Spans from the previous load are cleared first. Otherwise they would still cover rows that
    // are no longer group rows.
    grade_->clearSpans();
    // Each group row becomes one cell spanning every column.
    for (int linha = 0; linha < modelo_->rowCount(); ++linha)
        if (modelo_->Tipo(linha) == ModeloTotais::TipoLinha::Grupo) grade_->setSpan(linha, 0, 1, modelo_->columnCount());
    Desenha();
}

void FormExibeResumo::Desenha() {
    // All four states are read from `estado_`, so the widgets never keep a state of their own.
    check_->setEnabled(estado_.CheckHabilitado());
    check_->setChecked(estado_.CheckMarcado());
    nota_->setEnabled(estado_.NotaHabilitada());
    confirmar_->setEnabled(estado_.ConfirmarHabilitado());
}

}  // namespace zot
