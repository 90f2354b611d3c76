// The validation runs end to end on the shipped rules database: a copy of
// the built program folder, the example files and files of the generator,
// the main window's logic driven through the scripted user.
#include "app/DataMod1.h"
#include "workflow/ExecucaoValidacao.h"
#include "Gerador.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// This is the root of the example inputs, and the tests reach their cases through numbered
// subfolders such as 0-autenticacao or 1-norva.
const fs::path kExemplos = ZOT_EXEMPLOS;

// The scripted user that asks to cancel when a step of the given period starts.
class UsuarioQueCancela : public InteracaoRoteirizada {
public:
    // This holds the period text as the progress shows it, such as Fevereiro/2023, and an empty
    // value turns the cancelling off.
    std::string cancelarNoPeriodo;
    // The base call runs first so ui_.progresso still records every step. The flag is raised only
    // on a NovoTipoArquivo step of the named period, and the next CancelamentoPedido sees it.
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        InteracaoRoteirizada::MostraProgressoValidacao(p);
        if (p.tipo == EtapaProgresso::NovoTipoArquivo && !cancelarNoPeriodo.empty() &&
            p.textoPeriodo == cancelarNoPeriodo)
            pedido_ = true;
    }
    // A request counts if either this class or the scripted base holds one.
    bool CancelamentoPedido() override { return pedido_ || InteracaoRoteirizada::CancelamentoPedido(); }
    // A request left over from an earlier job.
    void PedeCancelamento() { pedido_ = true; }
    // Clears this class's flag as well as the base's, so a request set by PedeCancelamento does
    // not outlive a call to this method.
    void LimpaCancelamento() override {
        pedido_ = false;
        InteracaoRoteirizada::LimpaCancelamento();
    }

private:
    bool pedido_ = false;
};

// Matches by substring, so a message with extra text around the searched one still counts; an
// empty list gives false.
bool Contem(const std::vector<std::string>& textos, const std::string& procurado) {
    return std::any_of(textos.begin(), textos.end(),
                       [&](const std::string& t) { return t.find(procurado) != std::string::npos; });
}

