/*
 * Builds the dialog that edits the field layout of a record type: a layout chooser with its
 * buttons, an editable grid of fields, and a preview of the file's lines, shown raw under a ruler
 * and cut into columns. Each button, choice and cell edit is handed to the
 * `TFormPersonalizaLayout` state, and then `Desenha` rebuilds every widget from that state.
 * `desenhando_` and the signal blockers stop that rebuild from feeding its own changes back as
 * edits. The two entry functions set up the state before building the window, because the
 * constructor already draws from it.
 */
#include "gui/layouts/FormPersonalizaLayout.h"

#include "gui/app/InteracaoQt.h"
#include "gui/workflow/CabecalhoBandas.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zot {

namespace {

// `fromStdString` reads the bytes as UTF-8, so the state's strings are expected in that encoding.
QString Q(const std::string& texto) { return QString::fromStdString(texto); }

// The field grid's columns, in the order of ColunaCampo.
constexpr ColunaCampo kColunas[] = {ColunaCampo::Ordem,  ColunaCampo::IdCampo,     ColunaCampo::Tipo,
                                    ColunaCampo::Inicio, ColunaCampo::Comprimento, ColunaCampo::Decimais};
// These indices must match the positions in `kColunas`: Tipo is third, Inicio fourth and Decimais
// sixth.
constexpr int kColunaTipo = 2;
constexpr int kColunaInicio = 3;
constexpr int kColunaDecimais = 5;

// The editors of the field grid: the type chosen from its list, the
// decimals in a spin box from 0 to 6, the rest typed.
class EditorCampo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Chooses the editor by column. Columns other than type and decimals get the default line
    // editor.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        if (indice.column() == kColunaTipo) {
            auto* tipos = new QComboBox(pai);
            for (const auto& texto : TextosTipos()) tipos->addItem(Q(texto));
            return tipos;
        }
        if (indice.column() == kColunaDecimais) {
            auto* decimais = new QSpinBox(pai);
            decimais->setRange(0, kMaximoDecimais);
            return decimais;
        }
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        if (auto* tipos = qobject_cast<QComboBox*>(editor)) {
            // If the cell's text is not one of `TextosTipos()`, `findText` gives -1 and the box
            // opens with no item chosen.
            tipos->setCurrentIndex(tipos->findText(indice.data().toString()));
            return;
        }
        if (auto* decimais = qobject_cast<QSpinBox*>(editor)) {
            // `toInt` yields 0 for empty or non-numeric text, so such a cell opens at 0.
            decimais->setValue(indice.data().toString().toInt());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, indice);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        if (auto* tipos = qobject_cast<QComboBox*>(editor)) {
            modelo->setData(indice, tipos->currentText());
            return;
        }
        if (auto* decimais = qobject_cast<QSpinBox*>(editor)) {
            // The number is stored back as text, because `CelulaEditada` passes `item->text()` on
            // to the state.
            modelo->setData(indice, QString::number(decimais->value()));
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
};

// A button with a tooltip, used for the three layout buttons.
QPushButton* Botao(const QString& texto, const QString& dica, QWidget* pai) {
    auto* botao = new QPushButton(texto, pai);
    botao->setToolTip(dica);
    return botao;
}

}  // namespace

