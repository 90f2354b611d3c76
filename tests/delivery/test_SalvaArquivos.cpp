// Saving the validated files for delivery: a validation of the example set of
// fiscal documents on a copy of the built program folder, then the dialog
// "Salvar Arquivo(s)" driven as a user drives it.
#include "app/DataMod1.h"
#include "common/UnitUtils.h"
#include "delivery/SalvarArquivos.h"
#include "delivery/UnitDlgSalvaArquivos.h"
#include "engine/UnitDMAlvo.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "workflow/ExecucaoValidacao.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "workflow/UnitValidacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// The example set is copied in SetUp, so this original stays untouched and Restaura can copy a
// changed file back from it.
const fs::path kDocfis = fs::path(ZOT_EXEMPLOS) / "2-ntx15-documentos-fiscais/limpo";


// True when any of the texts contains the searched piece anywhere.
bool Contem(const std::vector<std::string>& textos, const std::string& procurado) {
    return std::any_of(textos.begin(), textos.end(),
                       [&](const std::string& t) { return t.find(procurado) != std::string::npos; });
}

// Builds a validation session over temporary copies: first the data module from the copied home,
// then the target module with its database user and trace paths, then the window and the execution
// bound to them.
class SalvaArquivos : public ::testing::Test {
public:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        // Each test gets its own home copy, so the saved folders it creates start empty.
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        // The files are validated from a copy, so that a test may change one.
        fs::copy(kDocfis, pasta_.caminho() / "docfis", fs::copy_options::recursive);
        docfis_ = pasta_.caminho() / "docfis";
        // The optionals let each object be built only after the one it depends on, and TearDown
        // can tell whether the window exists.
        dm_.emplace(ui_, home_);
        ASSERT_TRUE(dm_->DataModuleCreate());
        const Caminhos& c = dm_->caminhos();
        alvo_.emplace(ConfiguracaoAlvo{dm_->configuracoes().usuarioBanco, dm_->configuracoes().senhaBanco,
                                       c.marcadorTrace, c.logTrace, {}});
        ASSERT_TRUE(alvo_->DataModuleCreate());
        janela_.emplace(ui_, dm_->Regras(), dm_->empresa(), c);
        execucao_.emplace(*janela_, *alvo_, dm_->TransacaoDados());
        execucao_->Instala();
        // The totals summary window is answered with true without any user step.
        janela_->janelas.resumoTotais = [](char, const std::string&, const fs::path&) { return true; };
        janela_->CarregaTiposCadastrados(dm_->Tipos());
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "Papelaria";
        e.UF = "SP";
        e.Contato_Nome = "M";
        e.Contato_Cpf = "52998224725";
        // The CNPJ set here is the one in the saved folder and file names the tests expect.
        dm_->empresa() = e;
    }
    void TearDown() override {
        // A SetUp that stopped early leaves the window empty, so it is closed only when built.
        if (janela_) janela_->FormClose();
    }

    // Scripts the add-files dialog: turns off automatic identification, picks the period when
    // nonzero, and puts each file on its record's row. Any failed step returns before OK, leaving
    // aceito false so the assertion fails.
    void Adiciona(bool segundoBotao, int periodo, std::vector<std::pair<std::string, fs::path>> arquivos) {
        bool aceito = false;
        janela_->janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
            d.DefineIdentificacaoAutomatica(false);
            if (periodo != 0 && !d.EscolhePeriodo(periodo)) return;
            for (const auto& [registro, arquivo] : arquivos) {
                const auto linha = d.LinhaDoRegistro(registro);
                if (!linha || !d.EscolheArquivo(*linha, arquivo)) return;
            }
            aceito = d.cxBtOkClick();
        };
        // The first button takes the tables without a period; the second takes the period's
        // documents, as ValidaDocumentosFiscais uses them.
        janela_->cxBtTabelasClick(segundoBotao);
        ASSERT_TRUE(aceito);
    }

    // The example set validated, its totals confirmed: status "2".
    void ValidaDocumentosFiscais() {
        ASSERT_TRUE(janela_->Avanca("NTX15$DOCFIS"));
        Adiciona(false, 0, {{"NTX15$PART", docfis_ / "tabelas/participantes.txt"},
                            {"NTX15$PROD", docfis_ / "tabelas/produtos.txt"},
                            {"NTX15$UNID", docfis_ / "tabelas/unidades.txt"}});
        Adiciona(true, 202301, {{"NTX15$NFCB", docfis_ / "202301/documentos.txt"},
                                {"NTX15$NFIT", docfis_ / "202301/itens.txt"}});
        janela_->cxBtValidarClick();
        ASSERT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Concluida);
        ASSERT_EQ(janela_->cdsResumoNTX15().Linhas().size(), 1u);
        ASSERT_TRUE(janela_->cxBtConfirmarTotaisClick());
        // After validation there is one period row, and confirming the totals leaves it at status
        // "2". The rows are kept so Restaura can put them back.
        ASSERT_EQ(Status(), "2");
        validadas_ = janela_->cdsResumo_Arquivos().Linhas();
    }

    // Code of the single period row's status; at throws if the summary is empty.
    std::string Status() { return Codigo(janela_->cdsResumoNTX15().Linhas().at(0).STATUS); }

    // "Salvar Arquivo(s)" with the delivery option and OK.
    bool SalvaParaEntrega() {
        // The scripted dialog picks delivery and presses OK. What the save returns tells whether
        // it finished.
        janela_->janelas.salvaArquivos = [](TFormDlgSalvaArquivos& d) {
            return d.Seleciona(FormaEntrega::Entrega) && d.btnOKClick();
        };
        return cxBtSalvarClick(*janela_, dm_->TransacaoDados());
    }

    // A row's record type replaced, as a fault of the set would.
    void TrocaRegistro(const std::string& de, const std::string& para) {
        // Every row with the record de is changed, so both rows end up with the same record when
        // para is taken.
        ResumoArquivos& resumo = janela_->cdsResumo_Arquivos();
        for (std::size_t i = 0; i < resumo.Linhas().size(); ++i) {
            if (resumo.Linhas()[i].ID_REGISTRO != de) continue;
            LinhaResumoArquivo linha = resumo.Linhas()[i];
            linha.ID_REGISTRO = para;
            ASSERT_TRUE(resumo.Altera(i, linha, ui_));
        }
    }
    // The files and the summary as the validation left them.
    void Restaura() {
        // Copies the example items file back over the changed one and rewrites every summary row
        // as validated, so each failure case starts from the same state.
        fs::copy_file(kDocfis / "202301/itens.txt", docfis_ / "202301/itens.txt",
                      fs::copy_options::overwrite_existing);
        for (std::size_t i = 0; i < validadas_.size(); ++i)
            ASSERT_TRUE(janela_->cdsResumo_Arquivos().Altera(i, validadas_[i], ui_));
    }

    // The saved folder's name joins the type, the CNPJ and the period.
    fs::path Pasta() const { return home_ / "Gravados/NTX15DF-12345678000195-202301"; }

    std::vector<std::string> NomesDestino() {
        std::vector<std::string> r;
        // An empty destination name means the row was not saved.
        for (const auto& l : janela_->cdsResumo_Arquivos().Linhas()) r.push_back(l.NOME_DESTINO);
        return r;
    }

    PastaTemporaria pasta_;
    fs::path home_, docfis_;
    InteracaoRoteirizada ui_;
    std::optional<TDM1> dm_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormValidacao> janela_;
    std::optional<TExecucaoValidacao> execucao_;
    std::vector<LinhaResumoArquivo> validadas_;
};

