// "Conferência de Hash do Recibo de Entrega", opened by the main window's
// "Conferir Recibo" in the authority's mode as an officer opens it
// (offscreen), on the files the command line saved for delivery from the
// fiscal-document example: the general hash printed on that receipt, the
// list's context menu and footer, the folder remembered from one opening to
// the next, a file that cannot be read, and the hashing cancelled.
#include "InteracaoTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaCli.h"
#include "app/Configuracao.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/delivery/FormDlgConfereRecibo.h"
#include "gui/workflow/JanelaValidacao.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Column indices of the file list, in the order its header shows.
enum { kNome, kTamanho, kDtHora, kHash };
// Button ids used with Marca in the file-type and version choices.
constexpr int kNtx15 = 1;
constexpr int kVersao320 = 0;

// The cell must hold an item, since its text is read without a check.
QString Texto(const QTableWidget& lista, int linha, int coluna) { return lista.item(linha, coluna)->text(); }

// Clicks an item of a choice on its round mark, as the mouse does.
void Marca(QButtonGroup* escolha, int item) {
    // The click lands 8 pixels in, at mid-height, so it hits the round mark. On a mismatch
    // QCOMPARE records the failure and returns from Marca.
    QAbstractButton* botao = escolha->button(item);
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(8, botao->height() / 2));
    QCOMPARE(escolha->checkedId(), item);
}

}  // namespace

// Every test runs its own program on a fresh copy of the built folder, set up in init and torn
// down in cleanup. The delivery files are saved just once, in initTestCase, and listed from there.
class TesteFormDlgConfereRecibo : public QObject {
    Q_OBJECT

private:
    // The files of the example saved for delivery, once for every test.
    std::optional<PastaTemporaria> entrega_;
    // The saved folder lives under entrega_'s home, which outlives every test until
    // cleanupTestCase.
    fs::path gravados_;
    // Declared in the order of creation. cleanup releases them in reverse because the data module
    // holds the interaction and the program holds both.
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    // "Conferir Recibo" with a script for the window.
    void Abre(std::function<void(FormDlgConfereRecibo&)> roteiro) {
        // The wrapper checks that the opened dialog really is the receipt window. A failing
        // QVERIFY leaves only the lambda, yet the failure is still recorded.
        ui_->roteiros.push_back([roteiro](QDialog& d) {
            auto* janela = qobject_cast<FormDlgConfereRecibo*>(&d);
            QVERIFY(janela);
            roteiro(*janela);
        });
        // The side button must be visible inside the main window, in the mode set by the ZOT.INI
        // entry that init writes.
        QPushButton* conferir = programa_->Janela().BotaoLateral("Conferir Recibo");
        QVERIFY(conferir->isVisibleTo(&programa_->Janela()));
        QTest::mouseClick(conferir, Qt::LeftButton);
        // An empty script queue proves the window opened and consumed its script.
        QVERIFY(ui_->roteiros.empty());
    }

