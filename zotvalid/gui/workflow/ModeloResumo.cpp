/*
 * Presents the form's summary rows as a read-only Qt table whose columns come from GradeResumo.
 * Recarrega takes the view (periods or files), the validation type and the column list from the
 * form, and caches them inside a model reset. Row counts and cell values are read live from the
 * form's period or file row set on every call. data turns each role into a text, colour, tooltip
 * or alignment through GradeResumo's helpers, and headerData gives the column titles. Recarrega
 * must run whenever the form's view or type changes, or the cached columns stop matching the rows.
 */
#include "gui/workflow/ModeloResumo.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace zot {

ModeloResumo::ModeloResumo(TFormValidacao& form, QObject* pai) : QAbstractTableModel(pai), form_(form) {
    Recarrega();
}

void ModeloResumo::Recarrega() {
    // The reset brackets the change of columns, so attached views drop their cached sections and
    // indexes and ask for the counts again.
    beginResetModel();
    visao_ = form_.Visao();
    tipoValidacao_ = form_.TipoValidacaoAtual();
    // The file view's columns depend on the validation type, so the type is kept and also passed
    // to the file text helper.
    colunas_ = visao_ == VisaoResumo::Periodos ? ColunasResumoPeriodos() : ColunasResumoArquivos(tipoValidacao_);
    endResetModel();
}

int ModeloResumo::Coluna(std::string_view campo) const {
    // Linear search over the field names; the first match wins.
    for (std::size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].campo == campo) return static_cast<int>(i);
    return -1;
}

int ModeloResumo::rowCount(const QModelIndex& pai) const {
    // Only the invisible root has children, which keeps the table flat.
    if (pai.isValid()) return 0;
    return static_cast<int>(visao_ == VisaoResumo::Periodos ? form_.cdsResumoNTX15().Linhas().size()
                                                             : form_.cdsResumo_Arquivos().Linhas().size());
}

int ModeloResumo::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloResumo::data(const QModelIndex& indice, int papel) const {
    // Rows are counted live from the form, so this guards against indexes kept from before a reset
    // or a shrink of the form's rows.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
    const auto linha = static_cast<std::size_t>(indice.row());
    const ColunaResumo& coluna = colunas_[static_cast<std::size_t>(indice.column())];
    const bool periodos = visao_ == VisaoResumo::Periodos;
    switch (papel) {
        case Qt::DisplayRole: {
            const std::string texto =
                periodos ? TextoResumoPeriodo(form_.cdsResumoNTX15().Linhas()[linha], coluna.campo)
                         : TextoResumoArquivo(form_.cdsResumo_Arquivos().Linhas()[linha], coluna.campo, tipoValidacao_);
            return QString::fromStdString(texto);
        }
        case Qt::ForegroundRole: {
            const CorLinhaResumo cor = periodos ? CorResumoPeriodo(form_.cdsResumoNTX15().Linhas()[linha])
                                                : CorResumoArquivo(form_.cdsResumo_Arquivos().Linhas()[linha]);
            switch (cor) {
                case CorLinhaResumo::Vermelho: return QBrush(QColor(Qt::red));
                case CorLinhaResumo::AzulMarinho: return QBrush(QColor(0, 0, 128));
                case CorLinhaResumo::Normal: return QBrush(QColor(Qt::black));
            }
            // Reached only for a colour value outside the three handled above.
            return {};
        }
        case Qt::BackgroundRole:
            // File rows on the tooltip colour.
            if (!periodos) return QGuiApplication::palette().brush(QPalette::ToolTipBase);
            return {};
        case Qt::ToolTipRole:
            if (periodos) {
                const auto& p = form_.cdsResumoNTX15().Linhas()[linha];
                // A period without a failure gets no tooltip at all rather than an empty one.
                return p.FALHA.empty() ? QVariant() : QString::fromStdString(p.FALHA);
            } else {
                const auto& a = form_.cdsResumo_Arquivos().Linhas()[linha];
                // File tooltip: the original name, then the grouped hash and the failure text on
                // lines of their own, each only when not empty.
                QString dica = QString::fromStdString(a.NOME_ORIGINAL);
                if (!a.HASH.empty()) dica += "\nHash: " + QString::fromStdString(HashAgrupado(a.HASH));
                if (!a.FALHA.empty()) dica += "\n" + QString::fromStdString(a.FALHA);
                return dica;
            }
        case Qt::TextAlignmentRole:
            // Numeric columns align right and the others left, both centred vertically.
            return QVariant::fromValue(coluna.numerica ? Qt::AlignRight | Qt::AlignVCenter
                                                       : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ModeloResumo::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Only horizontal sections within the current column count have a title.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount()) return {};
    if (papel == Qt::DisplayRole) return QString::fromStdString(colunas_[static_cast<std::size_t>(secao)].titulo);
    return {};
}

}  // namespace zot
