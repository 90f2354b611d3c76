// The exported functions as a caller uses them: handles, keys, buffers,
// base64 values, null arguments and unloading the library.
#include "BibliotecaTreloEnv.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using zot::teste::BibliotecaTreloEnv;

namespace {

using FuncoesEnvelope = BibliotecaTreloEnv;

}  // namespace

TEST_F(FuncoesEnvelope, ArquivoSemEnvelopeDaHandleSemValores) {
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    // A file with data but no envelope still gets a positive handle.
    const intptr_t h = Abrir(1, arquivo.c_str());
    ASSERT_GT(h, 0);
    // -1 means no envelope region was found.
    EXPECT_EQ(GetTamanhoEnvelope(h), -1);
    for (const auto& [chave, valor] : ValoresCompletos()) EXPECT_EQ(Valor(h, chave), std::nullopt) << chave;
    // A second Abrir on the same file gives a different handle.
    EXPECT_NE(Abrir(1, arquivo.c_str()), h) << "every Abrir gives a new handle";
}

TEST_F(FuncoesEnvelope, ChavesSemCaixaEValorVazioRemove) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = Abrir(1, arquivo.c_str());
    // Keys ignore case, so "NI", "Ni", "ni" and "nI" all name the same entry.
    ASSERT_EQ(SetValor(h, "NI", "123"), 0);
    EXPECT_EQ(Valor(h, "ni"), "123");
    ASSERT_EQ(SetValor(h, "Ni", "456"), 0);
    EXPECT_EQ(Valor(h, "nI"), "456");
    // Setting an empty value removes the key instead of storing an empty string.
    ASSERT_EQ(SetValor(h, "ni", ""), 0);
    EXPECT_EQ(Valor(h, "NI"), std::nullopt);

    // The additional data are a map of their own.
    ASSERT_EQ(SetValorAdicional(h, "Codigo", "7"), 0);
    char buffer[8];
    // Lookups of additional data also ignore case.
    ASSERT_EQ(GetValorAdicional(h, "CODIGO", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "7");
    // An additional key is not visible through GetValor.
    EXPECT_EQ(Valor(h, "codigo"), std::nullopt);
    ASSERT_EQ(SetValorAdicional(h, "codigo", ""), 0);
    EXPECT_EQ(GetValorAdicional(h, "codigo", buffer, sizeof buffer), TRELOENV_CHAVE_AUSENTE);
}

TEST_F(FuncoesEnvelope, GetValorRespeitaOTamanhoDoBuffer) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = Abrir(1, arquivo.c_str());
    // The value has 15 digits, so it needs 16 bytes with its terminating NUL.
    SetValor(h, "controle_ofz", "123456789012345");

    struct Caso { int32_t tamanho; const char* esperado; };
    // A buffer of 11 gets 10 digits plus the NUL, 2 gets one digit, 1 gets only the NUL, and 16
    // holds the whole value. Truncation still answers 0.
    for (const Caso c : {Caso{11, "1234567890"}, Caso{2, "1"}, Caso{1, ""}, Caso{16, "123456789012345"}}) {
        SCOPED_TRACE(c.tamanho);
        std::string buffer(20, 'X');
        ASSERT_EQ(GetValor(h, "controle_ofz", buffer.data(), c.tamanho), 0);
        std::string esperado(c.esperado);
        // Every byte after the copied text up to `tamanho` must be NUL.
        esperado.resize(static_cast<std::size_t>(c.tamanho), '\0');  // the whole buffer is zeroed first
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(c.tamanho)), esperado);
        // Nothing past the given size is written.
        EXPECT_EQ(buffer.substr(static_cast<std::size_t>(c.tamanho)), std::string(20 - c.tamanho, 'X'));
    }

    std::string buffer(20, 'X');
    EXPECT_EQ(GetValor(h, "ausente", buffer.data(), 20), TRELOENV_CHAVE_AUSENTE);
    // A size of 0 or below is refused, even though the key exists.
    EXPECT_EQ(GetValor(h, "controle_ofz", buffer.data(), 0), TRELOENV_BUFFER_PEQUENO);
    EXPECT_EQ(GetValor(h, "controle_ofz", buffer.data(), -5), TRELOENV_BUFFER_PEQUENO);
    // None of the three failing calls wrote to the buffer.
    EXPECT_EQ(buffer, std::string(20, 'X')) << "untouched on failure";
}

