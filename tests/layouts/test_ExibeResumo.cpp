// The totals window's state over real period databases: the examples of
// types NTX15$DOCFIS (totals per CFOP) and PREVCOMPL$CSV (pension totals)
// are validated once, their period databases kept aside, and each test reads
// a fresh copy, with rows of its own where it needs them.
#include "ApoioBanco.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "engine/UnitDMAlvo.h"
#include "layouts/UnitExibeResumo.h"
#include "workflow/ExecucaoValidacao.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "workflow/UnitValidacao.h"

#include <gtest/gtest.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Tests the totals window's state using real period databases. SetUpTestSuite validates the
// NTX15$DOCFIS and PREVCOMPL$CSV examples once through the validation window and the add-files
// dialog, and it keeps a copy of each period's database with its summary row. Each test then
// builds its own home, data module and target connection. Copia gives it a fresh copy of a kept
// database, optionally changed by an SQL script and given a status, and Abre builds
// TFormExibeResumo over that copy. The tests check the rows read, the monthly groups and footers,
// and when the confirmation is allowed or blocked.
const fs::path kExemplos = ZOT_EXEMPLOS;

// A validated period kept for the tests: a copy of its database and its rows.
struct PeriodoGuardado {
    fs::path base;
    PeriodoResumo periodo;
};

