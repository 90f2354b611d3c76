// The findings viewer without its window: on a small database of findings
// built by the test (paging, counts, grouping, the full records of a
// selection, the query errors), and on the databases of faulty examples
// validated end to end, one per kind of type.
#include "ApoioBanco.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "app/DataMod1.h"
#include "layouts/UnitLogValidacao.h"
#include "workflow/ExecucaoValidacao.h"
#include "workflow/UnitAdicionaArquivos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

const fs::path kExemplos = ZOT_EXEMPLOS;

// Reads the whole file as bytes. Binary mode keeps the script's line endings exactly as stored
// before the text goes to ExecutaScript.
std::string LeArquivo(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// "line|kind|message|record" of each row read, in the grid's order.
std::vector<std::string> Descreve(const std::vector<LinhaMensagem>& linhas) {
    // A row without a line, the finding about the whole file, prints "-" in the first field, e.g.
    // "-|A|3001|NTX15$NFIT".
    std::vector<std::string> r;
    for (const auto& l : linhas)
        r.push_back((l.LINHA ? std::to_string(*l.LINHA) : "-") + "|" + l.TP_MSG + "|" + std::to_string(l.ID_MSG) +
                    "|" + l.REGISTRO);
    return r;
}

// The same, sorted: rows of one line come in no fixed order.
std::vector<std::string> DescreveOrdenado(const std::vector<LinhaMensagem>& linhas) {
    // Sorts by the number before the first "|", then by the whole text. So "9|…" comes before
    // "12|…", although a plain string compare would put "12" first.
    auto r = Descreve(linhas);
    std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
    });
    return r;
}

// Half-open range [de, ate): Posicoes(0, 1001) holds the 1001 grid positions 0 to 1000.
std::vector<std::size_t> Posicoes(std::size_t de, std::size_t ate) {
    std::vector<std::size_t> r;
    for (std::size_t i = de; i < ate; ++i) r.push_back(i);
    return r;
}

// ---- A database of findings written by the test ---------------------------------

// File 1 (NTX15$NFIT): message 1026 on lines 1 to 1200, message 6022 also on
// the even lines 2 to 20, and one warning 3001 about the whole file.
// File 2 (NTX15$NFCB): seven findings on lines 9, 3, 5, 3, 1, 12, 7.
constexpr const char* kAchados = R"(
INSERT INTO TAB_MENSAGENS VALUES (1026, 'CPF inválido');
INSERT INTO TAB_MENSAGENS VALUES (6022, 'Produto não cadastrado');
INSERT INTO TAB_MENSAGENS VALUES (3001, 'Tamanho da linha diferente do leiaute');
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 1200) DO BEGIN
    INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFIT', 1, :I, 'E', 1026, 'CPF');
    IF (I <= 20 AND MOD(I, 2) = 0) THEN
      INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFIT', 1, :I, 'E', 6022, 'COD_PRODUTO');
    I = I + 1;
  END
END^
SET TERM ; ^
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFIT', 1, NULL, 'A', 3001, NULL);
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 9, 'E', 6022, 'a');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 3, 'E', 6022, 'b');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 5, 'A', 3001, 'c');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 3, 'A', 3001, 'd');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 1, 'E', 6022, 'e');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 12, 'E', 6022, 'f');
INSERT INTO TAB_VALIDACAO VALUES ('NTX15$NFCB', 2, 7, 'E', 6022, 'g');
)";

