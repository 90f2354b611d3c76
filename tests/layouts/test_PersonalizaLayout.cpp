// The layout window's logic on a copy of the shipped rules database and of
// Config/layout.dat: the default layout on show, a user layout derived from
// it with the later fields moved, saved, reloaded, replaced and removed;
// the chooser listing exactly the record type's layouts; a refused layout
// falling back to the default one; the preview of each kind of file and of
// a list of lines.
#include "ApoioBanco.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/Transacao.h"
#include "layouts/LeiautesUsuario.h"
#include "layouts/UnitPersonalizaLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// A clean positional contributions file. The tests derive the shifted file from it and read its
// default layout.
const fs::path kContribuicoes = fs::path(ZOT_EXEMPLOS) / "9-previdencia-posicional/limpo/2012/contribuicoes.txt";

// The contributions with a value field three characters wider (VR_CONTR,
// from column 132): every later field starts three columns further.
fs::path Deslocado(const PastaTemporaria& pasta) {
    // Inserts "000" after the first 131 characters of each line. A 191-character line becomes 194,
    // which is what TamanhoLinha reports for the saved derived layout.
    std::ifstream entrada(kContribuicoes, std::ios::binary);
    std::string linha, saida;
    while (std::getline(entrada, linha)) saida += linha.substr(0, 131) + "000" + linha.substr(131) + "\n";
    return pasta.Arquivo("deslocado.txt", saida);
}

// Fixture: copies of the rules database and the layout database in a temporary folder. The rules
// transaction is started here. The layouts transaction is only created; the chooser test starts it
// itself before calling NomesLeiautesUsuario.
class PersonalizaLayoutTeste : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(ZOT_HOME_CONSTRUIDA) / "regras30.dat", pasta_.caminho() / "regras30.dat");
        fs::copy_file(fs::path(ZOT_HOME_CONSTRUIDA) / "Config/layout.dat", pasta_.caminho() / "layout.dat");
        auto regras = Conexao::Conecta(ParametrosDe(pasta_.caminho() / "regras30.dat"));
        ASSERT_TRUE(Ok(regras));
        conexaoRegras_.emplace(std::move(regras.valor()));
        transRegras_.emplace(*conexaoRegras_, kTransacaoLeitura);
        ASSERT_TRUE(Ok(transRegras_->Inicia()));
        auto leiautes = Conexao::Conecta(ParametrosDe(pasta_.caminho() / "layout.dat"));
        ASSERT_TRUE(Ok(leiautes));
        conexaoLeiautes_.emplace(std::move(leiautes.valor()));
        transLeiautes_.emplace(*conexaoLeiautes_, kTransacaoLeituraConfirmada);
    }

    // The window as the add-files dialog opens it (mode "2").
    std::unique_ptr<TFormPersonalizaLayout> Abre(const fs::path& arquivo, const std::string& leiaute = "Padrão",
                                                 const std::string& registro = "PREVF$CTRB", char modo = '2') {
        // Mode first, then the record type and the file to preview. The initial layout is given
        // last.
        auto form = std::make_unique<TFormPersonalizaLayout>(ui_, *transRegras_, *transLeiautes_);
        form->DefineModoJanela(modo);
        form->DefineTipoRegistro(registro);
        form->DefineArquivoVisualizacao(arquivo);
        form->DefineLeiauteInicial(leiaute);
        return form;
    }

    // Rows written straight into the layout database.
    void Insere(const std::string& chave, const std::vector<std::string>& campos) {
        Transacao t(*conexaoLeiautes_, kTransacaoLeituraConfirmada);
        ASSERT_TRUE(Ok(t.Inicia()));
        Comando insere(t);
        ASSERT_TRUE(Ok(insere.Prepara("INSERT INTO CFG_CAMPOS (ID_LAYOUT, ORDEM, ID_CAMPO, TIPO, INICIO, COMPRIMENTO, "
                                      "DECIMAIS) VALUES (:ID_LAYOUT, :ORDEM, :ID_CAMPO, 'C', 1, 1, 0)")));
        std::int16_t ordem = 0;
        for (const auto& campo : campos) {
            insere.Parametro("ID_LAYOUT").DefineTexto(chave);
            insere.Parametro("ORDEM").DefineInteiro16(++ordem);
            insere.Parametro("ID_CAMPO").DefineTexto(campo);
            ASSERT_TRUE(Ok(insere.Executa()));
        }
        ASSERT_TRUE(Ok(t.Confirma()));
    }

    // Counts, in a transaction of its own, the field rows stored under a key such as
    // "PREVF$CTRB&Deslocado".
    std::int64_t LinhasGravadas(const std::string& chave) {
        Transacao t(*conexaoLeiautes_, kTransacaoLeituraConfirmada);
        EXPECT_TRUE(Ok(t.Inicia()));
        Comando c(t);
        EXPECT_TRUE(Ok(c.Prepara("SELECT COUNT(*) AS QTDE FROM CFG_CAMPOS WHERE ID_LAYOUT = :CHAVE")));
        c.Parametro("CHAVE").DefineTexto(chave);
        EXPECT_TRUE(Ok(c.Executa()));
        EXPECT_TRUE(c.Proxima().valor());
        return c.Coluna("QTDE").Inteiro64();
    }

    // A derived layout with VR_CONTR three characters wider and the later
    // fields moved, saved under `nome`.
    void SalvaDeslocado(TFormPersonalizaLayout& form, const std::string& nome) {
        ASSERT_TRUE(form.NovoLeiaute());
        ui_.respostas = {true};
        ASSERT_TRUE(form.EditaValor(8, ColunaCampo::Comprimento, "18"));
        ASSERT_TRUE(form.SalvaCampo());
        ASSERT_TRUE(form.SalvaLeiaute(nome));
    }

    PastaTemporaria pasta_;
    InteracaoRoteirizada ui_;
    std::optional<Conexao> conexaoRegras_;
    std::optional<Transacao> transRegras_;
    std::optional<Conexao> conexaoLeiautes_;
    std::optional<Transacao> transLeiautes_;
};

}  // namespace

