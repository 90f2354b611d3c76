/*
 * Checks the CRC-32 of files and streams, the chained CRC-32 that links line controls, the MD5 of
 * texts and of files read in blocks with a progress callback, and the conversion of a 32-digit
 * hexadecimal hash into 16 bytes. CRC-32 comes in two forms: '$' followed by eight upper-case hex
 * digits, and ten zero-padded decimal digits. Files are written into a PastaTemporaria per test.
 */
#include "common/CalculaCRC32Arquivo.h"
#include "common/LeituraArquivo.h"
#include "PastaTemporaria.h"
#include "common/UnitUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace zot;
using zot::teste::PastaTemporaria;

namespace {

// Returns `vezes` copies of the 256 byte values in order, 256 × vezes bytes: 4 gives 1024 and 5000
// gives 1,280,000.
std::string BytesRepetidos(int vezes) {
    std::string s;
    for (int v = 0; v < vezes; ++v)
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

}  // namespace

TEST(CRC32Arquivo, ValoresConhecidos) {
    struct Caso { const char* nome; std::string conteudo; const char* hex; const char* decimal; };
    // "123456789" gives the well-known CRC-32 check value, and its decimal form 3421780262 is the
    // same number as $CBF43926.
    const Caso casos[] = {
        {"vazio", "", "$00000000", "0000000000"},
        {"digitos", "123456789", "$CBF43926", "3421780262"},
        // 1024 bytes: a multiple of every block size, ends on an empty read.
        {"multiplo de 256", BytesRepetidos(4), "$B70B4C26", "3070970918"},
        {"zeros", std::string(512, '\0'), "$B2AA7578", "2997515640"},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto arquivo = pasta.Arquivo(c.nome, c.conteudo);
        EXPECT_EQ(CRC32HexArquivo(arquivo), c.hex);
        EXPECT_EQ(CRC32DecimalArquivo(arquivo), c.decimal);
        std::istringstream fluxo(c.conteudo);
        // A count of 0 gives the CRC of everything left in the stream, which must match the file
        // forms above.
        EXPECT_EQ(CRC32DecimalFluxo(fluxo, 0), c.decimal);
    }
}

TEST(CRC32Arquivo, ArquivoAusenteLevantaErro) {
    PastaTemporaria pasta;
    EXPECT_THROW(CRC32HexArquivo(pasta.caminho() / "nao-existe"), ErroArquivo);
    EXPECT_THROW(MD5Arquivo(pasta.caminho() / "nao-existe"), ErroArquivo);
}

TEST(CRC32DecimalFluxo, LeDaPosicaoAtualExatamenteAQuantidade) {
    std::istringstream fluxo("xx123456789<envelope>");
    // Skipping the two leading bytes makes the CRC cover only the nine digits, and the read must
    // leave the stream at 2 + 9 = 11, where the following data starts.
    fluxo.seekg(2);
    EXPECT_EQ(CRC32DecimalFluxo(fluxo, 9), "3421780262");
    EXPECT_EQ(fluxo.tellg(), 11);  // stops right before what follows

    std::istringstream curto("12345");
    // A stream shorter than the count asked for is an error, not a CRC of whatever was there.
    EXPECT_THROW(CRC32DecimalFluxo(curto, 9), ErroArquivo);
}

TEST(CRC32Encadeado, EncadeiaComoOsControlesDeUmArquivo) {
    // Each line's control seeds the next; the first seed is "0".
    struct Passo { std::string linha; const char* esperado; };
    const Passo passos[] = {
        {"0000|ZOT|linha um", "2883903168"},
        {"0001|segunda linha", "2661909698"},
        {"", "2661909698"},  // nothing to add keeps the register
    };
    // Each returned control, as decimal text, is the seed for the next line.
    std::string semente = "0";
    for (const auto& p : passos) {
        semente = CRC32Encadeado(p.linha, semente);
        EXPECT_EQ(semente, p.esperado) << p.linha;
    }
}

TEST(CRC32Encadeado, SementeUsaOs32BitsBaixos) {
    // After the cut to 32 bits the seed is 0, which gives the plain check value, so chaining from
    // "0" is the ordinary CRC-32.
    EXPECT_EQ(CRC32Encadeado("123456789", "4294967296"), "3421780262");  // 2^32: low bits 0
    EXPECT_EQ(CRC32Encadeado("abc", "12345"), "3252201774");
    // The seed must be decimal digits only, so a letter or an empty seed throws invalid_argument.
    EXPECT_THROW(CRC32Encadeado("abc", "12a"), std::invalid_argument);
    EXPECT_THROW(CRC32Encadeado("abc", ""), std::invalid_argument);
}

TEST(MD5, SuiteDaRfc1321) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    PastaTemporaria pasta;
    for (const auto& [texto, md5] : casos) {
        EXPECT_EQ(MD5Texto(texto), md5) << texto;
        // The digest of a file must equal the digest of the same text held in memory, for every
        // string of the suite.
        EXPECT_EQ(MD5Arquivo(pasta.Arquivo("f", texto)), md5) << texto;
    }
}

