/*
 * Builds and runs the windowed program. ExecutaJanelas checks for a display, creates the
 * QApplication with Portuguese Qt texts, takes the capture scenario's Interacao when the
 * environment yields one, starts the data module and then ProgramaJanelas. Inicia must succeed
 * before Janela() or Form() are used: it fills the optional target module, form and run, and
 * creates the main window. Along the way, InstalaJanelas connects the form's window hooks to Qt
 * dialogs. The event loop, or the capture scenario, runs next, and the data module is closed only
 * after ProgramaJanelas and its windows are destroyed.
 */
#include "gui/app/ProgramaJanelas.h"

#include "app/PastaPrograma.h"
#include "delivery/SalvarArquivos.h"
#include "gui/delivery/FormDlgSalvaArquivos.h"
#include "gui/app/Captura.h"
#include "gui/app/InteracaoQt.h"
#include "gui/delivery/RelatoriosResumo.h"
#include "gui/identification/FormIdentificacaoEmpresa.h"
#include "gui/layouts/FormExibeResumo.h"
#include "gui/layouts/FormLogValidacao.h"
#include "gui/layouts/FormPersonalizaLayout.h"
#include "identification/EdicaoIdentificacao.h"
#include "layouts/UnitExibeResumo.h"
#include "transmission/SalvaArquivoTrelix.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaResumo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QTranslator>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace zot {

namespace {

constexpr const char* kSemTela =
    "zotvalid: não há tela para abrir a janela do programa.\n"
    "Execute-o numa sessão gráfica (variável DISPLAY ou WAYLAND_DISPLAY), por exemplo\n"
    "    xvfb-run -a zotvalid\n"
    "ou use os comandos de linha (veja \"zotvalid --help\").\n";

// True only for a variable that is set and non-empty, so an empty DISPLAY counts as absent.
bool Definida(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor && *valor;
}

// The windows the main window opens; those this program does not have yet
// say so.
void InstalaJanelas(TFormValidacao& form, TDMAlvo& alvo, InteracaoQt& ui, TDM1& dm,
                    const std::function<void(const RegistrosCompletos&)>& abreRegistros) {
    // The company identification, from "Editar" and from a NORVA file's data.
    form.janelas.identificacaoEmpresa = [&form, &ui](Empresa& registro, bool edicaoCompleta) {
        EdicaoIdentificacao edicao(form.empresa(), registro, form.caminhos().gravadas, edicaoCompleta);
        // A person may use the chosen type only once past the type page.
        auto verifica = [&form](const std::string& cnpj) {
            // On the type page any type passes; on every other page the CNPJ must pass
            // VerificaCompatibilidadeTipo.
            return form.Pagina() == PaginaValidacao::Tipos || form.VerificaCompatibilidadeTipo(cnpj);
        };
        TFormIdentificacaoEmpresa janela(edicao, ui, verifica, ui.Janela());
        // Rejecting the dialog returns false without assigning to registro.
        if (ui.ExecutaDialogo(janela) != QDialog::Accepted) return false;
        registro = edicao.Registro();
        return true;
    };
    // The add-files dialog of the period kinds, from the add buttons.
    form.janelas.adicionaArquivos = [&ui, &dm](TFormAdicionaArquivos& dialogo) {
        JanelaAdicionaArquivos janela(dialogo, ui, dm.TransacaoRegras(), dm.TransacaoDados(), ui.Janela());
        // The dialog's exec result is not used; what was added is carried by dialogo.
        ui.ExecutaDialogo(janela);
    };
    // The totals of the focused period, from "Confirmar Totais Cfop".
    form.janelas.resumoTotais = [&form, &alvo, &ui](char tipo, const std::string& cabecalho, const std::filesystem::path&) {
        const auto periodo = PeriodoResumoFocado(form);
        // Without a focused period nothing opens and the hook answers false.
        if (!periodo) return false;
        TFormExibeResumo estado(ui, alvo, form.regras(), *periodo);
        estado.DefineDescricaoResumo(cabecalho);
        estado.DefineTipoResumo(tipo);
        if (estado.Fechar()) return false;  // the totals could not be shown, as the user was told
        FormExibeResumo janela(estado, ui.Janela());
        // True only when the dialog is accepted and the state also reports the totals confirmed.
        return ui.ExecutaDialogo(janela) == QDialog::Accepted && estado.Confirmado();
    };
    // The findings viewer, from "Resultado da Validação".
    form.janelas.mensagens = [&form, &ui, &alvo, &abreRegistros](const std::string& titulo,
                                                                 const std::filesystem::path& base,
                                                                 std::optional<ModoValidacao> modo,
                                                                 const std::vector<LinhaResumoArquivo>& arquivos) {
        // With no validation mode the viewer does not open.
        if (!modo) return;
        TFormLogValidacao log(ui, alvo, OrigemDaValidacao(form, arquivos));
        // The wrapper checks abreRegistros at each call, so an empty opener makes the action do
        // nothing instead of throwing.
        log.abreRegistros = [&abreRegistros](const RegistrosCompletos& r) {
            if (abreRegistros) abreRegistros(r);
        };
        log.DefineTextoTipoArquivo(titulo);
        // The busy cursor covers only the connection to the validation base and the choice of log
        // mode; when the connection fails, nothing opens.
        ui.CursorOcupado(true);
        const bool conectada = log.ConectaBaseValidacao(base);
        if (conectada) log.DefineModoLog(*modo);
        ui.CursorOcupado(false);
        if (!conectada) return;
        FormLogValidacao janela(log, ui.Janela());
        ui.ExecutaDialogo(janela);
    };
    // The save dialog, from "Salvar Arquivo(s)"; its transmission options
    // build the transmission file under the progress window.
    form.janelas.salvaArquivos = [&ui](TFormDlgSalvaArquivos& dialogo) {
        FormDlgSalvaArquivos janela(dialogo, ui.Janela());
        ui.ExecutaDialogo(janela);
        // The exec result is ignored; the hook answers with Salvou().
        return janela.Salvou();
    };
    InstalaSalvaArquivoTrelix(form);
    // The receipt and the reports of the summary page.
    form.janelas.reciboEntrega = [&form, &dm, &ui] { EmiteReciboEntrega(form, dm, ui); };
    form.janelas.outrosRelatorios = [&form, &alvo, &ui] { EmiteOutrosRelatorios(form, alvo, ui); };
    // Opens the document with the desktop's default handler for a local file.
    form.janelas.abreDocumento = [](const std::filesystem::path& documento) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(documento.string())));
    };
}

}  // namespace

