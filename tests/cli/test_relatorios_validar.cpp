// The receipt and the reports of "validar", produced by the built program
// from the example files and read back with pdftotext.
#include "app/Servidor.h"

#include "Gerador.h"
#include "PastaTemporaria.h"
#include "ProgramaCli.h"
#include "TextoPdf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;


// Fixture: each test runs the built program against a private copy of its home inside a fresh
// temporary folder, so settings files and saved deliveries written by one test never reach the
// build or another test.
class RelatoriosValidar : public ::testing::Test {
protected:
    // The recursive copy of ZOT_HOME_CONSTRUIDA is made before any run. The company registration
    // must then exit 0. ASSERT_EQ in SetUp stops the test body on failure, since every receipt
    // below expects this company's masked CNPJ and upper-cased name.
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        ASSERT_EQ(Roda("empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' "
                       "--contato-cpf 52998224725")
                      .status,
                  0);
    }

    // Every run gets the home copy and the temporary folder. The exit status and error text come
    // back in Saida for the checks.
    Saida Roda(const std::string& argumentos) { return RodaPrograma(home_, pasta_.caminho(), argumentos); }

    // Reports are written into the temporary folder, so each test's PDFs go with it; e.g.
    // Pdf("recibo") is <temp>/recibo.pdf.
    fs::path Pdf(const std::string& nome) const { return pasta_.caminho() / (nome + ".pdf"); }

    // Checks that each expected piece occurs somewhere in the text, in any order. EXPECT rather
    // than ASSERT reports every missing piece in one run, and each failure prints the piece and
    // the whole text.
    static void Contem(const std::string& texto, const std::vector<std::string>& procurados) {
        for (const auto& p : procurados) EXPECT_NE(texto.find(p), std::string::npos) << p << "\n---\n" << texto;
    }

    PastaTemporaria pasta_;
    // The home copy inside pasta_'s folder, set in SetUp and passed to every run.
    fs::path home_;
};

// A folder argument receipts both files in it. The multi-line --informacoes text is expected back
// with its line break read as a space. Each file line ends with its size and its hash in four
// dash-separated groups.
TEST_F(RelatoriosValidar, ReciboDosArquivosAutenticados) {
    const Saida s = Roda("validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --recibo " + Pdf("recibo").string() +
                         " --meio-fisico Disquete --informacoes 'Intimação 7/2024\nsegunda linha'");
    // ASSERT so the PDF is never read after a failed run; the program's error text is printed
    // instead.
    ASSERT_EQ(s.status, 0) << s.erros;
    Contem(TextoPdfCorrido(Pdf("recibo")),
           {"Recibo de Entrega de Arquivos Digitais", "12.345.678/0001-95 - PAPELARIA MODELO", "MARIA SOUZA",
            "529.982.247-25", "Disquete", "Intimação 7/2024 segunda linha",
            "0-autenticacao/arquivo_001.bin (não informado) não informado 512 N/V N/V a2b38472-9f7597a1-e73723f2-becbb6a3",
            "0-autenticacao/documento_002.txt (não informado) não informado 388 N/V N/V 3f182ecf-0cbdddc0-1cae5259-6f787516",
            "Hash geral dos arquivos bc028dca-ea19ff6a-723a8449-7f31a9ff", "Versão 3.2.2 (2015.01.23)",
            "Página 1 de 1"});
}

TEST_F(RelatoriosValidar, ReciboDaAutoridadeComOServidor) {
    // The run is expected to turn this setting in the home copy's ZOT.INI into the authority's
    // receipt, with the officer's record filled in from Servidor.cds.
    std::ofstream(home_ / "ZOT.INI") << "[GERAL]\nREC_AUTENTICACAO=6173\n";
    // The record must be on disk before the run. Its registration, name and unit are expected in
    // the receipt's officer fields.
    ASSERT_TRUE(ArquivoServidor(home_ / "Servidor.cds").Grava(Servidor{"0012345", "ANA PEREIRA", "OFZANIA"}));
    const Saida s = Roda("validar --tipo 'AUTENTICA$ARQ' 0-autenticacao/arquivo_001.bin --recibo " +
                         Pdf("ofz").string());
    ASSERT_EQ(s.status, 0) << s.erros;
    // One file: its own hash is the general hash.
    Contem(TextoPdfCorrido(Pdf("ofz")), {"Recibo de Entrega de Arquivos ao Contribuinte", "Nome do servidor ANA PEREIRA",
                                  "Matrícula 0012345", "Órgão/Unidade OFZANIA",
                                  "Hash geral dos arquivos a2b38472-9f7597a1-e73723f2-becbb6a3"});
}

