/*
 * Draws a strip of band names above a table's column headers, with one header-styled cell for each
 * run of adjacent visible columns that share a band. DefineBandas stores the band of each logical
 * column. Faixas turns the header's current order, sizes and scroll position into pixel strips,
 * which paintEvent draws and BandasVisiveis lists. The constructor ties repaints to the header and
 * the horizontal scroll bar, so the strips follow column moves, resizes and scrolling.
 */
#include "gui/workflow/CabecalhoBandas.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace zot {

CabecalhoBandas::CabecalhoBandas(QTableView* tabela, QWidget* pai) : QWidget(pai), tabela_(tabela) {
    auto* cabecalho = tabela_->horizontalHeader();
    // Any resize, move, geometry change or horizontal scroll shifts the columns, so each one
    // schedules a repaint.
    auto repinta = [this] { update(); };
    connect(cabecalho, &QHeaderView::sectionResized, this, repinta);
    connect(cabecalho, &QHeaderView::sectionMoved, this, repinta);
    connect(cabecalho, &QHeaderView::geometriesChanged, this, repinta);
    connect(tabela_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CabecalhoBandas::DefineBandas(QStringList bandas) {
    bandas_ = std::move(bandas);
    update();
}

std::vector<CabecalhoBandas::Faixa> CabecalhoBandas::Faixas() const {
    std::vector<Faixa> faixas;
    const auto* cabecalho = tabela_->horizontalHeader();
    // The grid's columns start after its frame and its row header.
    const int deslocamento = tabela_->viewport()->geometry().left();
    // Walks the visual order so strips come out left to right. Hidden columns and columns past the
    // end of bandas_ are skipped.
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        const int logica = cabecalho->logicalIndex(visual);
        if (cabecalho->isSectionHidden(logica) || logica >= bandas_.size()) continue;
        const int inicio = deslocamento + cabecalho->sectionViewportPosition(logica);
        const int largura = cabecalho->sectionSize(logica);
        // A column with the previous strip's band widens that strip to its own right edge. With
        // bands {A, A, B}, widths 50, 60, 40, offset 20 and no scroll, A spans 20 to 130 (width
        // 110) and B starts at 130. A band that reappears after another one starts a new strip.
        if (!faixas.empty() && faixas.back().banda == bandas_[logica])
            faixas.back().largura = inicio + largura - faixas.back().inicio;
        else
            faixas.push_back({bandas_[logica], inicio, largura});
    }
    return faixas;
}

QStringList CabecalhoBandas::BandasVisiveis() const {
    QStringList r;
    for (const auto& f : Faixas()) r << f.banda;
    return r;
}

QSize CabecalhoBandas::sizeHint() const {
    // Same height as the grid's header. The width is nominal, because the Expanding policy
    // stretches it.
    return {100, tabela_->horizontalHeader()->sizeHint().height()};
}

void CabecalhoBandas::paintEvent(QPaintEvent*) {
    // This row stands right above the grid, at the same left edge.
    QPainter pintor(this);
    for (const auto& f : Faixas()) {
        QStyleOptionHeader opcao;
        opcao.initFrom(this);
        opcao.rect = QRect(f.inicio, 0, f.largura, height());
        opcao.text = f.banda;
        opcao.textAlignment = Qt::AlignCenter;
        opcao.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opcao, &pintor, this);
    }
}

}  // namespace zot
