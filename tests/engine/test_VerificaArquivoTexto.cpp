/*
 * Table-driven tests of VerificaArquivo, VerificaArquivoCSV and IdentificaSeparadorCSV. Each case
 * writes its content to a temporary file, runs the check once with messages on and once with them
 * off, and compares the result code, line count, messages and warnings with fixed values. The date
 * check is a function given the first line, so each case picks the answer it needs (1, 0 or -1)
 * without a real period. Further tests cover the UTF-8 warning, the status texts shown only on a
 * full read, unreadable paths raising ErroArquivo, and binary input that must end in one message.
 */
#include "common/LeituraArquivo.h"
#include "PastaTemporaria.h"
#include "engine/VerificaArquivoTexto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zot;
using namespace std::string_literals;
using zot::teste::PastaTemporaria;

namespace {

using Mensagens = std::vector<std::string>;

// The prefix of the invalid-character message; the silent run below keeps only messages that start
// with it.
const std::string kInvalido = "Caracter inválido na posição ";

std::string Tamanhos(int primeira, int numero, int tamanho) {
    return "Todas as linhas do arquivo devem possuir o mesmo tamanho!\nPrimeira linha: " + std::to_string(primeira) +
           "\nLinha " + std::to_string(numero) + "  :" + std::to_string(tamanho);
}

}  // namespace

// The codes read from the table are as follows. Equal lengths with a date answer of 1, 0 or -1
// give 5, 4 or 3. Differing lengths give 2, 1 or 0. A refused file gives -1 with a message. Lines
// are counted only on a full read: "sem leitura completa" still gives 5 and 0 lines though its
// second line is short.
TEST(VerificaArquivo, CodigosMensagensEContagem) {
    struct Caso {
        const char* nome;
        std::string conteudo;
        int tamanhoEsperado;
        int data;  // what the dialog answers about the first line's date
        bool leTudo;
        int codigo;
        // 64-bit, so a count past the int range can still be compared.
        std::int64_t linhas;
        Mensagens mensagens;
    };
    // Ten million bytes, which makes the expected mismatch length 10000000 after the int cast
    // below.
    const std::string longa(10 * 1000 * 1000, 'x');
    // The adjacent literals ("ab\x01" "de") stop a hex escape from swallowing the following
    // letters. The s suffix keeps the embedded NUL, giving a 6-byte line. The cases show that a
    // control byte is reported only in a line whose length differs, and at its lowest code: in
    // "\x05xx\x02xx" the \x02 is reported at position 4. CR LF and LF may be mixed, but a final CR
    // without LF counts as data.
    const Caso casos[] = {
        {"vazio", "", 5, 1, true, -1, 0, {"O arquivo está vazio!"}},
        {"comeca com quebra", "\r\nabcde\r\n", 5, 1, true, -1, 0, {"A primeira linha do arquivo é inválida!"}},
        {"correto", "abcde\r\nabcde\r\nabcde\r\n", 5, 1, true, 5, 3, {}},
        {"data fora do periodo", "abcde\r\nabcde", 5, 0, true, 4, 2, {}},
        {"data invalida", "abcde\nabcde\n", 5, -1, true, 3, 2, {}},
        {"tamanho diferente, data no periodo", "abcde\nabcde\n", 6, 1, true, 2, 2, {}},
        {"tamanho diferente, data fora", "abcde\nabcde\n", 6, 0, true, 1, 2, {}},
        {"tamanho diferente, data invalida", "abcde\nabcde\n", 6, -1, true, 0, 2, {}},
        {"sem leitura completa nada se conta", "abcde\nab\n", 5, 1, false, 5, 0, {}},
        {"tab na terceira linha", "abcde\r\nabcde\r\nab\tc\r\nabcde\r\n", 5, 1, true, -1, 3,
         {kInvalido + "3 da linha 3"}},
        {"terceira linha curta", "abcde\r\nabcde\r\nabc\r\nabcde\r\n", 5, 1, true, -1, 3, {Tamanhos(5, 3, 3)}},
        {"controle no mesmo tamanho nao conta", "abcde\nab\x01" "de\n", 5, 1, true, 5, 2, {}},
        {"o controle de menor codigo primeiro", "abcde\n\x05xx\x02xx\n", 5, 1, true, -1, 2,
         {kInvalido + "4 da linha 2"}},
        {"nul nao e controle", "abcde\nab\0de!\n"s, 5, 1, true, -1, 2, {Tamanhos(5, 2, 6)}},
        {"cr lf e lf se misturam", "abcde\r\nabcde\nabcde", 5, 1, true, 5, 3, {}},
        {"cr final sem lf e dado", "abcde\nabcde\r", 5, 1, true, -1, 2, {kInvalido + "6 da linha 2"}},
        {"linhas de um caractere", "a\nb\nc\n", 1, 1, true, 5, 3, {}},
        {"linha vazia no fim", "abcde\nabcde\n\n", 5, 1, true, -1, 3, {Tamanhos(5, 3, 0)}},
        {"acentos cp1252 medem um byte", "Jo\xE3o\r\nJo\xE3o\r\n", 4, 1, true, 5, 2, {}},
        {"texto utf-8 mede dois", "Jo\xE3o\r\nJo\xC3\xA3o\r\n", 4, 1, true, -1, 2, {Tamanhos(4, 2, 5)}},
        {"linha de dez megabytes", "abcde\n" + longa + "\nabcde\n", 5, 1, true, -1, 2,
         {Tamanhos(5, 2, static_cast<int>(longa.size()))}},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        const auto arquivo = pasta.Arquivo("a.txt", c.conteudo);
        // Ignores the line it is given and returns the case's fixed date answer.
        const auto data = [&](std::string_view) { return c.data; };
        // The fourth argument turns messages on and the fifth asks for the full read (leTudo).
        const auto r = VerificaArquivo(arquivo, c.tamanhoEsperado, data, true, c.leTudo);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome;
        EXPECT_EQ(r.quantidadeLinhas, c.linhas) << c.nome;
        EXPECT_EQ(r.mensagens, c.mensagens) << c.nome;

        // Without messages only the invalid character is reported.
        Mensagens silenciosas;
        // Only the invalid-character message survives with messages off, so the expected silent
        // list is filtered from the full one.
        for (const auto& m : c.mensagens)
            if (m.starts_with(kInvalido)) silenciosas.push_back(m);
        // The result code must not depend on whether messages are shown.
        const auto s = VerificaArquivo(arquivo, c.tamanhoEsperado, data, false, c.leTudo);
        EXPECT_EQ(s.codigo, c.codigo) << c.nome;
        EXPECT_EQ(s.mensagens, silenciosas) << c.nome;
    }
}