// A record kept with the placeholder registration of a first use: the
// authority receipt is refused until the officer's data is filled in.
TEST_F(RelatoriosValidar, ReciboDaAutoridadeRecusadoComMatriculaProvisoria) {
    // Same setting and record as the test above; only the registration changes, so the refusal can
    // come from nothing else.
    std::ofstream(home_ / "ZOT.INI") << "[GERAL]\nREC_AUTENTICACAO=6173\n";
    ASSERT_TRUE(ArquivoServidor(home_ / "Servidor.cds").Grava(Servidor{"00000", "ANA PEREIRA", "OFZANIA"}));
    const Saida s = Roda("validar --tipo 'AUTENTICA$ARQ' 0-autenticacao/arquivo_001.bin --recibo " +
                         Pdf("ofz").string());
    // Status 2 is the refusal status also checked in RecusasDizemPorque, unlike the 1 that the
    // report tests get for files with errors.
    EXPECT_EQ(s.status, 2);
    Contem(s.erros, {"A matrícula do servidor responsável (\"00000\") não é uma matrícula real: preencha os dados "
                     "do servidor (matrícula, nome e órgão/unidade em Servidor.cds) antes de emitir o recibo de "
                     "entrega de arquivos ao contribuinte."});
    // A refused receipt leaves no PDF behind.
    EXPECT_FALSE(fs::exists(Pdf("ofz")));
}

