// "Transmissão de Arquivos" on the main road (offscreen): January 2023 of
// fiscal documents (NTX15$DOCFIS) validated and saved as Original through
// the windows, then sent through the stand-in transmission program
// installed into the test's folder, its receipt checked and previewed; and,
// without the program, the message window saying where to get it.
#include "InteracaoTeste.h"
#include "JaneiroDocfis.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/delivery/FormDlgSalvaArquivos.h"
#include "gui/delivery/PreviaRelatorio.h"
#include "gui/layouts/FormExibeResumo.h"
#include "gui/transmission/FormEnvioTrelix.h"
#include "gui/transmission/FormMsgTrelix.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <set>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// This is the expected base name of the transmission file. It lies in Gravadas as .dec after the
// save, and in Transmitidas as .dec plus .REC after sending.
const std::string kNome = "12345678000195-ZOT-01-202301-ORIGI";

// The stand-in transmission program installed by its installer into
// `pasta`, its installation record in the configuration folder
// `configuracao`, which XDG_CONFIG_HOME names.
bool InstalaTrelix(const fs::path& pasta, const fs::path& configuracao) {
    // The last argument of setenv is 1, so any earlier value is overwritten. The program looks for
    // its install record under this folder, so it must be set before the window that searches for
    // it opens. cleanup unsets it again.
    setenv("XDG_CONFIG_HOME", configuracao.c_str(), 1);
    // ZOT_FONTES and ZOT_CONSTRUCAO are joined to the literals at compile time, so both must be
    // defined as quoted strings. The script's output is discarded, and only a zero exit status
    // counts as success.
    const std::string comando = "sh '" ZOT_FONTES "/platform/korvo21/instala.sh' '" ZOT_CONSTRUCAO "' '" +
                                pasta.string() + "' >/dev/null";
    return std::system(comando.c_str()) == 0;
}

QStringList Linha(QTableWidget* grade, int linha) {
    QStringList textos;
    // This expects every cell of the row to hold an item, since the text is read from each one.
    for (int c = 0; c < grade->columnCount(); ++c) textos << grade->item(linha, c)->text();
    return textos;
}

QStringList Cabecalho(QTableWidget* grade) {
    QStringList textos;
    // Like Linha, this expects every column to have a header item.
    for (int c = 0; c < grade->columnCount(); ++c) textos << grade->horizontalHeaderItem(c)->text();
    return textos;
}

}  // namespace

// setenv changes the whole process environment, which is why cleanup unsets XDG_CONFIG_HOME before
// the next slot runs.
class TesteFormEnvioTrelix : public QObject {
    Q_OBJECT

private:
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;
    fs::path home_;

    JanelaValidacao& Janela() { return programa_->Janela(); }

    // January 2023 validated, its totals confirmed and saved as Original.
    void SalvaJaneiroOriginal() {
        QVERIFY(AdicionaJaneiroDocfis(*ui_, Janela()));
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        // Two scripts are queued in the order their dialogs open. The first serves the totals
        // window and the second the save dialog, where Original is chosen before OK.
        ui_->roteiros.push_back([](QDialog& d) {
            auto& totais = static_cast<FormExibeResumo&>(d);
            QTest::mouseClick(totais.CheckConfirma(), Qt::LeftButton);
            QTest::mouseClick(totais.BotaoConfirmar(), Qt::LeftButton);
        });
        QTest::mouseClick(Janela().Resumo()->BotaoConfirmarTotais(), Qt::LeftButton);
        ui_->roteiros.push_back([](QDialog& d) {
            auto& salvar = static_cast<FormDlgSalvaArquivos&>(d);
            QTest::mouseClick(salvar.Opcao(FormaEntrega::Original), Qt::LeftButton);
            QTest::mouseClick(salvar.BotaoOk(), Qt::LeftButton);
        });
        QTest::mouseClick(Janela().Resumo()->BotaoSalvar(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        // Exactly one .dec in Gravadas shows the save finished before the send window is opened.
        QCOMPARE(NomesEm(home_ / "Trelix/Gravadas"), (std::set<std::string>{kNome + ".dec"}));
        ui_->mensagens.clear();
    }

private slots:
    void init() {
        home_ = teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, teste::EmpresaDeTeste("MARIA SOUZA"));
        QVERIFY(!home_.empty());
    }

    void cleanup() {
        unsetenv("XDG_CONFIG_HOME");
        teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_);
    }

