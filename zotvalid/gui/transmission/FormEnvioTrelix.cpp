/*
 * A two-tab transmission dialog over the TFormEnvioTrelix state. NovaAba builds each tab: folder
 * radio buttons with a read-only path, a six-column grid and an action button. Every user action
 * calls a state method and then Atualiza, which redraws both tabs from the state. A grid row
 * number is used directly as an index into the state's lists, so the grids must be refilled
 * whenever those lists change. The constructor points the state's MostraMsgTrelix at a modal
 * FormMsgTrelix.
 */
#include "gui/transmission/FormEnvioTrelix.h"

#include "gui/app/InteracaoQt.h"
#include "gui/delivery/PreviaRelatorio.h"
#include "gui/transmission/FormMsgTrelix.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zot {

namespace fs = std::filesystem;

namespace {

void PreencheGrade(QTableWidget& grade, const std::vector<LinhaArquivoTrelix>& linhas) {
    // clearContents keeps the header captions. The six texts follow the header order set in
    // NovaAba.
    grade.clearContents();
    grade.setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < grade.rowCount(); ++i) {
        const LinhaArquivoTrelix& l = linhas[static_cast<std::size_t>(i)];
        const std::string textos[] = {TextoCnpjTrelix(l.Cnpj),         TextoPeriodoTrelix(l.Periodo),
                                      TextoConteudoTrelix(l.Conteudo), TextoOrigRetif(l.Orig_ou_Retif),
                                      TextoDataHoraTrelix(l.DataHora), l.Nome_Arquivo};
        for (int c = 0; c < 6; ++c) grade.setItem(i, c, new QTableWidgetItem(QString::fromStdString(textos[c])));
    }
    grade.resizeColumnsToContents();
    // The first row becomes current. With no rows nothing is current, so Envia and EmiteRecibo
    // return without acting.
    if (grade.rowCount() > 0) grade.setCurrentCell(0, 0);
}

void MostraPasta(const FormEnvioTrelix::Aba& aba, const fs::path& pasta, bool padrao) {
    aba.pasta->setText(QString::fromStdString(pasta.string()));
    (padrao ? aba.padrao : aba.selecionar)->setChecked(true);
}

}  // namespace

void AbreEnvioTrelix(InteracaoQt& ui, const PastasTrelix& pastas, QWidget* pai) {
    // The window is built before FormShow, so MostraMsgTrelix already points at it when FormShow
    // runs. Both objects are locals and end together when the modal dialog returns.
    TFormEnvioTrelix estado(ui, pastas);
    FormEnvioTrelix janela(estado, ui, pai);
    estado.FormShow();
    janela.Atualiza();
    ui.ExecutaDialogo(janela);
}

FormEnvioTrelix::FormEnvioTrelix(TFormEnvioTrelix& estado, InteracaoQt& ui, QWidget* pai)
    : QDialog(pai), estado_(estado), ui_(ui) {
    setWindowTitle("Transmissão de Arquivos");
    setObjectName("FormEnvioTrelix");
    // The callback captures this, so it is valid only while this window exists.
    estado_.MostraMsgTrelix = [this](const InstalacaoTrelix& instalacao) {
        FormMsgTrelix mensagem(instalacao, this);
        ui_.ExecutaDialogo(mensagem);
    };

    abas_ = new QTabWidget(this);
    envio_ = NovaAba("Transmitir Arquivo", "Data/Hora Geração", "Enviar");
    recibo_ = NovaAba("Emissão de Recibo", "Data/Hora Recepção", "Recibo");
    // The handlers listen to clicked, not toggled, so only user clicks reach the state.
    connect(envio_.padrao, &QRadioButton::clicked, this, [this] { EscolhePastaEnvio(true); });
    connect(envio_.selecionar, &QRadioButton::clicked, this, [this] { EscolhePastaEnvio(false); });
    connect(recibo_.padrao, &QRadioButton::clicked, this, [this] { EscolhePastaRecibo(true); });
    connect(recibo_.selecionar, &QRadioButton::clicked, this, [this] { EscolhePastaRecibo(false); });
    connect(envio_.botao, &QPushButton::clicked, this, &FormEnvioTrelix::Envia);
    connect(recibo_.botao, &QPushButton::clicked, this, &FormEnvioTrelix::EmiteRecibo);
    connect(abas_, &QTabWidget::currentChanged, this, &FormEnvioTrelix::MudaAba);

    fechar_ = new QPushButton("Fechar", this);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(fechar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas_);
    layout->addLayout(botoes);
    resize(900, 420);
}