// The default layout can be viewed and used but not edited: no cell edit, no insert, no save. Only
// "new" is enabled. Its 12 fields give lines of 191 characters, and PosicaoData is 0.
TEST_F(PersonalizaLayoutTeste, PadraoSomenteLeitura) {
    auto form = Abre(kContribuicoes);
    EXPECT_EQ(form->TextoTipoArquivo(), "PREVF$CTRB - Contribuições por participante (leiaute posicional)");
    EXPECT_EQ(form->OpcoesLeiaute(), std::vector<std::string>{"Padrão"});
    EXPECT_EQ(form->LeiauteSelecionado(), "Padrão");
    ASSERT_EQ(form->Campos().size(), 12u);
    EXPECT_TRUE(form->Campos().back().Padrao);
    EXPECT_EQ(form->Campos()[8].IdCampo, "VR_CONTR");
    EXPECT_EQ(form->Campos()[8].Decimais, 2);
    EXPECT_FALSE(form->Campos()[0].Decimais.has_value());
    EXPECT_FALSE(form->TabelaEditavel());
    EXPECT_FALSE(form->EditaValor(0, ColunaCampo::Comprimento, "3"));
    EXPECT_FALSE(form->Incluir());
    EXPECT_TRUE(form->NovoHabilitado());
    EXPECT_FALSE(form->SalvarLeiauteHabilitado());

    EXPECT_EQ(form->TituloVisualizacao(), "Visualização do arquivo " + kContribuicoes.string());
    ASSERT_EQ(form->Previa().linhas.size(), 15u);
    EXPECT_FALSE(form->Previa().temNaoDefinido);
    EXPECT_EQ(form->Previa().linhas[0].valores[0], "12345678000195");
    EXPECT_EQ(form->Previa().linhas[0].valores[4].rfind("Inês Gomes Gonçalves", 0), 0u);
    EXPECT_EQ(form->TitulosVisualizacao()[5], "COMPET");

    ASSERT_TRUE(form->Ok());
    EXPECT_EQ(form->TamanhoLinha(), 191);
    EXPECT_EQ(form->PosicaoData(), 0);
    EXPECT_TRUE(ui_.mensagens.empty());
}

