// "Outros Relatórios": the choice dialog, the computed fields of the message
// tables, the NORVA summary's data, the documents of the reports and the
// messages text file.
#include "delivery/ArquivoMensagens.h"
#include "delivery/DocumentoRelatorio.h"
#include "delivery/EscolhaRelatorio.h"
#include "delivery/MensagensRelatorio.h"
#include "delivery/RelatorioNorva.h"

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Builds a file-summary row where only the identification, the two names and the counts vary. The
// 32-character hash is the one the expected group texts show split into four hyphenated blocks of
// eight, as "01234567-89abcdef-01234567-89abcdef".
LinhaResumoArquivo Arquivo(std::string identificacao, std::string origem, std::string destino, std::int64_t avisos,
                           std::int64_t erros) {
    LinhaResumoArquivo l;
    l.IDENTIFICACAO = std::move(identificacao);
    l.NOME_ORIGINAL = std::move(origem);
    l.NOME_DESTINO = std::move(destino);
    l.HASH = "0123456789abcdef0123456789abcdef";
    l.QTD_AVISOS = avisos;
    l.QTD_ERROS = erros;
    l.CONTEUDO = "Contábil";
    l.BASE_DADOS = "/home/temp/BASE_NORVA_12345678000195_2013.tmp";
    return l;
}

// Builds a period-summary row with one warning and a fixed database path. The period text holds
// the month or the year and, after "$", the state registration when there is one.
LinhaResumoPeriodo Periodo(std::string periodo) {
    LinhaResumoPeriodo p;
    p.PERIODO = std::move(periodo);
    p.BASE_DADOS = "/home/temp/BASE_NTX15_12345678000195_202301.tmp";
    p.QTD_AVISOS = 1;
    return p;
}

// For each validation type, checks the period text PreparaOutrosRelatorios writes into the target
// and what MontaEscolhaRelatorio then offers: group title, label, the four enabled reports and the
// default choice.
TEST(OutrosRelatorios, CadaTipoComSeuAlvoESuaEscolha) {
    AlvoRelatorio alvo;
    // With neither a file row nor a period row there is nothing to report on, so the call fails
    // with kSemRelatorioDisponivel.
    EXPECT_EQ(PreparaOutrosRelatorios(ModoValidacaoDoCodigo("0"), nullptr, nullptr, alvo).mensagem(), kSemRelatorioDisponivel);

    // The two type-"1" cases differ only in counts. With two errors all four reports are enabled;
    // with no warnings and no errors only the first one is.
    struct Caso {
        std::string tipo;
        LinhaResumoArquivo arquivo;
        LinhaResumoPeriodo periodo;
        std::string textoPeriodo, tituloGrupo, rotulo;
        std::array<bool, 4> habilitada;
        Relatorio selecionada;
    } casos[] = {
        {"1", Arquivo("20130101-20131231$000000001", "/n/ctb.txt", "", 0, 2), {}, "01/01/2013 a 31/12/2013",
         "Nome do Arquivo (NORVA)", "/n/ctb.txt", {true, true, true, true}, Relatorio::ResumoNorva},
        {"1", Arquivo("20130101-20131231$000000001", "/n/ctb.txt", "", 0, 0), {}, "01/01/2013 a 31/12/2013",
         "Nome do Arquivo (NORVA)", "/n/ctb.txt", {true, false, false, false}, Relatorio::ResumoNorva},
        {"2", {}, Periodo("202301$110042490114"), "Janeiro/2023(Insc. Est: 110042490114)", "Período Selecionado: ",
         "Janeiro/2023(Insc. Estadual: 110042490114)", {false, true, true, true}, Relatorio::MsgSintetico},
        {"8", {}, Periodo("2023"), "Ano de 2023", "Período Selecionado: ", "Ano de 2023", {false, true, true, true},
         Relatorio::MsgSintetico},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo + " " + c.textoPeriodo);
        // Type "1" receives only the file row and every other type only the period row, so each
        // case's unused row stays default.
        ASSERT_TRUE(PreparaOutrosRelatorios(ModoValidacaoDoCodigo(c.tipo), c.tipo == "1" ? &c.arquivo : nullptr,
                                            c.tipo == "1" ? nullptr : &c.periodo, alvo));
        EXPECT_EQ(alvo.textoPeriodo, c.textoPeriodo);
        const EscolhaRelatorio e = MontaEscolhaRelatorio(alvo);
        EXPECT_EQ(e.tituloGrupo, c.tituloGrupo);
        EXPECT_EQ(e.rotulo, c.rotulo);
        EXPECT_EQ(e.habilitada, c.habilitada);
        EXPECT_EQ(e.selecionada, c.selecionada);
        // Ok yields the selection only when that report is enabled; in every case the default
        // selection is one of the enabled ones.
        EXPECT_EQ(e.Ok(), std::optional(c.selecionada));
    }
    EscolhaRelatorio e = MontaEscolhaRelatorio(alvo);
    // The last target is the type-"8" period, whose first flag is false, so forcing that report
    // makes Ok return nullopt.
    e.selecionada = Relatorio::ResumoNorva;  // disabled for a period
    EXPECT_EQ(e.Ok(), std::nullopt);
}