class Execucao : public ::testing::Test {
protected:
    // The built program folder is copied into the temporary folder so each test writes to its own
    // copy. The objects are built in dependency order: the data module first, then the target from
    // its settings and paths, the window from its rules, company and paths, and the execution from
    // the window, target and data transaction.
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        dm_.emplace(ui_, home_);
        // On failure, the last message the scripted user received explains why the data module
        // could not start.
        ASSERT_TRUE(dm_->DataModuleCreate()) << (ui_.mensagens.empty() ? "" : ui_.mensagens.back());
        const Caminhos& c = dm_->caminhos();
        alvo_.emplace(ConfiguracaoAlvo{dm_->configuracoes().usuarioBanco, dm_->configuracoes().senhaBanco,
                                       c.marcadorTrace, c.logTrace, {}});
        janela_.emplace(ui_, dm_->Regras(), dm_->empresa(), c);
        execucao_.emplace(*janela_, *alvo_, dm_->TransacaoDados());
        execucao_->Instala();
        // The company identification dialog is replaced by one that returns true at once without
        // touching the company, so no test stops on it.
        janela_->janelas.identificacaoEmpresa = [](Empresa&, bool) { return true; };
        janela_->CarregaTiposCadastrados(dm_->Tipos());
    }

    // Sets a company directly, without the dialog. The temporary databases the tests below expect
    // carry this CNPJ in their names.
    void Identifica() {
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "Papelaria Boa Esperança Ltda";
        e.UF = "SP";
        e.Contato_Nome = "MARIA";
        e.Contato_Cpf = "52998224725";
        dm_->empresa() = e;
    }

    // The add-files dialog as a user fills it: the period (0: the tables),
    // the files by record type, or no movement; then OK.
    bool Adiciona(bool segundoBotao, int periodo, std::vector<std::pair<std::string, fs::path>> arquivos,
                  bool semMovimento = false) {
        bool aceito = false;
        // The window calls this when it opens the dialog. The first step that fails returns early
        // and leaves aceito false, as if the user left without OK.
        janela_->janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
            d.DefineIdentificacaoAutomatica(false);
            if (periodo != 0 && !d.EscolhePeriodo(periodo)) return;
            if (semMovimento && !d.DefineSemMovimento(true)) return;
            for (const auto& [registro, arquivo] : arquivos) {
                // A record type the dialog lacks, or a file it refuses, abandons the dialog.
                const auto linha = d.LinhaDoRegistro(registro);
                if (!linha || !d.EscolheArquivo(*linha, arquivo)) return;
            }
            // aceito takes what cxBtOkClick returns, so a dialog that refuses its own OK also
            // reports false, as the missing-documents test expects.
            aceito = d.cxBtOkClick();
        };
        // aceito is read right after this call, so the dialog callback must have run inside it.
        janela_->cxBtTabelasClick(segundoBotao);
        return aceito;
    }

    // The databases of the folder "temp" (its lock file stays there).
    std::vector<fs::path> Temporarios() const {
        std::vector<fs::path> r;
        std::error_code erro;
        // The error_code overload yields no entries instead of throwing when the folder is
        // missing. Only .tmp files count, so the marker .txt files and anything else there are
        // ignored.
        for (const auto& e : fs::directory_iterator(dm_->caminhos().temp, erro))
            if (e.path().extension() == ".tmp") r.push_back(e.path());
        return r;
    }

    // The chosen type's final procedure replaced by one the model lacks.
    void ProcedimentoFinalInexistente(const std::string& idTipo) {
        // A copy is changed and loaded into the window, so the data module's own list keeps the
        // real procedure.
        std::vector<TipoValidacao> tipos = dm_->Tipos();
        for (auto& t : tipos)
            if (t.ID_TIPO == idTipo) t.PROCEDIMENTO_FINAL = "SP_NAO_EXISTE";
        janela_->CarregaTiposCadastrados(tipos);
    }

    // Members are destroyed in reverse order, so the execution, window, target and data module go
    // before the scripted user they use and before the temporary folder holding their files.
    PastaTemporaria pasta_;
    fs::path home_;
    UsuarioQueCancela ui_;
    std::optional<TDM1> dm_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormValidacao> janela_;
    std::optional<TExecucaoValidacao> execucao_;
};

// The two example files are hashed, each to 32 hexadecimal characters, and recorded with their
// sizes while staying unimported.
TEST_F(Execucao, AutenticacaoCalculaOsHashesSemImportar) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("AUTENTICA$ARQ"));
    // AdicionaListaDeArquivos returns how many files it took; here it takes both from the folder.
    ASSERT_EQ(janela_->AdicionaListaDeArquivos(janela_->AdicionaArquivosDaPasta(kExemplos / "0-autenticacao")), 2);
    janela_->cxBtValidarClick();
    const auto& linhas = janela_->cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    for (const auto& l : linhas) {
        EXPECT_EQ(l.HASH.size(), 32u);
        EXPECT_EQ(l.TAMANHO, static_cast<std::int64_t>(fs::file_size(l.NOME_ORIGINAL)));
        EXPECT_TRUE(l.BASE_DADOS.empty());
    }
    EXPECT_NE(linhas[0].HASH, linhas[1].HASH);
    EXPECT_TRUE(Temporarios().empty());  // nothing imported, no database
}

