// The list of layout documents "Leiautes", opened by the main window's
// button as a user opens it (offscreen), on a copy of the built program
// folder with its documents: OK only with a selection, OK and a double click
// open the entry's document through the main window, a missing document is
// named with its full path, "Cancelar" closes.
#include "InteracaoTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormListaLeiautes.h"
#include "gui/workflow/JanelaValidacao.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Clicks an entry of the list, as the mouse does.
void ClicaEntrada(FormListaLeiautes& janela, int linha, bool duplo = false) {
    // Clicks at the centre of the row's rectangle on the viewport, where item views take their
    // mouse events; a double click is sent after a single one, as a real double click begins with
    // one.
    QTreeWidget* lista = janela.Lista();
    const QRect area = lista->visualItemRect(lista->topLevelItem(linha));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, area.center());
    if (duplo) QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, area.center());
}

}  // namespace

// Each slot works on its own copy of the built program folder, so a document removed by one test
// is back for the next.
class TesteFormListaLeiautes : public QObject {
    Q_OBJECT

private:
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;
    // The paths the main window was asked to open, recorded by the hook set in init in place of
    // opening them.
    std::vector<fs::path> abertos_;

    // The folder in the copied home holding the listed documents; the expected paths are built
    // from it.
    fs::path Documentos() const { return pasta_->caminho() / "home" / "Documentos"; }

    // The main window's "Leiautes" with a script for the list.
    void AbreLista(std::function<void(FormListaLeiautes&)> roteiro) {
        // The wrapper checks the dialog type with qobject_cast, so another dialog fails the test
        // instead of being used as the list.
        ui_->roteiros.push_back([roteiro](QDialog& d) {
            auto* janela = qobject_cast<FormListaLeiautes*>(&d);
            QVERIFY(janela);
            roteiro(*janela);
        });
        QTest::mouseClick(programa_->Janela().BotaoLateral("Leiautes"), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
    }

private slots:
    void init() {
        pasta_.emplace();
        // Copied so tests may delete documents without touching the built folder.
        fs::copy(ZOT_HOME_CONSTRUIDA, pasta_->caminho() / "home", fs::copy_options::recursive);
        ui_.emplace();
        dm_.emplace(*ui_, pasta_->caminho() / "home");
        // The data module must be created before the windows are built on it.
        QVERIFY(dm_->DataModuleCreate());
        programa_.emplace(*dm_, *ui_);
        QVERIFY(programa_->Inicia());
        abertos_.clear();
        // Reset in every init together with abertos_, so no path carries over from an earlier
        // test.
        programa_->Form().janelas.abreDocumento = [this](const fs::path& p) { abertos_.push_back(p); };
        programa_->Janela().show();
    }

    void cleanup() {
        // Destroyed in reverse order of construction: programa_ was built on dm_ and ui_, and dm_
        // on ui_.
        programa_.reset();
        dm_.reset();
        ui_.reset();
        pasta_.reset();
    }

    void okSoComSelecaoEAbreODocumento() {
        // -2 is neither Accepted (1) nor Rejected (0), so the check after the window fails if the
        // script never ran.
        int resultado = -2;
        AbreLista([&](FormListaLeiautes& janela) {
            QCOMPARE(janela.windowTitle(), QString("Leiautes"));
            QCOMPARE(janela.Lista()->topLevelItemCount(), 7);
            // Column 0 holds the document's title, column 1 its file name in the Documentos
            // folder.
            QCOMPARE(janela.Lista()->topLevelItem(1)->text(0),
                     QString("Ato Normativo ZOT nº 2/2026 – Leiaute NTX15: Documentos Fiscais e seus Itens"));
            QCOMPARE(janela.Lista()->topLevelItem(1)->text(1), QString("LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF"));
            // OK stays disabled until an entry is selected.
            QVERIFY(!janela.BotaoOk()->isEnabled());
            ClicaEntrada(janela, 1);
            QVERIFY(janela.BotaoOk()->isEnabled());
            QTest::mouseClick(janela.BotaoOk(), Qt::LeftButton);
            QVERIFY(!janela.isVisible());
            resultado = janela.result();
        });
        QCOMPARE(resultado, int(QDialog::Accepted));
        QCOMPARE(abertos_, std::vector<fs::path>{Documentos() / "LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF"});
        QVERIFY(ui_->mensagens.empty());
    }

    void duploCliqueAbreEMantemALista() {
        AbreLista([&](FormListaLeiautes& janela) {
            // A double click on the last of the seven entries opens its document but keeps the
            // list open, so Cancel still closes it as rejected.
            ClicaEntrada(janela, 6, true);
            QVERIFY(janela.isVisible());
            QTest::mouseClick(janela.BotaoCancelar(), Qt::LeftButton);
            QCOMPARE(janela.result(), int(QDialog::Rejected));
        });
        QCOMPARE(abertos_, std::vector<fs::path>{Documentos() / "LEIAUTE NORVA BLOCOS K L.PDF"});
    }

    void documentoAusenteENomeadoPeloCaminho() {
        // The document of entry 4 is removed before the list opens.
        fs::remove(Documentos() / "LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF");
        AbreLista([&](FormListaLeiautes& janela) {
            ClicaEntrada(janela, 4);
            QTest::mouseClick(janela.BotaoOk(), Qt::LeftButton);
        });
        // Nothing is opened; the single message names the missing file by its full path.
        QVERIFY(abertos_.empty());
        QCOMPARE(ui_->mensagens.size(), std::size_t{1});
        QCOMPARE(ui_->mensagens.front(), "Não foi possível localizar o arquivo: " +
                                             (Documentos() / "LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF").string());
    }
};

QTEST_MAIN(TesteFormListaLeiautes)
#include "test_FormListaLeiautes.moc"