// Saved for delivery and receipted in one run: the receipt lists each saved
// copy (byte for byte the example file, so of the same MD5) with its layout
// file, and the general hash of them all.
TEST_F(RelatoriosValidar, ReciboDosArquivosSalvosParaEntrega) {
    const std::string docfis = "2-ntx15-documentos-fiscais/limpo/";
    const std::string prev = "9-previdencia-posicional/limpo/2012/";
    // Each case holds the arguments of one validation and the receipt lines expected from it. The
    // totals are sums of the listed sizes: 1990+726+1120+516+568+305+1701+1426+3420+1566 = 13338
    // for the ten files, and 5018+866+161+656 = 6701 for the four.
    struct Caso {
        std::string argumentos;
        std::vector<std::string> linhas;
    } casos[] = {
        {"validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=" + docfis + "tabelas/participantes.txt' "
         "--tabela 'NTX15$PROD=" + docfis + "tabelas/produtos.txt' --tabela 'NTX15$UNID=" + docfis +
         "tabelas/unidades.txt' --pasta-periodo 202301=" + docfis + "202301",
         {"/Gravados/NTX15DF-12345678000195-202301/ZOT-NTX15DF-12345678000195-202301-PART.txt (tabelas) "
          "Participantes 1.990 0 0 8b2ad25a-7ec32435-a70374c9-d027bb33",
          "/Gravados/NTX15DF-12345678000195-202301/ZOT-NTX15DF-12345678000195-202301-PART.fmt (tabelas) "
          "Leiaute 726 0 0 4200cfbf-cc2b5f51-46556924-92459bdb",
          "ZOT-NTX15DF-12345678000195-202301-PROD.txt (tabelas) Produtos e serviços 1.120 0 0 "
          "6feceea0-fd80e9af-1fd2d697-1d1f02c8",
          "ZOT-NTX15DF-12345678000195-202301-PROD.fmt (tabelas) Leiaute 516 0 0 cd84e924-f5394256-b6f3c81f-ce588b1b",
          "ZOT-NTX15DF-12345678000195-202301-UNID.txt (tabelas) Unidades de medida 568 0 0 "
          "b083f7c9-fc317f80-2ba9a8a6-70f338d6",
          "ZOT-NTX15DF-12345678000195-202301-UNID.fmt (tabelas) Leiaute 305 0 0 0b83de1a-59a8c3eb-c8f4578a-621ecfc8",
          "ZOT-NTX15DF-12345678000195-202301-NFCB.txt Janeiro/2023 Documentos fiscais 1.701 0 0 "
          "d10b5dc0-ccdc437a-2493d8f7-00515344",
          "ZOT-NTX15DF-12345678000195-202301-NFCB.fmt Janeiro/2023 Leiaute 1.426 0 0 "
          "a83bbc08-f1ed12d8-ea7ef144-3925fb83",
          "ZOT-NTX15DF-12345678000195-202301-NFIT.txt Janeiro/2023 Itens dos 3.420 0 0 "
          "40c18eb4-6e5a1103-dc087f35-92624381",
          "ZOT-NTX15DF-12345678000195-202301-NFIT.fmt Janeiro/2023 Leiaute 1.566 0 0 "
          "e09ac67e-bc6fa167-0c9ca5c6-00358c75",
          "10 arquivos 13.338", "Hash geral dos arquivos da031099-778029cc-6c73b8ec-379e43b4"}},
        // Kind 9: the record code tells the files of the year apart.
        {"validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 --arquivo 'PREVF$CTRB=" + prev +
         "contribuicoes.txt' --arquivo 'PREVF$RESG=" + prev + "resgates.txt'",
         {"/Gravados/PREVFIXO-12345678000195-2012/ZOT-PREVFIXO-12345678000195-2012-CTRB.txt 2012 Contribuições por "
          "5.018 0 0 d3239e02-eee8786a-8ee6b4ea-f443965e",
          "ZOT-PREVFIXO-12345678000195-2012-CTRB.fmt 2012 Leiaute 866 0 0 a8c11014-62dbabee-5250faeb-00749e1a",
          "ZOT-PREVFIXO-12345678000195-2012-RESG.txt 2012 Resgates e 161 0 0 7c70d3cd-e98f11b9-1e135088-173ba18f",
          "ZOT-PREVFIXO-12345678000195-2012-RESG.fmt 2012 Leiaute 656 0 0 bd4a66cd-43fd3f87-ee23bd99-e39c7903",
          "4 arquivos 6.701", "Hash geral dos arquivos 8d0ec4fc-4abb0087-297e1d46-0fdcc561"}},
    };
    // A long path breaks wherever the page ends: compared without spaces.
    const auto semEspacos = [](std::string t) {
        // Only ' ' characters are removed, and from both sides of the comparison; e.g. "10
        // arquivos 13.338" becomes "10arquivos13.338".
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
    };
    for (const auto& c : casos) {
        // "--salvar entrega" saves the copies under the home's Gravados folder, and the receipt is
        // made in the same run. Both cases write the same recibo.pdf, so the second case relies on
        // its run replacing the first case's file.
        const Saida s = Roda("--sim " + c.argumentos + " --salvar entrega --recibo " + Pdf("recibo").string());
        // ASSERT inside the loop ends the whole test at the first case whose run fails; later
        // cases are not tried.
        ASSERT_EQ(s.status, 0) << c.argumentos << "\n" << s.erros;
        std::vector<std::string> linhas;
        for (const auto& l : c.linhas) linhas.push_back(semEspacos(l));
        Contem(semEspacos(TextoPdfCorrido(Pdf("recibo"))), linhas);
    }
}

