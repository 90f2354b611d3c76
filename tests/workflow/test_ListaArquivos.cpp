// The file list: identification keys, files of type "0" one by one and by
// folder, duplicates, removal rules with the counter, and the completeness
// test of type "2".
#include "ApoioFluxo.h"
#include "common/UnitUtils.h"

#include <filesystem>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

// A key joins period, optional state registration and optional item with "$", leaving out empty
// parts. "200900" with nothing else stays bare, and the NORVA period "20130101-20131231" is kept
// whole.
TEST(ChaveIdentificacao, MontaESepara) {
    struct Caso {
        const char* periodo;
        const char* ie;
        const char* item;
        const char* chave;
    };
    const Caso casos[] = {
        {"200903", "", "000000012", "200903$000000012"},
        {"200903", "123456789", "000000012", "200903$123456789$000000012"},
        {"200900", "", "", "200900"},
        {"000000", "", "000000001", "000000$000000001"},
        {"20130101-20131231", "", "000000002", "20130101-20131231$000000002"},
    };
    // Each case round-trips: building from the parts gives the key, and splitting the key gives
    // back the same parts and the same key.
    for (const auto& c : casos) {
        const TChaveIdentificacao montada = MontaChaveIdentificacao(c.periodo, c.ie, c.item);
        EXPECT_EQ(montada.Chave, c.chave);
        const TChaveIdentificacao separada = SeparaChaveIdentificacao(c.chave);
        EXPECT_EQ(separada.Periodo, c.periodo) << c.chave;
        EXPECT_EQ(separada.InscricaoEstadual, c.ie) << c.chave;
        EXPECT_EQ(separada.Item, c.item) << c.chave;
        EXPECT_EQ(separada.Chave, c.chave);
    }
    EXPECT_EQ(MontaChaveIdentificacao("200903", "  123  ", "").Chave, "200903$123");  // trimmed
    // With a single "$" the rest is the item, even when it was a state registration.
    EXPECT_EQ(SeparaChaveIdentificacao("200903$123456789").Item, "123456789");
    EXPECT_EQ(SeparaChaveIdentificacao("AUT$01").Item, "01");
    // A key with no "$" is taken entirely as the period.
    EXPECT_EQ(SeparaChaveIdentificacao("AUT").Periodo, "AUT");
    // Item codes are zero-padded to nine digits: 12 becomes "000000012".
    EXPECT_EQ(CodigoItem(12), "000000012");
}

TEST(TextoCaminho, CaminhoLongoMostraSoONome) {
    // The length adds up as 1 + 90 + 9 ("/nome.txt") = 100, which sits exactly at the limit, so
    // the full path is shown.
    const std::string cem = "/" + std::string(90, 'a') + "/nome.txt";  // 100 characters
    ASSERT_EQ(cem.size(), 100u);
    EXPECT_EQ(TextoCaminho(cem, 100), cem);
    // One extra slash makes 101 characters, which is past the limit, so only the file name is
    // shown.
    EXPECT_EQ(TextoCaminho("/" + cem, 100), "nome.txt");
    // The limit counts characters, not bytes. "Ação" adds two bytes, giving 101 bytes but 99
    // characters, so the path is still shown whole.
    const std::string acentos = "/pasta/Ação/" + std::string(87, 'b');  // 99 characters in 101 bytes
    EXPECT_EQ(TextoCaminho(acentos, 100), acentos);
}

class ListaArquivosTeste : public FluxoTeste {
protected:
    // Every test in this fixture starts on the authentication-only type. Its root row "AUT$01" is
    // already in the list, so each count here includes that root.
    void SetUp() override {
        FluxoTeste::SetUp();
        ASSERT_TRUE(janela().Avanca("AUT$01"));
    }
    ListaArquivos& lista() { return janela().cdsArqSelecionados(); }
};