TEST(MD5, ArquivoMaiorQueUmBlocoDeLeitura) {
    PastaTemporaria pasta;
    const std::string conteudo = BytesRepetidos(5000);  // 1.28 MB, crosses the 1 MiB block
    EXPECT_EQ(MD5Arquivo(pasta.Arquivo("grande", conteudo)), "4b7fc6acd4f7b48d23e38ebf35ed28af");
    EXPECT_EQ(MD5Texto(conteudo), "4b7fc6acd4f7b48d23e38ebf35ed28af");
}

// A long reading tells how far it got after each block and stops when asked.
TEST(MD5, ArquivoLidoEmBlocosAvisaEPodeParar) {
    PastaTemporaria pasta;
    const std::filesystem::path grande = pasta.Arquivo("grande", BytesRepetidos(5000));
    std::vector<std::uint64_t> avisos;
    EXPECT_EQ(MD5Arquivo(grande, [&](std::uint64_t lidos) { avisos.push_back(lidos); return true; }),
              "4b7fc6acd4f7b48d23e38ebf35ed28af");
    // There is one notice per block with the running byte count: 1048576 after the first 1 MiB
    // block, then 1280000 at the end of the file.
    EXPECT_EQ(avisos, (std::vector<std::uint64_t>{1048576, 1280000}));

    avisos.clear();
    // A callback that returns false stops the reading after that block, and the result is an empty
    // string instead of a digest.
    EXPECT_EQ(MD5Arquivo(grande, [&](std::uint64_t lidos) { avisos.push_back(lidos); return false; }), "");
    EXPECT_EQ(avisos, (std::vector<std::uint64_t>{1048576}));
    // A missing file still throws ErroArquivo instead of giving an empty string.
    EXPECT_THROW(MD5Arquivo(pasta.caminho() / "nao-existe", [](std::uint64_t) { return true; }), ErroArquivo);
}

TEST(HashHexParaBytes, ConverteOuRecusa) {
    // Upper- and lower-case hex digits are both accepted, and each pair of digits gives one byte
    // in order.
    const std::string bytes = HashHexParaBytes("00ffAB0102030405060708090a0B0c0D");
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xAB);
    EXPECT_EQ(static_cast<unsigned char>(bytes[15]), 0x0D);

    // 31 digits, 33 digits and an empty string are all refused with the same message, and
    // ADD_FAILURE marks a case that was accepted.
    for (const std::string& errado : {std::string(31, '0'), std::string(33, '0'), std::string()}) {
        try {
            HashHexParaBytes(errado);
            ADD_FAILURE() << "aceitou " << errado.size() << " caracteres";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "O valor passado como parâmetro não é um hash hexadecimal válido!");
        }
    }
    // The right length with a non-hex digit is refused too.
    EXPECT_THROW(HashHexParaBytes("0g" + std::string(30, '0')), std::invalid_argument);
}
