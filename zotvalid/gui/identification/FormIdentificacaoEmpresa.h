#pragma once
// The company identification window "Empresa/Estabelecimento": a modal view
// over `EdicaoIdentificacao`. Each editor hands its value to the record when
// the user finishes it (Enter, leaving the editor, "Salvar"); a CNPJ/CPF is
// never acted on while it is still being typed.
#include "identification/EdicaoIdentificacao.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zot {

class Interacao;

class TFormIdentificacaoEmpresa : public QDialog {
    Q_OBJECT
public:
    // `verificaCompatibilidade`: the main window's check of its chosen type
    // for a person's CPF (empty: none). Accepted when the user saved.
    TFormIdentificacaoEmpresa(EdicaoIdentificacao& edicao, Interacao& ui,
                              std::function<bool(const std::string& cnpj)> verificaCompatibilidade,
                              QWidget* pai = nullptr);

    // The editor of a field: a QLineEdit, or a QComboBox for the state and
    // the event type.
    QWidget* Editor(CampoIdentificacao campo) const { return editores_.at(campo); }
    QCheckBox* VariasIE() const { return variasIE_; }
    QCheckBox* EstabIndustrial() const { return estabIndustrial_; }
    QCheckBox* Sucedida() const { return sucedida_; }
    QGroupBox* GrupoQualto() const { return grupoQualto_; }
    QWidget* CaixaSucessao() const { return caixaSucessao_; }
    QPushButton* BotaoSalvar() const { return salvar_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }

    // Draws every editor from the record.
    void Desenha();

public slots:
    // Closing refused while editing (the title bar's button and Esc too).
    void reject() override;

private:
    QLineEdit* NovoEditor(CampoIdentificacao campo, QWidget* pai);
    void Altera();
    // Hands a finished editor's text to the record; refused: shows why and
    // puts the record's value back. False when refused.
    bool Termina(CampoIdentificacao campo);
    bool TerminaTodos();
    void Salva();
    void Cancela();
    void DesenhaTextos(const std::vector<CampoIdentificacao>& campos);
    void DesenhaOpcoes();
    // What is enabled and shown, and the buttons.
    void DesenhaEstado();

    EdicaoIdentificacao& edicao_;
    Interacao& ui_;
    std::function<bool(const std::string&)> verificaCompatibilidade_;
    std::map<CampoIdentificacao, QWidget*> editores_;
    QComboBox* uf_;
    QComboBox* situacao_;
    QCheckBox* variasIE_;
    QCheckBox* estabIndustrial_;
    QCheckBox* sucedida_;
    QGroupBox* grupoQualto_;
    QWidget* caixaSucessao_;
    QPushButton* salvar_;
    QPushButton* cancelar_;
    bool terminando_ = false;
};

}  // namespace zot