TEST_F(ListaArquivosTeste, ArquivosDeAutenticacaoNumeradosPeloContador) {
    const fs::path a = Arquivo("a.txt", "um"), b = Arquivo("b.txt", "dois");
    const fs::path longo = Arquivo(std::string(230, 'n') + ".txt", "três");
    // One pick of four paths repeats `a`. That repeat is refused with a single message, and the
    // others are numbered in order.
    ui_.arquivosEscolhidos.push_back({a, b, a, longo});
    janela().cxBtTabelasClick(false);
    ASSERT_EQ(ui_.mensagens, std::vector<std::string>{a.string() + "\n\nO arquivo já foi selecionado!"});
    // The root plus three accepted files gives 4. The counter shows 3 because only files take
    // numbers.
    ASSERT_EQ(lista().Quantidade(), 4u);
    const LinhaArquivo* primeiro = lista().Localiza("000000$000000001");
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro->CAMINHO, a.string());
    EXPECT_EQ(primeiro->DESCRICAO, a.string());
    EXPECT_EQ(primeiro->CONTEUDO, "Não Informado");
    EXPECT_EQ(primeiro->IMAGE_INDEX, 3);
    EXPECT_EQ(primeiro->ID_PAI, "AUT$01");
    EXPECT_EQ(primeiro->ID_ARQUIVO, 1);
    const LinhaArquivo* terceiro = lista().Localiza("000000$000000003");
    // The path is over 200 characters, so the description falls back to the file name while
    // CAMINHO keeps the full path.
    EXPECT_EQ(terceiro->DESCRICAO, longo.filename().string());  // more than 200 characters
    EXPECT_EQ(terceiro->CAMINHO, longo.string());
    EXPECT_EQ(lista().Contador(), 3);
    EXPECT_TRUE(janela().ValidarHabilitado());

    // Another letter case is another path; a path is taken whole and normal.
    const fs::path A = Arquivo("A.txt", "um");
    // The return value is the number of files added. "A.txt" differs from "a.txt" only in letter
    // case and is accepted. The missing path is reported. "a/./b.txt" normalises to b's existing
    // path and is refused as a duplicate.
    EXPECT_EQ(janela().AdicionaListaDeArquivos({A, pasta_.caminho() / "nao-existe.txt", a.parent_path() / "." / "b.txt"}), 1);
    EXPECT_EQ(ui_.mensagens[1], "Arquivo não encontrado: " + (pasta_.caminho() / "nao-existe.txt").string());
    EXPECT_EQ(ui_.mensagens[2], b.string() + "\n\nO arquivo já foi selecionado!");
}

