/*
 * The Qt window over TFormDlgConfereRecibo, which holds the rows, the two choices and the general
 * hash. Each click is passed to estado_; PreencheLista then rebuilds the table from its rows, and
 * Atualiza reads back what is enabled, checked and visible. GeraHash runs the hashing
 * synchronously inside the click, with AcompanhaHash as the progress callback: it moves the bar,
 * selects the row being read and processes events, so Cancelar and closing keep working.
 * emCalculo_, cancelado_ and fecharAoTerminar_ are shared by these steps. While emCalculo_ is set,
 * the controls are disabled and a close turns into a cancel that takes effect once the hashing
 * returns.
 */
#include "gui/delivery/FormDlgConfereRecibo.h"

#include "delivery/HashGeral.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zot {

namespace {

// Column indices of the table, in the order of the header labels set in the constructor.
enum Coluna { kNome, kTamanho, kDtHora, kHash };

// The bar counts in thousandths of the bytes to read.
constexpr int kEscalaProgresso = 1000;

// Button ids are the item indices, so the ids from idClicked are positions in TiposArquivoRecibo()
// and VersoesRecibo(); Qt parenting makes pai own the box and its buttons.
QGroupBox* GrupoDeEscolhas(const QString& titulo, const std::vector<std::string>& itens, QButtonGroup* grupo,
                           QWidget* pai) {
    auto* caixa = new QGroupBox(titulo, pai);
    auto* layout = new QVBoxLayout(caixa);
    for (std::size_t i = 0; i < itens.size(); ++i) {
        auto* botao = new QRadioButton(QString::fromStdString(itens[i]), caixa);
        grupo->addButton(botao, static_cast<int>(i));
        layout->addWidget(botao);
    }
    layout->addStretch();
    return caixa;
}

QTableWidgetItem* Celula(const std::string& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(QString::fromStdString(texto));
    // Without ItemIsEditable the cells stay read-only, apart from the table's NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alinhamento);
    return item;
}

}  // namespace