TEST_F(FuncoesEnvelope, ValoresEmBase64) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = Abrir(1, arquivo.c_str());
    // These 16 bytes must encode to the hash_arquivo value used in ValoresCompletos.
    const unsigned char md5[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                   0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    // SetValorB64 stores the base64 text of the bytes as the key's value.
    ASSERT_EQ(SetValorB64(h, "hash_arquivo", md5, 16), 0);
    EXPECT_EQ(Valor(h, "hash_arquivo"), "kAFQmDzST7DWlj99KOF/cg==");

    unsigned char lidos[20];
    std::memset(lidos, 0xEE, sizeof lidos);
    // A 20-byte buffer receives the 16 decoded bytes, and the key is matched without regard to
    // case.
    ASSERT_EQ(GetValorB64(h, "HASH_ARQUIVO", lidos, sizeof lidos), 0);
    EXPECT_EQ(std::memcmp(lidos, md5, 16), 0);
    EXPECT_EQ(lidos[16], 0xEE) << "the buffer is not cleared past the bytes decoded";

    std::memset(lidos, 0xEE, sizeof lidos);
    // A buffer of 5 truncates the output without an error.
    ASSERT_EQ(GetValorB64(h, "hash_arquivo", lidos, 5), 0);
    EXPECT_EQ(std::memcmp(lidos, md5, 5), 0);
    EXPECT_EQ(lidos[5], 0xEE) << "at most the buffer's size";

    // Decoding stops at the first character outside the alphabet.
    SetValor(h, "b64", "QUJD*REVG");
    // Zeroing the buffer lets the decoded bytes be read as a C string.
    std::memset(lidos, 0, sizeof lidos);
    // "QUJD" decodes to "ABC", and the '*' ends decoding.
    ASSERT_EQ(GetValorB64(h, "b64", lidos, sizeof lidos), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(lidos), "ABC");
    SetValor(h, "b64", "QUI=QUJD");
    std::memset(lidos, 0, sizeof lidos);
    // The '=' padding also ends decoding, so the "QUJD" after it is ignored.
    ASSERT_EQ(GetValorB64(h, "b64", lidos, sizeof lidos), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(lidos), "AB");

    EXPECT_EQ(GetValorB64(h, "ausente", lidos, sizeof lidos), TRELOENV_CHAVE_AUSENTE);
    ASSERT_EQ(SetValorB64(h, "hash_arquivo", md5, 0), 0);
    EXPECT_EQ(Valor(h, "hash_arquivo"), std::nullopt) << "a count of 0 removes the key";
    // A negative count removes the key even with a null pointer, while a null pointer with count 4
    // is refused as a null argument.
    ASSERT_EQ(SetValorB64(h, "b64", nullptr, -1), 0);
    EXPECT_EQ(Valor(h, "b64"), std::nullopt);
}

TEST_F(FuncoesEnvelope, LimparApagaValoresMasNaoOsAdicionais) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = AbreCompleto(arquivo);
    SetValorAdicional(h, "extra", "1");
    // Limpar succeeds on a handle with values and additional data.
    ASSERT_EQ(Limpar(h), 0);
    for (const auto& [chave, valor] : ValoresCompletos()) EXPECT_EQ(Valor(h, chave), std::nullopt) << chave;
    char buffer[4];
    // The additional entry "extra" is still there after Limpar.
    EXPECT_EQ(GetValorAdicional(h, "extra", buffer, sizeof buffer), 0);
}