// A file written in UTF-8 where Windows-1252 is due gets one warning, naming
// the line and position of its first UTF-8 sequence; it is not refused. The
// lines of each file have one length in bytes.
TEST(VerificaArquivo, AvisoDeArquivoEmUtf8) {
    const std::string utf8 = "parece estar em UTF-8";
    struct Caso {
        const char* nome;
        std::string conteudo;
        Mensagens avisos;
    };
    // The single expected warning, naming a.txt and the 1-based line and position of the first
    // UTF-8 sequence.
    const auto aviso = [](const char* linhaEPosicao) {
        return Mensagens{std::string("O arquivo a.txt parece estar em UTF-8 (") + linhaEPosicao +
                         "); o esperado é Windows-1252: os acentos sairão errados."};
    };
    const Caso casos[] = {
        {"so ascii", "ABCDEF\r\nGHIJKL\r\n", {}},
        {"acentos cp1252", "Jo\xE3o D\r\nPe\xE7" "as \r\n", {}},
        {"acentos utf-8", "ABCDEF\r\nABCDEF\r\nA\xC3\xA7\xC3\xA3O\r\n\xE2\x82\xAC" "ABC\r\nF\xF0\x9F\x98\x80" "F\r\n",
         aviso("linha 3, posição 2")},
        {"misturado", "A\xC3\xA7\xC3\xA3O\r\nAB\xE7" "DEF\r\n", {}},
        {"sequencia cortada no fim", "A\xC3\xA7" "DEF\r\nABCDE\xC3", {}},
        {"forma sobrelonga nao e utf-8", "A\xC3\xA7" "DEF\r\nA\xC0\xAF" "DEF\r\n", {}},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        const auto arquivo = pasta.Arquivo("a.txt", c.conteudo);
        // No date function, messages off, full read. The warning must not turn the code into -1.
        const auto r = VerificaArquivo(arquivo, 6, {}, false, true);
        EXPECT_NE(r.codigo, -1) << c.nome;
        EXPECT_EQ(r.avisos, c.avisos) << c.nome;
        EXPECT_TRUE(r.mensagens.empty()) << c.nome;
        // Only a full scan looks.
        EXPECT_TRUE(VerificaArquivo(arquivo, 6, {}, true, false).avisos.empty()) << c.nome;
    }

    // A delimited file, from its header on.
    const auto csv = pasta.Arquivo("b.csv", "a;b\r\n1;Jos\xC3\xA9\r\n");
    // An empty separator lets the CSV check detect one and write it back.
    std::string separador;
    const auto r = VerificaArquivoCSV(csv, {"a", "b"}, separador, true, true);
    EXPECT_EQ(r.codigo, 5);
    EXPECT_EQ(r.avisos, (Mensagens{"O arquivo b.csv parece estar em UTF-8 (linha 2, posição 6); o esperado é "
                                   "Windows-1252: os acentos sairão errados."}));
}