// Fixture for the viewer tests. SetUp builds a temporary database with the common tables and the
// findings of kAchados, then closes that connection. From then on the viewer opens the database
// itself through ConectaBaseValidacao. pasta_ is declared first, so it is destroyed last: the
// viewer and the target are gone before the folder is removed.
class LogBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // The database file lives in the temporary folder, so each test starts from a fresh copy
        // of the findings.
        banco_ = pasta_.caminho() / "DOCFIS_12345678000195_202301.tmp";
        auto conexao = Conexao::CriaBanco(ParametrosDe(banco_));
        ASSERT_TRUE(Ok(conexao));
        // The tables must exist before kAchados runs, because that script only inserts into
        // TAB_MENSAGENS and TAB_VALIDACAO.
        ASSERT_TRUE(Ok(ExecutaScript(conexao.valor(), LeArquivo(fs::path(ZOT_FONTES_REGRAS) / "modelos/comum/01-tabelas.sql"))));
        ASSERT_TRUE(Ok(ExecutaScript(conexao.valor(), kAchados)));
        // Disconnecting before the viewer exists leaves the database to the connection the viewer
        // opens on its own.
        ASSERT_TRUE(Ok(conexao->Desconecta()));
        // Both paths of the target configuration sit inside the temporary folder.
        alvo_.emplace(ConfiguracaoAlvo{"SYSDBA", "x", pasta_.caminho() / "sem-marcador.txt",
                                       pasta_.caminho() / "log.txt", {}});
    }

    // The viewer of a period (type "2") on the two files.
    TFormLogValidacao& AbrePeriodo() {
        // The order of origem.arquivos fixes the chooser positions used by every test: 0 is the
        // items file (ID_ARQUIVO 1), 1 is the documents file (ID_ARQUIVO 2).
        OrigemLog origem;
        LinhaResumoArquivo itens;
        itens.NOME_ORIGINAL = "/dados/202301/itens.txt";
        itens.ID_REGISTRO = "NTX15$NFIT";
        itens.ID_ARQUIVO = 1;
        LinhaResumoArquivo documentos;
        documentos.NOME_ORIGINAL = "/dados/202301/documentos.txt";
        documentos.ID_REGISTRO = "NTX15$NFCB";
        documentos.ID_ARQUIVO = 2;
        origem.arquivos = {itens, documentos};
        LinhaTipoAux tipo;
        tipo.ID_REGISTRO = "NTX15$NFIT";
        tipo.LAYOUT = "Meu leiaute";
        // Only NTX15$NFIT gets a layout name. Asking for full records of the documents file
        // therefore hits the "no layout" case.
        origem.tiposAux = {tipo};  // NTX15$NFCB is missing
        // Emplacing replaces any earlier viewer. The returned reference points into log_.
        log_.emplace(ui_, *alvo_, std::move(origem));
        // Instead of opening the layout window, each request for full records is stored, so the
        // tests can inspect what would have been shown.
        log_->abreRegistros = [this](const RegistrosCompletos& r) { abertos_.push_back(r); };
        log_->DefineTextoTipoArquivo("Arquivos do período");
        // The connection is made before the mode is set. In this test nothing is read until a file
        // is chosen.
        EXPECT_TRUE(log_->ConectaBaseValidacao(banco_));
        // This mode comes back in RegistrosCompletos::modo and is checked there.
        log_->DefineModoLog(ModoValidacao::LarguraFixaComTabelas);
        return *log_;
    }

    PastaTemporaria pasta_;
    fs::path banco_;
    InteracaoRoteirizada ui_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormLogValidacao> log_;
    std::vector<RegistrosCompletos> abertos_;
};

