// The stand-ins of the authority's software: selvik32's VA5 and the
// transmission program libkorvo21.so, installed by its installer into the
// test's folder and loaded as the program loads it.
#include "DeclaracaoTeste.h"
#include "common/Codificacao.h"
#include "korvo21.h"
#include "selvik32.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <fstream>
#include <functional>

namespace zot::teste {
namespace {

// The value the stand-in gives for these inputs, computed here on its own
// with the stand-ins' default key.
std::string AutenticacaoEsperada(const std::string& mensagem) {
    const std::string chave = "substituto-trelix: chave local de autenticacao";
    unsigned char resumo[32];
    unsigned int n = 0;
    HMAC(EVP_sha256(), chave.data(), static_cast<int>(chave.size()),
         reinterpret_cast<const unsigned char*>(mensagem.data()), mensagem.size(), resumo, &n);
    unsigned long long numero = 0;
    // The first 8 bytes of the HMAC-SHA256 digest are read big-endian into one 64-bit number; for
    // example, bytes 00 00 00 00 00 00 01 02 give 258.
    for (int i = 0; i < 8; ++i) numero = (numero << 8) | resumo[i];
    char t[16];
    // Reducing modulo 10^10 and zero-padding gives exactly ten digits, so 258 becomes
    // "0000000258"; the 16-byte buffer holds those ten digits and the terminator.
    std::snprintf(t, sizeof t, "%010llu", numero % 10000000000ULL);
    return t;
}

TEST(VA5, AceitaSoOValorEmitidoParaAquelesDados) {
    // Clearing the variable makes both this computation and VA5 use the default key.
    unsetenv("TRELIX_CHAVE_AUTENTICACAO");
    // The message joins the CNPJ, the control and 15/02/2023 10:30:00 written as DDMMYYYYHHMMSS;
    // each case passes these same date and time fields to VA5, with only the second varying.
    const std::string bom = AutenticacaoEsperada("12345678000195|0123456789|15022023103000");
    std::string forjado = bom;
    // Only the tenth digit changes, with 9 wrapping to 0, so the forged value keeps its length and
    // differs from the good one in a single place.
    forjado[9] = forjado[9] == '9' ? '0' : static_cast<char>(forjado[9] + 1);
    struct Caso {
        const char* nome;
        std::string autenticacao, cnpj, controle;
        int segundo;
        bool aceito;
    } casos[] = {
        {"o valor emitido", bom, "12345678000195", "0123456789", 0, true},
        {"um dígito trocado", forjado, "12345678000195", "0123456789", 0, false},
        {"outro CNPJ", bom, "11222333000181", "0123456789", 0, false},
        {"outro controle", bom, "12345678000195", "0123456780", 0, false},
        {"outro segundo", bom, "12345678000195", "0123456789", 1, false},
        {"curto demais", bom.substr(0, 9), "12345678000195", "0123456789", 0, false},
    };
    // Each case changes one input from the computed value, so only the first may be accepted; any
    // nonzero return counts as acceptance.
    for (const auto& c : casos)
        EXPECT_EQ(VA5(c.autenticacao.c_str(), c.cnpj.c_str(), c.controle.c_str(), 15, 2, 2023, 10, 30, c.segundo) != 0,
                  c.aceito)
            << c.nome;
    // A null authentication must be refused with 0, like a wrong one.
    EXPECT_EQ(VA5(nullptr, "12345678000195", "0123456789", 15, 2, 2023, 10, 30, 0), 0);

    // Another key shared by the stand-ins: the value of the default key no longer holds.
    setenv("TRELIX_CHAVE_AUTENTICACAO", "outra chave", 1);
    // A value that was valid under the default key must now be refused, so VA5 takes the key from
    // the environment variable set after the earlier calls.
    EXPECT_EQ(VA5(bom.c_str(), "12345678000195", "0123456789", 15, 2, 2023, 10, 30, 0), 0);
    // The variable is restored so the tests that follow see the default key.
    unsetenv("TRELIX_CHAVE_AUTENTICACAO");
}

class Korvo21 : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is cleared before loading, so the library runs with the default key that
        // VA5 also assumes.
        unsetenv("TRELIX_CHAVE_AUTENTICACAO");
        // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here with
        // dlerror's text instead of at the first call.
        biblioteca_ = dlopen(trelix_.biblioteca().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(biblioteca_, nullptr) << dlerror();
        // The pointer's type comes from the header's declaration, so the call below follows any
        // change to that signature.
        envia_ = reinterpret_cast<decltype(&::EnviarDeclaracaoEx)>(dlsym(biblioteca_, "EnviarDeclaracaoEx"));
        ASSERT_NE(envia_, nullptr);
    }
    void TearDown() override {
        // The handle may be null when an ASSERT in SetUp stopped it early.
        if (biblioteca_) dlclose(biblioteca_);
    }

