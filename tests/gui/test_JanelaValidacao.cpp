// The main window driven as a user drives it (offscreen): a type "0" road and
// a NORVA road to their summaries, "Nova Validação", cancelling a run through
// the progress window, and closing. Messages and questions go through an
// injected Qt interaction that answers from a script; the progress window is
// the real one.
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/InteracaoQt.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormProgressoValidacao.h"
#include "gui/layouts/FormSobre.h"
#include "gui/workflow/CabecalhoBandas.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/ModeloResumo.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"
#include "workflow/GradeResumo.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Root of the example files every test here reads.
const fs::path kExemplos = ZOT_EXEMPLOS;

}  // namespace

class TesteJanelaValidacao : public QObject {
    Q_OBJECT

private:
    std::optional<teste::PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }
    ModeloResumo& Modelo() { return *Janela().Resumo()->Modelo(); }
    // Reads one summary cell by its field name, so the tests do not depend on column positions.
    QString Celula(int linha, const char* campo, int papel = Qt::DisplayRole) {
        return Modelo().data(Modelo().index(linha, Modelo().Coluna(campo)), papel).toString();
    }
    // Foreground of a row's first cell: black for a finished run, red for a cancelled one.
    QColor Cor(int linha) {
        return Modelo().data(Modelo().index(linha, 0), Qt::ForegroundRole).value<QBrush>().color();
    }
    // Selects a leaf type, checks it can advance, and moves to the files page.
    void EscolheTipo(const std::string& idTipo) {
        QVERIFY(Janela().Tipos()->Seleciona(idTipo));
        QVERIFY(Janela().Tipos()->BotaoAvancar()->isEnabled());
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 1);
    }
    // The NORVA file is queued for the chooser, and the identification window's script for the
    // company the file brings.
    void AdicionaNorva() {
        ui_->arquivos = {{kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}};
        // The file's company opens in the identification window: the user
        // adds the responsible person and saves.
        ui_->roteiros.push_back(PreencheResponsavelESalva);
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QCOMPARE(Janela().Arquivos()->Arvore()->topLevelItem(0)->childCount(), 1);
    }
    // Validation needs the button enabled, and it ends on the summary page.
    void Valida() {
        QVERIFY(Janela().Arquivos()->BotaoValidar()->isEnabled());
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
    }

