#pragma once
// "Transmissão de Arquivos", drawn from `TFormEnvioTrelix`. "Transmitir
// Arquivo" lists the transmission files of a folder not sent yet, newest
// first, and "Enviar" hands the chosen one to the transmission program;
// "Emissão de Recibo" lists the receipts, and "Recibo" checks the chosen
// one and opens the transmission receipt's print preview. Where the
// transmission program cannot be found, the message window says where to
// get it.
#include "transmission/UnitEnvioTrelix.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace zot {

class InteracaoQt;

// Opens the window modally over `pai` on the folders of the program.
void AbreEnvioTrelix(InteracaoQt& ui, const PastasTrelix& pastas, QWidget* pai);

class FormEnvioTrelix : public QDialog {
    Q_OBJECT
public:
    // One tab: the folder choice, the grid and its button.
    struct Aba {
        QRadioButton* padrao = nullptr;
        QRadioButton* selecionar = nullptr;
        QLineEdit* pasta = nullptr;
        QTableWidget* grade = nullptr;
        QPushButton* botao = nullptr;
    };

    // The message window is shown through `ui` from here on; FormShow of
    // `estado` is left to the caller.
    FormEnvioTrelix(TFormEnvioTrelix& estado, InteracaoQt& ui, QWidget* pai = nullptr);

    QTabWidget* Abas() const { return abas_; }
    const Aba& Envio() const { return envio_; }
    const Aba& Recibo() const { return recibo_; }
    QPushButton* BotaoFechar() const { return fechar_; }

    // The grids and the buttons drawn again from the state.
    void Atualiza();

private:
    Aba NovaAba(const char* titulo, const char* colunaDataHora, const char* botao);
    void MudaAba(int indice);
    void EscolhePastaEnvio(bool padrao);
    void EscolhePastaRecibo(bool padrao);
    void Envia();
    void EmiteRecibo();

    TFormEnvioTrelix& estado_;
    InteracaoQt& ui_;
    QTabWidget* abas_;
    Aba envio_, recibo_;
    QPushButton* fechar_;
};

}  // namespace zot
