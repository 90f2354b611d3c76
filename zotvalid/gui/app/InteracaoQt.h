#pragma once
// The program's user in windows: message boxes, Yes/No questions with
// Portuguese buttons, the main window's status bar, the busy cursor, the file
// and folder choosers and the progress window of the runs.
#include "app/Interacao.h"

#include <QPointer>
#include <QString>

#include <memory>

class QDialog;
class QLabel;
class QWidget;

namespace zot {

class TFormProgressoValidacao;

// The title of every message box.
inline constexpr const char* kTituloPrograma = "ZOT - Zotária";

class InteracaoQt : public Interacao {
public:
    InteracaoQt();
    ~InteracaoQt() override;

    // The window the boxes and choosers belong to, and the label of its
    // status bar; both may be left unset (start-up, before the main window).
    void DefineJanela(QWidget* janela, QLabel* status);

    void MostraMensagem(const std::string& texto) override;
    bool Pergunta(const std::string& texto) override;
    void MostraStatus(const std::string& texto) override;

    void MostraProgressoValidacao(const ProgressoValidacao& progresso) override;
    bool CancelamentoPedido() override;
    void LimpaCancelamento() override;

    void CursorOcupado(bool ocupado) override;
    void ProcessaEventos() override;

    std::vector<std::filesystem::path> EscolheArquivos(const std::string& titulo, const std::string& filtro,
                                                       bool varios) override;
    std::optional<std::filesystem::path> EscolhePasta(const std::string& titulo) override;
    // The name of a file to write, starting from `sugerido` (its folder and
    // name); a file that exists is replaced after the chooser's own question.
    // Empty when the user gave up.
    virtual std::optional<std::filesystem::path> EscolheArquivoSalvar(const std::string& titulo,
                                                                      const std::filesystem::path& sugerido,
                                                                      const std::string& filtro);
    std::optional<std::filesystem::path> EscolhePastaEm(const std::string& titulo,
                                                        const std::filesystem::path& inicial) override;

    // The window the boxes belong to; null before the main window.
    QWidget* Janela() const { return janela_; }
    // Shows a dialog modally; what its exec() gives. The tests and the
    // screenshots drive the program's dialogs through here.
    virtual int ExecutaDialogo(QDialog& dialogo);

    // The filter the next file chooser starts on (1 the first of its list).
    void DefineFiltroInicial(int indice) { filtroInicial_ = indice; }

    // The progress window while a run shows it; null otherwise.
    TFormProgressoValidacao* Progresso() const { return progresso_.get(); }
    // Whether a run has its progress window open.
    bool EmExecucao() const { return progresso_ != nullptr; }

private:
    QPointer<QWidget> janela_;
    QPointer<QLabel> status_;
    std::unique_ptr<TFormProgressoValidacao> progresso_;
    int ocupado_ = 0;
    int filtroInicial_ = 1;
};

// "Todos os Arquivos|*.*|Arquivos de texto (*.txt)|*.txt" as QFileDialog takes
// it: "Todos os Arquivos (*)" and "Arquivos de texto (*.txt)", one a line.
QString FiltroQt(const std::string& filtro);

}  // namespace zot