// The expected names show that a folder pick recurses into subfolders and leaves out hidden files,
// files inside hidden folders and the read-only file.
TEST_F(ListaArquivosTeste, PastaSoComArquivosComunsVisiveis) {
    const fs::path raiz = pasta_.caminho() / "entrega";
    pasta_.Arquivo("entrega/a.txt", "a");
    pasta_.Arquivo("entrega/sub/b.txt", "b");
    pasta_.Arquivo("entrega/sub/funda/c.dat", "c");
    pasta_.Arquivo("entrega/.oculto", "x");
    pasta_.Arquivo("entrega/.oculta/d.txt", "d");
    const fs::path somenteLeitura = pasta_.Arquivo("entrega/somente-leitura.txt", "r");
    // Clearing every write bit makes the file read-only, which is why it is missing from the
    // expected names.
    fs::permissions(somenteLeitura, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The link points back to the root. No "sub/laco/..." name shows up, so the walk does not
    // follow it and ends.
    fs::create_directory_symlink(raiz, raiz / "sub" / "laco");  // a loop through a link

    std::vector<std::string> nomes;
    for (const auto& p : janela().AdicionaArquivosDaPasta(raiz)) nomes.push_back(p.lexically_relative(raiz).string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/funda/c.dat"}));

    ui_.pastasEscolhidas.push_back(raiz);
    janela().cxBtTabelasClick(true);
    // Through the button, the root plus the three files found makes 4, with no message raised.
    EXPECT_EQ(lista().Quantidade(), 4u);
    EXPECT_TRUE(ui_.mensagens.empty()) << testing::PrintToString(ui_.mensagens);

    EXPECT_TRUE(janela().AdicionaArquivosDaPasta(raiz / "sumiu").empty());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    // rfind at position 0 checks only the message prefix, because the system's error text follows
    // the colon.
    EXPECT_EQ(ui_.mensagens[0].rfind("Não foi possível ler a pasta " + (raiz / "sumiu").string() + ": ", 0), 0u);
}

TEST_F(ListaArquivosTeste, RemoverArquivoERaiz) {
    janela().AdicionaListaDeArquivos({Arquivo("a.txt", "a"), Arquivo("b.txt", "b")});
    EXPECT_FALSE(janela().RemoverHabilitado());  // nothing focused
    janela().FocaNo("000000$000000001");
    ASSERT_TRUE(janela().RemoverHabilitado());

    // The single scripted answer is No, so the first click keeps the file. The second click, with
    // no scripted answer left, removes it.
    ui_.respostas = {false};
    janela().cxBtRemoverClick();
    EXPECT_EQ(lista().Quantidade(), 3u);
    // The confirmation names the full path of the focused file.
    EXPECT_EQ(ui_.perguntas.back(), "Confirma a exclusão do(s) arquivo(s) " + (pasta_.caminho() / "arquivos/a.txt").string() + "?");

    janela().cxBtRemoverClick();  // Yes
    EXPECT_EQ(lista().Quantidade(), 2u);
    janela().FocaNo("000000$000000002");
    // Removing the last file never removes the root.
    janela().cxBtRemoverClick();  // the only file: the root stays
    ASSERT_EQ(lista().Quantidade(), 1u);
    // After removals the counter keeps its highest number, so the next file gets 000000003 and
    // numbers are not reused.
    EXPECT_EQ(lista().Contador(), 2);  // the counter goes on
    janela().AdicionaListaDeArquivos({Arquivo("c.txt", "c")});
    EXPECT_NE(lista().Localiza("000000$000000003"), nullptr);

    janela().FocaNo("AUT$01");
    // With the root focused, the question names the type's description and every child is removed.
    // Remove is then disabled because only the root is left.
    janela().cxBtRemoverClick();  // the root: its children go, the root stays
    EXPECT_EQ(ui_.perguntas.back(), "Confirma a exclusão do(s) arquivo(s) ref. Somente autenticação? ");
    EXPECT_EQ(lista().Quantidade(), 1u);
    EXPECT_FALSE(janela().RemoverHabilitado());
    // Calling ExcluiArquivos directly on a root with no children removes nothing and only reports
    // it.
    ExcluiArquivos(lista(), "AUT$01", ModoValidacao::SomenteAutenticacao, ui_);
    EXPECT_EQ(ui_.mensagens.back(), "Nenhum arquivo para excluir");

    // Only when the list is emptied completely, root included, does the counter go back to 0.
    lista().ExcluiComDescendentes("AUT$01");  // an empty list restarts the counter
    EXPECT_EQ(lista().Contador(), 0);
}

TEST_F(ListaArquivosTeste, ProsseguirCalculaHashTamanhoEData) {
    const fs::path a = Arquivo("a.txt", "abc");
    janela().AdicionaListaDeArquivos({a, Arquivo("b.txt", "")});
    janela().cxBtValidarClick();
    // Validating in authentication-only mode goes straight to the summary page, with one row per
    // file in key order.
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Resumo);
    const auto& resumo = janela().cdsResumo_Arquivos().Linhas();
    ASSERT_EQ(resumo.size(), 2u);
    EXPECT_EQ(resumo[0].IDENTIFICACAO, "000000$000000001");
    // The expected digests are fixed 32-character lowercase hex values for the three-byte content
    // and the empty content. TAMANHO is the size in bytes.
    EXPECT_EQ(resumo[0].HASH, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(resumo[0].TAMANHO, 3);
    EXPECT_EQ(resumo[0].CONTEUDO, "não informado");
    ASSERT_TRUE(resumo[0].DATA_HORA);
    // The recorded time is checked only for having an even tick count in its clock's units.
    EXPECT_EQ(resumo[0].DATA_HORA->time_since_epoch().count() % 2, 0);
    EXPECT_EQ(resumo[1].HASH, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ReciboPeriodo(resumo[0], ModoValidacao::SomenteAutenticacao), "(não informado)");
    // The status line first announces key generation, then shows one hash message per file by file
    // name, and is cleared with an empty string at the end.
    EXPECT_EQ(ui_.status.front(), "Gerando código de identificação dos arquivos...");
    EXPECT_NE(std::find(ui_.status.begin(), ui_.status.end(), "Calculando hash do arquivo a.txt..."), ui_.status.end());
    EXPECT_EQ(ui_.status.back(), "");
    // In this mode only the receipt button is enabled after validation.
    const BotoesResumo b = janela().Botoes();
    EXPECT_TRUE(b.recibo);
    EXPECT_FALSE(b.resultado || b.salvar || b.confirmarTotais || b.outrosRelatorios);
    EXPECT_EQ(b.textoConfirmar, "Confirmar totais");
}

// ---- Completeness test of type "2" ----------------------------------------------

class DependenciaTeste : public FluxoTeste {
protected:
    void SetUp() override {
        FluxoTeste::SetUp();
        // These tests use the type "NTX$01", whose dependency rules work on the record type stored
        // in each row.
        ASSERT_TRUE(janela().Avanca("NTX$01"));
    }
    // A file row under a period key (with its state registration, if any).
    void Inclui(const std::string& pai, const std::string& registro, int ordem) {
        // The row key is the parent key plus a nine-digit item. ID_REGISTRO carries the record
        // type that the dependency check inspects, and CAMINHO is derived from the key so that
        // each path is unique.
        LinhaArquivo l;
        l.IDENTIFICACAO = pai + "$" + CodigoItem(ordem);
        l.ID_PAI = pai;
        l.ID_REGISTRO = registro;
        l.CAMINHO = "/dados/" + l.IDENTIFICACAO;
        janela().cdsArqSelecionados().Inclui(l);
    }
    // Runs the dependency check over the current list and the auxiliary type table. An empty text
    // means nothing is missing.
    std::string Mensagem() { return VerificaDependencia(janela().cdsArqSelecionados(), janela().cdsTiposAux()).mensagem(); }
};

TEST_F(DependenciaTeste, NenhumPeriodo) {
    Inclui("000000", "NTX_TAB_A", 1);
    // A file under "000000", with no period, is not enough: at least one real period must exist.
    EXPECT_EQ(Mensagem(), "Nenhum período de informações foi definido!");
    EXPECT_FALSE(janela().NTX15_VerificaDependencia());
}

TEST_F(DependenciaTeste, FaltasPorPeriodoTabelaUmaVez) {
    // Items of two months and of a year without their notes; notes without table A.
    Inclui("200903", "NTX_ITENS", 12);
    Inclui("200904", "NTX_ITENS", 12);
    Inclui("200900", "NTX_ITENS", 12);
    Inclui("200905$123456", "NTX_NOTAS", 10);
    Inclui("200906", "NTX_NOTAS", 10);
    // The year "200900" is listed before the months even though it was added third. Period 200905,
    // which has notes and no items, is not reported. The product-table line appears only once for
    // the whole list.
    EXPECT_EQ(Mensagem(),
              "Falta incluir arquivo do tipo Notas fiscais do ano de 2009\n"
              "Falta incluir arquivo do tipo Notas fiscais do mês de 03/2009\n"
              "Falta incluir arquivo do tipo Notas fiscais do mês de 04/2009\n"
              "Falta incluir arquivo do tipo Tabela de produtos\n");
}

TEST_F(DependenciaTeste, InscricaoEstadualNaFaltaECompleto) {
    Inclui("000000", "NTX_TAB_A", 1);
    Inclui("200905$123456", "NTX_ITENS", 12);
    // When the period key carries a state registration, the missing-file line names that
    // registration.
    EXPECT_EQ(Mensagem(), "Falta incluir arquivo do tipo Notas fiscais do mês de 05/2009 ref. a Insc. Estadual 123456\n");
    Inclui("200905$123456", "NTX_NOTAS", 10);
    EXPECT_EQ(Mensagem(), "");

    // "Validar Arquivo(s)" hands the model database's path to the run.
    std::vector<fs::path> modelos;
    // The run is replaced so that the test can capture the model database path. Returning true
    // lets the window move on to the summary page.
    janela().execucao = [&](TFormValidacao&, const fs::path& modelo) {
        modelos.push_back(modelo);
        return true;
    };
    janela().cxBtValidarClick();
    // The model path is a .tmp file in the test's temp folder.
    EXPECT_EQ(modelos, std::vector<fs::path>{caminhos_.temp / "NTX15_11222333000181.tmp"});
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Resumo);
}

TEST_F(DependenciaTeste, SemMovimentoContaComoPeriodo) {
    LinhaArquivo sm;
    // A row with item 000000000 and CAMINHO "SM" marks a period with no movement. It counts as a
    // period and, having no record type, requires no other file.
    sm.IDENTIFICACAO = "200903$000000000";
    sm.ID_PAI = "200903";
    sm.CAMINHO = "SM";
    janela().cdsArqSelecionados().Inclui(sm);
    EXPECT_EQ(Mensagem(), "");
}

TEST_F(DependenciaTeste, FaltaImpedeOInicioDaValidacao) {
    Inclui("000000", "NTX_TAB_B", 2);
    Inclui("200903", "NTX_NOTAS", 10);
    bool executou = false;
    // If the run were started, this lambda would set the flag.
    janela().execucao = [&](TFormValidacao&, const fs::path&) { return executou = true; };
    janela().cxBtValidarClick();
    EXPECT_FALSE(executou);
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Arquivos);
    // Table B does not satisfy the need for the product table. The failed check stops validation,
    // keeps the files page and shows the missing list.
    EXPECT_EQ(ui_.mensagens, std::vector<std::string>{"Falta incluir arquivo do tipo Tabela de produtos\n"});
}