FormDlgConfereRecibo::FormDlgConfereRecibo(TFormDlgConfereRecibo& estado, QWidget* pai)
    : QDialog(pai), estado_(estado) {
    setWindowTitle("Conferência de Hash do Recibo de Entrega");
    setObjectName("FormDlgConfereRecibo");

    // The two choices.
    escolhas_ = new QWidget(this);
    tipos_ = new QButtonGroup(this);
    versoes_ = new QButtonGroup(this);
    auto* linhaEscolhas = new QHBoxLayout(escolhas_);
    linhaEscolhas->setContentsMargins(0, 0, 0, 0);
    // The type group takes the extra width (stretch 1).
    linhaEscolhas->addWidget(GrupoDeEscolhas("Tipo de Arquivo", TiposArquivoRecibo(), tipos_, escolhas_), 1);
    linhaEscolhas->addWidget(GrupoDeEscolhas("Versão do Recibo", VersoesRecibo(), versoes_, escolhas_));
    // The state gets the button index; Atualiza then rereads what the new choice enables.
    connect(tipos_, &QButtonGroup::idClicked, this, [this](int id) {
        estado_.DefineTipoArquivo(static_cast<std::size_t>(id));
        Atualiza();
    });
    connect(versoes_, &QButtonGroup::idClicked, this, [this](int id) {
        estado_.DefineVersao(static_cast<std::size_t>(id));
        Atualiza();
    });

    // The buttons over the list.
    selArquivos_ = new QPushButton("Sel. Arquivos", this);
    selPastas_ = new QPushButton("Sel. Pastas", this);
    gerarHash_ = new QPushButton("Gerar Hash", this);
    auto* botoesLista = new QHBoxLayout;
    botoesLista->addWidget(selArquivos_);
    botoesLista->addWidget(selPastas_);
    botoesLista->addStretch();
    botoesLista->addWidget(gerarHash_);
    // Shared after both kinds of selection: the table is rebuilt and, when it has rows, the first
    // one gets the focus.
    auto depoisDaSelecao = [this] {
        PreencheLista();
        if (lista_->rowCount() > 0) {
            lista_->setCurrentCell(0, kNome);
            lista_->setFocus();
        }
        Atualiza();
    };
    connect(selArquivos_, &QPushButton::clicked, this, [this, depoisDaSelecao] {
        estado_.btnSelArquivosClick();
        depoisDaSelecao();
    });
    connect(selPastas_, &QPushButton::clicked, this, [this, depoisDaSelecao] {
        estado_.btnSelPastasClick();
        depoisDaSelecao();
    });
    connect(gerarHash_, &QPushButton::clicked, this, &FormDlgConfereRecibo::GeraHash);

    // The list with its context menu and footer.
    lista_ = new QTableWidget(0, 4, this);
    lista_->setHorizontalHeaderLabels({"Nome do Arquivo", "Tamanho (bytes)", "Dt/Hora Mod.", "Hash"});
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    lista_->setWordWrap(false);
    lista_->setTextElideMode(Qt::ElideMiddle);
    lista_->horizontalHeader()->setSectionResizeMode(kNome, QHeaderView::Stretch);
    for (int c : {kTamanho, kDtHora, kHash})
        lista_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // ActionsContextMenu turns the actions added to the table into its right-click menu; Atualiza
    // sets whether they are enabled.
    lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
    excluirLinha_ = new QAction("Excluir Linha", lista_);
    excluirTodos_ = new QAction("Excluir Todos", lista_);
    lista_->addAction(excluirLinha_);
    lista_->addAction(excluirTodos_);
    connect(excluirLinha_, &QAction::triggered, this, [this] {
        // currentRow() is -1 when no row is current, and then nothing is removed.
        const int linha = lista_->currentRow();
        if (linha < 0) return;
        estado_.ExcluiLinha(static_cast<std::size_t>(linha));
        PreencheLista();
        // The selection stays at the same index, or moves to the new last row when the last one
        // went; removing row 4 of 5 leaves min(4, 3) = 3 current.
        if (lista_->rowCount() > 0) lista_->setCurrentCell(std::min(linha, lista_->rowCount() - 1), kNome);
        Atualiza();
    });
    connect(excluirTodos_, &QAction::triggered, this, [this] {
        estado_.ExcluiTodos();
        PreencheLista();
        Atualiza();
    });
    rodape_ = new QLabel(this);
    rodape_->setObjectName("rodape");
    rodape_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The general hash.
    painel_ = new QGroupBox("Hash Geral", this);
    hashGeral_ = new QLineEdit(painel_);
    hashGeral_->setReadOnly(true);
    // The system's fixed-width font, 4 points larger and bold.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setPointSize(fixa.pointSize() + 4);
    fixa.setBold(true);
    hashGeral_->setFont(fixa);
    hashGeral_->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(painel_))->addWidget(hashGeral_);

    // The progress of the hashing and the window's button.
    progresso_ = new QProgressBar(this);
    progresso_->setRange(0, kEscalaProgresso);
    cancelar_ = new QPushButton("Cancelar", this);
    // This only raises the flag; AcompanhaHash hands it to the hashing at its next report.
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    fechar_ = new QPushButton("Fechar", this);
    // The connection calls the overridden reject, so during hashing Fechar cancels instead of
    // closing.
    connect(fechar_, &QPushButton::clicked, this, &FormDlgConfereRecibo::reject);
    auto* rodapeJanela = new QHBoxLayout;
    rodapeJanela->addWidget(progresso_, 1);
    rodapeJanela->addWidget(cancelar_);
    rodapeJanela->addStretch();
    rodapeJanela->addWidget(fechar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(escolhas_);
    layout->addLayout(botoesLista);
    layout->addWidget(lista_, 1);
    layout->addWidget(rodape_);
    layout->addWidget(painel_);
    layout->addLayout(rodapeJanela);

    // The table is filled from rows the state may already hold; AjustaLargura returns at once here
    // because the window is not shown yet.
    resize(940, 660);
    PreencheLista();
    Atualiza();
}

void FormDlgConfereRecibo::PreencheLista() {
    const auto& linhas = estado_.Linhas();
    lista_->setRowCount(static_cast<int>(linhas.size()));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int r = static_cast<int>(i);
        const LinhaConfereRecibo& linha = linhas[i];
        auto* nome = Celula(linha.NomeArquivo);
        nome->setToolTip(nome->text());
        lista_->setItem(r, kNome, nome);
        lista_->setItem(r, kTamanho, Celula(std::to_string(linha.Tamanho), Qt::AlignRight | Qt::AlignVCenter));
        lista_->setItem(r, kDtHora, Celula(TextoDtHoraRecibo(linha.DtHora)));
        // Rows not yet hashed show an empty cell.
        lista_->setItem(r, kHash, Celula(linha.Hash.empty() ? std::string() : FormataHash(linha.Hash)));
    }
}