TEST_F(FuncoesEnvelope, ObterEnvelopeExigeEspacoParaONulo) {
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    std::vector<char> grande(4096);
    // The large buffer holds the whole envelope text, so it can be captured here to measure it.
    ASSERT_EQ(ObterEnvelope(AbreCompleto(arquivo), grande.data(), static_cast<int32_t>(grande.size())), 0);
    // The text is read up to its terminating NUL.
    const std::string texto = grande.data();

    std::vector<char> justo(texto.size() + 1, 'X');
    intptr_t h = AbreCompleto(arquivo);
    // A buffer exactly as long as the text leaves no room for the NUL, so the call fails and
    // writes nothing.
    EXPECT_EQ(ObterEnvelope(h, justo.data(), static_cast<int32_t>(texto.size())), TRELOENV_BUFFER_PEQUENO);
    EXPECT_EQ(justo, std::vector<char>(texto.size() + 1, 'X'));
    EXPECT_EQ(GetTamanhoEnvelope(h), TRELOENV_HANDLE_INVALIDO) << "closed even when it fails";

    h = AbreCompleto(arquivo);
    // One more byte is enough for the text and its NUL.
    ASSERT_EQ(ObterEnvelope(h, justo.data(), static_cast<int32_t>(justo.size())), 0);
    EXPECT_EQ(std::string(justo.data()), texto);
    EXPECT_EQ(GetTamanhoEnvelope(h), TRELOENV_HANDLE_INVALIDO);
    // ObterEnvelope returns the text without writing it to the file.
    EXPECT_EQ(LeArquivo(arquivo), "dados\n");
}