// A company of the alphanumeric CNPJs: its CNPJ names the folder and the
// files saved for delivery, and the receipt prints it with its mask.
TEST_F(RelatoriosValidar, EntregaDeEmpresaDeCnpjAlfanumerico) {
    // A second company registration; the receipt below expects this company, not the one from
    // SetUp.
    ASSERT_EQ(Roda("empresa --cnpj 12.ABC.345/01DE-35 --nome 'Papelaria' --uf SP --contato-nome M "
                   "--contato-cpf 52998224725")
                  .status,
              0);
    // The generator writes prevfixo example files for 2012 with this CNPJ under <temp>/prevfixo.
    // The run reads the 2012 subfolder, so the generator must create it.
    gerador::Opcoes o;
    o.tipo = "prevfixo";
    o.pasta = pasta_.caminho() / "prevfixo";
    o.ano = 2012;
    o.mes = 0;
    o.linhas = 60;
    o.cnpj = "12ABC34501DE35";
    gerador::Gera(o);
    const Saida s = Roda("--sim validar --tipo 'PREVCOMPL$FIXO' --pasta-periodo 2012=" + (o.pasta / "2012").string() +
                         " --salvar entrega --recibo " + Pdf("recibo").string());
    ASSERT_EQ(s.status, 0) << s.erros;
    // Folder and file names use the CNPJ without its mask, e.g. PREVFIXO-12ABC34501DE35-2012.
    const fs::path pasta = home_ / "Gravados/PREVFIXO-12ABC34501DE35-2012";
    for (const char* nome : {"ZOT-PREVFIXO-12ABC34501DE35-2012-CTRB.txt", "ZOT-PREVFIXO-12ABC34501DE35-2012-CTRB.fmt",
                             "ZOT-PREVFIXO-12ABC34501DE35-2012-RESG.txt", "ZOT-PREVFIXO-12ABC34501DE35-2012-RESG.fmt"})
        EXPECT_TRUE(fs::exists(pasta / nome)) << nome;
    // The masked CNPJ is checked before spaces are stripped, because stripping would join it to
    // "Contribuinte".
    std::string texto = TextoPdfCorrido(Pdf("recibo"));
    Contem(texto, {"Contribuinte 12.ABC.345/01DE-35 - PAPELARIA"});
    texto.erase(std::remove(texto.begin(), texto.end(), ' '), texto.end());  // long paths break anywhere
    Contem(texto, {"ZOT-PREVFIXO-12ABC34501DE35-2012-CTRB.txt", "ZOT-PREVFIXO-12ABC34501DE35-2012-CTRB.fmt",
                   "ZOT-PREVFIXO-12ABC34501DE35-2012-RESG.txt", "ZOT-PREVFIXO-12ABC34501DE35-2012-RESG.fmt"});
}

// One run writes three PDF reports and a text list of messages for a NORVA file that has errors.
TEST_F(RelatoriosValidar, RelatoriosDeUmArquivoNorva) {
    const fs::path texto = pasta_.caminho() / "Log" / "mensagens.txt";
    const Saida s = Roda("validar --tipo 'NORVA004$CTBFPG' 1-norva/com-erros/conteudo_ctbfpg.txt --relatorio norva=" +
                         Pdf("norva").string() + " --relatorio sintetico=" + Pdf("sintetico").string() +
                         " --relatorio analitico=" + Pdf("analitico").string() + " --mensagens-texto " +
                         texto.string());
    ASSERT_EQ(s.status, 1) << s.erros;  // the file has errors
    // The relative argument is expected in the reports as a full path under ZOT_EXEMPLOS, followed
    // by the file's hash.
    const std::string arquivo = "Arquivo: " ZOT_EXEMPLOS "/1-norva/com-erros/conteudo_ctbfpg.txt "
                                "(178722d2-0a4f65ae-076f9e49-3b005b84)";
    Contem(TextoPdfCorrido(Pdf("norva")),
           {"Resumo da Validação de Arquivo NORVA", "12.345.678/0001-95 - PAPELARIA MODELO",
            "Período 01/03/2013 a 31/03/2013", "Hash (MD5) 178722d2-0a4f65ae-076f9e49-3b005b84",
            "0000 Abertura do arquivo digital e identificação da entidade 1 0 0", "I250 Partidas dos lançamentos contábeis 14 0 2",
            "Total 127 4 7"});
    Contem(TextoPdfCorrido(Pdf("sintetico")),
           {"Relatório de Mensagens da Validação (Sintético)", arquivo,
            "I150 Aviso 6311 Débitos ou créditos do saldo periódico diferem das partidas do período 2",
            "Total de erros 7 Total de avisos 4"});
    Contem(TextoPdfCorrido(Pdf("analitico")),
           {"Relatório de Mensagens da Validação (Analítico)", arquivo, "K300 88 Erro 6403",
            "Total de erros 7 Total de avisos 4"});
    const std::string linhas = ConteudoArquivo(texto);
    // The list's first line, up to and including its first '\n', must be the header ending in
    // CRLF.
    EXPECT_EQ(linhas.substr(0, linhas.find('\n') + 1), "ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS\r\n");
    // The message is matched as raw bytes. The literal is split after \xF5 because a hex escape
    // would otherwise swallow the following hex digit 'e'.
    EXPECT_NE(linhas.find(";I200;41;E;Data fora do per\xEDodo das informa\xE7\xF5" "es;DT_LCTO\r\n"), std::string::npos);
    // Twelve line ends: the header plus 7 errors and 4 warnings, the same totals printed in the
    // PDFs.
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), '\n'), 12);  // the header and 11 findings
}

