/*
 * Builds the main validation window over a TFormValidacao state: a contributor group, a stack of
 * three pages, a side panel of command buttons and a status label. Each button, and each page's
 * Alterado signal, calls into the state and then Atualiza, which redraws fields, enabling and the
 * current page from it. Valida runs the validation with the window disabled and emits
 * ValidacaoTerminada once the summary is reloaded. closeEvent refuses to close during a run and
 * asks the state before the first close.
 */
#include "gui/workflow/JanelaValidacao.h"

#include "gui/app/InteracaoQt.h"
#include "gui/delivery/FormDlgConfereRecibo.h"
#include "gui/layouts/FormListaLeiautes.h"
#include "gui/layouts/FormSobre.h"
#include "gui/transmission/FormEnvioTrelix.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace zot {

JanelaValidacao::JanelaValidacao(TFormValidacao& form, InteracaoQt& ui, const std::string& recAutenticacao)
    : form_(form), ui_(ui) {
    setWindowTitle(kCaptionJanela);
    setObjectName("FormValidacao");

    // Identification of the contributor.
    auto* grupo = new QGroupBox("Identificação do Contribuinte", this);
    grupoIdentificacao_ = grupo;
    cnpj_ = new QLineEdit(grupo);
    cnpj_->setReadOnly(true);
    cnpj_->setMaximumWidth(200);
    nome_ = new QLineEdit(grupo);
    nome_->setReadOnly(true);
    editar_ = new QPushButton("  Editar  ", grupo);
    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(nome_);
    linhaNome->addWidget(editar_);
    auto* campos = new QFormLayout(grupo);
    campos->addRow("CNPJ/CPF", cnpj_);
    campos->addRow("Razão Social/Nome", linhaNome);
    connect(editar_, &QPushButton::clicked, this, [this] {
        form_.cxDBButtonEdit1PropertiesButtonClick();
        Atualiza();
    });

    // The pages, switched by the buttons only.
    paginas_ = new QStackedWidget(this);
    // Atualiza uses form_.Pagina() cast to int as the stack index, so these addWidget calls must
    // keep the order types, files, summary.
    tipos_ = new PaginaTipos(form_, paginas_);
    arquivos_ = new PaginaArquivos(form_, ui_, paginas_);
    resumo_ = new PaginaResumo(form_, paginas_);
    paginas_->addWidget(tipos_);
    paginas_->addWidget(arquivos_);
    paginas_->addWidget(resumo_);
    connect(tipos_, &PaginaTipos::Alterado, this, &JanelaValidacao::Atualiza);
    connect(arquivos_, &PaginaArquivos::Alterado, this, &JanelaValidacao::Atualiza);
    connect(resumo_, &PaginaResumo::Alterado, this, &JanelaValidacao::Atualiza);
    // The files page asks for a run, and the window performs it in Valida.
    connect(arquivos_, &PaginaArquivos::ValidacaoPedida, this, &JanelaValidacao::Valida);

    // The side panel.
    painelLateral_ = new QWidget(this);
    auto* lateral = new QVBoxLayout(painelLateral_);
    lateral->setContentsMargins(0, 0, 0, 0);
    // Kept in novaValidacao_ because Atualiza enables it from the state. The other buttons are
    // reachable only through BotaoLateral.
    novaValidacao_ = NovoBotaoLateral("Nova Validação", QStyle::SP_FileDialogNewFolder);
    connect(novaValidacao_, &QPushButton::clicked, this, [this] {
        form_.cxBtNovaValidacaoClick();
        Atualiza();
    });
    connect(NovoBotaoLateral("Transmitir via Internet", QStyle::SP_DriveNetIcon), &QPushButton::clicked, this,
            [this] { AbreEnvioTrelix(ui_, PastasDoPrograma(form_.caminhos()), this); });
    auto* conferir = NovoBotaoLateral("Conferir Recibo", QStyle::SP_DialogApplyButton);
    conferir->setVisible(recAutenticacao == "6173");
    connect(conferir, &QPushButton::clicked, this, [this] {
        // Each click builds a fresh receipt-check state on the ini path and runs its dialog
        // modally through ui_.
        TFormDlgConfereRecibo conferencia(ui_, form_.caminhos().ini);
        FormDlgConfereRecibo janela(conferencia, this);
        ui_.ExecutaDialogo(janela);
    });
    connect(NovoBotaoLateral("Alterações da Versão", QStyle::SP_FileDialogInfoView), &QPushButton::clicked, this,
            [this] { form_.cxButton4Click(); });
    connect(NovoBotaoLateral("Dúvidas frequentes", QStyle::SP_MessageBoxQuestion), &QPushButton::clicked, this,
            [this] { form_.cxButton2Click(); });
    connect(NovoBotaoLateral("Leiautes", QStyle::SP_FileDialogDetailedView), &QPushButton::clicked, this, [this] {
        // The layout list opens a chosen document by handing its path back to
        // form_.AbreArquivoPDF.
        TFormListaLeiautes lista(form_.caminhos().documentos,
                                 [this](const std::filesystem::path& documento) { form_.AbreArquivoPDF(documento); });
        FormListaLeiautes janela(lista, this);
        ui_.ExecutaDialogo(janela);
    });
    connect(NovoBotaoLateral("Ajuda", QStyle::SP_DialogHelpButton), &QPushButton::clicked, this,
            [this] { form_.cxButton3Click(); });
    connect(NovoBotaoLateral("Sobre", QStyle::SP_MessageBoxInformation), &QPushButton::clicked, this, [this] {
        TFormSobre sobre(this);
        // Runs with exec directly rather than through ui_.
        sobre.exec();
    });
    connect(NovoBotaoLateral("Fechar", QStyle::SP_DialogCloseButton), &QPushButton::clicked, this,
            [this] { close(); });
    // Buttons are laid out in the order NovoBotaoLateral created them.
    for (auto* b : lateral_) lateral->addWidget(b);
    lateral->addStretch();

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(paginas_, 1);
    corpo->addWidget(painelLateral_);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(grupo);
    layout->addLayout(corpo, 1);
    setCentralWidget(central);

    status_ = new QLabel(this);
    status_->setObjectName("status");
    statusBar()->addWidget(status_, 1);
    // ui_ receives the window and the status label before the first Atualiza.
    ui_.DefineJanela(this, status_);

    resize(1060, 600);
    Atualiza();
}

