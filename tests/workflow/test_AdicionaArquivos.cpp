// The add-files dialog: lines and tabs of a mode, which lines may take a
// file, screening statuses, period and state registration, duplicates,
// automatic identification in a folder, no movement, layouts and OK.
#include "ApoioFluxo.h"

#include <filesystem>
#include <functional>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// The three files fit the rules rows: table A has lines of 20, the notes lines of 30 with the date
// at column 11, and the items lines of 25 with the date at column 3. These match TAM_PADRAO_LINHA
// and the INICIO of NTX_NOTAS DT_EMISSAO and NTX_ITENS DT_ENTRADA, and both dates fall inside
// period 200903.
class AdicionaArquivosTeste : public FluxoTeste {
protected:
    void SetUp() override {
        FluxoTeste::SetUp();
        tabelaA_ = Arquivo("tabelas/produtos.txt", LinhasFixas(3, 20));
        notas_ = Arquivo("mar/notas.txt", LinhasFixas(4, 30, 11, "15032009"));
        itens_ = Arquivo("mar/itens.txt", LinhasFixas(2, 25, 3, "20032009"));
    }

    // Opens the dialog through one of the main window's add buttons and runs
    // `passos` on it, as its view would.
    void AbreDialogo(bool segundoBotao, const std::function<void(TFormAdicionaArquivos&)>& passos) {
        // No dialog is shown. The handler is stored on the window and the click runs it on the
        // dialog it sets up. For NTX$01 the first button gives the tables dialog and the second
        // the period dialog.
        janela().janelas.adicionaArquivos = passos;
        janela().cxBtTabelasClick(segundoBotao);
    }

    // Type "2" with table A in the file list.
    void ComTabelas() {
        // Table A must be listed before any period can be added, as TabelasAuxiliares shows. The
        // messages are cleared so each test sees only its own.
        ASSERT_TRUE(janela().Avanca("NTX$01"));
        AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
            ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_TAB_A"), tabelaA_));
            ASSERT_TRUE(d.cxBtOkClick());
        });
        ui_.mensagens.clear();
    }

    // Finds a dialog line by record id; at() and the dereference assume the record is present in
    // the dialog.
    static const TSelecaoArquivos& Linha(const TFormAdicionaArquivos& d, const char* registro) {
        return d.Linhas().at(*d.LinhaDoRegistro(registro));
    }

    ListaArquivos& lista() { return janela().cdsArqSelecionados(); }

    fs::path tabelaA_, notas_, itens_;
};

}  // namespace