TEST(ExcluiArquivos, RegrasDosTiposPorPeriodo) {
    // A period with a state registration and two files, and a period with one file.
    auto monta = [] {
        // Each case builds a fresh tree, so a removal in one case cannot affect the next.
        ListaArquivos l;
        auto inclui = [&](const char* chave, const char* pai, const char* caminho) {
            LinhaArquivo a;
            a.IDENTIFICACAO = chave;
            a.DESCRICAO = chave;
            a.ID_PAI = pai;
            a.CAMINHO = caminho;
            l.Inclui(a);
        };
        inclui("200903", "", "");
        inclui("200903$123", "200903", "");
        inclui("200903$123$000000010", "200903$123", "/a");
        inclui("200903$123$000000012", "200903$123", "/b");
        inclui("200904", "", "");
        inclui("200904$000000010", "200904", "/c");
        return l;
    };
    struct Caso {
        ModoValidacao tipo;
        const char* no;
        std::vector<std::string> restam;
    };
    // Whether a file's period goes with it depends on the type, and removing a whole period is
    // specific to type "2". The expected lists keep the list's order.
    const Caso casos[] = {
        // A file with a sibling goes alone.
        {ModoValidacao::LarguraFixaComTabelas, "200903$123$000000010", {"200903", "200903$123", "200903$123$000000012", "200904", "200904$000000010"}},
        // The only file of a period takes its period along (types "2", "9", "8").
        {ModoValidacao::LarguraFixa, "200904$000000010", {"200903", "200903$123", "200903$123$000000010", "200903$123$000000012"}},
        // The only registration of a period, likewise.
        {ModoValidacao::Delimitados, "200903$123", {"200904", "200904$000000010"}},
        // A period: type "2" removes it whole, the others only what is under it.
        {ModoValidacao::LarguraFixaComTabelas, "200903", {"200904", "200904$000000010"}},
        {ModoValidacao::LarguraFixa, "200903", {"200903", "200904", "200904$000000010"}},
    };
    for (const auto& c : casos) {
        ListaArquivos lista = monta();
        teste::InteracaoRoteirizada ui;
        EXPECT_TRUE(ExcluiArquivos(lista, c.no, c.tipo, ui)) << Codigo(c.tipo) << " " << c.no;
        std::vector<std::string> restam;
        for (const auto& l : lista.Linhas()) restam.push_back(l.IDENTIFICACAO);
        EXPECT_EQ(restam, c.restam) << Codigo(c.tipo) << " " << c.no;
        // Once the row for "/a" is gone, its path no longer counts as selected, so the same file
        // could be added again.
        if (!lista.Localiza("200903$123$000000010")) {
            EXPECT_FALSE(lista.ContemCaminho("/a"));  // the path goes too
        }
    }
}
