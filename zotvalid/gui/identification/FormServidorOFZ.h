#pragma once
// The officer's data before an authority receipt, "Servidor responsável pela
// autenticação dos Arquivos", drawn from `TFormServidorOFZ`: the fixed text
// telling OK from Cancel, and the registration number, name and unit of the
// group "Servidor/Órgão". OK stores the record (a required field left empty
// keeps the window open with its message); Cancel, Esc and the title bar's
// button drop the changes.
#include "identification/DadosServidor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zot {

class FormServidorOFZ : public QDialog {
    Q_OBJECT
public:
    // `servidor` has already run its creation (`FormCreate`).
    explicit FormServidorOFZ(TFormServidorOFZ& servidor, QWidget* pai = nullptr);

    QLabel* Aviso() const { return aviso_; }
    QLineEdit* Matricula() const { return matricula_; }
    QLineEdit* NomeServidor() const { return nome_; }
    QLineEdit* NomeOrgao() const { return orgao_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

public slots:
    void reject() override;

private:
    QLineEdit* NovoEditor(const QString& texto, int largura);
    // Puts the record's value back into an editor that shows it otherwise
    // (upper case, digits only), keeping the cursor where it was.
    static void Mostra(QLineEdit* editor, const std::string& valor);
    void Desenha();

    TFormServidorOFZ& estado_;
    QLabel* aviso_;
    QLineEdit* matricula_;
    QLineEdit* nome_;
    QLineEdit* orgao_;
    QPushButton* ok_;
    QPushButton* cancelar_;
};

}  // namespace zot
