#include "gui/app/Captura.h"

#include "gui/app/InteracaoQt.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/delivery/FormDlgConfereRecibo.h"
#include "gui/delivery/FormDlgSalvaArquivos.h"
#include "gui/transmission/FormEnvioTrelix.h"
#include "gui/transmission/FormMsgTrelix.h"
#include "gui/delivery/FormDlgSelecionaRelatorio.h"
#include "gui/delivery/FormInformacoesRelatorio.h"
#include "gui/delivery/PreviaRelatorio.h"
#include "gui/identification/FormIdentificacaoEmpresa.h"
#include "gui/identification/FormServidorOFZ.h"
#include "gui/layouts/FormExibeResumo.h"
#include "gui/layouts/FormListaLeiautes.h"
#include "gui/layouts/FormLogValidacao.h"
#include "gui/layouts/FormProgressoValidacao.h"
#include "gui/layouts/FormPersonalizaLayout.h"
#include "gui/layouts/FormSobre.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaResumo.h"
#include "gui/workflow/PaginaTipos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace zot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTipoNorva = "NORVA004$CTB";
constexpr const char* kTipoPrevidencia = "PREVCOMPL$FIXO";
constexpr const char* kTipoNorvaErros = "NORVA004$CTBFPG";
constexpr int kAnoPrevidencia = 2012;
// The field the layout window's ruler marks in its picture (VR_CONTR).
constexpr int kCampoRegua = 8;
constexpr const char* kTipoDocfis = "NTX15$DOCFIS";
constexpr int kAnoDocfis = 2023;

// The company of the example NORVA file, with its responsible people and a
// succession, so that the identification window shows every editor.
Empresa EmpresaDoExemplo() {
    Empresa e;
    e.CNPJ = "12345678000195";
    e.Nome = "PAPELARIA BOA ESPERANÇA LTDA";
    e.UF = "RS";
    e.Contato_Nome = "FERNANDA PEREIRA FERREIRA";
    e.Contato_Cpf = "74749616524";
    e.Contato_Telefones = "(61) 3344-5566";
    e.Tecnico_Nome = "JOSÉ CARLOS ANDRADE";
    e.Tecnico_Cpf = "52998224725";
    e.Tecnico_Telefones = "(11) 3222-1000";
    e.QUALTO_EstabIndustrial = true;
    e.QUALTO_Sucedida = true;
    e.QUALTO_CnpjSucessora = "11444777000161";
    e.QUALTO_DataEvento = std::chrono::year{2013} / 12 / 31;
    e.QUALTO_Ind_Situacao = "03";
    return e;
}

bool Grava(QWidget& janela, const fs::path& arquivo) {
    QApplication::processEvents();
    const bool ok = janela.grab().save(QString::fromStdString(arquivo.string()), "PNG");
    std::fprintf(stderr, "captura: %s %s\n", arquivo.c_str(), ok ? "gravada" : "NÃO gravada");
    return ok;
}

// The period dialog given a year and a month (or "Todos", the whole year),
// as a user picks them.
void EscolhePeriodo(JanelaPeriodo& periodo, int ano, const QString& mes) {
    const int indice = periodo.Ano()->findText(QString::number(ano));
    periodo.Ano()->setCurrentIndex(indice);
    emit periodo.Ano()->activated(indice);
    if (periodo.Mes()->isEnabled()) {
        const int m = periodo.Mes()->findText(mes);
        periodo.Mes()->setCurrentIndex(m);
        emit periodo.Mes()->activated(m);
    }
    periodo.BotaoOk()->click();
}

// The user of the capture: says Yes, chooses the NORVA file (or the pension
// and fiscal-document files the add-files dialog asks for) and grabs the
// progress window once the run advances.
class InteracaoCaptura : public InteracaoQt {
public:
    InteracaoCaptura(fs::path pasta, fs::path norva, fs::path previdencia, fs::path docfis)
        : pasta_(std::move(pasta)), norva_(std::move(norva)), previdencia_(std::move(previdencia)),
          docfis_(std::move(docfis)) {}