FormEnvioTrelix::Aba FormEnvioTrelix::NovaAba(const char* titulo, const char* colunaDataHora, const char* botao) {
    Aba aba;
    auto* pagina = new QWidget(abas_);
    auto* grupo = new QGroupBox("Pasta", pagina);
    aba.padrao = new QRadioButton("Pasta padrão", grupo);
    aba.selecionar = new QRadioButton("Selecionar", grupo);
    aba.pasta = new QLineEdit(grupo);
    aba.pasta->setReadOnly(true);
    // The button group makes the two radio buttons of one tab exclusive.
    auto* opcoes = new QButtonGroup(grupo);
    opcoes->addButton(aba.padrao);
    opcoes->addButton(aba.selecionar);
    auto* linhaPasta = new QHBoxLayout(grupo);
    linhaPasta->addWidget(aba.padrao);
    linhaPasta->addWidget(aba.selecionar);
    linhaPasta->addWidget(aba.pasta, 1);

    // Six columns in PreencheGrade's text order; only the date/time caption differs between the
    // tabs.
    aba.grade = new QTableWidget(0, 6, pagina);
    aba.grade->setHorizontalHeaderLabels(
        {"CNPJ Estabelecimento", "Período", "Conteúdo", "O/R", colunaDataHora, "Nome do Arquivo"});
    // One whole row at a time and no editing: the grid is a pick list.
    aba.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    aba.grade->setSelectionMode(QAbstractItemView::SingleSelection);
    aba.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aba.grade->verticalHeader()->hide();
    aba.grade->horizontalHeader()->setStretchLastSection(true);

    aba.botao = new QPushButton(botao, pagina);
    auto* linhaBotao = new QHBoxLayout;
    linhaBotao->addStretch();
    linhaBotao->addWidget(aba.botao);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo);
    layout->addWidget(aba.grade, 1);
    layout->addLayout(linhaBotao);
    abas_->addTab(pagina, titulo);
    return aba;
}

void FormEnvioTrelix::Atualiza() {
    // Both tabs are redrawn every time, whichever tab is shown.
    MostraPasta(envio_, estado_.PastaEnvio(), estado_.PastaEnvioPadrao());
    PreencheGrade(*envio_.grade, estado_.cdsNaoEnviados());
    envio_.botao->setEnabled(estado_.EnviarHabilitado());
    MostraPasta(recibo_, estado_.PastaRecibo(), estado_.PastaReciboPadrao());
    PreencheGrade(*recibo_.grade, estado_.cdsEnviados());
    recibo_.botao->setEnabled(estado_.ReciboHabilitado());
}

void FormEnvioTrelix::MudaAba(int indice) {
    // Index 1 is the receipt tab, the second one added, and the state is prepared before the
    // redraw.
    if (indice == 1) estado_.AtivaAbaRecibo();
    Atualiza();
}

void FormEnvioTrelix::EscolhePastaEnvio(bool padrao) {
    if (padrao) {
        estado_.SelecionaArquivosNaoEnviados(estado_.Pastas().gravadas);
    } else if (const auto pasta = ui_.EscolhePastaEm("Selecionar Pasta", estado_.PastaEnvio())) {
        estado_.SelecionaArquivosNaoEnviados(*pasta);
    }
    Atualiza();
}

void FormEnvioTrelix::EscolhePastaRecibo(bool padrao) {
    if (padrao) {
        estado_.SelecionaArquivosDeRecibo(estado_.Pastas().transmitidas);
    } else if (const auto pasta = ui_.EscolhePastaEm("Selecionar Pasta", estado_.PastaRecibo())) {
        estado_.SelecionaArquivosDeRecibo(*pasta);
    }
    Atualiza();
}

void FormEnvioTrelix::Envia() {
    const int linha = envio_.grade->currentRow();
    // With no current row, nothing is sent.
    if (linha < 0) return;
    estado_.btnEnviarClick(static_cast<std::size_t>(linha));
    Atualiza();
}

void FormEnvioTrelix::EmiteRecibo() {
    const int linha = recibo_.grade->currentRow();
    if (linha < 0) return;
    // The receipt path is the receipt folder joined with the chosen row's file name.
    const fs::path recibo = estado_.PastaRecibo() / estado_.cdsEnviados()[static_cast<std::size_t>(linha)].Nome_Arquivo;
    const auto conferido = estado_.btnReciboClick(static_cast<std::size_t>(linha));
    // An empty result shows nothing.
    if (!conferido) return;
    // This copy is needed because replace_extension changes its path in place. For example,
    // folder/abc.txt is suggested as folder/abc.pdf.
    fs::path sugerido = recibo;
    PreviaRelatorio previa({conferido->documento}, ui_, sugerido.replace_extension(".pdf"), this);
    ui_.ExecutaDialogo(previa);
}

}  // namespace zot