// ArquivoDaMensagem finds the file a message belongs to, and CalculaCampos derives from it and the
// record code the shown record, the file name and the group text.
TEST(MensagensRelatorio, ArquivoECodigoDeRegistroDeCadaMensagem) {
    // The number after the last "$" of each identification is what ID_ARQUIVO refers to, here 1, 2
    // and 3. The first row has no state registration, yet it is found for the focused period.
    const std::vector<LinhaResumoArquivo> resumo = {
        Arquivo("000000$000000001", "/t/participantes.txt", "", 1, 0),
        Arquivo("202301$110042490114$000000002", "/p/documentos.txt", "/Gravados/ZOT-NTX15-DOC", 0, 1),
        Arquivo("202301$110042490114$000000003", "/p/itens.txt", "", 0, 1),
    };
    AlvoRelatorio periodo;
    const LinhaResumoPeriodo focado = Periodo("202301$110042490114");
    ASSERT_TRUE(PreparaOutrosRelatorios(ModoValidacaoDoCodigo("2"), nullptr, &focado, periodo));
    struct Caso {
        std::optional<std::int32_t> id;
        std::string registro, relRegistro, nome;
    } casos[] = {
        {1, "NTX15$PART", "PART", "/t/participantes.txt"},
        {2, "NTX15$NFCB", "NFCB", "/Gravados/ZOT-NTX15-DOC"},  // saved: the destination
        {3, "NTX15$ITM", "ITM", "/p/itens.txt"},
        {3, "NTX15$IT", "5$IT", "/p/itens.txt"},
        {3, "CONTAB$ABC", "ABC", "/p/itens.txt"},
        {9, "NTX15$NFIT", "NFIT", kErroIdentificacaoArquivo},
    };
    // The expected records fit taking the last four characters and dropping a leading "$".
    // "NTX15$ITM" gives "$ITM", then "ITM", while "NTX15$IT" keeps "5$IT". Id 9 matches no row, so
    // name and group text are both kErroIdentificacaoArquivo.
    for (const auto& c : casos) {
        LinhaMsgAnalitico m;
        m.ID_ARQUIVO = c.id;
        m.REGISTRO = c.registro;
        const auto l = CalculaCampos(periodo, ArquivoDaMensagem(periodo, resumo, c.id), m);
        EXPECT_EQ(l.Rel_Registro, c.relRegistro);
        EXPECT_EQ(l.NomeArquivo, c.nome);
        // The group text is "Arquivo: ", the name, two spaces and the hash in parentheses. For the
        // saved file (id 2), the name is its destination rather than its original.
        EXPECT_EQ(l.OBS_Grupo, c.nome == kErroIdentificacaoArquivo
                                   ? c.nome
                                   : "Arquivo: " + c.nome + "  (01234567-89abcdef-01234567-89abcdef)");
    }
    // NORVA: the focused file, whatever the number; the record as it is.
    AlvoRelatorio norva;
    // This row has a destination too, yet the NORVA group text below shows the original name
    // "/n/ctb.txt".
    const LinhaResumoArquivo arquivo = Arquivo("20130101-20131231$000000001", "/n/ctb.txt", "/n/destino", 1, 1);
    ASSERT_TRUE(PreparaOutrosRelatorios(ModoValidacaoDoCodigo("1"), &arquivo, nullptr, norva));
    LinhaMsgSintetico s;
    s.REGISTRO = "I250";
    // With nullopt the target's own file is used, although none of the list's rows is that file.
    const auto l = CalculaCampos(norva, ArquivoDaMensagem(norva, resumo, std::nullopt), s);
    // For NORVA the record comes through whole, with nothing cut.
    EXPECT_EQ(l.Rel_Registro, "I250");
    EXPECT_EQ(l.Obs_Grupo, "Arquivo: /n/ctb.txt  (01234567-89abcdef-01234567-89abcdef)");
}

