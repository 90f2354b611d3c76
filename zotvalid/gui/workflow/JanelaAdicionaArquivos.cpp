/*
 * Builds the Qt add-files dialog over a TFormAdicionaArquivos state that makes every decision.
 * Widgets forward user actions to the state, and Desenha then redraws labels, lists, visibility
 * and enabling from it. The constructor lays out the company, registration, period, one tab of
 * file lines per state tab, the legend, the options and the buttons. CriaAba puts each line's
 * controls into linhas_, indexed like the state's lines. The registration is committed through
 * ConfirmaInscricao before a period is chosen or OK is handled, and OK closes the dialog only when
 * the state accepts.
 */
#include "gui/workflow/JanelaAdicionaArquivos.h"

#include "gui/app/InteracaoQt.h"
#include "gui/layouts/FormPersonalizaLayout.h"
#include "gui/workflow/JanelaPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zot {

namespace {

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

void Colore(QLabel* rotulo, const QColor& cor) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

}  // namespace

// Only the part before the first ';' is the format. Delphi's required digit 0 and optional digit 9
// swap to Qt's 9 and 0, other characters pass unchanged, and ";_" makes '_' Qt's blank. For
// example, "99/000;1;_" becomes "00/999;_". An empty format yields an empty string, which leaves
// the field without a mask.
QString MascaraQt(std::string_view mascara) {
    // With no ';', find gives npos and the whole mask is the format.
    const std::string_view formato = mascara.substr(0, mascara.find(';'));
    QString r;
    for (char c : formato) {
        if (c == '0')
            r += '9';
        else if (c == '9')
            r += '0';
        else
            r += QChar::fromLatin1(c);
    }
    return r.isEmpty() ? r : r + ";_";
}

QColor JanelaAdicionaArquivos::Cor(CorRotulo cor) {
    switch (cor) {
        case CorRotulo::LayoutOk: return QColor(0, 0, 128);  // navy
        case CorRotulo::AjustarLeiaute: return QColor(Qt::red);
        case CorRotulo::Preto: break;
    }
    // Preto, and any value outside the enumeration, fall through to black.
    return QColor(Qt::black);
}

