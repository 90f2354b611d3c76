// The content of the rules database the build made, proved by query: the
// kinds and settings the program must be able to exercise, the rule names of
// the field-rule catalogue, the NORVA layouts against the structural checker,
// the model databases and the message texts.
#include "PastaTemporaria.h"
#include "RegrasConstruidas.h"
#include "engine/TestaArquivoNorva.h"
#include "engine/ValidaCampo.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

using namespace zot;
using namespace zot::teste;

namespace {

struct Afirmacao {
    const char* oQue;
    const char* sql;  // counts the rows that show it
};

// Each of these must be in the content at least once.
const Afirmacao kPresentes[] = {
    {"tipo oferecido de autenticação (0)",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '0'"},
    {"tipo oferecido NORVA (1)", "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '1'"},
    {"tipo oferecido de largura fixa com tabelas (2)",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '2'"},
    {"tipo oferecido delimitado (8)",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '8'"},
    {"tipo oferecido de largura fixa sem tabelas (9)",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '9'"},
    {"tipo fora de oferta", "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE IS DISTINCT FROM '1'"},
    {"tipo restrito com a sua lista",
     "SELECT COUNT(*) FROM CFG_TIPOS T WHERE T.DISPONIBILIDADE = '1' AND T.LISTA_RESTRITA > ''"
     " AND EXISTS (SELECT 1 FROM TAB_RESTRICAO R WHERE R.ID_LISTA = T.LISTA_RESTRITA)"},
    {"totais por CFOP a confirmar",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND CONFIRMAR_TOTAIS_CFOP = 'S'"},
    {"períodos sem movimento", "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND PERMITE_SM = 'S'"},
    {"periodicidade mensal", "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND PERIODICIDADE = 'M'"},
    {"periodicidade anual", "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND PERIODICIDADE = 'A'"},
    {"transmissão 01 com formulário e identificação",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND COD_TRELIX = '01'"
     " AND COD_FORMULARIO > '' AND IDENTIFICACAO > ''"},
    {"transmissão 21 com formulário e identificação",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND COD_TRELIX = '21'"
     " AND COD_FORMULARIO > '' AND IDENTIFICACAO > ''"},
    {"período inicial e final",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND PERIODO_INICIAL > 0 AND PERIODO_FINAL > 0"},
    {"NORVA com bloco I exigido",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '1' AND NORVA_INFO_CTB = 'S'"},
    {"NORVA com bloco K exigido",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '1' AND NORVA_INFO_FPG = 'S'"},
    {"NORVA com bloco L exigido",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE DISPONIBILIDADE = '1' AND TIPO_VALIDACAO = '1' AND NORVA_INFO_OP = 'S'"},
    {"registro de encerramento (E)", "SELECT COUNT(*) FROM CFG_IMPORTACAO WHERE TP_REGISTRO = 'E'"},
    {"registros gravados em tabela (T)", "SELECT COUNT(*) FROM CFG_IMPORTACAO WHERE SALVAR_REGISTROS = 'T'"},
    {"registros gravados por procedimento (P)", "SELECT COUNT(*) FROM CFG_IMPORTACAO WHERE SALVAR_REGISTROS = 'P'"},
    {"procedimento que recebe o período", "SELECT COUNT(*) FROM CFG_IMPORTACAO WHERE ENVIA_PARAMETRO_PERIODO = 'S'"},
    {"campo texto (C)", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO = 'C'"},
    {"campo data (D)", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO = 'D'"},
    {"campo inteiro longo (B)", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO = 'B'"},
    {"campo inteiro (I)", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO = 'I'"},
    {"campo numérico (N)", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO = 'N'"},
    {"regra de lista de valores", "SELECT COUNT(*) FROM CFG_CAMPOS WHERE VALIDACAO LIKE ';%;'"},
};

// And none of these.
const Afirmacao kAusentes[] = {
    {"tipo restrito sem a sua lista",
     "SELECT COUNT(*) FROM CFG_TIPOS T WHERE T.LISTA_RESTRITA > ''"
     " AND NOT EXISTS (SELECT 1 FROM TAB_RESTRICAO R WHERE R.ID_LISTA = T.LISTA_RESTRITA)"},
    {"tipo transmitido sem formulário ou identificação",
     "SELECT COUNT(*) FROM CFG_TIPOS WHERE COD_TRELIX > ''"
     " AND (COALESCE(COD_FORMULARIO, '') = '' OR COALESCE(IDENTIFICACAO, '') = '')"},
    {"base modelo sem imagem em TAB_BASES",
     "SELECT COUNT(*) FROM CFG_TIPOS T WHERE T.BASE_MODELO > ''"
     " AND NOT EXISTS (SELECT 1 FROM TAB_BASES B WHERE B.CODIGO = T.BASE_MODELO AND OCTET_LENGTH(B.CONTEUDO) > 0)"},
    {"campo de tipo que o importador não conhece",
     "SELECT COUNT(*) FROM CFG_CAMPOS WHERE TIPO IS NULL OR TIPO NOT IN ('C', 'D', 'B', 'I', 'N')"},
};

}  // namespace

TEST_F(RegrasConstruidas, CobreOQueOProgramaPrecisaExercitar) {
    for (const auto& [oQue, sql] : kPresentes) EXPECT_GT(Conta(regras(), sql), 0) << oQue;
    for (const auto& [oQue, sql] : kAusentes) EXPECT_EQ(Conta(regras(), sql), 0) << oQue;
}

// Every rule of the engine's catalogue checks at least one field, and every
// rule a field names is one the engine knows: an unknown name would let every
// value pass unnoticed.
TEST_F(RegrasConstruidas, RegrasDosCamposSaoAsDoCatalogo) {
    const std::vector<std::string> usadas =
        Linhas(regras(), "SELECT DISTINCT VALIDACAO FROM CFG_CAMPOS WHERE VALIDACAO > ''");
    ASSERT_FALSE(usadas.empty());
    for (const NomeRegra& regra : CatalogoRegras())
        EXPECT_NE(std::find(usadas.begin(), usadas.end(), regra.nome), usadas.end())
            << "regra sem campo: " << regra.nome;
    for (const std::string& regra : usadas) {
        EXPECT_NE(CompilaRegra(regra).tipo, TipoRegra::Nenhuma) << "regra desconhecida: " << regra;
        if (regra.find(';') != std::string::npos) {
            EXPECT_TRUE(regra.starts_with(';') && regra.ends_with(';')) << "lista mal formada: " << regra;
        }
    }
}

// ---- NORVA layouts against the structural checker ------------------------------

namespace {

// Fields per record code of one layout version, by the checker's own
// statement.
std::map<std::string, std::int64_t> CamposNorva(Transacao& regras, const std::string& versao) {
    std::map<std::string, std::int64_t> campos;
    for (const std::string& linha : Linhas(regras, SqlQuantidadeCamposNorva(versao))) {
        const auto espaco = linha.find(' ');
        campos[linha.substr(10, 4)] = std::stoll(linha.substr(espaco + 1));
    }
    return campos;
}

// Appends empty fields until the line has as many as the layout counts.
std::string Completa(std::string linha, std::int64_t campos) {
    while (std::count(linha.begin(), linha.end(), '|') < campos) linha += '|';
    return linha;
}

// A file of one line per record code the layout describes, each with as many
// fields as the layout counts, the records the checker reads holding what it
// reads. A file cannot hold both block L with data and the record K200
// (public bodies have no construction works of their own): with `comBlocoL`
// K200 is left out, without it block L is opened and closed empty.
std::string ArquivoNorva(const std::string& versao, const std::map<std::string, std::int64_t>& campos, bool comBlocoL) {
    std::vector<std::string> linhas;
    std::map<char, int> linhasDoBloco;
    std::map<std::string, int> linhasDoRegistro;
    const auto poe = [&](const std::string& linha) {
        const std::string codigo = linha.substr(0, 4);
        linhas.push_back(Completa(linha, campos.at(codigo)));
        ++linhasDoBloco[codigo[0]];
        ++linhasDoRegistro[codigo];
    };
    for (std::string_view c : TTestaArquivoNorva::CodigosRegistro()) {
        const std::string codigo(c);
        if (!campos.contains(codigo)) continue;
        const bool abertura = codigo.ends_with("001") || codigo == "9000" || codigo == "9001";
        const bool encerramento = codigo.ends_with("990");
        const bool blocoLVazio = codigo[0] == 'L' && !comBlocoL;
        if ((blocoLVazio && !abertura && !encerramento) || (codigo == "K200" && comBlocoL)) continue;

        if (codigo == "0000") {
            poe("0000|PREFEITURA MUNICIPAL DE TESTE|11222333000181||111111111118||SP|||||1|01012013|31122013|" +
                versao + "|0|1");
        } else if (abertura) {
            poe(codigo + (blocoLVazio ? "|1" : "|0"));
        } else if (encerramento) {
            // The block's lines with this one; block 9 ends with 9999 after it.
            poe(codigo + "|" + std::to_string(linhasDoBloco[codigo[0]] + (codigo == "9990" ? 2 : 1)));
        } else if (codigo == "9900") {
            // One per record code present, 9900, 9990 and 9999 included.
            const auto totais = linhasDoRegistro;
            for (const auto& [totalizado, quantidade] : totais)
                poe("9900|" + totalizado + "|" + std::to_string(quantidade));
            const std::size_t qtd9900 = totais.size() + 3;
            poe("9900|9900|" + std::to_string(qtd9900));
            poe("9900|9990|1");
            poe("9900|9999|1");
        } else if (codigo == "9999") {
            poe("9999|" + std::to_string(linhas.size() + 1));
        } else {
            poe(codigo);
        }
    }
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\r\n";
    return texto;
}

}  // namespace

// Every layout version describes each record code of the checker, but the
// opening of block 9 of the other versions (9000 in 002, 9001 in 003 and
// 004), and the checker, counting fields by the rules database, accepts a
// file holding every one of them.
TEST_F(RegrasConstruidas, LeiautesNorvaConcordamComOVerificador) {
    const auto& codigos = TTestaArquivoNorva::CodigosRegistro();
    std::set<std::string> todos;
    for (const std::string versao : {"002", "003", "004"}) {
        SCOPED_TRACE("versão " + versao);
        const auto campos = CamposNorva(regras(), versao);
        std::set<std::string> esperados(codigos.begin(), codigos.end());
        esperados.erase(versao == "002" ? "9001" : "9000");
        std::set<std::string> descritos;
        for (const auto& [codigo, quantidade] : campos) descritos.insert(codigo);
        EXPECT_EQ(descritos, esperados);
        todos.insert(descritos.begin(), descritos.end());

        TTestaArquivoNorva verificador([&](const std::string& v) {
            std::vector<QuantidadeCamposRegistro> linhas;
            for (const auto& [codigo, quantidade] : CamposNorva(regras(), v))
                linhas.push_back({"NORVA$" + v + "$" + codigo, quantidade});
            return linhas;
        });
        verificador.SetInfoCtb("O");
        verificador.SetInfoFpg("O");
        for (const bool comBlocoL : {false, true}) {
            verificador.SetInfoOp(comBlocoL ? "O" : "N");
            const auto arquivo = pasta_.Arquivo("norva.txt", ArquivoNorva(versao, campos, comBlocoL));
            EXPECT_TRUE(verificador.TestaArquivo(arquivo).ok()) << verificador.Erro();
            EXPECT_EQ(verificador.Versao(), versao);
        }

        // The opening record's fields where the checker reads them.
        const std::vector<std::string> abertura = Linhas(
            regras(), "SELECT ID_CAMPO FROM CFG_CAMPOS WHERE ID_REGISTRO = 'NORVA$" + versao + "$0000' ORDER BY ORDEM");
        const std::map<std::size_t, std::string> lidos = {{1, "NOME"},    {2, "CNPJ"},       {4, "CEI"},
                                                          {6, "UF"},      {11, "IND_CENTR"}, {12, "DT_INI"},
                                                          {13, "DT_FIN"}, {14, "COD_VER"}};
        for (const auto& [posicao, nome] : lidos)
            EXPECT_EQ(posicao <= abertura.size() ? abertura[posicao - 1] : "", nome) << "campo " << posicao;
    }
    EXPECT_EQ(todos, std::set<std::string>(codigos.begin(), codigos.end()));
}

// ---- Messages -------------------------------------------------------------------

namespace {

struct NumerosDocumentados {
    std::set<int> todosOsModelos;  // the importer's and the field rules'
    std::set<int> todos;
};

// The message numbers of the table under "## Messages" of rules/README.md:
// the first column lists numbers and ranges ("1020–1068"); rows that say
// "(all models)" belong to every model database.
NumerosDocumentados NumerosDoLeiaMe() {
    std::ifstream arquivo(ZOT_FONTES_REGRAS "/README.md");
    EXPECT_TRUE(arquivo.good());
    NumerosDocumentados numeros;
    std::string linha;
    bool naSecao = false;
    while (std::getline(arquivo, linha)) {
        if (linha.starts_with("## ")) naSecao = linha == "## Messages";
        if (!naSecao || !linha.starts_with("| ") || linha.size() < 3 ||
            !std::isdigit(static_cast<unsigned char>(linha[2])))
            continue;
        const auto fimDaColuna = linha.find('|', 2);
        const std::string coluna = linha.substr(2, fimDaColuna - 2);
        const bool deTodos = linha.find("(all models)", fimDaColuna) != std::string::npos;
        static const std::regex kNumeroOuFaixa("(\\d{4})(?:\\s*(?:\xE2\x80\x93|-)\\s*(\\d{4}))?");
        for (std::sregex_iterator i(coluna.begin(), coluna.end(), kNumeroOuFaixa), fim; i != fim; ++i) {
            const int de = std::stoi((*i)[1]);
            const int ate = (*i)[2].matched ? std::stoi((*i)[2]) : de;
            for (int n = de; n <= ate; ++n) {
                numeros.todos.insert(n);
                if (deTodos) numeros.todosOsModelos.insert(n);
            }
        }
    }
    return numeros;
}

// The numbers the procedures of a model database record ('E' or 'A' with a
// number) or raise (E_MENSAGEM with a number), read from their sources in the
// database itself.
std::set<int> NumerosDosProcedimentos(const std::filesystem::path& modelo) {
    std::set<int> numeros;
    auto conexao = Conexao::Conecta(ParametrosDe(modelo));
    EXPECT_TRUE(Ok(conexao));
    if (!conexao) return numeros;
    Transacao leitura(conexao.valor(), kTransacaoLeitura);
    EXPECT_TRUE(Ok(leitura.Inicia()));
    Comando fontes(leitura);
    EXPECT_TRUE(Ok(fontes.Prepara("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES")));
    EXPECT_TRUE(Ok(fontes.Executa()));
    static const std::regex kNumero(R"('[EA]',\s*(\d{4})\b|E_MENSAGEM\s+'(\d+)')");
    for (;;) {
        auto proxima = fontes.Proxima();
        EXPECT_TRUE(Ok(proxima));
        if (!proxima || !proxima.valor()) break;
        const auto fonte = fontes.Coluna(0).LeBlob();
        EXPECT_TRUE(Ok(fonte));
        if (!fonte) continue;
        const std::string& texto = fonte.valor();
        for (std::sregex_iterator i(texto.begin(), texto.end(), kNumero), fim; i != fim; ++i)
            numeros.insert(std::stoi((*i)[1].matched ? (*i)[1] : (*i)[2]));
    }
    return numeros;
}

}  // namespace

// TAB_MENSAGENS has a text for every number the importer, the field rules
// and the procedures produce, and each model's column marks the numbers its
// validations produce: the importer's and the rules' in every model, the
// procedures' in their own.
TEST_F(RegrasConstruidas, MensagensParaTodoNumeroProduzido) {
    const NumerosDocumentados documentados = NumerosDoLeiaMe();
    ASSERT_TRUE(documentados.todosOsModelos.contains(1001) && documentados.todosOsModelos.contains(3504));
    const std::vector<std::string> modelos = ModelosEmUso();
    ASSERT_FALSE(modelos.empty());

    // Number, text and one mark per model; a model without its column fails here.
    struct Mensagem {
        bool temTexto = false;
        std::vector<bool> marcada;  // per model
    };
    std::map<int, Mensagem> mensagens;
    std::string sql = "SELECT ID_MSG, TRIM(MENSAGEM)";
    for (const std::string& modelo : modelos) sql += ", \"" + modelo + "\"";
    Comando consulta(regras());
    ASSERT_TRUE(Ok(consulta.Prepara(sql + " FROM TAB_MENSAGENS")));
    ASSERT_TRUE(Ok(consulta.Executa()));
    for (;;) {
        auto proxima = consulta.Proxima();
        ASSERT_TRUE(Ok(proxima));
        if (!proxima.valor()) break;
        Mensagem& m = mensagens[consulta.Coluna(0).Inteiro32()];
        m.temTexto = !consulta.Coluna(1).Texto().empty();
        for (std::size_t i = 0; i < modelos.size(); ++i) m.marcada.push_back(consulta.Coluna(2 + i).Texto() == "S");
    }
    const auto temTexto = [&](int n) { return mensagens.contains(n) && mensagens[n].temTexto; };
    const auto marcada = [&](int n, std::size_t modelo) {
        return mensagens.contains(n) && mensagens[n].marcada[modelo];
    };

    for (int n : documentados.todos) EXPECT_TRUE(temTexto(n)) << "mensagem " << n;
    for (std::size_t m = 0; m < modelos.size(); ++m) {
        for (int n : documentados.todosOsModelos)
            EXPECT_TRUE(marcada(n, m)) << "mensagem " << n << " fora de " << modelos[m];
        const auto base = ExtraiModelo(modelos[m]);
        ASSERT_FALSE(base.empty()) << modelos[m];
        const std::set<int> dosProcedimentos = NumerosDosProcedimentos(base);
        EXPECT_FALSE(dosProcedimentos.empty()) << modelos[m];
        for (int n : dosProcedimentos) {
            EXPECT_TRUE(temTexto(n)) << "mensagem " << n << " de " << modelos[m];
            EXPECT_TRUE(marcada(n, m)) << "mensagem " << n << " fora de " << modelos[m];
        }
    }
}