TEST_F(AdicionaArquivosTeste, TabelasAuxiliares) {
    ASSERT_TRUE(janela().Avanca("NTX$01"));
    // The period button is refused before any table is listed, so this handler must never run and
    // only a message is left.
    AbreDialogo(true, [](TFormAdicionaArquivos&) { FAIL() << "no period before the tables"; });
    EXPECT_EQ(ui_.mensagens.back(),
              "Não é possível adicionar arquivos de um determinado período antes de adicionar as tabelas auxiliares");

    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        EXPECT_EQ(d.Caption(), "Adicionar Tabelas Auxiliares");
        EXPECT_EQ(d.Abas(), std::vector<std::string>{"Tabelas"});
        ASSERT_EQ(d.Linhas().size(), 2u);
        EXPECT_EQ(d.Linhas()[0].IdRegistro, "NTX_TAB_A");
        // LinhaNaAba counts from 1 within its tab.
        EXPECT_EQ(d.Linhas()[1].LinhaNaAba, 2);
        EXPECT_FALSE(d.GrupoPeriodoVisivel());
        EXPECT_FALSE(d.OpcaoSemMovimentoVisivel());
        // Tables need no period, so their file button is on from the start, while OK waits for a
        // file.
        EXPECT_TRUE(Linha(d, "NTX_TAB_A").BotaoArquivoHabilitado);  // no period needed
        EXPECT_FALSE(d.OkHabilitado());
        ASSERT_TRUE(d.EscolheArquivo(0, tabelaA_));
        const TSelecaoArquivos& a = Linha(d, "NTX_TAB_A");
        EXPECT_EQ(a.Status, 5);
        EXPECT_EQ(a.QtdLinhas, 3);
        EXPECT_EQ(a.Cor, CorRotulo::LayoutOk);
        EXPECT_EQ(a.Lista, (std::vector<std::string>{tabelaA_.string(), ""}));
        EXPECT_TRUE(d.OkHabilitado());
        EXPECT_TRUE(d.cxBtOkClick());
    });
    EXPECT_EQ(ui_.mensagens.back(), "Os arquivos foram adicionados");
    ASSERT_EQ(lista().Quantidade(), 2u);
    // The tables sit under the period key "000000". Each file's key is the period key, "$" and its
    // ID_ARQUIVO in nine digits, here 1, the ORDEM of NTX_TAB_A.
    const LinhaArquivo* periodo = lista().Localiza("000000");
    EXPECT_EQ(periodo->DESCRICAO, "Tabelas Auxiliares");
    EXPECT_EQ(periodo->IMAGE_INDEX, 0);
    // The period node carries no line count.
    EXPECT_FALSE(periodo->QTD_LINHAS);
    const LinhaArquivo* tabela = lista().Localiza("000000$000000001");
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->ID_PAI, "000000");
    EXPECT_EQ(tabela->ID_REGISTRO, "NTX_TAB_A");
    EXPECT_EQ(tabela->CONTEUDO, "Produtos");
    EXPECT_EQ(tabela->IMAGE_INDEX, 20);
    EXPECT_EQ(tabela->QTD_LINHAS, 3);
    EXPECT_EQ(tabela->ID_ARQUIVO, 1);
    EXPECT_EQ(janela().NoFocado(), "000000");

    // Opened again, the tables of the list are chosen already; OK waits for a change.
    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        // The listed path is copied back onto the line, which stays open to change.
        const TSelecaoArquivos& a = Linha(d, "NTX_TAB_A");
        EXPECT_EQ(a.Arquivo, tabelaA_.string());
        EXPECT_TRUE(a.EscolhaHabilitada);
        EXPECT_FALSE(d.OkHabilitado());
        const fs::path b = Arquivo("tabelas/clientes.txt", LinhasFixas(1, 20));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_TAB_B"), b));
        EXPECT_TRUE(d.cxBtOkClick());
    });
    // There are three nodes, the period node and both tables, since the dialog's set of tables
    // replaces the old one.
    EXPECT_EQ(lista().Quantidade(), 3u);  // the set of tables replaced as a whole
}

// A file plainly in UTF-8 is taken with one warning, also when it is
// examined again under a layout.
TEST_F(AdicionaArquivosTeste, ArquivoEmUtf8EAceitoComUmAviso) {
    ASSERT_TRUE(janela().Avanca("NTX$01"));
    std::string conteudo = LinhasFixas(3, 20);
    conteudo.replace(22 + 4, 4, "\xC3\xA7\xC3\xA3");  // line 2, from its fifth byte
    const fs::path emUtf8 = Arquivo("tabelas/produtos-utf8.txt", conteudo);
    const std::string aviso = "O arquivo produtos-utf8.txt parece estar em UTF-8 (linha 2, posição 5); o esperado é "
                              "Windows-1252: os acentos sairão errados.";
    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        const std::size_t n = *d.LinhaDoRegistro("NTX_TAB_A");
        ASSERT_TRUE(d.EscolheArquivo(n, emUtf8));
        EXPECT_EQ(Linha(d, "NTX_TAB_A").Status, 5);
        EXPECT_EQ(ui_.mensagens, std::vector<std::string>{aviso});
        // Examining the file again under a new layout does not add a second warning.
        ASSERT_TRUE(d.AjustaLeiaute(n, "Outro", 20, 0));
        EXPECT_EQ(ui_.mensagens, std::vector<std::string>{aviso});
        EXPECT_TRUE(d.cxBtOkClick());
    });
    ASSERT_NE(lista().Localiza("000000$000000001"), nullptr);
    EXPECT_EQ(lista().Localiza("000000$000000001")->CAMINHO, emUtf8.string());
}