TEST_F(LogBanco, PaginasSeguidasSemPerderNemRepetirLinhas) {
    TFormLogValidacao& log = AbrePeriodo();
    EXPECT_FALSE(log.Mensagens().Aberto());  // nothing before a file is chosen
    // The page size is set before the file is chosen, so the first read already uses pages of
    // three.
    log.tamanhoPagina = 3;
    // Position 1 in the chooser is the documents file, ID_ARQUIVO 2.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(1);
    const std::vector<std::string> paginas[] = {
        {"1|E|6022|NTX15$NFCB"},
        {"5|A|3001|NTX15$NFCB", "7|E|6022|NTX15$NFCB", "9|E|6022|NTX15$NFCB"},
        {"12|E|6022|NTX15$NFCB"},
    };
    // The first page: line 1, then the two findings of line 3 in either order.
    auto lidas = Descreve(log.Mensagens().Linhas());
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas[0], paginas[0][0]);
    std::sort(lidas.begin() + 1, lidas.end());
    EXPECT_EQ(std::vector<std::string>(lidas.begin() + 1, lidas.end()),
              (std::vector<std::string>{"3|A|3001|NTX15$NFCB", "3|E|6022|NTX15$NFCB"}));
    EXPECT_TRUE(log.PodeCarregarMais());

    // CarregaMais appends to the rows already read. That is why each new page is compared from
    // index 3, then from index 6.
    ASSERT_TRUE(log.CarregaMais());
    lidas = Descreve(log.Mensagens().Linhas());
    EXPECT_EQ(std::vector<std::string>(lidas.begin() + 3, lidas.end()), paginas[1]);
    ASSERT_TRUE(log.CarregaMais());
    lidas = Descreve(log.Mensagens().Linhas());
    EXPECT_EQ(std::vector<std::string>(lidas.begin() + 6, lidas.end()), paginas[2]);
    // Seven rows read and the last page shorter than three: there is nothing more to load, and
    // CarregaMais itself returns false.
    EXPECT_FALSE(log.PodeCarregarMais());
    EXPECT_FALSE(log.CarregaMais());
    EXPECT_EQ(log.Mensagens().Linhas().size(), 7u);
    EXPECT_TRUE(log.Mensagens().Contado());  // every row read: counted without asking
    EXPECT_EQ(log.Mensagens().Total(), 7);
    EXPECT_EQ(log.TextoArquivoEscolhido(), "/dados/202301/documentos.txt");

    // The other file: a new run from its first page; the footer counts LINHA.
    log.tamanhoPagina = 500;
    // Choosing file 1 starts over from its first page. It has 1200 + 10 + 1 = 1211 rows, so 500
    // are read now.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
    EXPECT_EQ(log.Mensagens().Linhas().size(), 500u);
    EXPECT_FALSE(log.Mensagens().Linhas()[0].LINHA.has_value());  // the file's own finding comes first
    EXPECT_FALSE(log.Mensagens().Contado());
    // ContaMensagens gets the totals from the database without reading more rows, so the grid
    // stays at 500.
    ASSERT_TRUE(log.ContaMensagens());
    EXPECT_EQ(log.Mensagens().Linhas().size(), 500u);
    // 1211 counts every row. TotalComLinha leaves out the one finding whose LINHA is NULL, which
    // gives 1210.
    EXPECT_EQ(log.Mensagens().Total(), 1211);
    EXPECT_EQ(log.Mensagens().TotalComLinha(), 1210);
    EXPECT_EQ(log.Mensagens().Condicao().Texto(), "ID_ARQUIVO = 1 ORDER BY ID_ARQUIVO, LINHA");
    // Nothing was shown to the user throughout the paging.
    EXPECT_TRUE(ui_.mensagens.empty());
}

// The condition text replaces the WHERE clause's 0=0. The condition for all rows brings a 0=0 of
// its own and orders by LINHA alone.
TEST(ConsultaMensagens, TrocaOPrimeiroZeroIgualZeroPelaCondicao) {
    EXPECT_EQ(SqlMensagens(CondicaoDoArquivo(7)),
              "SELECT V.REGISTRO, V.LINHA, V.TP_MSG, V.ID_MSG, M.MENSAGEM, V.OBSERVACAO, V.ID_ARQUIVO\n"
              "   FROM TAB_VALIDACAO V\n"
              "     LEFT JOIN TAB_MENSAGENS M ON (M.ID_MSG = V.ID_MSG)\n"
              "WHERE ID_ARQUIVO = 7 ORDER BY ID_ARQUIVO, LINHA");
    EXPECT_TRUE(SqlMensagens(CondicaoTodasPorLinha()).ends_with("\nWHERE  (0=0) ORDER BY LINHA"));
}