    void MostraMensagem(const std::string& texto) override { std::fprintf(stderr, "mensagem: %s\n", texto.c_str()); }
    bool Pergunta(const std::string& texto) override {
        std::fprintf(stderr, "pergunta: %s [Sim]\n", texto.c_str());
        return true;
    }
    // The file the next choice of files gives.
    void Escolhe(fs::path arquivo) { arquivos_.push_back(std::move(arquivo)); }
    // The folder the next choice of a folder gives.
    void DefinePasta(fs::path pasta) { pastaEscolhida_ = std::move(pasta); }
    std::optional<fs::path> EscolhePastaEm(const std::string&, const fs::path&) override { return pastaEscolhida_; }
    std::vector<fs::path> EscolheArquivos(const std::string&, const std::string&, bool) override {
        if (arquivos_.empty()) return {norva_};
        fs::path arquivo = arquivos_.front();
        arquivos_.pop_front();
        return {arquivo};
    }
    // The identification window is grabbed as it opens and closed unchanged;
    // the add-files dialog is filled with the pension year, grabbed and confirmed.
    int ExecutaDialogo(QDialog& dialogo) override {
        if (auto* periodo = qobject_cast<JanelaPeriodo*>(&dialogo)) {
            QTimer::singleShot(0, periodo, [this, periodo] { EscolhePeriodo(*periodo, ano_, mes_); });
            return dialogo.exec();
        }
        if (auto* adiciona = qobject_cast<JanelaAdicionaArquivos*>(&dialogo)) {
            QTimer::singleShot(0, adiciona, [this, adiciona] { PreencheAdiciona(*adiciona); });
            return dialogo.exec();
        }
        if (auto* leiaute = qobject_cast<FormPersonalizaLayout*>(&dialogo)) {
            QTimer::singleShot(0, leiaute, [this, leiaute] {
                leiaute->GradeCampos()->setCurrentCell(kCampoRegua, 1);
                Grava(*leiaute, pasta_ / "leiaute.png");
                leiaute->reject();
            });
            return dialogo.exec();
        }
        // The totals window is grabbed grouped by month with its check box
        // ticked, and confirmed.
        if (auto* totais = qobject_cast<FormExibeResumo*>(&dialogo)) {
            QTimer::singleShot(0, totais, [this, totais] {
                totais->AgrupaPorMes()->setChecked(true);
                totais->CheckConfirma()->setChecked(true);
                Grava(*totais, pasta_ / "totais.png");
                totais->BotaoConfirmar()->click();
            });
            return dialogo.exec();
        }
        // The save dialog as it opens, then the month saved for transmission
        // (Original), so that the transmission window lists a file.
        if (auto* salvar = qobject_cast<FormDlgSalvaArquivos*>(&dialogo)) {
            QTimer::singleShot(0, salvar, [this, salvar] {
                Grava(*salvar, pasta_ / "salvar.png");
                salvar->Opcao(FormaEntrega::Original)->click();
                salvar->BotaoOk()->click();
                if (salvar->isVisible()) salvar->reject();
            });
            return dialogo.exec();
        }
        // The message window when no transmission program is installed, and
        // the transmission window with the month's file.
        if (auto* mensagem = qobject_cast<FormMsgTrelix*>(&dialogo)) {
            QTimer::singleShot(0, mensagem, [this, mensagem] {
                Grava(*mensagem, pasta_ / "transmissao_mensagem.png");
                mensagem->accept();
            });
            return dialogo.exec();
        }
        if (auto* envio = qobject_cast<FormEnvioTrelix*>(&dialogo)) {
            QTimer::singleShot(0, envio, [this, envio] {
                Grava(*envio, pasta_ / "transmissao.png");
                envio->reject();
            });
            return dialogo.exec();
        }
        // The receipt hash check: the saved folder of fixed-width files listed
        // and hashed.
        if (auto* conferencia = qobject_cast<FormDlgConfereRecibo*>(&dialogo)) {
            QTimer::singleShot(0, conferencia, [this, conferencia] {
                conferencia->TiposArquivo()->button(1)->click();
                conferencia->BotaoSelPastas()->click();
                conferencia->BotaoGerarHash()->click();
                Grava(*conferencia, pasta_ / "conferir_recibo.png");
                conferencia->reject();
            });
            return dialogo.exec();
        }
        // The findings viewer on its summary page, then on its messages page.
        if (auto* log = qobject_cast<FormLogValidacao*>(&dialogo)) {
            QTimer::singleShot(0, log, [this, log] {
                Grava(*log, pasta_ / "mensagens_resumo.png");
                log->Paginas()->setCurrentIndex(1);
                Grava(*log, pasta_ / "mensagens.png");
                log->accept();
            });
            return dialogo.exec();
        }
        // The receipt: its information dialog filled in, then the first page
        // of its print preview; the report choice, left with Cancel.
        if (auto* informacoes = qobject_cast<FormInformacoesRelatorio*>(&dialogo)) {
            QTimer::singleShot(0, informacoes, [this, informacoes] {
                informacoes->Informacoes()->setPlainText("Intimação nº 12/2024");
                Grava(*informacoes, pasta_ / "recibo_informacoes.png");
                informacoes->BotaoOk()->click();
            });
            return dialogo.exec();
        }
        if (auto* previa = qobject_cast<PreviaRelatorio*>(&dialogo)) {
            QTimer::singleShot(0, previa, [this, previa] {
                previa->resize(820, 960);
                previa->Previa()->fitInView();
                Grava(*previa, pasta_ / "previa_recibo.png");
                previa->reject();
            });
            return dialogo.exec();
        }
        if (auto* escolha = qobject_cast<FormDlgSelecionaRelatorio*>(&dialogo)) {
            QTimer::singleShot(0, escolha, [this, escolha] {
                Grava(*escolha, pasta_ / "relatorios.png");
                escolha->reject();
            });
            return dialogo.exec();
        }
        if (!qobject_cast<TFormIdentificacaoEmpresa*>(&dialogo)) return InteracaoQt::ExecutaDialogo(dialogo);
        QTimer::singleShot(0, &dialogo, [this, &dialogo] {
            Grava(dialogo, pasta_ / "identificacao.png");
            dialogo.reject();
        });
        return dialogo.exec();
    }
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        InteracaoQt::MostraProgressoValidacao(p);
        // Some way into the example's 91 lines, so that the bar shows its advance.
        if (p.tipo == EtapaProgresso::Avanca && p.numero >= 40 && !gravado_ && Progresso()) {
            gravado_ = true;
            Grava(*Progresso(), pasta_ / "progresso.png");
        }
    }