TEST_F(Execucao, NorvaPreencheAEmpresaPeloArquivoEResumeOsRegistros) {
    ASSERT_FALSE(dm_->empresa());
    ASSERT_TRUE(janela_->Avanca("NORVA004$CTBFPG"));
    // Each true in respostas answers the next question, and this one accepts filling the company
    // from the file's CNPJ.
    ui_.respostas = {true};  // fill the company from the file
    ASSERT_EQ(janela_->AdicionaListaDeArquivos({kExemplos / "1-norva/com-erros/conteudo_ctbfpg.txt"}), 1);
    ASSERT_TRUE(dm_->empresa());
    EXPECT_EQ(dm_->empresa()->CNPJ, "12345678000195");

    // A later file of another company is refused.
    gerador::Opcoes outra;
    // A generated file with a different CNPJ is checked against the company just filled. It is
    // refused, nothing is added, and the message names the file's CNPJ.
    outra.tipo = "norva";
    outra.pasta = pasta_.caminho() / "outra";
    outra.conteudo = "CTBFPG";
    outra.ano = 2013;
    outra.mes = 3;
    outra.linhas = 50;
    outra.cnpj = "11222333000181";
    const auto gerados = gerador::Gera(outra);
    ASSERT_EQ(janela_->AdicionaListaDeArquivos({gerados.front().caminho}), 0);
    EXPECT_TRUE(Contem(ui_.mensagens, "O Cnpj existente no arquivo (11222333000181) é diferente do CNPJ configurado "
                                      "no arquivo de identificação!"));

    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída!"));
    const auto& arquivos = janela_->cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(arquivos.size(), 1u);
    // The expected counts belong to the com-erros example: seven errors and four warnings in the
    // file, two warnings among the seven I150 lines, and one error in K300.
    EXPECT_EQ(arquivos[0].QTD_ERROS, 7);
    EXPECT_EQ(arquivos[0].QTD_AVISOS, 4);
    EXPECT_FALSE(arquivos[0].CANCELOU);
    EXPECT_TRUE(fs::exists(arquivos[0].BASE_DADOS));
    auto* i150 = janela_->cdsResumo_Registros().Localiza(arquivos[0].IDENTIFICACAO, "I150");
    ASSERT_NE(i150, nullptr);
    EXPECT_EQ(i150->QTD_LINHAS, 7);
    EXPECT_EQ(i150->QTD_AVISOS, 2);
    EXPECT_FALSE(i150->DESCRICAO.empty());
    auto* k300 = janela_->cdsResumo_Registros().Localiza(arquivos[0].IDENTIFICACAO, "K300");
    ASSERT_NE(k300, nullptr);
    EXPECT_EQ(k300->QTD_ERROS, 1);
    // Progress: created, one step per file ("M"), closed.
    EXPECT_EQ(ui_.progresso.front().tipo, EtapaProgresso::Cria);
    // Only the ends of the progress are pinned, whatever steps come between.
    EXPECT_EQ(ui_.progresso.back().tipo, EtapaProgresso::Fecha);

    // Closing the window removes the file's database and leaves no .tmp behind.
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

class ExecucaoPeriodos : public Execucao {
protected:
    // Months 1 and 2 are generated into one folder, with a tabelas subfolder and one folder per
    // period (202301 and 202302), as AdicionaMes reads them. The three tables go in once, through
    // the first button with period 0, before any month.
    void SetUp() override {
        Execucao::SetUp();
        Identifica();
        for (unsigned mes : {1u, 2u}) {
            gerador::Opcoes o;
            o.tipo = "docfis";
            o.pasta = pasta_.caminho() / "docfis";
            o.mes = mes;
            o.linhas = 60;
            gerador::Gera(o);
        }
        docfis_ = pasta_.caminho() / "docfis";
        ASSERT_TRUE(janela_->Avanca("NTX15$DOCFIS"));
        ASSERT_TRUE(Adiciona(false, 0, {{"NTX15$PART", docfis_ / "tabelas/participantes.txt"},
                                        {"NTX15$PROD", docfis_ / "tabelas/produtos.txt"},
                                        {"NTX15$UNID", docfis_ / "tabelas/unidades.txt"}}));
    }

    // Files are listed as documents, then referenced documents when the generator made them, then
    // items. They are sent through the second button with the month's period.
    bool AdicionaMes(int periodo) {
        const fs::path mes = docfis_ / std::to_string(periodo);
        std::vector<std::pair<std::string, fs::path>> arquivos{{"NTX15$NFCB", mes / "documentos.txt"}};
        if (fs::exists(mes / "referenciados.txt")) arquivos.emplace_back("NTX15$NFRF", mes / "referenciados.txt");
        arquivos.emplace_back("NTX15$NFIT", mes / "itens.txt");
        return Adiciona(true, periodo, arquivos);
    }

    fs::path docfis_;
};

// January and February carry files, while March is added with no files and marked as without
// movement.
TEST_F(ExecucaoPeriodos, TabelasUmaVezUmaBasePorMesESemMovimento) {
    ASSERT_TRUE(AdicionaMes(202301));
    ASSERT_TRUE(AdicionaMes(202302));
    ASSERT_TRUE(Adiciona(true, 202303, {}, true));
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída"));

    const auto& periodos = janela_->cdsResumoNTX15().Linhas();
    ASSERT_EQ(periodos.size(), 3u);
    std::vector<std::string> chaves;
    for (const auto& p : periodos) chaves.push_back(p.PERIODO);
    std::sort(chaves.begin(), chaves.end());
    // A period without movement is keyed with the suffix $SM after its yyyymm.
    EXPECT_EQ(chaves, (std::vector<std::string>{"202301", "202302", "202303$SM"}));
    for (const auto& p : periodos) {
        if (p.PERIODO == "202303$SM") {
            EXPECT_EQ(p.STATUS, StatusPeriodo::SemMovimento);
            EXPECT_EQ(p.QTD_ARQUIVOS, 0);
            EXPECT_FALSE(fs::exists(p.BASE_DADOS));  // no database for a period without movement
            // The database name still carries the period, even though no file is made.
            EXPECT_NE(p.BASE_DADOS.find("_202303"), std::string::npos);
        } else {
            EXPECT_EQ(p.STATUS, StatusPeriodo::ConfirmarTotais);
            EXPECT_TRUE(fs::exists(p.BASE_DADOS));
            EXPECT_NE(p.BASE_DADOS.find("_" + p.PERIODO + ".tmp"), std::string::npos);
            EXPECT_GE(p.QTD_ARQUIVOS, 5);  // the three tables count in every period
            EXPECT_EQ(p.QTD_ERROS, 0) << p.PERIODO;  // every item's product and unit is in the tables
        }
    }
    // The tables are listed once, under "Tabelas".
    int tabelas = 0;
    // Each bool adds 0 or 1, which counts the rows in the Tabelas group.
    for (const auto& a : janela_->cdsResumo_Arquivos().Linhas()) tabelas += a.GRUPO == "Tabelas";
    EXPECT_EQ(tabelas, 3);
    // The model is gone; the period databases go when the program closes.
    EXPECT_FALSE(fs::exists(janela_->CaminhoBaseModelo()));
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

// The scripted user raises its request when February's first step starts and answers yes to the
// confirmation. February ends cancelled, January keeps ConfirmarTotais, and March is never
// reached.
TEST_F(ExecucaoPeriodos, CancelamentoNoSegundoPeriodoTerminaEleComoCancelado) {
    ASSERT_TRUE(AdicionaMes(202301));
    ASSERT_TRUE(AdicionaMes(202302));
    ASSERT_TRUE(Adiciona(true, 202303, {}, true));
    ui_.cancelarNoPeriodo = "Fevereiro/2023";
    ui_.respostas = {true};  // "Cancelar Validação?"
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.perguntas, "Cancelar Validação?"));
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação cancelada pelo usuário"));
    const auto& periodos = janela_->cdsResumoNTX15().Linhas();
    ASSERT_EQ(periodos.size(), 2u);  // the third period is not processed
    for (const auto& p : periodos)
        EXPECT_EQ(p.STATUS, p.PERIODO == "202302" ? StatusPeriodo::Cancelado : StatusPeriodo::ConfirmarTotais) << p.PERIODO;
    // The final procedure ran for the cancelled period, announced as such.
    EXPECT_TRUE(std::any_of(ui_.progresso.begin(), ui_.progresso.end(), [](const ProgressoValidacao& p) {
        return p.tipo == EtapaProgresso::NovoTipoArquivo && p.textoTipo == "Cancelando..." &&
               p.textoPeriodo == "Fevereiro/2023";
    }));
    // Every file row of February's group is marked CANCELOU.
    for (const auto& a : janela_->cdsResumo_Arquivos().Linhas())
        if (a.GRUPO == "Fevereiro/2023") {
            EXPECT_TRUE(a.CANCELOU);
        }
    janela_->FormClose();
}