// Each case chooses a file, checks that the menu item is enabled, clicks it, then checks the
// messages shown and the one stored request for full records. Lines become zero-padded eight-digit
// texts, sorted and without repeats.
TEST_F(LogBanco, RegistrosCompletosDaSelecao) {
    const std::string limite = "A quantidade máxima de registros que pode ser exibida na janela é 1000.\n"
                               "Apenas os primeiros registros da lista selecionada serão exibidos";
    // A case: a file position, a grid selection, the messages expected, and the expected records
    // (how many, first and last).
    struct Caso {
        const char* nome;
        std::size_t arquivo;
        SelecaoMensagens selecao;
        std::vector<std::string> mensagens;
        std::size_t quantasLinhas;  // 0: the layout window does not open
        std::string primeira, ultima;
    };
    // File 1's rows: the file's own finding, lines 1 to 20 (the even ones
    // twice), then one row per line from 21 on: its first 1000 rows reach line 989.
    const Caso casos[] = {
        {"todas", 0, {true, {}}, {limite}, 989, "00000001", "00000989"},
        {"1001 linhas", 0, {false, Posicoes(0, 1001)}, {limite}, 989, "00000001", "00000989"},
        {"1000 linhas", 0, {false, Posicoes(0, 1000)}, {}, 989, "00000001", "00000989"},
        {"repetidas e fora de ordem", 0, {false, {4, 2, 3, 1}}, {}, 3, "00000001", "00000003"},
        {"só a do arquivo inteiro", 0, {false, {0}}, {"Nenhuma linha selecionada!"}, 0, "", ""},
        {"tipo sem leiaute", 1, {false, {0}}, {"Erro na localização do layout na tabela temporária!"}, 0, "", ""},
    };
    TFormLogValidacao& log = AbrePeriodo();
    // Pages of 2000 read all 1211 rows of file 1, so every selected position exists in the grid.
    log.tamanhoPagina = 2000;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ui_.mensagens.clear();
        abertos_.clear();
        // Re-choosing the file before each case restarts its query. The clears above drop what the
        // previous case produced.
        log.cxLkpNomeArquivoPropertiesEditValueChanged(caso.arquivo);
        ASSERT_TRUE(log.ExibeRegistrosHabilitado(caso.selecao));
        log.menuItemExibeRegistrosClick(caso.selecao);
        EXPECT_EQ(ui_.mensagens, caso.mensagens);
        // With quantasLinhas at 0 the layout window must not open at all.
        ASSERT_EQ(abertos_.size(), caso.quantasLinhas ? 1u : 0u);
        if (!caso.quantasLinhas) continue;
        const RegistrosCompletos& r = abertos_.front();
        EXPECT_EQ(r.linhas.size(), caso.quantasLinhas);
        EXPECT_EQ(r.linhas.front(), caso.primeira);
        EXPECT_EQ(r.linhas.back(), caso.ultima);
        EXPECT_TRUE(std::is_sorted(r.linhas.begin(), r.linhas.end()));
        EXPECT_EQ(std::adjacent_find(r.linhas.begin(), r.linhas.end()), r.linhas.end());
        EXPECT_EQ(r.tipoRegistro, "NTX15$NFIT");
        EXPECT_EQ(r.leiaute, "Meu leiaute");
        EXPECT_EQ(r.arquivo, "/dados/202301/itens.txt");
        EXPECT_EQ(r.modo, ModoValidacao::LarguraFixaComTabelas);
    }
    // An empty selection with "all" not set leaves the menu item disabled.
    EXPECT_FALSE(log.ExibeRegistrosHabilitado({}));
    // "Select all" only reads the rows it shows: the first 1000.
    log.tamanhoPagina = 10;
    // With pages of 10, selecting all reads pages until the 1000-row limit. The grid grows to
    // exactly 1000 rows, not 1211.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
    log.menuItemExibeRegistrosClick({true, {}});
    EXPECT_EQ(log.Mensagens().Linhas().size(), 1000u);
}

