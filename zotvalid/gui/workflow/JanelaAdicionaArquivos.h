#pragma once
// The add-files dialog "Adicionar Arquivos", drawn from `TFormAdicionaArquivos`:
// the company, the state registration with its mask, the period (through the
// period dialog), one tab per group of record types with one line per type
// (label, file chooser, choose-file and layout buttons), the legend, the
// options and OK, enabled as the state says. Accepted when OK wrote the
// period's rows into the main window's file list. A line's layout button
// opens the layout window on its file; what that window confirms becomes
// the line's layout.
#include "workflow/UnitAdicionaArquivos.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zot {

class InteracaoQt;

class JanelaAdicionaArquivos : public QDialog {
    Q_OBJECT
public:
    // `regras` and `leiautes`: the rules and layout databases' transactions
    // the layout window reads and writes through.
    JanelaAdicionaArquivos(TFormAdicionaArquivos& dialogo, InteracaoQt& ui, Transacao& regras, Transacao& leiautes,
                           QWidget* pai = nullptr);

    // The colour of a line's label: black, navy ("Layout OK") or red ("Ajustar Leiaute").
    static QColor Cor(CorRotulo cor);

    // The line of a record type, as the state numbers it.
    std::optional<std::size_t> Linha(std::string_view idRegistro) const { return dialogo_.LinhaDoRegistro(idRegistro); }
    QLabel* Rotulo(std::size_t linha) const { return linhas_.at(linha).rotulo; }
    QComboBox* Escolha(std::size_t linha) const { return linhas_.at(linha).escolha; }
    QToolButton* BotaoArquivo(std::size_t linha) const { return linhas_.at(linha).arquivo; }
    QToolButton* BotaoLeiaute(std::size_t linha) const { return linhas_.at(linha).leiaute; }

    QTabWidget* Abas() const { return abas_; }
    QGroupBox* GrupoInscricao() const { return grupoInscricao_; }
    QLineEdit* InscricaoEstadual() const { return inscricao_; }
    QGroupBox* GrupoPeriodo() const { return grupoPeriodo_; }
    QLineEdit* Periodo() const { return periodo_; }
    QToolButton* BotaoPeriodo() const { return botaoPeriodo_; }
    QGroupBox* GrupoOpcoes() const { return grupoOpcoes_; }
    QCheckBox* IdentificacaoAutomatica() const { return automatica_; }
    QCheckBox* SemMovimento() const { return semMovimento_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoFechar() const { return fechar_; }

private:
    struct ControlesLinha {
        QLabel* rotulo = nullptr;
        QComboBox* escolha = nullptr;
        QToolButton* arquivo = nullptr;
        QToolButton* leiaute = nullptr;
    };

    QWidget* CriaAba(int aba);
    void Desenha();
    void DesenhaLinha(std::size_t linha);
    // The state registration typed, handed to the state when it changed;
    // false when the state refused it.
    bool ConfirmaInscricao();
    void EscolhePeriodo();
    void AjustaLeiaute(std::size_t linha);
    void Confirma();

    TFormAdicionaArquivos& dialogo_;
    InteracaoQt& ui_;
    Transacao& regras_;
    Transacao& leiautes_;
    std::vector<ControlesLinha> linhas_;
    QString inscricaoAceita_;

    QGroupBox* grupoInscricao_;
    QLineEdit* inscricao_;
    QGroupBox* grupoPeriodo_;
    QLineEdit* periodo_;
    QToolButton* botaoPeriodo_;
    QTabWidget* abas_;
    QGroupBox* grupoOpcoes_;
    QCheckBox* automatica_;
    QCheckBox* semMovimento_;
    QPushButton* ok_;
    QPushButton* fechar_;
};

// A Delphi edit mask ("000.000.000.000;0;_": "0" a digit, "9" an optional
// digit) as a Qt input mask ("999.999.999.999;_").
QString MascaraQt(std::string_view mascara);

}  // namespace zot
