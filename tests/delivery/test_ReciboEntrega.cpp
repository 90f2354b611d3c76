// The delivery receipt's data: which files the receipt lists for each kind,
// the layout files of saved files, the notices, the general hash, the
// information dialog and the parameters printed.
#include "delivery/DocumentoRelatorio.h"
#include "delivery/ReciboEntrega.h"

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Builds a summary row with fixed content, size 1234567, 2 warnings and 1 error, so only the
// identification, names, hash and cancel flag vary per test; an empty destination marks a file
// that was not saved.
LinhaResumoArquivo Arquivo(std::string identificacao, std::string origem, std::string hash, std::string destino = "",
                           bool cancelou = false) {
    LinhaResumoArquivo l;
    l.IDENTIFICACAO = std::move(identificacao);
    l.NOME_ORIGINAL = std::move(origem);
    l.HASH = std::move(hash);
    l.NOME_DESTINO = std::move(destino);
    l.CANCELOU = cancelou;
    l.CONTEUDO = "Documentos";
    l.TAMANHO = 1234567;
    l.QTD_AVISOS = 2;
    l.QTD_ERROS = 1;
    return l;
}

// Two distinct 32-character hash texts.
const std::string kA(32, 'a'), kB(32, 'b');

// For kind "2", each saved file is listed under its destination name plus ".txt". It is followed
// by a row for its ".fmt" layout file: the identification gains "$X", the content is "Leiaute",
// the size is the .fmt's 25 bytes ("RECORD_LENGTH 12 SKIP 0" plus CR LF) and the counts are 0.
// Period "202301" prints as "Janeiro/2023".
TEST(ListaRecibo, ArquivosSalvosLevamSeuLeiaute) {
    PastaTemporaria pasta;
    pasta.Arquivo("ZOT-DOC.fmt", "RECORD_LENGTH 12 SKIP 0\r\n");
    pasta.Arquivo("ZOT-ITEM.fmt", "RECORD_LENGTH 30 SKIP 0\r\n");
    const std::string doc = (pasta.caminho() / "ZOT-DOC").string(), item = (pasta.caminho() / "ZOT-ITEM").string();
    const std::vector<LinhaResumoArquivo> resumo = {Arquivo("202301$000000001", "/orig/documentos.txt", kA, doc),
                                                    Arquivo("202301$000000002", "/orig/itens.txt", kB, item)};
    ListaRecibo lista;
    ASSERT_TRUE(MontaListaRecibo(resumo, ModoValidacaoDoCodigo("2"), lista));
    struct Esperada {
        std::string identificacao, nome, hash, periodo, conteudo;
        std::int64_t tamanho, avisos, erros;
    } esperadas[] = {
        {"202301$000000001", doc + ".txt", kA, "Janeiro/2023", "Documentos", 1234567, 2, 1},
        {"202301$000000001$X", doc + ".fmt", "6d6d67edd86736cead5505808eb83fb5", "Janeiro/2023", "Leiaute", 25, 0, 0},
        {"202301$000000002", item + ".txt", kB, "Janeiro/2023", "Documentos", 1234567, 2, 1},
        {"202301$000000002$X", item + ".fmt", "68fb30eb37dbbe852076fc7b6b0527db", "Janeiro/2023", "Leiaute", 25, 0, 0},
    };
    ASSERT_EQ(lista.linhas.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& l = lista.linhas[i];
        const auto& e = esperadas[i];
        EXPECT_EQ(l.Identificacao, e.identificacao);
        EXPECT_EQ(l.Nome_Arquivo, e.nome);
        EXPECT_EQ(l.Hash, e.hash);
        EXPECT_EQ(l.Periodo, e.periodo);
        EXPECT_EQ(l.Conteudo, e.conteudo);
        EXPECT_EQ(l.Tamanho, e.tamanho);
        EXPECT_EQ(l.Qtd_Avisos, e.avisos);
        EXPECT_EQ(l.Qtd_Erros, e.erros);
    }
    EXPECT_EQ(lista.aviso, "");
    const DadosRecibo dados = MontaDadosRecibo(lista, {}, {}, false, std::nullopt);
    EXPECT_EQ(dados.parametros.Valor("HASHGERAL"), "fd7f3162-89a926f5-2115b8d2-6e5b9177");
}