    void enviaEConfereORecibo() {
        // Both the install folder and the config folder sit in the test's temporary folder, so
        // cleanup removes them.
        QVERIFY(InstalaTrelix(pasta_->caminho() / "trelix", pasta_->caminho() / "config"));
        SalvaJaneiroOriginal();
        if (QTest::currentTestFailed()) return;
        const fs::path transmitidas = home_ / "Trelix/Transmitidas";
        int paginas = 0;
        // paginas and transmitidas are captured by reference. That works because the script runs
        // inside the click on "Transmitir via Internet" below.
        ui_->roteiros.push_back([&](QDialog& d) {
            auto* janela = qobject_cast<FormEnvioTrelix*>(&d);
            QVERIFY(janela);
            QCOMPARE(janela->windowTitle(), QString("Transmissão de Arquivos"));
            QCOMPARE(janela->Abas()->tabText(0), QString("Transmitir Arquivo"));
            QCOMPARE(janela->Abas()->tabText(1), QString("Emissão de Recibo"));
            const FormEnvioTrelix::Aba& envio = janela->Envio();
            QVERIFY(envio.padrao->isChecked());
            QCOMPARE(envio.pasta->text(), QString::fromStdString((home_ / "Trelix/Gravadas").string()));
            QCOMPARE(Cabecalho(envio.grade), (QStringList{"CNPJ Estabelecimento", "Período", "Conteúdo", "O/R",
                                                          "Data/Hora Geração", "Nome do Arquivo"}));
            QCOMPARE(envio.grade->rowCount(), 1);
            QStringList linha = Linha(envio.grade, 0);
            QCOMPARE(linha.at(4).size(), 20);  // "dd/mm/aaaa  hh:nn:ss", the time of the save
            // Dropping the time column leaves five fixed texts that can be compared exactly.
            linha.removeAt(4);
            QCOMPARE(linha, (QStringList{"12.345.678/0001-95", "01/2023", "Doc. Fiscais QUALTO", "O",
                                         QString::fromStdString(kNome + ".dec")}));
            QVERIFY(envio.botao->isEnabled());

            // Sending moves both files out of Gravadas into Transmitidas, adds the .REC, empties
            // the table and disables the button. The single message is the success message.
            QTest::mouseClick(envio.botao, Qt::LeftButton);
            QCOMPARE(ui_->mensagens.size(), 1u);
            QVERIFY2(ui_->mensagens[0].find("recebido com sucesso") != std::string::npos, ui_->mensagens[0].c_str());
            QCOMPARE(envio.grade->rowCount(), 0);
            QVERIFY(!envio.botao->isEnabled());
            QCOMPARE(NomesEm(transmitidas), (std::set<std::string>{kNome + ".dec", kNome + ".REC"}));
            QVERIFY(NomesEm(home_ / "Trelix/Gravadas").empty());

            // Switching to tab 1 shows the receipt page, which lists the files from Transmitidas.
            janela->Abas()->setCurrentIndex(1);
            const FormEnvioTrelix::Aba& recibo = janela->Recibo();
            QVERIFY(recibo.padrao->isChecked());
            QCOMPARE(recibo.pasta->text(), QString::fromStdString(transmitidas.string()));
            QCOMPARE(Cabecalho(recibo.grade).at(4), QString("Data/Hora Recepção"));
            QCOMPARE(recibo.grade->rowCount(), 1);
            QCOMPARE(recibo.grade->item(0, 5)->text(), QString::fromStdString(kNome + ".REC"));
            // The preview opens from inside this window, so its script is queued here, just before
            // the click on the receipt button. It only records the page count for the check after
            // the outer click.
            ui_->roteiros.push_back([&paginas](QDialog& p) {
                auto* previa = qobject_cast<PreviaRelatorio*>(&p);
                QVERIFY(previa);
                paginas = previa->Paginas();
            });
            QTest::mouseClick(recibo.botao, Qt::LeftButton);
            // Closing the window ends its modal run, so the outer click returns and the checks
            // below can run.
            QTest::mouseClick(janela->BotaoFechar(), Qt::LeftButton);
        });
        QTest::mouseClick(Janela().BotaoLateral("Transmitir via Internet"), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        // The signature checked: no message, and the preview drawn.
        QCOMPARE(ui_->mensagens.size(), 1u);
        // The message count still being 1 shows the receipt step added no message of its own.
        QCOMPARE(paginas, 2);
    }

    void semOProgramaAJanelaDeMensagem() {
        const fs::path configuracao = pasta_->caminho() / "config";
        // This config folder holds no install record, so the program is not found and the message
        // window comes up first. The send window still opens afterwards, with an empty table.
        setenv("XDG_CONFIG_HOME", configuracao.c_str(), 1);
        QString texto, link;
        ui_->roteiros.push_back([&](QDialog& d) {
            auto* mensagem = qobject_cast<FormMsgTrelix*>(&d);
            QVERIFY(mensagem);
            QCOMPARE(mensagem->windowTitle(), QString("Transmitir via Internet"));
            texto = mensagem->Texto();
            link = mensagem->Link()->text();
            QTest::mouseClick(mensagem->BotaoOk(), Qt::LeftButton);
        });
        // This second script is only used after OK closes the message window.
        ui_->roteiros.push_back([](QDialog& d) {
            auto* janela = qobject_cast<FormEnvioTrelix*>(&d);
            QVERIFY(janela);
            QCOMPARE(janela->Envio().grade->rowCount(), 0);
        });
        QTest::mouseClick(Janela().BotaoLateral("Transmitir via Internet"), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QVERIFY(ui_->mensagens.empty());
        QCOMPARE(link, QString("<a href=\"https://www.ofz.gov.br/trelix\">https://www.ofz.gov.br/trelix</a>"));
        // The expected text inserts the config folder at %1, so it matches the path set at the top
        // of this test.
        QCOMPARE(texto,
                 QString("A transmissão  do  arquivo  via Internet deve ser  feita  com a utilização da versão "
                         "atualizada do programa Trelix.\n"
                         "Para  ter  acesso  à  página  da  OFZ  na Internet e buscar a cópia do programa Trelix "
                         "(download) clicar aqui: https://www.ofz.gov.br/trelix\n"
                         "Utilizar a função Transmissão via Internet do menu Documentos para  enviar  o  arquivo  "
                         "e  obter  o  recibo  de  entrega  que  será gravado  no  disquete  utilizado  na  "
                         "transmissão  ou  na  pasta  do documento  contida  em Trelix/Transmitidas localizada no "
                         "diretório onde foi instalado o programa.\n"
                         "O registro de instalação do Trelix não foi encontrado (%1/tre-lo.ini, /etc/tre-lo.ini).\n"
                         "Neste sistema o programa de transmissão é encontrado pelo arquivo tre-lo.ini (seção "
                         "Tre-Lo, chave Path, a pasta da biblioteca libkorvo21.so) na pasta de configuração do "
                         "usuário (~/.config) ou em /etc. Para instalar o substituto do Trelix que acompanha o ZOT, "
                         "execute platform/korvo21/instala.sh (após compilar o programa).")
                     .arg(QString::fromStdString(configuracao.string())));
    }
};

QTEST_MAIN(TesteFormEnvioTrelix)
#include "test_FormEnvioTrelix.moc"