private:
    // The fiscal documents' tables, their January 2023, or the pension year.
    void PreencheAdiciona(JanelaAdicionaArquivos& d) {
        if (d.Linha("NTX15$PART")) {
            Escolhe(d, {{"NTX15$PART", docfis_ / "tabelas/participantes.txt"},
                        {"NTX15$PROD", docfis_ / "tabelas/produtos.txt"},
                        {"NTX15$UNID", docfis_ / "tabelas/unidades.txt"}});
        } else if (d.Linha("NTX15$NFCB")) {
            ano_ = kAnoDocfis;
            mes_ = "Janeiro";
            d.BotaoPeriodo()->click();
            Escolhe(d, {{"NTX15$NFCB", docfis_ / "202301/documentos.txt"}, {"NTX15$NFIT", docfis_ / "202301/itens.txt"}});
        } else {
            ano_ = kAnoPrevidencia;
            mes_ = "Todos";
            d.BotaoPeriodo()->click();
            Escolhe(d, {{"PREVF$CTRB", previdencia_ / "contribuicoes.txt"}, {"PREVF$RESG", previdencia_ / "resgates.txt"}});
            Grava(d, pasta_ / "adiciona_arquivos.png");
            // The layout window of the contributions, its value field on the ruler.
            if (const auto linha = d.Linha("PREVF$CTRB")) d.BotaoLeiaute(*linha)->click();
        }
        d.BotaoOk()->click();
        if (d.isVisible()) d.reject();
    }

    // Each file through its line's button, unless the dialog found it already.
    void Escolhe(JanelaAdicionaArquivos& d, const std::vector<std::pair<const char*, fs::path>>& arquivos) {
        for (const auto& [registro, arquivo] : arquivos) {
            const auto linha = d.Linha(registro);
            if (!linha || d.Escolha(*linha)->currentText() == QString::fromStdString(arquivo.string())) continue;
            arquivos_.push_back(arquivo);
            d.BotaoArquivo(*linha)->click();
        }
    }

    fs::path pasta_;
    fs::path norva_;
    fs::path previdencia_;
    fs::path docfis_;
    std::deque<fs::path> arquivos_;
    fs::path pastaEscolhida_;
    int ano_ = kAnoPrevidencia;
    QString mes_ = "Todos";
    bool gravado_ = false;
};

}  // namespace

