// The save dialog "Salvar Arquivo(s)" on the main road (offscreen): January
// 2023 of fiscal documents (NTX15$DOCFIS) validated through the main window
// and its totals confirmed, then saved for delivery into "Gravados", or as a
// transmission file into "Trelix/Gravadas" under the progress window, or
// cancelled there; and the receipt number of a rectifying file with its
// three refusals.
#include "InteracaoTeste.h"
#include "JaneiroDocfis.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/delivery/FormDlgSalvaArquivos.h"
#include "gui/layouts/FormExibeResumo.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/ModeloResumo.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <set>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

}  // namespace

// Qt Test runs init before and cleanup after each private slot, so every test starts from a new
// temporary folder and a freshly started program. The members are optionals so those helpers can
// build them in place and tear them down again.
class TesteFormDlgSalvaArquivos : public QObject {
    Q_OBJECT

private:
    // init hands the four optionals to IniciaProgramaTeste and cleanup hands them to
    // EncerraProgramaTeste in the opposite order. So the folder is passed last on the way out,
    // after the program, data module and interaction that use it.
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;
    // This is the home folder returned by init, and the output folders "Gravados" and
    // "Trelix/Gravadas" are built under it. An empty path means setup failed.
    fs::path home_;

    // Every accessor goes through programa_, so these helpers are only valid between init and
    // cleanup.
    JanelaValidacao& Janela() { return programa_->Janela(); }
    QPushButton* Salvar() { return Janela().Resumo()->BotaoSalvar(); }
    // Reads the STATUS cell of row 0 of the summary model. Each test here validates a single
    // period, so row 0 is that period. The column is found by name, so a change in column order
    // does not affect the checks.
    QString Status() {
        ModeloResumo& resumo = *Janela().Resumo()->Modelo();
        return resumo.data(resumo.index(0, resumo.Coluna("STATUS"))).toString();
    }
    fs::path Gravadas() { return home_ / "Trelix/Gravadas"; }


    // January 2023 validated and its totals confirmed: "Salvar Arquivo(s)"
    // opens only then.
    void ValidaEConfirmaJaneiro() {
        QVERIFY(AdicionaJaneiroDocfis(*ui_, Janela()));
        // QVERIFY on the line above already returns when the add reports false. This line also
        // stops the helper when a check inside AdicionaJaneiroDocfis failed even though it
        // returned true.
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        // Validation switches the main window to page 2, the summary page, where the status and
        // the save button live.
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        QCOMPARE(Status(), QString("1"));
        // Save stays disabled while the status is "1". It only becomes enabled after the totals
        // are confirmed below.
        QVERIFY(!Salvar()->isEnabled());

        // The script is queued before the click that opens the dialog, so it is waiting when the
        // dialog appears. The unchecked static_cast assumes the next dialog is the totals window.
        // Ticking the check box first is needed because Confirmar stays disabled until it is
        // ticked.
        ui_->roteiros.push_back([](QDialog& d) {
            auto& totais = static_cast<FormExibeResumo&>(d);
            QTest::mouseClick(totais.CheckConfirma(), Qt::LeftButton);
            QTest::mouseClick(totais.BotaoConfirmar(), Qt::LeftButton);
        });
        QTest::mouseClick(Janela().Resumo()->BotaoConfirmarTotais(), Qt::LeftButton);
        QCOMPARE(Status(), QString("2"));
        QVERIFY(Salvar()->isEnabled());
        // An empty queue shows that the totals window really opened and consumed the script.
        QVERIFY(ui_->roteiros.empty());
        // Messages from validation and confirmation are dropped, so each test compares only what
        // the save produced.
        ui_->mensagens.clear();
    }

    // "Salvar Arquivo(s)" with a script for the dialog.
    void Salva(std::function<void(FormDlgSalvaArquivos&)> roteiro) {
        bool aberto = false;
        ui_->roteiros.push_back([&aberto, roteiro](QDialog& d) {
            auto* dialogo = qobject_cast<FormDlgSalvaArquivos*>(&d);
            QVERIFY(dialogo);
            aberto = true;
            roteiro(*dialogo);
        });
        QTest::mouseClick(Salvar(), Qt::LeftButton);
        QVERIFY(aberto);
        QVERIFY(ui_->roteiros.empty());
    }

