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

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

const fs::path kExemplos = ZOT_EXEMPLOS;

// The scripted user that asks to cancel when a step of the given period starts.
class UsuarioQueCancela : public InteracaoRoteirizada {
public:
    std::string cancelarNoPeriodo;
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        InteracaoRoteirizada::MostraProgressoValidacao(p);
        if (p.tipo == 'N' && !cancelarNoPeriodo.empty() && p.textoPeriodo == cancelarNoPeriodo) pedido_ = true;
    }
    bool CancelamentoPedido() override { return pedido_ || InteracaoRoteirizada::CancelamentoPedido(); }
    void LimpaCancelamento() override {
        pedido_ = false;
        InteracaoRoteirizada::LimpaCancelamento();
    }

private:
    bool pedido_ = false;
};

bool Contem(const std::vector<std::string>& textos, const std::string& procurado) {
    return std::any_of(textos.begin(), textos.end(),
                       [&](const std::string& t) { return t.find(procurado) != std::string::npos; });
}

class Execucao : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        dm_.emplace(ui_, home_);
        ASSERT_TRUE(dm_->DataModuleCreate()) << (ui_.mensagens.empty() ? "" : ui_.mensagens.back());
        const Caminhos& c = dm_->caminhos();
        alvo_.emplace(ConfiguracaoAlvo{dm_->configuracoes().usuarioBanco, dm_->configuracoes().senhaBanco,
                                       c.marcadorTrace, c.logTrace, {}});
        janela_.emplace(ui_, dm_->Regras(), dm_->empresa(), c);
        execucao_.emplace(*janela_, *alvo_, dm_->TransacaoDados());
        execucao_->Instala();
        janela_->janelas.identificacaoEmpresa = [](Empresa&, bool) { return true; };
        janela_->CarregaTiposCadastrados(dm_->Tipos());
    }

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
        janela_->janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
            d.DefineIdentificacaoAutomatica(false);
            if (periodo != 0 && !d.EscolhePeriodo(periodo)) return;
            if (semMovimento && !d.DefineSemMovimento(true)) return;
            for (const auto& [registro, arquivo] : arquivos) {
                const auto linha = d.LinhaDoRegistro(registro);
                if (!linha || !d.EscolheArquivo(*linha, arquivo)) return;
            }
            aceito = d.cxBtOkClick();
        };
        janela_->cxBtTabelasClick(segundoBotao);
        return aceito;
    }

    std::vector<fs::path> Temporarios() const {
        std::vector<fs::path> r;
        for (const auto& e : fs::directory_iterator(dm_->caminhos().temp)) r.push_back(e.path());
        return r;
    }

    PastaTemporaria pasta_;
    fs::path home_;
    UsuarioQueCancela ui_;
    std::optional<TDM1> dm_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormValidacao> janela_;
    std::optional<TExecucaoValidacao> execucao_;
};

TEST_F(Execucao, AutenticacaoCalculaOsHashesSemImportar) {
    Identifica();
    ASSERT_TRUE(janela_->Avanca("AUTENTICA$ARQ"));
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
    ui_.respostas = {true};  // fill the company from the file
    ASSERT_EQ(janela_->AdicionaListaDeArquivos({kExemplos / "1-norva/com-erros/conteudo_ctbfpg.txt"}), 1);
    ASSERT_TRUE(dm_->empresa());
    EXPECT_EQ(dm_->empresa()->CNPJ, "12345678000195");

    // A later file of another company is refused.
    gerador::Opcoes outra;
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
    EXPECT_EQ(ui_.progresso.front().tipo, 'C');
    EXPECT_EQ(ui_.progresso.back().tipo, 'X');

    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

class ExecucaoPeriodos : public Execucao {
protected:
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

    bool AdicionaMes(int periodo) {
        const fs::path mes = docfis_ / std::to_string(periodo);
        std::vector<std::pair<std::string, fs::path>> arquivos{{"NTX15$NFCB", mes / "documentos.txt"}};
        if (fs::exists(mes / "referenciados.txt")) arquivos.emplace_back("NTX15$NFRF", mes / "referenciados.txt");
        arquivos.emplace_back("NTX15$NFIT", mes / "itens.txt");
        return Adiciona(true, periodo, arquivos);
    }

    fs::path docfis_;
};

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
    EXPECT_EQ(chaves, (std::vector<std::string>{"202301", "202302", "202303$SM"}));
    for (const auto& p : periodos) {
        if (p.PERIODO == "202303$SM") {
            EXPECT_EQ(p.STATUS, kStatusSemMovimento);
            EXPECT_EQ(p.QTD_ARQUIVOS, 0);
            EXPECT_FALSE(fs::exists(p.BASE_DADOS));  // no database for a period without movement
            EXPECT_NE(p.BASE_DADOS.find("_202303"), std::string::npos);
        } else {
            EXPECT_EQ(p.STATUS, kStatusConfirmarTotais);
            EXPECT_TRUE(fs::exists(p.BASE_DADOS));
            EXPECT_NE(p.BASE_DADOS.find("_" + p.PERIODO + ".tmp"), std::string::npos);
            EXPECT_GE(p.QTD_ARQUIVOS, 5);  // the three tables count in every period
            EXPECT_EQ(p.QTD_ERROS, 0) << p.PERIODO;  // every item's product and unit is in the tables
        }
    }
    // The tables are listed once, under "Tabelas".
    int tabelas = 0;
    for (const auto& a : janela_->cdsResumo_Arquivos().Linhas()) tabelas += a.GRUPO == "Tabelas";
    EXPECT_EQ(tabelas, 3);
    // The model is gone; the period databases go when the program closes.
    EXPECT_FALSE(fs::exists(janela_->CaminhoBaseModelo()));
    janela_->FormClose();
    EXPECT_TRUE(Temporarios().empty());
}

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
        EXPECT_EQ(p.STATUS, p.PERIODO == "202302" ? kStatusCancelado : kStatusConfirmarTotais) << p.PERIODO;
    // The final procedure ran for the cancelled period, announced as such.
    EXPECT_TRUE(std::any_of(ui_.progresso.begin(), ui_.progresso.end(), [](const ProgressoValidacao& p) {
        return p.tipo == 'N' && p.textoTipo == "Cancelando..." && p.textoPeriodo == "Fevereiro/2023";
    }));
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
    EXPECT_FALSE(Adiciona(true, 202302, {{"NTX15$NFIT", exemplo}}));  // the dialog keeps the line closed
    janela_->cxBtValidarClick();
    EXPECT_TRUE(Contem(ui_.mensagens, "Validação concluída"));  // January alone is complete
}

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
    EXPECT_EQ(p.STATUS, kStatusProntoParaSalvar);
    janela_->FormClose();
}

}  // namespace
}  // namespace zot::teste
