// The period dialog driven as a user drives it (offscreen): the years and
// months offered, re-opening on a period, "OK" only with both chosen, a
// month before the type's first refused, and the period chosen.
#include "InteracaoTeste.h"
#include "gui/workflow/JanelaPeriodo.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace zot;
using namespace zot::teste;

namespace {
// Texts of all the entries, in list order.
QStringList Itens(const QComboBox& c) {
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}
// Chooses an entry by typing its start, as the keyboard does (after the
// pause that starts a new search).
void Escolhe(QComboBox* c, const QString& texto) {
    // The wait lets the typed text begin a new keyboard search.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    c->setFocus();
    Escreve(c, texto);
}
}  // namespace

class TesteJanelaPeriodo : public QObject {
    Q_OBJECT

private slots:
    void abreVazioEOkSoComAnoEMes() {
        InteracaoTeste ui;
        // The accepted periods run from 201307 to 201406 as year and month, so the years offered
        // are 2013 and 2014.
        TFormDlgPeriodo estado(201307, 201406, 2026);
        JanelaPeriodo janela(estado, ui);
        janela.show();
        QCOMPARE(janela.windowTitle(), QString("Selecione o Período"));
        QCOMPARE(Itens(*janela.Ano()), (QStringList{"2013", "2014"}));
        QCOMPARE(janela.Mes()->count(), 13);
        QCOMPARE(janela.Mes()->itemText(12), QString("Todos"));
        QCOMPARE(janela.Ano()->currentIndex(), -1);
        QVERIFY(!janela.BotaoOk()->isEnabled());

        Escolhe(janela.Ano(), "2013");
        QCOMPARE(janela.Ano()->currentText(), QString("2013"));
        QVERIFY(!janela.BotaoOk()->isEnabled());
        // Typing "Mar" picks the first entry that starts with it, "Março".
        Escolhe(janela.Mes(), "Mar");
        QCOMPARE(janela.Mes()->currentText(), QString("Março"));
        QVERIFY(janela.BotaoOk()->isEnabled());

        // Before July 2013, the type's first month: refused, the dialog stays.
        QTest::mouseClick(janela.BotaoOk(), Qt::LeftButton);
        QVERIFY(janela.isVisible());
        QCOMPARE(ui.mensagens.size(), std::size_t{1});
        QVERIFY(ui.mensagens.front().starts_with("O período mais antigo aceito por este tipo de validação é Julho"));

        // August 2013 is accepted and stored as 201308.
        Escolhe(janela.Mes(), "Ago");
        QTest::mouseClick(janela.BotaoOk(), Qt::LeftButton);
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(estado.Periodo(), 201308);
    }

    void periodicidadeEReabertura() {
        // One row per case: the periodicity set, the period the dialog reopens on (0 for none),
        // and the month list expected.
        struct Caso {
            const char* descricao;
            char periodicidade;
            std::int32_t anterior;
            int meses;
            bool mesHabilitado;
            QString ano, mes;
        };
        const Caso casos[] = {
            {"mensal", 'M', 0, 12, true, "", ""},
            {"anual", 'A', 0, 13, false, "", "Todos"},
            {"reaberto num ano", 'X', 2014, 13, true, "2014", "Todos"},
            {"reaberto em março", 'X', 201403, 13, true, "2014", "Março"},
        };
        for (const auto& c : casos) {
            InteracaoTeste ui;
            TFormDlgPeriodo estado(201301, 0, 2026);
            estado.ConfiguraPeriodicidade(c.periodicidade);
            // Zero means no previous period, so none is selected.
            if (c.anterior) estado.SelecionaPeriodo(c.anterior);
            JanelaPeriodo janela(estado, ui);
            QVERIFY2(janela.Mes()->count() == c.meses, c.descricao);
            QVERIFY2(janela.Mes()->isEnabled() == c.mesHabilitado, c.descricao);
            QVERIFY2(janela.Ano()->currentText() == c.ano, c.descricao);
            QVERIFY2(janela.Mes()->currentText() == c.mes, c.descricao);
        }
    }

    void cancelar() {
        InteracaoTeste ui;
        TFormDlgPeriodo estado(0, 0, 2026);
        estado.SelecionaPeriodo(2010);
        JanelaPeriodo janela(estado, ui);
        janela.show();
        // Bounds of zero leave the years to the third argument, giving 26 years here.
        QCOMPARE(janela.Ano()->count(), 26);
        // Cancel rejects the dialog without the OK checks.
        QTest::mouseClick(janela.BotaoCancelar(), Qt::LeftButton);
        QCOMPARE(janela.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TesteJanelaPeriodo)
#include "test_JanelaPeriodo.moc"
