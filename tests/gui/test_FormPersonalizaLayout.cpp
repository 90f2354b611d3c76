// The layout window driven as a user drives it (offscreen): opened by the
// add-files dialog's layout button on a pension file whose value field is
// three characters wider than the standard layout, a user layout derived
// with the later fields moved, the preview fitting, OK handing the line
// length to the dialog, and the file validated clean under the new layout;
// and the window opened on a list of lines, as the findings viewer opens it.
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormPersonalizaLayout.h"
#include "gui/workflow/CabecalhoBandas.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/ModeloResumo.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// A clean example of the pension contributions for 2012; Deslocado derives the wider file from it,
// and linhasDoVisualizadorDeMensagens reads it unchanged.
const fs::path kContribuicoes = fs::path(ZOT_EXEMPLOS) / "9-previdencia-posicional/limpo/2012/contribuicoes.txt";

// The contributions with VR_CONTR (from column 132) three zeros wider.
fs::path Deslocado(const PastaTemporaria& pasta) {
    // Binary mode keeps any carriage return inside the line, so it stays at the line's end after
    // the zeros are inserted.
    std::ifstream entrada(kContribuicoes, std::ios::binary);
    std::string linha, saida;
    while (std::getline(entrada, linha)) saida += linha.substr(0, 131) + "000" + linha.substr(131) + "\n";
    // Returns the path of the shifted copy made in the temporary folder; the example itself stays
    // as it is.
    return pasta.Arquivo("contribuicoes_deslocadas.txt", saida);
}

// Header texts of every column in order, used to check the last column and that a column is gone.
QStringList Cabecalhos(QTableWidget* grade) {
    QStringList r;
    for (int c = 0; c < grade->columnCount(); ++c) r << grade->horizontalHeaderItem(c)->text();
    return r;
}

// Unchecked cast: only for dialogs known to be the layout window.
FormPersonalizaLayout& Leiaute(QDialog& d) { return static_cast<FormPersonalizaLayout&>(d); }

}  // namespace

class TesteFormPersonalizaLayout : public QObject {
    Q_OBJECT

private:
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }

private slots:
    // Starts with a company already set, unlike tests that pass std::nullopt.
    void init() { QVERIFY(!teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, teste::EmpresaDeTeste("MARIA")).empty()); }

    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void leiauteDerivadoValidaLimpo() {
        const fs::path arquivo = Deslocado(*pasta_);
        QVERIFY(Janela().Tipos()->Seleciona("PREVCOMPL$FIXO"));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        bool leiauteAberto = false;
        // The add-files dialog's script queues, with push_front, the scripts for the dialogs it
        // opens itself, so each one runs ahead of anything queued after it.
        ui_->roteiros.push_back([&](QDialog& janela) {
            auto& d = static_cast<JanelaAdicionaArquivos&>(janela);
            ui_->roteiros.push_front([](QDialog& p) {
                auto& periodo = static_cast<JanelaPeriodo&>(p);
                // setCurrentIndex does not emit activated, which Qt emits only for user choices,
                // so the signal is sent by hand for the dialog to react.
                periodo.Ano()->setCurrentIndex(periodo.Ano()->findText("2012"));
                emit periodo.Ano()->activated(periodo.Ano()->currentIndex());
                // A month is chosen only when choosing the year left none selected.
                if (periodo.Mes()->currentIndex() < 0) {
                    periodo.Mes()->setCurrentIndex(periodo.Mes()->findText("Todos"));
                    emit periodo.Mes()->activated(periodo.Mes()->currentIndex());
                }
                QTest::mouseClick(periodo.BotaoOk(), Qt::LeftButton);
            });
            QTest::mouseClick(d.BotaoPeriodo(), Qt::LeftButton);
            const std::size_t ctrb = *d.Linha("PREVF$CTRB");
            // Set before the file button, so the file choice is answered with the shifted copy.
            ui_->arquivos = {{arquivo}};
            QTest::mouseClick(d.BotaoArquivo(ctrb), Qt::LeftButton);
            // Three characters longer than the standard layout: red.
            QCOMPARE(d.Rotulo(ctrb)->palette().color(QPalette::WindowText), QColor(Qt::red));
            QVERIFY(d.BotaoLeiaute(ctrb)->isEnabled());

            ui_->roteiros.push_front([&](QDialog& j) {
                leiauteAberto = true;
                FormPersonalizaLayout& l = Leiaute(j);
                QCOMPARE(l.windowTitle(), QString("Leiaute do(s) arquivo(s)"));
                QCOMPARE(l.TipoArquivo()->text(),
                         QString("PREVF$CTRB - Contribuições por participante (leiaute posicional)"));
                QCOMPARE(l.EscolhaLeiaute()->currentText(), QString("Padrão"));
                QCOMPARE(l.GradeCampos()->rowCount(), 12);
                QCOMPARE(l.BandasCampos()->BandasVisiveis(), (QStringList{"Identificação", "Posição", "Decimais"}));
                // Row 8 is VR_CONTR; its length cell cannot be edited while the standard layout is
                // shown.
                QVERIFY(!(l.GradeCampos()->item(8, 4)->flags() & Qt::ItemIsEditable));
                QVERIFY(!l.BotaoSalvarLeiaute()->isEnabled());
                // The wider value leaves text no field covers.
                QCOMPARE(Cabecalhos(l.GradeVisualizacao()).last(), QString("CONTEÚDO NÃO DEFINIDO"));
                QCOMPARE(l.BandasVisualizacao()->BandasVisiveis(), (QStringList{"Nº", "Campos", "Não Definido"}));

                // A new layout locks the layout choice and disables OK until it is saved, and
                // makes the length cell editable.
                QTest::mouseClick(l.BotaoNovoLeiaute(), Qt::LeftButton);
                QCOMPARE(l.EscolhaLeiaute()->currentText(), QString("(novo leiaute)"));
                QVERIFY(!l.EscolhaLeiaute()->isEnabled());
                QVERIFY(!l.BotaoOk()->isEnabled());
                QVERIFY(l.GradeCampos()->item(8, 4)->flags() & Qt::ItemIsEditable);

                // VR_CONTR 18 long; Yes moves the later fields.
                ui_->respostas = {true};
                l.EditaCelula(8, 4, "18");
                QVERIFY(l.BotaoSalvarCampo()->isEnabled());
                QTest::mouseClick(l.BotaoSalvarCampo(), Qt::LeftButton);
                QCOMPARE(ui_->perguntas.back(),
                         std::string("Ajustar automaticamente posição inicial de campo(s) posterior(es)?"));
                // With the field at column 132 and now 18 long, the next field starts at 132 + 18
                // = 150.
                QCOMPARE(l.GradeCampos()->item(9, 3)->text(), QString("150"));
                QVERIFY(!Cabecalhos(l.GradeVisualizacao()).contains("CONTEÚDO NÃO DEFINIDO"));
                // Preview column 9 now shows all 18 characters of the value, and no column is left
                // undefined.
                QCOMPARE(l.GradeVisualizacao()->item(0, 9)->text(), QString("000000000000056008"));

                // The ruler marks the chosen field over the raw lines.
                l.GradeCampos()->setCurrentCell(8, 1);
                const QStringList linhas = l.LinhasBrutas()->toPlainText().split('\n');
                QVERIFY(linhas.at(0).startsWith("   1        10        20"));
                // Three margin characters plus 131 spaces put "[" at column 132, and "[", sixteen
                // "=" and "]" span the field's 18 characters.
                QVERIFY(linhas.at(2).startsWith(QString(3 + 131, ' ') + "[" + QString(16, '=') + "]"));
                QVERIFY(linhas.at(3).startsWith(" 1 12345678000195PL0001"));
                // Choosing the field in the field grid also moves the preview to its column.
                QCOMPARE(l.GradeVisualizacao()->currentColumn(), 9);

                // The name dialog opened by saving the layout; accepting it with "Deslocado" saves
                // under that name.
                ui_->roteiros.push_front([](QDialog& p) {
                    auto& nome = static_cast<QInputDialog&>(p);
                    QCOMPARE(nome.windowTitle(), QString("Salvar novo leiaute"));
                    QCOMPARE(nome.labelText(), QString("Informe o nome do leiaute:"));
                    nome.setTextValue("Deslocado");
                    nome.accept();
                });
                QTest::mouseClick(l.BotaoSalvarLeiaute(), Qt::LeftButton);
                QCOMPARE(ui_->mensagens.back(), std::string("Leiaute salvo"));
                QCOMPARE(l.EscolhaLeiaute()->currentText(), QString("Deslocado"));
                QVERIFY(l.EscolhaLeiaute()->isEnabled());
                QTest::mouseClick(l.BotaoOk(), Qt::LeftButton);
                QCOMPARE(l.result(), int(QDialog::Accepted));
            });
            QTest::mouseClick(d.BotaoLeiaute(ctrb), Qt::LeftButton);
            // Once the layout fits the line length, the label turns from red to navy (0, 0, 128).
            QCOMPARE(d.Rotulo(ctrb)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QCOMPARE(d.Escolha(ctrb)->currentText(), QString::fromStdString(arquivo.string()));
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        // The add-files dialog, and every script queued within it, runs inside this click; the
        // empty queue after it shows they all ran.
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QVERIFY(leiauteAberto);

        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        ModeloResumo& modelo = *Janela().Resumo()->Modelo();
        QCOMPARE(modelo.rowCount(), 1);
        // Under the saved layout the shifted file gives neither errors nor warnings.
        QCOMPARE(modelo.data(modelo.index(0, modelo.Coluna("QTD_ERROS"))).toString(), QString("0"));
        QCOMPARE(modelo.data(modelo.index(0, modelo.Coluna("QTD_AVISOS"))).toString(), QString("0"));
    }

    // The findings viewer's entry: only the listed lines, without the field
    // definitions.
    void linhasDoVisualizadorDeMensagens() {
        bool aberto = false;
        // The window is opened directly by MostraRegistros below, without the add-files dialog.
        ui_->roteiros.push_back([&](QDialog& j) {
            aberto = true;
            FormPersonalizaLayout& l = Leiaute(j);
            QVERIFY(l.PainelCampos()->isHidden());
            QTableWidget* grade = l.GradeVisualizacao();
            QCOMPARE(grade->rowCount(), 2);
            QCOMPARE(grade->item(0, 0)->text(), QString("2"));
            QCOMPARE(grade->item(1, 0)->text(), QString("5"));
            QCOMPARE(Cabecalhos(grade).at(1), QString("CNPJ_ESTAB"));
            QCOMPARE(Cabecalhos(grade).at(6), QString("COMPET"));  // cut to the field's length
            QCOMPARE(grade->parentWidget()->property("title").toString(),
                     "Visualização do arquivo " + QString::fromStdString(kContribuicoes.string()));
            QTest::mouseClick(l.BotaoFechar(), Qt::LeftButton);
        });
        MostraRegistros(*ui_, dm_->TransacaoRegras(), dm_->TransacaoDados(), '9', "PREVF$CTRB", "Padrão",
                        kContribuicoes, {2, 5}, ";", &Janela());
        QVERIFY(aberto);
        // No message is shown for this path.
        QVERIFY(ui_->mensagens.empty());
    }
};

QTEST_MAIN(TesteFormPersonalizaLayout)
#include "test_FormPersonalizaLayout.moc"