// Source of the NORVA header parameters: the program version, the company, and the type's group
// and description.
OrigemParametros Origem() {
    OrigemParametros o;
    o.versao = "3.2.2";
    Empresa e;
    e.CNPJ = "12345678000195";
    e.Nome = "Papelaria";
    o.empresa = e;
    o.tipo.GRUPO = "NORVA";
    o.tipo.DESCRICAO = "Escrituração Contábil";
    return o;
}

TEST(RelatorioNorva, RegistrosNaOrdemDoArquivoETotais) {
    ResumoRegistros registros;
    // Records are included out of order and with a second file. The third value (3, 1, 2) is what
    // the table follows, and only the focused file's records appear.
    registros.Inclui({"20130101-20131231$000000001", "9999", 3, "Encerramento do arquivo", 1, 0, 0});
    registros.Inclui({"20130101-20131231$000000001", "0000", 1, "Abertura do arquivo", 1, 0, 0});
    registros.Inclui({"20130101-20131231$000000001", "I250", 2, "Partidas do lançamento", 1200, 3, 2});
    registros.Inclui({"20130101-20131231$000000002", "0000", 1, "Abertura do arquivo", 1, 0, 0});
    LinhaResumoArquivo arquivo = Arquivo("20130101-20131231$000000001", "/n/ctb.txt", "", 3, 2);
    DadosRelatorioNorva dados;
    ASSERT_TRUE(MontaDadosNorva(arquivo, registros, Origem(), dados));
    // The CNPJ is punctuated and joined to the name, group and description are joined with " - ",
    // and the period comes from the identification's two dates.
    EXPECT_EQ(dados.parametros.Todos(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"VERSAOZOT", "Versão 3.2.2 (2015.01.23)"},
                  {"CONTRIBUINTE", "12.345.678/0001-95 - Papelaria"},
                  {"CONTEUDO", "NORVA - Escrituração Contábil"},
                  {"PERIODO_INFO", "01/01/2013 a 31/12/2013"},
                  {"NORVA_HASH", "01234567-89abcdef-01234567-89abcdef"},
                  {"NORVA_CONTEUDO", "Contábil"},
                  {"NORVA_NOMEARQUIVO", "/n/ctb.txt"}}));
    const DocumentoRelatorio d = DocumentoNorva(dados);
    std::vector<std::vector<std::string>> linhas;
    for (const auto& l : d.tabela.linhas) linhas.push_back(l.celulas);
    // Quantities get "." as thousands separator, so 1200 becomes "1.200".
    EXPECT_EQ(linhas, (std::vector<std::vector<std::string>>{{"0000", "Abertura do arquivo", "1", "0", "0"},
                                                              {"I250", "Partidas do lançamento", "1.200", "3", "2"},
                                                              {"9999", "Encerramento do arquivo", "1", "0", "0"}}));
    // The quantity total is 1 + 1200 + 1 = 1202, shown as "1.202". The second file's "0000" row
    // does not count, and the description column stays empty.
    EXPECT_EQ(d.tabela.totais, (std::vector<std::string>{"Total", "", "1.202", "3", "2"}));

    // A cancelled file yields no data, only kNorvaCancelado.
    arquivo.CANCELOU = true;
    EXPECT_EQ(MontaDadosNorva(arquivo, registros, Origem(), dados).mensagem(), kNorvaCancelado);
}

// Builds a report line whose group text is "Arquivo: " plus the name. The type comes from its
// one-letter code; the dereference assumes the code is known.
LinhaMsgAnaliticoRelatorio Msg(std::string nome, std::string registro, std::int32_t linha, std::string tipo,
                               std::int16_t id, std::string mensagem, std::string observacao) {
    LinhaMsgAnaliticoRelatorio l;
    l.NomeArquivo = nome;
    l.OBS_Grupo = "Arquivo: " + nome;
    l.Rel_Registro = std::move(registro);
    l.msg.LINHA = linha;
    l.msg.TP_MSG = *TipoMensagemDoCodigo(tipo);
    l.msg.ID_MSG = id;
    l.msg.MENSAGEM = std::move(mensagem);
    l.msg.OBSERVACAO = std::move(observacao);
    return l;
}