    // The enabled check comes first because clicking a disabled radio button does nothing. The
    // checked check afterwards shows that the click actually selected the option.
    static void Escolhe(FormDlgSalvaArquivos& d, FormaEntrega forma) {
        QVERIFY(d.Opcao(forma)->isEnabled());
        QTest::mouseClick(d.Opcao(forma), Qt::LeftButton);
        QVERIFY(d.Opcao(forma)->isChecked());
    }

private slots:
    void init() {
        // An empty home path is how setup reports failure, which the QVERIFY turns into a failed
        // init.
        home_ = teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, teste::EmpresaDeTeste("MARIA SOUZA"));
        QVERIFY(!home_.empty());
    }

    // Qt Test calls cleanup even after a failed test, so a failure does not leave the program or
    // folder behind for the next slot.
    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void entregaGravaOsArquivosEmGravados() {
        ValidaEConfirmaJaneiro();
        if (QTest::currentTestFailed()) return;
        Salva([](FormDlgSalvaArquivos& d) {
            QCOMPARE(d.windowTitle(), QString("Salvar Arquivo(s)"));
            QCOMPARE(d.Grupo()->title(), QString("Arquivos ref. Janeiro/2023"));
            QStringList listados;
            // Each listed path is made relative to kDocfis so the comparison does not depend on
            // where the test data lies. The names are sorted because the list's own order is not
            // checked.
            for (int i = 0; i < d.Lista()->topLevelItemCount(); ++i)
                listados << QString::fromStdString(fs::path(d.Lista()->topLevelItem(i)->text(0).toStdString())
                                                       .lexically_relative(kDocfis)
                                                       .string());
            listados.sort();
            QCOMPARE(listados, (QStringList{"202301/documentos.txt", "202301/itens.txt", "tabelas/participantes.txt",
                                            "tabelas/produtos.txt", "tabelas/unidades.txt"}));
            // A month with movement enables all three forms. Entrega is preselected, and the
            // receipt field stays hidden because only Retificador needs a number.
            for (FormaEntrega forma : {FormaEntrega::Entrega, FormaEntrega::Original, FormaEntrega::Retificador})
                QVERIFY(d.Opcao(forma)->isEnabled());
            QVERIFY(d.Opcao(FormaEntrega::Entrega)->isChecked());
            QVERIFY(!d.EditRecibo()->isVisible());
            QVERIFY(d.BotaoOk()->isEnabled());
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        const fs::path pasta = home_ / "Gravados/NTX15DF-12345678000195-202301";
        // back() takes the last confirmation question asked during the save, which names the
        // target folder.
        QCOMPARE(ui_->perguntas.back(),
                 "Os arquivos serão renomeados e copiados para a pasta " + pasta.string() + "\nProsseguir?");
        QCOMPARE(ui_->mensagens, (std::vector<std::string>{
                                     "Os arquivos foram salvos na pasta " + pasta.string() +
                                     "\nPara cada arquivo foi gerado também o arquivo de leiaute das informações (.fmt)."
                                     "\nEfetue a cópia de todos os arquivos da pasta para um CD/DVD, emita o recibo de "
                                     "entrega e \ndemais relatórios de acompanhamento e apresente ao Auditor-Fiscal "
                                     "responsável pela intimação."}));
        // Each of the five records yields a .txt and a .fmt, ten names in all. This matches the
        // message's note that a layout file is generated for every file.
        std::set<std::string> esperados;
        for (const char* registro : {"PART", "PROD", "UNID", "NFCB", "NFIT"})
            for (const char* extensao : {".txt", ".fmt"})
                esperados.insert(std::string("ZOT-NTX15DF-12345678000195-202301-") + registro + extensao);
        QCOMPARE(NomesEm(pasta), esperados);
        // The period is saved for delivery: its receipt may be printed.
        QCOMPARE(Status(), QString("4"));
        // After the save the summary grid still has row 0, the only period, as its current row.
        QCOMPARE(Janela().Resumo()->Grade()->currentIndex().row(), 0);
    }

    void originalGeraOArquivoDeTransmissao() {
        ValidaEConfirmaJaneiro();
        if (QTest::currentTestFailed()) return;
        Salva([](FormDlgSalvaArquivos& d) {
            Escolhe(d, FormaEntrega::Original);
            QVERIFY(!d.EditRecibo()->isVisible());
            QVERIFY(d.BotaoOk()->isEnabled());
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
        });
        // These fields are the progress window's title and group text as InteracaoTeste captured
        // them. A false Progresso() afterwards means the window is no longer open.
        QCOMPARE(ui_->tituloProgresso, QString("Gravação de Arquivo (Trelix)"));
        QCOMPARE(ui_->grupoProgresso, QString("Estabelecimento:  12345678000195"));
        QVERIFY(!ui_->progressoComAvisos);
        QVERIFY(ui_->progressoAcessivel);
        QVERIFY(!ui_->Progresso());
        QCOMPARE(ui_->mensagens, (std::vector<std::string>{"O arquivo foi gerado e está pronto para ser enviado!"}));
        QCOMPARE(NomesEm(Gravadas()), (std::set<std::string>{"12345678000195-ZOT-01-202301-ORIGI.dec"}));
        QCOMPARE(Status(), QString("5"));
    }

    void cancelamentoConfirmadoNaoDeixaArquivo() {
        ValidaEConfirmaJaneiro();
        if (QTest::currentTestFailed()) return;
        // InteracaoTeste presses Cancel once in the progress window and answers yes to the single
        // question that follows. So generation stops, no file is left in Gravadas, and the status
        // stays "2" with Save still enabled.
        ui_->cliquesCancelar = 1;
        ui_->respostas = {true};
        Salva([](FormDlgSalvaArquivos& d) {
            Escolhe(d, FormaEntrega::Original);
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
        });
        QCOMPARE(ui_->perguntas, (std::vector<std::string>{"Cancelar geração de arquivo?"}));
        QVERIFY(ui_->mensagens.empty());
        QVERIFY(NomesEm(Gravadas()).empty());
        QCOMPARE(Status(), QString("2"));
        QVERIFY(Salvar()->isEnabled());
    }

    // A month without movement has no file to deliver: its only form is
    // the transmission file, of two lines.
    void semMovimentoSoTransmite() {
        // The third argument adds the month without movement. Validation then leaves status "3"
        // directly, and no totals step is done before Save.
        QVERIFY(AdicionaJaneiroDocfis(*ui_, Janela(), true));
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        QCOMPARE(Status(), QString("3"));
        ui_->mensagens.clear();
        // With no files listed, Entrega is disabled and Original is preselected, so OK works
        // without any choice being made.
        Salva([](FormDlgSalvaArquivos& d) {
            QCOMPARE(d.Grupo()->title(), QString("Arquivos ref. Janeiro/2023(SEM MOVIMENTO)"));
            QCOMPARE(d.Lista()->topLevelItemCount(), 0);
            QVERIFY(!d.Opcao(FormaEntrega::Entrega)->isEnabled());
            QVERIFY(d.Opcao(FormaEntrega::Original)->isChecked());
            QVERIFY(d.BotaoOk()->isEnabled());
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
        });
        QCOMPARE(ui_->mensagens, (std::vector<std::string>{"O arquivo foi gerado e está pronto para ser enviado!"}));
        QCOMPARE(NomesEm(Gravadas()), (std::set<std::string>{"12345678000195-ZOT-01-202301-ORIGI.dec"}));
    }

    // Each number typed and finished with Enter; the last one is accepted and
    // Enter saves the rectifying file with it.
    void numeroDoReciboRetificado() {
        ValidaEConfirmaJaneiro();
        if (QTest::currentTestFailed()) return;
        // Each case pairs a typed receipt with the message expected after Return. A null message
        // marks the one accepted number, which must stay last because the loop ends on it.
        struct Caso {
            const char* digitado;
            const char* mensagem;
        };
        const Caso casos[] = {
            {"", "Número de recibo deve ser informado"},
            {"12345678901502230100000000",
             "Número de recibo inválido ou o recibo não se refere a este estabelecimento/competência"},
            {kReciboRetificador, "Deve ser informado o número do recibo original"},
            {kReciboOriginal, nullptr},
        };
        // The script captures this to reach ui_, and casos by reference, both valid while the
        // click on Save runs it.
        Salva([this, &casos](FormDlgSalvaArquivos& d) {
            Escolhe(d, FormaEntrega::Retificador);
            QVERIFY(d.EditRecibo()->isVisible());
            // With Retificador chosen and the field empty, OK starts disabled.
            QVERIFY(!d.BotaoOk()->isEnabled());
            for (const Caso& c : casos) {
                ui_->mensagens.clear();
                d.EditRecibo()->clear();
                // The field is cleared and the cursor put at position 0 so keyClicks types the new
                // number from the start, not after the previous case.
                d.EditRecibo()->setCursorPosition(0);
                QTest::keyClicks(d.EditRecibo(), c.digitado);
                const bool aceito = c.mensagem == nullptr;
                // OK is enabled only for the accepted number. Return is still pressed on rejected
                // ones, because it raises the message and leaves the dialog open.
                QCOMPARE(d.BotaoOk()->isEnabled(), aceito);
                QTest::keyClick(d.EditRecibo(), Qt::Key_Return);
                // On the accepted number, Return saves and closes the dialog, so the loop stops
                // before checking messages on it.
                if (aceito) break;
                QCOMPARE(ui_->mensagens, (std::vector<std::string>{c.mensagem}));
                QVERIFY(d.isVisible());
            }
        });
        QCOMPARE(ui_->mensagens, (std::vector<std::string>{"O arquivo foi gerado e está pronto para ser enviado!"}));
        QCOMPARE(NomesEm(Gravadas()), (std::set<std::string>{"12345678000195-ZOT-01-202301-RETIF.dec"}));
        QCOMPARE(Status(), QString("5"));
    }

private:
    // Receipts of 12.345.678/0001-95 for January 2023: an original ("01")
    // and a rectifying one ("51").
    static constexpr const char* kReciboOriginal = "12345678901502230186649422";
    // These constants are declared after the slot that uses them, which is allowed because member
    // function bodies see the whole class.
    static constexpr const char* kReciboRetificador = "12345678901502235186649472";
};

QTEST_MAIN(TesteFormDlgSalvaArquivos)
#include "test_FormDlgSalvaArquivos.moc"