class ExibeResumo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite folder and both kept periods live for the whole suite; TearDownTestSuite
        // deletes the periods before the folder that holds their files.
        pastaSuite_ = new PastaTemporaria;
        docfis_ = new PeriodoGuardado(Valida(
            "NTX15$DOCFIS", 202301,
            {{"NTX15$PART", "2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt"},
             {"NTX15$PROD", "2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt"},
             {"NTX15$UNID", "2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt"}},
            {{"NTX15$NFCB", "2-ntx15-documentos-fiscais/limpo/202301/documentos.txt"},
             {"NTX15$NFIT", "2-ntx15-documentos-fiscais/limpo/202301/itens.txt"}}));
        prev_ = new PeriodoGuardado(Valida("PREVCOMPL$CSV", 202301, {},
                                           {{"PREVC$CTRB", "8-previdencia-csv/limpo/202301/contribuicoes.csv"},
                                            {"PREVC$RESG", "8-previdencia-csv/limpo/202301/resgates.csv"}}));
    }
    static void TearDownTestSuite() {
        delete docfis_;
        delete prev_;
        delete pastaSuite_;
    }

    // Validates one period of the type as the main window does and keeps a
    // copy of its database.
    static PeriodoGuardado Valida(const std::string& tipo, int mes,
                                  const std::vector<std::pair<std::string, std::string>>& tabelas,
                                  const std::vector<std::pair<std::string, std::string>>& arquivos) {
        // Named by month and the type's first three characters, so the two types get separate
        // homes: "home-202301NTX" and "home-202301PRE".
        const fs::path home = pastaSuite_->caminho() / ("home-" + std::to_string(mes) + tipo.substr(0, 3));
        fs::copy(ZOT_HOME_CONSTRUIDA, home, fs::copy_options::recursive);
        InteracaoRoteirizada ui;
        TDM1 dm(ui, home);
        EXPECT_TRUE(dm.DataModuleCreate());
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "Papelaria Boa Esperança Ltda";
        e.UF = "SP";
        e.Contato_Nome = "MARIA";
        e.Contato_Cpf = "52998224725";
        dm.empresa() = e;
        const Caminhos& c = dm.caminhos();
        TDMAlvo alvo(ConfiguracaoAlvo{dm.configuracoes().usuarioBanco, dm.configuracoes().senhaBanco, c.marcadorTrace,
                                      c.logTrace, {}});
        TFormValidacao janela(ui, dm.Regras(), dm.empresa(), c);
        TExecucaoValidacao execucao(janela, alvo, dm.TransacaoDados());
        execucao.Instala();
        janela.CarregaTiposCadastrados(dm.Tipos());
        EXPECT_TRUE(janela.Avanca(tipo));
        // The dialog callback is set before the button is clicked, so the click that opens the
        // add-files dialog fills it in. A period of 0 means no period is chosen, which is the case
        // for tables.
        auto adiciona = [&](bool segundo, int periodo, const std::vector<std::pair<std::string, std::string>>& lista) {
            janela.janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
                d.DefineIdentificacaoAutomatica(false);
                if (periodo != 0) {
                    EXPECT_TRUE(d.EscolhePeriodo(periodo));
                }
                for (const auto& [registro, arquivo] : lista) {
                    const auto linha = d.LinhaDoRegistro(registro);
                    // A register missing from the dialog fails here without stopping the rest of
                    // the list.
                    EXPECT_TRUE(linha && d.EscolheArquivo(*linha, kExemplos / arquivo)) << registro;
                }
                EXPECT_TRUE(d.cxBtOkClick());
            };
            janela.cxBtTabelasClick(segundo);
        };
        // Kind "2" adds its tables with the first button and its periods with
        // the second; the pension kinds their periods with the first.
        if (!tabelas.empty()) adiciona(false, 0, tabelas);
        // With tables, the periods go through the second button; without them, through the first.
        adiciona(!tabelas.empty(), mes, arquivos);
        janela.cxBtValidarClick();
        // Validation must leave exactly one summary row. On failure, the messages the scripted UI
        // received are printed.
        EXPECT_EQ(janela.cdsResumoNTX15().Linhas().size(), 1u) << ::testing::PrintToString(ui.mensagens);
        auto periodo = PeriodoResumoFocado(janela);
        if (!periodo) {
            ADD_FAILURE() << "nenhum período validado de " << tipo;
            return {};
        }
        EXPECT_EQ(periodo->STATUS, StatusPeriodo::ConfirmarTotais);
        (void)alvo.Desconecta();
        // The copy is named by the type prefix ("NTX.fdb", "PRE.fdb") in the suite folder, and it
        // is what every Copia starts from.
        PeriodoGuardado g{pastaSuite_->caminho() / (tipo.substr(0, 3) + ".fdb"), *periodo};
        fs::copy_file(periodo->BASE_DADOS, g.base);
        janela.FormClose();
        return g;
    }

    // Each test gets its own copy of the built home and its own data module and target, so no
    // state carries over between tests.
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        dm_.emplace(ui_, home_);
        ASSERT_TRUE(dm_->DataModuleCreate());
        const Caminhos& c = dm_->caminhos();
        alvo_.emplace(ConfiguracaoAlvo{"SYSDBA", "vulpecrow", c.marcadorTrace, c.logTrace, {}});
    }

    // A fresh copy of a kept period, optionally changed by a script first.
    PeriodoResumo Copia(const PeriodoGuardado& g, const std::string& script = {},
                        StatusPeriodo status = StatusPeriodo::ConfirmarTotais) {
        PeriodoResumo p = g.periodo;
        p.BASE_DADOS = pasta_.caminho() / g.base.filename();
        // Overwriting lets a test call Copia several times, as the loops below do, each time
        // starting again from the kept file.
        fs::copy_file(g.base, p.BASE_DADOS, fs::copy_options::overwrite_existing);
        // The script runs on the copy only, never on the kept database.
        if (!script.empty()) {
            auto conexao = Conexao::Conecta(ParametrosDe(p.BASE_DADOS));
            EXPECT_TRUE(Ok(conexao));
            EXPECT_TRUE(Ok(ExecutaScript(conexao.valor(), script)));
        }
        p.STATUS = status;
        return p;
    }

    // emplace destroys any window state opened before, so a reference returned by an earlier Abre
    // must not be used after the next call.
    TFormExibeResumo& Abre(PeriodoResumo p, char tipo) {
        estado_.emplace(ui_, *alvo_, dm_->Regras(), std::move(p));
        estado_->DefineTipoResumo(tipo);
        return *estado_;
    }

    static inline PastaTemporaria* pastaSuite_ = nullptr;
    static inline PeriodoGuardado* docfis_ = nullptr;
    static inline PeriodoGuardado* prev_ = nullptr;

    // Declared first, so it is destroyed last: the window state, target and data module that use
    // its files go away before the folder does.
    PastaTemporaria pasta_;
    fs::path home_;
    InteracaoRoteirizada ui_;
    std::optional<TDM1> dm_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormExibeResumo> estado_;
};

