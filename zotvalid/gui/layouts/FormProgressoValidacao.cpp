/*
 * Builds the always-on-top progress window and updates it step by step. The window has a titled
 * group of four read-only fields, a progress bar and a "Cancelar" button. The run feeds each step
 * to Aplica: Cria sets the titles and which rows show, a new type step relabels the type row and
 * restarts the bar with a new total, and Avanca moves the bar and the warning/error count.
 * "Cancelar" and closing the window only raise `cancelado_`, which the run reads through Cancelado
 * and clears with LimpaCancelamento. TextoCampo and CampoVisivel find fields by their shown label.
 */
#include "gui/layouts/FormProgressoValidacao.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace zot {

namespace {

// Read-only and out of the tab order, so the user can neither edit the field nor move focus into
// it.
QLineEdit* CampoSomenteLeitura(QWidget* pai) {
    auto* campo = new QLineEdit(pai);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setStyleSheet("QLineEdit { background-color: silver; color: black; }");
    campo->setMinimumWidth(420);
    return campo;
}

// QProgressBar takes int, so 64-bit counts are clamped: 5000000000 becomes 2147483647 and -3
// becomes 0.
int Limita(std::int64_t valor) { return static_cast<int>(std::clamp<std::int64_t>(valor, 0, INT_MAX)); }

}  // namespace

TFormProgressoValidacao::TFormProgressoValidacao(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle("Validação de Arquivos");
    setObjectName("FormProgressoValidacao");

    // This group title is replaced by the `titulo` of the Cria step.
    grupo_ = new QGroupBox("NTX15 - xxxx", this);
    campos_ = new QFormLayout(grupo_);
    periodo_ = CampoSomenteLeitura(grupo_);
    arquivo_ = CampoSomenteLeitura(grupo_);
    tipo_ = CampoSomenteLeitura(grupo_);
    avisosErros_ = CampoSomenteLeitura(grupo_);
    rotuloTipo_ = new QLabel("Tipo de Arquivo", grupo_);
    campos_->addRow("Período", periodo_);
    campos_->addRow("Arquivo Atual", arquivo_);
    campos_->addRow(rotuloTipo_, tipo_);
    campos_->addRow("Avisos / Erros", avisosErros_);

    auto* grupoBarra = new QGroupBox("Progresso da Validação", this);
    barra_ = new QProgressBar(grupoBarra);
    // The bar starts at 0 of 1, an empty bar, until a step gives it the real total.
    barra_->setRange(0, 1);
    barra_->setValue(0);
    (new QVBoxLayout(grupoBarra))->addWidget(barra_);

    cancelar_ = new QPushButton("Cancelar", this);
    // This only sets the flag; the run stops when it next checks Cancelado.
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo_);
    layout->addWidget(grupoBarra);
    layout->addLayout(botoes);
}

void TFormProgressoValidacao::Aplica(const ProgressoValidacao& p) {
    switch (p.tipo) {
        case EtapaProgresso::Cria:
            // An empty window title keeps the current one.
            if (!p.tituloJanela.empty()) setWindowTitle(QString::fromStdString(p.tituloJanela));
            grupo_->setTitle(QString::fromStdString(p.titulo));
            periodo_->setText(QString::fromStdString(p.textoPeriodo));
            // setRowVisible hides the label and the field together.
            campos_->setRowVisible(tipo_, !p.somenteArquivo);
            campos_->setRowVisible(avisosErros_, !p.somenteArquivo);
            break;
        case EtapaProgresso::NovoTipoArquivo:
        case EtapaProgresso::NovoTipoRegistro:
            // One row serves both step kinds with its label switched, so lookups by label must use
            // the label currently shown.
            rotuloTipo_->setText(p.tipo == EtapaProgresso::NovoTipoArquivo ? "Tipo de Arquivo" : "Tipo de Registro");
            periodo_->setText(QString::fromStdString(p.textoPeriodo));
            arquivo_->setText(QString::fromStdString(p.textoArquivo));
            tipo_->setText(QString::fromStdString(p.textoTipo));
            // A total of 0 would give a 0..0 range, which QProgressBar shows as a busy indicator;
            // max(1, ...) keeps an empty bar instead.
            barra_->setRange(0, std::max(1, Limita(p.numero)));
            barra_->setValue(0);
            avisosErros_->clear();
            break;
        case EtapaProgresso::Avanca:
            // With 3 warnings and 0 errors this shows "3 / 0"; with none of either it shows
            // "(nenhum)".
            avisosErros_->setText(p.avisos != 0 || p.erros != 0
                                      ? QString("%1 / %2").arg(p.avisos).arg(p.erros)
                                      : QString("(nenhum)"));
            // The value is capped at the total. With a total of 100, a count of 120 shows 100.
            barra_->setValue(std::min(barra_->maximum(), Limita(p.numero)));
            if (!p.textoTipo.empty()) tipo_->setText(QString::fromStdString(p.textoTipo));
            break;
        case EtapaProgresso::Fecha:
            break;
    }
}

// The type field is matched against its current label, and "Grupo" returns the group title. Any
// other label gives an empty string.
QString TFormProgressoValidacao::TextoCampo(const QString& rotulo) const {
    if (rotulo == "Período") return periodo_->text();
    if (rotulo == "Arquivo Atual") return arquivo_->text();
    if (rotulo == "Avisos / Erros") return avisosErros_->text();
    if (rotulo == rotuloTipo_->text()) return tipo_->text();
    if (rotulo == "Grupo") return grupo_->title();
    return {};
}

bool TFormProgressoValidacao::CampoVisivel(const QString& rotulo) const {
    // isHidden reports each field's own hidden flag, so the answer is right even while the window
    // itself is not shown.
    if (rotulo == "Período") return !periodo_->isHidden();
    if (rotulo == "Arquivo Atual") return !arquivo_->isHidden();
    if (rotulo == "Avisos / Erros") return !avisosErros_->isHidden();
    if (rotulo == rotuloTipo_->text()) return !tipo_->isHidden();
    return false;
}

void TFormProgressoValidacao::closeEvent(QCloseEvent* evento) {
    cancelado_ = true;
    // Ignoring the event keeps the window open; only its owner destroys it.
    evento->ignore();
}

}  // namespace zot