TEST_F(ExecucaoPeriodos, FaltaDeArquivoObrigatorioRecusaAntesDeValidar) {
    // The items of February without the month's documents.
    ASSERT_TRUE(AdicionaMes(202301));
    const fs::path exemplo = kExemplos / "2-ntx15-documentos-fiscais/com-erros/202302/itens.txt";
    // Adiciona reports false because the dialog's OK refuses, so February never enters the list.
    EXPECT_FALSE(Adiciona(true, 202302, {{"NTX15$NFIT", exemplo}}));  // the dialog keeps the line closed
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída"));  // January alone is complete
}

// Each CSV example file has a header line. The five errors sum both files and equal the period's
// total, so the headers add none.
TEST_F(Execucao, PrevidenciaDelimitadaPulaOCabecalho) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("PREVCOMPL$CSV"));
    const fs::path mes = kExemplos / "8-previdencia-csv/com-erros/202302";
    ASSERT_TRUE(Adiciona(false, 202302, {{"PREVC$CTRB", mes / "contribuicoes.csv"}, {"PREVC$RESG", mes / "resgates.csv"}}));
    janela_->cxBtValidarClick();
    const auto& arquivos = janela_->cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(arquivos.size(), 2u);
    std::int64_t erros = 0;
    for (const auto& a : arquivos) erros += a.QTD_ERROS;
    EXPECT_EQ(erros, 5);  // four in the contributions, one in the redemptions; no finding for a header
    EXPECT_EQ(janela_->cdsResumoNTX15().Linhas().at(0).QTD_ERROS, 5);
    janela_->FormClose();
}

