// The PDF renderer: the text of what it draws, read back with pdftotext.
#include "reports/RenderizaPdf.h"

#include "PastaTemporaria.h"
#include "TextoPdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Pages are split at each form feed that pdftotext writes after a page; text after the last form
// feed is dropped, so a trailing fragment never counts as a page.
std::vector<std::string> Paginas(const std::string& texto) {
    std::vector<std::string> paginas;
    std::size_t inicio = 0;
    for (std::size_t p; (p = texto.find('\f', inicio)) != std::string::npos; inicio = p + 1)
        paginas.push_back(texto.substr(inicio, p - inicio));
    return paginas;
}

std::size_t Conta(const std::string& texto, const std::string& procurado) {
    std::size_t n = 0;
    // The search resumes one character past each match's start, so overlapping matches count; for
    // example, "aa" in "aaa" counts 2.
    for (std::size_t p = texto.find(procurado); p != std::string::npos; p = texto.find(procurado, p + 1)) ++n;
    return n;
}

DocumentoRelatorio Documento(int linhas) {
    DocumentoRelatorio d;
    d.titulo = "Relatório de Teste";
    d.subtitulo = "Conteúdo de teste";
    d.versao = "Versão 3.2.2 (2015.01.23)";
    d.blocos.push_back({"Identificação do contribuinte", {{"Contribuinte", "12.345.678/0001-95 - PAPELARIA"}}});
    d.tabela.titulo = "Linhas do teste";
    d.tabela.colunas = {{"Número", 1, Alinhamento::Direita}, {"Texto", 4}, {"Hash", 3, Alinhamento::Centro, true}};
    for (int i = 1; i <= linhas; ++i)
        d.tabela.linhas.push_back({"", "", {std::to_string(i), "linha número " + std::to_string(i),
                                            "01234567-89abcdef-01234567-89abcdef"}});
    d.hashGeral = {"Hash geral dos arquivos", {{"Hash geral", "fd7f3162-89a926f5-2115b8d2-6e5b9177", true}}};
    return d;
}

class RenderizaPdf : public ::testing::Test {
protected:
    AmbienteRenderizacao ambiente_;
    PastaTemporaria pasta_;
};

TEST_F(RenderizaPdf, TabelaLongaQuebraEmPaginasComCabecalhoRepetido) {
    const fs::path pdf = pasta_.caminho() / "longo.pdf";
    // The 150 rows must fill exactly four pages.
    ASSERT_TRUE(GeraPdf({Documento(150)}, pdf));
    const auto paginas = Paginas(TextoPdf(pdf));
    ASSERT_EQ(paginas.size(), 4u);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string& p = paginas[i];
        EXPECT_NE(p.find("ZOT - Validação e autenticação de arquivos fiscais digitais"), std::string::npos);
        EXPECT_NE(p.find("Versão 3.2.2 (2015.01.23)"), std::string::npos);
        // Page numbers count the pages of the whole file.
        EXPECT_NE(p.find("Página " + std::to_string(i + 1) + " de 4"), std::string::npos);
        // The search is case-sensitive, so "linha número" in the rows does not match, and the one
        // occurrence is the repeated table heading.
        EXPECT_EQ(Conta(p, "Número"), 1u);  // the table's heading on every page
        EXPECT_EQ(Conta(p, "Linhas do teste (continuação)"), i == 0 ? 0u : 1u);
    }
    const std::string todo = TextoPdf(pdf);
    // The trailing space keeps "linha número 1" from also matching rows 15, 150 and so on.
    for (int i : {1, 57, 150}) EXPECT_EQ(Conta(todo, "linha número " + std::to_string(i) + " "), 1u) << i;
    // Each row's hash is drawn once, and none are lost at the page breaks.
    EXPECT_EQ(Conta(todo, "01234567-89abcdef-01234567-89abcdef"), 150u);
    EXPECT_EQ(Conta(todo, "fd7f3162-89a926f5-2115b8d2-6e5b9177"), 1u);
}

TEST_F(RenderizaPdf, VariosDocumentosNumeradosNoArquivoInteiro) {
    const fs::path pdf = pasta_.caminho() / "dois.pdf";
    DocumentoRelatorio vazio = Documento(0);
    vazio.titulo = "Sem linhas";
    ASSERT_TRUE(GeraPdf({Documento(3), vazio}, pdf));
    const auto paginas = Paginas(TextoPdf(pdf));
    // Each document starts on its own page, and numbering runs across both documents.
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_NE(paginas[0].find("Página 1 de 2"), std::string::npos);
    EXPECT_NE(paginas[1].find("Sem linhas"), std::string::npos);
    // A table with no rows draws this placeholder instead.
    EXPECT_NE(paginas[1].find("Nenhum registro a relacionar."), std::string::npos);
    EXPECT_NE(paginas[1].find("Página 2 de 2"), std::string::npos);
}

// A text of blocks only (the program's guides) draws no table at all.
TEST_F(RenderizaPdf, DocumentoSemTabelaSoComBlocos) {
    DocumentoRelatorio d;
    d.titulo = "Dúvidas frequentes";
    d.versao = "Versão 3.2.2 (2015.01.23)";
    d.blocos.push_back({"Antes de validar", {{"Que arquivos o ZOT valida?", "Arquivos NORVA e NTX15."}}});
    const fs::path pdf = pasta_.caminho() / "guia.pdf";
    ASSERT_TRUE(GeraPdf({d}, pdf));
    const std::string texto = TextoPdf(pdf);
    EXPECT_NE(texto.find("Que arquivos o ZOT valida?"), std::string::npos);
    // Without a table the placeholder must not appear, which tells "no table" apart from "an empty
    // table".
    EXPECT_EQ(texto.find("Nenhum registro a relacionar."), std::string::npos);
}

// A block longer than a page goes on over the next pages instead of running
// past the page's foot.
TEST_F(RenderizaPdf, BlocoMaiorQueUmaPaginaContinuaNaSeguinte) {
    DocumentoRelatorio d;
    d.titulo = "Relatório de Teste";
    d.versao = "Versão 3.2.2 (2015.01.23)";
    BlocoDocumento bloco{"Informações", {}};
    for (int i = 1; i <= 120; ++i) bloco.campos.push_back({"Item " + std::to_string(i), "valor do item"});
    d.blocos.push_back(bloco);
    const fs::path pdf = pasta_.caminho() / "bloco.pdf";
    ASSERT_TRUE(GeraPdf({d}, pdf));
    const auto paginas = Paginas(TextoPdf(pdf));
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(Conta(paginas[1], "Informações (continuação)"), 1u);
    // The trailing space matches item 120 alone, not items 12 or 1.
    EXPECT_EQ(Conta(paginas[2], "Item 120 "), 1u);
    EXPECT_EQ(Conta(TextoPdf(pdf), "valor do item"), 120u);
}

TEST_F(RenderizaPdf, ArquivoQueNaoPodeSerCriado) {
    // The folder "nao" is never created, so the file cannot be opened.
    const Resultado r = GeraPdf({Documento(1)}, pasta_.caminho() / "nao" / "existe.pdf");
    EXPECT_FALSE(r.ok());
    // Calling rfind at position 0 checks that the message begins with this text and the path.
    EXPECT_EQ(r.mensagem().rfind("Não foi possível criar o arquivo " + (pasta_.caminho() / "nao" / "existe.pdf").string(), 0), 0u)
        << r.mensagem();
}

}  // namespace
}  // namespace zot::teste