TEST(VerificaArquivo, DataRecebeAPrimeiraLinhaEStatusSoNaLeituraCompleta) {
    PastaTemporaria pasta;
    // Two lines of 10 bytes; the date function records which line it was handed.
    const auto arquivo = pasta.Arquivo("a.txt", "0101202401\r\n0202202402\r\n");
    std::string vista;
    const auto data = [&](std::string_view linha) {
        vista = linha;
        return 1;
    };
    std::vector<std::string> status;
    const auto exibe = [&](const std::string& t) { status.push_back(t); };

    // Without a full read the date is still checked on the first line, but no status text is
    // shown.
    EXPECT_EQ(VerificaArquivo(arquivo, 10, data, true, false, exibe).codigo, 5);
    EXPECT_EQ(vista, "0101202401");
    EXPECT_TRUE(status.empty());

    EXPECT_EQ(VerificaArquivo(arquivo, 10, data, true, true, exibe).codigo, 5);
    // A full read shows the "Verificando" text and then an empty text that clears it.
    EXPECT_EQ(status, (std::vector<std::string>{"Verificando arquivo " + arquivo.string() + "...", ""}));

    // A type without a date check passes no function.
    EXPECT_EQ(VerificaArquivo(arquivo, 10, {}, true, true).codigo, 5);
}

TEST(VerificaArquivo, ArquivoIlegivelLevantaErro) {
    PastaTemporaria pasta;
    // A missing file and a folder both raise ErroArquivo instead of returning a code.
    EXPECT_THROW(VerificaArquivo(pasta.caminho() / "ausente.txt", 5, {}, true, true), ErroArquivo);
    std::string separador;
    EXPECT_THROW(VerificaArquivoCSV(pasta.caminho(), {"a"}, separador, true, true), ErroArquivo);  // a folder
}

TEST(VerificaArquivo, LixoBinarioNaoDerruba) {
    // 37 is odd, so b*37 mod 256 runs through every byte value once per round. The 16384 bytes
    // therefore hold every value, including NUL, CR and LF, 64 times.
    std::string lixo;
    for (int volta = 0; volta < 64; ++volta)
        for (int b = 0; b < 256; ++b) lixo += static_cast<char>((b * 37 + volta) & 0xFF);
    PastaTemporaria pasta;
    const auto arquivo = pasta.Arquivo("lixo.bin", lixo);
    // However mangled the input is, the result must be a refusal carrying exactly one message.
    const auto r = VerificaArquivo(arquivo, 80, [](std::string_view) { return -1; }, true, true);
    EXPECT_EQ(r.codigo, -1);
    ASSERT_EQ(r.mensagens.size(), 1u);
    std::string separador;
    const auto csv = VerificaArquivoCSV(arquivo, {"a", "b"}, separador, true, true);
    EXPECT_EQ(csv.codigo, -1);
    EXPECT_EQ(csv.mensagens.size(), 1u);
}