TEST_F(SalvaArquivos, CopiasIdenticasComSeuLeiauteEStatus) {
    ValidaDocumentosFiscais();
    ASSERT_TRUE(SalvaParaEntrega());
    EXPECT_EQ(ui_.perguntas.back(), "Os arquivos serão renomeados e copiados para a pasta " + Pasta().string() +
                                        "\nProsseguir?");
    EXPECT_EQ(ui_.mensagens.back(),
              "Os arquivos foram salvos na pasta " + Pasta().string() +
                  "\nPara cada arquivo foi gerado também o arquivo de leiaute das informações (.fmt)."
                  "\nEfetue a cópia de todos os arquivos da pasta para um CD/DVD, emita o recibo de entrega e "
                  "\ndemais relatórios de acompanhamento e apresente ao Auditor-Fiscal responsável pela intimação.");

    // Five files, each a byte-identical copy with its layout file beside it.
    const auto& linhas = janela_->cdsResumo_Arquivos().Linhas();
    // Five rows: the three tables and the period's two files.
    ASSERT_EQ(linhas.size(), 5u);
    std::vector<std::string> nomes;
    for (const auto& l : linhas) {
        ASSERT_FALSE(l.NOME_DESTINO.empty()) << l.NOME_ORIGINAL;
        // Each copy is the destination name plus ".txt"; its layout file, ending in CR LF, is the
        // same name plus ".fmt".
        EXPECT_EQ(ConteudoArquivo(l.NOME_DESTINO + ".txt"), ConteudoArquivo(l.NOME_ORIGINAL));
        const std::string fmt = ConteudoArquivo(l.NOME_DESTINO + ".fmt");
        EXPECT_TRUE(fmt.starts_with("RECORD_LENGTH ")) << fmt;
        EXPECT_TRUE(fmt.ends_with("\r\n"));
        nomes.push_back(fs::path(l.NOME_DESTINO).filename().string());
    }
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{
                         "ZOT-NTX15DF-12345678000195-202301-NFCB", "ZOT-NTX15DF-12345678000195-202301-NFIT",
                         "ZOT-NTX15DF-12345678000195-202301-PART", "ZOT-NTX15DF-12345678000195-202301-PROD",
                         "ZOT-NTX15DF-12345678000195-202301-UNID"}));
    // Ten entries: five copies and their five layout files.
    EXPECT_EQ(std::distance(fs::directory_iterator(Pasta()), fs::directory_iterator()), 10);
    // Saving for delivery turns status "2" into "4", as in NovoStatus's table.
    EXPECT_EQ(Status(), "4");
    // Saved for delivery: the receipt, and a save again.
    EXPECT_TRUE(janela_->Botoes().recibo);
    EXPECT_TRUE(janela_->Botoes().salvar);

    // The second save replaces the first, after the question.
    std::ofstream(Pasta() / "sobra.txt") << "x";
    ASSERT_TRUE(SalvaParaEntrega());
    EXPECT_EQ(ui_.perguntas.back(), "A pasta de destino (" + Pasta().string() +
                                        ") já existe.\nPara prosseguir é necessário excluir os arquivos nela "
                                        "existentes\nConfirma a exclusão da pasta? ");
    EXPECT_FALSE(fs::exists(Pasta() / "sobra.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Pasta()), fs::directory_iterator()), 10);
    EXPECT_EQ(Status(), "4");

    // Declining the question changes nothing.
    ui_.respostas = {false};
    std::ofstream(Pasta() / "sobra.txt") << "x";
    EXPECT_FALSE(SalvaParaEntrega());
    EXPECT_TRUE(fs::exists(Pasta() / "sobra.txt"));
}

// What makes a save fail leaves the summary and the statuses as they were,
// and no half-made folder behind.
TEST_F(SalvaArquivos, FalhaNaoDeixaResumoNemPastaPelaMetade) {
    // Each case breaks one thing, tries the save, checks the message and the untouched state, then
    // Restaura undoes the change before the next case.
    ValidaDocumentosFiscais();
    struct Caso {
        const char* nome;
        std::function<void(SalvaArquivos&)> estraga;
        const char* mensagem;
    };
    // One byte appended changes the file after validation. Two rows with the same record get the
    // same destination name. An unknown record has no layout to load.
    const Caso casos[] = {
        {"arquivo alterado depois da validação",
         [](SalvaArquivos& t) { std::ofstream(t.docfis_ / "202301/itens.txt", std::ios::app) << "x"; },
         "foi alterado depois da validação.\nValide os arquivos novamente antes de salvá-los para entrega."},
        // Two rows with the same destination name: the second copy is refused.
        {"cópia que falha",
         [](SalvaArquivos& t) { t.TrocaRegistro("NTX15$NFIT", "NTX15$NFCB"); },
         "ZOT-NTX15DF-12345678000195-202301-NFCB.txt"},
        {"leiaute que não se carrega",
         [](SalvaArquivos& t) { t.TrocaRegistro("NTX15$NFIT", "NTX15$NADA"); },
         "O leiaute do registro NTX15$NADA não foi encontrado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.estraga(*this);
        ui_.mensagens.clear();
        EXPECT_FALSE(SalvaParaEntrega());
        EXPECT_TRUE(Contem(ui_.mensagens, c.mensagem)) << (ui_.mensagens.empty() ? "" : ui_.mensagens.back());
        // Five empty destination names: no row kept what a failed save did.
        EXPECT_EQ(NomesDestino(), std::vector<std::string>(5));
        EXPECT_EQ(Status(), "2");
        // Copies already made are not left behind: the folder does not exist.
        EXPECT_FALSE(fs::exists(Pasta()));
        Restaura();
    }
}

// A period saved for transmission, saved for delivery: both ways.
TEST_F(SalvaArquivos, EntregaDepoisDaTransmissao) {
    ValidaDocumentosFiscais();
    // Status "5" is set directly as if the period had been saved for transmission; saving for
    // delivery then gives "6".
    janela_->cdsResumoNTX15().DefineStatus(0, *StatusPeriodoDoCodigo("5"));
    ASSERT_TRUE(SalvaParaEntrega());
    EXPECT_EQ(Status(), "6");
    EXPECT_TRUE(janela_->Botoes().recibo);
}

TEST(StatusSalvamento, TabelaDeStatus) {
    struct Caso { TipoSalvamento tipo; const char* antes; const char* depois; };
    const Caso casos[] = {
        {TipoSalvamento::Entrega, "2", "4"},     {TipoSalvamento::Entrega, "5", "6"},
        {TipoSalvamento::Transmissao, "2", "5"}, {TipoSalvamento::Transmissao, "4", "6"},
        {TipoSalvamento::Entrega, "4", "4"},     {TipoSalvamento::Entrega, "3", "3"},
        {TipoSalvamento::Transmissao, "1", "1"}, {TipoSalvamento::Entrega, "6", "6"},
    };
    // NovoStatus moves "2" to "4" for delivery and to "5" for transmission, and either remaining
    // kind of save leads to "6". Statuses the listed kind cannot move, including one already saved
    // that way, stay as they are.
    for (const auto& c : casos) EXPECT_EQ(Codigo(NovoStatus(c.tipo, *StatusPeriodoDoCodigo(c.antes))), c.depois) << c.antes;
}

TEST_F(SalvaArquivos, OpcoesDoDialogoPorTipo) {
    struct Caso {
        const char* tipo;
        const char* codigo;
        bool semMovimento;
        bool entrega, original;  // enabled
        std::optional<FormaEntrega> selecionada;
        bool ok;
    };
    const Caso casos[] = {
        {"1", "01", false, false, true, FormaEntrega::Original, true},     // NORVA: transmission only
        {"8", "01", false, false, true, std::nullopt, false},              // pension CSV: no delivery
        {"2", "01", true, false, true, FormaEntrega::Original, true},      // without movement
        {"2", "", false, true, false, FormaEntrega::Entrega, true},        // a type that is not transmitted
        {"9", "", false, true, false, FormaEntrega::Entrega, true},
    };
    for (const auto& c : casos) {
        // A new dialog per case, over the same window and the same transaction.
        TFormDlgSalvaArquivos d(*janela_, dm_->TransacaoDados(), {});
        d.CaptionGrupo = "Arquivos ref. Janeiro/2023";
        d.DefineTipoValidacao(ModoValidacaoDoCodigo(c.tipo));
        d.DefineCodigoTipo(c.codigo);
        d.DefineSemMovimento(c.semMovimento);
        EXPECT_EQ(d.Habilitada(FormaEntrega::Entrega), c.entrega) << c.tipo;
        EXPECT_EQ(d.Habilitada(FormaEntrega::Original), c.original) << c.tipo;
        // In every case the rectifying option is enabled exactly when the original one is.
        EXPECT_EQ(d.Habilitada(FormaEntrega::Retificador), c.original) << c.tipo;
        EXPECT_EQ(d.Selecionada(), c.selecionada) << c.tipo;
        EXPECT_EQ(d.OkHabilitado(), c.ok) << c.tipo;
        // Without movement, "(SEM MOVIMENTO)" is appended to the caption with no space.
        EXPECT_EQ(d.CaptionGrupo, c.semMovimento ? "Arquivos ref. Janeiro/2023(SEM MOVIMENTO)"
                                                 : "Arquivos ref. Janeiro/2023");
    }
    // None of these types leads the dialog to show a message.
    EXPECT_TRUE(ui_.mensagens.empty());
}

// A period file with three errors keeps delivery available but disables both transmission options,
// and the dialog explains it in one message.
TEST_F(SalvaArquivos, ErrosImpedemSoATransmissao) {
    ResumoArquivos& resumo = janela_->cdsResumo_Arquivos();
    LinhaResumoArquivo linha;
    linha.IDENTIFICACAO = "202301$000000001";
    linha.NOME_ORIGINAL = pasta_.Arquivo("a.txt", "a\r\n").string();
    linha.QTD_ERROS = 3;
    ASSERT_TRUE(resumo.Inclui(linha, ui_));
    TFormDlgSalvaArquivos d(*janela_, dm_->TransacaoDados(), {0});
    d.DefineTipoValidacao(ModoValidacaoDoCodigo("2"));
    d.DefineCodigoTipo("01");
    EXPECT_TRUE(d.Habilitada(FormaEntrega::Entrega));
    EXPECT_FALSE(d.Habilitada(FormaEntrega::Original));
    EXPECT_FALSE(d.Habilitada(FormaEntrega::Retificador));
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_TRUE(ui_.mensagens[0].starts_with(
        "Não será possível gerar o arquivo de transmissão para o Trelix para o Estabelecimento e\nperíodo"));
    EXPECT_TRUE(ui_.mensagens[0].ends_with("repita o procedimento \nde validação para geração do arquivo de transmissão."));
}

// Choosing the rectifying option shows the receipt field, and OK stays disabled until a valid
// number is given.
TEST_F(SalvaArquivos, NumeroDoReciboRetificado) {
    TFormDlgSalvaArquivos d(*janela_, dm_->TransacaoDados(), {});
    d.DefineTipoValidacao(ModoValidacaoDoCodigo("2"));
    d.DefineCodigoTipo("01");
    d.Estabelecimento = "11222333000181";
    d.Periodo = "202301";
    ASSERT_TRUE(d.Seleciona(FormaEntrega::Retificador));
    EXPECT_TRUE(d.EditReciboVisivel());
    EXPECT_FALSE(d.OkHabilitado());
    struct Caso { const char* numero; const char* mensagem; };
    // The second number differs from the accepted one only in its last digit and is refused as not
    // belonging to this establishment and period.
    const Caso casos[] = {
        {"", "Número de recibo deve ser informado"},
        {"12345678901502230183189157",
         "Número de recibo inválido ou o recibo não se refere a este estabelecimento/competência"},
        {"12345678901502235283189198", "Deve ser informado o número do recibo original"},  // content "52"
    };
    for (const auto& c : casos) {
        const Resultado r = d.DefineNumeroRecibo(c.numero);
        EXPECT_FALSE(r) << c.numero;
        EXPECT_EQ(r.mensagem(), c.mensagem);
        // Each refusal leaves OK disabled.
        EXPECT_FALSE(d.OkHabilitado());
    }
    EXPECT_TRUE(d.DefineNumeroRecibo("12345678901502230183189156"));
    EXPECT_TRUE(d.OkHabilitado());
    // The transmission file is not built by this version: it says so.
    EXPECT_FALSE(d.btnOKClick());
    EXPECT_EQ(ui_.mensagens.back(),
              "A geração do arquivo de transmissão para o Trelix ainda não está disponível nesta versão do programa.");
    // Back to delivery, the receipt field is hidden and OK needs no number.
    ASSERT_TRUE(d.Seleciona(FormaEntrega::Entrega));
    EXPECT_FALSE(d.EditReciboVisivel());
    EXPECT_TRUE(d.OkHabilitado());
}

}  // namespace
}  // namespace zot::teste
