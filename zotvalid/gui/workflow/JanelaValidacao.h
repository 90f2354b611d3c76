#pragma once
// The main window ("Zotária - ZOT (Versão 3.2.2)"): the contributor group,
// the three pages with hidden tabs (types, files, summary), the side panel
// and the status bar, drawn from `TFormValidacao` after every action.
#include "workflow/UnitValidacao.h"

#include <QMainWindow>
#include <QStyle>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zot {

class InteracaoQt;
class PaginaArquivos;
class PaginaResumo;
class PaginaTipos;

inline constexpr const char* kCaptionJanela = "Zotária - ZOT (Versão 3.2.2)";

class JanelaValidacao : public QMainWindow {
    Q_OBJECT
public:
    // `recAutenticacao` "6173" shows "Conferir Recibo".
    JanelaValidacao(TFormValidacao& form, InteracaoQt& ui, const std::string& recAutenticacao);

    // Draws the whole window from the core's state.
    void Atualiza();

    // The contributor group: CNPJ/CPF and name as shown, and "  Editar  ".
    QLineEdit* CnpjContribuinte() const { return cnpj_; }
    QLineEdit* NomeContribuinte() const { return nome_; }
    QPushButton* BotaoEditar() const { return editar_; }
    PaginaTipos* Tipos() const { return tipos_; }
    PaginaArquivos* Arquivos() const { return arquivos_; }
    PaginaResumo* Resumo() const { return resumo_; }
    QStackedWidget* Paginas() const { return paginas_; }
    // A side-panel button by its caption; null when there is none.
    QPushButton* BotaoLateral(const QString& texto) const;
    QLabel* Status() const { return status_; }
    bool EmValidacao() const { return emValidacao_; }

signals:
    // The summary page was shown after a run (the capture waits for it).
    void ValidacaoTerminada();

protected:
    // Asks "Fechar o programa?"; the temporary databases go with the window.
    // Refused while a validation runs.
    void closeEvent(QCloseEvent* evento) override;

private:
    void Valida();
    QPushButton* NovoBotaoLateral(const QString& texto, QStyle::StandardPixmap figura);

    TFormValidacao& form_;
    InteracaoQt& ui_;
    QLineEdit* cnpj_;
    QLineEdit* nome_;
    QPushButton* editar_;
    QWidget* grupoIdentificacao_;
    QStackedWidget* paginas_;
    PaginaTipos* tipos_;
    PaginaArquivos* arquivos_;
    PaginaResumo* resumo_;
    QWidget* painelLateral_;
    std::vector<QPushButton*> lateral_;
    QPushButton* novaValidacao_ = nullptr;
    QLabel* status_;
    bool emValidacao_ = false;
    bool fechamentoConfirmado_ = false;
};

}  // namespace zot