FormPersonalizaLayout::FormPersonalizaLayout(TFormPersonalizaLayout& form, InteracaoQt& ui, QWidget* pai)
    : QDialog(pai), form_(form), ui_(ui) {
    setObjectName("FormPersonalizaLayout");
    setWindowTitle("Leiaute do(s) arquivo(s)");

    auto* grupoTipo = new QGroupBox("Tipo de Arquivo", this);
    tipoArquivo_ = new QLineEdit(grupoTipo);
    tipoArquivo_->setReadOnly(true);
    auto* layoutTipo = new QHBoxLayout(grupoTipo);
    layoutTipo->addWidget(tipoArquivo_);

    // The field definitions: chooser, grid and buttons.
    painelCampos_ = new QWidget(this);
    escolha_ = new QComboBox(painelCampos_);
    escolha_->setMinimumWidth(220);
    novo_ = Botao("Novo", "cria um novo layout a partir do layout selecionado", painelCampos_);
    salvarLeiaute_ = Botao("Salvar", "salva o layout atual", painelCampos_);
    cancelarLeiaute_ = Botao("Cancelar", "cancela as modificações efetuadas", painelCampos_);
    auto* linhaEscolha = new QHBoxLayout;
    linhaEscolha->addWidget(new QLabel("Leiaute Selecionado", painelCampos_));
    linhaEscolha->addWidget(escolha_);
    linhaEscolha->addWidget(novo_);
    linhaEscolha->addWidget(salvarLeiaute_);
    linhaEscolha->addWidget(cancelarLeiaute_);
    linhaEscolha->addStretch(1);

    // Six columns, one per entry of `kColunas`, in the same order.
    campos_ = new QTableWidget(0, 6, painelCampos_);
    campos_->setHorizontalHeaderLabels({"Ordem", "Nome do Campo", "Tipo de Campo", "Início", "Tamanho", "Qtde"});
    campos_->verticalHeader()->hide();
    campos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    campos_->setSelectionMode(QAbstractItemView::SingleSelection);
    // `AnyKeyPressed` lets typing over a selected cell start an edit. Only cells that
    // `DesenhaCampos` marked editable accept it.
    campos_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    campos_->setItemDelegate(new EditorCampo(campos_));
    campos_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    campos_->setColumnWidth(2, 130);
    // A band row drawn over the grid's header. Its labels are set once the constructor knows
    // whether positions are shown.
    bandasCampos_ = new CabecalhoBandas(campos_, painelCampos_);
    incluir_ = new QPushButton("Incluir", painelCampos_);
    excluir_ = new QPushButton("Excluir", painelCampos_);
    salvarCampo_ = new QPushButton("Salvar", painelCampos_);
    cancelarCampo_ = new QPushButton("Cancelar", painelCampos_);
    auto* botoesCampos = new QVBoxLayout;
    for (QPushButton* b : {incluir_, excluir_, salvarCampo_, cancelarCampo_}) botoesCampos->addWidget(b);
    botoesCampos->addStretch(1);
    auto* grade = new QVBoxLayout;
    grade->setSpacing(0);
    grade->addWidget(bandasCampos_);
    grade->addWidget(campos_);
    auto* linhaGrade = new QHBoxLayout;
    linhaGrade->addLayout(grade, 1);
    linhaGrade->addLayout(botoesCampos);
    auto* layoutCampos = new QVBoxLayout(painelCampos_);
    layoutCampos->setContentsMargins(0, 0, 0, 0);
    layoutCampos->addLayout(linhaEscolha);
    layoutCampos->addLayout(linhaGrade);

    // The preview: the ruler over the raw lines, then the lines cut.
    auto* grupoPrevia = new QGroupBox(Q(form_.TituloVisualizacao()), this);
    grupoPrevia->setObjectName("GrupoVisualizacao");
    brutas_ = new QPlainTextEdit(grupoPrevia);
    brutas_->setReadOnly(true);
    brutas_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font is required here. `SegueCampo` turns character positions into pixels
    // using the width of one space, and that only holds when every character has the same width.
    brutas_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    brutas_->setMinimumHeight(120);
    previa_ = new QTableWidget(grupoPrevia);
    previa_->verticalHeader()->hide();
    previa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previa_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    previa_->setSelectionBehavior(QAbstractItemView::SelectItems);
    bandasPrevia_ = new CabecalhoBandas(previa_, grupoPrevia);
    auto* layoutPrevia = new QVBoxLayout(grupoPrevia);
    layoutPrevia->addWidget(brutas_);
    layoutPrevia->addSpacing(6);
    // Zero spacing keeps the band row flush on the preview table. The explicit 6-pixel gap added
    // before it still separates the raw lines.
    layoutPrevia->setSpacing(0);
    layoutPrevia->addWidget(bandasPrevia_);
    layoutPrevia->addWidget(previa_, 1);

    ok_ = new QPushButton("OK", this);
    fechar_ = new QPushButton("Fechar", this);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(ok_);
    rodape->addWidget(fechar_);

    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(painelCampos_);
    divisor->addWidget(grupoPrevia);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupoTipo);
    layout->addWidget(divisor, 1);
    layout->addLayout(rodape);
    resize(1000, 780);

    // `activated` fires only on a user choice. The clear and refill of the box in `Desenha` do not
    // reach this handler.
    connect(escolha_, &QComboBox::activated, this, [this](int indice) {
        form_.SelecionaLeiaute(escolha_->itemText(indice).toStdString());
        Desenha();
    });
    connect(novo_, &QPushButton::clicked, this, [this] {
        form_.NovoLeiaute();
        Desenha();
    });
    connect(salvarLeiaute_, &QPushButton::clicked, this, &FormPersonalizaLayout::SalvaLeiaute);
    connect(cancelarLeiaute_, &QPushButton::clicked, this, [this] {
        form_.CancelaLeiaute();
        Desenha();
    });
    // `itemChanged` also fires for each `setText`. `DesenhaCampos` blocks it, and `CelulaEditada`
    // also checks `desenhando_`.
    connect(campos_, &QTableWidget::itemChanged, this, &FormPersonalizaLayout::CelulaEditada);
    // Skipped during a redraw, because `Desenha` calls `SegueCampo` itself once everything is
    // rebuilt.
    connect(campos_, &QTableWidget::currentCellChanged, this, [this] {
        if (!desenhando_) SegueCampo();
    });
    connect(incluir_, &QPushButton::clicked, this, [this] {
        if (!form_.Incluir()) return;
        Desenha();
        campos_->setFocus();
        // The new field is taken to be the last row. The cursor goes to column 1, the name, so
        // that typing starts there.
        campos_->setCurrentCell(campos_->rowCount() - 1, 1);
    });
    connect(excluir_, &QPushButton::clicked, this, [this] {
        // `currentRow()` is -1 when no row is current, and nothing is deleted then.
        if (campos_->currentRow() < 0) return;
        form_.Exclui(static_cast<std::size_t>(campos_->currentRow()));
        Desenha();
    });
    connect(salvarCampo_, &QPushButton::clicked, this, [this] {
        form_.SalvaCampo();
        Desenha();
    });
    connect(cancelarCampo_, &QPushButton::clicked, this, [this] {
        form_.CancelaCampo();
        Desenha();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // When `Ok` refuses, the dialog stays open and is redrawn, showing whatever the state
        // holds after the refusal.
        if (form_.Ok()) accept();
        else Desenha();
    });
    connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);

    // Without positions, the start and decimals columns are hidden. The fourth and fifth bands are
    // then titled "Tamanho" and cover only the visible length column.
    if (!form_.PosicoesVisiveis()) {
        campos_->setColumnHidden(kColunaInicio, true);
        campos_->setColumnHidden(kColunaDecimais, true);
        bandasCampos_->DefineBandas({"Identificação", "Identificação", "Identificação", "Tamanho", "Tamanho",
                                     "Decimais"});
    } else {
        bandasCampos_->DefineBandas({"Identificação", "Identificação", "Identificação", "Posição", "Posição",
                                     "Decimais"});
    }
    Desenha();
    // Puts the cursor on the first field's name, so the ruler and preview follow a field from the
    // start.
    if (form_.CamposVisiveis() && campos_->rowCount() > 0) campos_->setCurrentCell(0, 1);
}

