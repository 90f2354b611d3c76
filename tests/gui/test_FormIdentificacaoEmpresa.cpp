// The company identification window opened from the main window's "Editar"
// (offscreen), driven as a user drives it: a company filled and saved, a
// change cancelled, the CNPJ typed key by key, closing refused while
// editing, the succession box, and the closed fields after a file was added.
#include "InteracaoTeste.h"
#include "ProgramaTeste.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QtTest>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Root of the example files, fixed when the test is built through ZOT_EXEMPLOS;
// camposFechadosDepoisDoArquivo builds the NORVA sample path from it.
const fs::path kExemplos = ZOT_EXEMPLOS;

// Unchecked static_cast: the dialog must really be a TFormIdentificacaoEmpresa. The scripts here
// rely on "Editar" and the file step opening that window; any other dialog would be undefined
// behaviour rather than a failed check.
TFormIdentificacaoEmpresa& Form(QDialog& d) { return static_cast<TFormIdentificacaoEmpresa&>(d); }
// Only for fields edited in a QLineEdit; UF and the succession kind are combo boxes and are
// reached through Form(d).Editor instead.
QLineEdit* Campo(QDialog& d, CampoIdentificacao c) { return EditorTexto(d, c); }

// The company that ComRegistro puts in memory before the window opens. Each call builds a fresh
// value, so the cancel test can compare the data module against it after the window closed.
Empresa Gravada() {
    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "COMERCIO LTDA";
    e.UF = "SP";
    e.Contato_Nome = "MARIA";
    e.Contato_Cpf = "52998224725";
    e.Tecnico_Nome = "JOSE";
    e.Varias_IE = true;
    return e;
}

}  // namespace

// Each slot runs on a fresh program: init builds the folder, the interaction double, the data
// module and the windows, and cleanup tears them down, so a company saved by one test never
// reaches the next.
class TesteFormIdentificacaoEmpresa : public QObject {
    Q_OBJECT

private:
    // Held in optionals so IniciaProgramaTeste can build them and EncerraProgramaTeste, which
    // takes them in reverse order, can destroy them.
    std::optional<teste::PastaTemporaria> pasta_;
    std::optional<InteracaoTeste> ui_;
    std::optional<TDM1> dm_;
    std::optional<ProgramaJanelas> programa_;

    JanelaValidacao& Janela() { return programa_->Janela(); }
    // Reads the company back from the file at caminhos().empresa rather than from memory, so a
    // test sees what saving actually wrote. e starts empty and is returned whatever Carrega
    // reports; the cancel test relies on it being empty when nothing was saved.
    std::optional<Empresa> NoArquivo() {
        std::optional<Empresa> e;
        (void)ArquivoEmpresa(dm_->caminhos().empresa).Carrega(e);
        return e;
    }
    // Sets the company in memory only, without writing the file, then refreshes the main window so
    // the form opens with it; hence NoArquivo stays empty until a save.
    void ComRegistro() {
        dm_->empresa() = Gravada();
        Janela().Atualiza();
    }
    // Opens the window by "Editar" and runs the script on it; true when saved.
    void Edita(std::function<void(QDialog&)> roteiro) {
        // The script is queued before the click because the window is opened and handled within
        // the click; the check after it fails when the window never opened and its script was left
        // unused.
        ui_->roteiros.push_back(std::move(roteiro));
        QTest::mouseClick(Janela().BotaoEditar(), Qt::LeftButton);
        QVERIFY(ui_->roteiros.empty());
    }

private slots:
    // No starting company is passed, which preencheEmpresaESalva checks before anything else.
    void init() { QVERIFY(!teste::IniciaProgramaTeste(pasta_, ui_, dm_, programa_, std::nullopt).empty()); }

    void cleanup() { teste::EncerraProgramaTeste(programa_, dm_, ui_, pasta_); }