TEST_F(AdicionaArquivosTeste, PeriodoComArquivosObrigatoriosEStatus) {
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        EXPECT_EQ(d.Caption(), "Adicionar arquivos para um novo período");
        EXPECT_EQ(d.Abas(), (std::vector<std::string>{"Documentos", "Itens"}));
        EXPECT_EQ(d.TextoPeriodo(), "Não informado");
        for (const auto& l : d.Linhas()) EXPECT_FALSE(l.BotaoArquivoHabilitado) << l.IdRegistro;
        // No line takes a file until a period is chosen.
        EXPECT_FALSE(d.EscolheArquivo(0, notas_));  // no period yet

        ASSERT_TRUE(d.EscolhePeriodo(200903));
        EXPECT_EQ(d.TextoPeriodo(), "01/03/2009 até 31/03/2009");
        EXPECT_TRUE(Linha(d, "NTX_NOTAS").BotaoArquivoHabilitado);   // table A is in the list
        // Items need a notes file chosen in this same dialog, not only one in the list.
        EXPECT_FALSE(Linha(d, "NTX_ITENS").BotaoArquivoHabilitado);  // needs notes on this dialog

        d.DefineIdentificacaoAutomatica(false);
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_));
        EXPECT_EQ(Linha(d, "NTX_NOTAS").Status, 5);
        EXPECT_TRUE(Linha(d, "NTX_ITENS").BotaoArquivoHabilitado);
        EXPECT_TRUE(Linha(d, "NTX_NOTAS").BotaoLeiauteHabilitado);

        // Items of the wrong length need a layout adjustment, and stop OK.
        const fs::path itensCurtos = Arquivo("mar/itens-curtos.txt", LinhasFixas(2, 24, 3, "20032009"));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_ITENS"), itensCurtos));
        // Lines of 24 instead of 25, with a date inside the period, give status 2.
        EXPECT_EQ(Linha(d, "NTX_ITENS").Status, 2);
        EXPECT_EQ(Linha(d, "NTX_ITENS").Cor, CorRotulo::AjustarLeiaute);
        EXPECT_FALSE(d.cxBtOkClick());
        // The message names each line that needs a layout by its DESCRICAO.
        EXPECT_EQ(ui_.mensagens.back(), "O leiaute do(s) arquivo(s) abaixo necessita(m) de ajustes:\nItens das notas\n");

        // Unchoosing the notes empties the items line, which depended on them.
        ASSERT_TRUE(d.SelecionaArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), ""));
        // Clearing the notes empties the items line too and turns its button off.
        EXPECT_FALSE(Linha(d, "NTX_ITENS").TemArquivo());
        EXPECT_FALSE(Linha(d, "NTX_ITENS").BotaoArquivoHabilitado);
        EXPECT_FALSE(d.OkHabilitado());
        ASSERT_TRUE(d.SelecionaArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_.string()));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_ITENS"), itens_));
        EXPECT_TRUE(d.cxBtOkClick());
    });
    const LinhaArquivo* periodo = lista().Localiza("200903");
    ASSERT_NE(periodo, nullptr);
    EXPECT_EQ(periodo->DESCRICAO, "Março/2009");
    EXPECT_EQ(periodo->IMAGE_INDEX, 36);
    // The notes go to key 200903$000000010, with their ORDEM 10 as ID_ARQUIVO; the items go to
    // ORDEM 12.
    const LinhaArquivo* notas = lista().Localiza("200903$000000010");
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(notas->ID_PAI, "200903");
    EXPECT_EQ(notas->ID_ARQUIVO, 10);
    EXPECT_EQ(notas->QTD_LINHAS, 4);
    EXPECT_EQ(notas->IMAGE_INDEX, 22);
    EXPECT_NE(lista().Localiza("200903$000000012"), nullptr);
    EXPECT_TRUE(janela().NTX15_VerificaDependencia());

    // The same period again is refused; a file of the list is refused under another period.
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        EXPECT_EQ(d.PeriodosDefinidos(), std::vector<std::string>{"200903"});
        // A period already listed is refused with a message, and so is a file already in the list,
        // even under a new period.
        EXPECT_FALSE(d.EscolhePeriodo(200903));
        EXPECT_EQ(ui_.mensagens.back(), "Os arquivos deste período já foram incluídos!");
        ASSERT_TRUE(d.EscolhePeriodo(200904));
        EXPECT_FALSE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_));
        EXPECT_EQ(ui_.mensagens.back(), "Arquivo já incluído!");
    });
}