// The yearly period 2012 is keyed 201200, with 00 in place of the month. The clean example has no
// errors, and the period ends ProntoParaSalvar.
TEST_F(Execucao, PrevidenciaPosicionalAnual) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("PREVCOMPL$FIXO"));
    const fs::path ano = kExemplos / "9-previdencia-posicional/limpo/2012";
    ASSERT_TRUE(Adiciona(false, 2012, {{"PREVF$CTRB", ano / "contribuicoes.txt"}, {"PREVF$RESG", ano / "resgates.txt"}}));
    janela_->cxBtValidarClick();
    ASSERT_EQ(janela_->cdsResumoNTX15().Linhas().size(), 1u);
    const auto& p = janela_->cdsResumoNTX15().Linhas()[0];
    EXPECT_EQ(p.PERIODO, "201200");
    EXPECT_EQ(p.QTD_ARQUIVOS, 2);
    EXPECT_EQ(p.QTD_ERROS, 0);
    EXPECT_EQ(p.STATUS, StatusPeriodo::ProntoParaSalvar);
    janela_->FormClose();
}

// ---- Failures, leftovers and the cancel request ----------------------------------

TEST_F(ExecucaoPeriodos, ProcedimentoFinalQueFalhaMarcaOPeriodoComoFalho) {
    // The procedure is swapped before the months are added, so both months would run under the
    // missing procedure. The run stops after January's failure, and February gets no row.
    ProcedimentoFinalInexistente("NTX15$DOCFIS");
    ASSERT_TRUE(AdicionaMes(202301));
    ASSERT_TRUE(AdicionaMes(202302));
    janela_->cxBtValidarClick();
    EXPECT_FALSE(Contem(ui_.mensagens, "Validação concluída"));
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação interrompida por falha"));
    EXPECT_TRUE(Contem(ui_.mensagens, "SP_NAO_EXISTE"));  // the engine's own text
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Falhou);
    ASSERT_FALSE(janela_->desfecho.falhas.empty());
    EXPECT_NE(janela_->desfecho.falhas.front().find("SP_NAO_EXISTE"), std::string::npos);
    // The run stops at the failed period, which can be neither confirmed nor saved.
    const auto& periodos = janela_->cdsResumoNTX15().Linhas();
    ASSERT_EQ(periodos.size(), 1u);
    EXPECT_EQ(periodos[0].STATUS, StatusPeriodo::Falhou);
    EXPECT_NE(periodos[0].FALHA.find("SP_NAO_EXISTE"), std::string::npos);
    // Row 0 is focused before the buttons are read.
    janela_->FocaPeriodo(0);
    EXPECT_FALSE(janela_->Botoes().salvar);
    EXPECT_FALSE(janela_->Botoes().confirmarTotais);
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

