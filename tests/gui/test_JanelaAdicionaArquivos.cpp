// The add-files dialog driven as a user drives it (offscreen), opened by the
// main window's add button for a fixed-width pension type: a tab per group of
// record types, the period through the period dialog, the files through the
// file choosers, OK enabled only once a file of the period is chosen, the
// state registration in its mask, the period validated to its summary row;
// and the auxiliary tables of a type "2".
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/ModeloResumo.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// The 2012 folder of the clean fixed-width pension examples; the tests choose its
// contribuicoes.txt and resgates.txt for the contribution and redemption lines.
const fs::path kAno = fs::path(ZOT_EXEMPLOS) / "9-previdencia-posicional/limpo/2012";

// Chooses an entry of a list by typing its start, as the keyboard does.
void Escolhe(QComboBox* c, const QString& texto) {
    // Qt's combo box joins keys typed within the keyboard input interval into one search, so
    // waiting a little longer makes the typed text start a new search instead of extending the
    // previous one.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    c->setFocus();
    Escreve(c, texto);
}

// Precondition: the dialog handed to a script is the add-files dialog, since the cast is not
// checked.
JanelaAdicionaArquivos& Dialogo(QDialog& d) { return static_cast<JanelaAdicionaArquivos&>(d); }

// Text colour of the label on a record's line; the tests read black as "no file" and navy as
// "Layout OK". Linha is dereferenced, so the record must have a line in the dialog.
QColor CorDoRotulo(JanelaAdicionaArquivos& d, const char* registro) {
    return d.Rotulo(*d.Linha(registro))->palette().color(QPalette::WindowText);
}

}  // namespace

// Each test gets a fresh temporary home, interaction, data module and program from init (or
// Inicia), torn down by cleanup.
class TesteJanelaAdicionaArquivos : public QObject {
    Q_OBJECT

private:
    // Built in this order because the data module takes the interaction, and the program takes
    // both; they are torn down together by EncerraProgramaTeste.
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }

    // The period dialog, opened by the period's button, given the year 2012.
    void EscolheAno2012(JanelaAdicionaArquivos& d) {
        // Put at the front so that the period dialog, the next dialog to open, takes this script
        // ahead of any script queued for later.
        ui_->roteiros.push_front([](QDialog& p) {
            auto& periodo = static_cast<JanelaPeriodo&>(p);
            Escolhe(periodo.Ano(), "2012");
            if (periodo.Mes()->currentIndex() < 0) Escolhe(periodo.Mes(), "Todos");
            QTest::mouseClick(periodo.BotaoOk(), Qt::LeftButton);
        });
        QTest::mouseClick(d.BotaoPeriodo(), Qt::LeftButton);
        QCOMPARE(d.Periodo()->text(), QString("01/01/2012 até 31/12/2012"));
    }

    // A file given to a line through its choose-file button.
    void EscolheArquivo(JanelaAdicionaArquivos& d, const char* registro, const fs::path& arquivo) {
        // One file chooser's answer, handed to the next file dialog the button opens.
        ui_->arquivos = {{arquivo}};
        QTest::mouseClick(d.BotaoArquivo(*d.Linha(registro)), Qt::LeftButton);
        // The chosen file shows as its full path in the line's list.
        QCOMPARE(d.Escolha(*d.Linha(registro))->currentText(), QString::fromStdString(arquivo.string()));
    }

    // The script runs while the dialog opened by the add button is up, inside the click; an empty
    // queue afterwards proves the dialog opened and took its script.
    void AbreDialogo(std::function<void(QDialog&)> roteiro) {
        ui_->roteiros.push_back(std::move(roteiro));
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
    }