// On file 1 the database counts each message's rows (QTD_MENSAGENS) and its distinct lines
// (QTD_LINHAS). It also returns up to five of the lowest lines. The finding on the whole file has
// no line, so its line count is 0 and its list is empty.
TEST_F(LogBanco, AgrupadoPorMensagemContadoPeloBanco) {
    TFormLogValidacao& log = AbrePeriodo();
    log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
    ASSERT_TRUE(log.DefineAgrupado(true));
    // Flattens each group to "id|kind|text|messages|lines|first lines ".
    auto descreve = [](const std::vector<GrupoMensagem>& grupos) {
        std::vector<std::string> r;
        for (const auto& g : grupos) {
            std::string s = std::to_string(g.ID_MSG) + "|" + g.TP_MSG + "|" + g.MENSAGEM + "|" +
                            std::to_string(g.QTD_MENSAGENS) + "|" + std::to_string(g.QTD_LINHAS) + "|";
            for (auto l : g.primeirasLinhas) s += std::to_string(l) + " ";
            r.push_back(s);
        }
        return r;
    };
    EXPECT_EQ(descreve(log.Grupos()), (std::vector<std::string>{
                                          "1026|E|CPF inválido|1200|1200|1 2 3 4 5 ",
                                          "6022|E|Produto não cadastrado|10|10|2 4 6 8 10 ",
                                          "3001|A|Tamanho da linha diferente do leiaute|1|0|",
                                      }));
    // Another file keeps the grid grouped.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(1);
    EXPECT_EQ(descreve(log.Grupos()), (std::vector<std::string>{
                                          "6022|E|Produto não cadastrado|5|5|1 3 7 9 12 ",
                                          "3001|A|Tamanho da linha diferente do leiaute|2|2|3 5 ",
                                      }));

    // The full records of groups: all their lines, at most 1000.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
    log.menuItemExibeRegistrosClick({false, {1}});
    ASSERT_EQ(abertos_.size(), 1u);
    EXPECT_EQ(abertos_[0].linhas, (std::vector<std::string>{"00000002", "00000004", "00000006", "00000008", "00000010",
                                                            "00000012", "00000014", "00000016", "00000018",
                                                            "00000020"}));
    EXPECT_EQ(abertos_[0].leiaute, "Meu leiaute");
    log.menuItemExibeRegistrosClick({false, {0, 1}});
    ASSERT_EQ(abertos_.size(), 2u);
    EXPECT_EQ(abertos_[1].linhas.size(), 1000u);
    EXPECT_EQ(abertos_[1].linhas.back(), "00001000");
    EXPECT_EQ(ui_.mensagens.size(), 1u);  // the 1000 limit

    // Leaving grouped mode empties the group list.
    ASSERT_TRUE(log.DefineAgrupado(false));
    EXPECT_TRUE(log.Grupos().empty());
}

// Dropping TAB_MENSAGENS makes the LEFT JOIN in SqlMensagens fail. Each mode must then show the
// prefixed engine text, which names the missing table, and leave the query closed.
TEST_F(LogBanco, ErroDaConsultaMostraOTextoDoMotorEmTodosOsModos) {
    {
        auto conexao = Conexao::Conecta(ParametrosDe(banco_));
        ASSERT_TRUE(Ok(conexao));
        ASSERT_TRUE(Ok(ExecutaScript(conexao.valor(), "DROP TABLE TAB_MENSAGENS;")));
        ASSERT_TRUE(Ok(conexao->Desconecta()));
    }
    const std::string prefixo = "Houve o seguinte erro ao tentar exibir as mensgens: \n";
    for (ModoValidacao modo : {ModoValidacao::ArquivosNorva, ModoValidacao::Delimitados}) {
        SCOPED_TRACE(Codigo(modo));
        ui_.mensagens.clear();
        OrigemLog origem;
        LinhaResumoArquivo arquivo;
        arquivo.ID_ARQUIVO = 2;
        origem.arquivos = {arquivo};
        // arquivoAtual preselects the only file. The NORVA mode reads once the messages page is
        // shown; the delimited mode reads when a file is chosen.
        origem.arquivoAtual = 0;
        // Each viewer is local to its loop pass, so it is destroyed before the next mode is tried.
        TFormLogValidacao log(ui_, *alvo_, origem);
        ASSERT_TRUE(log.ConectaBaseValidacao(banco_));
        log.DefineModoLog(modo);
        if (modo == ModoValidacao::ArquivosNorva)
            log.cxPageControl1Change(PaginaLog::Mensagens);
        else
            log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
        ASSERT_FALSE(ui_.mensagens.empty());
        // rfind(prefixo, 0) == 0 means the last message starts with the prefix.
        EXPECT_EQ(ui_.mensagens.back().rfind(prefixo, 0), 0u) << ui_.mensagens.back();
        EXPECT_NE(ui_.mensagens.back().find("TAB_MENSAGENS"), std::string::npos) << ui_.mensagens.back();
        EXPECT_FALSE(log.Mensagens().Aberto());
        // After the failure only the NORVA viewer still reports a chosen file.
        EXPECT_EQ(log.ArquivoEscolhido().has_value(), modo == ModoValidacao::ArquivosNorva);  // the choice stays as it was
    }
    // After both viewers are gone, the target is no longer connected.
    EXPECT_FALSE(alvo_->Conectado());  // each viewer let the database go
}

// ---- Faulty examples validated end to end ------------------------------------

