/*
 * Shows a validation log from `TFormLogValidacao` on two pages. The summary page has counts per
 * record and the grouped messages. The messages page holds a flat grid and a grouped grid in a
 * stacked widget. `ModeloMensagens` exposes the message lines the log has loaded so far, and the
 * view pulls further pages through `canFetchMore`/`fetchMore`. A change of file, page or grouping
 * goes to the log first, and `DesenhaMensagens` then rebuilds the widgets from it. The context
 * menu reads the visible grid's selection, with a flag set by "Selecionar todas as linhas", into a
 * `SelecaoMensagens`.
 */
#include "gui/layouts/FormLogValidacao.h"

#include "gui/workflow/CabecalhoBandas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace zot {

namespace {

// Titles are in column order and headerData indexes them by section, so this array and
// kColunasMensagens must stay six long together.
const char* const kTitulosMensagens[] = {"Registro", "Nº Linha", "Tp Msg", "Id Msg", "Mensagem",
                                         "Observação/Nome do Campo"};
constexpr int kColunasMensagens = 6;

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

// Counts as the grid's footers show them ("#####0").
QString Numero(std::int64_t n) { return QString::number(n); }

// Every item is read-only; numeric ones are right-aligned.
QStandardItem* Item(const QString& texto, bool numero = false) {
    auto* item = new QStandardItem(texto);
    item->setEditable(false);
    if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// ---- The findings, a page at a time -------------------------------------------

ModeloMensagens::ModeloMensagens(TFormLogValidacao& log, QObject* pai) : QAbstractTableModel(pai), log_(log) {}

// This is a full reset rather than an insertion, since the log's list may now belong to another
// file or page. `linhas_` holds the row count the view was last told.
void ModeloMensagens::Recarrega() {
    beginResetModel();
    linhas_ = static_cast<int>(log_.Mensagens().Linhas().size());
    endResetModel();
}

// The table is flat: a valid parent has no children.
int ModeloMensagens::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloMensagens::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : kColunasMensagens; }

QVariant ModeloMensagens::data(const QModelIndex& indice, int papel) const {
    // Rows at or beyond `linhas_` return nothing even when the log already holds more, so the view
    // only reads rows it was told about.
    if (!indice.isValid() || indice.row() >= linhas_) return {};
    const LinhaMensagem& l = log_.Mensagens().Linhas()[static_cast<std::size_t>(indice.row())];
    const int coluna = indice.column();
    if (papel == Qt::TextAlignmentRole)
        return coluna == 1 || coluna == 3 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (papel != Qt::DisplayRole) return {};
    switch (coluna) {
        case 0: return Texto(l.REGISTRO);
        // A message without a line number shows an empty cell.
        case 1: return l.LINHA ? QString::number(*l.LINHA) : QString();
        case 2: return Texto(TextoTpMsg(l.TP_MSG));
        case 3: return QString::number(l.ID_MSG);
        case 4: return Texto(l.MENSAGEM);
        case 5: return Texto(l.OBSERVACAO);
        default: return {};
    }
}

QVariant ModeloMensagens::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= kColunasMensagens) return {};
    return QString(kTitulosMensagens[secao]);
}

// Only the root can fetch more, and only while the log reports more to load.
bool ModeloMensagens::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && log_.PodeCarregarMais(); }

void ModeloMensagens::fetchMore(const QModelIndex& pai) {
    if (pai.isValid() || !log_.CarregaMais()) return;
    const int total = static_cast<int>(log_.Mensagens().Linhas().size());
    // A load that added nothing announces no rows. Otherwise the new rows run from the old count
    // to the new count minus one: 200 shown and 400 now loaded inserts rows 200 to 399.
    if (total == linhas_) return;
    beginInsertRows({}, linhas_, total - 1);
    linhas_ = total;
    endInsertRows();
}

// ---- The window ---------------------------------------------------------------

