/*
 * Builds the file-selection page: a tree of the chosen type's files and the buttons that add,
 * remove, go back or ask for validation. Each button forwards to a TFormValidacao handler and then
 * emits Alterado so the window redraws. Atualiza pulls captions, icons, enabled states and the
 * tree back from the form, rebuilding the tree from the selected-files row set each time. While
 * the tree is rebuilt, carregando_ stops the current-item handler from pushing transient focus
 * changes into the form, and the form's focused node is restored afterwards.
 */
#include "gui/workflow/PaginaArquivos.h"

#include "gui/app/InteracaoQt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace zot {

namespace {
// Item data role that carries each row's IDENTIFICACAO, read back when the current item changes.
constexpr int kPapelId = Qt::UserRole + 1;

// Applies one add button's state from the form: text, tooltip, enabled flag, and the folder icon
// when figuraPasta is set, the file icon otherwise.
void DesenhaBotao(QPushButton* botao, const BotaoAdicionar& estado, const QIcon& arquivos, const QIcon& pasta) {
    botao->setText(QString::fromStdString(estado.texto));
    botao->setToolTip(QString::fromStdString(estado.dica));
    botao->setIcon(estado.figuraPasta ? pasta : arquivos);
    botao->setEnabled(estado.habilitado);
}
}  // namespace

PaginaArquivos::PaginaArquivos(TFormValidacao& form, InteracaoQt& ui, QWidget* pai)
    : QWidget(pai), form_(form), ui_(ui) {
    grupo_ = new QGroupBox(this);
    arvore_ = new QTreeWidget(grupo_);
    arvore_->setObjectName("cxTreeArquivos");
    arvore_->setColumnCount(1);
    arvore_->setHeaderHidden(true);
    arvore_->setSortingEnabled(false);
    arvore_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(grupo_))->addWidget(arvore_);

    tabelas_ = new QPushButton(this);
    tabelas_->setObjectName("cxBtTabelas");
    periodo_ = new QPushButton(this);
    periodo_->setObjectName("cxBtPeriodo");
    remover_ = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), "Remover", this);
    voltar_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), "Voltar", this);
    validar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Validar arquivo(s)", this);
    validar_->setObjectName("cxBtValidar");

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(tabelas_);
    botoes->addWidget(periodo_);
    botoes->addWidget(remover_);
    botoes->addStretch();
    botoes->addWidget(voltar_);
    botoes->addWidget(validar_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupo_);
    layout->addLayout(botoes);

    // Both add buttons go through Adiciona; the flag tells the form which of the two was pressed.
    connect(tabelas_, &QPushButton::clicked, this, [this] { Adiciona(false); });
    connect(periodo_, &QPushButton::clicked, this, [this] { Adiciona(true); });
    connect(remover_, &QPushButton::clicked, this, [this] {
        form_.cxBtRemoverClick();
        emit Alterado();
    });
    connect(voltar_, &QPushButton::clicked, this, [this] {
        form_.cxBtVoltarClick();
        emit Alterado();
    });
    connect(validar_, &QPushButton::clicked, this, [this] { emit ValidacaoPedida(); });
    // Making a node current focuses it in the form (an empty id when no item is current) and
    // refreshes Remover, whose state depends on the focused node.
    connect(arvore_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
        // Ignored while CarregaArvore clears and refills the tree, so items removed or restored
        // there do not overwrite the form's focus.
        if (carregando_) return;
        form_.FocaNo(atual ? atual->data(0, kPapelId).toString().toStdString() : std::string());
        remover_->setEnabled(form_.RemoverHabilitado());
    });
}

// The interaction object gets its initial filter before the form's handler runs: 2 when the
// current type is authentication-only, 1 otherwise.
void PaginaArquivos::Adiciona(bool segundoBotao) {
    // Type "0" takes any file, type "1" text files first.
    ui_.DefineFiltroInicial(form_.TipoValidacaoAtual() == ModoValidacao::SomenteAutenticacao ? 2 : 1);
    form_.cxBtTabelasClick(segundoBotao);
    emit Alterado();
}

void PaginaArquivos::CarregaArvore() {
    // Set before clear(), which itself changes the current item.
    carregando_ = true;
    arvore_->clear();
    const QIcon pasta = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon arquivo = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon semMovimento = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    // Rows are in key order, which may put a file before its parent (the
    // root of types "0" and "1" is the type's key): nodes first, then the tree.
    std::map<std::string, QTreeWidgetItem*> itens;
    // When several rows match the form's focused node, the last one is kept.
    QTreeWidgetItem* focado = nullptr;
    for (const LinhaArquivo& linha : form_.cdsArqSelecionados().Linhas()) {
        // First pass: one item per row, keyed by IDENTIFICACAO; file rows show their path as
        // tooltip and the other rows their description.
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(linha.DESCRICAO));
        item->setToolTip(0, QString::fromStdString(linha.Arquivo() ? linha.CAMINHO : linha.DESCRICAO));
        item->setData(0, kPapelId, QString::fromStdString(linha.IDENTIFICACAO));
        // Icon order: file, then the info icon for a row without movement, otherwise a folder.
        item->setIcon(0, linha.Arquivo() ? arquivo : linha.SemMovimento() ? semMovimento : pasta);
        itens[linha.IDENTIFICACAO] = item;
        if (linha.IDENTIFICACAO == form_.NoFocado()) focado = item;
    }
    // Second pass: every possible parent now exists, so each item goes under the item of its
    // ID_PAI, or at top level when that id is unknown.
    for (const LinhaArquivo& linha : form_.cdsArqSelecionados().Linhas()) {
        QTreeWidgetItem* item = itens[linha.IDENTIFICACAO];
        const auto pai = itens.find(linha.ID_PAI);
        // A row whose ID_PAI is its own id would become its own child; it is placed at top level
        // instead.
        if (pai != itens.end() && pai->second != item)
            pai->second->addChild(item);
        else
            arvore_->addTopLevelItem(item);
    }
    arvore_->expandAll();
    // Still under carregando_, so restoring the focus does not call FocaNo again.
    if (focado) arvore_->setCurrentItem(focado);
    carregando_ = false;
}

void PaginaArquivos::Atualiza() {
    grupo_->setTitle(QString::fromStdString(form_.CaptionGrupoArquivos()));
    const QIcon arquivos = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon pasta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    DesenhaBotao(tabelas_, form_.BotaoTabelas(), arquivos, pasta);
    DesenhaBotao(periodo_, form_.BotaoPeriodo(), arquivos, pasta);
    validar_->setText(QString::fromStdString(form_.TextoBotaoValidar()));
    // RightToLeft puts the icon to the right of the text, matching the forward arrow; otherwise
    // the apply icon sits on the left.
    validar_->setLayoutDirection(form_.FiguraValidarDireita() ? Qt::RightToLeft : Qt::LeftToRight);
    validar_->setIcon(style()->standardIcon(form_.FiguraValidarDireita() ? QStyle::SP_ArrowRight
                                                                          : QStyle::SP_DialogApplyButton));
    // The tree is rebuilt before Remover's state is set, because the current-item handler that
    // refreshes Remover is muted during the rebuild.
    CarregaArvore();
    remover_->setEnabled(form_.RemoverHabilitado());
    validar_->setEnabled(form_.ValidarHabilitado());
}

}  // namespace zot
