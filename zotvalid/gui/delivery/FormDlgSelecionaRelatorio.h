#pragma once
// The report choice "Emissão de Relatórios", drawn from `EscolhaRelatorio`:
// the file or period the reports are about, and the four reports as options,
// each enabled as the validation allows; OK gives the selected one.
#include "delivery/EscolhaRelatorio.h"

#include <QDialog>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zot {

class FormDlgSelecionaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit FormDlgSelecionaRelatorio(EscolhaRelatorio& escolha, QWidget* pai = nullptr);

    QGroupBox* Grupo() const { return grupo_; }
    QLabel* Rotulo() const { return rotulo_; }
    QRadioButton* Opcao(Relatorio relatorio) const { return opcoes_[static_cast<std::size_t>(relatorio)]; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }
    // After OK: the chosen report; nothing after Cancel.
    std::optional<Relatorio> Escolhido() const { return escolhido_; }

private:
    EscolhaRelatorio& estado_;
    QGroupBox* grupo_;
    QLabel* rotulo_;
    std::array<QRadioButton*, 4> opcoes_{};
    QPushButton* ok_;
    QPushButton* cancelar_;
    std::optional<Relatorio> escolhido_;
};

}  // namespace zot