TEST_F(AdicionaArquivosTeste, StatusDaDataNaPrimeiraLinha) {
    ComTabelas();
    struct Caso {
        std::string conteudo;
        int status;
        CorRotulo cor;
    };
    // The status comes from the line length and the date at column 11. It is 5 for the right
    // length with a date inside 200903, 4 for a date outside, and 3 for text that is not a valid
    // date. It is 2, 1 and 0 for the same three with the wrong length, and -1 marks a file refused
    // because its lines differ in length.
    const Caso casos[] = {
        {LinhasFixas(2, 30, 11, "15032009"), 5, CorRotulo::LayoutOk},
        {LinhasFixas(2, 30, 11, "15042009"), 4, CorRotulo::LayoutOk},        // outside the period: still OK
        {LinhasFixas(2, 30, 11, "31022009"), 3, CorRotulo::AjustarLeiaute},  // not a date
        {LinhasFixas(2, 31, 11, "15032009"), 2, CorRotulo::AjustarLeiaute},
        {LinhasFixas(2, 31, 11, "15042009"), 1, CorRotulo::AjustarLeiaute},
        {LinhasFixas(2, 31, 11, "xx032009"), 0, CorRotulo::AjustarLeiaute},
        {std::string(30, 'A') + "\r\n" + std::string(29, 'A') + "\r\n", -1, CorRotulo::Preto},
    };
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        d.DefineIdentificacaoAutomatica(false);
        const std::size_t n = *d.LinhaDoRegistro("NTX_NOTAS");
        int i = 0;
        for (const auto& c : casos) {
            const fs::path arquivo = Arquivo("casos/" + std::to_string(i++) + ".txt", c.conteudo);
            // EscolheArquivo fails only for the refused file; a wrong length or date still loads,
            // with a low status.
            EXPECT_EQ(d.EscolheArquivo(n, arquivo), c.status != -1) << c.status;
            if (c.status == -1) {
                // The refused file leaves the line as it was; the check says
                // why, naming the file.
                EXPECT_EQ(ui_.mensagens.back().rfind(
                              fs::absolute(arquivo).lexically_normal().string() +
                                  "\n\nTodas as linhas do arquivo devem possuir o mesmo tamanho!",
                              0),
                          0u);
                continue;
            }
            EXPECT_EQ(d.Linhas()[n].Status, c.status);
            EXPECT_EQ(d.Linhas()[n].Cor, c.cor);
        }
    });
}

TEST_F(AdicionaArquivosTeste, PeriodosAceitos) {
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        // Monthly type from 01/2009 to the current year.
        for (int recusado : {2009, 200813, 200812, 0, 20090301, 300001})
            EXPECT_FALSE(d.EscolhePeriodo(recusado)) << recusado;
        EXPECT_EQ(ui_.mensagens.back(), "O período 300001 não é válido para este tipo de validação!");
        // After the refusals, no period is set.
        EXPECT_EQ(d.Periodo(), 0);
        EXPECT_TRUE(d.EscolhePeriodo(200912));
        EXPECT_EQ(d.TextoPeriodo(), "01/12/2009 até 31/12/2009");
    });
    // A four-digit value is a whole year. 200802 ends on the 29th because 2008 is a leap year, and
    // 0 has no range.
    EXPECT_EQ(TFormAdicionaArquivos::TextoDoPeriodo(2009), "01/01/2009 até 31/12/2009");
    EXPECT_EQ(TFormAdicionaArquivos::TextoDoPeriodo(200802), "01/02/2008 até 29/02/2008");
    EXPECT_EQ(TFormAdicionaArquivos::TextoDoPeriodo(0), "Não informado");
}

TEST_F(AdicionaArquivosTeste, DialogoDoPeriodoDoTipo) {
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        // Monthly from 01/2009: no "Todos", nothing chosen yet.
        TFormDlgPeriodo vazio = d.DialogoPeriodo();
        ASSERT_FALSE(vazio.Anos().empty());
        // The years start at 2009, the year of PERIODO_INICIAL, and all twelve months are offered,
        // with none chosen.
        EXPECT_EQ(vazio.Anos().front(), 2009);
        EXPECT_EQ(vazio.Meses().size(), 12u);
        EXPECT_FALSE(vazio.Ano());
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        // Re-opened on the period chosen.
        TFormDlgPeriodo reaberto = d.DialogoPeriodo();
        EXPECT_EQ(reaberto.Ano(), std::optional<int>(2009));
        // IndiceMes counts from 0, so March is 2.
        EXPECT_EQ(reaberto.IndiceMes(), std::optional<int>(2));
        // The company's CNPJ is shown with its mask.
        EXPECT_EQ(d.CnpjEmpresa(), "11.222.333/0001-81");
        EXPECT_EQ(d.NomeEmpresa(), "EMPRESA TESTE LTDA");
    });
}

