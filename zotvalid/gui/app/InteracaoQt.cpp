/*
 * Carries out the Interacao calls with Qt widgets: message boxes and Yes/No questions parented to
 * the window given to DefineJanela, the status label, a counted override cursor, file and folder
 * choosers, and a progress window created on demand. The progress window lives in progresso_ from
 * the first report that is not Fecha until a Fecha report. CancelamentoPedido reads that window's
 * Cancelado flag, so a run can only be cancelled once it has reported progress. janela_ and
 * status_ start null, so boxes shown before DefineJanela have no parent and status texts are
 * dropped.
 */
#include "gui/app/InteracaoQt.h"

#include "gui/layouts/FormProgressoValidacao.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace zot {

namespace fs = std::filesystem;

InteracaoQt::InteracaoQt() = default;

// Each CursorOcupado(true) pushed one override cursor; the destructor pops those still counted so
// the wait cursor does not outlive this object.
InteracaoQt::~InteracaoQt() {
    while (ocupado_ > 0) CursorOcupado(false);
}

void InteracaoQt::DefineJanela(QWidget* janela, QLabel* status) {
    janela_ = janela;
    status_ = status;
}

int InteracaoQt::ExecutaDialogo(QDialog& dialogo) { return dialogo.exec(); }

void InteracaoQt::MostraMensagem(const std::string& texto) {
    // NoButton plus an explicit AcceptRole button gives an OK button with exactly this label
    // rather than a translated standard button.
    QMessageBox caixa(QMessageBox::Information, kTituloPrograma, QString::fromStdString(texto), QMessageBox::NoButton,
                      janela_);
    caixa.addButton("OK", QMessageBox::AcceptRole);
    caixa.exec();
}

bool InteracaoQt::Pergunta(const std::string& texto) {
    QMessageBox caixa(QMessageBox::Question, kTituloPrograma, QString::fromStdString(texto), QMessageBox::NoButton,
                      janela_);
    QPushButton* sim = caixa.addButton("Sim", QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton("Não", QMessageBox::NoRole);
    // Sim answers Enter and Não answers Esc.
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);
    caixa.exec();
    // After Esc, clickedButton() is the escape button, so only a click on Sim yields true.
    return caixa.clickedButton() == sim;
}

void InteracaoQt::MostraStatus(const std::string& texto) {
    if (!status_) return;
    status_->setText(QString::fromStdString(texto));
    // repaint() draws at once instead of waiting for the event loop, so the text shows during a
    // long synchronous run.
    status_->repaint();
}

void InteracaoQt::MostraProgressoValidacao(const ProgressoValidacao& p) {
    // Fecha destroys the window; any other report creates it when it is a Cria or when no window
    // exists yet, so an update that arrives first still opens one.
    if (p.tipo == EtapaProgresso::Fecha) {
        progresso_.reset();
    } else {
        if (p.tipo == EtapaProgresso::Cria || !progresso_) {
            // A job started from a modal dialog (the transmission file of
            // "Salvar Arquivo(s)") keeps its dialog open: the window is its
            // child, or the dialog would block its "Cancelar".
            QWidget* modal = QApplication::activeModalWidget();
            progresso_ = std::make_unique<TFormProgressoValidacao>(modal ? modal : janela_.data());
            // The new window is always set up with a Cria copy of the report, even when p is an
            // update; the update itself is applied on top just below.
            ProgressoValidacao criacao = p;
            criacao.tipo = EtapaProgresso::Cria;
            progresso_->Aplica(criacao);
            progresso_->show();
            progresso_->raise();
        }
        // A Cria report was already applied above and is not applied twice.
        if (p.tipo != EtapaProgresso::Cria) progresso_->Aplica(p);
    }
    // Events are processed on every report so the window repaints and a click on its Cancelar
    // reaches CancelamentoPedido.
    ProcessaEventos();
}

// False whenever no progress window is open.
bool InteracaoQt::CancelamentoPedido() { return progresso_ && progresso_->Cancelado(); }

void InteracaoQt::LimpaCancelamento() {
    if (progresso_) progresso_->LimpaCancelamento();
}

void InteracaoQt::CursorOcupado(bool ocupado) {
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++ocupado_;
    } else if (ocupado_ > 0) {
        QApplication::restoreOverrideCursor();
        --ocupado_;
    }
}

void InteracaoQt::ProcessaEventos() { QCoreApplication::processEvents(); }

QString FiltroQt(const std::string& filtro) {
    const QStringList partes = QString::fromStdString(filtro).split('|');
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString mascara = partes[i + 1];
        mascara.replace("*.*", "*");
        mascara.replace(';', ' ');
        QString nome = partes[i];
        // The name may already show its mask ("Arquivos de texto (*.txt)").
        if (!nome.contains('(')) nome += " (" + mascara + ")";
        else nome = nome.left(nome.indexOf('(')).trimmed() + " (" + mascara + ")";
        filtros << nome;
    }
    return filtros.join(";;");
}

std::vector<fs::path> InteracaoQt::EscolheArquivos(const std::string& titulo, const std::string& filtro, bool varios) {
    QFileDialog dialogo(janela_, QString::fromStdString(titulo));
    dialogo.setFileMode(varios ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filtros = FiltroQt(filtro).split(";;");
    dialogo.setNameFilters(filtros);
    // filtroInicial_ counts from 1 and an out-of-range value keeps Qt's default; it is reset to 1
    // after every chooser, so DefineFiltroInicial affects only the next one.
    if (filtroInicial_ >= 1 && filtroInicial_ <= filtros.size()) dialogo.selectNameFilter(filtros[filtroInicial_ - 1]);
    filtroInicial_ = 1;
    std::vector<fs::path> escolhidos;
    // Cancel gives an empty vector.
    if (dialogo.exec() != QDialog::Accepted) return escolhidos;
    for (const QString& arquivo : dialogo.selectedFiles()) escolhidos.emplace_back(arquivo.toStdString());
    return escolhidos;
}

std::optional<fs::path> InteracaoQt::EscolheArquivoSalvar(const std::string& titulo, const fs::path& sugerido,
                                                          const std::string& filtro) {
    QFileDialog dialogo(janela_, QString::fromStdString(titulo));
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(FiltroQt(filtro).split(";;"));
    std::error_code erro;
    // The error_code overload means a missing or unreadable folder only skips setDirectory instead
    // of throwing.
    if (fs::is_directory(sugerido.parent_path(), erro))
        dialogo.setDirectory(QString::fromStdString(sugerido.parent_path().string()));
    dialogo.selectFile(QString::fromStdString(sugerido.filename().string()));
    // Empty when cancelled or nothing was selected; only the first selected file is used.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(dialogo.selectedFiles().front().toStdString());
}

// With an empty starting path the starting folder is left to Qt.
std::optional<fs::path> InteracaoQt::EscolhePasta(const std::string& titulo) { return EscolhePastaEm(titulo, {}); }

std::optional<fs::path> InteracaoQt::EscolhePastaEm(const std::string& titulo, const fs::path& inicial) {
    const QString pasta = QFileDialog::getExistingDirectory(janela_, QString::fromStdString(titulo),
                                                            QString::fromStdString(inicial.string()));
    // getExistingDirectory gives an empty string on cancel, turned into nullopt.
    if (pasta.isEmpty()) return std::nullopt;
    return fs::path(pasta.toStdString());
}

}  // namespace zot