// The `setText` raises `itemChanged`, so outside a redraw the value goes through `CelulaEditada`
// as if typed. A cell with no item is left alone.
void FormPersonalizaLayout::EditaCelula(int linha, int coluna, const QString& texto) {
    if (QTableWidgetItem* item = campos_->item(linha, coluna)) item->setText(texto);
}

void FormPersonalizaLayout::CelulaEditada(QTableWidgetItem* item) {
    if (desenhando_) return;
    // `kColunas` maps the grid column to the state's column. The redraw then shows the value as
    // the state kept it.
    form_.EditaValor(static_cast<std::size_t>(item->row()), kColunas[item->column()], item->text().toStdString());
    Desenha();
}

void FormPersonalizaLayout::SalvaLeiaute() {
    std::string nome;
    // A name is asked for only when a new layout is being built. If the question is cancelled,
    // `nome` stays empty and is still passed to `SalvaLeiaute`.
    if (form_.ConstruindoNovo()) {
        QInputDialog pergunta(this);
        pergunta.setWindowTitle("Salvar novo leiaute");
        pergunta.setLabelText("Informe o nome do leiaute:");
        pergunta.setOkButtonText("OK");
        pergunta.setCancelButtonText("Cancelar");
        if (ui_.ExecutaDialogo(pergunta) == QDialog::Accepted) nome = pergunta.textValue().toStdString();
    }
    form_.SalvaLeiaute(nome);
    Desenha();
}

