// The totals window on the main road (offscreen): a type "2" month validated
// through the main window, "Confirmar Totais Cfop", the totals per CFOP
// under their bands with the footer and the month groups, the check box,
// "Confirmar", and the period's row then ready to save.
#include "InteracaoTeste.h"
#include "JaneiroDocfis.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormExibeResumo.h"
#include "gui/layouts/ModeloTotais.h"
#include "gui/workflow/CabecalhoBandas.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/ModeloResumo.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {


}  // namespace

// init and cleanup rebuild the program in a new temporary folder around the single test slot.
class TesteFormExibeResumo : public QObject {
    Q_OBJECT

private:
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }

private slots:
    // An empty home path from IniciaProgramaTeste means setup failed.
    void init() { QVERIFY(!teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, teste::EmpresaDeTeste("MARIA")).empty()); }

    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void confirmaOsTotaisDoMes() {
        // The type is chosen on the first page and Avancar moves on to the files page, where
        // AdicionaTabelasEJaneiro adds the tables and the month.
        QVERIFY(Janela().Tipos()->Seleciona("NTX15$DOCFIS"));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        QVERIFY(AdicionaTabelasEJaneiro(*ui_, Janela()));
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        ModeloResumo& resumo = *Janela().Resumo()->Modelo();
        QCOMPARE(resumo.rowCount(), 1);
        // The lambda reads the model each time it is called, so the same call gives "1" before
        // confirming and "2" after.
        const auto status = [&] { return resumo.data(resumo.index(0, resumo.Coluna("STATUS"))).toString(); };
        QCOMPARE(status(), QString("1"));
        QPushButton* confirmarTotais = Janela().Resumo()->BotaoConfirmarTotais();
        QVERIFY(confirmarTotais->isEnabled());

        bool aberta = false;
        // The script captures aberta by reference and runs inside the click on "Confirmar Totais
        // Cfop", before this test slot returns.
        ui_->roteiros.push_back([&](QDialog& dialogo) {
            auto* janela = qobject_cast<FormExibeResumo*>(&dialogo);
            QVERIFY(janela);
            aberta = true;
            QCOMPARE(janela->windowTitle(), QString("Resumo das Informações"));
            QCOMPARE(janela->Descricao()->text(), QString("Estabelecimento: 12.345.678/0001-95    Período: Janeiro/2023"));
            QVERIFY(janela->Descricao()->font().bold());
            QCOMPARE(janela->Bandas()->BandasVisiveis(), (QStringList{"", "CFOP", "Valor Contábil", "IPI"}));
            ModeloTotais& modelo = *janela->Modelo();
            // Columns 1 and 4 stay in the model but are hidden in the grid. Column 5, under the
            // "Valor Contábil" band, shows the incoming values.
            QVERIFY(janela->Grade()->isColumnHidden(1));  // "Operação"
            QVERIFY(janela->Grade()->isColumnHidden(4));  // "Valor Contábil"
            QCOMPARE(modelo.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Entradas"));
            const int linhas = modelo.rowCount();
            QVERIFY(linhas > 1);
            const auto celula = [&](int linha, int coluna) { return modelo.index(linha, coluna).data().toString(); };
            QCOMPARE(celula(0, 0), QString("01/2023"));
            // The footer: the sums of the month.
            QCOMPARE(modelo.Tipo(linhas - 1), ModeloTotais::TipoLinha::Rodape);
            QCOMPARE(celula(linhas - 1, 5), QString("439.188,87"));
            QCOMPARE(celula(linhas - 1, 8), QString("80.487,67"));
            // Grouped by month: one row for January before its rows.
            janela->AgrupaPorMes()->setChecked(true);
            QCOMPARE(modelo.rowCount(), linhas + 1);
            QCOMPARE(modelo.Tipo(0), ModeloTotais::TipoLinha::Grupo);
            QVERIFY(modelo.TextoGrupo(0).startsWith("Mês: 01/2023     Total das Entradas:   "));
            QCOMPARE(janela->Grade()->columnSpan(0, 0), modelo.columnCount());

            QCOMPARE(janela->Nota()->text(), QString("OS VALORES ACIMA REFLETEM O TOTAL DE REGISTROS NOS LIVROS FISCAIS"));
            QVERIFY(janela->Nota()->isReadOnly());
            QVERIFY(janela->CheckConfirma()->isEnabled());
            QVERIFY(!janela->BotaoConfirmar()->isEnabled());
            // The box is clicked three times to show that OK follows it both ways: on, off, then
            // on again before confirming.
            QTest::mouseClick(janela->CheckConfirma(), Qt::LeftButton);
            QVERIFY(janela->BotaoConfirmar()->isEnabled());
            QTest::mouseClick(janela->CheckConfirma(), Qt::LeftButton);
            QVERIFY(!janela->BotaoConfirmar()->isEnabled());
            QTest::mouseClick(janela->CheckConfirma(), Qt::LeftButton);
            QTest::mouseClick(janela->BotaoConfirmar(), Qt::LeftButton);
            QVERIFY(!janela->isVisible());
        });
        // The message count is recorded before the click, so any message raised while confirming
        // would make the count differ.
        const std::size_t mensagens = ui_->mensagens.size();
        QTest::mouseClick(confirmarTotais, Qt::LeftButton);
        QVERIFY(aberta);
        QVERIFY(ui_->roteiros.empty());
        QVERIFY2(ui_->mensagens.size() == mensagens, ui_->mensagens.back().c_str());  // nothing to tell
        QCOMPARE(status(), QString("2"));
        // Once the totals are confirmed, the button is disabled and the status moves from "1" to
        // "2".
        QVERIFY(!confirmarTotais->isEnabled());
    }
};

QTEST_MAIN(TesteFormExibeResumo)
#include "test_FormExibeResumo.moc"