TEST_F(PersonalizaLayoutTeste, NovoLeiauteDeslocadoSalvoERecarregado) {
    // On the shifted file the default layout leaves three characters at the end of each line
    // uncovered, and the preview reports them.
    auto form = Abre(Deslocado(pasta_));
    // The wider value leaves three characters no field covers.
    EXPECT_TRUE(form->Previa().temNaoDefinido);
    EXPECT_EQ(form->Previa().linhas[0].naoDefinido, "120");

    ASSERT_TRUE(form->NovoLeiaute());
    EXPECT_EQ(form->LeiauteSelecionado(), "(novo leiaute)");
    EXPECT_FALSE(form->EscolhaHabilitada());
    EXPECT_FALSE(form->OkHabilitado());
    EXPECT_TRUE(form->CancelarLeiauteHabilitado());
    EXPECT_FALSE(form->SalvarLeiauteHabilitado());

    // Answering yes shifts every later field by 3: field 9 from 147 to 150, field 11 from 177 to
    // 180. The preview then has no uncovered text, and VR_CONTR reads 18 digits.
    ui_.respostas = {true};
    ASSERT_TRUE(form->EditaValor(8, ColunaCampo::Comprimento, "18"));
    EXPECT_FALSE(form->IncluirHabilitado());
    ASSERT_TRUE(form->SalvaCampo());
    EXPECT_EQ(ui_.perguntas, std::vector<std::string>{"Ajustar automaticamente posição inicial de campo(s) posterior(es)?"});
    EXPECT_EQ(form->Campos()[9].Inicio, 150);
    EXPECT_EQ(form->Campos()[11].Inicio, 180);
    EXPECT_FALSE(form->Previa().temNaoDefinido);
    EXPECT_EQ(form->Previa().linhas[0].valores[8], "000000000000056008");
    EXPECT_TRUE(form->SalvarLeiauteHabilitado());

    // The name is trimmed before saving. The chooser lists "Deslocado", and 12 rows are stored
    // under its key.
    ASSERT_TRUE(form->SalvaLeiaute("  Deslocado "));
    EXPECT_EQ(ui_.mensagens.back(), "Leiaute salvo");
    EXPECT_EQ(form->OpcoesLeiaute(), (std::vector<std::string>{"Padrão", "Deslocado"}));
    EXPECT_EQ(form->LeiauteSelecionado(), "Deslocado");
    EXPECT_TRUE(form->TabelaEditavel());
    EXPECT_TRUE(form->EscolhaHabilitada());
    EXPECT_TRUE(form->OkHabilitado());
    EXPECT_EQ(LinhasGravadas("PREVF$CTRB&Deslocado"), 12);

    // Opened again on the saved layout: as it was saved.
    form.reset();
    // Reopened on the saved layout, the window shows the stored widths and starts, and the lines
    // are 194 characters long.
    form = Abre(Deslocado(pasta_), "Deslocado");
    EXPECT_EQ(form->LeiauteSelecionado(), "Deslocado");
    EXPECT_EQ(form->Campos()[8].Comprimento, 18);
    EXPECT_EQ(form->Campos()[9].Inicio, 150);
    EXPECT_TRUE(form->Campos()[11].Padrao);
    EXPECT_FALSE(form->Previa().temNaoDefinido);
    ASSERT_TRUE(form->Ok());
    EXPECT_EQ(form->TamanhoLinha(), 194);
}