void FormPersonalizaLayout::Desenha() {
    // Marks the redraw so that signals it causes are not taken as user edits. The flag is cleared
    // before `SegueCampo`, which runs as a normal follow-up.
    desenhando_ = true;
    tipoArquivo_->setText(Q(form_.TextoTipoArquivo()));
    painelCampos_->setVisible(form_.CamposVisiveis());
    {
        // Blocks signals while the list is emptied and refilled. If the selected name is not among
        // the options, `findText` gives -1 and the box shows no item.
        const QSignalBlocker bloqueio(escolha_);
        escolha_->clear();
        for (const auto& nome : form_.OpcoesLeiaute()) escolha_->addItem(Q(nome));
        escolha_->setCurrentIndex(escolha_->findText(Q(form_.LeiauteSelecionado())));
    }
    escolha_->setEnabled(form_.EscolhaHabilitada());
    novo_->setEnabled(form_.NovoHabilitado());
    salvarLeiaute_->setEnabled(form_.SalvarLeiauteHabilitado());
    cancelarLeiaute_->setEnabled(form_.CancelarLeiauteHabilitado());
    incluir_->setEnabled(form_.IncluirHabilitado());
    excluir_->setEnabled(form_.ExcluirHabilitado());
    salvarCampo_->setEnabled(form_.SalvarCampoHabilitado());
    cancelarCampo_->setEnabled(form_.CancelarCampoHabilitado());
    ok_->setEnabled(form_.OkHabilitado());
    DesenhaCampos();
    DesenhaVisualizacao();
    desenhando_ = false;
    // Runs last because it reads the grid's current row and the rebuilt preview.
    SegueCampo();
}

// The ruler marks the chosen field, and the preview's focus moves to its
// column in the preview's current row.
void FormPersonalizaLayout::SegueCampo() {
    // `DesenhaRegua` also recomputes `margemRegua_`, which the scrolling below uses.
    DesenhaRegua();
    const int linha = campos_->currentRow();
    // Preview column 0 holds the line number, so field `i` is column `i + 1`. The preview keeps
    // its row, or uses row 0 when it has none.
    if (linha >= 0 && previa_->rowCount() > 0)
        previa_->setCurrentCell(std::max(previa_->currentRow(), 0), linha + 1);
    // The raw lines scroll to the field when it is out of sight.
    if (linha < 0 || static_cast<std::size_t>(linha) >= form_.Campos().size()) return;
    const CampoLeiaute& campo = form_.Campos()[static_cast<std::size_t>(linha)];
    // Scrolling applies only to fixed-width division and to fields whose `Fim()` is positive.
    if (form_.Divisao() != DivisaoVisualizacao::Fixa || campo.Fim() <= 0) return;
    const int caractere = brutas_->fontMetrics().horizontalAdvance(' ');
    // Example: with a space 7 pixels wide, `margemRegua_` 4 and a field starting at 51, `inicio`
    // is 7 × (4 + 50) = 378. If that is out of sight, the bar moves to 378 − 7 × 14 = 280, leaving
    // the margin plus 10 characters of context to the left.
    const int inicio = caractere * (margemRegua_ + *campo.Inicio - 1);
    const int fim = caractere * (margemRegua_ + campo.Fim());
    QScrollBar* barra = brutas_->horizontalScrollBar();
    const int visivel = brutas_->viewport()->width();
    if (inicio < barra->value() || fim > barra->value() + visivel)
        barra->setValue(std::max(0, inicio - caractere * (margemRegua_ + 10)));
}