// Kind "0" lists every file. Kind "1" drops cancelled files and sets the cancelled notice. Kinds
// "2" and "9" list only saved files with their layout rows and set the saved-only notice. When
// nothing qualifies, or the kind is unknown, the call fails with kNenhumArquivoRecibo and no
// notice. A saved file without its .fmt fails with a message naming that path.
TEST(ListaRecibo, QuaisArquivosCadaTipoRelaciona) {
    PastaTemporaria pasta;
    pasta.Arquivo("ZOT-DOC.fmt", "RECORD_LENGTH 12 SKIP 0\r\n");
    const std::string salvo = (pasta.caminho() / "ZOT-DOC").string();
    struct Caso {
        std::string tipo;
        std::vector<LinhaResumoArquivo> resumo;
        std::vector<std::string> listados;
        std::string aviso;
        std::string erro;
    } casos[] = {
        {"0", {Arquivo("000000$000000001", "/a.bin", kA)}, {"000000$000000001"}, "", ""},
        {"1",
         {Arquivo("20130101-20131231$000000001", "/n1.txt", kA),
          Arquivo("20130101-20131231$000000002", "/n2.txt", kB, "", true)},
         {"20130101-20131231$000000001"},
         kAvisoCancelados,
         ""},
        {"2",
         {Arquivo("202301$000000001", "/d.txt", kA, salvo), Arquivo("202302$000000001", "/e.txt", kB)},
         {"202301$000000001", "202301$000000001$X"},
         kAvisoSomenteSalvos,
         ""},
        // Nothing saved: the refusal comes without the notice.
        {"8", {Arquivo("202301$000000001", "/d.txt", kA)}, {}, "", kNenhumArquivoRecibo},
        // Kind "9" is saved like "2": only saved files, with their layout files.
        {"9",
         {Arquivo("2012$000000001", "/c.txt", kA, salvo), Arquivo("2012$000000002", "/r.txt", kB)},
         {"2012$000000001", "2012$000000001$X"},
         kAvisoSomenteSalvos,
         ""},
        {"9", {Arquivo("2012$000000001", "/c.txt", kA)}, {}, "", kNenhumArquivoRecibo},
        // An unknown kind lists nothing.
        {"7", {Arquivo("202301$000000001", "/d.txt", kA, salvo)}, {}, "", kNenhumArquivoRecibo},
        // A saved file whose layout file went missing.
        {"2",
         {Arquivo("202301$000000001", "/d.txt", kA, (pasta.caminho() / "SUMIU").string())},
         {},
         "",
         "Não foi possível abrir o arquivo " + (pasta.caminho() / "SUMIU.fmt").string()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("tipo " + c.tipo);
        ListaRecibo lista;
        const Resultado r = MontaListaRecibo(c.resumo, ModoValidacaoDoCodigo(c.tipo), lista);
        // The call must succeed exactly when no error is expected.
        EXPECT_EQ(r.ok(), c.erro.empty());
        // Only the start of the message is compared, as long as the expected text; with no
        // expected error this compares two empty strings.
        EXPECT_EQ(r.mensagem().substr(0, c.erro.size()), c.erro);
        std::vector<std::string> listados;
        for (const auto& l : lista.linhas) listados.push_back(l.Identificacao);
        EXPECT_EQ(listados, c.listados);
        EXPECT_EQ(lista.aviso, c.aviso);
    }
}

// With a single hash, the general hash is that hash grouped by 8. In the printed table the
// original name is the row title, the size gets thousands dots, and this file's warning and error
// counts read "N/V".
TEST(ListaRecibo, ArquivoNaoValidadoTemHashProprioComoGeralEContagensNV) {
    ListaRecibo lista;
    LinhaResumoArquivo a = Arquivo("000000$000000001", "/a.bin", kA);
    a.CONTEUDO = "não informado";
    a.QTD_AVISOS = a.QTD_ERROS = 0;
    ASSERT_TRUE(MontaListaRecibo({a}, ModoValidacaoDoCodigo("0"), lista));
    const DadosRecibo dados = MontaDadosRecibo(lista, {}, {}, false, std::nullopt);
    EXPECT_EQ(dados.parametros.Valor("HASHGERAL"), "aaaaaaaa-aaaaaaaa-aaaaaaaa-aaaaaaaa");
    const DocumentoRelatorio d = DocumentoRecibo(dados);
    ASSERT_EQ(d.tabela.linhas.size(), 1u);
    EXPECT_EQ(d.tabela.linhas[0].titulo, "/a.bin");
    EXPECT_EQ(d.tabela.linhas[0].celulas,
              (std::vector<std::string>{"(não informado)", "não informado", "1.234.567", "N/V", "N/V",
                                        "aaaaaaaa-aaaaaaaa-aaaaaaaa-aaaaaaaa"}));
    // Counted files print their counts, 0 included.
    LinhaListaRecibo validado{"x", "/x", kA, "", "Documentos", 0, 0, 3};
    // TextoQuantidade takes the row and one of its counts; a counted row prints 0 as "0" rather
    // than "N/V".
    EXPECT_EQ(TextoQuantidade(validado, validado.Qtd_Avisos), "0");
    EXPECT_EQ(TextoQuantidade(validado, validado.Qtd_Erros), "3");
}

// The medium defaults to the first of the four offered options, and OK needs one to be chosen. CR
// LF or LF line breaks in the notes each become a single space.
TEST(InformacoesRelatorio, MeioObrigatorioENotasEmUmaLinha) {
    InformacoesRelatorio i;
    EXPECT_EQ(i.meioFisico, "CD/DVD");
    EXPECT_TRUE(i.OkHabilitado());
    EXPECT_EQ(InformacoesRelatorio::MeiosFisicos(),
              (std::vector<std::string>{"CD/DVD", "Disquete", "Conexão em Rede Local",
                                        "Outro meio físico aceito pela autoridade requisitante"}));
    i.meioFisico = "";
    EXPECT_FALSE(i.OkHabilitado());
    i.informacoes = "Intimação 12/2024\r\nEntregue por M.\r\nsem lacre";
    EXPECT_EQ(i.InformacoesEmUmaLinha(), "Intimação 12/2024 Entregue por M. sem lacre");
    i.informacoes = "linha um\nlinha dois";
    EXPECT_EQ(i.InformacoesEmUmaLinha(), "linha um linha dois");
}

// Only REC_AUTENTICACAO equal to 6173 in section GERAL turns the authority mode on; another value
// or a missing key leaves it off.
TEST(ReciboAutenticacao, ModoDaAutoridadeSomenteCom6173) {
    PastaTemporaria pasta;
    struct Caso {
        std::string conteudo;
        bool ofz;
    } casos[] = {{"[GERAL]\nREC_AUTENTICACAO=6173\n", true},
                 {"[GERAL]\nREC_AUTENTICACAO=1000\n", false},
                 {"[GERAL]\n", false}};
    for (const auto& c : casos) {
        ArquivoConfiguracao ini(pasta.Arquivo("ZOT.INI", c.conteudo));
        ASSERT_TRUE(ini.Carrega());
        EXPECT_EQ(ReciboAutenticacaoOFZ(ini), c.ofz) << c.conteudo;
    }
}

// Fixed source data for the printed parameters; only the validation kind varies, and the clock is
// pinned so DATAHORA is predictable.
OrigemParametros Origem(std::string tipoValidacao) {
    OrigemParametros o;
    o.versao = "3.2.2";
    Empresa e;
    e.CNPJ = "12345678000195";
    e.Nome = "Papelaria Modelo Ltda";
    e.Contato_Nome = "Maria Souza";
    e.Contato_Cpf = "52998224725";
    e.Contato_Telefones = "(11) 5555-0101";
    e.Tecnico_Nome = "João Lima";
    e.Tecnico_Telefones = "(11) 5555-0202";
    o.empresa = e;
    o.tipo.GRUPO = "NTX15";
    o.tipo.DESCRICAO = "Documentos Fiscais - Transmissão QUALTO";
    o.tipo.TIPO_VALIDACAO = ModoValidacaoDoCodigo(tipoValidacao);
    o.agora = std::chrono::local_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{9} +
              std::chrono::minutes{7} + std::chrono::seconds{2};
    return o;
}

TEST(DadosRecibo, ParametrosImpressos) {
    ListaRecibo lista;
    lista.hashes = {kA, kB};
    InformacoesRelatorio info{"Disquete", "nota"};
    const DadosRecibo d = MontaDadosRecibo(lista, Origem("2"), info, false, std::nullopt);
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"VERSAOZOT", "Versão 3.2.2 (2015.01.23)"},
        {"CONTRIBUINTE", "12.345.678/0001-95 - Papelaria Modelo Ltda"},
        {"CONTEUDO", "NTX15 - Documentos Fiscais "},
        {"PERIODO_INFO", ""},
        {"CONTATO_NOME", "Maria Souza"},
        {"CONTATO_TELEFONE", "(11) 5555-0101"},
        {"CONTATO_CPF", "529.982.247-25"},
        {"TECNICO_NOME", "João Lima"},
        {"TECNICO_CPF", ""},
        {"TECNICO_TELEFONE", "(11) 5555-0202"},
        {"HASHGERAL", "af6d2490-a0fa5d84-a8dc0511-58f8baf2"},
        {"DATAHORA", "05/03/2024    09:07:02"},
        {"MEIOFISICO", "Disquete"},
        {"INFORMACOES", "nota"},
    };
    EXPECT_EQ(d.parametros.Todos(), esperados);
    EXPECT_FALSE(d.ofz);
    // The receipt number, once known, opens the delivery block.
    const DocumentoRelatorio documento =
        DocumentoRecibo(MontaDadosRecibo(lista, Origem("2"), info, false, std::nullopt, "12.34.56"));
    ASSERT_EQ(documento.blocos.size(), 2u);
    EXPECT_EQ(documento.blocos[1].campos.front().rotulo, "Número do recibo");
    EXPECT_EQ(documento.blocos[1].campos.front().valor, "12.34.56");
}

