// The findings viewer opened as a user opens it: the NORVA example with
// content mistakes validated through the main window, then "Resultado da
// Validação": the summary page, the findings read page by page as the grid
// scrolls, grouped by message, and the full records of a finding handed on.
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormLogValidacao.h"
#include "gui/layouts/FormPersonalizaLayout.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

class TesteFormLogValidacao : public QObject {
    Q_OBJECT

private:
    std::optional<teste::PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }

    // The row of the findings grid whose cell of the column holds the text.
    static int Linha(FormLogValidacao& janela, int coluna, const QString& texto) {
        auto* modelo = janela.Modelo();
        for (int i = 0; i < modelo->rowCount(); ++i)
            if (modelo->index(i, coluna).data().toString() == texto) return i;
        return -1;
    }

private slots:
    void init() { QVERIFY(!teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, std::nullopt).empty()); }

    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void norvaComErros() {
        QVERIFY(Janela().Tipos()->Seleciona("NORVA004$CTBFPG"));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        ui_->arquivos = {{fs::path(ZOT_EXEMPLOS) / "1-norva/com-erros/conteudo_ctbfpg.txt"}};
        ui_->roteiros.push_back(PreencheResponsavelESalva);
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        QPushButton* resultado = Janela().Resumo()->BotaoResultado();
        QVERIFY(resultado->isEnabled());

        std::vector<RegistrosCompletos> recebidos;
        bool mostrada = false;
        ui_->roteiros.push_back([&](QDialog& dialogo) {
            auto& janela = static_cast<FormLogValidacao&>(dialogo);
            QCOMPARE(janela.windowTitle(), QString("Log de Validação"));
            QVERIFY(!janela.TipoArquivo()->text().isEmpty());
            QVERIFY(!janela.NomeArquivo()->isEnabled());
            QVERIFY(janela.NomeArquivo()->currentText().endsWith("conteudo_ctbfpg.txt"));

            // The summary page first: the record types and the findings by message.
            QVERIFY(janela.Paginas()->tabBar()->isVisible());
            QCOMPARE(janela.Paginas()->currentIndex(), 0);
            QVERIFY(janela.GradeRegistros()->model()->rowCount() > 10);
            QCOMPARE(janela.GradeRegistros()->model()->index(0, 0).data().toString(), QString("0000"));
            QCOMPARE(janela.RodapeRegistros()->text(), QString("Avisos: 4    Erros: 7"));
            QCOMPARE(janela.GradeGruposResumo()->model()->rowCount(), 10);
            QCOMPARE(janela.GradeGruposResumo()->model()->index(0, 5).data().toString(), QString("35, 36"));

            // The findings, four at a time: the grid reads on as it scrolls.
            janela.Estado().tamanhoPagina = 4;
            QCOMPARE(janela.Modelo()->rowCount(), 0);
            janela.Paginas()->setCurrentIndex(1);
            QCOMPARE(janela.Modelo()->rowCount(), 4);
            QVERIFY(janela.Modelo()->canFetchMore({}));
            QTRY_COMPARE(janela.Rodape()->text(), QString("Qtde = 11"));
            janela.Grade()->scrollToBottom();
            QTRY_COMPARE(janela.Modelo()->rowCount(), 11);
            QVERIFY(!janela.Modelo()->canFetchMore({}));
            QCOMPARE(janela.Modelo()->index(0, 1).data().toString(), QString("35"));
            QCOMPARE(janela.Modelo()->index(0, 2).data().toString(), QString("Aviso"));
            QCOMPARE(janela.Modelo()->index(10, 1).data().toString(), QString("88"));
            QVERIFY(!janela.Grade()->isColumnHidden(ModeloMensagens::kColunaRegistro));

            // One row per message.
            janela.Agrupar()->click();
            QCOMPARE(janela.GradeGrupos()->model()->rowCount(), 10);
            QCOMPARE(janela.GradeGrupos()->model()->index(0, 0).data().toString(), QString("6311"));
            QCOMPARE(janela.GradeGrupos()->model()->index(0, 3).data().toString(), QString("2"));
            janela.PopupMenu1Popup();
            QVERIFY(!janela.AcaoExibeRegistros()->isEnabled());  // a NORVA group mixes records
            janela.Agrupar()->click();
            QCOMPARE(janela.Modelo()->rowCount(), 11);

            // The full record of a K250 finding (line 76): one row at a time.
            const int k250 = Linha(janela, ModeloMensagens::kColunaRegistro, "K250");
            QVERIFY(k250 >= 0);
            janela.Grade()->selectRow(k250);
            janela.PopupMenu1Popup();
            QVERIFY(!janela.AcaoSelecionarTudo()->isEnabled());
            QVERIFY(janela.AcaoExibeRegistros()->isEnabled());
            // The program opens the layout window on that line alone, cut by
            // the K250 record's layout.
            bool leiauteAberto = false;
            ui_->roteiros.push_back([&](QDialog& d) {
                auto* leiaute = qobject_cast<FormPersonalizaLayout*>(&d);
                QVERIFY(leiaute);
                leiauteAberto = true;
                QTableWidget* grade = leiaute->GradeVisualizacao();
                QCOMPARE(grade->rowCount(), 1);
                QCOMPARE(grade->item(0, 0)->text(), QString("76"));
                QCOMPARE(grade->item(0, 1)->text(), QString("12345678000195"));  // the first field after K250
                QTest::mouseClick(leiaute->BotaoFechar(), Qt::LeftButton);
            });
            janela.AcaoExibeRegistros()->trigger();
            QVERIFY(leiauteAberto);
            programa_->abreRegistros = [&](const RegistrosCompletos& r) { recebidos.push_back(r); };
            janela.AcaoExibeRegistros()->trigger();
            mostrada = true;
            QTest::mouseClick(janela.BotaoFechar(), Qt::LeftButton);
        });
        QTest::mouseClick(resultado, Qt::LeftButton);
        QVERIFY(mostrada);
        QCOMPARE(recebidos.size(), std::size_t{1});
        QCOMPARE(recebidos[0].linhas, std::vector<std::string>{"00000076"});
        QVERIFY(recebidos[0].leiaute.ends_with("$K250"));
        QCOMPARE(recebidos[0].modo, ModoValidacao::ArquivosNorva);
        QVERIFY(recebidos[0].arquivo.ends_with("conteudo_ctbfpg.txt"));
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
    }
};

QTEST_MAIN(TesteFormLogValidacao)
#include "test_FormLogValidacao.moc"