// One new layout per case. A declined question leaves the next field at 147. Shortening by 3 moves
// it to 144. Moving field 0's start from 1 to 3 moves field 1 by 2, to 17. The last field has
// nothing after it, so no question is asked.
TEST_F(PersonalizaLayoutTeste, DeslocamentoRecusadoOuSemCampoPosterior) {
    struct Caso {
        std::size_t linha;
        ColunaCampo coluna;
        const char* valor;
        bool resposta;
        std::size_t perguntas;
        std::int16_t inicioSeguinte;  // start of the field after `linha`, or of the last one
    };
    const Caso casos[] = {
        {8, ColunaCampo::Comprimento, "18", false, 1, 147},
        {8, ColunaCampo::Comprimento, "12", true, 1, 144},
        {0, ColunaCampo::Inicio, "3", true, 1, 17},
        {11, ColunaCampo::Comprimento, "20", true, 0, 177},  // the last field: nothing after it
    };
    for (const auto& c : casos) {
        ui_.perguntas.clear();
        auto form = Abre(kContribuicoes);
        ASSERT_TRUE(form->NovoLeiaute());
        ui_.respostas = {c.resposta};
        ASSERT_TRUE(form->EditaValor(c.linha, c.coluna, c.valor)) << c.valor;
        ASSERT_TRUE(form->SalvaCampo());
        EXPECT_EQ(ui_.perguntas.size(), c.perguntas) << c.linha;
        // Clamps to the last index, so the last-field case checks that field itself.
        const std::size_t seguinte = std::min(c.linha + 1, form->Campos().size() - 1);
        EXPECT_EQ(form->Campos()[seguinte].Inicio, c.inicioSeguinte) << c.linha << " " << c.valor;
    }
}

// A new row gets ORDEM 13 and starts at 192, one past the 191 characters the 12 fields cover.
TEST_F(PersonalizaLayoutTeste, CampoIncluidoEExcluido) {
    auto form = Abre(kContribuicoes);
    ASSERT_TRUE(form->NovoLeiaute());
    ASSERT_TRUE(form->Incluir());
    EXPECT_EQ(form->LinhaEmEdicao(), 12u);
    EXPECT_EQ(form->Campos()[12].Ordem, 13);
    EXPECT_EQ(form->Campos()[12].Inicio, 192);
    // A name and a length first.
    EXPECT_FALSE(form->SalvaCampo());
    EXPECT_EQ(ui_.mensagens.back(), "Informe o nome do campo!");
    // Names are checked against existing fields regardless of case. The saved name comes out upper
    // case.
    EXPECT_FALSE(form->EditaValor(12, ColunaCampo::IdCampo, "cpf_partic"));
    EXPECT_EQ(ui_.mensagens.back(), "Já existe campo com esse mesmo nome!");
    ASSERT_TRUE(form->EditaValor(12, ColunaCampo::IdCampo, "reserva"));
    // Choosing DATA sets the length to 8.
    ASSERT_TRUE(form->EditaValor(12, ColunaCampo::Tipo, "DATA"));
    EXPECT_EQ(form->Campos()[12].Comprimento, 8);
    ASSERT_TRUE(form->SalvaCampo());
    EXPECT_TRUE(ui_.perguntas.empty());  // nothing follows a new field
    EXPECT_EQ(form->Campos()[12].IdCampo, "RESERVA");
    EXPECT_EQ(form->TitulosVisualizacao().back(), "RESERVA");

    // A field of the default layout stays; an added one goes after the question.
    EXPECT_FALSE(form->Exclui(3));
    EXPECT_EQ(ui_.mensagens.back(), "Campo existente no leiaute original não pode ser excluído!");
    EXPECT_FALSE(form->EditaValor(3, ColunaCampo::IdCampo, "OUTRO"));
    // The first answer (no) keeps the added field, the second removes it. The same question is
    // asked both times.
    ui_.respostas = {false, true};
    EXPECT_FALSE(form->Exclui(12));
    EXPECT_TRUE(form->Exclui(12));
    EXPECT_EQ(ui_.perguntas, (std::vector<std::string>{"Confirma a exclusão do campo RESERVA",
                                                       "Confirma a exclusão do campo RESERVA"}));
    EXPECT_EQ(form->Campos().size(), 12u);

    // A row cancelled gets its values back; an inserted one goes.
    ASSERT_TRUE(form->EditaValor(2, ColunaCampo::Inicio, "40"));
    form->CancelaCampo();
    EXPECT_EQ(form->Campos()[2].Inicio, 35);
    ASSERT_TRUE(form->Incluir());
    form->CancelaCampo();
    EXPECT_EQ(form->Campos().size(), 12u);
}

