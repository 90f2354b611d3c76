#pragma once
// The findings viewer "Log de Validação", drawn from `TFormLogValidacao`:
// the file chooser, the summary page of a NORVA file (record types and the
// findings grouped by message), and the findings grid, whose rows come from
// the database a page at a time as the grid is scrolled, or one row per
// message when "Agrupar por mensagem" is checked. The grid's context menu
// selects every row and opens the full records of the selected ones.
#include "layouts/UnitLogValidacao.h"

#include <QAbstractTableModel>
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace zot {

class CabecalhoBandas;

// The findings read so far, one row each; more are read when the view asks.
class ModeloMensagens : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloMensagens(TFormLogValidacao& log, QObject* pai = nullptr);

    // A new run of the query: the rows it read.
    void Recarrega();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

    static constexpr int kColunaRegistro = 0;

private:
    TFormLogValidacao& log_;
    int linhas_ = 0;
};

class FormLogValidacao : public QDialog {
    Q_OBJECT
public:
    explicit FormLogValidacao(TFormLogValidacao& log, QWidget* pai = nullptr);

    TFormLogValidacao& Estado() const { return log_; }
    QLabel* TipoArquivo() const { return tipoArquivo_; }
    QComboBox* NomeArquivo() const { return nomeArquivo_; }
    QTabWidget* Paginas() const { return paginas_; }
    QTableView* GradeRegistros() const { return gradeRegistros_; }
    QTableView* GradeGruposResumo() const { return gradeGruposResumo_; }
    QLabel* RodapeRegistros() const { return rodapeRegistros_; }
    QTableView* Grade() const { return grade_; }
    QTableView* GradeGrupos() const { return gradeGrupos_; }
    ModeloMensagens* Modelo() const { return modelo_; }
    QCheckBox* Agrupar() const { return agrupar_; }
    QLabel* Rodape() const { return rodape_; }
    QPushButton* BotaoFechar() const { return fechar_; }
    // The context menu: `PopupMenu1Popup` sets its items as the state says.
    QMenu* Menu() const { return menu_; }
    QAction* AcaoSelecionarTudo() const { return selecionarTudo_; }
    QAction* AcaoExibeRegistros() const { return exibeRegistros_; }
    void PopupMenu1Popup();

private:
    void MontaResumo();
    void DesenhaMensagens();
    void DesenhaRodape();
    void DesenhaGrupos(QStandardItemModel* modelo, const std::vector<GrupoMensagem>& grupos);
    QTableView* NovaGrade(QWidget* pai);
    QTableView* GradeVisivel() const;
    SelecaoMensagens Selecao() const;

    TFormLogValidacao& log_;
    QLabel* tipoArquivo_;
    QComboBox* nomeArquivo_;
    QTabWidget* paginas_;
    QTableView* gradeRegistros_;
    CabecalhoBandas* bandasRegistros_;
    QStandardItemModel* modeloRegistros_;
    QLabel* rodapeRegistros_;
    QTableView* gradeGruposResumo_;
    QStandardItemModel* modeloGruposResumo_;
    QCheckBox* agrupar_;
    QStackedWidget* grades_;
    QTableView* grade_;
    ModeloMensagens* modelo_;
    QTableView* gradeGrupos_;
    QStandardItemModel* modeloGrupos_;
    QLabel* rodape_;
    QPushButton* fechar_;
    QMenu* menu_;
    QAction* selecionarTudo_;
    QAction* exibeRegistros_;
    // "Selecionar todas as linhas" stands for every row of the query, those
    // not read yet too, until the selection changes.
    bool todas_ = false;
    bool selecionandoTudo_ = false;
};

}  // namespace zot
