#pragma once
// The grids of the totals window: the totals per CFOP (with, when asked,
// one row per month before its rows, holding the month's sums, and a footer
// row with the sums of every row) and the pension totals per file. Each
// column knows its caption, its band and whether it is shown.
#include "layouts/UnitExibeResumo.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace zot {

class ModeloTotais : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        QString banda;
        bool visivel = true;
        bool valor = false;  // a number, right-aligned
    };
    // What a shown row is.
    enum class TipoLinha { Dado, Grupo, Rodape };

    ModeloTotais(const TFormExibeResumo& estado, QObject* pai = nullptr);

    // Takes the state's rows again, grouped by month or not (CFOP only).
    void Recarrega(bool agrupaPorMes);

    const std::vector<Coluna>& Colunas() const { return colunas_; }
    QStringList Bandas() const;
    TipoLinha Tipo(int linha) const { return linhas_.at(static_cast<std::size_t>(linha)).tipo; }
    // The text of a group row, shown across the whole row.
    QString TextoGrupo(int linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    struct Linha {
        TipoLinha tipo;
        std::size_t indice;  // of the row or of the month group
    };
    QString Texto(const Linha& linha, int coluna) const;

    const TFormExibeResumo& estado_;
    std::vector<Coluna> colunas_;
    std::vector<Linha> linhas_;
};

}  // namespace zot
