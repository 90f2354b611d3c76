// The summary page's "Recibo de Entrega" and "Outros Relatórios" driven as a
// user drives them (offscreen): the information dialog, the print preview
// (its pages, and "Salvar PDF" read back with pdftotext), the report choice
// of a NORVA file with each of its reports, the messages text file's
// suggested name, and the officer's window before an authority receipt.
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "TextoPdf.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/delivery/FormDlgSelecionaRelatorio.h"
#include "gui/delivery/FormInformacoesRelatorio.h"
#include "gui/delivery/PreviaRelatorio.h"
#include "gui/identification/FormServidorOFZ.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

#include <cstdio>
#include <fstream>
#include <memory>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Root of the example files the reports are built from.
const fs::path kExemplos = ZOT_EXEMPLOS;

// pdftotext ends each page with a form feed, so counting form feeds gives the page count.
long Paginas(const std::string& textoPdf) { return std::count(textoPdf.begin(), textoPdf.end(), '\f'); }

std::vector<std::string> Linhas(const fs::path& arquivo) {
    // Read in binary so each line keeps its '\r', which the header comparison expects.
    std::ifstream entrada(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(entrada, l);) linhas.push_back(l);
    return linhas;
}

}  // namespace

class TesteRelatoriosResumo : public QObject {
    Q_OBJECT

private:
    std::optional<PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;
    // Kept so that the program can be restarted on the same home after ZOT.INI changes.
    fs::path home_;

    JanelaValidacao& Janela() { return programa_->Janela(); }
    PaginaResumo& Resumo() { return *Janela().Resumo(); }

    // Adds the files through the chooser and validates. It clears the run's messages so that each
    // test sees only the ones its reports give.
    void Valida(const char* tipo, std::vector<fs::path> arquivos, bool empresaDoArquivo) {
        QVERIFY(Janela().Tipos()->Seleciona(tipo));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        ui_->arquivos = {std::move(arquivos)};
        // A NORVA file's company opens in the identification window.
        if (empresaDoArquivo) ui_->roteiros.push_back(PreencheResponsavelESalva);
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QTest::mouseClick(Janela().Arquivos()->BotaoValidar(), Qt::LeftButton);
        QCOMPARE(Janela().Paginas()->currentIndex(), 2);
        ui_->mensagens.clear();  // the run's own
    }

    // The company of the examples, for a type "0" validation.
    void IdentificaEmpresa() {
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "PAPELARIA MODELO";
        e.UF = "SP";
        e.Contato_Nome = "MARIA SOUZA";
        e.Contato_Cpf = "52998224725";
        // Type "0" files bring no company, so one is set on the form and the window is refreshed
        // to show it.
        programa_->Form().empresa() = e;
        Janela().Atualiza();
    }

    // A preview script: checks its pages and saves them as PDF to `pdf`.
    std::function<void(QDialog&)> SalvaPrevia(const fs::path& pdf, int paginas, int* vistas = nullptr) {
        // Captures by value, so the script keeps working after this call returns. It checks the
        // report's page count against the preview widget's, queues the PDF path for the save
        // dialog, saves, and rejects the preview to close it.
        return [this, pdf, paginas, vistas](QDialog& dialogo) {
            auto* previa = qobject_cast<PreviaRelatorio*>(&dialogo);
            QVERIFY(previa);
            QCOMPARE(previa->Paginas(), paginas);
            QCOMPARE(previa->Previa()->pageCount(), paginas);
            // Optional output, letting the caller compare the preview's pages with the PDF's.
            if (vistas) *vistas = previa->Paginas();
            ui_->salvarComo.push_back(pdf);
            previa->AcaoSalvarPdf()->trigger();
            previa->reject();
        };
    }

    // A new interaction each time, then the data module and program built on it in that order,
    // ending with the window shown.
    void Inicia() {
        ui_.emplace();
        dm_.emplace(*ui_, home_);
        QVERIFY(dm_->DataModuleCreate());
        programa_.emplace(*dm_, *ui_);
        QVERIFY(programa_->Inicia());
        Janela().show();
    }

