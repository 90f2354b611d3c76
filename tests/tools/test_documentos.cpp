// The documents of the built program folder's Documentos: all ten are there,
// the layout documents show each record type's fields with the positions,
// lengths and rules of the layout database (read back with pdftotext), the
// generator gives the same bytes again, and a faulty source fails it.
#include "PastaTemporaria.h"
#include "TextoPdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Every test reads the documents already generated in the built program folder; only the last test
// also regenerates them elsewhere for comparison.
const fs::path kDocumentos = fs::path(ZOT_HOME_CONSTRUIDA) / "Documentos";

struct Saida {
    // Stays -1 when popen fails or the command does not exit normally.
    int status = -1;
    std::string texto;
};

// Runs a shell command; its standard output (and error, when asked) and status.
Saida Executa(const std::string& comando) {
    Saida s;
    // Only standard output is read; callers append 2>&1 when they also need the error output.
    FILE* processo = popen(comando.c_str(), "r");
    if (!processo) return s;
    char bloco[4096];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, processo)) > 0;) s.texto.append(bloco, n);
    const int status = pclose(processo);
    // pclose returns a wait status; WEXITSTATUS extracts the exit code, so exit 1 gives 1 and a
    // command killed by a signal gives -1.
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

// The PDF's text with every run of blanks and line ends made one space, so a
// table row reads as one line of words.
std::string TextoCorrido(const fs::path& pdf) {
    const std::string bruto = TextoPdf(pdf);
    std::string texto;
    for (char c : bruto) {
        // This also treats \r as blank. No space is ever added at the start, but a trailing one
        // can remain, so "a \n\n b" gives "a b".
        const bool branco = c == ' ' || c == '\n' || c == '\f' || c == '\r';
        if (!branco)
            texto += c;
        else if (!texto.empty() && texto.back() != ' ')
            texto += ' ';
    }
    return texto;
}

// Only the rows of the table: one line each, wrapped descriptions left aside.
std::vector<std::string> Linhas(const fs::path& pdf) {
    const std::string bruto = TextoPdf(pdf);
    std::vector<std::string> linhas;
    std::string linha;
    // The appended "\n" flushes the last line when the text does not end with one.
    for (char c : bruto + "\n") {
        if (c != '\n') {
            // Spaces collapse as they arrive. Leading ones are dropped and a column gap from
            // -layout becomes one space, so "  4   COD_PART" becomes "4 COD_PART". Trailing spaces
            // are trimmed at the line end and empty lines are skipped.
            if (c == ' ' && (linha.empty() || linha.back() == ' ')) continue;
            linha += c;
            continue;
        }
        while (!linha.empty() && linha.back() == ' ') linha.pop_back();
        if (!linha.empty()) linhas.push_back(linha);
        linha.clear();
    }
    return linhas;
}

// Empty when the file cannot be read, so a missing output compares unequal to an existing
// document.
std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// These are the ten names the generator must produce; the byte comparison checks each one in both
// folders.
const char* const kTodos[] = {
    "LEIAUTE NTX15 CADASTROS FISCAIS.PDF", "LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF",
    "LEIAUTE NTX15 CADASTROS CONTABEIS.PDF", "LEIAUTE NTX15 LANCAMENTOS CONTABEIS.PDF",
    "LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF", "LEIAUTE NORVA BLOCOS 0 I 9.PDF",
    "LEIAUTE NORVA BLOCOS K L.PDF", "Faq ZOT.PDF", "Ajuda ZOT.PDF", "ALTERACOES ZOT.PDF",
};