// The authority receipt needs all three: kind "0", the mode switched on, and a server with a real
// registration. Otherwise the server parameters are empty and the title stays the general one.
TEST(DadosRecibo, ReciboDaAutoridadeSoParaTipo0ComServidorConfirmado) {
    ListaRecibo lista;
    lista.hashes = {kA};
    const ServidorRecibo servidor{"ANA PEREIRA", "0012345", "OFZANIA"};
    // A registration of zeros only is the placeholder that ConfereServidorRecibo refuses.
    const ServidorRecibo provisorio{"ANA PEREIRA", "00000", "OFZANIA"};
    struct Caso {
        std::string tipo;
        bool modo;
        const ServidorRecibo* servidor;
        bool ofz;
    } casos[] = {{"0", true, &servidor, true},
                 {"0", true, nullptr, false},
                 {"0", false, &servidor, false},
                 {"2", true, &servidor, false},
                 // The placeholder registration is never printed as a real one.
                 {"0", true, &provisorio, false}};
    for (const auto& c : casos) {
        const DadosRecibo d = MontaDadosRecibo(lista, Origem(c.tipo), {}, c.modo,
                                               c.servidor ? std::optional(*c.servidor) : std::nullopt);
        EXPECT_EQ(d.ofz, c.ofz) << c.tipo << c.modo << (c.servidor ? c.servidor->matricula : "-");
        EXPECT_EQ(d.parametros.Valor("SERVIDOR_NOME"), c.ofz ? "ANA PEREIRA" : "");
        EXPECT_EQ(d.parametros.Valor("SERVIDOR_MATRICULA"), c.ofz ? "0012345" : "");
        EXPECT_EQ(d.parametros.Valor("SERVIDOR_ORGAO"), c.ofz ? "OFZANIA" : "");
        EXPECT_EQ(DocumentoRecibo(d).titulo, c.ofz ? "Recibo de Entrega de Arquivos ao Contribuinte"
                                                   : "Recibo de Entrega de Arquivos Digitais");
    }
}

// An empty registration, or one made only of zeros (five or ten here), is refused with a message
// quoting it; a real one passes with an empty message.
TEST(DadosRecibo, ServidorSoAssinaComMatriculaReal) {
    struct Caso {
        const char* matricula;
        bool aceito;
    } casos[] = {{"0012345", true}, {"00000", false}, {"0000000000", false}, {"", false}};
    for (const auto& c : casos) {
        const Resultado r = ConfereServidorRecibo({"ANA PEREIRA", c.matricula, "OFZANIA"});
        EXPECT_EQ(r.ok(), c.aceito) << c.matricula;
        EXPECT_EQ(r.mensagem(), c.aceito ? ""
                                         : std::string("A matrícula do servidor responsável (\"") + c.matricula +
                                               "\") não é uma matrícula real: preencha os dados do servidor "
                                               "(matrícula, nome e órgão/unidade em Servidor.cds) antes de emitir o "
                                               "recibo de entrega de arquivos ao contribuinte.");
    }
}

}  // namespace
}  // namespace zot::teste