void FormPersonalizaLayout::DesenhaCampos() {
    // Blocks `itemChanged` and `currentCellChanged` while cells are rewritten and the cursor is
    // set.
    const QSignalBlocker bloqueio(campos_);
    const TabelaCampos& tabela = form_.Campos();
    const int linhaAtual = campos_->currentRow();
    // `setRowCount` drops surplus rows or adds empty ones. Existing items are reused and only
    // their text and flags change.
    campos_->setRowCount(static_cast<int>(tabela.size()));
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c) {
            const int linha = static_cast<int>(i);
            QTableWidgetItem* item = campos_->item(linha, c);
            if (!item) {
                item = new QTableWidgetItem;
                campos_->setItem(linha, c, item);
            }
            item->setText(Q(TextoColuna(tabela[i], kColunas[c])));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Editability is decided cell by cell by the state. Cells it refuses can be selected
            // but not edited.
            if (form_.PodeEditar(i, kColunas[c])) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
        }
    }
    // The row under edit takes precedence. Otherwise the previous row is kept if it still exists
    // after the resize.
    if (const auto editada = form_.LinhaEmEdicao()) campos_->setCurrentCell(static_cast<int>(*editada), 1);
    else if (linhaAtual >= 0 && linhaAtual < campos_->rowCount()) campos_->setCurrentCell(linhaAtual, 1);
    // "Padrão" is read-only and looks it.
    QPalette paleta = campos_->palette();
    // The grid's background uses the dialog's Base colour when the table is editable and its
    // Window colour when it is not.
    paleta.setColor(QPalette::Base, form_.TabelaEditavel() ? palette().color(QPalette::Base)
                                                            : palette().color(QPalette::Window));
    campos_->setPalette(paleta);
}

// The headers and band labels are built in parallel: "Linha" first, then one column per field
// title, then an optional column for text outside every field.
void FormPersonalizaLayout::DesenhaVisualizacao() {
    const Visualizacao& v = form_.Previa();
    const std::vector<std::string> titulos = form_.TitulosVisualizacao();
    QStringList cabecalhos{"Linha"};
    QStringList bandas{"Nº"};
    for (const auto& titulo : titulos) {
        cabecalhos << Q(titulo);
        bandas << "Campos";
    }
    if (v.temNaoDefinido) {
        cabecalhos << kColunaNaoDefinida;
        bandas << "Não Definido";
    }
    // `clear()` drops every item and header label, so the whole preview is rebuilt on each redraw.
    previa_->clear();
    previa_->setColumnCount(static_cast<int>(cabecalhos.size()));
    previa_->setHorizontalHeaderLabels(cabecalhos);
    previa_->setRowCount(static_cast<int>(v.linhas.size()));
    for (std::size_t i = 0; i < v.linhas.size(); ++i) {
        const LinhaVisualizacao& l = v.linhas[i];
        const int linha = static_cast<int>(i);
        auto* numero = new QTableWidgetItem(QString::number(l.numero));
        numero->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        previa_->setItem(linha, 0, numero);
        for (std::size_t j = 0; j < l.valores.size(); ++j)
            previa_->setItem(linha, static_cast<int>(j) + 1, new QTableWidgetItem(Q(l.valores[j])));
        if (v.temNaoDefinido)
            previa_->setItem(linha, static_cast<int>(cabecalhos.size()) - 1, new QTableWidgetItem(Q(l.naoDefinido)));
    }
    bandasPrevia_->DefineBandas(bandas);
    previa_->resizeColumnsToContents();
    // The band row's geometry is refreshed after the column widths change.
    bandasPrevia_->updateGeometry();
}