// Rows of TAB_RESUMO_CFOP of a test's own, replacing the run's.
std::string TotaisCfop(const std::vector<std::string>& linhas) {
    // Removes all rows of the run first, so only the given rows exist. Each string is a VALUES
    // list in the column order named in the INSERT.
    std::string script = "DELETE FROM TAB_RESUMO_CFOP;\n";
    for (const auto& l : linhas)
        script += "INSERT INTO TAB_RESUMO_CFOP (COMPETENCIA, CFOP, VLR_CONTABIL, VLR_TOTAL_BASE_IPI, VLR_TOTAL_IPI) "
                  "VALUES (" + l + ");\n";
    return script + "COMMIT;\n";
}

// TAB_RESUMO_CFOP made again with its values of another type (none: the
// table is gone); the final procedure that fills it goes first.
std::string RecriaResumoCfop(const std::string& tipoValores) {
    // The procedure that fills the table is dropped before the table. With an empty type, no table
    // is created again.
    std::string script = "DROP PROCEDURE PF_NTX15_DOCFIS;\nDROP TABLE TAB_RESUMO_CFOP;\n";
    if (!tipoValores.empty())
        script += "CREATE TABLE TAB_RESUMO_CFOP (COMPETENCIA INTEGER NOT NULL, CFOP SMALLINT NOT NULL, VLR_CONTABIL " +
                  tipoValores + ", VLR_TOTAL_BASE_IPI " + tipoValores + ", VLR_TOTAL_IPI " + tipoValores + ");\n";
    return script + "COMMIT;\n";
}

TEST(TextosResumo, CompetenciaValoresEGrupos) {
    // A month of 0 gives an empty text.
    EXPECT_EQ(TextoCompetencia(202301), "01/2023");
    EXPECT_EQ(TextoCompetencia(201212), "12/2012");
    EXPECT_EQ(TextoCompetencia(0), "");
    // Values are integer cents: 123456789 gives "1.234.567,89". INT64_MIN is formatted in full,
    // with no overflow when it is negated.
    const std::pair<std::int64_t, const char*> valores[] = {
        {0, "0,00"},           {5, "0,05"},         {100, "1,00"},
        {99999, "999,99"},     {100000, "1.000,00"}, {123456789, "1.234.567,89"},
        {-123456, "-1.234,56"}, {999999999999999999, "9.999.999.999.999.999,99"},
        {INT64_MIN, "-92.233.720.368.547.758,08"},
    };
    for (const auto& [centavos, texto] : valores) EXPECT_EQ(FormataValor(centavos), texto) << centavos;
    // The four labels always come in this order: entries, exits, base, IPI.
    EXPECT_EQ(TextosTotaisGrupo({123456, 0, 99, -1}),
              (std::vector<std::string>{"Total das Entradas:   1.234,56", "Total das Saídas:   0,00",
                                        "Total Base Cálculo:   0,99", "Total do IPI:   -0,01"}));
    // The number is padded to nine digits and joined with '$' to the identification given.
    EXPECT_EQ(IdentificacaoArquivoTotal("202301", 2), "202301$000000002");
    EXPECT_EQ(IdentificacaoArquivoTotal("202301$110042490114", 17), "202301$110042490114$000000017");
}