// A file that is missing at validation time ends as a failure, not a cancellation: no question is
// asked and no row says CANCELOU.
TEST_F(ExecucaoPeriodos, ArquivoIlegivelFalhaSemSeDizerCancelado) {
    ASSERT_TRUE(AdicionaMes(202301));
    fs::remove(docfis_ / "202301/itens.txt");  // gone between adding and validating
    janela_->cxBtValidarClick();
    EXPECT_FALSE(Contem(ui_.mensagens, "Validação cancelada pelo usuário"));
    EXPECT_TRUE(Contem(ui_.mensagens, "itens.txt"));
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação interrompida por falha"));
    EXPECT_TRUE(ui_.perguntas.empty());
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Falhou);
    ASSERT_EQ(janela_->cdsResumoNTX15().Linhas().size(), 1u);
    EXPECT_EQ(janela_->cdsResumoNTX15().Linhas()[0].STATUS, StatusPeriodo::Falhou);
    // The file's row stays, marked: its hash could not be computed either.
    bool itens = false;
    for (const auto& a : janela_->cdsResumo_Arquivos().Linhas()) {
        EXPECT_FALSE(a.CANCELOU) << a.NOME_ORIGINAL;
        if (a.NOME_ORIGINAL.ends_with("itens.txt")) {
            itens = true;
            EXPECT_TRUE(a.HASH.empty());
            EXPECT_NE(a.FALHA.find("itens.txt"), std::string::npos);
        }
    }
    EXPECT_TRUE(itens);
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

// The request set before the click must not cancel: no confirmation question is asked, and the run
// ends Concluida.
TEST_F(ExecucaoPeriodos, PedidoDeCancelamentoDeOutroTrabalhoNaoCancelaAExecucao) {
    ASSERT_TRUE(AdicionaMes(202301));
    ui_.PedeCancelamento();  // left by a job before this run
    janela_->cxBtValidarClick();
    EXPECT_FALSE(Contem(ui_.perguntas, "Cancelar Validação?"));
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída"));
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Concluida);
    janela_->FormClose();
}

TEST_F(ExecucaoPeriodos, PeriodoInvalidoNaListaERecusadoSemValidar) {
    ASSERT_TRUE(AdicionaMes(202301));
    // A row is put straight into the selected-files list with the five-digit period 20231 and a
    // path ending in '#'. The run refuses it with Recusada before creating any period or database.
    LinhaArquivo estranha;
    estranha.IDENTIFICACAO = "20231$000000099";
    estranha.ID_PAI = "20231";
    estranha.CAMINHO = (docfis_ / "202301/documentos.txt").string() + "#";
    estranha.ID_REGISTRO = "NTX15$NFCB";
    estranha.ID_ARQUIVO = 99;
    ASSERT_TRUE(janela_->cdsArqSelecionados().Inclui(estranha));
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "O período 20231 da lista de arquivos não é válido"));
    EXPECT_FALSE(Contem(ui_.mensagens, "Validação concluída"));
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Recusada);
    EXPECT_TRUE(janela_->cdsResumoNTX15().Vazia());
    EXPECT_TRUE(Temporarios().empty());
}