void FormDlgConfereRecibo::Atualiza() {
    const bool livre = !emCalculo_;
    // With no file type in the state the type buttons are left as they are; a version is always
    // checked.
    if (const auto tipo = estado_.TipoArquivo())
        tipos_->button(static_cast<int>(*tipo))->setChecked(true);
    versoes_->button(static_cast<int>(estado_.Versao()))->setChecked(true);
    escolhas_->setEnabled(livre);
    selArquivos_->setEnabled(livre && estado_.SelecaoHabilitada());
    selPastas_->setEnabled(livre && estado_.SelecaoHabilitada());
    gerarHash_->setEnabled(livre && estado_.GerarHashHabilitado());
    excluirLinha_->setEnabled(livre && estado_.ExclusaoHabilitada());
    excluirTodos_->setEnabled(livre && estado_.ExclusaoHabilitada());
    lista_->setColumnHidden(kHash, !estado_.ColunaHashVisivel());
    rodape_->setText(QString::fromStdString(TextoRodapeRecibo(estado_.Linhas().size())));
    painel_->setVisible(estado_.PainelHashGeralVisivel());
    hashGeral_->setText(QString::fromStdString(estado_.HashGeral()));
    // The bar and Cancelar show only while hashing.
    progresso_->setVisible(emCalculo_);
    cancelar_->setVisible(emCalculo_);
    AjustaLargura();
}

void FormDlgConfereRecibo::AjustaLargura() {
    // Whole paths, as far as the screen allows (the list has its width once shown).
    if (!lista_->isVisible()) return;
    const QAbstractItemView& vista = *lista_;
    int conteudo = lista_->frameWidth() * 2 + lista_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < lista_->columnCount(); ++c)
        if (!lista_->isColumnHidden(c))
            conteudo += std::max(vista.sizeHintForColumn(c), lista_->horizontalHeader()->sectionSizeHint(c));
    const int falta = conteudo - lista_->width();
    if (falta <= 0) return;
    const QScreen* tela = screen();
    // With no screen the cap is the wanted width itself.
    const int maxima = tela ? tela->availableGeometry().width() : width() + falta;
    resize(std::min(width() + falta, maxima), height());
}

void FormDlgConfereRecibo::GeraHash() {
    // The current row is kept so it can be restored after the rows are rebuilt.
    const int linhaAtual = lista_->currentRow();
    emCalculo_ = true;
    cancelado_ = false;
    progresso_->setValue(0);
    Atualiza();
    // Blocks until the hashing ends or the callback returns false.
    estado_.btnGerarHashClick([this](const ProgressoHash& andamento) { return AcompanhaHash(andamento); });
    emCalculo_ = false;
    PreencheLista();
    if (linhaAtual >= 0) lista_->setCurrentCell(linhaAtual, kNome);
    Atualiza();
    // A close asked for during hashing takes effect only here, after the state has finished.
    if (fecharAoTerminar_) QDialog::reject();
}

bool FormDlgConfereRecibo::AcompanhaHash(const ProgressoHash& andamento) {
    // The share of bytes read in thousandths, with lidos capped at total: 250 of 1000 bytes gives
    // 250, shown as 25%. With no byte total it counts finished files, so 2 of 4 gives 500, and max
    // keeps a zero file count from dividing by zero.
    const std::uint64_t parte =
        andamento.total > 0 ? std::min(andamento.lidos, andamento.total) * kEscalaProgresso / andamento.total
                            : andamento.arquivo * kEscalaProgresso / std::max<std::size_t>(andamento.arquivos, 1);
    progresso_->setValue(static_cast<int>(parte));
    // %p is the bar's own percentage; the file shown is arquivo + 1, capped at the file count.
    progresso_->setFormat(QString("Arquivo %1 de %2:  %p%")
                              .arg(std::min(andamento.arquivo + 1, andamento.arquivos))
                              .arg(andamento.arquivos));
    // The row being hashed is selected when the table has it.
    if (andamento.arquivo < static_cast<std::size_t>(lista_->rowCount()))
        lista_->setCurrentCell(static_cast<int>(andamento.arquivo), kNome);
    // The window repaints and answers "Cancelar" here.
    QCoreApplication::processEvents();
    // Returning false tells the hashing to stop.
    return !cancelado_;
}

void FormDlgConfereRecibo::reject() {
    // While hashing, Esc or Fechar only asks for a cancel and leaves the close to GeraHash.
    if (emCalculo_) {
        cancelado_ = true;
        fecharAoTerminar_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace zot