void FormPersonalizaLayout::DesenhaRegua() {
    const Visualizacao& v = form_.Previa();
    const int linha = campos_->currentRow();
    const Regua regua =
        form_.ReguaDoCampo(linha >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(linha)) : std::nullopt);
    // Line numbers at the left; the ruler moved past them so that its
    // columns stand over the lines' characters.
    int largura = 1;
    // `largura` is the number of digits in the longest line number. Example: lines numbered up to
    // 120 give `largura` 3 and `margemRegua_` 4, which is 3 digits plus a space.
    for (const auto& l : v.linhas) largura = std::max(largura, static_cast<int>(QString::number(l.numero).size()));
    margemRegua_ = largura + 1;
    const QString margem(margemRegua_, ' ');
    QString texto = margem + Q(regua.numeros) + "\n" + margem + Q(regua.marcas);
    // The third ruler row, marking the chosen field, is added only when it has some non-blank
    // text.
    if (!regua.campo.empty() && regua.campo.find_first_not_of(' ') != std::string::npos)
        texto += "\n" + margem + Q(regua.campo);
    for (const auto& l : v.linhas)
        texto += "\n" + QString::number(l.numero).rightJustified(largura) + " " + Q(l.bruta);
    // An error from building the preview is shown as the last line of the raw text.
    if (!v.erro.empty()) texto += "\n" + Q(v.erro);
    brutas_->setPlainText(texto);
}

// ---- Entries ------------------------------------------------------------------------

std::optional<LeiauteEscolhido> AjustaLeiauteArquivo(InteracaoQt& ui, Transacao& regras, Transacao& leiautes,
                                                     const std::string& idRegistro,
                                                     const std::filesystem::path& arquivo,
                                                     const std::string& leiaute, QWidget* pai) {
    // Every setter runs before the window exists, because the window's constructor draws from the
    // state at once.
    TFormPersonalizaLayout form(ui, regras, leiautes);
    form.DefineModoJanela('2');
    form.DefineTipoRegistro(idRegistro);
    form.DefineArquivoVisualizacao(arquivo);
    form.DefineLeiauteInicial(leiaute);
    FormPersonalizaLayout janela(form, ui, pai);
    // Returns nothing unless the dialog is accepted. Otherwise it returns the layout, line length
    // and date position as the state holds them after `Ok`.
    if (ui.ExecutaDialogo(janela) != QDialog::Accepted) return std::nullopt;
    return LeiauteEscolhido{form.LeiauteSelecionado(), form.TamanhoLinha(), form.PosicaoData()};
}

void MostraRegistros(InteracaoQt& ui, Transacao& regras, Transacao& leiautes, char modo,
                     const std::string& idRegistro, const std::string& leiaute, const std::filesystem::path& arquivo,
                     const std::set<std::int64_t>& linhas, const std::string& separadorCSV, QWidget* pai) {
    // Same setup as above, except for the caller's mode, an optional CSV separator and the set of
    // lines to preview.
    TFormPersonalizaLayout form(ui, regras, leiautes);
    form.DefineModoJanela(modo);
    form.DefineTipoRegistro(idRegistro);
    // An empty separator leaves the state's own setting unchanged.
    if (!separadorCSV.empty()) form.DefineSeparadorCSV(separadorCSV);
    form.DefineLinhasVisualizacao(linhas);
    form.DefineArquivoVisualizacao(arquivo);
    form.DefineLeiauteInicial(leiaute);
    FormPersonalizaLayout janela(form, ui, pai);
    // The dialog's result is not used: this entry only displays records.
    ui.ExecutaDialogo(janela);
}

}  // namespace zot