TEST_F(FuncoesEnvelope, HandlesQueNaoSaoEnvelopesAbertos) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t fechado = AbreCompleto(arquivo);
    // A successful SalvarEnvelope closes the handle, so `fechado` is no longer open.
    ASSERT_EQ(SalvarEnvelope(fechado), 0);
    const intptr_t aberto = Abrir(1, arquivo.c_str());

    char buffer[64];
    unsigned char bytes[4] = {1, 2, 3, 4};
    int32_t quantidade = 0;
    std::vector<char> nomes(64 * 32), valores(64 * 256);
    // Zero, negative, closed, never-issued and pointer-like values are all refused by every
    // function.
    for (const intptr_t h : {intptr_t{0}, intptr_t{-1}, fechado, aberto + 1000, reinterpret_cast<intptr_t>(&buffer)}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(GetTamanhoEnvelope(h), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(SetValor(h, "ni", "1"), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(GetValor(h, "ni", buffer, sizeof buffer), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(SetValorB64(h, "ni", bytes, 4), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(GetValorB64(h, "ni", bytes, 4), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(SetValorAdicional(h, "ni", "1"), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(GetValorAdicional(h, "ni", buffer, sizeof buffer), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(Limpar(h), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(ObterEnvelope(h, buffer, sizeof buffer), TRELOENV_HANDLE_INVALIDO);
        EXPECT_EQ(SalvarEnvelope(h), TRELOENV_HANDLE_INVALIDO);
    }

    // LimparTodos closes every handle still open.
    LimparTodos();
    EXPECT_EQ(GetTamanhoEnvelope(aberto), TRELOENV_HANDLE_INVALIDO);
    // The new handle is larger than any handle issued before.
    EXPECT_GT(Abrir(1, arquivo.c_str()), aberto) << "handles are never reused";
}

// LimparTodos from one thread while others are at work on their handles:
// a call already holding its envelope finishes with it, later calls answer
// -2; nothing is freed under a user (the sanitizers would tell).
TEST_F(FuncoesEnvelope, LimparTodosEnquantoOutrasThreadsUsamSeusHandles) {
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    // The 4096-byte value is much larger than the 8-byte GetValor buffer, and truncation still
    // answers success.
    const std::string valor(4096, 'v');
    constexpr int kThreads = 4, kAberturas = 200, kUsos = 50;
    // Counts the threads still running; the main loop below stops clearing when this reaches zero.
    std::atomic<int> trabalhando{kThreads};
    std::atomic<int> inesperados{0};
    auto usa = [&] {
        for (int i = 0; i < kAberturas; ++i) {
            const intptr_t h = Abrir(1, arquivo.c_str());
            for (int k = 0; k < kUsos; ++k) {
                char buffer[8];
                char nomes[64 * 32], valores[64 * 256];
                int32_t quantos = 0;
                // Once LimparTodos has closed h, each call may answer the invalid-handle code. Any
                // other code counts as unexpected.
                const int32_t r[] = {SetValor(h, "nome", valor.c_str()), SetValorAdicional(h, "obs", valor.c_str()),
                                     GetValor(h, "nome", buffer, sizeof buffer),
                                     GetValoresAdicionais(h, nomes, valores, &quantos), Limpar(h)};
                for (const int32_t resultado : r)
                    if (resultado != TRELOENV_SUCESSO && resultado != TRELOENV_HANDLE_INVALIDO) ++inesperados;
            }
        }
        // A thread decrements the count only after its last call.
        --trabalhando;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(usa);
    // The main thread keeps closing all handles for as long as any worker runs.
    while (trabalhando > 0) {
        LimparTodos();
        std::this_thread::yield();
    }
    // All workers are joined before the count of unexpected results is checked.
    for (auto& t : threads) t.join();
    EXPECT_EQ(inesperados, 0);

    // Every handle is closed now; the library goes on as before.
    LimparTodos();
    const intptr_t h = Abrir(1, arquivo.c_str());
    // After LimparTodos, a new handle works normally.
    EXPECT_EQ(SetValor(h, "ni", "1"), TRELOENV_SUCESSO);
    EXPECT_EQ(Valor(h, "ni"), "1");
}

TEST_F(FuncoesEnvelope, ArgumentosNulosDaoErroSemQuebrar) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = Abrir(1, arquivo.c_str());
    SetValor(h, "ni", "1");
    char buffer[8];
    unsigned char bytes[4] = {};
    int32_t quantidade = 0;
    std::vector<char> nomes(64 * 32), valores(64 * 256);

    // A null path is refused even though any path, existing or not, gets a handle.
    EXPECT_EQ(Abrir(1, nullptr), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(TemEnvelope(nullptr), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValor(h, nullptr, "1"), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValor(h, "ni", nullptr), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValor(h, nullptr, buffer, sizeof buffer), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValor(h, "ni", nullptr, 8), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValorB64(h, nullptr, bytes, 4), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValorB64(h, "ni", nullptr, 4), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValorB64(h, nullptr, bytes, 4), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValorB64(h, "ni", nullptr, 4), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValorAdicional(h, nullptr, "1"), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(SetValorAdicional(h, "a", nullptr), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValorAdicional(h, nullptr, buffer, sizeof buffer), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValorAdicional(h, "a", nullptr, 8), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValoresAdicionais(h, nullptr, valores.data(), &quantidade), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValoresAdicionais(h, nomes.data(), nullptr, &quantidade), TRELOENV_ARGUMENTO_NULO);
    EXPECT_EQ(GetValoresAdicionais(h, nomes.data(), valores.data(), nullptr), TRELOENV_ARGUMENTO_NULO);
    // None of the refused calls changed the value stored for "ni".
    EXPECT_EQ(Valor(h, "ni"), "1") << "nothing changed";
    // A null output buffer is refused as well.
    EXPECT_EQ(ObterEnvelope(h, nullptr, 100), TRELOENV_ARGUMENTO_NULO);
}

// Unloading the library frees every envelope left open (the leak checker of
// the test build would report them) and really unloads it.
TEST_F(FuncoesEnvelope, DescarregarABibliotecaFechaOsEnvelopes) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    // One save gives the file an envelope for the handles below to load.
    ASSERT_EQ(SalvarEnvelope(AbreCompleto(arquivo)), 0);
    for (int i = 0; i < 5; ++i) {
        const intptr_t h = Abrir(1, arquivo.c_str());
        // Five handles are left open on purpose, each with additional data.
        SetValorAdicional(h, "aberto", "sim");
    }
    // dlclose must succeed, and unloading runs the library's clean-up on the open envelopes.
    ASSERT_EQ(dlclose(biblioteca_), 0);
    // Cleared so that TearDown does not call dlclose a second time.
    biblioteca_ = nullptr;
    // With RTLD_NOLOAD, dlopen returns null only when the library is no longer loaded.
    EXPECT_EQ(dlopen(ZOT_TRELOENV_SO, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stays loaded";
}
