/*
 * Shows the "Salvar Arquivo(s)" dialog over a `TFormDlgSalvaArquivos` state, which decides which
 * forms are enabled and selected, whether the receipt edit shows and whether OK is allowed; the
 * widgets only mirror it. A checked option goes through `Escolhe` to the state's `Seleciona`, and
 * the receipt edit's digits go through `ConfereRecibo` to `DefineNumeroRecibo`. Each path ends in
 * `Atualiza`, which re-reads OK's enabling from the state. OK runs the state's `btnOKClick`, keeps
 * its outcome for `Salvou()` and closes the dialog.
 */
#include "gui/delivery/FormDlgSalvaArquivos.h"

#include "gui/app/BotoesDialogo.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zot {

namespace {

// The options are built in this order, and `opcoes_` has three slots indexed by the enum's value,
// so each value here must convert to 0, 1 or 2.
constexpr FormaEntrega kFormas[] = {FormaEntrega::Entrega, FormaEntrega::Original, FormaEntrega::Retificador};

// Caption of each option; the empty string is reached only by a value outside the three cases.
const char* TextoOpcao(FormaEntrega forma) {
    switch (forma) {
        case FormaEntrega::Entrega: return "Salvar arquivos para entrega ao AFOFZ";
        case FormaEntrega::Original: return "Salvar arquivos para transmissão Trelix (Original)";
        case FormaEntrega::Retificador: return "Salvar arquivos para transmissão Trelix (Retificador)";
    }
    return "";
}

// Keeps only the digit characters, dropping the mask's punctuation and its '_' blanks, so "12.3_"
// gives "123".
std::string SoDigitos(const QString& texto) {
    std::string r;
    for (QChar c : texto)
        if (c.isDigit()) r += static_cast<char>(c.unicode());
    return r;
}

}  // namespace

FormDlgSalvaArquivos::FormDlgSalvaArquivos(TFormDlgSalvaArquivos& estado, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), estado_(estado) {
    setWindowTitle("Salvar Arquivo(s)");
    setObjectName("FormDlgSalvaArquivos");

    // The files saved together, under the caption of their period.
    grupo_ = new QGroupBox(QString::fromStdString(estado_.CaptionGrupo), this);
    lista_ = new QTreeWidget(grupo_);
    lista_->setColumnCount(1);
    lista_->setHeaderLabels({"Arquivo de Origem"});
    lista_->setRootIsDecorated(false);
    lista_->setSelectionMode(QAbstractItemView::NoSelection);
    lista_->setFocusPolicy(Qt::NoFocus);
    for (const std::string& nome : estado_.ArquivosListados())
        lista_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(nome)}));
    lista_->resizeColumnToContents(0);
    // The column's content width plus frames and a 24-pixel margin, held between 560 and 900: a
    // 300-wide column still gets 560.
    lista_->setMinimumWidth(std::clamp(lista_->columnWidth(0) + 4 * lista_->frameWidth() + 24, 560, 900));
    // The list always shows 3 to 8 rows whatever the file count: one file leaves blank rows below
    // it, and 20 files show 8 rows and scroll.
    const int linhas = std::clamp(lista_->topLevelItemCount(), 3, 8);
    lista_->setFixedHeight(lista_->sizeHintForRow(0) * linhas + lista_->header()->sizeHint().height() +
                           lista_->frameWidth() * 2 + 4);
    (new QVBoxLayout(grupo_))->addWidget(lista_);

    // "Forma de Entrega", the receipt number under "Retificador".
    auto* forma = new QGroupBox("Forma de Entrega", this);
    auto* layoutForma = new QVBoxLayout(forma);
    auto* grupoOpcoes = new QButtonGroup(this);
    for (FormaEntrega f : kFormas) {
        auto* opcao = new QRadioButton(TextoOpcao(f), forma);
        opcoes_[static_cast<int>(f)] = opcao;
        opcao->setEnabled(estado_.Habilitada(f));
        // The initial check is set before its `toggled` connection exists, so building the dialog
        // does not call `Escolhe`.
        opcao->setChecked(estado_.Selecionada() == f);
        grupoOpcoes->addButton(opcao);
        layoutForma->addWidget(opcao);
        // `toggled` fires for the option being unchecked too; only the newly checked one is passed
        // to the state.
        connect(opcao, &QRadioButton::toggled, this, [this, f](bool marcada) {
            if (marcada) Escolhe(f);
        });
    }
    recibo_ = new QLineEdit(forma);
    recibo_->setObjectName("cxMaskReciboOriginal");
    recibo_->setInputMask(kMascaraNumeroRecibo);
    // Wide enough for 34 digit-width characters plus 16 pixels of padding.
    recibo_->setFixedWidth(recibo_->fontMetrics().horizontalAdvance(QString(34, '0')) + 16);
    auto* linhaRecibo = new QHBoxLayout;
    linhaRecibo->addSpacing(24);
    linhaRecibo->addWidget(recibo_);
    linhaRecibo->addStretch();
    layoutForma->addLayout(linhaRecibo);
    // Starts hidden unless the preselected form already asks for the receipt number.
    recibo_->setVisible(estado_.EditReciboVisivel());
    // `textEdited` fires only on user typing, not on programmatic `setText`, so the state is
    // updated quietly per keystroke; the message waits for `editingFinished`.
    connect(recibo_, &QLineEdit::textEdited, this, [this] { ConfereRecibo(false); });
    connect(recibo_, &QLineEdit::editingFinished, this, [this] { ConfereRecibo(true); });

    // Fills `ok_` and `cancelar_`, which the connections and `Atualiza` below rely on.
    auto* botoes = LinhaOkCancelar(this, ok_, cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo_);
    layout->addWidget(forma);
    layout->addLayout(botoes);
    // The dialog grows by the edit's row while "Retificador" is chosen.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, [this] {
        // The dialog closes whether or not `btnOKClick` succeeded; callers learn the outcome from
        // `Salvou()`, not from the dialog's result.
        salvou_ = estado_.btnOKClick();
        accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    Atualiza();
}

// A choice the state refuses leaves the edit's visibility and OK as they were; an accepted one
// that needs the number moves focus to the edit so it can be typed at once.
void FormDlgSalvaArquivos::Escolhe(FormaEntrega forma) {
    if (!estado_.Seleciona(forma)) return;
    recibo_->setVisible(estado_.EditReciboVisivel());
    if (estado_.EditReciboVisivel()) recibo_->setFocus();
    Atualiza();
}

void FormDlgSalvaArquivos::ConfereRecibo(bool avisa) {
    // Skipped while the edit is hidden, so leaving it after switching away from "Retificador"
    // checks nothing.
    if (!estado_.EditReciboVisivel()) return;
    const Resultado r = estado_.DefineNumeroRecibo(SoDigitos(recibo_->text()));
    // OK is updated before the message box opens, so it already reflects the refused number.
    Atualiza();
    if (!r && avisa) estado_.Janela().ui().MostraMensagem(r.mensagem());
}

void FormDlgSalvaArquivos::Atualiza() { ok_->setEnabled(estado_.OkHabilitado()); }

}  // namespace zot