    // The NTX15 type chosen and the saved folder listed.
    void ListaGravados(FormDlgConfereRecibo& janela) {
        Marca(janela.TiposArquivo(), kNtx15);
        // The folder chooser's answer is queued before the click that asks for it.
        ui_->pastas = {gravados_};
        QTest::mouseClick(janela.BotaoSelPastas(), Qt::LeftButton);
        // The saved delivery folder holds 10 files.
        QCOMPARE(janela.Lista()->rowCount(), 10);
    }

private slots:
    void initTestCase() {
        entrega_.emplace();
        const fs::path home = entrega_->caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home, fs::copy_options::recursive);
        // First the company record is saved, then the example is validated and saved for delivery,
        // with --sim answering the questions.
        const Saida empresa = RodaPrograma(home, entrega_->caminho(),
                                           "empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP "
                                           "--contato-nome 'Maria Souza' --contato-cpf 52998224725");
        QCOMPARE(empresa.status, 0);
        const Saida salva = RodaPrograma(
            home, entrega_->caminho(),
            "--sim validar --tipo 'NTX15$DOCFIS' "
            "--tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt' "
            "--tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
            "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
            "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 --salvar entrega");
        QVERIFY2(salva.status == 0, salva.erros.c_str());
        // The command line saves into a folder named from the type, the CNPJ and the period.
        gravados_ = home / "Gravados" / "NTX15DF-12345678000195-202301";
    }

    void cleanupTestCase() { entrega_.reset(); }

    // A fresh home for each test, so a folder remembered in one test cannot leak into the next.
    // ZOT.INI is loaded only if it exists, then REC_AUTENTICACAO is written before the program
    // starts.
    void init() {
        pasta_.emplace();
        const fs::path home = pasta_->caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home, fs::copy_options::recursive);
        ArquivoConfiguracao ini(home / "ZOT.INI");
        if (ini.Existe()) QVERIFY(ini.Carrega());
        ini.Escreve("GERAL", "REC_AUTENTICACAO", "6173");
        QVERIFY(ini.Grava());
        ui_.emplace();
        dm_.emplace(*ui_, home);
        QVERIFY(dm_->DataModuleCreate());
        programa_.emplace(*dm_, *ui_);
        QVERIFY(programa_->Inicia());
        programa_->Janela().show();
    }

    // Reverse order of creation, as noted at the members.
    void cleanup() {
        programa_.reset();
        dm_.reset();
        ui_.reset();
        pasta_.reset();
    }

    void pastaGravadaDaOHashGeralDoRecibo() {
        Abre([&](FormDlgConfereRecibo& janela) {
            QCOMPARE(janela.windowTitle(), QString("Conferência de Hash do Recibo de Entrega"));
            QCOMPARE(janela.TiposArquivo()->buttons().size(), 4);
            QCOMPARE(janela.TiposArquivo()->button(0)->text(),
                     QString("NORVA - Arquivos gerados de acordo com o Norvário"));
            QCOMPARE(janela.TiposArquivo()->button(3)->text(), QString("OUTROS - Arquivos não submetidos à validação"));
            // No type is chosen at first, so choosing files, choosing folders and hashing are all
            // disabled.
            QCOMPARE(janela.TiposArquivo()->checkedId(), -1);
            QCOMPARE(janela.Versoes()->checkedButton()->text(), QString("Outras Versões"));
            QVERIFY(!janela.BotaoSelArquivos()->isEnabled());
            QVERIFY(!janela.BotaoSelPastas()->isEnabled());
            QVERIFY(!janela.BotaoGerarHash()->isEnabled());
            QCOMPARE(janela.Rodape()->text(), QString("0 arquivo(s)"));

            ListaGravados(janela);
            const QTableWidget& lista = *janela.Lista();
            QCOMPARE(lista.horizontalHeaderItem(kTamanho)->text(), QString("Tamanho (bytes)"));
            QCOMPARE(lista.horizontalHeaderItem(kDtHora)->text(), QString("Dt/Hora Mod."));
            QCOMPARE(Texto(lista, 0, kNome),
                     QString::fromStdString((gravados_ / "ZOT-NTX15DF-12345678000195-202301-NFCB.fmt").string()));
            QCOMPARE(Texto(lista, 1, kTamanho), QString("1701"));
            // Twenty characters: the date, two spaces and the time.
            QCOMPARE(Texto(lista, 1, kDtHora).size(), 20);  // "dd/mm/yyyy  hh:nn:ss"
            QCOMPARE(lista.currentRow(), 0);
            QCOMPARE(janela.Rodape()->text(), QString("10 arquivo(s)"));
            // The hash column and the general-hash panel stay hidden until hashes are generated.
            QVERIFY(lista.isColumnHidden(kHash));
            QVERIFY(janela.PainelHashGeral()->isHidden());

            QTest::mouseClick(janela.BotaoGerarHash(), Qt::LeftButton);
            QVERIFY(!lista.isColumnHidden(kHash));
            QCOMPARE(Texto(lista, 9, kNome).right(8), QString("UNID.txt"));
            // Row 9 is the UNID table; its hash is compared again in arquivoIlegivelDizPorQue.
            QCOMPARE(Texto(lista, 9, kHash), QString("b083f7c9-fc317f80-2ba9a8a6-70f338d6"));
            QVERIFY(janela.PainelHashGeral()->isVisible());
            QCOMPARE(janela.HashGeral()->text(), QString("da031099-778029cc-6c73b8ec-379e43b4"));
            QVERIFY(janela.Progresso()->isHidden());

            // A receipt of version "3.2.0" prefixes the fixed-width files' "2".
            Marca(janela.Versoes(), kVersao320);
            QVERIFY(janela.PainelHashGeral()->isHidden());
            QVERIFY(lista.isColumnHidden(kHash));
            QTest::mouseClick(janela.BotaoGerarHash(), Qt::LeftButton);
            QCOMPARE(janela.HashGeral()->text(), QString("110d8c6d-9a8e3071-2f02afb5-631c95aa"));
            QTest::mouseClick(janela.BotaoFechar(), Qt::LeftButton);
            QVERIFY(!janela.isVisible());
        });
        QVERIFY(ui_->mensagens.empty());
    }

    void menuDeContextoExcluiEORodapeConta() {
        Abre([&](FormDlgConfereRecibo& janela) {
            ListaGravados(janela);
            QTest::mouseClick(janela.BotaoGerarHash(), Qt::LeftButton);
            QTableWidget& lista = *janela.Lista();
            // The list's own actions serve as its context menu.
            QCOMPARE(lista.actions(), (QList<QAction*>{janela.AcaoExcluirLinha(), janela.AcaoExcluirTodos()}));
            QCOMPARE(janela.AcaoExcluirLinha()->text(), QString("Excluir Linha"));
            QCOMPARE(janela.AcaoExcluirTodos()->text(), QString("Excluir Todos"));

            // After row 2 is deleted, the next file moves up. The general hash is dropped while
            // the hash column stays.
            lista.setCurrentCell(2, kNome);
            janela.AcaoExcluirLinha()->trigger();
            QCOMPARE(lista.rowCount(), 9);
            QCOMPARE(Texto(lista, 2, kNome).right(8), QString("NFIT.txt"));
            QCOMPARE(janela.Rodape()->text(), QString("9 arquivo(s)"));
            QVERIFY(janela.PainelHashGeral()->isHidden());  // the set changed
            QVERIFY(!lista.isColumnHidden(kHash));

            // An empty list disables hashing and both delete actions.
            janela.AcaoExcluirTodos()->trigger();
            QCOMPARE(lista.rowCount(), 0);
            QCOMPARE(janela.Rodape()->text(), QString("0 arquivo(s)"));
            QVERIFY(lista.isColumnHidden(kHash));
            QVERIFY(!janela.BotaoGerarHash()->isEnabled());
            QVERIFY(!janela.AcaoExcluirLinha()->isEnabled());
            QVERIFY(!janela.AcaoExcluirTodos()->isEnabled());
        });
    }

    // The first opening starts the chooser at an empty path and the second at gravados_, so the
    // folder is remembered within one program run. The second chooser has no answer queued and is
    // cancelled.
    void pastaLembradaDeUmaAberturaAOutra() {
        Abre([&](FormDlgConfereRecibo& janela) { ListaGravados(janela); });
        Abre([&](FormDlgConfereRecibo& janela) {
            QCOMPARE(janela.Lista()->rowCount(), 0);
            Marca(janela.TiposArquivo(), kNtx15);
            QTest::mouseClick(janela.BotaoSelPastas(), Qt::LeftButton);  // cancelled
        });
        QCOMPARE(ui_->pastasIniciais, (std::vector<fs::path>{fs::path(), gravados_}));
    }

    void arquivoIlegivelDizPorQue() {
        // The file is listed and then removed before hashing, so opening it fails.
        const fs::path some = pasta_->Arquivo("midia/some.txt", "x");
        Abre([&](FormDlgConfereRecibo& janela) {
            Marca(janela.TiposArquivo(), kNtx15);
            ui_->arquivos = {{gravados_ / "ZOT-NTX15DF-12345678000195-202301-UNID.txt", some}};
            QTest::mouseClick(janela.BotaoSelArquivos(), Qt::LeftButton);
            fs::remove(some);
            QTest::mouseClick(janela.BotaoGerarHash(), Qt::LeftButton);
            QCOMPARE(Texto(*janela.Lista(), 0, kHash), QString("b083f7c9-fc317f80-2ba9a8a6-70f338d6"));
            // The unreadable file gets no hash and there is no general hash. Hashing stays enabled
            // for a retry, and exactly one message gives the system's reason.
            QCOMPARE(Texto(*janela.Lista(), 1, kHash), QString());
            QVERIFY(janela.PainelHashGeral()->isHidden());
            QVERIFY(janela.BotaoGerarHash()->isEnabled());
        });
        QCOMPARE(ui_->mensagens,
                 std::vector<std::string>{"Não foi possível abrir o arquivo " + some.string() +
                                          ": Arquivo ou pasta não encontrado"});
    }

    // While the hashes are computed the window answers: "Cancelar" stops
    // them and the window stays; closing it stops them and closes it.
    void calculoCanceladoOuJanelaFechada() {
        // Once with "Cancelar" and once with the window closed.
        for (const bool fecha : {false, true}) {
            bool duranteCalculo = false;
            Abre([&](FormDlgConfereRecibo& janela) {
                ListaGravados(janela);
                // The zero-delay timer fires only when events are processed, which must happen
                // while the hashes are being computed for duranteCalculo to become true.
                QTimer::singleShot(0, &janela, [&] {
                    duranteCalculo = janela.EmCalculo() && janela.Progresso()->isVisible() &&
                                     !janela.BotaoSelPastas()->isEnabled() && !janela.BotaoGerarHash()->isEnabled() &&
                                     !janela.AcaoExcluirTodos()->isEnabled();
                    // reject closes the window mid-calculation.
                    if (fecha) janela.reject();
                    else QTest::mouseClick(janela.BotaoCancelar(), Qt::LeftButton);
                });
                QTest::mouseClick(janela.BotaoGerarHash(), Qt::LeftButton);
                // The click returns only after the calculation has stopped either way; no hash is
                // kept and the controls come back.
                QVERIFY(!janela.EmCalculo());
                QCOMPARE(janela.isVisible(), !fecha);
                QVERIFY(janela.PainelHashGeral()->isHidden());
                QCOMPARE(Texto(*janela.Lista(), 0, kHash), QString());
                QVERIFY(janela.BotaoCancelar()->isHidden());
                QVERIFY(janela.BotaoGerarHash()->isEnabled());
            });
            // The message names which run failed.
            QVERIFY2(duranteCalculo, fecha ? "fechada" : "cancelada");
        }
        QVERIFY(ui_->mensagens.empty());
    }
};

// QTEST_MAIN creates the application and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TesteFormDlgConfereRecibo)
#include "test_FormDlgConfereRecibo.moc"