    void preencheEmpresaESalva() {
        QVERIFY(!dm_->empresa());
        // Starts true so the check after the window only passes if the script really ran and found
        // Save disabled on a blank form.
        bool salvarAntes = true;
        QStringList ufs;
        Edita([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Empresa/Estabelecimento"));
            salvarAntes = Form(d).BotaoSalvar()->isEnabled();
            auto* uf = qobject_cast<QComboBox*>(Form(d).Editor(CampoIdentificacao::UF));
            for (int i = 0; i < uf->count(); ++i) ufs << uf->itemText(i);
            QVERIFY(Form(d).CaixaSucessao()->isHidden());

            // An alphanumeric CNPJ typed in lower case goes upper case.
            Digita(Campo(d, CampoIdentificacao::CNPJ), "12abc34501de35");
            QCOMPARE(Campo(d, CampoIdentificacao::CNPJ)->text(), QString("12ABC34501DE35"));
            // Letters only in the first twelve positions.
            Escreve(Campo(d, CampoIdentificacao::CNPJ), "Z");
            QCOMPARE(Campo(d, CampoIdentificacao::CNPJ)->text(), QString("12ABC34501DE35"));
            // Accented lower-case letters go upper case too: "comércio ação" becomes "COMÉRCIO
            // AÇÃO".
            Digita(Campo(d, CampoIdentificacao::Nome), "comércio ação");
            QCOMPARE(Campo(d, CampoIdentificacao::Nome)->text(), QString("COMÉRCIO AÇÃO"));
            uf->setFocus();
            Escreve(uf, "RS");
            QCOMPARE(uf->currentText(), QString("RS"));
            Digita(Campo(d, CampoIdentificacao::Tecnico_Nome), "josé");
            QVERIFY(Form(d).BotaoSalvar()->isEnabled());
            // PreencheResponsavelESalva fills the responsible person and saves; the "FERNANDA" and
            // CPF checked after the window come from it.
            PreencheResponsavelESalva(d);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(!salvarAntes);
        QCOMPARE(ufs.size(), 28);  // blank and the 27 codes
        QCOMPARE(ufs.at(1), QString("AC"));
        QCOMPARE(ufs.at(27), QString("TO"));
        // A valid save shows no message at all, neither refusal nor warning.
        QCOMPARE(ui_->mensagens, std::vector<std::string>{});

        const auto gravada = NoArquivo();
        QVERIFY(gravada);
        QCOMPARE(gravada->CNPJ, std::string("12ABC34501DE35"));
        QCOMPARE(gravada->Nome, std::string("COMÉRCIO AÇÃO"));
        QCOMPARE(gravada->UF, std::string("RS"));
        QCOMPARE(gravada->Contato_Nome, std::string("FERNANDA"));
        QCOMPARE(gravada->Contato_Cpf, std::string("52998224725"));
        QCOMPARE(gravada->Tecnico_Nome, std::string("JOSÉ"));
        // The main window shows the saved CNPJ grouped 2.3.3/4-2: "12ABC34501DE35" becomes
        // "12.ABC.345/01DE-35".
        QCOMPARE(Janela().CnpjContribuinte()->text(), QString("12.ABC.345/01DE-35"));
        QCOMPARE(Janela().NomeContribuinte()->text(), QString("COMÉRCIO AÇÃO"));
    }

    void cancelaVoltaAoGravadoEAvisaDosArquivosGerados() {
        ComRegistro();
        fs::create_directories(dm_->caminhos().gravadas);
        // A file in the gravadas folder named after the CNPJ of Gravada; the warning checked after
        // the window is expected because of it.
        std::ofstream(dm_->caminhos().gravadas / "11222333000181-ZOT-01-201303-00001.dec") << "x";
        bool salvarNaAlteracao = false;
        Edita([&](QDialog& d) {
            QCOMPARE(Campo(d, CampoIdentificacao::Nome)->text(), QString("COMERCIO LTDA"));
            // Cancel is disabled until something is changed; Save becomes enabled with the first
            // change.
            QVERIFY(!Form(d).BotaoCancelar()->isEnabled());
            Escreve(Campo(d, CampoIdentificacao::Nome), " NOVA");
            salvarNaAlteracao = Form(d).BotaoSalvar()->isEnabled();
            QTest::mouseClick(Form(d).BotaoCancelar(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(salvarNaAlteracao);
        QCOMPARE(ui_->mensagens, std::vector<std::string>{kAvisoArquivosNaoTransmitidos});
        // The change typed into Nome is dropped from memory as well, and the main window still
        // shows the former name.
        QCOMPARE(dm_->empresa(), std::optional<Empresa>(Gravada()));
        QVERIFY(!NoArquivo());  // nothing written
        QCOMPARE(Janela().NomeContribuinte()->text(), QString("COMERCIO LTDA"));
    }

    // The fields a CPF clears react to the finished value only: a CNPJ whose
    // first eleven digits form a valid CPF passes through it as it is typed.
    void cnpjDigitadoSoContaQuandoTerminado() {
        ComRegistro();
        Edita([&](QDialog& d) {
            QLineEdit* cnpj = Campo(d, CampoIdentificacao::CNPJ);
            // The whole CNPJ is selected and deleted so the typed digits replace it rather than
            // join it.
            cnpj->selectAll();
            QTest::keyClick(cnpj, Qt::Key_Delete);
            Escreve(cnpj, "52998224725027");
            QCOMPARE(Campo(d, CampoIdentificacao::Contato_Nome)->text(), QString("MARIA"));
            // Return finishes the fourteen characters as a CNPJ, so nothing is cleared or
            // disabled.
            QTest::keyClick(cnpj, Qt::Key_Return);
            QCOMPARE(Campo(d, CampoIdentificacao::Contato_Nome)->text(), QString("MARIA"));
            QVERIFY(Campo(d, CampoIdentificacao::Contato_Nome)->isEnabled());
            QVERIFY(Form(d).GrupoQualto()->isEnabled());
            QVERIFY(Form(d).VariasIE()->isChecked());

            // A person's CPF, finished: the company's fields go.
            Digita(cnpj, "529.982.247-25");
            QCOMPARE(cnpj->text(), QString("52998224725"));
            for (auto c : {CampoIdentificacao::Contato_Nome, CampoIdentificacao::Contato_Cpf,
                           CampoIdentificacao::Tecnico_Nome}) {
                QCOMPARE(Campo(d, c)->text(), QString());
                QVERIFY(!Campo(d, c)->isEnabled());
            }
            QVERIFY(!Form(d).GrupoQualto()->isEnabled());
            QVERIFY(!Form(d).VariasIE()->isChecked());

            // A refused value: the message, and the former value back.
            Digita(cnpj, "1122233300");
            QCOMPARE(cnpj->text(), QString("52998224725"));
            QTest::mouseClick(Form(d).BotaoCancelar(), Qt::LeftButton);
        });
        // The only message is the length refusal; Cancel after changes adds none.
        QCOMPARE(ui_->mensagens, std::vector<std::string>{"CNPJ/CPF com tamanho inválido!"});
    }

    void fecharRecusadoEnquantoEdita() {
        ComRegistro();
        Edita([&](QDialog& d) {
            Escreve(Campo(d, CampoIdentificacao::Contato_Telefones), "5555");
            // close() is refused while there are unsaved changes, with the message; Escape is
            // refused the same way, which is why the same text is expected twice.
            d.close();
            QVERIFY(d.isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            QTest::mouseClick(Form(d).BotaoCancelar(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        const std::string recusa = "Antes de fechar a janela você deve salvar ou cancelar as alterações";
        QCOMPARE(ui_->mensagens, (std::vector<std::string>{recusa, recusa}));
    }

    void sucessao() {
        ComRegistro();
        Edita([&](QDialog& d) {
            TFormIdentificacaoEmpresa& f = Form(d);
            // Ticking Sucedida shows the succession box.
            QTest::mouseClick(f.Sucedida(), Qt::LeftButton);
            QVERIFY(f.CaixaSucessao()->isVisible());
            // Saving with the box shown and no successor CNPJ is refused: the window stays and the
            // message checked after it appears.
            QTest::mouseClick(f.BotaoSalvar(), Qt::LeftButton);
            QVERIFY(d.isVisible());
            Digita(Campo(d, CampoIdentificacao::QUALTO_CnpjSucessora), "11.444.777/0001-61");
            // Eight digits typed without separators; the saved date reads back as "02/05/2014".
            Escreve(Campo(d, CampoIdentificacao::QUALTO_DataEvento), "02052014");
            auto* tipo = qobject_cast<QComboBox*>(f.Editor(CampoIdentificacao::QUALTO_Ind_Situacao));
            QCOMPARE(tipo->count(), 6);
            tipo->setFocus();
            // Typing "03" into the combo picks the entry that starts with it.
            Escreve(tipo, "03");
            QCOMPARE(tipo->currentText(), QString("03 - incorporação"));
            QTest::mouseClick(f.BotaoSalvar(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(ui_->mensagens, std::vector<std::string>{"É necessário informar o CNPJ da empresa sucessora!"});
        const auto gravada = NoArquivo();
        QVERIFY(gravada);
        // The successor CNPJ is saved without punctuation.
        QCOMPARE(gravada->QUALTO_CnpjSucessora, std::string("11444777000161"));
        QCOMPARE(TextoData(gravada->QUALTO_DataEvento), std::string("02/05/2014"));
        QCOMPARE(gravada->QUALTO_Ind_Situacao, std::string("03"));

        // Unticked and saved: the succession data go.
        Edita([&](QDialog& d) {
            QTest::mouseClick(Form(d).Sucedida(), Qt::LeftButton);
            QVERIFY(Form(d).CaixaSucessao()->isHidden());
            QTest::mouseClick(Form(d).BotaoSalvar(), Qt::LeftButton);
        });
        // Each NoArquivo call reads the file again; both fields are gone after the box was
        // unticked and saved.
        QCOMPARE(NoArquivo()->QUALTO_CnpjSucessora, std::string());
        QVERIFY(!NoArquivo()->QUALTO_DataEvento);
    }

    // After a NORVA file was added the company's main fields are closed.
    void camposFechadosDepoisDoArquivo() {
        // Selecting the type and advancing leads to the files page, whose tables button adds the
        // file below.
        QVERIFY(Janela().Tipos()->Seleciona("NORVA004$CTB"));
        QTest::mouseClick(Janela().Tipos()->BotaoAvancar(), Qt::LeftButton);
        // The file the interaction double gives when the program asks for one.
        ui_->arquivos = {{kExemplos / "1-norva/limpo/norva_004_CTB_2013.txt"}};
        // Queued directly rather than through Edita: the form opens by itself during the tables
        // click, filled from the file.
        ui_->roteiros.push_back([](QDialog& d) {
            // Opened with the file's data, already changed: closing is refused.
            QVERIFY(Form(d).BotaoSalvar()->isEnabled());
            // The CNPJ comes from the added file, not from any company stored before.
            QCOMPARE(Campo(d, CampoIdentificacao::CNPJ)->text(), QString("12345678000195"));
            PreencheResponsavelESalva(d);
        });
        QTest::mouseClick(Janela().Arquivos()->BotaoTabelas(), Qt::LeftButton);
        QCOMPARE(NoArquivo()->Contato_Nome, std::string("FERNANDA"));
        // Cleared so only the message from the next edit is counted.
        ui_->mensagens.clear();
        Edita([&](QDialog& d) {
            for (auto c : {CampoIdentificacao::CNPJ, CampoIdentificacao::Nome, CampoIdentificacao::UF})
                QVERIFY(!Form(d).Editor(c)->isEnabled());
            QVERIFY(!Form(d).VariasIE()->isEnabled());
            QVERIFY(Campo(d, CampoIdentificacao::Contato_Nome)->isEnabled());
            QTest::mouseClick(Form(d).BotaoCancelar(), Qt::LeftButton);
        });
        // Exactly one message, the notice that the closed fields cannot be changed.
        QCOMPARE(ui_->mensagens.size(), std::size_t{1});
        QVERIFY(ui_->mensagens.front().starts_with("Após adicionar arquivo(s) não é possível modificar"));
    }
};

QTEST_MAIN(TesteFormIdentificacaoEmpresa)
#include "test_FormIdentificacaoEmpresa.moc"