// DocumentoMsgAnalitico emits a group line each time the group text changes, then one row per
// message. A final block counts errors and warnings.
TEST(MensagensRelatorio, AnaliticoAgrupadoPorArquivoComTotais) {
    DadosMsgAnalitico dados;
    dados.linhas = {Msg("/a.txt", "I200", 41, "E", 1040, "Data fora do período", "13/04/2013"),
                    Msg("/a.txt", "I150", 35, "A", 6311, "Saldo divergente", ""),
                    Msg("/b.txt", "K050", 62, "E", 1026, "CPF inválido", "")};
    const DocumentoRelatorio d = DocumentoMsgAnalitico(dados);
    std::vector<std::string> vistas;
    for (const auto& l : d.tabela.linhas) {
        std::string t = l.grupo;
        // A group line shows as its text with no cells. A message row has an empty group, and each
        // of its cells ends with "|".
        for (const auto& c : l.celulas) t += c + "|";
        vistas.push_back(t);
    }
    EXPECT_EQ(vistas, (std::vector<std::string>{"Arquivo: /a.txt", "I200|41|Erro|1040|Data fora do período|13/04/2013|",
                                                "I150|35|Aviso|6311|Saldo divergente||", "Arquivo: /b.txt",
                                                "K050|62|Erro|1026|CPF inválido||"}));
    ASSERT_EQ(d.blocosFinais.size(), 1u);
    // Two errors (1040 and 1026) and one warning (6311).
    EXPECT_EQ(d.blocosFinais[0].campos[0].valor, "2");  // errors
    EXPECT_EQ(d.blocosFinais[0].campos[1].valor, "1");  // warnings
}

TEST(ArquivoMensagens, ValoresComSeparadorOuAspasVaoEntreAspas) {
    const struct {
        std::string valor, escrito;
    } casos[] = {
        {"Campo obrigatório", "Campo obrigatório"},
        {"valor;com;separador", "\"valor;com;separador\""},
        {"diz \"sim\"", "\"diz \"\"sim\"\"\""},
        {"duas\nlinhas", "\"duas\nlinhas\""},
        {"", ""},
    };
    // A value containing ";", a double quote or a line break is quoted, with inner quotes doubled.
    // Any other value, the empty one included, is written as is.
    for (const auto& c : casos) EXPECT_EQ(ValorArquivoMensagens(c.valor), c.escrito) << c.valor;
}


TEST(ArquivoMensagens, TodasAsLinhasEmWindows1252ComCrLf) {
    PastaTemporaria pasta;
    // The suggested name is the database file's stem with ".txt", inside a "Log" folder under the
    // given folder.
    const fs::path arquivo = NomeSugeridoArquivoMensagens(pasta.caminho(), "/x/temp/BASE_NTX15_1_202301.tmp");
    EXPECT_EQ(arquivo, pasta.caminho() / "Log" / "BASE_NTX15_1_202301.txt");
    ASSERT_FALSE(fs::exists(pasta.caminho() / "Log"));
    // The "Log" folder does not exist yet, so writing must create it.
    ASSERT_TRUE(GravaArquivoMensagens(arquivo, {Msg("/a;b.txt", "I200", 41, "E", 1040, "Data inválida", "dia 31"),
                                                Msg("/a.txt", "I250", 49, "A", 6303, "Conta não cadastrada", "x\"y")}));
    // The header separates its fields with "; ", while data rows use ";" alone. Rows end in CR LF,
    // "á" and "ã" are single Windows-1252 bytes, the type stays one letter, and ID_MSG is not
    // written.
    EXPECT_EQ(ConteudoArquivo(arquivo), "ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS\r\n"
                           "\"/a;b.txt\";I200;41;E;Data inv\xE1lida;dia 31\r\n"
                           "/a.txt;I250;49;A;Conta n\xE3o cadastrada;\"x\"\"y\"\r\n");
    // Without findings: the header alone, over what was there.
    ASSERT_TRUE(GravaArquivoMensagens(arquivo, {}));
    EXPECT_EQ(ConteudoArquivo(arquivo), "ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS\r\n");
    // A folder that cannot be made: the message names the file.
    pasta.Arquivo("arquivo", "x");
    const Resultado r = GravaArquivoMensagens(pasta.caminho() / "arquivo" / "Log" / "m.txt", {});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.mensagem().find("Não foi possível gravar o arquivo de mensagens"), std::string::npos) << r.mensagem();
}

}  // namespace
}  // namespace zot::teste