private slots:
    // Builds the program without a preset type; an empty result from the helper fails the test.
    void init() { QVERIFY(!teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, std::nullopt).empty()); }

    // Closing the window asks a question, so answers a test left unused are dropped first; then
    // the members go in the reverse order of their construction.
    void cleanup() {
        if (programa_ && Janela().isVisible()) {
            ui_->respostas.clear();
            Janela().close();
        }
        programa_.reset();
        dm_.reset();
        ui_.reset();
        pasta_.reset();
    }

    void abreNaPaginaDosTipos() {
        QCOMPARE(Janela().windowTitle(), QString("Zotária - ZOT (Versão 3.2.2)"));
        QCOMPARE(Janela().Paginas()->currentIndex(), 0);
        // Nothing has been validated yet, so there is nothing to start again.
        QVERIFY(!Janela().BotaoLateral("Nova Validação")->isEnabled());
        // The authority's button only in authority-receipt mode.
        QVERIFY(Janela().BotaoLateral("Conferir Recibo")->isHidden());
        QVERIFY(Janela().Tipos()->Arvore()->topLevelItemCount() > 0);
        // A group node cannot be chosen.
        const std::string grupo = "NORVA004";
        // A group can be selected in the tree, but only a leaf type lets the user advance.
        QVERIFY(Janela().Tipos()->Seleciona(grupo));
        QVERIFY(!Janela().Tipos()->BotaoAvancar()->isEnabled());
        QCOMPARE(TFormSobre::LinhaVersao(), QString("Versão 3.2.2 (2015.01.23)"));
    }

    void autenticacaoDeDoisArquivos() {
        EscolheTipo("AUTENTICA$ARQ");
        PaginaArquivos& arquivos = *Janela().Arquivos();
        // Type "0" relabels the files page's buttons for adding plain files and folders.
        QCOMPARE(arquivos.BotaoTabelas()->text(), QString("Adic. Arquivos"));
        QCOMPARE(arquivos.BotaoPeriodo()->text(), QString("Adic. Pastas"));
        QCOMPARE(arquivos.BotaoPeriodo()->toolTip(), QString("Adicionar arquivos existentes em pastas e subpastas"));
        QVERIFY(arquivos.BotaoPeriodo()->isEnabled());
        QCOMPARE(arquivos.BotaoValidar()->text(), QString("Prosseguir"));
        QVERIFY(!arquivos.BotaoValidar()->isEnabled());

        const fs::path a = kExemplos / "0-autenticacao/arquivo_001.bin";
        const fs::path b = kExemplos / "0-autenticacao/documento_002.txt";
        // Both files come back from one chooser, as one multiple selection.
        ui_->arquivos = {{a, b}};
        QTest::mouseClick(arquivos.BotaoTabelas(), Qt::LeftButton);
        QCOMPARE(arquivos.Arvore()->topLevelItem(0)->childCount(), 2);
        Valida();

        QCOMPARE(Modelo().rowCount(), 2);
        // The summary shows the path in normalised form.
        QCOMPARE(Celula(0, "NOME_RESUMIDO"), QString::fromStdString(a.lexically_normal().string()));
        QCOMPARE(Celula(0, "TAMANHO"), QString::fromStdString(FormataMilhar(fs::file_size(a))));
        // The digest is shown as four groups of eight hex characters joined by three dashes, 35
        // characters in all, as the receipt hashes in these tests show.
        QCOMPARE(Celula(1, "HASH").size(), 35);  // grouped by "-"
        const QTableView& grade = *Janela().Resumo()->Grade();
        // A type "0" run has no content or line count, so those columns are hidden and only the
        // "Identificação" band shows.
        QVERIFY(grade.isColumnHidden(Modelo().Coluna("CONTEUDO")));
        QVERIFY(grade.isColumnHidden(Modelo().Coluna("QTD_LINHAS")));
        QVERIFY(!grade.isColumnHidden(Modelo().Coluna("TAMANHO")));
        QCOMPARE(Janela().Resumo()->Bandas()->BandasVisiveis(), QStringList{"Identificação"});
        QVERIFY(Janela().BotaoLateral("Nova Validação")->isEnabled());
    }

    void norvaValidadoENovaValidacao() {
        EscolheTipo("NORVA004$CTB");
        QCOMPARE(Janela().Arquivos()->BotaoValidar()->text(), QString("Validar arquivo(s)"));
        QVERIFY(!Janela().Arquivos()->BotaoPeriodo()->isEnabled());
        AdicionaNorva();  // the company comes from the file: the question is answered Yes
        // Exactly one question, about updating the company's identification from the file; it is
        // answered Yes.
        QCOMPARE(ui_->perguntas.size(), std::size_t{1});
        QVERIFY(ui_->perguntas.front().starts_with("Atualizar os dados de Identificação da Empresa"));
        QVERIFY(dm_->empresa());
        QCOMPARE(dm_->empresa()->CNPJ, std::string("12345678000195"));
        // The contact name comes from the identification window's script, not from the file.
        QCOMPARE(dm_->empresa()->Contato_Nome, std::string("FERNANDA"));
        QCOMPARE(Janela().CnpjContribuinte()->text(), QString("12.345.678/0001-95"));
        Valida();

        QCOMPARE(ui_->Quantas(ui_->mensagens, "Validação concluída!"), 1L);
        // The progress window is gone once the run has finished.
        QVERIFY(!ui_->Progresso());  // closed by the run
        QCOMPARE(Modelo().rowCount(), 1);
        QCOMPARE(Celula(0, "CONTEUDO"), QString("CTB"));
        QCOMPARE(Celula(0, "QTD_LINHAS"), QString("91"));
        QCOMPARE(Celula(0, "QTD_ERROS"), QString("0"));
        QCOMPARE(Celula(0, "CANCELOU"), QString("Não"));
        QCOMPARE(Cor(0), QColor(Qt::black));
        QCOMPARE(Janela().Resumo()->Bandas()->BandasVisiveis(),
                 (QStringList{"Identificação", "Período", "Resultado"}));
        // The run's temporary database exists while its summary is shown.
        const fs::path base = Celula(0, "BASE_DADOS").toStdString();
        QVERIFY(fs::exists(base));

        QTest::mouseClick(Janela().BotaoLateral("Nova Validação"), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 0);
        QCOMPARE(Janela().Arquivos()->Arvore()->topLevelItemCount(), 0);
        // "Nova Validação" returns to the types page, clears the files and deletes the database.
        QVERIFY(!fs::exists(base));  // the temporary database went
    }

    void cancelarPeloProgresso() {
        EscolheTipo("NORVA004$CTB");
        AdicionaNorva();
        // Questions asked before the run, such as the identification one, are left out of the
        // comparison below.
        const std::size_t perguntasAntes = ui_->perguntas.size();
        // The first request is answered No and the run goes on; the second Yes.
        ui_->respostas = {false, true};
        ui_->cliquesCancelar = 2;
        Valida();

        const std::vector<std::string> feitas(ui_->perguntas.begin() + static_cast<long>(perguntasAntes),
                                              ui_->perguntas.end());
        QCOMPARE(feitas, (std::vector<std::string>{"Cancelar Validação?", "Cancelar Validação?"}));
        QCOMPARE(ui_->tituloProgresso, QString("Validação de Arquivos"));
        // The progress window stays on top without being modal.
        QVERIFY(ui_->progressoNoTopo);
        QVERIFY(!ui_->progressoModal);
        QCOMPARE(ui_->Quantas(ui_->mensagens, "Validação cancelada!"), 1L);
        QVERIFY(!ui_->Progresso());
        QCOMPARE(Modelo().rowCount(), 1);
        QCOMPARE(Celula(0, "CANCELOU"), QString("Sim"));
        // A cancelled run's row is marked "Sim" and drawn in red.
        QCOMPARE(Cor(0), QColor(Qt::red));
    }

    void fecharPerguntaAntes() {
        // Answering No to "Fechar o programa?" keeps the window open; the second close, answered
        // Yes, closes it.
        ui_->respostas = {false};
        Janela().close();
        QVERIFY(Janela().isVisible());
        QCOMPARE(ui_->perguntas.back(), std::string("Fechar o programa?"));
        ui_->respostas = {true};
        Janela().close();
        QVERIFY(!Janela().isVisible());
    }
};

QTEST_MAIN(TesteJanelaValidacao)
#include "test_JanelaValidacao.moc"