// A period with its three tables, taken from the examples with errors. Only the synthetic report
// and the text list are asked for.
TEST_F(RelatoriosValidar, RelatoriosDeUmPeriodoComTabelas) {
    const std::string faltas = "2-ntx15-documentos-fiscais/com-erros/";
    const fs::path texto = pasta_.caminho() / "periodo.txt";
    const Saida s = Roda("validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=" + faltas +
                         "tabelas/participantes.txt' --tabela 'NTX15$PROD=" + faltas +
                         "tabelas/produtos.txt' --tabela 'NTX15$UNID=" + faltas +
                         "tabelas/unidades.txt' --pasta-periodo 202301=" + faltas + "202301 --relatorio sintetico=" +
                         Pdf("sintetico").string() + " --mensagens-texto " + texto.string());
    // Status 1: the run completes but the files have errors.
    ASSERT_EQ(s.status, 1) << s.erros;
    // The tables' findings are in the period's database; their files are
    // found among the tables of the summary.
    Contem(TextoPdfCorrido(Pdf("sintetico")),
           {"Período Janeiro/2023", "tabelas/participantes.txt (b9280cf6-", "PART Erro 1026 CPF inválido",
            "NFCB Erro 3003 Data fora do período das informações 1", "Total de erros 7 Total de avisos 1"});
    EXPECT_NE(ConteudoArquivo(texto).find("/tabelas/participantes.txt;PART;3;E;CPF inv\xE1lido (d\xEDgitos verificadores n\xE3o "
                             "conferem);CNPJ_CPF\r\n"),
              std::string::npos)
        << ConteudoArquivo(texto);
}

// Each refused option must exit with status 2 and an error text that says why.
TEST_F(RelatoriosValidar, RecusasDizemPorque) {
    // A clean period with its tables; each case appends one option that must be refused.
    const std::string ntx = "validar --tipo 'NTX15$DOCFIS' "
                            "--tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt' "
                            "--tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
                            "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
                            "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 ";
    struct Caso {
        std::string argumentos, mensagem;
    } casos[] = {
        // Nothing saved for delivery yet.
        {ntx + "--recibo " + Pdf("r").string(), "Nenhum arquivo selecionado para emissão de recibo!"},
        // A clean period has no message to report.
        {ntx + "--relatorio analitico=" + Pdf("a").string(), "não está disponível para esta validação"},
        {ntx + "--relatorio norva=" + Pdf("n").string(), "\"Resumo da Validação de Arquivos NORVA\" não está disponível"},
        {"validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --relatorio sintetico=" + Pdf("s").string(),
         "Não existe nenhum relatório disponível para este tipo de arquivo!"},
        {"validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --relatorio resumo=" + Pdf("x").string(),
         "--relatorio espera norva|sintetico|analitico=ARQ.pdf: resumo="},
    };
    // EXPECT rather than ASSERT, so every case runs even after one fails.
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, 2) << c.argumentos;
        EXPECT_NE(s.erros.find(c.mensagem), std::string::npos) << s.erros;
    }
    // The receipt refused in the first case must not leave a PDF.
    EXPECT_FALSE(fs::exists(Pdf("r")));
}

}  // namespace
}  // namespace zot::teste
