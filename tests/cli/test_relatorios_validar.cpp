// The receipt and the reports of "validar", produced by the built program
// from the example files and read back with pdftotext.
#include "app/Servidor.h"

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

struct Saida {
    int status = -1;
    std::string erros;
};

class RelatoriosValidar : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        ASSERT_EQ(Roda("empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' "
                       "--contato-cpf 52998224725")
                      .status,
                  0);
    }

    Saida Roda(const std::string& argumentos) {
        const fs::path erros = pasta_.caminho() / "erros.txt";
        const std::string comando = "cd " ZOT_EXEMPLOS " && env LC_ALL=pt_BR.UTF-8 ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(ZOT_PROGRAMA) + " --pasta " + home_.string() + " " + argumentos +
                                    " >/dev/null 2>" + erros.string() + " </dev/null";
        const int status = std::system(comando.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Le(erros)};
    }

    fs::path Pdf(const std::string& nome) const { return pasta_.caminho() / (nome + ".pdf"); }

    static std::string Le(const fs::path& arquivo) {
        std::ifstream f(arquivo, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // The text of a PDF laid out as on the page, its words separated by
    // single spaces.
    static std::string TextoPdf(const fs::path& pdf) {
        std::unique_ptr<FILE, int (*)(FILE*)> saida(popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r"), pclose);
        std::string texto;
        bool espaco = false;
        for (int c; saida && (c = std::fgetc(saida.get())) != EOF;) {
            if (c == ' ' || c == '\n' || c == '\f') {
                espaco = true;
                continue;
            }
            if (espaco && !texto.empty()) texto += ' ';
            espaco = false;
            texto += static_cast<char>(c);
        }
        return texto;
    }

    static void Contem(const std::string& texto, const std::vector<std::string>& procurados) {
        for (const auto& p : procurados) EXPECT_NE(texto.find(p), std::string::npos) << p << "\n---\n" << texto;
    }

    PastaTemporaria pasta_;
    fs::path home_;
};

TEST_F(RelatoriosValidar, ReciboDosArquivosAutenticados) {
    const Saida s = Roda("validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --recibo " + Pdf("recibo").string() +
                         " --meio-fisico Disquete --informacoes 'Intimação 7/2024\nsegunda linha'");
    ASSERT_EQ(s.status, 0) << s.erros;
    Contem(TextoPdf(Pdf("recibo")),
           {"Recibo de Entrega de Arquivos Digitais", "12.345.678/0001-95 - PAPELARIA MODELO", "MARIA SOUZA",
            "529.982.247-25", "Disquete", "Intimação 7/2024 segunda linha",
            "0-autenticacao/arquivo_001.bin (não informado) não informado 512 N/V N/V a2b38472-9f7597a1-e73723f2-becbb6a3",
            "0-autenticacao/documento_002.txt (não informado) não informado 388 N/V N/V 3f182ecf-0cbdddc0-1cae5259-6f787516",
            "Hash geral dos arquivos bc028dca-ea19ff6a-723a8449-7f31a9ff", "Versão 3.2.2 (2015.01.23)",
            "Página 1 de 1"});
}

TEST_F(RelatoriosValidar, ReciboDaAutoridadeComOServidor) {
    std::ofstream(home_ / "ZOT.INI") << "[GERAL]\nREC_AUTENTICACAO=6173\n";
    ASSERT_TRUE(ArquivoServidor(home_ / "Servidor.cds").Grava(Servidor{"0012345", "ANA PEREIRA", "OFZANIA"}));
    const Saida s = Roda("validar --tipo 'AUTENTICA$ARQ' 0-autenticacao/arquivo_001.bin --recibo " +
                         Pdf("ofz").string());
    ASSERT_EQ(s.status, 0) << s.erros;
    // One file: its own hash is the general hash.
    Contem(TextoPdf(Pdf("ofz")), {"Recibo de Entrega de Arquivos ao Contribuinte", "Nome do servidor ANA PEREIRA",
                                  "Matrícula 0012345", "Órgão/Unidade OFZANIA",
                                  "Hash geral dos arquivos a2b38472-9f7597a1-e73723f2-becbb6a3"});
}

TEST_F(RelatoriosValidar, RelatoriosDeUmArquivoNorva) {
    const fs::path texto = pasta_.caminho() / "Log" / "mensagens.txt";
    const Saida s = Roda("validar --tipo 'NORVA004$CTBFPG' 1-norva/com-erros/conteudo_ctbfpg.txt --relatorio norva=" +
                         Pdf("norva").string() + " --relatorio sintetico=" + Pdf("sintetico").string() +
                         " --relatorio analitico=" + Pdf("analitico").string() + " --mensagens-texto " +
                         texto.string());
    ASSERT_EQ(s.status, 1) << s.erros;  // the file has errors
    const std::string arquivo = "Arquivo: " ZOT_EXEMPLOS "/1-norva/com-erros/conteudo_ctbfpg.txt "
                                "(178722d2-0a4f65ae-076f9e49-3b005b84)";
    Contem(TextoPdf(Pdf("norva")),
           {"Resumo da Validação de Arquivo NORVA", "12.345.678/0001-95 - PAPELARIA MODELO",
            "Período 01/03/2013 a 31/03/2013", "Hash (MD5) 178722d2-0a4f65ae-076f9e49-3b005b84",
            "0000 Abertura do arquivo digital e identificação da entidade 1 0 0", "I250 Partidas dos lançamentos contábeis 14 0 2",
            "Total 127 4 7"});
    Contem(TextoPdf(Pdf("sintetico")),
           {"Relatório de Mensagens da Validação (Sintético)", arquivo,
            "I150 Aviso 6311 Débitos ou créditos do saldo periódico diferem das partidas do período 2",
            "Total de erros 7 Total de avisos 4"});
    Contem(TextoPdf(Pdf("analitico")),
           {"Relatório de Mensagens da Validação (Analítico)", arquivo, "K300 88 Erro 6403",
            "Total de erros 7 Total de avisos 4"});
    const std::string linhas = Le(texto);
    EXPECT_EQ(linhas.substr(0, linhas.find('\n') + 1), "ARQUIVO; REGISTRO; LINHA; AVISO_OU_ERRO; MENSAGEM; OBS\r\n");
    EXPECT_NE(linhas.find(";I200;41;E;Data fora do per\xEDodo das informa\xE7\xF5" "es;DT_LCTO\r\n"), std::string::npos);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), '\n'), 12);  // the header and 11 findings
}

