#pragma once
// The summary grid's rows as a Qt model: the period summary or the file
// summary of the main window, every field a column (the view hides those
// that the kind does not show), the texts masked and the rows coloured as
// workflow/GradeResumo says.
#include "workflow/GradeResumo.h"
#include "workflow/UnitValidacao.h"

#include <QAbstractTableModel>

namespace zot {

class ModeloResumo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloResumo(TFormValidacao& form, QObject* pai = nullptr);

    // Takes the view and the rows of the chosen type again.
    void Recarrega();
    const std::vector<ColunaResumo>& Colunas() const { return colunas_; }
    VisaoResumo Visao() const { return visao_; }
    // The column of a field; -1 when the view has none.
    int Coluna(std::string_view campo) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TFormValidacao& form_;
    VisaoResumo visao_ = VisaoResumo::Arquivos;
    std::optional<ModoValidacao> tipoValidacao_;
    std::vector<ColunaResumo> colunas_;
};

}  // namespace zot