TEST_F(AdicionaArquivosTeste, IdentificacaoAutomaticaNaPasta) {
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        // Automatic identification starts switched on here.
        ASSERT_TRUE(d.IdentificacaoAutomatica());
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_));
        const TSelecaoArquivos& itens = Linha(d, "NTX_ITENS");
        // Choosing the notes fills the items line from the same folder. mar holds only one file
        // that fits, so that file is chosen and checked.
        EXPECT_EQ(itens.Arquivo, itens_.string());  // the one candidate, checked whole
        EXPECT_EQ(itens.Status, 5);
        EXPECT_EQ(itens.QtdLinhas, 2);
        EXPECT_TRUE(d.OkHabilitado());
    });

    // Two candidates stay listed for the user to pick.
    Arquivo("abr/notas.txt", LinhasFixas(1, 30, 11, "15042009"));
    Arquivo("abr/itens-1.txt", LinhasFixas(1, 25, 3, "20042009"));
    Arquivo("abr/itens-2.txt", LinhasFixas(1, 25, 3, "21042009"));
    Arquivo("abr/outro.txt", LinhasFixas(1, 7));
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        ASSERT_TRUE(d.EscolhePeriodo(200904));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), pasta_.caminho() / "arquivos/abr/notas.txt"));
        const TSelecaoArquivos& itens = Linha(d, "NTX_ITENS");
        EXPECT_FALSE(itens.TemArquivo());
        auto lista = itens.Lista;
        // Sorted so the check does not depend on the order in which the candidates are listed.
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(lista, (std::vector<std::string>{(pasta_.caminho() / "arquivos/abr/itens-1.txt").string(),
                                                   (pasta_.caminho() / "arquivos/abr/itens-2.txt").string()}));
        // lista[1] is itens-2.txt, dated inside 200904, so its status is 5.
        ASSERT_TRUE(d.SelecionaArquivo(*d.LinhaDoRegistro("NTX_ITENS"), lista[1]));
        EXPECT_EQ(Linha(d, "NTX_ITENS").Status, 5);
    });
}

TEST_F(AdicionaArquivosTeste, PeriodoSemMovimento) {
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        ASSERT_TRUE(d.OpcaoSemMovimentoVisivel());
        // The option can be ticked before a period is chosen, but OK stays off.
        ASSERT_TRUE(d.DefineSemMovimento(true));
        EXPECT_FALSE(d.OkHabilitado());  // no period yet
        ASSERT_TRUE(d.EscolhePeriodo(200905));
        EXPECT_FALSE(d.SemMovimento());  // a new period clears the option
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_));
        // Ticking no movement clears the chosen notes and locks every line.
        ASSERT_TRUE(d.DefineSemMovimento(true));
        for (const auto& l : d.Linhas()) {
            EXPECT_FALSE(l.TemArquivo());
            EXPECT_FALSE(l.EscolhaHabilitada);
        }
        EXPECT_TRUE(d.OkHabilitado());
        // The scripted answer "no" to the confirmation cancels the first OK; the second OK goes
        // through.
        ui_.respostas = {false};
        EXPECT_FALSE(d.cxBtOkClick());
        EXPECT_EQ(ui_.perguntas.back(), "Confirma a inclusão deste período SEM MOVIMENTO?");
        EXPECT_TRUE(d.cxBtOkClick());
    });
    // The period holds a single node: key 000000000, ID_ARQUIVO 0 and path "SM".
    ASSERT_EQ(lista().Filhos("200905").size(), 1u);
    const LinhaArquivo* sm = lista().Localiza("200905$000000000");
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->CAMINHO, "SM");
    EXPECT_EQ(sm->DESCRICAO, "Sem Movimento");
    EXPECT_EQ(sm->IMAGE_INDEX, 39);
    EXPECT_EQ(sm->ID_ARQUIVO, 0);
    EXPECT_EQ(sm->QTD_LINHAS, 0);
}