FormLogValidacao::FormLogValidacao(TFormLogValidacao& log, QWidget* pai) : QDialog(pai), log_(log) {
    setWindowTitle("Log de Validação");
    setObjectName("FormLogValidacao");
    resize(1120, 620);

    auto* grupoTipo = new QGroupBox("Tipo de Arquivo", this);
    tipoArquivo_ = new QLabel(Texto(log_.TextoTipoArquivo()), grupoTipo);
    (new QVBoxLayout(grupoTipo))->addWidget(tipoArquivo_);

    auto* grupoArquivo = new QGroupBox("Nome do Arquivo", this);
    nomeArquivo_ = new QComboBox(grupoArquivo);
    nomeArquivo_->setObjectName("cxLkpNomeArquivo");
    for (const auto& a : log_.Arquivos()) nomeArquivo_->addItem(Texto(a.NOME_ORIGINAL));
    nomeArquivo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (new QVBoxLayout(grupoArquivo))->addWidget(nomeArquivo_);

    paginas_ = new QTabWidget(this);

    // Summary page: the record types of the file, then its messages.
    auto* paginaResumo = new QWidget(paginas_);
    auto* grupoResumo = new QGroupBox("Resumo da Validação", paginaResumo);
    // Five columns, matching the five band labels set below.
    modeloRegistros_ = new QStandardItemModel(0, 5, this);
    modeloRegistros_->setHorizontalHeaderLabels({"Registro", "Descrição", "Qtd Linhas", "Qtd Avisos", "Qtd Erros"});
    gradeRegistros_ = NovaGrade(grupoResumo);
    gradeRegistros_->setModel(modeloRegistros_);
    bandasRegistros_ = new CabecalhoBandas(gradeRegistros_, grupoResumo);
    // One band label per column, in column order.
    bandasRegistros_->DefineBandas(
        {"Identificação", "Identificação", "Registros", "Resultado da Validação", "Resultado da Validação"});
    rodapeRegistros_ = new QLabel(grupoResumo);
    rodapeRegistros_->setAlignment(Qt::AlignRight);
    auto* layoutResumo = new QVBoxLayout(grupoResumo);
    layoutResumo->setSpacing(0);
    layoutResumo->addWidget(bandasRegistros_);
    layoutResumo->addWidget(gradeRegistros_);
    layoutResumo->addWidget(rodapeRegistros_);
    auto* grupoGruposResumo = new QGroupBox("Mensagens agrupadas", paginaResumo);
    modeloGruposResumo_ = new QStandardItemModel(this);
    gradeGruposResumo_ = NovaGrade(grupoGruposResumo);
    gradeGruposResumo_->setModel(modeloGruposResumo_);
    (new QVBoxLayout(grupoGruposResumo))->addWidget(gradeGruposResumo_);
    auto* layoutPaginaResumo = new QVBoxLayout(paginaResumo);
    // The record grid gets three fifths of the page height and the grouped messages two fifths.
    layoutPaginaResumo->addWidget(grupoResumo, 3);
    layoutPaginaResumo->addWidget(grupoGruposResumo, 2);
    paginas_->addTab(paginaResumo, "Resumo dos Registros");

    // Messages page.
    auto* paginaMensagens = new QWidget(paginas_);
    auto* dica = new QLabel("clique com o botão direito do mouse para exibir opções", paginaMensagens);
    agrupar_ = new QCheckBox("Agrupar por mensagem", paginaMensagens);
    agrupar_->setToolTip("Uma linha por mensagem, com a quantidade de linhas e as primeiras delas");
    modelo_ = new ModeloMensagens(log_, this);
    grade_ = NovaGrade(paginaMensagens);
    grade_->setObjectName("cxGridMensagens");
    grade_->setModel(modelo_);
    // The record column shows only when the log asks for it.
    grade_->setColumnHidden(ModeloMensagens::kColunaRegistro, !log_.ColunaRegistroVisivel());
    modeloGrupos_ = new QStandardItemModel(this);
    gradeGrupos_ = NovaGrade(paginaMensagens);
    gradeGrupos_->setModel(modeloGrupos_);
    // Both message grids share the selection mode, the custom context menu and the hint as a
    // tooltip.
    for (QTableView* g : {grade_, gradeGrupos_}) {
        g->setSelectionMode(log_.SelecaoMultipla() ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        g->setToolTip(dica->text());
    }
    // The stack holds both grids; GradeVisivel picks which one shows, from the log's grouping.
    grades_ = new QStackedWidget(paginaMensagens);
    grades_->addWidget(grade_);
    grades_->addWidget(gradeGrupos_);
    rodape_ = new QLabel(paginaMensagens);
    rodape_->setAlignment(Qt::AlignRight);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(dica);
    opcoes->addStretch();
    opcoes->addWidget(agrupar_);
    auto* layoutMensagens = new QVBoxLayout(paginaMensagens);
    layoutMensagens->addLayout(opcoes);
    layoutMensagens->addWidget(grades_);
    layoutMensagens->addWidget(rodape_);
    paginas_->addTab(paginaMensagens, "Mensagens da Validação");

    menu_ = new QMenu(this);
    selecionarTudo_ = menu_->addAction("Selecionar todas as linhas");
    exibeRegistros_ = menu_->addAction("Exibir registro completo da(s) linha(s) selecionada(s)");

    fechar_ = new QPushButton("Fechar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(fechar_);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grupoTipo, 1);
    topo->addWidget(grupoArquivo, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(paginas_, 1);
    layout->addLayout(botoes);

    // `DefineModoLog` as the window shows it.
    paginas_->tabBar()->setVisible(log_.AbasVisiveis());
    // Tab 0 is the summary and tab 1 the messages.
    paginas_->setCurrentIndex(log_.Pagina() == PaginaLog::Resumo ? 0 : 1);
    nomeArquivo_->setEnabled(log_.EscolhaArquivoHabilitada());
    // -1 leaves the combo empty when the log has no file chosen.
    nomeArquivo_->setCurrentIndex(log_.ArquivoEscolhido() ? static_cast<int>(*log_.ArquivoEscolhido()) : -1);
    // The summary is filled only here, once per window.
    MontaResumo();
    DesenhaMensagens();

    connect(nomeArquivo_, &QComboBox::activated, this, [this](int indice) {
        // -1 would mean no entry, so nothing is passed to the log.
        if (indice < 0) return;
        log_.cxLkpNomeArquivoPropertiesEditValueChanged(static_cast<std::size_t>(indice));
        // The chosen index is read back from the log, so the combo shows what the log actually
        // kept.
        nomeArquivo_->setCurrentIndex(log_.ArquivoEscolhido() ? static_cast<int>(*log_.ArquivoEscolhido()) : -1);
        DesenhaMensagens();
    });
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The tab index is mapped to PaginaLog the same way as when the window opened.
        log_.cxPageControl1Change(pagina == 0 ? PaginaLog::Resumo : PaginaLog::Mensagens);
        DesenhaMensagens();
    });
    connect(agrupar_, &QCheckBox::toggled, this, [this](bool agrupado) {
        log_.DefineAgrupado(agrupado);
        DesenhaMensagens();
    });
    for (QTableView* g : {grade_, gradeGrupos_}) {
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& ponto) {
            // The actions are enabled from the selection at the moment the menu opens.
            PopupMenu1Popup();
            menu_->popup(g->viewport()->mapToGlobal(ponto));
        });
        // This connects to the model the grid has now; the grid's selection model exists only
        // after setModel.
        connect(g->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            // Any selection change clears `todas_` except the one made by selectAll below, which
            // also fires selectionChanged; that is what `selecionandoTudo_` is for.
            if (!selecionandoTudo_) todas_ = false;
        });
    }
    connect(selecionarTudo_, &QAction::triggered, this, [this] {
        selecionandoTudo_ = true;
        GradeVisivel()->selectAll();
        selecionandoTudo_ = false;
        // `todas_` is set after selectAll returns, so the selection signals above cannot clear it.
        todas_ = true;
    });
    connect(exibeRegistros_, &QAction::triggered, this, [this] { log_.menuItemExibeRegistrosClick(Selecao()); });
    connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
}