class LogValidado : public ::testing::Test {
protected:
    // Copies the built home directory into the temporary folder, so validation runs work on a
    // copy.
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        dm_.emplace(ui_, home_);
        // DataModuleCreate must succeed before caminhos() and configuracoes() are read below.
        ASSERT_TRUE(dm_->DataModuleCreate());
        const Caminhos& c = dm_->caminhos();
        // The target reuses the configured database user and password and the trace paths from the
        // data module.
        alvo_.emplace(ConfiguracaoAlvo{dm_->configuracoes().usuarioBanco, dm_->configuracoes().senhaBanco,
                                       c.marcadorTrace, c.logTrace, {}});
        form_.emplace(ui_, dm_->Regras(), dm_->empresa(), c);
        // The run is installed on the validation form before any button is clicked.
        execucao_.emplace(*form_, *alvo_, dm_->TransacaoDados());
        execucao_->Instala();
        // The company identification window is accepted without changes.
        form_->janelas.identificacaoEmpresa = [](Empresa&, bool) { return true; };
        // Stands in for the messages window: it builds the viewer over the validated files the way
        // the form asks. It dereferences modo, so the form is expected to pass one.
        form_->janelas.mensagens = [this](const std::string& titulo, const fs::path& base,
                                          std::optional<ModoValidacao> modo,
                                          const std::vector<LinhaResumoArquivo>& arquivos) {
            log_.emplace(ui_, *alvo_, OrigemDaValidacao(*form_, arquivos));
            log_->abreRegistros = [this](const RegistrosCompletos& r) { abertos_.push_back(r); };
            log_->DefineTextoTipoArquivo(titulo);
            ASSERT_TRUE(log_->ConectaBaseValidacao(base));
            log_->DefineModoLog(*modo);
        };
        form_->CarregaTiposCadastrados(dm_->Tipos());
    }

    // The viewer is destroyed before the validation form is closed. The remaining members then go
    // in reverse order of declaration.
    void TearDown() override {
        log_.reset();
        if (form_) form_->FormClose();
    }

    // Puts a company straight into the data module, so the period-based layouts need no dialog to
    // identify it.
    void Identifica() {
        Empresa e;
        e.CNPJ = "12345678000195";
        e.Nome = "Papelaria Boa Esperança Ltda";
        e.UF = "SP";
        e.Contato_Nome = "MARIA";
        e.Contato_Cpf = "52998224725";
        dm_->empresa() = e;
    }

    // The add-files dialog filled and confirmed (period 0: the tables).
    bool Adiciona(bool segundoBotao, int periodo, std::vector<std::pair<std::string, fs::path>> arquivos) {
        bool aceito = false;
        form_->janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
            d.DefineIdentificacaoAutomatica(false);
            if (periodo != 0 && !d.EscolhePeriodo(periodo)) return;
            for (const auto& [registro, arquivo] : arquivos) {
                const auto linha = d.LinhaDoRegistro(registro);
                if (!linha || !d.EscolheArquivo(*linha, arquivo)) return;
            }
            aceito = d.cxBtOkClick();
        };
        form_->cxBtTabelasClick(segundoBotao);
        return aceito;
    }

    // The file chooser's position of a file, by its name.
    std::size_t Arquivo(const std::string& nome) const {
        const auto& arquivos = log_->Arquivos();
        for (std::size_t i = 0; i < arquivos.size(); ++i)
            if (fs::path(arquivos[i].NOME_ORIGINAL).filename() == nome) return i;
        ADD_FAILURE() << nome;
        return 0;
    }

    // Every row of the chosen query.
    std::vector<LinhaMensagem> Todas() {
        while (log_->PodeCarregarMais()) EXPECT_TRUE(log_->CarregaMais());
        return log_->Mensagens().Linhas();
    }

    PastaTemporaria pasta_;
    fs::path home_;
    InteracaoRoteirizada ui_;
    std::optional<TDM1> dm_;
    std::optional<TDMAlvo> alvo_;
    std::optional<TFormValidacao> form_;
    std::optional<TExecucaoValidacao> execucao_;
    std::optional<TFormLogValidacao> log_;
    std::vector<RegistrosCompletos> abertos_;
};