JanelaAdicionaArquivos::JanelaAdicionaArquivos(TFormAdicionaArquivos& dialogo, InteracaoQt& ui, Transacao& regras,
                                               Transacao& leiautes, QWidget* pai)
    : QDialog(pai), dialogo_(dialogo), ui_(ui), regras_(regras), leiautes_(leiautes) {
    setObjectName("FormAdicionaArquivos");
    // An empty caption from the state falls back to the default title.
    setWindowTitle(dialogo_.Caption().empty() ? QString("Adicionar Arquivos") : Q(dialogo_.Caption()));

    auto* empresa = new QGroupBox("Identificação da Empresa/Estabelecimento", this);
    auto* cnpj = new QLineEdit(Q(dialogo_.CnpjEmpresa()), empresa);
    cnpj->setReadOnly(true);
    cnpj->setMaximumWidth(200);
    auto* nome = new QLineEdit(Q(dialogo_.NomeEmpresa()), empresa);
    nome->setReadOnly(true);
    auto* camposEmpresa = new QFormLayout(empresa);
    camposEmpresa->addRow("CNPJ", cnpj);
    camposEmpresa->addRow("Razão Social", nome);

    grupoInscricao_ = new QGroupBox("Insc. Estadual", this);
    inscricao_ = new QLineEdit(grupoInscricao_);
    inscricao_->setInputMask(MascaraQt(dialogo_.MascaraInscricao()));
    inscricao_->setMaximumWidth(200);
    auto* camposInscricao = new QFormLayout(grupoInscricao_);
    camposInscricao->addRow("Inscrição Estadual", inscricao_);

    grupoPeriodo_ = new QGroupBox("Período das Informações", this);
    periodo_ = new QLineEdit(grupoPeriodo_);
    periodo_->setReadOnly(true);
    periodo_->setMinimumWidth(220);
    botaoPeriodo_ = new QToolButton(grupoPeriodo_);
    botaoPeriodo_->setText("...");
    botaoPeriodo_->setToolTip("Selecionar o período");
    auto* linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(periodo_);
    linhaPeriodo->addWidget(botaoPeriodo_);
    linhaPeriodo->addStretch();
    auto* camposPeriodo = new QFormLayout(grupoPeriodo_);
    camposPeriodo->addRow("Período", linhaPeriodo);

    auto* grupoArquivos = new QGroupBox(Q(dialogo_.CaptionGrupoArquivos()), this);
    abas_ = new QTabWidget(grupoArquivos);
    // Sized to all the state's lines before the tabs are built, because CriaAba stores each line's
    // controls at the line's own index n, not per tab.
    linhas_.resize(dialogo_.Linhas().size());
    // Tab i collects the lines whose Aba equals i, so the order and names of the tabs both come
    // from the state's Abas list.
    for (std::size_t i = 0; i < dialogo_.Abas().size(); ++i)
        abas_->addTab(CriaAba(static_cast<int>(i)), Q(dialogo_.Abas()[i]));
    auto* layoutArquivos = new QVBoxLayout(grupoArquivos);
    layoutArquivos->addWidget(abas_);

    auto* legenda = new QGroupBox("Legenda", this);
    auto* ok = new QLabel("Layout OK", legenda);
    Colore(ok, Cor(CorRotulo::LayoutOk));
    auto* ajustar = new QLabel("Ajustar Leiaute", legenda);
    Colore(ajustar, Cor(CorRotulo::AjustarLeiaute));
    auto* layoutLegenda = new QVBoxLayout(legenda);
    layoutLegenda->addWidget(ok);
    layoutLegenda->addWidget(ajustar);

    grupoOpcoes_ = new QGroupBox("Opções", this);
    automatica_ = new QCheckBox("Utilizar identificação automática de arquivos", grupoOpcoes_);
    semMovimento_ = new QCheckBox("Sem Movimento no período", grupoOpcoes_);
    auto* layoutOpcoes = new QVBoxLayout(grupoOpcoes_);
    layoutOpcoes->addWidget(automatica_);
    // Without the options group (types "9" and "8") the no-movement option
    // stands on its own.
    auto* semMovimentoSolto = new QHBoxLayout;
    // The checkbox goes into the options group when that group is shown; otherwise it goes into
    // the loose layout in the footer.
    if (dialogo_.GrupoOpcoesVisivel())
        layoutOpcoes->addWidget(semMovimento_);
    else
        semMovimentoSolto->addWidget(semMovimento_);

    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    fechar_ = new QPushButton("Fechar", this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(legenda);
    rodape->addWidget(grupoOpcoes_);
    // Always added. It stays empty when the checkbox went into the options group.
    rodape->addLayout(semMovimentoSolto);
    rodape->addStretch();
    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok_);
    botoes->addWidget(fechar_);
    rodape->addLayout(botoes);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(empresa);
    layout->addWidget(grupoInscricao_);
    layout->addWidget(grupoPeriodo_);
    layout->addWidget(grupoArquivos, 1);
    layout->addLayout(rodape);

    connect(inscricao_, &QLineEdit::editingFinished, this, [this] { ConfirmaInscricao(); });
    connect(botaoPeriodo_, &QToolButton::clicked, this, &JanelaAdicionaArquivos::EscolhePeriodo);
    // clicked fires only on user clicks, not on the setChecked calls in Desenha, so redrawing
    // never feeds back into the state.
    connect(automatica_, &QCheckBox::clicked, this, [this](bool marcada) {
        dialogo_.DefineIdentificacaoAutomatica(marcada);
        Desenha();
    });
    connect(semMovimento_, &QCheckBox::clicked, this, [this](bool marcada) {
        dialogo_.DefineSemMovimento(marcada);
        Desenha();
    });
    connect(ok_, &QPushButton::clicked, this, &JanelaAdicionaArquivos::Confirma);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);

    Desenha();
    // Starts typing in the registration when that group is shown.
    if (dialogo_.GrupoInscricaoVisivel()) inscricao_->setFocus();
}

QWidget* JanelaAdicionaArquivos::CriaAba(int aba) {
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    // Only the label column stretches, so the chooser and buttons keep their fixed widths.
    grade->setColumnStretch(0, 1);
    const auto& linhas = dialogo_.Linhas();
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const TSelecaoArquivos& l = linhas[n];
        if (l.Aba != aba) continue;
        ControlesLinha& linha = linhas_[n];
        linha.rotulo = new QLabel(Q(l.Descricao), pagina);
        linha.rotulo->setMinimumWidth(350);
        linha.escolha = new QComboBox(pagina);  // a list only: no typing
        linha.escolha->setFixedWidth(301);
        linha.arquivo = new QToolButton(pagina);
        linha.arquivo->setText("...");
        linha.arquivo->setToolTip("Selecionar arquivo");
        linha.leiaute = new QToolButton(pagina);
        linha.leiaute->setText("L");
        linha.leiaute->setToolTip("Ajustar leiaute");

        // The state numbers a line's row within its tab from 1, while the grid counts from 0.
        const int row = l.LinhaNaAba - 1;
        grade->addWidget(linha.rotulo, row, 0);
        grade->addWidget(linha.escolha, row, 1);
        grade->addWidget(linha.arquivo, row, 2);
        grade->addWidget(linha.leiaute, row, 3);

        // activated fires only on a user choice. The item data holds the full path, which the
        // state receives together with the line index n.
        connect(linha.escolha, &QComboBox::activated, this, [this, n](int indice) {
            dialogo_.SelecionaArquivo(n, linhas_[n].escolha->itemData(indice).toString().toStdString());
            Desenha();
        });
        connect(linha.arquivo, &QToolButton::clicked, this, [this, n] {
            // The file button's action belongs to the state for line n. Desenha then shows
            // whatever it changed.
            dialogo_.cxBtPadraoClick(n);
            Desenha();
        });
        connect(linha.leiaute, &QToolButton::clicked, this, [this, n] { AjustaLeiaute(n); });
    }
    // An empty stretching row after the last one keeps the lines at the top of the page.
    grade->setRowStretch(grade->rowCount(), 1);
    return pagina;
}