TEST(Documentos, CamposDosRegistrosComoNoBancoDeLeiautes) {
    struct Caso {
        const char* documento;
        const char* linha;  // a table row: nº, field, description, start, length, decimals, type, mandatory, rule
    };
    const Caso casos[] = {
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF",
         "NTX15$NFCB – Documentos fiscais de entradas e saídas – linha de 241 posições"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF", "4 COD_PART Código do participante 17 14 Texto Sim"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF", "7 NUM_DOC Número do documento 36 9 Inteiro Sim NUM_DOCTO_FISCAL"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF",
         "8 DT_EMISSAO Data de emissão 45 8 Data Sim DATA_ANTERIOR_PERIODO_FINAL"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF",
         "12 VL_DESC Valor do desconto 78 15 2 Número Não NTX15_VALOR_POSITIVO"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF", "6 SERIE Série do documento 33 3 Texto Não"},
        {"LEIAUTE NTX15 LANCAMENTOS CONTABEIS.PDF",
         "NTX15$LCTO – Lançamentos contábeis (partidas) – linha de 260 posições"},
        {"LEIAUTE NTX15 LANCAMENTOS CONTABEIS.PDF",
         "3 COD_CTA Código da conta 29 20 Texto Sim"},
        {"LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF", "3 CPF_PARTIC CPF do participante – até 11 Texto Sim CPF"},
        {"LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF",
         "9 VR_CONTR Valor da contribuição 132 15 2 Número Sim NTX15_VALOR_POSITIVO"},
        {"LEIAUTE NORVA BLOCOS 0 I 9.PDF", "7 IE Inscrição estadual – até 20 Texto Não"},
        {"LEIAUTE NORVA BLOCOS 0 I 9.PDF", "14 COD_VER Versão do leiaute – até 3 Texto Sim Valores: 004"},
        {"LEIAUTE NORVA BLOCOS K L.PDF", "Registro K300 – Itens da folha de pagamento – 10 campos depois do código"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        const auto linhas = Linhas(kDocumentos / c.documento);
        // The expected row must equal a whole collapsed line, not merely occur within one, so any
        // changed start, length, rule or wording fails the case.
        EXPECT_NE(std::find(linhas.begin(), linhas.end(), c.linha), linhas.end()) << c.linha;
    }
}

TEST(Documentos, TitulosArtigosEVersoesAnterioresDoNorva) {
    struct Caso {
        const char* documento;
        const char* trecho;
    };
    const Caso casos[] = {
        {"LEIAUTE NTX15 CADASTROS FISCAIS.PDF",
         "Ato Normativo ZOT nº 1/2026 – Leiaute NTX15: Cadastros dos Documentos Fiscais"},
        {"LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF",
         "NTX15$NFIT Itens dos documentos fiscais. Linha de 188 posições. Um arquivo por período. Exige NTX15$NFCB, "
         "NTX15$PROD, NTX15$UNID."},
        {"LEIAUTE NTX15 CADASTROS FISCAIS.PDF",
         "NTX15$PART Tabela de participantes (emitentes e destinatários). Linha de 197 posições. Tabela informada uma "
         "vez por validação, para todos os períodos."},
        {"LEIAUTE PREVIDENCIA COMPLEMENTAR.PDF", "Não é aceito junto com PREVF$CTRC."},
        {"LEIAUTE NORVA BLOCOS 0 I 9.PDF",
         "Registro I050 Sem o campo COD_CTA_REF (Código da conta no plano referencial)."},
        {"LEIAUTE NORVA BLOCOS 0 I 9.PDF", "Registro 9001 Não existe na versão 002."},
        {"LEIAUTE NORVA BLOCOS K L.PDF",
         "Registro K050 Sem o campo IND_DEFIC (Indicador de trabalhador com deficiência (S ou N))."},
        {"Faq ZOT.PDF", "Dúvidas frequentes Perguntas e respostas sobre o uso do ZOT"},
        {"Ajuda ZOT.PDF", "Ajuda do ZOT Guia das janelas e dos comandos"},
        {"ALTERACOES ZOT.PDF", "Alterações da versão ZOT versão 3.2.2"},
    };
    // The search runs over the whole collapsed text, so a heading or paragraph spread over several
    // lines or pages still matches as one sentence.
    for (const auto& c : casos) EXPECT_NE(TextoCorrido(kDocumentos / c.documento).find(c.trecho), std::string::npos)
                                    << c.documento << ": " << c.trecho;
}

TEST(Documentos, GeradorDaOsMesmosBytesEFalhaComFonteErrada) {
    PastaTemporaria pasta;
    // Leak detection is turned off so that a leak report cannot change the status or the output,
    // and the offscreen platform lets the Qt program run without a display. The arguments that
    // follow are the rules file, the sources folder and the output folder.
    const std::string gerador = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" ZOT_GERADOR_DOCUMENTOS "' '" +
                                (fs::path(ZOT_HOME_CONSTRUIDA) / "regras30.dat").string() + "' ";
    const Saida denovo = Executa(gerador + "'" ZOT_FONTES_DOCUMENTOS "' '" + (pasta.caminho() / "a").string() + "' 2>&1");
    // ASSERT stops here, since the byte comparisons below mean nothing without a successful run.
    ASSERT_EQ(denovo.status, 0) << denovo.texto;
    for (const char* nome : kTodos) {
        ASSERT_TRUE(fs::exists(kDocumentos / nome)) << nome;
        EXPECT_EQ(Bytes(pasta.caminho() / "a" / nome), Bytes(kDocumentos / nome)) << nome;
    }

    // A text outside an entry: the generator says where and writes no guide.
    const fs::path fontes = pasta.caminho() / "fontes";
    fs::copy(ZOT_FONTES_DOCUMENTOS, fontes);
    pasta.Arquivo("fontes/ajuda.md", "# Ajuda\nGuia\n\n## Janelas\nTexto solto\n");
    const Saida errada = Executa(gerador + "'" + fontes.string() + "' '" + (pasta.caminho() / "b").string() + "' 2>&1");
    EXPECT_EQ(errada.status, 1);
    // The whole output is compared, so on this error the generator must print exactly this one
    // line.
    EXPECT_EQ(errada.texto, "gerador_documentos: ajuda.md:5: texto fora de um item (\"### \")\n");
    // Only the guide's absence is checked; whether other documents were written to b is left open.
    EXPECT_FALSE(fs::exists(pasta.caminho() / "b" / "Ajuda ZOT.PDF"));
}

}  // namespace
}  // namespace zot::teste