ProgramaJanelas::ProgramaJanelas(TDM1& dm, InteracaoQt& ui) : dm_(dm), ui_(ui) {}

ProgramaJanelas::~ProgramaJanelas() = default;

bool ProgramaJanelas::Inicia() {
    const Caminhos& c = dm_.caminhos();
    // The target module gets the database user and password from the settings, and the trace
    // marker and log from the paths.
    alvo_.emplace(ConfiguracaoAlvo{dm_.configuracoes().usuarioBanco, dm_.configuracoes().senhaBanco, c.marcadorTrace,
                                   c.logTrace, {}});
    // On failure the message is shown and Inicia stops before form_ exists, so Form() and Janela()
    // must not be called after a false return.
    if (auto r = alvo_->DataModuleCreate(); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    form_.emplace(ui_, dm_.Regras(), dm_.empresa(), c);
    // execucao_ is built on form_ and alvo_, so both are emplaced first.
    execucao_.emplace(*form_, *alvo_, dm_.TransacaoDados());
    execucao_->Instala();
    // The findings viewer's full records open in the layout window.
    abreRegistros = [this](const RegistrosCompletos& r) {
        std::set<std::int64_t> linhas;
        for (const std::string& l : r.linhas) linhas.insert(std::stoll(l));
        const LinhaTipo* tipo = form_->TipoAtual();
        MostraRegistros(ui_, dm_.TransacaoRegras(), dm_.TransacaoDados(), Codigo(r.modo).at(0), r.tipoRegistro,
                        r.leiaute, r.arquivo, linhas, tipo ? tipo->SEPARADOR_CSV : std::string(), ui_.Janela());
    };
    // The member abreRegistros, set just above, is passed by reference to the findings hook.
    InstalaJanelas(*form_, *alvo_, ui_, dm_, abreRegistros);
    form_->CarregaTiposCadastrados(dm_.Tipos());
    // The main window is created last, after the hooks and the registered types are in place.
    janela_ = std::make_unique<JanelaValidacao>(*form_, ui_, dm_.RecAutenticacao());
    janela_->Resumo()->salvaArquivos = [this] { cxBtSalvarClick(*form_, dm_.TransacaoDados()); };
    return true;
}

// QT_QPA_PLATFORM also counts, so a platform such as offscreen runs with no display variable.
bool TemTela() { return Definida("DISPLAY") || Definida("WAYLAND_DISPLAY") || Definida("QT_QPA_PLATFORM"); }

int ExecutaJanelas(int argc, char** argv, const std::optional<std::filesystem::path>& pasta) {
    if (!TemTela()) {
        std::fputs(kSemTela, stderr);
        return kJanelasNaoIniciadas;
    }
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(kTituloPrograma);
    QApplication::setApplicationDisplayName(kTituloPrograma);
    // Qt's own texts (file choosers, standard buttons) in Portuguese.
    QTranslator traducaoQt;
    // If the translation file is not found, Qt's own texts stay untranslated.
    if (traducaoQt.load("qtbase_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    const auto captura = CenarioCaptura::DoAmbiente();
    // A capture scenario supplies its own Interacao to drive the dialogs; otherwise a plain
    // InteracaoQt is used.
    std::unique_ptr<InteracaoQt> ui = captura ? captura->CriaInteracao() : std::make_unique<InteracaoQt>();
    TDM1 dm(*ui, LocalizaCaminhos(pasta));
    // A data module that cannot start ends the program with kJanelasNaoIniciadas.
    if (!dm.DataModuleCreate()) return kJanelasNaoIniciadas;
    int status = kJanelasFechadas;
    {
        // The inner block destroys ProgramaJanelas and its windows before dm.Fecha runs.
        ProgramaJanelas programa(dm, *ui);
        if (!programa.Inicia()) return kJanelasNaoIniciadas;
        programa.Janela().show();
        // A capture scenario returns its own exit status in place of running the event loop.
        status = captura ? captura->Executa(programa) : QApplication::exec();
    }
    // The company and officer records, written when they changed.
    if (auto r = dm.Fecha(); !r) ui->MostraMensagem(r.mensagem());
    return status;
}

}  // namespace zot