    // The program started again in the authority-receipt mode, as ZOT.INI
    // sets it.
    void IniciaModoAutoridade() {
        // Program and data module go first so the restart reads the edited file rather than the
        // state already loaded.
        programa_.reset();
        dm_.reset();
        ArquivoConfiguracao ini(home_ / "ZOT.INI");
        QVERIFY(ini.Carrega());
        // The REC_AUTENTICACAO key under GERAL turns the authority-receipt mode on.
        ini.Escreve("GERAL", "REC_AUTENTICACAO", "6173");
        QVERIFY(ini.Grava());
        Inicia();
    }

private slots:
    void init() {
        pasta_.emplace();
        home_ = pasta_->caminho() / "home";
        // Each test works on its own copy of the built home.
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        Inicia();
    }

    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    // A clean NORVA file: the information dialog, its notes in one line, the
    // preview of one page saved as PDF with the file's hash as general hash.
    void reciboDeUmArquivoNorva() {
        Valida("NORVA004$CTB", {kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}, true);
        QVERIFY(Resumo().BotaoRecibo()->isEnabled());

        // The information dialog opens first, so its script is queued before the preview's.
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto* info = qobject_cast<FormInformacoesRelatorio*>(&dialogo);
            QVERIFY(info);
            QCOMPARE(info->windowTitle(), QString("Informações do(s) arquivo(s)"));
            // The medium defaults to CD/DVD among four offered, the last being any other medium
            // the authority accepts.
            QCOMPARE(info->MeioFisico()->currentText(), QString("CD/DVD"));
            QCOMPARE(info->MeioFisico()->count(), 4);
            QCOMPARE(info->MeioFisico()->itemText(3),
                     QString("Outro meio físico aceito pela autoridade requisitante"));
            QVERIFY(info->BotaoOk()->isEnabled());
            // No medium, no OK.
            info->MeioFisico()->lineEdit()->clear();
            QVERIFY(!info->BotaoOk()->isEnabled());
            Escreve(info->MeioFisico()->lineEdit(), "Pen drive");
            QVERIFY(info->BotaoOk()->isEnabled());
            // Three lines of notes, which the PDF shows joined by spaces on one line.
            info->Informacoes()->setPlainText("Intimação nº 12/2024\nentregue na portaria\nem mãos");
            QTest::mouseClick(info->BotaoOk(), Qt::LeftButton);
        });
        const fs::path pdf = pasta_->caminho() / "recibo.pdf";
        ui_->roteiros.push_back(SalvaPrevia(pdf, 1));
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);

        QVERIFY(ui_->roteiros.empty());
        // Every dialog that opened had a script; none was left for the default answer.
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
        QCOMPARE(ui_->pedidosSalvar.at(0).first, std::string("Salvar relatório em PDF"));
        QCOMPARE(ui_->pedidosSalvar.at(0).second.filename().string(),
                 std::string("Recibo de Entrega de Arquivos Digitais.pdf"));
        QCOMPARE(ui_->mensagens, std::vector<std::string>{"Arquivo salvo"});
        const std::string texto = TextoPdf(pdf);
        QCOMPARE(Paginas(texto), 1L);
        QVERIFY(texto.find("Recibo de Entrega de Arquivos Digitais") != std::string::npos);
        // With a single file, the general hash is that file's hash.
        QVERIFY(texto.find("4ec977d4-d660ddbc-2b6eaaa7-a5a5130c") != std::string::npos);
        QVERIFY(texto.find("Pen drive") != std::string::npos);
        QVERIFY(texto.find("Intimação nº 12/2024 entregue na portaria em mãos") != std::string::npos);
    }

    // A receipt of many files breaks across pages: the preview shows as many
    // as the PDF file gets, numbered across them.
    void reciboEmVariasPaginas() {
        IdentificaEmpresa();
        const fs::path pasta = pasta_->caminho() / "entregues";
        fs::create_directory(pasta);
        std::vector<fs::path> arquivos;
        // Eighty one-line files, enough to carry the receipt over several pages.
        for (int i = 1; i <= 80; ++i) {
            arquivos.push_back(pasta / ("documento_" + std::to_string(i) + ".txt"));
            std::ofstream(arquivos.back()) << "documento " << i << "\r\n";
        }
        Valida("AUTENTICA$ARQ", arquivos, false);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            QTest::mouseClick(static_cast<FormInformacoesRelatorio&>(dialogo).BotaoOk(), Qt::LeftButton);
        });
        const fs::path pdf = pasta_->caminho() / "recibo.pdf";
        // The preview is expected to have five pages, and the PDF must match.
        ui_->roteiros.push_back(SalvaPrevia(pdf, 5));
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        const std::string texto = TextoPdf(pdf);
        QCOMPARE(Paginas(texto), 5L);
        // The footer numbers pages across the whole receipt.
        QVERIFY(texto.find("Página 5 de 5") != std::string::npos);
        QVERIFY(texto.find("80 arquivos") != std::string::npos);
    }

    // A PDF file that cannot be written is told, with its path.
    void pdfQueNaoPodeSerGravado() {
        Valida("NORVA004$CTB", {kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}, true);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            QTest::mouseClick(static_cast<FormInformacoesRelatorio&>(dialogo).BotaoOk(), Qt::LeftButton);
        });
        // The parent folder does not exist, so writing the PDF fails.
        const fs::path pdf = pasta_->caminho() / "nao-existe" / "recibo.pdf";
        // Its own script, since there are no pages to check; it only saves and closes.
        ui_->roteiros.push_back([this, pdf](QDialog& dialogo) {
            ui_->salvarComo.push_back(pdf);
            static_cast<PreviaRelatorio&>(dialogo).AcaoSalvarPdf()->trigger();
            dialogo.reject();
        });
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QCOMPARE(ui_->mensagens.size(), std::size_t{1});
        // The message names the failing path.
        QVERIFY(ui_->mensagens[0].starts_with("Não foi possível criar o arquivo " + pdf.string()));
        QVERIFY(!fs::exists(pdf));
    }

    // Cancel in the information dialog prints nothing.
    void reciboCanceladoNaoMostraPrevia() {
        Valida("NORVA004$CTB", {kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}, true);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            // Cancelling the information dialog ends the receipt, so no preview opens and no save
            // is asked for.
            QTest::mouseClick(static_cast<FormInformacoesRelatorio&>(dialogo).BotaoCancelar(), Qt::LeftButton);
        });
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
        QVERIFY(ui_->pedidosSalvar.empty());
    }

    // A clean NORVA file offers its summary alone.
    void relatoriosDeUmArquivoSemMensagens() {
        Valida("NORVA004$CTB", {kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}, true);
        QVERIFY(Resumo().BotaoRelatorios()->isEnabled());
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto& escolha = static_cast<FormDlgSelecionaRelatorio&>(dialogo);
            QCOMPARE(escolha.windowTitle(), QString("Emissão de Relatórios"));
            QCOMPARE(escolha.Grupo()->title(), QString("Nome do Arquivo (NORVA)"));
            QVERIFY(escolha.Rotulo()->text().endsWith("norva_004_CTB_2013.txt"));
            // With no messages, only the NORVA summary is enabled, and it is preselected.
            QVERIFY(escolha.Opcao(Relatorio::ResumoNorva)->isChecked());
            QVERIFY(escolha.Opcao(Relatorio::ResumoNorva)->isEnabled());
            QVERIFY(!escolha.Opcao(Relatorio::MsgSintetico)->isEnabled());
            QVERIFY(!escolha.Opcao(Relatorio::MsgAnalitico)->isEnabled());
            QVERIFY(!escolha.Opcao(Relatorio::ArquivoMensagens)->isEnabled());
            QTest::mouseClick(escolha.BotaoCancelar(), Qt::LeftButton);
        });
        QTest::mouseClick(Resumo().BotaoRelatorios(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
    }

    // A NORVA file with content mistakes: each report of the choice in its
    // preview, saved as PDF, and the messages text file.
    void cadaRelatorioDeUmArquivoComMensagens() {
        const fs::path norva = kExemplos / "1-norva/com-erros/conteudo_ctbfpg.txt";
        // A NORVA file with content errors, so every report has messages to show.
        Valida("NORVA004$CTBFPG", {norva}, true);
        struct Caso {
            Relatorio relatorio;
            const char* arquivo;
            const char* titulo;  // of the report, in the PDF
            const char* texto;   // something only this report shows
        };
        const Caso casos[] = {
            {Relatorio::ResumoNorva, "norva.pdf", "Resumo da Validação de Arquivo NORVA", "Registros do arquivo"},
            {Relatorio::MsgSintetico, "sintetico.pdf", "Mensagens da Validação (Sintético)",
             "Mensagens por registro, arquivo e mensagem"},
            {Relatorio::MsgAnalitico, "analitico.pdf", "Mensagens da Validação (Analítico)",
             "Mensagens por arquivo e linha"},
        };
        for (const Caso& c : casos) {
            // Taking the case by reference is enough here: the script runs within this iteration's
            // click and the queue is checked empty before the loop moves on.
            ui_->roteiros.push_back([&c](QDialog& dialogo) {
                auto& escolha = static_cast<FormDlgSelecionaRelatorio&>(dialogo);
                for (auto r : {Relatorio::ResumoNorva, Relatorio::MsgSintetico, Relatorio::MsgAnalitico,
                               Relatorio::ArquivoMensagens})
                    QVERIFY(escolha.Opcao(r)->isEnabled());
                // Picks this case's report, then OK opens its preview.
                QTest::mouseClick(escolha.Opcao(c.relatorio), Qt::LeftButton);
                QTest::mouseClick(escolha.BotaoOk(), Qt::LeftButton);
            });
            const fs::path pdf = pasta_->caminho() / c.arquivo;
            // Filled by the preview script and compared with the PDF's form feeds.
            int paginas = 0;
            ui_->roteiros.push_back(SalvaPrevia(pdf, 1, &paginas));
            QTest::mouseClick(Resumo().BotaoRelatorios(), Qt::LeftButton);
            QVERIFY2(ui_->roteiros.empty(), c.arquivo);
            const std::string texto = TextoPdf(pdf);
            QCOMPARE(Paginas(texto), static_cast<long>(paginas));
            QVERIFY2(texto.find(c.titulo) != std::string::npos, c.arquivo);
            QVERIFY2(texto.find(c.texto) != std::string::npos, c.arquivo);
        }
        QCOMPARE(ui_->dialogosSemRoteiro, 0);

        // The messages text file: suggested in the program's "Log", named
        // after the file's database.
        ui_->mensagens.clear();
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto& escolha = static_cast<FormDlgSelecionaRelatorio&>(dialogo);
            QTest::mouseClick(escolha.Opcao(Relatorio::ArquivoMensagens), Qt::LeftButton);
            QTest::mouseClick(escolha.BotaoOk(), Qt::LeftButton);
        });
        const fs::path texto = pasta_->caminho() / "mensagens.txt";
        // The save dialog's answer, queued before the chooser opens.
        ui_->salvarComo.push_back(texto);
        QTest::mouseClick(Resumo().BotaoRelatorios(), Qt::LeftButton);
        // The most recent save request: its title and the suggested path.
        const auto& [titulo, sugerido] = ui_->pedidosSalvar.back();
        QCOMPARE(titulo, std::string("Salvar arquivo de mensagens"));
        const std::string base = programa_->Form().cdsResumo_Arquivos().Linhas().at(0).BASE_DADOS;
        // Suggested inside the home's Log folder, with the database file's stem and a .txt
        // extension.
        QCOMPARE(sugerido.parent_path(), home_ / "Log");
        QVERIFY(sugerido.filename().string().ends_with(".txt"));
        QCOMPARE(sugerido.stem(), fs::path(base).stem());
        QVERIFY(fs::is_directory(home_ / "Log"));
        QCOMPARE(ui_->mensagens, std::vector<std::string>{"Arquivo salvo"});
        const auto linhas = Linhas(texto);
        // A header line and then one line per finding.
        QCOMPARE(linhas.size(), std::size_t{12});  // the header and the 11 findings
        // The CRLF line end shows as a trailing '\r' because the file was read in binary.
        QCOMPARE(linhas.front(), std::string("ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS\r"));

        // Giving up in the chooser writes nothing.
        ui_->mensagens.clear();
        // The save path queued earlier has been taken, so this time the save dialog gives nothing
        // back.
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto& escolha = static_cast<FormDlgSelecionaRelatorio&>(dialogo);
            QTest::mouseClick(escolha.Opcao(Relatorio::ArquivoMensagens), Qt::LeftButton);
            QTest::mouseClick(escolha.BotaoOk(), Qt::LeftButton);
        });
        QTest::mouseClick(Resumo().BotaoRelatorios(), Qt::LeftButton);
        QVERIFY(ui_->mensagens.empty());
    }

    // Type "0" has no other reports; in the authority mode its receipt goes
    // through the officer's window: the placeholder registration of a first
    // use is refused, Cancel prints the taxpayer's receipt, a real
    // registration the authority receipt with the officer.
    void reciboDaAutoridade() {
        // Restarted in authority mode before anything is validated.
        IniciaModoAutoridade();
        IdentificaEmpresa();
        Valida("AUTENTICA$ARQ",
               {kExemplos / "0-autenticacao/arquivo_001.bin", kExemplos / "0-autenticacao/documento_002.txt"}, false);
        QVERIFY(Resumo().BotaoRecibo()->isEnabled());
        // Type "0" has a receipt but no other reports.
        QVERIFY(!Resumo().BotaoRelatorios()->isEnabled());
        // Reused for each receipt, because the information dialog always opens before the
        // officer's window.
        auto okInformacoes = [](QDialog& dialogo) {
            QTest::mouseClick(static_cast<FormInformacoesRelatorio&>(dialogo).BotaoOk(), Qt::LeftButton);
        };

        // First use: the defaults, OK as they are: no receipt.
        ui_->roteiros.push_back(okInformacoes);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto* servidor = qobject_cast<FormServidorOFZ*>(&dialogo);
            QVERIFY(servidor);
            // First use shows the placeholder registration and the default body name.
            QCOMPARE(servidor->Matricula()->text(), QString("00000"));
            QCOMPARE(servidor->NomeOrgao()->text(), QString("OFZANIA"));
            // Typed in lower case; the window stores it in upper case, as the third receipt shows.
            Escreve(servidor->NomeServidor(), "ana souza");
            QTest::mouseClick(servidor->BotaoOk(), Qt::LeftButton);
        });
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
        // Two messages and no preview: the officer was not found in the certificate, and the
        // placeholder registration is refused.
        QCOMPARE(ui_->mensagens.size(), std::size_t{2});
        QCOMPARE(ui_->mensagens[0],
                 std::string("Não foi possível localizar os dados do servidor da OFZ no certificado digital"));
        QVERIFY(ui_->mensagens[1].starts_with(
            "A matrícula do servidor responsável (\"00000\") não é uma matrícula real"));

        // Cancel: the taxpayer's receipt.
        ui_->mensagens.clear();
        ui_->roteiros.push_back(okInformacoes);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            // Cancel in the officer's window gives the standard taxpayer receipt, without the
            // officer.
            QTest::mouseClick(static_cast<FormServidorOFZ&>(dialogo).BotaoCancelar(), Qt::LeftButton);
        });
        const fs::path contribuinte = pasta_->caminho() / "contribuinte.pdf";
        ui_->roteiros.push_back(SalvaPrevia(contribuinte, 1));
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        const std::string textoContribuinte = TextoPdf(contribuinte);
        QVERIFY(textoContribuinte.find("Recibo de Entrega de Arquivos Digitais") != std::string::npos);
        // The officer's name does not appear on the taxpayer's receipt.
        QVERIFY(textoContribuinte.find("ANA SOUZA") == std::string::npos);

        // A real registration: the authority receipt with the officer; the
        // record is written at once.
        ui_->roteiros.push_back(okInformacoes);
        ui_->roteiros.push_back([](QDialog& dialogo) {
            auto& servidor = static_cast<FormServidorOFZ&>(dialogo);
            QCOMPARE(servidor.NomeServidor()->text(), QString("ANA SOUZA"));
            // The registration takes digits only, so the letter is dropped.
            Digita(servidor.Matricula(), "12a345");
            QCOMPARE(servidor.Matricula()->text(), QString("12345"));
            QTest::mouseClick(servidor.BotaoOk(), Qt::LeftButton);
        });
        const fs::path autoridade = pasta_->caminho() / "autoridade.pdf";
        ui_->roteiros.push_back(SalvaPrevia(autoridade, 1));
        QTest::mouseClick(Resumo().BotaoRecibo(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
        QCOMPARE(ui_->dialogosSemRoteiro, 0);
        const std::string textoAutoridade = TextoPdf(autoridade);
        // The authority receipt has its own title and names the officer with the registration.
        QVERIFY(textoAutoridade.find("Recibo de Entrega de Arquivos ao Contribuinte") != std::string::npos);
        QVERIFY(textoAutoridade.find("ANA SOUZA - Matrícula 12345") != std::string::npos);
        // The general hash of the two files: MD5 of their sorted hashes.
        QVERIFY(textoAutoridade.find("bc028dca-ea19ff6a-723a8449-7f31a9ff") != std::string::npos);
        // Accepting the officer writes the record to the home folder at once.
        QVERIFY(fs::exists(home_ / "Servidor.cds"));
    }

    // The officer's window on its own: the fixed text, the record drawn and
    // edited in upper case, the question when the certificate's name differs,
    // an empty required field refused with the window open, Cancel dropping
    // the changes.
    void janelaDoServidor() {
        // The window's state edits this record in place, so the test can see what OK and Cancel
        // leave in it.
        std::optional<Servidor> registro = Servidor{"7654321", "JOSE PRADO", "DELEGACIA OFZ CENTRO"};
        int gravacoes = 0;
        // The third argument gives the certificate's name; the fourth counts the writes and
        // reports success.
        TFormServidorOFZ estado(*ui_, registro, [] { return std::string("JOSÉ PRADO FILHO"); },
                                [&gravacoes] {
                                    ++gravacoes;
                                    return Resultado::Sucesso();
                                });
        // The stored name differs from the certificate's, so FormCreate asks; No keeps the stored
        // name.
        ui_->respostas = {false};
        estado.FormCreate();
        QCOMPARE(ui_->perguntas.size(), std::size_t{1});
        QCOMPARE(ui_->perguntas[0], std::string("O Nome do servidor responsável está diferente do nome que consta no "
                                                "certificado digital (JOSÉ PRADO FILHO). Alterar?"));

        FormServidorOFZ janela(estado);
        QCOMPARE(janela.windowTitle(), QString("Servidor responsável pela autenticação dos Arquivos"));
        QCOMPARE(janela.Aviso()->text(),
                 QString("PARA EMISSÃO DE RECIBO DE ENTREGA DE ARQUIVOS PARA O CONTRIBUINTE \n"
                         "(RECIBO EMITIDO POR SERVIDOR DA OFZ), CONFIRME AS INFORMAÇÕES ABAIXO E \n"
                         "CLIQUE EM OK.   PARA EMITIR O RECIBO DE ENTREGA PADRÃO (RECIBO EMITIDO \n"
                         "PELA EMPRESA), CLIQUE EM CANCELAR."));
        QCOMPARE(janela.NomeServidor()->text(), QString("JOSE PRADO"));  // "No" kept the stored name
        QVERIFY(janela.BotaoOk()->isEnabled() && janela.BotaoCancelar()->isEnabled());

        // An empty body name is refused by OK: the dialog is not accepted, one message is shown
        // and nothing is written.
        Digita(janela.NomeOrgao(), "");
        QTest::mouseClick(janela.BotaoOk(), Qt::LeftButton);
        QCOMPARE(janela.result(), 0);
        QCOMPARE(gravacoes, 0);
        QCOMPARE(ui_->mensagens.size(), std::size_t{1});

        Digita(janela.NomeOrgao(), "delegacia ofz são josé");
        // Typed text is turned to upper case, accents kept.
        QCOMPARE(janela.NomeOrgao()->text(), QString("DELEGACIA OFZ SÃO JOSÉ"));
        QTest::mouseClick(janela.BotaoCancelar(), Qt::LeftButton);
        // Cancel leaves the record's stored body name unchanged.
        QCOMPARE(registro->NOME_ORGAO, std::string("DELEGACIA OFZ CENTRO"));
        QCOMPARE(gravacoes, 0);

        // Yes takes the certificate's name; OK stores and writes the record.
        ui_->respostas = {true};
        // A second state on the same record, with Yes this time, so it takes the certificate's
        // name.
        TFormServidorOFZ outro(*ui_, registro, [] { return std::string("JOSÉ PRADO FILHO"); },
                               [&gravacoes] {
                                   ++gravacoes;
                                   return Resultado::Sucesso();
                               });
        outro.FormCreate();
        FormServidorOFZ segunda(outro);
        QCOMPARE(segunda.NomeServidor()->text(), QString("JOSÉ PRADO FILHO"));
        QTest::mouseClick(segunda.BotaoOk(), Qt::LeftButton);
        QCOMPARE(segunda.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(registro->NOME_SERVIDOR, std::string("JOSÉ PRADO FILHO"));
        // OK stores the name in the record and writes it once.
        QCOMPARE(gravacoes, 1);
    }
};

QTEST_MAIN(TesteRelatoriosResumo)
#include "test_RelatoriosResumo.moc"
