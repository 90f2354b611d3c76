/*
 * Tests LeitorLinhas, which reads a file line by line: LF ends a line, a CR right before that LF
 * is dropped, a lone CR stays in the line, and a last line without a break still counts. Each case
 * is read with several buffer sizes, so lines and CRLF pairs that straddle a refill must give the
 * same result. Separate tests cover a 10 MB line with the default buffer, a maximum line length
 * passed to the constructor, and open and read failures thrown as ErroArquivo.
 */
#include "common/LeitorLinhas.h"
#include "common/LeituraArquivo.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zot;
using zot::teste::PastaTemporaria;

namespace {

// Reads until ProximaLinha returns false. After each line it checks that NumeroLinha is 1-based
// and equals the count read so far. Each view is copied at once because the lines are kept after
// the reader moves on.
std::vector<std::string> LeTodas(const std::filesystem::path& arquivo, std::size_t buffer) {
    LeitorLinhas leitor(arquivo, buffer);
    std::vector<std::string> linhas;
    std::string_view linha;
    while (leitor.ProximaLinha(linha)) {
        linhas.emplace_back(linha);
        EXPECT_EQ(leitor.NumeroLinha(), static_cast<std::int64_t>(linhas.size()));
    }
    EXPECT_FALSE(leitor.ProximaLinha(linha));  // stays at the end
    return linhas;
}

}  // namespace

TEST(LeitorLinhas, SeparaLinhasEmQualquerTamanhoDeBuffer) {
    using namespace std::string_literals;
    struct Caso { const char* nome; std::string conteudo; std::vector<std::string> linhas; };
    // Edge cases: an empty file yields no lines, while "\n" alone yields one empty line. "c\r" at
    // the end keeps its CR because no LF follows it. NUL bytes and non-ASCII bytes pass through as
    // data.
    const Caso casos[] = {
        {"vazio", "", {}},
        {"so quebra", "\n", {""}},
        {"linux", "abc\ndef\n", {"abc", "def"}},
        {"windows", "abc\r\ndef\r\n", {"abc", "def"}},
        {"sem quebra final", "abc\r\ndef", {"abc", "def"}},
        {"misturado", "a\nb\r\nc", {"a", "b", "c"}},
        {"linhas de 0 e 1", "\n\r\nx\n\ny", {"", "", "x", "", "y"}},
        {"cr isolado e dado", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"cr antes de cr lf", "a\r\r\nb", {"a\r", "b"}},
        {"nul e dado", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
        {"cp1252 e utf8", "Jo\xE3o\r\nJo\xC3\xA3o\n", {"Jo\xE3o", "Jo\xC3\xA3o"}},
        {"linha maior que o buffer", "0123456789abcdef\r\nx", {"0123456789abcdef", "x"}},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        const auto arquivo = pasta.Arquivo("a.txt", c.conteudo);
        // Buffers of 2, 3 and 5 bytes force refills in mid-line and between CR and LF; 1 << 20
        // holds each file whole.
        for (std::size_t buffer : {2u, 3u, 5u, 1u << 20})
            EXPECT_EQ(LeTodas(arquivo, buffer), c.linhas) << c.nome << ", buffer " << buffer;
    }
}

TEST(LeitorLinhas, LinhaDeDezMegabytes) {
    PastaTemporaria pasta;
    const std::string longa(10 * 1000 * 1000, 'x');
    const auto arquivo = pasta.Arquivo("longa.txt", "inicio\r\n" + longa + "\r\nfim");
    LeitorLinhas leitor(arquivo);
    std::string_view linha;
    ASSERT_TRUE(leitor.ProximaLinha(linha));
    EXPECT_EQ(linha, "inicio");
    ASSERT_TRUE(leitor.ProximaLinha(linha));
    EXPECT_EQ(linha.size(), longa.size());
    EXPECT_EQ(linha, longa);
    ASSERT_TRUE(leitor.ProximaLinha(linha));
    EXPECT_EQ(linha, "fim");
    EXPECT_FALSE(leitor.ProximaLinha(linha));
}

TEST(LeitorLinhas, LinhaAcimaDoMaximoERecusada) {
    PastaTemporaria pasta;
    const auto arquivo = pasta.Arquivo("a.txt", "12345678\r\n123456789\n");
    LeitorLinhas leitor(arquivo, 4, 8);
    std::string_view linha;
    ASSERT_TRUE(leitor.ProximaLinha(linha));
    EXPECT_EQ(linha, "12345678");
    try {
        leitor.ProximaLinha(linha);
        FAIL() << "linha de 9 bytes aceita com máximo 8";
    } catch (const ErroArquivo& e) {
        EXPECT_NE(std::string(e.what()).find("A linha 2 do arquivo"), std::string::npos) << e.what();
    }
}

TEST(LeitorLinhas, ErrosDeAberturaEDeLeitura) {
    PastaTemporaria pasta;
    // A missing file throws already in the constructor. A folder passes construction, and the
    // throw comes at the first read.
    EXPECT_THROW(LeitorLinhas(pasta.caminho() / "ausente.txt"), ErroArquivo);
    // A folder opens but cannot be read.
    LeitorLinhas leitor(pasta.caminho());
    std::string_view linha;
    EXPECT_THROW(leitor.ProximaLinha(linha), ErroArquivo);
}
