/*
 * Lays out and paints report documents on A4 pages with Qt's painter. Pagina walks each document
 * in a fixed order: running head, title, blocks, table, overall hash, closing blocks, signatures
 * and footer. It moves a vertical cursor down the page and starts a new page whenever the next
 * piece does not fit. The same walk runs twice. ContaPaginasRelatorio runs it without a painter,
 * only measuring, to count the pages. DesenhaRelatorio then runs it again to draw, with the total
 * known for the footer. Every measurement and cursor step therefore happens whether or not there
 * is a painter, so both passes break pages at the same places.
 */
#include "reports/DesenhaRelatorio.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <optional>

namespace zot {

namespace {

// The explicit length means the whole byte range of the string is converted.
QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

Qt::Alignment Alinha(Alinhamento a) {
    switch (a) {
        case Alinhamento::Centro: return Qt::AlignHCenter;
        case Alinhamento::Direita: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

const QColor kAzulEscuro(25, 45, 85);
const QColor kFundoCabecalho(218, 225, 236);
const QColor kFundoGrupo(238, 241, 246);
const QColor kBorda(110, 110, 110);
const QColor kFundoTituloLinha(247, 248, 251);

QFont Fonte(const char* familia, double pontos, bool negrito = false) {
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    // No ligatures: the text copied or extracted from the PDF stays the
    // letters that were written ("fi", not one glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

struct Fontes {
    QFont normal = Fonte("DejaVu Sans", 8);
    QFont negrito = Fonte("DejaVu Sans", 8, true);
    QFont pequena = Fonte("DejaVu Sans", 7);
    QFont titulo = Fonte("DejaVu Sans", 14, true);
    QFont subtitulo = Fonte("DejaVu Sans", 9);
    QFont tituloBloco = Fonte("DejaVu Sans", 8.5, true);
    QFont mono = Fonte("DejaVu Sans Mono", 7.5);
    QFont monoGrande = Fonte("DejaVu Sans Mono", 13, true);
};

// Text laid out in a width, wrapped at word boundaries or, for a path with
// no space, anywhere.
class Paragrafo {
public:
    // All lines are laid out in the constructor, each stacked below the previous one, and
    // `altura_` ends as their total height. Passing the device makes the font metrics follow its
    // resolution.
    Paragrafo(const std::string& texto, const QFont& fonte, double largura, Qt::Alignment alinhamento,
              QPaintDevice* dispositivo)
        : layout_(std::make_unique<QTextLayout>(Q(texto), fonte, dispositivo)) {
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        opcao.setAlignment(alinhamento);
        layout_->setTextOption(opcao);
        layout_->beginLayout();
        // `createLine` returns an invalid line once the text is used up.
        for (QTextLine linha = layout_->createLine(); linha.isValid(); linha = layout_->createLine()) {
            linha.setLineWidth(largura);
            linha.setPosition(QPointF(0, altura_));
            altura_ += linha.height();
        }
        layout_->endLayout();
    }
    double Altura() const { return altura_; }
    void Desenha(QPainter& p, QPointF onde) const { layout_->draw(&p, onde); }

private:
    std::unique_ptr<QTextLayout> layout_;
    double altura_ = 0;
};

// Draws the documents page by page. Run twice: first without a painter, to
// count the pages, then drawing them with the total known.
class Pagina {
public:
    // One resolution, the vertical logical DPI, converts millimetres on both axes.
    Pagina(QPagedPaintDevice& dispositivo, QPainter* pintor, int totalPaginas)
        : dispositivo_(dispositivo), p_(pintor), total_(totalPaginas), resolucao_(dispositivo.logicalDpiY()) {
        // The printable area is moved to the origin, so the cursor and widths are measured from
        // 0,0.
        area_ = dispositivo.pageLayout().paintRectPixels(resolucao_);
        area_.moveTo(0, 0);
    }

    int Paginas() const { return pagina_; }

    void Documento(const DocumentoRelatorio& d) {
        doc_ = &d;
        // Each document starts on a fresh page. The device page is only advanced when drawing and
        // after an earlier document; in the counting pass AbrePagina alone counts the page.
        if (pagina_ > 0 && p_) dispositivo_.newPage();
        AbrePagina();
        BlocoTitulo();
        for (const auto& b : d.blocos) Bloco(b);
        if (!d.tabela.colunas.empty()) Tabela(d.tabela);  // a text of blocks only has no table
        if (!d.hashGeral.campos.empty()) HashGeral(d.hashGeral);
        for (const auto& b : d.blocosFinais) Bloco(b);
        if (!d.assinaturas.empty()) Assinaturas(d);
        Rodape();
    }

private:
    // Lengths in the device's own dots: millimetres, and pen widths given
    // in dots of 300 per inch.
    double Mm(double milimetros) const { return milimetros * resolucao_ / 25.4; }
    // At 300 dpi a width of 4 stays 4 dots; at 600 dpi it becomes 8.
    double Traco(double pontos) const { return pontos * resolucao_ / 300.0; }

    double Largura() const { return area_.width(); }
    // The last 10 mm are kept free for the footer, which is drawn 7 mm above the bottom.
    double Fim() const { return area_.height() - Mm(10); }  // above the footer
    double Folga() const { return Mm(1.2); }

    Paragrafo Texto(const std::string& t, const QFont& f, double largura, Qt::Alignment a = Qt::AlignLeft) const {
        return Paragrafo(t, f, largura, a, &dispositivo_);
    }

    // A page break inside a document.
    void NovaPagina() {
        // The footer is drawn before the break, while `pagina_` still holds the number of the page
        // being closed.
        Rodape();
        if (p_) dispositivo_.newPage();
        AbrePagina();
    }

    void AbrePagina() {
        // This counts pages in both passes; in the counting pass `pagina_` becomes the total.
        ++pagina_;
        y_ = 0;
        // Running head: the program and its version.
        const Paragrafo programa = Texto("ZOT - Validação e autenticação de arquivos fiscais digitais", fontes_.negrito,
                                         Largura() * 0.7);
        const Paragrafo versao = Texto(doc_->versao, fontes_.normal, Largura() * 0.3, Qt::AlignRight);
        if (p_) {
            p_->setPen(kAzulEscuro);
            programa.Desenha(*p_, {0, y_});
            versao.Desenha(*p_, {Largura() * 0.7, y_});
        }
        // The head takes the height of the taller of its two columns, plus 1 mm.
        y_ += std::max(programa.Altura(), versao.Altura()) + Mm(1);
        Linha(y_, 4);
        y_ += Mm(4);
        // `topo_` is the first free height on any page. Bloco uses it to judge whether a block
        // could fit on a page of its own.
        topo_ = y_;
    }

    void Rodape() {
        const double y = area_.height() - Mm(7);
        if (!p_) return;
        Linha(y, 3);
        const Paragrafo titulo = Texto(doc_->titulo, fontes_.pequena, Largura() * 0.7);
        const Paragrafo numero = Texto("Página " + std::to_string(pagina_) + " de " + std::to_string(total_),
                                       fontes_.pequena, Largura() * 0.3, Qt::AlignRight);
        p_->setPen(Qt::black);
        titulo.Desenha(*p_, {0, y + Mm(1)});
        numero.Desenha(*p_, {Largura() * 0.7, y + Mm(1)});
    }

    void Linha(double y, double espessura) {
        if (!p_) return;
        p_->setPen(QPen(kAzulEscuro, Traco(espessura)));
        p_->drawLine(QPointF(0, y), QPointF(Largura(), y));
    }

    // Goes to a new page when `altura` does not fit below.
    bool Cabe(double altura) {
        // Cabe returns false after breaking the page, so callers know to repeat a heading.
        if (y_ + altura <= Fim()) return true;
        NovaPagina();
        return false;
    }

    void BlocoTitulo() {
        const Paragrafo titulo = Texto(doc_->titulo, fontes_.titulo, Largura(), Qt::AlignHCenter);
        const Paragrafo subtitulo = Texto(doc_->subtitulo, fontes_.subtitulo, Largura(), Qt::AlignHCenter);
        if (p_) {
            p_->setPen(kAzulEscuro);
            titulo.Desenha(*p_, {0, y_});
            p_->setPen(Qt::black);
            subtitulo.Desenha(*p_, {0, y_ + titulo.Altura() + Mm(1)});
        }
        // The cursor advances by the full title height even when nothing is drawn, so both passes
        // stay in step.
        y_ += titulo.Altura() + Mm(1) + subtitulo.Altura() + Mm(5);
    }

    // A cell: a bordered box with the text inside its padding.
    void Celula(double x, double largura, double altura, const Paragrafo& texto, const QColor* fundo) {
        // In the counting pass nothing is drawn here; callers still advance `y_`.
        if (!p_) return;
        const QRectF caixa(x, y_, largura, altura);
        if (fundo) p_->fillRect(caixa, *fundo);
        p_->setPen(QPen(kBorda, Traco(1.5)));
        p_->drawRect(caixa);
        p_->setPen(Qt::black);
        // The text is inset by Folga, which matches the widths the callers reduce by twice Folga.
        texto.Desenha(*p_, {x + Folga(), y_ + Folga()});
    }

    void TituloSecao(const std::string& titulo) {
        const Paragrafo t = Texto(titulo, fontes_.tituloBloco, Largura() - 2 * Folga());
        const double altura = t.Altura() + 2 * Folga();
        Celula(0, Largura(), altura, t, &kFundoCabecalho);
        y_ += altura;
    }

    // Labelled values in two columns, kept on one page; a block longer than
    // a page goes on over the next ones, its title repeated.
    void Bloco(const BlocoDocumento& b) {
        const double larguraRotulo = Largura() * 0.3;
        std::vector<std::pair<Paragrafo, Paragrafo>> linhas;
        // The heights of all rows are summed before anything is drawn, so the page decision can be
        // made up front.
        const double alturaTitulo = Texto(b.titulo, fontes_.tituloBloco, Largura()).Altura() + 2 * Folga();
        double altura = alturaTitulo;
        for (const auto& c : b.campos) {
            linhas.emplace_back(Texto(c.rotulo, fontes_.negrito, larguraRotulo - 2 * Folga()),
                                Texto(c.valor, c.monoespacado ? fontes_.mono : fontes_.normal,
                                      Largura() - larguraRotulo - 2 * Folga()));
            altura += std::max(linhas.back().first.Altura(), linhas.back().second.Altura()) + 2 * Folga();
        }
        // A block that no page could hold starts where it is.
        const double primeira =
            linhas.empty() ? 0 : std::max(linhas.front().first.Altura(), linhas.front().second.Altura()) + 2 * Folga();
        // A block that fits on one page is kept whole: if it does not fit below the cursor, the
        // page breaks first. A block taller than a page only needs its title and first row to fit,
        // so a title is never left alone at the bottom of a page.
        Cabe(altura <= Fim() - topo_ ? altura : alturaTitulo + primeira);
        TituloSecao(b.titulo);
        for (const auto& [rotulo, valor] : linhas) {
            const double h = std::max(rotulo.Altura(), valor.Altura()) + 2 * Folga();
            // Each row that does not fit opens a new page and repeats the title with
            // "(continuação)".
            if (!Cabe(h)) TituloSecao(b.titulo + " (continuação)");
            Celula(0, larguraRotulo, h, rotulo, &kFundoGrupo);
            Celula(larguraRotulo, Largura() - larguraRotulo, h, valor, nullptr);
            y_ += h;
        }
        y_ += Mm(4);
    }

    std::vector<double> Larguras(const TabelaDocumento& t) const {
        double soma = 0;
        for (const auto& c : t.colunas) soma += c.largura;
        std::vector<double> larguras;
        // Column widths are proportional to their weights. Weights 1, 2 and 1 split a 180 mm width
        // into 45, 90 and 45 mm.
        for (const auto& c : t.colunas) larguras.push_back(Largura() * c.largura / soma);
        return larguras;
    }

    void CabecalhoTabela(const TabelaDocumento& t, bool continuacao) {
        TituloSecao(t.titulo + (continuacao ? " (continuação)" : ""));
        if (!t.tituloLinha.empty()) {
            const Paragrafo linha = Texto(t.tituloLinha, fontes_.negrito, Largura() - 2 * Folga());
            const double h = linha.Altura() + 2 * Folga();
            Celula(0, Largura(), h, linha, &kFundoCabecalho);
            y_ += h;
        }
        LinhaCelulas(t, ColunasTitulo(t), fontes_.negrito, &kFundoCabecalho, true);
    }

    static std::vector<std::string> ColunasTitulo(const TabelaDocumento& t) {
        std::vector<std::string> titulos;
        for (const auto& c : t.colunas) titulos.push_back(c.titulo);
        return titulos;
    }

    std::vector<Paragrafo> Paragrafos(const TabelaDocumento& t, const std::vector<std::string>& celulas,
                                      const QFont& fonte, bool cabecalho) const {
        const auto larguras = Larguras(t);
        std::vector<Paragrafo> textos;
        for (std::size_t i = 0; i < t.colunas.size(); ++i) {
            const ColunaTabela& c = t.colunas[i];
            // Monospaced columns apply only to body cells; captions keep the header font.
            const QFont& f = !cabecalho && c.monoespacada ? fontes_.mono : fonte;
            textos.push_back(Texto(i < celulas.size() ? celulas[i] : std::string(), f, larguras[i] - 2 * Folga(),
                                   cabecalho ? Qt::AlignHCenter : Alinha(c.alinhamento)));
        }
        return textos;
    }

    static double AlturaLinha(const std::vector<Paragrafo>& textos, double folga) {
        double altura = 0;
        for (const auto& t : textos) altura = std::max(altura, t.Altura());
        return altura + 2 * folga;
    }

    void LinhaCelulas(const TabelaDocumento& t, const std::vector<std::string>& celulas, const QFont& fonte,
                      const QColor* fundo, bool cabecalho) {
        const auto textos = Paragrafos(t, celulas, fonte, cabecalho);
        const auto larguras = Larguras(t);
        // All cells of a row share the height of its tallest text, so their borders line up.
        const double altura = AlturaLinha(textos, Folga());
        double x = 0;
        for (std::size_t i = 0; i < textos.size(); ++i) {
            Celula(x, larguras[i], altura, textos[i], fundo);
            x += larguras[i];
        }
        y_ += altura;
    }

    void Tabela(const TabelaDocumento& t) {
        const Paragrafo titulo = Texto(t.titulo, fontes_.tituloBloco, Largura());
        // Before the table starts, its title, caption row and 12 mm more must fit below the
        // cursor.
        const double cabecalho = titulo.Altura() + AlturaLinha(Paragrafos(t, ColunasTitulo(t), fontes_.negrito, true),
                                                               Folga()) + Mm(12);
        Cabe(cabecalho);
        CabecalhoTabela(t, false);
        // A row may have a band above its cells: the group in bold on the group background, or
        // otherwise its title in the normal font. The band and the cells are measured together, so
        // they stay on one page. After a break, the table's headings are repeated with
        // "(continuação)".
        auto linha = [&](const LinhaTabela& l, const QFont& fonte, const QColor* fundo) {
            const std::string faixa = !l.grupo.empty() ? l.grupo : l.titulo;
            std::optional<Paragrafo> textoFaixa;
            double altura = 0;
            if (!faixa.empty()) {
                textoFaixa.emplace(Texto(faixa, l.grupo.empty() ? fontes_.normal : fontes_.negrito,
                                         Largura() - 2 * Folga()));
                altura += textoFaixa->Altura() + 2 * Folga();
            }
            if (!l.celulas.empty()) altura += AlturaLinha(Paragrafos(t, l.celulas, fonte, false), Folga());
            if (!Cabe(altura)) CabecalhoTabela(t, true);
            if (textoFaixa) {
                const double h = textoFaixa->Altura() + 2 * Folga();
                Celula(0, Largura(), h, *textoFaixa, l.grupo.empty() ? &kFundoTituloLinha : &kFundoGrupo);
                y_ += h;
            }
            if (!l.celulas.empty()) LinhaCelulas(t, l.celulas, fonte, fundo, false);
        };
        for (const auto& l : t.linhas) linha(l, fontes_.normal, nullptr);
        // An empty table still gets one band with the message and no cells.
        if (t.linhas.empty()) linha({"", "Nenhum registro a relacionar.", {}}, fontes_.normal, nullptr);
        // The totals come last, in bold on the group background.
        if (!t.totais.empty()) linha({"", "", t.totais}, fontes_.negrito, &kFundoGrupo);
        y_ += Mm(4);
    }

    void HashGeral(const BlocoDocumento& b) {
        const Paragrafo titulo = Texto(b.titulo, fontes_.tituloBloco, Largura() - 2 * Folga());
        // Documento calls this only when `campos` is non-empty, which `front()` needs.
        const Paragrafo hash = Texto(b.campos.front().valor, fontes_.monoGrande, Largura() - 2 * Folga(),
                                     Qt::AlignHCenter);
        const double altura = titulo.Altura() + hash.Altura() + 6 * Folga();
        // The whole framed box and the 4 mm gap after it are kept on one page.
        Cabe(altura + Mm(4));
        TituloSecao(b.titulo);
        const double h = hash.Altura() + 4 * Folga();
        if (p_) {
            p_->setPen(QPen(kAzulEscuro, Traco(4)));
            p_->drawRect(QRectF(0, y_, Largura(), h));
            p_->setPen(kAzulEscuro);
            hash.Desenha(*p_, {Folga(), y_ + 2 * Folga()});
        }
        y_ += h + Mm(4);
    }

    void Assinaturas(const DocumentoRelatorio& d) {
        const Paragrafo declaracao = Texto(d.declaracao, fontes_.normal, Largura());
        // Documento calls this only when there are signatures, so the division has a non-zero
        // divisor. With two signatures, each line is (width − 20 mm)/2 and the second starts 20 mm
        // after the first ends.
        const double largura = (Largura() - Mm(20)) / static_cast<double>(d.assinaturas.size());
        std::vector<Paragrafo> nomes;
        double alturaNomes = 0;
        for (const auto& a : d.assinaturas) {
            nomes.push_back(Texto(a, fontes_.normal, largura, Qt::AlignHCenter));
            alturaNomes = std::max(alturaNomes, nomes.back().Altura());
        }
        // The declaration, the signing space and the names are kept on one page.
        Cabe(declaracao.Altura() + Mm(22) + alturaNomes);
        if (p_) {
            p_->setPen(Qt::black);
            declaracao.Desenha(*p_, {0, y_});
        }
        // The 20 mm gap is blank room for the signatures above their lines.
        y_ += declaracao.Altura() + Mm(20);
        for (std::size_t i = 0; i < nomes.size(); ++i) {
            const double x = static_cast<double>(i) * (largura + Mm(20));
            if (p_) {
                p_->setPen(QPen(Qt::black, Traco(2)));
                p_->drawLine(QPointF(x, y_), QPointF(x + largura, y_));
                nomes[i].Desenha(*p_, {x, y_ + Mm(1)});
            }
        }
        y_ += alturaNomes + Mm(2);
    }

    QPagedPaintDevice& dispositivo_;
    QPainter* p_;
    int total_;
    int resolucao_;  // dots per inch of the device
    QRectF area_;
    Fontes fontes_;
    const DocumentoRelatorio* doc_ = nullptr;
    int pagina_ = 0;
    double y_ = 0;
    double topo_ = 0;  // where a page's content starts, below the running head
};

}  // namespace

void ConfiguraPaginaRelatorio(QPagedPaintDevice& dispositivo) {
    // A4 portrait with margins of 15 mm left, 12 mm top, 15 mm right and 10 mm bottom. Both passes
    // take their printable area from this layout.
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 10),
                                          QPageLayout::Millimeter));
}

int ContaPaginasRelatorio(const std::vector<DocumentoRelatorio>& documentos, QPagedPaintDevice& dispositivo) {
    // Without a painter, nothing is drawn and the footer is skipped, so the total of 0 is never
    // shown.
    Pagina contagem(dispositivo, nullptr, 0);
    for (const auto& d : documentos) contagem.Documento(d);
    return contagem.Paginas();
}

void DesenhaRelatorio(const std::vector<DocumentoRelatorio>& documentos, QPagedPaintDevice& dispositivo,
                      QPainter& pintor) {
    // The total first, for "Página N de M".
    Pagina pagina(dispositivo, &pintor, ContaPaginasRelatorio(documentos, dispositivo));
    for (const auto& d : documentos) pagina.Documento(d);
}

}  // namespace zot