TEST_F(AdicionaArquivosTeste, InscricaoEstadualNasChaves) {
    // Set on the fixture's company before the dialog is opened, this brings up the registration
    // group.
    empresa_->Varias_IE = true;
    ComTabelas();
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        ASSERT_TRUE(d.GrupoInscricaoVisivel());
        // With several registrations, the no-movement option is off and the period waits for a
        // registration.
        EXPECT_FALSE(d.OpcaoSemMovimentoHabilitada());
        EXPECT_EQ(d.MascaraInscricao(), "000.000.000.000;0;_");
        EXPECT_FALSE(d.EscolhePeriodo(200903));
        EXPECT_EQ(ui_.mensagens.back(), "Antes de informar o período é necessário informar a Inscrição Estadual!");
        // The refused values are: a number that differs from the accepted one only in its last
        // digit, a path-like text, and one holding "$", the separator of the list keys.
        for (const char* recusada : {"110042490115", "ISENTO/../../x", "1100$42490114"}) {
            EXPECT_FALSE(d.DefineInscricaoEstadual(recusada)) << recusada;
            EXPECT_EQ(ui_.mensagens.back(), "Inscrição Estadual inválida!");
        }
        // Blanks around the number are dropped.
        ASSERT_TRUE(d.DefineInscricaoEstadual(" 110042490114 "));
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        d.DefineIdentificacaoAutomatica(false);
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas_));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_ITENS"), itens_));
        EXPECT_TRUE(d.cxBtOkClick());
    });
    // The registration becomes a node between the period and its files: first 200903, then
    // 200903$110042490114, then the files under that key.
    const LinhaArquivo* ie = lista().Localiza("200903$110042490114");
    ASSERT_NE(ie, nullptr);
    EXPECT_EQ(ie->ID_PAI, "200903");
    EXPECT_EQ(ie->IMAGE_INDEX, 37);
    EXPECT_EQ(ie->DESCRICAO, "Insc. Estadual: 110.042.490.114");
    const LinhaArquivo* itens = lista().Localiza("200903$110042490114$000000012");
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->ID_PAI, "200903$110042490114");
    EXPECT_EQ(lista().Localiza("200903")->ID_PAI, "");

    // The same month under another registration is another period.
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        // A different registration lets the same month be chosen again.
        ASSERT_TRUE(d.DefineInscricaoEstadual("P011004243002"));
        EXPECT_TRUE(d.EscolhePeriodo(200903));
        // Changing the registration back to one already listed is caught at OK.
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), Arquivo("x/notas.txt", LinhasFixas(1, 30, 11, "01032009"))));
        // Switching back to a registration that is already listed, after the period was accepted,
        // is caught only when OK is pressed.
        ASSERT_TRUE(d.DefineInscricaoEstadual("110042490114"));
        EXPECT_FALSE(d.cxBtOkClick());
        EXPECT_EQ(ui_.mensagens.back(), "Os arquivos deste período já foram incluídos!");
    });
    EXPECT_EQ(lista().Filhos("200903$110042490114").size(), 2u);  // nothing replaced
}

TEST_F(AdicionaArquivosTeste, ArquivosIncompativeisNoTipoNove) {
    ASSERT_TRUE(janela().Avanca("FIX$01"));
    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        EXPECT_FALSE(d.GrupoOpcoesVisivel());
        EXPECT_FALSE(d.IdentificacaoAutomatica());
        // Annual types take a bare year, stored as key 201000, the year followed by 00.
        ASSERT_TRUE(d.EscolhePeriodo(2010));  // an annual type
        EXPECT_TRUE(Linha(d, "FIX_B").BotaoArquivoHabilitado);
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("FIX_A"), Arquivo("a.txt", LinhasFixas(2, 10))));
        // Choosing A turns B's button off, because B is named in A's ARQUIVOS_INCOMPATIVEIS.
        EXPECT_FALSE(Linha(d, "FIX_B").BotaoArquivoHabilitado);  // A lists B as incompatible
        EXPECT_TRUE(d.cxBtOkClick());
    });
    const LinhaArquivo* ano = lista().Localiza("201000");
    ASSERT_NE(ano, nullptr);
    EXPECT_EQ(ano->DESCRICAO, "Ano de 2010");
    EXPECT_NE(lista().Localiza("201000$000000001"), nullptr);
}

