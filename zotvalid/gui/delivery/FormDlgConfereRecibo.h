#pragma once
// "Conferência de Hash do Recibo de Entrega", drawn from
// `TFormDlgConfereRecibo`: the file type and the receipt version, "Sel.
// Arquivos" and "Sel. Pastas", the list of files with its context menu
// ("Excluir Linha", "Excluir Todos") and footer, "Gerar Hash" and the general
// hash. While the hashes are computed the window keeps answering: its bar
// follows the bytes read and "Cancelar" stops the computation; nothing else
// can be changed meanwhile, and closing the window cancels it.
#include "delivery/UnitDlgConfereRecibo.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zot {

class FormDlgConfereRecibo : public QDialog {
    Q_OBJECT
public:
    explicit FormDlgConfereRecibo(TFormDlgConfereRecibo& estado, QWidget* pai = nullptr);

    // "Tipo de Arquivo" and "Versão do Recibo": one button per item, in list order.
    QButtonGroup* TiposArquivo() const { return tipos_; }
    QButtonGroup* Versoes() const { return versoes_; }
    QPushButton* BotaoSelArquivos() const { return selArquivos_; }
    QPushButton* BotaoSelPastas() const { return selPastas_; }
    QPushButton* BotaoGerarHash() const { return gerarHash_; }
    QPushButton* BotaoFechar() const { return fechar_; }
    // The list, its context menu's actions and its footer.
    QTableWidget* Lista() const { return lista_; }
    QAction* AcaoExcluirLinha() const { return excluirLinha_; }
    QAction* AcaoExcluirTodos() const { return excluirTodos_; }
    QLabel* Rodape() const { return rodape_; }
    // The general hash, shown once every file was hashed.
    QGroupBox* PainelHashGeral() const { return painel_; }
    QLineEdit* HashGeral() const { return hashGeral_; }
    // While hashing: the bar and "Cancelar".
    QProgressBar* Progresso() const { return progresso_; }
    QPushButton* BotaoCancelar() const { return cancelar_; }
    bool EmCalculo() const { return emCalculo_; }

public slots:
    // Closing (Esc, the title bar, "Fechar") while hashing only cancels it.
    void reject() override;

private:
    void Atualiza();
    void PreencheLista();
    void AjustaLargura();
    void GeraHash();
    bool AcompanhaHash(const ProgressoHash& andamento);

    TFormDlgConfereRecibo& estado_;
    QButtonGroup* tipos_;
    QButtonGroup* versoes_;
    QPushButton* selArquivos_;
    QPushButton* selPastas_;
    QPushButton* gerarHash_;
    QPushButton* fechar_;
    QTableWidget* lista_;
    QAction* excluirLinha_;
    QAction* excluirTodos_;
    QLabel* rodape_;
    QGroupBox* painel_;
    QLineEdit* hashGeral_;
    QProgressBar* progresso_;
    QPushButton* cancelar_;
    QWidget* escolhas_;
    bool emCalculo_ = false;
    bool cancelado_ = false;
    bool fecharAoTerminar_ = false;
};

}  // namespace zot