private slots:
    // Before each test the program starts on the fixed-width pension type, on the files page.
    void init() { Inicia("PREVCOMPL$FIXO"); }

    // Type "2": its tables button opens the dialog on the auxiliary tables,
    // open at once, without period or registration.
    void tabelasAuxiliaresDoTipoDois() {
        // init has already built a program for the pension type, so it is torn down before
        // starting over on type "2".
        cleanup();
        Inicia("NTX15$DOCFIS");
        const fs::path tabelas = fs::path(ZOT_EXEMPLOS) / "2-ntx15-documentos-fiscais/limpo/tabelas";
        AbreDialogo([&](QDialog& janela) {
            JanelaAdicionaArquivos& d = Dialogo(janela);
            QCOMPARE(d.windowTitle(), QString("Adicionar Tabelas Auxiliares"));
            QVERIFY(d.GrupoPeriodo()->isHidden());
            QVERIFY(d.GrupoInscricao()->isHidden());
            // With no period group shown, only a missing file keeps OK disabled.
            QVERIFY(!d.BotaoOk()->isEnabled());
            QVERIFY(d.IdentificacaoAutomatica()->isChecked());
            EscolheArquivo(d, "NTX15$PART", tabelas / "participantes.txt");
            // One chosen table is enough for OK; the rest are filled in from the same folder.
            QVERIFY(d.BotaoOk()->isEnabled());
            // The other tables of the folder, found by the automatic identification.
            QCOMPARE(d.Escolha(*d.Linha("NTX15$PROD"))->currentText(),
                     QString::fromStdString((tabelas / "produtos.txt").string()));
            QCOMPARE(d.Escolha(*d.Linha("NTX15$UNID"))->currentText(),
                     QString::fromStdString((tabelas / "unidades.txt").string()));
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
            // OK closes the dialog once the files are taken.
            QVERIFY(!d.isVisible());
        });
        QTreeWidget* arvore = Janela().Arquivos()->Arvore();
        // One "Tabelas Auxiliares" node holds the three tables: the one chosen and the two
        // identified.
        QCOMPARE(arvore->topLevelItemCount(), 1);
        QCOMPARE(arvore->topLevelItem(0)->text(0), QString("Tabelas Auxiliares"));
        QCOMPARE(arvore->topLevelItem(0)->childCount(), 3);
    }

private:
    // Copies the built home into the temporary folder so the run writes only there, sets the
    // company before the program starts, then selects the type and advances to the files page.
    void Inicia(const std::string& tipo) {
        pasta_.emplace();
        const fs::path home = pasta_->caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home, fs::copy_options::recursive);
        ui_.emplace();
        dm_.emplace(*ui_, home);
        QVERIFY(dm_->DataModuleCreate());
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "Papelaria Boa Esperança Ltda";
        e.UF = "SP";
        e.Contato_Nome = "MARIA";
        e.Contato_Cpf = "52998224725";
        // The company is given directly, so the add dialog needs no identification window.
        dm_->empresa() = e;
        programa_.emplace(*dm_, *ui_);
        QVERIFY(programa_->Inicia());
        Janela().show();
        QVERIFY(Janela().Tipos()->Seleciona(tipo));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        // Page index 1 is the files page; 0 is the types page and 2 the summary.
        QCOMPARE(Janela().Paginas()->currentIndex(), 1);
    }