// A NORVA file with errors is validated and its log opened. The viewer starts on the summary page,
// with tabs, the record column shown and single selection. Messages are read only when their page
// is shown.
TEST_F(LogValidado, NorvaResumoEMensagensPorLinha) {
    ASSERT_TRUE(form_->Avanca("NORVA004$CTBFPG"));
    // The one scripted answer accepts the company read from the file.
    ui_.respostas = {true};  // the company from the file
    ASSERT_EQ(form_->AdicionaListaDeArquivos({kExemplos / "1-norva/com-erros/conteudo_ctbfpg.txt"}), 1);
    form_->cxBtValidarClick();
    form_->cxBtLogClick();
    ASSERT_TRUE(log_);
    TFormLogValidacao& log = *log_;

    EXPECT_TRUE(log.AbasVisiveis());
    EXPECT_EQ(log.Pagina(), PaginaLog::Resumo);
    EXPECT_FALSE(log.EscolhaArquivoHabilitada());
    EXPECT_TRUE(log.ColunaRegistroVisivel());
    EXPECT_FALSE(log.SelecaoMultipla());
    EXPECT_FALSE(log.SelecionarTudoHabilitado());
    EXPECT_EQ(fs::path(log.TextoArquivoEscolhido()).filename(), "conteudo_ctbfpg.txt");
    const auto registros = log.RegistrosDoArquivo();
    ASSERT_FALSE(registros.empty());
    EXPECT_EQ(registros.front().REGISTRO, "0000");
    EXPECT_EQ(log.TotaisRegistros().avisos, 4);
    EXPECT_EQ(log.TotaisRegistros().erros, 7);
    ASSERT_EQ(log.GruposResumo().size(), 10u);
    EXPECT_EQ(log.GruposResumo()[0].ID_MSG, 6311);
    EXPECT_EQ(log.GruposResumo()[0].primeirasLinhas, (std::vector<std::int32_t>{35, 36}));

    EXPECT_FALSE(log.Mensagens().Aberto());  // read when the page is shown
    log.cxPageControl1Change(PaginaLog::Mensagens);
    EXPECT_EQ(DescreveOrdenado(Todas()),
              (std::vector<std::string>{"35|A|6311|I150", "36|A|6311|I150", "41|E|1040|I200", "41|E|6309|I200",
                                        "49|E|6303|I250", "52|E|6305|I250", "62|E|1026|K050", "76|A|6402|K250",
                                        "76|A|6406|K250", "76|E|1042|K250", "88|E|6403|K300"}));
    EXPECT_FALSE(log.Mensagens().Linhas()[0].MENSAGEM.empty());

    // The full record of a K250 finding: the NORVA record to load.
    const auto& linhas = log.Mensagens().Linhas();
    // Grid position of the first K250 row, used as a one-row selection.
    const std::size_t k250 = static_cast<std::size_t>(
        std::find_if(linhas.begin(), linhas.end(), [](const LinhaMensagem& l) { return l.REGISTRO == "K250"; }) -
        linhas.begin());
    log.menuItemExibeRegistrosClick({false, {k250}});
    ASSERT_EQ(abertos_.size(), 1u);
    EXPECT_EQ(abertos_[0].modo, ModoValidacao::ArquivosNorva);
    // For NORVA the layout of the full records is the record type followed by "$K250" from the
    // finding.
    EXPECT_EQ(abertos_[0].leiaute, abertos_[0].tipoRegistro + "$K250");
    EXPECT_EQ(abertos_[0].linhas, std::vector<std::string>{"00000076"});
    // No full records of a NORVA group: its record codes differ.
    ASSERT_TRUE(log.DefineAgrupado(true));
    EXPECT_FALSE(log.ExibeRegistrosHabilitado({false, {0}}));
}