TEST(VerificaArquivoCSV, CabecalhoSeparadorEContagem) {
    struct Caso {
        const char* nome;
        std::string conteudo;
        std::string separadorLembrado;
        bool leTudo;
        int codigo;
        std::int64_t linhas;
        std::string separadorDepois;
        Mensagens mensagens;
    };
    const std::vector<std::string> esperados{"a", "b", "c"};
    const std::string quantidade = "A quantidade de campos do arquivo (";
    // The separator found is written back even when the header is refused, and stays empty when
    // none is found. A remembered separator is used instead of detection: "|" on "a;b;c" yields 1
    // field. Fields are trimmed, a trailing separator is ignored, and ";" wins over "|". Without a
    // full read an accepted file gives code 0. The header bytes are read as Windows-1252, so
    // \xC3\xA7 becomes two characters, shown here in UTF-8.
    const Caso casos[] = {
        {"aceito", "a;b;c\r\n1;2;3\r\n4;5;6", "", true, 5, 3, ";", {}},
        {"aceito sem leitura", "a;b;c\r\n1;2;3\r\n", "", false, 0, 0, ";", {}},
        {"so o cabecalho", "a;b;c", "", true, 5, 1, ";", {}},
        {"separador final", "a;b;c;\n", "", true, 5, 1, ";", {}},
        {"espacos em volta", " a ; b ;c \n", "", true, 5, 1, ";", {}},
        {"barra vertical", "a|b|c\n1|2|3\n", "", true, 5, 2, "|", {}},
        {"tab", "a\tb\tc\n", "", true, 5, 1, "\t", {}},
        {"caixa diferente", "A;b;c\n", "", true, -1, 0, ";",
         {"Divergência na definição de campos: \nLeiaute: a\nArquivo: A"}},
        {"campo a menos", "a;b\n", "", true, -1, 0, ";",
         {quantidade + "2) é diferente da quantidade esperada (3)\nObs: caracter separador identificado: ;"}},
        {"ponto e virgula vence a barra", "a|x;b;c\n", "", true, -1, 0, ";",
         {"Divergência na definição de campos: \nLeiaute: a\nArquivo: a|x"}},
        {"sem separador", "abc\n", "", true, -1, 0, "",
         {"Não foi identificada a existência de caracter separador válido na primeira linha do arquivo!"}},
        {"separador lembrado manda", "a;b;c\n", "|", true, -1, 0, "|",
         {quantidade + "1) é diferente da quantidade esperada (3)\nObs: caracter separador identificado: |"}},
        {"separador lembrado aceito", "a|b|c\n", "|", true, 5, 1, "|", {}},
        {"vazio", "", "", true, -1, 0, "", {"O arquivo está vazio!"}},
        {"comeca com quebra", "\na;b;c\n", "", true, -1, 0, "", {"A primeira linha do arquivo é inválida!"}},
        {"utf-8 nao e o texto do arquivo", "a;b;\xC3\xA7\n", "", true, -1, 0, ";",
         {"Divergência na definição de campos: \nLeiaute: c\nArquivo: \xC3\x83\xC2\xA7"}},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        const auto arquivo = pasta.Arquivo("a.csv", c.conteudo);
        // Reset before each run, because the call overwrites the separator.
        std::string separador = c.separadorLembrado;
        const auto r = VerificaArquivoCSV(arquivo, esperados, separador, true, c.leTudo);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome;
        EXPECT_EQ(r.quantidadeLinhas, c.linhas) << c.nome;
        EXPECT_EQ(separador, c.separadorDepois) << c.nome;
        EXPECT_EQ(r.mensagens, c.mensagens) << c.nome;

        separador = c.separadorLembrado;
        const auto s = VerificaArquivoCSV(arquivo, esperados, separador, false, c.leTudo);
        EXPECT_EQ(s.codigo, c.codigo) << c.nome;
        // With messages off the CSV check reports nothing, unlike the text check, which keeps the
        // invalid-character message.
        EXPECT_TRUE(s.mensagens.empty()) << c.nome;
    }
}

TEST(VerificaArquivoCSV, NomesEmCp1252ConferemComOsDoLeiaute) {
    PastaTemporaria pasta;
    // The header is in Windows-1252 bytes while the layout names are UTF-8 literals, so the names
    // must match across the two encodings.
    const auto arquivo = pasta.Arquivo("a.csv", "Descri\xE7\xE3o;Contribui\xE7\xE3o\r\n");
    std::string separador;
    const auto r = VerificaArquivoCSV(arquivo, {"Descrição", "Contribuição"}, separador, true, true);
    EXPECT_EQ(r.codigo, 5);
    EXPECT_TRUE(r.mensagens.empty());
}

// The preference order is ";" then "|" then tab. A comma is not accepted, and an empty line gives
// an empty separator.
TEST(IdentificaSeparadorCSV, OrdemDePreferencia) {
    EXPECT_EQ(IdentificaSeparadorCSV("a|b;c\td"), ";");
    EXPECT_EQ(IdentificaSeparadorCSV("a|b\tc"), "|");
    EXPECT_EQ(IdentificaSeparadorCSV("a\tb"), "\t");
    EXPECT_EQ(IdentificaSeparadorCSV("a,b"), "");
    EXPECT_EQ(IdentificaSeparadorCSV(""), "");
}