TEST_F(RelatoriosValidar, RelatoriosDeUmPeriodoComTabelas) {
    const std::string faltas = "2-ntx15-documentos-fiscais/com-erros/";
    const fs::path texto = pasta_.caminho() / "periodo.txt";
    const Saida s = Roda("validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=" + faltas +
                         "tabelas/participantes.txt' --tabela 'NTX15$PROD=" + faltas +
                         "tabelas/produtos.txt' --tabela 'NTX15$UNID=" + faltas +
                         "tabelas/unidades.txt' --pasta-periodo 202301=" + faltas + "202301 --relatorio sintetico=" +
                         Pdf("sintetico").string() + " --mensagens-texto " + texto.string());
    ASSERT_EQ(s.status, 1) << s.erros;
    // The tables' findings are in the period's database; their files are
    // found among the tables of the summary.
    Contem(TextoPdf(Pdf("sintetico")),
           {"Período Janeiro/2023", "tabelas/participantes.txt (b9280cf6-", "PART Erro 1026 CPF inválido",
            "NFCB Erro 3003 Data fora do período das informações 1", "Total de erros 7 Total de avisos 1"});
    EXPECT_NE(Le(texto).find("/tabelas/participantes.txt;PART;3;E;CPF inv\xE1lido (d\xEDgitos verificadores n\xE3o "
                             "conferem);CNPJ_CPF\r\n"),
              std::string::npos)
        << Le(texto);
}

TEST_F(RelatoriosValidar, RecusasDizemPorque) {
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
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, 2) << c.argumentos;
        EXPECT_NE(s.erros.find(c.mensagem), std::string::npos) << s.erros;
    }
    EXPECT_FALSE(fs::exists(Pdf("r")));
}

}  // namespace
}  // namespace zot::teste
