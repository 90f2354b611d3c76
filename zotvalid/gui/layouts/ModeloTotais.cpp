/*
 * A read-only table model over the TFormExibeResumo state, in one of two shapes chosen at
 * construction from the state's Tipo(): pension totals per file (10 columns) or CFOP totals (9
 * columns). Recarrega builds `linhas_`, a flat list of kind-and-index pairs that point into the
 * state's vectors for data rows, month group rows and the footer row. data and headerData read
 * through that list and fetch the texts from the state on every call. The state is held by
 * reference and must outlive the model, and Recarrega must run again after the state's rows
 * change.
 */
#include "gui/layouts/ModeloTotais.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace zot {

namespace {

QString Q(const std::string& texto) { return QString::fromStdString(texto); }
// Money is stored in cents and formatted by FormataValor.
QString Valor(std::int64_t centavos) { return Q(FormataValor(centavos)); }

// The columns of the queries, in order, under their bands.
std::vector<ModeloTotais::Coluna> ColunasDoTipo(char tipo) {
    // The fields are title, band, visible, value. The column positions here must match the case
    // numbers in Texto. Here "Id Arq" is hidden but numeric.
    if (tipo == kResumoPrevComplementar)
        return {{"Id Arq", "Identificação", false, true},
                {"Arquivo", "Identificação", true, false},
                {"Qtd Linhas", "Identificação", true, true},
                {"Vlr Contrib.", "Contribuições/Prêmios", true, true},
                {"Vlr Carreg.", "Contribuições/Prêmios", true, true},
                {"Vlr Parc. Contrib", "Contribuições/Prêmios", true, true},
                {"Vlr Parc. Carreg", "Contribuições/Prêmios", true, true},
                {"Vlr Bruto", "Pagamento de Resgates", true, true},
                {"Vlr IRRF", "Pagamento de Resgates", true, true},
                {"Vlr Líquido", "Pagamento de Resgates", true, true}};
    // For CFOP, "Operação" and "Valor Contábil" are hidden and "Mês" has no band. For example,
    // column 5 "Entradas" is filled from VLR_ENTRADAS and, on the footer, from the entries sum.
    return {{"Mês", "", true, false},
            {"Operação", "CFOP", false, false},
            {"Cfop", "CFOP", true, true},
            {"Descrição", "CFOP", true, false},
            {"Valor Contábil", "Valor Contábil", false, true},
            {"Entradas", "Valor Contábil", true, true},
            {"Saídas", "Valor Contábil", true, true},
            {"Base de Cálculo", "IPI", true, true},
            {"Valor do IPI", "IPI", true, true}};
}

// A month group's row: the month and its four sums.
QString TextoDoGrupo(const GrupoMes& g) {
    // The month text is followed by each group total, separated by five spaces.
    QString texto = "Mês: " + Q(TextoCompetencia(g.COMPETENCIA));
    for (const auto& total : TextosTotaisGrupo(g.somas)) texto += "     " + Q(total);
    return texto;
}

}  // namespace

ModeloTotais::ModeloTotais(const TFormExibeResumo& estado, QObject* pai)
    : QAbstractTableModel(pai), estado_(estado), colunas_(ColunasDoTipo(estado.Tipo())) {}

void ModeloTotais::Recarrega(bool agrupaPorMes) {
    // The reset brackets tell attached views to drop every old index before the rows are rebuilt.
    beginResetModel();
    linhas_.clear();
    if (estado_.Tipo() == kResumoPrevComplementar) {
        // Pension totals have one data row per file, with no group or footer rows.
        for (std::size_t i = 0; i < estado_.TotaisPrevCompl().size(); ++i) linhas_.push_back({TipoLinha::Dado, i});
    } else {
        const auto& grupos = estado_.GruposPorMes();
        // Each group covers a contiguous run of TotaisCfop. Groups {first 0, count 3} and {first
        // 3, count 2} give G0 D0 D1 D2 G1 D3 D4 when grouped, or just D0 to D4 when not.
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            if (agrupaPorMes) linhas_.push_back({TipoLinha::Grupo, g});
            for (std::size_t i = 0; i < grupos[g].quantidade; ++i)
                linhas_.push_back({TipoLinha::Dado, grupos[g].primeira + i});
        }
        // A footer row is added only when there is at least one CFOP row; its index is not read.
        if (!estado_.TotaisCfop().empty()) linhas_.push_back({TipoLinha::Rodape, 0});
    }
    endResetModel();
}

