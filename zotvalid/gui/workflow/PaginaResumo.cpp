/*
 * Builds the summary page: a table over ModeloResumo with a band header above it, and five buttons
 * that act on the focused row. Recarrega refreshes the model, hides the columns the view does not
 * show, passes one band name per column to CabecalhoBandas and sizes the columns. Changing the
 * current row focuses the matching period or file in the form and refreshes the buttons through
 * Atualiza. Button clicks call the form's handlers and emit Alterado; saving and confirming totals
 * also reload the rows while keeping the current row.
 */
#include "gui/workflow/PaginaResumo.h"

#include "gui/workflow/CabecalhoBandas.h"
#include "gui/workflow/ModeloResumo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace zot {

PaginaResumo::PaginaResumo(TFormValidacao& form, QWidget* pai) : QWidget(pai), form_(form) {
    auto* grupo = new QGroupBox("Resumo da Validação", this);
    modelo_ = new ModeloResumo(form_, this);
    grade_ = new QTableView(grupo);
    grade_->setObjectName("cxGridResumo");
    // setModel creates the selection model, so the currentRowChanged connection below has to come
    // after this line.
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(false);
    grade_->setWordWrap(false);
    bandas_ = new CabecalhoBandas(grade_, grupo);
    auto* layoutGrade = new QVBoxLayout(grupo);
    // The band header sits directly above the grid, with no spacing between them.
    layoutGrade->setSpacing(0);
    layoutGrade->addWidget(bandas_);
    layoutGrade->addWidget(grade_);

    resultado_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), "Resultado da Validação", this);
    confirmar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton), "Confirmar Totais Cfop", this);
    salvar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "Salvar Arquivo(s)", this);
    recibo_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), "Recibo de Entrega", this);
    relatorios_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogListView), "Outros Relatórios", this);
    auto* botoes = new QHBoxLayout;
    for (auto* b : {resultado_, confirmar_, salvar_, recibo_, relatorios_}) botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupo);
    layout->addLayout(botoes);

    // Each change of current row focuses that row in the form and refreshes the buttons.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { FocaLinha(atual.row()); });
    connect(resultado_, &QPushButton::clicked, this, [this] {
        form_.cxBtLogClick();
        emit Alterado();
    });
    connect(confirmar_, &QPushButton::clicked, this, [this] {
        // The rows are reloaded only when the confirmation reports a change; Alterado is emitted
        // either way.
        if (form_.cxBtConfirmarTotaisClick()) RecarregaNaMesmaLinha();
        emit Alterado();
    });
    // Used by the save button when no save flow was installed.
    auto indisponivel = [this] { form_.ui().MostraMensagem(kFuncaoIndisponivel); };
    // After a save the rows show their new status, the same row focused.
    connect(salvar_, &QPushButton::clicked, this, [this, indisponivel] {
        // With salvaArquivos unset the click only shows kFuncaoIndisponivel; no reload or Alterado
        // follows.
        if (!salvaArquivos) return indisponivel();
        salvaArquivos();
        RecarregaNaMesmaLinha();
        emit Alterado();
    });
    connect(recibo_, &QPushButton::clicked, this, [this] {
        form_.cxBtReciboClick();
        emit Alterado();
    });
    connect(relatorios_, &QPushButton::clicked, this, [this] {
        form_.cxBtRelatoriosClick();
        emit Alterado();
    });
}

void PaginaResumo::Recarrega() {
    modelo_->Recarrega();
    QStringList bandas;
    const auto& colunas = modelo_->Colunas();
    // One band name per model column, hidden ones included, so band i lines up with column i.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        grade_->setColumnHidden(static_cast<int>(i), !colunas[i].visivel);
        bandas << QString::fromStdString(colunas[i].banda);
    }
    bandas_->DefineBandas(bandas);
    // Columns fitted to their contents; the first one (the name, the
    // establishment) takes what is left and elides a long path.
    auto* cabecalho = grade_->horizontalHeader();
    bool primeira = true;
    // Example: with columns hidden, visible, visible, the first is skipped, the second stretches
    // and the third fits its contents.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        if (!colunas[i].visivel) continue;
        cabecalho->setSectionResizeMode(static_cast<int>(i), primeira ? QHeaderView::Stretch
                                                                       : QHeaderView::ResizeToContents);
        primeira = false;
    }
    grade_->setTextElideMode(Qt::ElideMiddle);
    // Selecting the first row goes through FocaLinha and focuses it in the form; the Atualiza
    // after it also covers an empty grid, where no row gets selected.
    if (modelo_->rowCount() > 0) grade_->selectRow(0);
    Atualiza();
}

void PaginaResumo::RecarregaNaMesmaLinha() {
    // Read before the reset, which drops the current index.
    const int linha = grade_->currentIndex().row();
    modelo_->Recarrega();
    // When the reloaded rows no longer reach that row, nothing is selected.
    if (linha >= 0 && linha < modelo_->rowCount()) grade_->selectRow(linha);
}

void PaginaResumo::FocaLinha(int linha) {
    // -1 means there is no current row; the form's focus is left as it is.
    if (linha < 0) return;
    // Row i is item i of the form's period or file list, the same order the model shows.
    if (modelo_->Visao() == VisaoResumo::Periodos)
        form_.FocaPeriodo(static_cast<std::size_t>(linha));
    else
        form_.FocaArquivoResumo(static_cast<std::size_t>(linha));
    Atualiza();
}

void PaginaResumo::Atualiza() {
    const BotoesResumo b = form_.Botoes();
    resultado_->setEnabled(b.resultado);
    confirmar_->setText(QString::fromStdString(b.textoConfirmar));
    confirmar_->setEnabled(b.confirmarTotais);
    salvar_->setEnabled(b.salvar);
    recibo_->setEnabled(b.recibo);
    relatorios_->setEnabled(b.outrosRelatorios);
}

}  // namespace zot
