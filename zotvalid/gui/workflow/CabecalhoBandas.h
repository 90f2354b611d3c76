#pragma once
// The row of bands above the summary grid's column headers: each band's
// name over the visible columns that belong to it.
#include <QStringList>
#include <QWidget>

class QTableView;

namespace zot {

class CabecalhoBandas : public QWidget {
    Q_OBJECT
public:
    explicit CabecalhoBandas(QTableView* tabela, QWidget* pai = nullptr);

    // The band of each column of the model, in the model's order.
    void DefineBandas(QStringList bandas);
    // The bands shown, left to right.
    QStringList BandasVisiveis() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Faixa {
        QString banda;
        int inicio = 0;
        int largura = 0;
    };
    std::vector<Faixa> Faixas() const;

    QTableView* tabela_;
    QStringList bandas_;
};

}  // namespace zot
