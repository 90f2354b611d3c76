/*
 * Builds the message dialog shown when the transmission program is missing. Each paragraph from
 * ParagrafosMsgTrelix becomes a wrapped rich-text label, a clickable link label follows the second
 * paragraph, and the installation instructions come last as plain selectable text, followed by OK.
 * Texto returns all of it without tags, one paragraph per line, with the link text joined to the
 * second paragraph.
 */
#include "gui/transmission/FormMsgTrelix.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace zot {

namespace {

// A paragraph's pieces as rich text, the stressed ones in bold; the double
// spaces of the texts are kept.
QString Html(const std::vector<TrechoMsgTrelix>& trechos) {
    // Each piece is escaped before tags are added. A space is put between pieces unless one side
    // already has one, so "Instale" plus a stressed "o programa" gives "Instale <b>o
    // programa</b>". pre-wrap keeps the double spaces that HTML would collapse.
    QString html;
    for (const auto& t : trechos) {
        const QString trecho = QString::fromUtf8(t.texto).toHtmlEscaped();
        if (!html.isEmpty() && !html.endsWith(' ') && !trecho.startsWith(' ')) html += ' ';
        html += t.destaque ? "<b>" + trecho + "</b>" : trecho;
    }
    return "<span style=\"white-space: pre-wrap\">" + html + "</span>";
}

QLabel* NovoParagrafo(const QString& html, QWidget* pai) {
    auto* rotulo = new QLabel(html, pai);
    rotulo->setTextFormat(Qt::RichText);
    rotulo->setWordWrap(true);
    return rotulo;
}

}  // namespace

FormMsgTrelix::FormMsgTrelix(const InstalacaoTrelix& instalacao, QWidget* pai) : QDialog(pai) {
    setWindowTitle(kTituloMsgTrelix);
    setObjectName("FormMsgTrelix");
    auto* layout = new QVBoxLayout(this);
    const auto paragrafos = ParagrafosMsgTrelix();
    for (const auto& p : paragrafos) {
        paragrafos_.push_back(NovoParagrafo(Html(p), this));
        layout->addWidget(paragrafos_.back());
        // The link label goes in once, right after the second paragraph.
        if (paragrafos_.size() == 2) {
            link_ = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kEnderecoTrelix), this);
            link_->setTextFormat(Qt::RichText);
            link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            connect(link_, &QLabel::linkActivated, this,
                    [](const QString& endereco) { QDesktopServices::openUrl(QUrl(endereco)); });
            layout->addWidget(link_);
        }
    }
    // The instructions are plain text that the user can select and copy.
    auto* instalacaoTexto = new QLabel(QString::fromStdString(InstrucoesInstalacaoTrelix(instalacao)), this);
    instalacaoTexto->setWordWrap(true);
    instalacaoTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    paragrafos_.push_back(instalacaoTexto);
    layout->addSpacing(8);
    layout->addWidget(instalacaoTexto);

    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok_);
    layout->addLayout(botoes);
    setMinimumWidth(560);
}

QString FormMsgTrelix::Texto() const {
    // Tags are stripped with a regular expression. The second paragraph gets the link's text
    // appended after a space.
    const QRegularExpression marcas("<[^>]*>");
    QStringList textos;
    for (const auto* p : paragrafos_) {
        textos << QString(p->text()).remove(marcas);
        if (p == paragrafos_[1]) textos.back() += " " + QString(link_->text()).remove(marcas);
    }
    return textos.join("\n");
}

}  // namespace zot