TEST_F(AdicionaArquivosTeste, SeparadorCsvIdentificadoELembrado) {
    ASSERT_TRUE(janela().Avanca("CSV$01"));
    const fs::path ponto = Arquivo("jan.csv", "CNPJ;NOME;VALOR\r\n1;a;2\r\n");
    const fs::path barra = Arquivo("fev.csv", "CNPJ|NOME|VALOR\r\n1|a|2\r\n");
    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        // The expected field names come from CFG_CAMPOS, in ORDEM.
        EXPECT_EQ(Linha(d, "CSV_PREV").CamposCSV, (std::vector<std::string>{"CNPJ", "NOME", "VALOR"}));
        ASSERT_TRUE(d.EscolhePeriodo(200901));
        ASSERT_TRUE(d.EscolheArquivo(0, ponto));
        EXPECT_EQ(Linha(d, "CSV_PREV").Status, 5);
        EXPECT_EQ(Linha(d, "CSV_PREV").QtdLinhas, 2);
        EXPECT_FALSE(Linha(d, "CSV_PREV").BotaoLeiauteHabilitado);  // no user layouts for delimited files
        // The separator is detected from the file's contents.
        EXPECT_EQ(d.SeparadorCSV(), ";");
        EXPECT_TRUE(d.cxBtOkClick());
    });
    // OK stores the separator on the current type, and later dialogs start from it.
    EXPECT_EQ(janela().TipoAtual()->SEPARADOR_CSV, ";");
    AbreDialogo(false, [&](TFormAdicionaArquivos& d) {
        EXPECT_EQ(d.SeparadorCSV(), ";");
        ASSERT_TRUE(d.EscolhePeriodo(200902));
        EXPECT_FALSE(d.EscolheArquivo(0, barra));  // split at the remembered separator
    });

    // Removing every file forgets the separator.
    janela().FocaNo("200901$000000001");
    // Removing the only file empties the list and clears the stored separator.
    janela().cxBtRemoverClick();
    EXPECT_TRUE(lista().Vazia());
    EXPECT_EQ(janela().TipoAtual()->SEPARADOR_CSV, "");
}

TEST_F(AdicionaArquivosTeste, LeiauteDoUsuarioAjustaALinha) {
    ComTabelas();
    const fs::path notasLongas = Arquivo("mar/notas-longas.txt", LinhasFixas(2, 40, 21, "15032009"));
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        d.DefineIdentificacaoAutomatica(false);
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        const std::size_t n = *d.LinhaDoRegistro("NTX_NOTAS");
        ASSERT_TRUE(d.EscolheArquivo(n, notasLongas));
        EXPECT_EQ(d.Linhas()[n].Status, 0);  // length 40, no date at column 11
        // The user layout gives width 40 and the date at column 21, which this file has, so the
        // status becomes 5.
        ASSERT_TRUE(d.AjustaLeiaute(n, "NOTAS 40", 40, 21));
        EXPECT_EQ(d.Linhas()[n].Status, 5);
        EXPECT_EQ(d.Linhas()[n].Cor, CorRotulo::LayoutOk);
    });
    // The adjustment is kept on the type's NTX_NOTAS row.
    const LinhaTipoAux* notas = janela().cdsTiposAux().Localiza("NTX_NOTAS");
    EXPECT_EQ(notas->LAYOUT, "NOTAS 40");
    EXPECT_EQ(notas->TAM_PADRAO_LINHA, 40);
    EXPECT_EQ(notas->INICIO_DATA_NO_PERIODO, 21);
}

TEST_F(AdicionaArquivosTeste, CaminhoLongoMostraSoONomeNaLista) {
    ComTabelas();
    // A folder name of 101 characters makes the path long.
    const std::string pastaLonga = "p/" + std::string(101, 'x');
    const fs::path notas = Arquivo(pastaLonga + "/notas.txt", LinhasFixas(1, 30, 11, "01032009"));
    AbreDialogo(true, [&](TFormAdicionaArquivos& d) {
        ASSERT_TRUE(d.EscolhePeriodo(200903));
        ASSERT_TRUE(d.EscolheArquivo(*d.LinhaDoRegistro("NTX_NOTAS"), notas));
        EXPECT_TRUE(d.cxBtOkClick());
    });
    const LinhaArquivo* linha = lista().Localiza("200903$000000010");
    ASSERT_NE(linha, nullptr);
    // The list shows only the file name, while CAMINHO keeps the full path.
    EXPECT_EQ(linha->DESCRICAO, "notas.txt");
    EXPECT_EQ(linha->CAMINHO, notas.string());
}