// A name differing only in case asks before replacing. No keeps both the old layout and the
// unsaved new one. Yes deletes the old key's 12 rows and writes 13 under the new spelling.
TEST_F(PersonalizaLayoutTeste, SubstituiCancelaEExclui) {
    auto form = Abre(kContribuicoes);
    SalvaDeslocado(*form, "Deslocado");

    // The same name in another letter case asks before replacing; No keeps both.
    ui_.perguntas.clear();
    ASSERT_TRUE(form->NovoLeiaute());
    ASSERT_TRUE(form->Incluir());
    ASSERT_TRUE(form->EditaValor(12, ColunaCampo::IdCampo, "EXTRA"));
    ASSERT_TRUE(form->EditaValor(12, ColunaCampo::Comprimento, "2"));
    // Nothing to save until the row is posted.
    EXPECT_FALSE(form->SalvarLeiauteHabilitado());
    ASSERT_TRUE(form->SalvaCampo());
    ui_.respostas = {false};
    EXPECT_FALSE(form->SalvaLeiaute("DESLOCADO"));
    ASSERT_FALSE(ui_.perguntas.empty());
    EXPECT_EQ(ui_.perguntas.back(), "Já existe leiaute com esse nome.   Substituir?");
    EXPECT_EQ(LinhasGravadas("PREVF$CTRB&Deslocado"), 12);
    EXPECT_EQ(form->LeiauteSelecionado(), "(novo leiaute)");
    ui_.respostas = {true};
    ASSERT_TRUE(form->SalvaLeiaute("DESLOCADO"));
    EXPECT_EQ(LinhasGravadas("PREVF$CTRB&Deslocado"), 0);
    EXPECT_EQ(LinhasGravadas("PREVF$CTRB&DESLOCADO"), 13);
    EXPECT_EQ(form->OpcoesLeiaute(), (std::vector<std::string>{"Padrão", "DESLOCADO"}));

    // Names refused before anything is written.
    const std::pair<const char*, const char*> recusados[] = {
        {"", "O nome informado não é válido!"},
        {"padrão", "O nome informado não é válido!"},
        {"(novo leiaute)", "O nome informado não é válido!"},
        {"ABCDEFGHIJABCDEFGHIJABCDEF", "Nome do layout deve possuir no máximo 25 caracteres!"},
    };
    // The EXTRA field is dropped so that only the name is being tested.
    ASSERT_TRUE(form->NovoLeiaute());
    ASSERT_TRUE(form->Exclui(12));
    for (const auto& [nome, mensagem] : recusados) {
        EXPECT_FALSE(form->SalvaLeiaute(nome));
        EXPECT_EQ(ui_.mensagens.back(), mensagem);
    }
    // A name the database cannot hold: its error, nothing written.
    EXPECT_FALSE(form->SalvaLeiaute("Leiaute \u2713"));
    EXPECT_EQ(ui_.mensagens.back().rfind("Ocorreu o seguinte erro ao salvar o leiaute: \n", 0), 0u);
    auto nomes = NomesLeiautesUsuario(*transLeiautes_, "PREVF$CTRB");
    ASSERT_TRUE(Ok(nomes));
    EXPECT_EQ(nomes.valor(), std::vector<std::string>{"DESLOCADO"});

    // Cancelling the new layout goes back to the one it was begun from.
    ui_.respostas = {true};
    ASSERT_TRUE(form->CancelaLeiaute());
    EXPECT_EQ(form->LeiauteSelecionado(), "DESLOCADO");
    EXPECT_EQ(form->Campos().size(), 13u);
    EXPECT_EQ(form->OpcoesLeiaute(), (std::vector<std::string>{"Padrão", "DESLOCADO"}));

    // Deletes by the key built with ChaveLeiaute; afterwards ExisteLayout reports the key gone.
    ASSERT_TRUE(Ok(ExcluiLayout(*transLeiautes_, ChaveLeiaute("PREVF$CTRB", "DESLOCADO"))));
    auto existe = ExisteLayout(*transLeiautes_, "PREVF$CTRB&DESLOCADO");
    ASSERT_TRUE(Ok(existe));
    EXPECT_FALSE(existe.valor());
}