std::optional<CenarioCaptura> CenarioCaptura::DoAmbiente() {
    const char* pasta = std::getenv("ZOT_CAPTURA");
    if (!pasta || !*pasta) return std::nullopt;
    CenarioCaptura c;
    c.pasta_ = pasta;
    if (const char* norva = std::getenv("ZOT_CAPTURA_NORVA")) c.norva_ = fs::absolute(norva);
    if (const char* previdencia = std::getenv("ZOT_CAPTURA_PREVIDENCIA")) c.previdencia_ = fs::absolute(previdencia);
    if (const char* docfis = std::getenv("ZOT_CAPTURA_DOCFIS")) c.docfis_ = fs::absolute(docfis);
    if (const char* erros = std::getenv("ZOT_CAPTURA_NORVA_ERROS")) c.norvaErros_ = fs::absolute(erros);
    if (const char* entrega = std::getenv("ZOT_CAPTURA_ENTREGA")) c.entrega_ = fs::absolute(entrega);
    return c;
}

std::unique_ptr<InteracaoQt> CenarioCaptura::CriaInteracao() const {
    return std::make_unique<InteracaoCaptura>(pasta_, norva_, previdencia_, docfis_);
}

int CenarioCaptura::Executa(ProgramaJanelas& programa) const {
    std::error_code erro;
    fs::create_directories(pasta_, erro);
    JanelaValidacao& janela = programa.Janela();
    bool ok = true;

    programa.Form().empresa() = EmpresaDoExemplo();
    janela.Atualiza();
    janela.BotaoEditar()->click();

    if (!janela.Tipos()->Seleciona(kTipoNorva)) {
        std::fprintf(stderr, "captura: tipo %s não encontrado\n", kTipoNorva);
        return 2;
    }
    ok = Grava(janela, pasta_ / "tipos.png") && ok;

    janela.Tipos()->BotaoAvancar()->click();
    janela.Arquivos()->BotaoTabelas()->click();
    ok = Grava(janela, pasta_ / "arquivos.png") && ok;

    janela.Arquivos()->BotaoValidar()->click();
    ok = Grava(janela, pasta_ / "resumo.png") && ok;
    // The NORVA file's receipt and its reports.
    janela.Resumo()->BotaoRecibo()->click();
    janela.Resumo()->BotaoRelatorios()->click();
    ok = fs::exists(pasta_ / "previa_recibo.png") && fs::exists(pasta_ / "relatorios.png") && ok;
    {
        // The officer's data before an authority receipt, as a record kept.
        std::optional<Servidor> registro = Servidor{"1234567", "ANA MARIA DE SOUZA", "DELEGACIA OFZ SUL"};
        TFormServidorOFZ estado(programa.Ui(), registro, [] { return std::string("ANA MARIA DE SOUZA"); }, {});
        estado.FormCreate();
        FormServidorOFZ servidor(estado, &janela);
        servidor.show();
        ok = Grava(servidor, pasta_ / "servidor.png") && ok;
    }

    {
        TFormSobre sobre(&janela);
        sobre.show();
        ok = Grava(sobre, pasta_ / "sobre.png") && ok;
    }
    {
        TFormListaLeiautes lista(programa.Form().caminhos().documentos, {});
        FormListaLeiautes leiautes(lista, &janela);
        leiautes.show();
        leiautes.Lista()->setCurrentItem(leiautes.Lista()->topLevelItem(1));
        ok = Grava(leiautes, pasta_ / "leiautes.png") && ok;
    }
    // A new validation of the NORVA file with mistakes, and its findings viewer.
    if (!norvaErros_.empty()) {
        janela.BotaoLateral("Nova Validação")->click();
        if (!janela.Tipos()->Seleciona(kTipoNorvaErros)) {
            std::fprintf(stderr, "captura: tipo %s não encontrado\n", kTipoNorvaErros);
            return 2;
        }
        janela.Tipos()->BotaoAvancar()->click();
        static_cast<InteracaoCaptura&>(programa.Ui()).Escolhe(norvaErros_);
        janela.Arquivos()->BotaoTabelas()->click();
        janela.Arquivos()->BotaoValidar()->click();
        janela.Resumo()->BotaoResultado()->click();
        ok = fs::exists(pasta_ / "mensagens.png") && ok;
    }
    // A new validation of a pension year: the add-files dialog, filled.
    if (!previdencia_.empty()) {
        janela.BotaoLateral("Nova Validação")->click();
        if (!janela.Tipos()->Seleciona(kTipoPrevidencia)) {
            std::fprintf(stderr, "captura: tipo %s não encontrado\n", kTipoPrevidencia);
            return 2;
        }
        janela.Tipos()->BotaoAvancar()->click();
        janela.Arquivos()->BotaoTabelas()->click();
        ok = fs::exists(pasta_ / "adiciona_arquivos.png") && fs::exists(pasta_ / "leiaute.png") && ok;
    }
    // A month of fiscal documents validated, its totals per CFOP shown.
    if (!docfis_.empty()) {
        janela.BotaoLateral("Nova Validação")->click();
        if (!janela.Tipos()->Seleciona(kTipoDocfis)) {
            std::fprintf(stderr, "captura: tipo %s não encontrado\n", kTipoDocfis);
            return 2;
        }
        janela.Tipos()->BotaoAvancar()->click();
        janela.Arquivos()->BotaoTabelas()->click();
        janela.Arquivos()->BotaoPeriodo()->click();
        janela.Arquivos()->BotaoValidar()->click();
        janela.Resumo()->BotaoConfirmarTotais()->click();
        janela.Resumo()->BotaoSalvar()->click();
        janela.BotaoLateral("Transmitir via Internet")->click();
        ok = fs::exists(pasta_ / "totais.png") && fs::exists(pasta_ / "salvar.png") &&
             fs::exists(pasta_ / "transmissao.png") && ok;
    }
    // The authority's receipt hash check on the files saved for delivery;
    // its button shown here as the authority's mode shows it.
    if (!entrega_.empty()) {
        static_cast<InteracaoCaptura&>(programa.Ui()).DefinePasta(entrega_);
        QPushButton* conferir = janela.BotaoLateral("Conferir Recibo");
        conferir->show();
        conferir->click();
        ok = fs::exists(pasta_ / "conferir_recibo.png") && ok;
    }
    janela.close();
    return ok && fs::exists(pasta_ / "progresso.png") && fs::exists(pasta_ / "identificacao.png") ? 0 : 2;
}

}  // namespace zot