TEST_F(ExibeResumo, CfopDoExemploValidado) {
    TFormExibeResumo& r = Abre(Copia(*docfis_), kResumoPorCfop);
    EXPECT_TRUE(ui_.mensagens.empty()) << ui_.mensagens.front();
    // Rows are read from the real validated January, and every one of them has that month.
    ASSERT_FALSE(r.TotaisCfop().empty());
    EXPECT_EQ(r.Nota(), "OS VALORES ACIMA REFLETEM O TOTAL DE REGISTROS NOS LIVROS FISCAIS");
    for (const auto& l : r.TotaisCfop()) EXPECT_EQ(l.COMPETENCIA, 202301) << l.CFOP;
    ASSERT_EQ(r.GruposPorMes().size(), 1u);
    EXPECT_EQ(r.GruposPorMes()[0].quantidade, r.TotaisCfop().size());
    // The footer of the example's January, as its items add up.
    EXPECT_EQ(r.RodapeCfop().entradas, 43918887);
    EXPECT_EQ(r.RodapeCfop().saidas, 45319680);
    EXPECT_EQ(r.RodapeCfop().baseIpi, 66163627);
    EXPECT_EQ(r.RodapeCfop().ipi, 8048767);
    // The target module stays on the period's database.
    EXPECT_EQ(fs::path(alvo_->BancoConectado()).filename(), docfis_->base.filename());

    // The check box opens "Confirmar"; unticking closes it again.
    EXPECT_TRUE(r.CheckHabilitado());
    EXPECT_TRUE(r.NotaHabilitada());
    EXPECT_FALSE(r.ConfirmarHabilitado());
    EXPECT_FALSE(r.Confirma());
    r.cxCheckConfirmaPropertiesChange(true);
    EXPECT_TRUE(r.ConfirmarHabilitado());
    r.cxCheckConfirmaPropertiesChange(false);
    EXPECT_FALSE(r.ConfirmarHabilitado());
    r.cxCheckConfirmaPropertiesChange(true);
    EXPECT_TRUE(r.Confirma());
    EXPECT_TRUE(r.Confirmado());
}

// Rows of its own: two months, a row without month among them, a CFOP
// missing from TAB_CFOP, and exact cents beyond what a double holds.
TEST_F(ExibeResumo, MesAusenteBloqueiaECfopDesconhecidoSoContaIpi) {
    TFormExibeResumo& r = Abre(Copia(*docfis_, TotaisCfop({
                                                    "202301, 1102, 1000.10, 900.00, 90.00",
                                                    "202301, 5102, 9999999999999.99, 0, 0",
                                                    "202301, 9999, 50.00, 40.00, 4.00",
                                                    "0, 5102, 1.00, 0, 0",
                                                    "202302, 5102, 0.01, 0, 0.03",
                                                })),
                               kResumoPorCfop);
    ASSERT_EQ(r.TotaisCfop().size(), 5u);
    // Ordered by month, then operation type (none first), then CFOP.
    const LinhaTotalCfop& semMes = r.TotaisCfop()[0];
    EXPECT_EQ(semMes.COMPETENCIA, 0);
    EXPECT_EQ(TextoCompetencia(semMes.COMPETENCIA), "");
    const LinhaTotalCfop& desconhecido = r.TotaisCfop()[1];
    EXPECT_EQ(desconhecido.CFOP, 9999);
    EXPECT_EQ(desconhecido.TIPO, "");
    // Cents are exact: 50.00 becomes 5000. A CFOP with no operation type counts in neither entries
    // nor exits, but its IPI base and IPI still add up.
    EXPECT_EQ(desconhecido.VLR_CONTABIL, 5000);
    EXPECT_EQ(desconhecido.VLR_ENTRADAS, 0);
    EXPECT_EQ(desconhecido.VLR_SAIDAS, 0);
    EXPECT_EQ(desconhecido.VLR_TOTAL_BASE_IPI, 4000);
    EXPECT_EQ(desconhecido.VLR_TOTAL_IPI, 400);
    EXPECT_EQ(r.TotaisCfop()[2].CFOP, 1102);
    EXPECT_EQ(r.TotaisCfop()[2].VLR_ENTRADAS, 100010);
    EXPECT_EQ(r.TotaisCfop()[3].VLR_SAIDAS, 999999999999999);

    EXPECT_EQ(r.RodapeCfop().entradas, 100010);
    // Exits: 9999999999999.99 (5102 in 202301), plus 1.00 from the month-0 row, plus 0.01 from
    // 202302. The IPI of 9403 is 9000 + 400 + 3.
    EXPECT_EQ(r.RodapeCfop().saidas, 999999999999999 + 100 + 1);
    EXPECT_EQ(r.RodapeCfop().baseIpi, 94000);
    EXPECT_EQ(r.RodapeCfop().ipi, 9403);
    // There are three groups: month 0, 202301 and 202302. The 202301 group starts at row 1 and
    // holds 3 rows, so its base is 900,00 + 40,00 = 940,00.
    ASSERT_EQ(r.GruposPorMes().size(), 3u);
    EXPECT_EQ(r.GruposPorMes()[1].COMPETENCIA, 202301);
    EXPECT_EQ(r.GruposPorMes()[1].primeira, 1u);
    EXPECT_EQ(r.GruposPorMes()[1].quantidade, 3u);
    EXPECT_EQ(TextosTotaisGrupo(r.GruposPorMes()[1].somas),
              (std::vector<std::string>{"Total das Entradas:   1.000,10", "Total das Saídas:   9.999.999.999.999,99",
                                        "Total Base Cálculo:   940,00", "Total do IPI:   94,00"}));

    // One row without month blocks the whole period, the totals still shown.
    EXPECT_TRUE(r.MesAusente());
    EXPECT_FALSE(r.CheckHabilitado());
    EXPECT_FALSE(r.NotaHabilitada());
    r.cxCheckConfirmaPropertiesChange(true);
    EXPECT_FALSE(r.ConfirmarHabilitado());
    EXPECT_FALSE(r.Confirma());
    // The window cannot be closed, the message is shown only once, and the same text stays as the
    // impediment.
    EXPECT_FALSE(r.Fechar());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_EQ(ui_.mensagens[0], kMesAusente);
    EXPECT_EQ(r.Impedimento(), kMesAusente);
}