QPushButton* JanelaValidacao::NovoBotaoLateral(const QString& texto, QStyle::StandardPixmap figura) {
    auto* botao = new QPushButton(style()->standardIcon(figura), texto, painelLateral_);
    botao->setStyleSheet("text-align: left; padding: 4px 8px;");
    // lateral_ is what BotaoLateral searches and what the constructor lays out.
    lateral_.push_back(botao);
    return botao;
}

QPushButton* JanelaValidacao::BotaoLateral(const QString& texto) const {
    // Returns the first button whose caption matches exactly.
    for (auto* b : lateral_)
        if (b->text() == texto) return b;
    return nullptr;
}

void JanelaValidacao::Atualiza() {
    const std::optional<Empresa>& empresa = form_.empresa();
    // Without a company, both fields are cleared.
    cnpj_->setText(empresa ? QString::fromStdString(TextoCNPJ(empresa->CNPJ)) : QString());
    nome_->setText(empresa ? QString::fromStdString(empresa->Nome) : QString());
    grupoIdentificacao_->setEnabled(form_.IdentificacaoHabilitada());
    novaValidacao_->setEnabled(form_.NovaValidacaoHabilitada());

    const int pagina = static_cast<int>(form_.Pagina());
    // Checked before switching, so the summary is reloaded only on arrival at it, while Atualiza
    // runs on every call.
    const bool mudou = paginas_->currentIndex() != pagina;
    paginas_->setCurrentIndex(pagina);
    tipos_->Atualiza();
    arquivos_->Atualiza();
    if (mudou && form_.Pagina() == PaginaValidacao::Resumo) resumo_->Recarrega();
    resumo_->Atualiza();
}

void JanelaValidacao::Valida() {
    // The window waits for the run: only the progress window answers.
    emValidacao_ = true;
    // Disabling the central widget blocks the pages and side panel while cxBtValidarClick runs,
    // and emValidacao_ lets closeEvent refuse in the meantime.
    centralWidget()->setEnabled(false);
    form_.cxBtValidarClick();
    centralWidget()->setEnabled(true);
    emValidacao_ = false;
    Atualiza();
    // The summary is reloaded even when the page did not change, before ValidacaoTerminada tells
    // listeners that the run is over.
    resumo_->Recarrega();
    emit ValidacaoTerminada();
}

void JanelaValidacao::closeEvent(QCloseEvent* evento) {
    if (emValidacao_) {
        ui_.MostraMensagem("Aguarde o fim da validação ou cancele-a antes de fechar o programa.");
        evento->ignore();
        return;
    }
    // Once the state has agreed, fechamentoConfirmado_ stops a later close from asking again. A
    // refusal keeps the window open.
    if (!fechamentoConfirmado_ && !form_.cxButton1Click()) {
        evento->ignore();
        return;
    }
    fechamentoConfirmado_ = true;
    // FormClose runs on every accepted close, right before the event is accepted.
    form_.FormClose();
    evento->accept();
}

}  // namespace zot