// Two add-files passes: tables through the first button with period 0, then a month's files
// through the second. The viewer has no tabs, opens on the messages page with multiple selection,
// and lists only the files with findings.
TEST_F(LogValidado, PeriodoComTabelasListaOsArquivosComAchados) {
    Identifica();
    ASSERT_TRUE(form_->Avanca("NTX15$DOCFIS"));
    const fs::path exemplo = kExemplos / "2-ntx15-documentos-fiscais/com-erros";
    ASSERT_TRUE(Adiciona(false, 0, {{"NTX15$PART", exemplo / "tabelas/participantes.txt"},
                                    {"NTX15$PROD", exemplo / "tabelas/produtos.txt"},
                                    {"NTX15$UNID", exemplo / "tabelas/unidades.txt"}}));
    ASSERT_TRUE(Adiciona(true, 202301, {{"NTX15$NFCB", exemplo / "202301/documentos.txt"},
                                        {"NTX15$NFRF", exemplo / "202301/referenciados.txt"},
                                        {"NTX15$NFIT", exemplo / "202301/itens.txt"}}));
    form_->cxBtValidarClick();
    form_->cxBtLogClick();
    ASSERT_TRUE(log_);
    TFormLogValidacao& log = *log_;
    EXPECT_FALSE(log.AbasVisiveis());
    EXPECT_EQ(log.Pagina(), PaginaLog::Mensagens);
    EXPECT_FALSE(log.ColunaRegistroVisivel());
    EXPECT_TRUE(log.SelecaoMultipla());
    // The files with findings, the tables among them; the clean products table is not listed.
    std::vector<std::string> nomes;
    for (const auto& a : log.Arquivos()) nomes.push_back(fs::path(a.NOME_ORIGINAL).filename().string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"documentos.txt", "itens.txt", "participantes.txt",
                                               "referenciados.txt", "unidades.txt"}));
    EXPECT_FALSE(log.Mensagens().Aberto());

    const struct {
        const char* arquivo;
        std::vector<std::string> achados;
    } casos[] = {
        {"participantes.txt", {"3|E|1026|NTX15$PART"}},
        {"unidades.txt", {"9|E|1014|NTX15$UNID"}},
        {"documentos.txt", {"2|E|3003|NTX15$NFCB", "3|E|6002|NTX15$NFCB"}},
        {"itens.txt", {"2|E|6022|NTX15$NFIT", "5|E|6027|NTX15$NFIT", "19|E|6010|NTX15$NFIT"}},
        {"referenciados.txt", {"1|A|6025|NTX15$NFRF"}},
    };
    // Each file is chosen by name and all its rows are read before comparing.
    for (const auto& caso : casos) {
        log.cxLkpNomeArquivoPropertiesEditValueChanged(Arquivo(caso.arquivo));
        EXPECT_EQ(DescreveOrdenado(Todas()), caso.achados) << caso.arquivo;
    }
    // Every finding of the items, in full, with the record type's layout.
    log.cxLkpNomeArquivoPropertiesEditValueChanged(Arquivo("itens.txt"));
    // "Select all" on the items file sends every finding line, with the record type's "Padrão"
    // layout.
    log.menuItemExibeRegistrosClick({true, {}});
    ASSERT_EQ(abertos_.size(), 1u);
    EXPECT_EQ(abertos_[0].tipoRegistro, "NTX15$NFIT");
    EXPECT_EQ(abertos_[0].leiaute, "Padrão");
    EXPECT_EQ(abertos_[0].linhas, (std::vector<std::string>{"00000002", "00000005", "00000019"}));
    EXPECT_EQ(fs::path(abertos_[0].arquivo).filename(), "itens.txt");
}

// Two delimited files of one month are validated. Each file's findings are read after choosing it
// by name.
TEST_F(LogValidado, PrevidenciaDelimitadaPorArquivo) {
    Identifica();
    ASSERT_TRUE(form_->Avanca("PREVCOMPL$CSV"));
    const fs::path mes = kExemplos / "8-previdencia-csv/com-erros/202302";
    ASSERT_TRUE(Adiciona(false, 202302, {{"PREVC$CTRB", mes / "contribuicoes.csv"}, {"PREVC$RESG", mes / "resgates.csv"}}));
    form_->cxBtValidarClick();
    form_->cxBtLogClick();
    ASSERT_TRUE(log_);
    log_->cxLkpNomeArquivoPropertiesEditValueChanged(Arquivo("contribuicoes.csv"));
    EXPECT_EQ(DescreveOrdenado(Todas()), (std::vector<std::string>{"3|E|1026|PREVC$CTRB", "4|E|6203|PREVC$CTRB",
                                                                   "5|E|3504|PREVC$CTRB", "6|E|3501|PREVC$CTRB"}));
    log_->cxLkpNomeArquivoPropertiesEditValueChanged(Arquivo("resgates.csv"));
    EXPECT_EQ(DescreveOrdenado(Todas()), (std::vector<std::string>{"2|E|6201|PREVC$RESG"}));
}

}  // namespace
}  // namespace zot::teste