TEST_F(ExibeResumo, StatusQueNaoAguardaConfirmacaoSoMostra) {
    // For these statuses the totals are read and shown, but the check stays off, confirming fails,
    // and no message is shown.
    for (StatusPeriodo s : {StatusPeriodo::ProntoParaSalvar, StatusPeriodo::Cancelado, StatusPeriodo::GravadoEntrega}) {
        TFormExibeResumo& r = Abre(Copia(*docfis_, {}, s), kResumoPorCfop);
        EXPECT_FALSE(r.TotaisCfop().empty());
        EXPECT_FALSE(r.CheckHabilitado());
        EXPECT_FALSE(r.NotaHabilitada());
        r.cxCheckConfirmaPropertiesChange(true);
        EXPECT_FALSE(r.Confirma());
    }
    EXPECT_TRUE(ui_.mensagens.empty());
}

// Whatever keeps the totals from being read whole blocks the confirmation:
// a value that cannot be converted closes the window with its message; any
// other error shows the engine's text and leaves nothing to confirm.
TEST_F(ExibeResumo, ErroImpedeAConfirmacao) {
    struct Caso {
        const char* nome;
        std::string script;
        bool apagaBase;
        bool fecha;
        const char* mensagem;  // the start of the message shown
    };
    // The first three cases are values that cannot be converted to exact cents: more decimals than
    // shown, a sum too large, and a floating-point column. These close the window with
    // kResumoNaoExibido. A dropped table shows the engine's text, and a removed database shows the
    // connection message; in these two cases the window stays open.
    const Caso casos[] = {
        {"valor com mais casas do que as exibidas",
         RecriaResumoCfop("NUMERIC(18,4)") + TotaisCfop({"202301, 1102, 1.00, 1.00, 0.0001"}), false, true,
         "Não é possível exibir o resumo.    Verifique"},
        {"soma grande demais para exibir",
         RecriaResumoCfop("NUMERIC(18,0)") +
             TotaisCfop({"202301, 5102, 92233720368547758, 0, 0", "202301, 5405, 92233720368547758, 0, 0"}),
         false, true, "Não é possível exibir o resumo."},
        {"coluna de ponto flutuante", RecriaResumoCfop("DOUBLE PRECISION") + TotaisCfop({"202301, 1102, 1, 1, 1"}),
         false, true, "Não é possível exibir o resumo."},
        {"consulta recusada pelo banco", RecriaResumoCfop(""), false, false, "Dynamic SQL Error"},
        {"banco que não abre", "", true, false, "Não foi possível estabelecer conexão ao banco de dados "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ui_.mensagens.clear();
        PeriodoResumo p = Copia(*docfis_, c.script);
        if (c.apagaBase) fs::remove(p.BASE_DADOS);
        TFormExibeResumo& r = Abre(p, kResumoPorCfop);
        ASSERT_EQ(ui_.mensagens.size(), 1u);
        // rfind at position 0 checks only that the message starts with the expected text.
        EXPECT_EQ(ui_.mensagens[0].rfind(c.mensagem, 0), 0u) << ui_.mensagens[0];
        if (c.fecha) {
            EXPECT_EQ(ui_.mensagens[0], kResumoNaoExibido);
        }
        EXPECT_EQ(r.Fechar(), c.fecha);
        EXPECT_TRUE(r.TotaisCfop().empty());
        EXPECT_FALSE(r.CheckHabilitado());
        r.cxCheckConfirmaPropertiesChange(true);
        EXPECT_FALSE(r.Confirma());
        // In every case the message shown is also kept as the impediment, and no rows remain to
        // confirm.
        EXPECT_EQ(r.Impedimento(), ui_.mensagens[0]);
    }
}

TEST_F(ExibeResumo, PrevidenciaPorArquivoComSuaDescricao) {
    // Each file's row carries the description of its record type from the period's file list.
    TFormExibeResumo& r = Abre(Copia(*prev_), kResumoPrevComplementar);
    EXPECT_TRUE(ui_.mensagens.empty()) << ui_.mensagens.front();
    EXPECT_EQ(r.Nota(), "OS VALORES ACIMA REFLETEM O TOTAL DAS OPERAÇÕES");
    ASSERT_EQ(r.TotaisPrevCompl().size(), 2u);
    const LinhaTotalPrevCompl& contribuicoes = r.TotaisPrevCompl()[0];
    // The record type's description, cut to 40 characters.
    EXPECT_EQ(contribuicoes.DescArquivo, "Contribuições a planos de previdência co");
    EXPECT_EQ(contribuicoes.QTD_LINHAS, 12);  // the header line counts
    EXPECT_EQ(contribuicoes.VR_CONTR, 1825109);
    EXPECT_EQ(contribuicoes.VR_BRUTO, 0);
    const LinhaTotalPrevCompl& resgates = r.TotaisPrevCompl()[1];
    EXPECT_EQ(resgates.DescArquivo, "Resgates e benefícios pagos");
    EXPECT_EQ(resgates.VR_BRUTO, 1931879);
    EXPECT_EQ(resgates.IRRF, 193188);
    EXPECT_EQ(resgates.VR_LIQ, 1738691);
    EXPECT_EQ(resgates.VR_CONTR, 0);
    EXPECT_TRUE(r.CheckHabilitado());
    r.cxCheckConfirmaPropertiesChange(true);
    EXPECT_TRUE(r.Confirma());

    // A file the summary does not list has no description.
    PeriodoResumo semArquivos = Copia(*prev_);
    semArquivos.arquivos.clear();
    // Once the file list is cleared, a file's row has no description.
    EXPECT_EQ(Abre(semArquivos, kResumoPrevComplementar).TotaisPrevCompl()[0].DescArquivo, "");
}

TEST_F(ExibeResumo, SemJanelaConfirmaSoOQueAJanelaConfirmaria) {
    // Confirms only what the window would confirm. A clean copy confirms with no message. A
    // month-0 row fails with kMesAusente. A period not waiting for confirmation fails with its own
    // message. The messages add up across the three calls.
    EXPECT_TRUE(ConfirmaTotaisSemJanela(ui_, *alvo_, dm_->Regras(), Copia(*docfis_), kResumoPorCfop));
    EXPECT_TRUE(ui_.mensagens.empty());
    EXPECT_FALSE(ConfirmaTotaisSemJanela(ui_, *alvo_, dm_->Regras(),
                                         Copia(*docfis_, TotaisCfop({"0, 5102, 1.00, 0, 0"})), kResumoPorCfop));
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_EQ(ui_.mensagens[0], kMesAusente);
    EXPECT_FALSE(ConfirmaTotaisSemJanela(ui_, *alvo_, dm_->Regras(), Copia(*prev_, {}, StatusPeriodo::ProntoParaSalvar),
                                         kResumoPrevComplementar));
    ASSERT_EQ(ui_.mensagens.size(), 2u);
    EXPECT_EQ(ui_.mensagens[1], "Os totais deste período não estão aguardando confirmação.");
}

}  // namespace
}  // namespace zot::teste
