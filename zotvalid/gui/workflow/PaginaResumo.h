#pragma once
// The third page of the main window: the summary grid (periods or files,
// with their bands) and the buttons that act on the focused row.
#include "workflow/UnitValidacao.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace zot {

class CabecalhoBandas;
class ModeloResumo;

class PaginaResumo : public QWidget {
    Q_OBJECT
public:
    explicit PaginaResumo(TFormValidacao& form, QWidget* pai = nullptr);

    // Takes the summary of the last run again (view, rows, focus).
    void Recarrega();
    // The buttons for the focused row.
    void Atualiza();

    ModeloResumo* Modelo() const { return modelo_; }
    QTableView* Grade() const { return grade_; }
    CabecalhoBandas* Bandas() const { return bandas_; }
    QPushButton* BotaoConfirmarTotais() const { return confirmar_; }
    QPushButton* BotaoResultado() const { return resultado_; }
    QPushButton* BotaoRecibo() const { return recibo_; }
    QPushButton* BotaoRelatorios() const { return relatorios_; }
    QPushButton* BotaoSalvar() const { return salvar_; }

    // "Salvar Arquivo(s)": the main window's save flow, installed by the
    // program (it needs the layouts database); unset, the button says the
    // function is not available.
    std::function<void()> salvaArquivos;

signals:
    void Alterado();

private:
    void FocaLinha(int linha);
    // The rows read again (a status changed), the focused one still focused.
    void RecarregaNaMesmaLinha();

    TFormValidacao& form_;
    ModeloResumo* modelo_;
    QTableView* grade_;
    CabecalhoBandas* bandas_;
    QPushButton* resultado_;
    QPushButton* confirmar_;
    QPushButton* salvar_;
    QPushButton* recibo_;
    QPushButton* relatorios_;
};

// The message of the actions whose windows this program does not have yet.
inline constexpr const char* kFuncaoIndisponivel = "Esta função ainda não está disponível nesta versão do programa.";

}  // namespace zot