QTableView* FormLogValidacao::NovaGrade(QWidget* pai) {
    auto* grade = new QTableView(pai);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setWordWrap(false);
    return grade;
}

QTableView* FormLogValidacao::GradeVisivel() const { return log_.Agrupado() ? gradeGrupos_ : grade_; }

void FormLogValidacao::MontaResumo() {
    // With the tabs hidden the summary page cannot be reached, so it is left empty.
    if (!log_.AbasVisiveis()) return;
    for (const auto& r : log_.RegistrosDoArquivo())
        modeloRegistros_->appendRow({Item(Texto(r.REGISTRO)), Item(Texto(r.DESCRICAO)),
                                     Item(Numero(r.QTD_LINHAS), true), Item(Numero(r.QTD_AVISOS), true),
                                     Item(Numero(r.QTD_ERROS), true)});
    const TotaisResumo t = log_.TotaisRegistros();
    rodapeRegistros_->setText("Avisos: " + Numero(t.avisos) + "    Erros: " + Numero(t.erros));
    auto* cabecalho = gradeRegistros_->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The description column stretches and the rest fit their contents.
    cabecalho->setSectionResizeMode(1, QHeaderView::Stretch);
    DesenhaGrupos(modeloGruposResumo_, log_.GruposResumo());
    gradeGruposResumo_->resizeColumnsToContents();
}