// Rule checks on a saved layout: zero length, zero start, a DATA field not 8 long, and field 0
// above 14 characters are refused. Each edit is cancelled after its message.
TEST_F(PersonalizaLayoutTeste, LeiauteSalvoEditadoSobAsRegras) {
    auto form = Abre(kContribuicoes);
    SalvaDeslocado(*form, "Deslocado");
    ui_.perguntas.clear();
    struct Caso {
        std::size_t linha;
        ColunaCampo coluna;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {1, ColunaCampo::Comprimento, "0", "Não é possível definir um campo com tamanho ZERO!"},
        {1, ColunaCampo::Inicio, "0", "A posição inicial do campo deve ser maior que ZERO!"},
        {6, ColunaCampo::Comprimento, "10", "Campo do tipo DATA deve ter oito caracteres de comprimento!"},
        {0, ColunaCampo::Comprimento, "15", "O comprimento do campo supera o tamanho máximo permitido (14)"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(form->EditaValor(c.linha, c.coluna, c.valor)) << c.valor;
        EXPECT_EQ(ui_.mensagens.back(), c.mensagem);
        form->CancelaCampo();
    }
    // Saving an existing layout replaces it without a question.
    ui_.respostas = {false};
    ASSERT_TRUE(form->EditaValor(8, ColunaCampo::Comprimento, "17"));
    ASSERT_TRUE(form->SalvaCampo());
    ASSERT_TRUE(form->SalvaLeiaute());
    EXPECT_EQ(ui_.perguntas.size(), 1u);  // only the shifting
    EXPECT_EQ(form->Campos()[8].Comprimento, 17);
    EXPECT_EQ(LinhasGravadas("PREVF$CTRB&Deslocado"), 12);
}

// Only the exact record type before "&" matches. "_" and "%" are taken literally, case counts, and
// a longer type such as NTX_AB is kept apart from NTX_A.
TEST_F(PersonalizaLayoutTeste, EscolhaListaSoOsLeiautesDoRegistro) {
    Insere("PREVF$CTRB&Meu", {"A"});
    Insere("PREVF$CTRBX&Alheio", {"A"});
    Insere("NTX_A&Um", {"A"});
    Insere("NTXXA&Outro", {"A"});
    Insere("NTX_AB&Longo", {"A"});
    Insere("ntx_a&Caixa", {"A"});
    ASSERT_TRUE(Ok(transLeiautes_->Inicia()));
    const std::pair<const char*, std::vector<std::string>> casos[] = {
        {"PREVF$CTRB", {"Meu"}},
        {"NTX_A", {"Um"}},
        {"NTX_AB", {"Longo"}},
        {"NTX%", {}},
    };
    for (const auto& [registro, nomes] : casos) {
        auto lidos = NomesLeiautesUsuario(*transLeiautes_, registro);
        ASSERT_TRUE(Ok(lidos));
        EXPECT_EQ(lidos.valor(), nomes) << registro;
    }
}

// A stored layout with fewer fields than the default is refused and the default is shown
// read-only. A name that does not exist also falls back to the default, with its own message.
TEST_F(PersonalizaLayoutTeste, LeiauteRecusadoOuAusenteMostraPadrao) {
    Insere("PREVF$CTRB&Curto", {"CNPJ_ESTAB"});
    auto form = Abre(kContribuicoes, "Curto");
    EXPECT_EQ(ui_.mensagens, std::vector<std::string>{"O número de campos do leiaute selecionado é inferior ao "
                                                      "número de campos do leiaute padrão!"});
    EXPECT_EQ(form->LeiauteSelecionado(), "Padrão");
    EXPECT_EQ(form->Campos().size(), 12u);
    EXPECT_FALSE(form->TabelaEditavel());

    ui_.mensagens.clear();
    form = Abre(kContribuicoes, "Nenhum");
    EXPECT_EQ(ui_.mensagens,
              std::vector<std::string>{"Não foi possível localizar o leiaute Nenhum.  Será exibido o leiaute Padrão"});
    EXPECT_EQ(form->LeiauteSelecionado(), "Padrão");
}

TEST_F(PersonalizaLayoutTeste, ListaDeLinhasDoVisualizadorDeMensagens) {
    struct Caso {
        char modo;
        const char* registro;
        const char* leiaute;
        fs::path arquivo;
        std::set<std::int64_t> linhas;
        std::vector<std::int64_t> mostradas;
        std::size_t campo;
        const char* valor;
        const char* naoDefinido;
    };
    const fs::path norva = fs::path(ZOT_EXEMPLOS) / "1-norva/limpo/norva_004_CTB_2013.txt";
    const fs::path csv = fs::path(ZOT_EXEMPLOS) / "8-previdencia-csv/limpo/202301/contribuicoes.csv";
    const Caso casos[] = {
        {'9', "PREVF$CTRB", "Padrão", kContribuicoes, {3, 1, 99}, {1, 3}, 1, "PL0001              ", ""},
        {'8', "PREVC$CTRB", "Padrão", csv, {2}, {2}, 2, "12345678909", ""},
        {'8', "PREVC$CTRB", "Padrão", csv, {1}, {1}, 0, "CNPJ_ESTAB", ""},
        {'1', "NORVA$004", "NORVA$004$I050", norva, {9}, {9}, 5, "1", ""},
    };
    for (const auto& c : casos) {
        auto form = std::make_unique<TFormPersonalizaLayout>(ui_, *transRegras_, *transLeiautes_);
        form->DefineModoJanela(c.modo);
        form->DefineTipoRegistro(c.registro);
        form->DefineLinhasVisualizacao(c.linhas);
        form->DefineArquivoVisualizacao(c.arquivo);
        form->DefineLeiauteInicial(c.leiaute);
        EXPECT_FALSE(form->CamposVisiveis()) << c.modo;
        EXPECT_FALSE(form->EscolhaHabilitada());
        EXPECT_FALSE(form->NovoHabilitado());
        ASSERT_FALSE(form->Campos().empty()) << c.modo;
        std::vector<std::int64_t> mostradas;
        for (const auto& l : form->Previa().linhas) mostradas.push_back(l.numero);
        EXPECT_EQ(mostradas, c.mostradas) << c.modo;
        ASSERT_FALSE(form->Previa().linhas.empty());
        EXPECT_EQ(form->Previa().linhas.front().valores.at(c.campo), c.valor) << c.modo;
        EXPECT_EQ(form->Previa().linhas.front().naoDefinido, c.naoDefinido) << c.modo;
    }
    EXPECT_TRUE(ui_.mensagens.empty()) << ui_.mensagens.front();
}