void JanelaAdicionaArquivos::DesenhaLinha(std::size_t n) {
    const TSelecaoArquivos& l = dialogo_.Linhas()[n];
    ControlesLinha& linha = linhas_[n];
    Colore(linha.rotulo, Cor(l.Cor));
    {
        // Silences the combo's signals while clear and addItem rebuild its items.
        const QSignalBlocker bloqueio(linha.escolha);
        linha.escolha->clear();
        int atual = -1;
        for (const auto& caminho : l.Lista) {
            // The current item is the entry equal to the line's file, and with duplicates the last
            // one wins. An empty or unlisted file leaves index -1, which shows no selection.
            if (caminho == l.Arquivo && !caminho.empty()) atual = linha.escolha->count();
            linha.escolha->addItem(Q(caminho), Q(caminho));
        }
        linha.escolha->setCurrentIndex(atual);
        linha.escolha->setToolTip(Q(l.Arquivo));
    }
    linha.escolha->setEnabled(l.EscolhaHabilitada);
    linha.arquivo->setEnabled(l.BotaoArquivoHabilitado);
    linha.leiaute->setEnabled(l.BotaoLeiauteHabilitado);
    linha.leiaute->setToolTip("Ajustar leiaute (" + Q(l.NomeLeiaute) + ")");
}

void JanelaAdicionaArquivos::Desenha() {
    // Every line is rebuilt from the state, since one action can change other lines too.
    for (std::size_t n = 0; n < linhas_.size(); ++n) DesenhaLinha(n);
    grupoInscricao_->setVisible(dialogo_.GrupoInscricaoVisivel());
    grupoPeriodo_->setVisible(dialogo_.GrupoPeriodoVisivel());
    periodo_->setText(Q(dialogo_.TextoPeriodo()));
    grupoOpcoes_->setVisible(dialogo_.GrupoOpcoesVisivel());
    automatica_->setChecked(dialogo_.IdentificacaoAutomatica());
    semMovimento_->setVisible(dialogo_.OpcaoSemMovimentoVisivel());
    semMovimento_->setEnabled(dialogo_.OpcaoSemMovimentoHabilitada());
    semMovimento_->setChecked(dialogo_.SemMovimento());
    ok_->setEnabled(dialogo_.OkHabilitado());
}

// Spaces are stripped, and a value with no letter or digit, such as mask separators only, counts
// as empty. Empty or already accepted values return true without asking the state. Only a new
// value is handed over; if it is refused, focus returns to the field and the caller stops.
bool JanelaAdicionaArquivos::ConfirmaInscricao() {
    if (!dialogo_.GrupoInscricaoVisivel()) return true;
    QString valor = inscricao_->text();
    valor.remove(' ');
    const bool vazia = std::none_of(valor.begin(), valor.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (vazia || valor == inscricaoAceita_) return true;
    if (!dialogo_.DefineInscricaoEstadual(valor.toStdString())) {
        inscricao_->setFocus();
        return false;
    }
    // Remembers the accepted value so repeated editingFinished signals do not send it again.
    inscricaoAceita_ = valor;
    return true;
}

void JanelaAdicionaArquivos::EscolhePeriodo() {
    // The typed registration must be accepted before a period can be chosen.
    if (!ConfirmaInscricao()) return;
    if (!dialogo_.PodeEscolherPeriodo()) {
        if (dialogo_.GrupoInscricaoVisivel()) inscricao_->setFocus();
        return;
    }
    // The period window works on a copy of the state's period dialog. Only when it is accepted is
    // the chosen period handed back, and the dialog is redrawn either way.
    TFormDlgPeriodo estado = dialogo_.DialogoPeriodo();
    JanelaPeriodo janela(estado, ui_, this);
    if (ui_.ExecutaDialogo(janela) == QDialog::Accepted) dialogo_.EscolhePeriodo(estado.Periodo());
    Desenha();
}

// The layout window on the line's file; confirmed, the line takes its
// layout, line length and date position, and the file is examined again.
void JanelaAdicionaArquivos::AjustaLeiaute(std::size_t n) {
    const TSelecaoArquivos& l = dialogo_.Linhas()[n];
    // escolhido is empty when the layout window was not confirmed, which leaves the line as it
    // was.
    const auto escolhido = AjustaLeiauteArquivo(ui_, regras_, leiautes_, l.IdRegistro, l.Arquivo, l.NomeLeiaute, this);
    if (escolhido) dialogo_.AjustaLeiaute(n, escolhido->nome, escolhido->tamanhoLinha, escolhido->posicaoData);
    Desenha();
}

void JanelaAdicionaArquivos::Confirma() {
    // Commits a pending registration first. If it is refused, OK does nothing.
    if (!ConfirmaInscricao()) return;
    // The state's OK handler decides whether the dialog closes. When it returns false, whatever it
    // changed is redrawn.
    if (dialogo_.cxBtOkClick()) {
        accept();
        return;
    }
    Desenha();
}

}  // namespace zot