    int Envia(const std::filesystem::path& arquivo) {
        std::array<char, 1024> caminho{};
        // The path goes into a zeroed buffer of 1024 characters, copying at most 1023, so the
        // terminator is always left in place.
        arquivo.string().copy(caminho.data(), caminho.size() - 1);
        // Clearing the buffer makes Mensagem read only this call's text.
        mensagem_.fill('\0');
        std::array<char, 128> autenticacao{};
        return envia_(nullptr, caminho.data(), 1, mensagem_.data(), autenticacao.data(), nullptr);
    }
    // The message is converted from CP1252 so that searches with UTF-8 literals such as "período"
    // can match.
    std::string Mensagem() const { return Cp1252ParaUtf8(mensagem_.data()); }
    static std::vector<std::string> Linhas(const std::filesystem::path& arquivo) {
        std::vector<std::string> linhas;
        std::ifstream entrada(arquivo, std::ios::binary);
        // Binary mode keeps the CR of each CRLF line, which the receipt's length checks count.
        for (std::string l; std::getline(entrada, l);) linhas.push_back(l);
        return linhas;
    }

    PastaTemporaria pasta_;
    // Members initialise in declaration order, so pasta_ must stay declared above trelix_, which
    // installs into pasta_'s folder.
    TrelixInstalado trelix_{pasta_.caminho()};
    void* biblioteca_ = nullptr;
    decltype(&::EnviarDeclaracaoEx) envia_ = nullptr;
    std::array<char, 1024> mensagem_{};
};

TEST_F(Korvo21, RecebeOArquivoEGravaORecibo) {
    const auto arquivo = EscreveDeclaracao(pasta_.caminho() / "gravadas", {});
    ASSERT_EQ(Envia(arquivo), 0) << Mensagem();
    EXPECT_NE(Mensagem().find("recebido com sucesso"), std::string::npos) << Mensagem();

    const auto recibo = pasta_.caminho() / "gravadas" / "12345678000195-ZOT-01-202301-ORIGI.REC";
    const auto linhas = Linhas(recibo);
    ASSERT_EQ(linhas.size(), 3u);
    ASSERT_EQ(linhas[0].size(), 27u);   // 26 and CR
    ASSERT_EQ(linhas[1].size(), 132u);  // 131 and CR
    ASSERT_EQ(linhas[2].size(), 59u);   // 58 and CR
    EXPECT_EQ(linhas[0].substr(0, 16), "HC12345678000195");
    EXPECT_EQ(linhas[1].substr(0, 16), "RC12345678000195");
    EXPECT_EQ(linhas[2].substr(0, 16), "TC12345678000195");
    // Each line ends with a ten-character chained CRC over its own prefix, seeded with the
    // previous line's CRC; the header line starts the chain from "0".
    EXPECT_EQ(linhas[0].substr(16, 10), CRC32Encadeado(linhas[0].substr(0, 16), "0"));
    EXPECT_EQ(linhas[1].substr(121, 10), CRC32Encadeado(linhas[1].substr(0, 121), linhas[0].substr(16, 10)));
    EXPECT_EQ(linhas[2].substr(48, 10), CRC32Encadeado(linhas[2].substr(0, 48), linhas[1].substr(121, 10)));

    // The authentication value is what VA5 accepts for the file's control.
    const std::string& rc = linhas[1];
    // Offsets 16 to 29 of the receipt line hold day, month, year, hour, minute and second as
    // fixed-width decimals.
    const auto n = [&](std::size_t p, std::size_t l) { return std::stoi(rc.substr(p, l)); };
    char controle[11];
    // The control is read back from the sent file itself, so VA5 is checked against the
    // declaration's data and not only against the receipt.
    const intptr_t h = Abrir(1, arquivo.c_str());
    ASSERT_EQ(GetValor(h, "controle_ofz", controle, sizeof controle), 0);
    (void)ObterEnvelope(h, nullptr, 0);
    // The ten characters at offset 59 are the authentication, and VA5 must accept them for the
    // reception time recorded in the same line.
    EXPECT_NE(VA5(rc.substr(59, 10).c_str(), "12345678000195", controle, n(16, 2), n(18, 2), n(20, 4), n(24, 2),
                  n(26, 2), n(28, 2)),
              0);
}

TEST_F(Korvo21, RecusaOQueAAutoridadeRecusaria) {
    struct Caso {
        const char* nome;
        std::function<std::filesystem::path(const std::filesystem::path&)> prepara;
        const char* motivo;
    } casos[] = {
        {"um byte trocado antes do envelope",
         [](const std::filesystem::path& p) {
             auto a = EscreveDeclaracao(p, {});
             std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
             // Overwriting one byte keeps the file's size, so only the control value can reveal
             // the change.
             f.seekp(300);
             f.put('X');
             return a;
         },
         "valor de controle"},
        {"o envelope alterado",
         [](const std::filesystem::path& p) {
             auto a = EscreveDeclaracao(p, {});
             auto bytes = ConteudoArquivo(a);
             // Nine characters become "Papelarix", which changes the envelope's text while keeping
             // its length.
             bytes.replace(bytes.find("Papelaria Modelo Ltda\""), 9, "Papelarix");
             std::ofstream(a, std::ios::binary) << bytes;
             return a;
         },
         "envelope"},
        {"sem envelope",
         [](const std::filesystem::path& p) {
             auto a = EscreveDeclaracao(p, {});
             auto bytes = ConteudoArquivo(a);
             // Everything from the "<trelix " tag onward is cut off.
             std::ofstream(a, std::ios::binary) << bytes.substr(0, bytes.find("<trelix "));
             return a;
         },
         "envelope"},
        {"nome fora do padrão",
         [](const std::filesystem::path& p) {
             auto a = EscreveDeclaracao(p, {});
             std::filesystem::rename(a, p / "declaracao.dec");
             return p / "declaracao.dec";
         },
         "nome do arquivo"},
        {"nome de outro período",
         [](const std::filesystem::path& p) {
             auto a = EscreveDeclaracao(p, {});
             // The name is well formed, but its period 202302 differs from the 202301 that the
             // default declaration carries.
             const auto outro = p / "12345678000195-ZOT-01-202302-ORIGI.dec";
             std::filesystem::rename(a, outro);
             return outro;
         },
         "período"},
        {"retificadora com recibo de nenhuma declaração",
         [](const std::filesystem::path& p) {
             DadosDeclaracaoTeste d;
             d.reciboOriginal = "12345678901502235100000000";
             return EscreveDeclaracao(p, d);
         },
         "recibo da declaração retificada"},
    };
    for (const auto& c : casos) {
        // Each case gets its own subfolder, so the .REC check sees only that case's output.
        const auto pasta = pasta_.caminho() / c.nome;
        const auto arquivo = c.prepara(pasta);
        EXPECT_NE(Envia(arquivo), 0) << c.nome;
        EXPECT_NE(Mensagem().find(c.motivo), std::string::npos) << c.nome << ": " << Mensagem();
        EXPECT_TRUE(ListaArquivosPasta(pasta, "*.REC").empty()) << c.nome;
    }
}

TEST_F(Korvo21, OriginalSoUmaVezERetificadoraPeloReciboRecebido) {
    const auto original = EscreveDeclaracao(pasta_.caminho() / "a", {});
    ASSERT_EQ(Envia(original), 0) << Mensagem();
    const auto repetido = EscreveDeclaracao(pasta_.caminho() / "b", {});
    // The same declaration written to another folder is refused, so what was received is
    // remembered beyond the file's folder.
    EXPECT_NE(Envia(repetido), 0);
    EXPECT_NE(Mensagem().find("ORIGINAL deste estabelecimento/período já foi recebida"), std::string::npos)
        << Mensagem();

    // The receipt number of the original: its control, the day of reception
    // and its content, then the check digits (the program's matter).
    char controle[11];
    const intptr_t h = Abrir(1, original.c_str());
    ASSERT_EQ(GetValor(h, "controle_ofz", controle, sizeof controle), 0);
    (void)ObterEnvelope(h, nullptr, 0);
    const auto rc = Linhas(pasta_.caminho() / "a" / "12345678000195-ZOT-01-202301-ORIGI.REC")[1];
    // Day and month come from offset 16, plus the last two digits of the year; 15/02/2023 gives
    // "150223".
    const std::string dia = rc.substr(16, 4) + rc.substr(22, 2);
    DadosDeclaracaoTeste retificadora;
    // The receipt is the 10 control digits, then 6 of date, then "01", then 8 zeros, giving the 26
    // characters of a receipt number.
    retificadora.reciboOriginal = std::string(controle) + dia + "01" + "00000000";
    EXPECT_EQ(Envia(EscreveDeclaracao(pasta_.caminho() / "c", retificadora)), 0) << Mensagem();

    // Only the content digits differ, and that is enough for the receipt to be refused.
    retificadora.reciboOriginal = std::string(controle) + dia + "02" + "00000000";  // another content
    EXPECT_NE(Envia(EscreveDeclaracao(pasta_.caminho() / "d", retificadora)), 0);
}

}  // namespace
}  // namespace zot::teste