private slots:
    // Tears down in the order the helper takes, after each test.
    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void okSoComUmArquivoDoPeriodo() {
        bool aberto = false;
        AbreDialogo([&](QDialog& janela) {
            aberto = true;
            JanelaAdicionaArquivos& d = Dialogo(janela);
            QCOMPARE(d.windowTitle(), QString("Adicionar arquivos para um novo período"));
            // One tab per group of the type's record types; this type has two.
            QCOMPARE(d.Abas()->count(), 2);
            QCOMPARE(d.Abas()->tabText(0), QString("Contribuições"));
            QCOMPARE(d.Abas()->tabText(1), QString("Resgates e Benefícios"));
            QVERIFY(d.GrupoInscricao()->isHidden());
            QVERIFY(d.GrupoOpcoes()->isHidden());  // a fixed-width type "9"
            QCOMPARE(d.Periodo()->text(), QString("Não informado"));
            // The line index of the contributions record, reused for its buttons below.
            const std::size_t ctrb = *d.Linha("PREVF$CTRB");
            // Nothing opens before the period.
            QVERIFY(!d.BotaoArquivo(ctrb)->isEnabled());
            QVERIFY(!d.BotaoOk()->isEnabled());

            // Choosing the period enables the file buttons; the layout button waits for a file.
            EscolheAno2012(d);
            QVERIFY(d.BotaoArquivo(ctrb)->isEnabled());
            QVERIFY(!d.BotaoLeiaute(ctrb)->isEnabled());
            QVERIFY(!d.BotaoOk()->isEnabled());
            QCOMPARE(CorDoRotulo(d, "PREVF$CTRB"), QColor(Qt::black));

            // A chooser cancelled changes nothing.
            QTest::mouseClick(d.BotaoArquivo(ctrb), Qt::LeftButton);
            QVERIFY(!d.BotaoOk()->isEnabled());

            EscolheArquivo(d, "PREVF$CTRB", kAno / "contribuicoes.txt");
            QVERIFY(d.BotaoOk()->isEnabled());
            // Navy marks a file whose layout was read as OK; the layout button then opens.
            QCOMPARE(CorDoRotulo(d, "PREVF$CTRB"), QColor(0, 0, 128));  // navy: "Layout OK"
            QVERIFY(d.BotaoLeiaute(ctrb)->isEnabled());
            // The consolidated contributions cannot go with them.
            QVERIFY(!d.BotaoArquivo(*d.Linha("PREVF$CTRC"))->isEnabled());

            // The same file on another line is refused.
            ui_->arquivos = {{kAno / "contribuicoes.txt"}};
            QTest::mouseClick(d.BotaoArquivo(*d.Linha("PREVF$RESG")), Qt::LeftButton);
            QCOMPARE(ui_->mensagens.back(), std::string("Arquivo já incluído!"));

            // The empty entry of the chooser takes the file back out.
            QComboBox* escolha = d.Escolha(ctrb);
            escolha->setFocus();
            // Down from the chosen file reaches the empty entry, leaving no current entry, which
            // clears the line and disables OK again.
            QTest::keyClick(escolha, Qt::Key_Down);
            QCOMPARE(escolha->currentIndex(), -1);
            QVERIFY(!d.BotaoOk()->isEnabled());
            QCOMPARE(CorDoRotulo(d, "PREVF$CTRB"), QColor(Qt::black));

            // Fechar leaves the dialog without adding anything.
            QTest::mouseClick(d.BotaoFechar(), Qt::LeftButton);
        });
        QVERIFY(aberto);
        // The tree stays empty, proving that Fechar added nothing.
        QCOMPARE(Janela().Arquivos()->Arvore()->topLevelItemCount(), 0);  // "Fechar" writes nothing
    }

    void periodoAdicionadoEValidado() {
        AbreDialogo([&](QDialog& janela) {
            JanelaAdicionaArquivos& d = Dialogo(janela);
            EscolheAno2012(d);
            EscolheArquivo(d, "PREVF$CTRB", kAno / "contribuicoes.txt");
            // The redemptions line is on the second tab, so that tab is shown before its button is
            // clicked.
            d.Abas()->setCurrentIndex(1);
            EscolheArquivo(d, "PREVF$RESG", kAno / "resgates.txt");
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        // The success message is shown exactly once for the whole OK.
        QCOMPARE(ui_->Quantas(ui_->mensagens, "Os arquivos foram adicionados"), 1L);
        QTreeWidget* arvore = Janela().Arquivos()->Arvore();
        QCOMPARE(arvore->topLevelItemCount(), 1);
        // A period of a whole year gets a node named after its year, holding its two files.
        QCOMPARE(arvore->topLevelItem(0)->text(0), QString("Ano de 2012"));
        QCOMPARE(arvore->topLevelItem(0)->childCount(), 2);

        QVERIFY(Janela().Arquivos()->BotaoValidar()->isEnabled());
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        // Validating moves to the summary page, index 2.
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        ModeloResumo& modelo = *Janela().Resumo()->Modelo();
        QCOMPARE(modelo.rowCount(), 1);
        const auto celula = [&](const char* campo) {
            return modelo.data(modelo.index(0, modelo.Coluna(campo))).toString();
        };
        QCOMPARE(celula("PERIODO"), QString("201200"));
        QCOMPARE(celula("QTD_ARQUIVOS"), QString("2"));
        QCOMPARE(celula("QTD_ERROS"), QString("0"));
    }

    // A company of several registrations gives one before the period, in
    // its state's mask; the period's row hangs the registration's under it.
    void inscricaoEstadualAntesDoPeriodo() {
        // Set before the dialog opens, so the dialog shows the registration group.
        dm_->empresa()->Varias_IE = true;
        AbreDialogo([&](QDialog& janela) {
            JanelaAdicionaArquivos& d = Dialogo(janela);
            QVERIFY(d.GrupoInscricao()->isVisible());
            QVERIFY(!d.SemMovimento()->isVisible());
            // The period button refuses to open while the registration is empty, and the period
            // stays unset.
            QTest::mouseClick(d.BotaoPeriodo(), Qt::LeftButton);
            QCOMPARE(ui_->mensagens.back(),
                     std::string("Antes de informar o período é necessário informar a Inscrição Estadual!"));
            QCOMPARE(d.Periodo()->text(), QString("Não informado"));

            d.InscricaoEstadual()->setFocus();
            // Typed as digits only; the company's state, SP, gives the mask with dots every three
            // digits.
            Escreve(d.InscricaoEstadual(), "110042490114");
            QCOMPARE(d.InscricaoEstadual()->displayText(), QString("110.042.490.114"));
            EscolheAno2012(d);
            EscolheArquivo(d, "PREVF$RESG", kAno / "resgates.txt");
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QTreeWidget* arvore = Janela().Arquivos()->Arvore();
        QCOMPARE(arvore->topLevelItemCount(), 1);
        // Under the period node, the first child is the registration's node, and the file hangs
        // under it.
        QTreeWidgetItem* ie = arvore->topLevelItem(0)->child(0);
        QVERIFY(ie);
        QCOMPARE(ie->text(0), QString("Insc. Estadual: 110.042.490.114"));
        QCOMPARE(ie->childCount(), 1);
    }

    // Reopened on the same period, the dialog refuses it.
    void periodoJaIncluidoRecusado() {
        // The first dialog adds 2012, so the second can find the period already taken.
        AbreDialogo([&](QDialog& janela) {
            JanelaAdicionaArquivos& d = Dialogo(janela);
            EscolheAno2012(d);
            EscolheArquivo(d, "PREVF$RESG", kAno / "resgates.txt");
            QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
        });
        AbreDialogo([&](QDialog& janela) {
            JanelaAdicionaArquivos& d = Dialogo(janela);
            // The period script is written out here because EscolheAno2012 expects the period to
            // be accepted, and here it must be refused.
            ui_->roteiros.push_front([](QDialog& p) {
                auto& periodo = static_cast<JanelaPeriodo&>(p);
                Escolhe(periodo.Ano(), "2012");
                if (periodo.Mes()->currentIndex() < 0) Escolhe(periodo.Mes(), "Todos");
                QTest::mouseClick(periodo.BotaoOk(), Qt::LeftButton);
            });
            QTest::mouseClick(d.BotaoPeriodo(), Qt::LeftButton);
            QCOMPARE(ui_->mensagens.back(), std::string("Os arquivos deste período já foram incluídos!"));
            // After the refusal the period stays unset, and the dialog is closed with nothing
            // added.
            QCOMPARE(d.Periodo()->text(), QString("Não informado"));
            QTest::mouseClick(d.BotaoFechar(), Qt::LeftButton);
        });
    }
};

QTEST_MAIN(TesteJanelaAdicionaArquivos)
#include "test_JanelaAdicionaArquivos.moc"