void FormLogValidacao::DesenhaGrupos(QStandardItemModel* modelo, const std::vector<GrupoMensagem>& grupos) {
    // clear also drops the header labels, so they are set again on every call.
    modelo->clear();
    modelo->setHorizontalHeaderLabels({"Id Msg", "Tp Msg", "Mensagem", "Qtde Linhas", "Qtde Mensagens",
                                       "Primeiras Linhas"});
    for (const auto& g : grupos) {
        QStringList primeiras;
        for (std::int32_t l : g.primeirasLinhas) primeiras << QString::number(l);
        // "..." follows when more lines exist than are listed: 12 lines with {3, 7, 9} shows "3,
        // 7, 9, ...". With nothing listed, no "..." is added.
        if (g.QTD_LINHAS > static_cast<std::int64_t>(g.primeirasLinhas.size()) && !primeiras.isEmpty())
            primeiras << "...";
        modelo->appendRow({Item(QString::number(g.ID_MSG), true), Item(Texto(TextoTpMsg(g.TP_MSG))),
                           Item(Texto(g.MENSAGEM)), Item(Numero(g.QTD_LINHAS), true),
                           Item(Numero(g.QTD_MENSAGENS), true), Item(primeiras.join(", "))});
    }
}

void FormLogValidacao::DesenhaMensagens() {
    // The flat model and the grouped one are both rebuilt, whichever grid is shown.
    modelo_->Recarrega();
    DesenhaGrupos(modeloGrupos_, log_.Grupos());
    grades_->setCurrentWidget(GradeVisivel());
    // If the box differs from the log, its toggled signal runs that handler once more with the
    // log's value.
    agrupar_->setChecked(log_.Agrupado());
    // The rows were reloaded, so an earlier select-all no longer applies.
    todas_ = false;
    // A message list that is not open leaves the footer empty and skips the column sizing.
    if (!log_.Mensagens().Aberto()) {
        rodape_->clear();
        return;
    }
    grade_->resizeColumnsToContents();
    gradeGrupos_->resizeColumnsToContents();
    DesenhaRodape();
    // The footer's count once the first page is on show.
    if (!log_.Mensagens().Contado())
        QTimer::singleShot(0, this, [this] {
            if (log_.ContaMensagens()) DesenhaRodape();
        });
}

// The count of LINHA, grouped or not.
void FormLogValidacao::DesenhaRodape() {
    // The footer counts the messages that have a line number (TotalComLinha), in the flat view and
    // the grouped view alike.
    if (log_.Mensagens().Contado())
        rodape_->setText("Qtde = " + Numero(log_.Mensagens().TotalComLinha()));
    else
        rodape_->setText("Contando...");
}

void FormLogValidacao::PopupMenu1Popup() {
    selecionarTudo_->setEnabled(log_.SelecionarTudoHabilitado());
    // Whether the records can be shown is judged on the current selection.
    exibeRegistros_->setEnabled(log_.ExibeRegistrosHabilitado(Selecao()));
}

SelecaoMensagens FormLogValidacao::Selecao() const {
    SelecaoMensagens s;
    s.todas = todas_;
    // The set gives ascending, distinct rows: rows picked as 7 then 2 are passed as {2, 7}.
    std::set<std::size_t> linhas;
    for (const QModelIndex& i : GradeVisivel()->selectionModel()->selectedRows())
        linhas.insert(static_cast<std::size_t>(i.row()));
    s.linhas.assign(linhas.begin(), linhas.end());
    return s;
}

}  // namespace zot