// With hoje fixed, a database is kept when the marker .txt beside it holds today's code. The one
// marked 12538 is removed, and so is another company's database, which has no marker.
TEST_F(ExecucaoPeriodos, InicioRemoveBasesAbandonadasEPoupaAsMantidas) {
    // 15/03/2024 has the day code 12545.
    janela_->hoje = [] { return std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::March,
                                                            std::chrono::day{15}}; };
    const fs::path temp = dm_->caminhos().temp;
    fs::create_directories(temp);
    // The ofstream is a temporary, so each file is flushed and closed at the end of its statement,
    // before the click.
    auto escreve = [](const fs::path& arquivo, const std::string& texto) { std::ofstream(arquivo) << texto; };
    escreve(temp / "NTX15_11222333000181_202212.tmp", "banco abandonado");      // another company
    escreve(temp / "NTX15_12345678000195_201912.tmp", "banco mantido");         // kept today
    escreve(temp / "NTX15_12345678000195_201912.txt", "12545\n");
    escreve(temp / "NTX15_12345678000195_201911.tmp", "banco de ontem");        // kept yesterday only
    escreve(temp / "NTX15_12345678000195_201911.txt", "12538\n");
    ASSERT_TRUE(AdicionaMes(202301));
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída"));
    EXPECT_FALSE(fs::exists(temp / "NTX15_11222333000181_202212.tmp"));
    EXPECT_TRUE(fs::exists(temp / "NTX15_12345678000195_201912.tmp"));
    EXPECT_FALSE(fs::exists(temp / "NTX15_12345678000195_201911.tmp"));
    EXPECT_TRUE(fs::exists(temp / "NTX15_12345678000195_201911.txt"));  // a marker is never removed
    janela_->FormClose();
}

// The generated file is removed after being added, so the run fails when reading it. The file
// keeps its row with FALHA set, is not marked cancelled, and its database is removed on close.
TEST_F(Execucao, NorvaIlegivelGanhaLinhaComAFalhaESuaBaseERemovida) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("NORVA004$CTBFPG"));
    gerador::Opcoes o;
    o.tipo = "norva";
    o.pasta = pasta_.caminho() / "norva";
    o.conteudo = "CTBFPG";
    o.ano = 2013;
    o.mes = 3;
    o.linhas = 50;
    const auto gerados = gerador::Gera(o);
    ASSERT_EQ(janela_->AdicionaListaDeArquivos({gerados.front().caminho}), 1);
    fs::remove(gerados.front().caminho);
    janela_->cxBtValidarClick();
    EXPECT_FALSE(Contem(ui_.mensagens, "Validação cancelada!"));
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação interrompida por falha"));
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Falhou);
    const auto& arquivos = janela_->cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_FALSE(arquivos[0].CANCELOU);
    EXPECT_FALSE(arquivos[0].FALHA.empty());
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

// a.txt gets the well-known MD5 of abc. b.txt, removed before the click, gets an empty hash and a
// failure naming it, and that one unreadable file makes the whole run Falhou.
TEST_F(Execucao, AutenticacaoDeArquivoIlegivelMantemALinhaEFalha) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("AUTENTICA$ARQ"));
    const fs::path pasta = pasta_.caminho() / "autenticar";
    fs::create_directories(pasta);
    std::ofstream(pasta / "a.txt") << "abc";
    std::ofstream(pasta / "b.txt") << "abcd";
    ASSERT_EQ(janela_->AdicionaListaDeArquivos({pasta / "a.txt", pasta / "b.txt"}), 2);
    fs::remove(pasta / "b.txt");
    janela_->cxBtValidarClick();
    EXPECT_EQ(janela_->desfecho.situacao, SituacaoValidacao::Falhou);
    const auto& linhas = janela_->cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].HASH, "900150983cd24fb0d6963f7d28e17f72");  // "abc"
    EXPECT_TRUE(linhas[1].HASH.empty());
    EXPECT_NE(linhas[1].FALHA.find("b.txt"), std::string::npos);
}

TEST_F(Execucao, SoArquivosComunsEntramNaLista) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("AUTENTICA$ARQ"));
    const fs::path canal = pasta_.caminho() / "canal";
    // mkfifo, a POSIX call, makes a named pipe. The list takes only regular files, so it adds none
    // and says why.
    ASSERT_EQ(::mkfifo(canal.c_str(), 0600), 0);
    EXPECT_EQ(janela_->AdicionaListaDeArquivos({canal}), 0);
    EXPECT_TRUE(Contem(ui_.mensagens, "O arquivo " + canal.string() +
                                          " não é um arquivo comum (pasta, dispositivo ou canal) e não pode ser "
                                          "validado."));
}

}  // namespace
}  // namespace zot::teste