QStringList ModeloTotais::Bandas() const {
    QStringList r;
    // There is one band per column, hidden columns included, so band positions line up with column
    // indexes.
    for (const auto& c : colunas_) r << c.banda;
    return r;
}

QString ModeloTotais::TextoGrupo(int linha) const {
    // at() throws for a row out of range. Rows that are not group rows give an empty string.
    const Linha& l = linhas_.at(static_cast<std::size_t>(linha));
    return l.tipo == TipoLinha::Grupo ? TextoDoGrupo(estado_.GruposPorMes().at(l.indice)) : QString();
}

QString ModeloTotais::Texto(const Linha& linha, int coluna) const {
    if (linha.tipo == TipoLinha::Grupo)
        return coluna == 0 ? TextoDoGrupo(estado_.GruposPorMes().at(linha.indice)) : QString();
    // The pension check comes before the footer check; pension tables never contain footer rows.
    if (estado_.Tipo() == kResumoPrevComplementar) {
        const LinhaTotalPrevCompl& l = estado_.TotaisPrevCompl().at(linha.indice);
        switch (coluna) {
            case 0: return QString::number(l.ID_ARQUIVO);
            case 1: return Q(l.DescArquivo);
            case 2: return QString::number(l.QTD_LINHAS);
            case 3: return Valor(l.VR_CONTR);
            case 4: return Valor(l.VR_CARRE);
            case 5: return Valor(l.VR_CONT_PF);
            case 6: return Valor(l.VR_CARR_PF);
            case 7: return Valor(l.VR_BRUTO);
            case 8: return Valor(l.IRRF);
            case 9: return Valor(l.VR_LIQ);
            default: return {};
        }
    }
    // The footer writes "Total" under the description and four sums. The "Valor Contábil" column
    // stays empty.
    if (linha.tipo == TipoLinha::Rodape) {
        const SomasCfop& s = estado_.RodapeCfop();
        switch (coluna) {
            case 3: return "Total";
            case 5: return Valor(s.entradas);
            case 6: return Valor(s.saidas);
            case 7: return Valor(s.baseIpi);
            case 8: return Valor(s.ipi);
            default: return {};
        }
    }
    const LinhaTotalCfop& l = estado_.TotaisCfop().at(linha.indice);
    switch (coluna) {
        case 0: return Q(TextoCompetencia(l.COMPETENCIA));
        case 1: return Q(l.TIPO);
        case 2: return QString::number(l.CFOP);
        case 3: return Q(l.DESCRICAO);
        case 4: return Valor(l.VLR_CONTABIL);
        case 5: return Valor(l.VLR_ENTRADAS);
        case 6: return Valor(l.VLR_SAIDAS);
        case 7: return Valor(l.VLR_TOTAL_BASE_IPI);
        case 8: return Valor(l.VLR_TOTAL_IPI);
        default: return {};
    }
}

int ModeloTotais::rowCount(const QModelIndex& pai) const {
    // The table is flat, so any valid parent has no children.
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloTotais::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloTotais::data(const QModelIndex& indice, int papel) const {
    // Indexes that are invalid or out of range return an empty QVariant.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
    const Linha& linha = linhas_[static_cast<std::size_t>(indice.row())];
    switch (papel) {
        case Qt::DisplayRole: return Texto(linha, indice.column());
        case Qt::TextAlignmentRole:
            // Numbers are right-aligned except on group rows, whose column 0 holds a long text.
            if (linha.tipo != TipoLinha::Grupo && colunas_[static_cast<std::size_t>(indice.column())].valor)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            // Group and footer rows are bold; data rows keep the view's font.
            if (linha.tipo != TipoLinha::Dado) {
                QFont negrito;
                negrito.setBold(true);
                return negrito;
            }
            return {};
        case Qt::BackgroundRole:
            // Group and footer rows each get their own light background to set them apart from
            // data rows.
            if (linha.tipo == TipoLinha::Grupo) return QBrush(QColor(0xE8, 0xEE, 0xF7));
            if (linha.tipo == TipoLinha::Rodape) return QBrush(QColor(0xEC, 0xEC, 0xEC));
            return {};
        default: return {};
    }
}

QVariant ModeloTotais::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Only horizontal display captions are given; the vertical header shows Qt's defaults.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= columnCount()) return {};
    return colunas_[static_cast<std::size_t>(secao)].titulo;
}

}  // namespace zot
