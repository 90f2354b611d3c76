// The envelope at the end of a file: finding it, replacing it, and what
// happens to the file when writing fails.
#include "BibliotecaTreloEnv.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using zot::teste::BibliotecaTreloEnv;

namespace {

using ArquivoEnvelope = BibliotecaTreloEnv;

// Writes a file made of `antes`, then the envelope of ValoresCompletos with
// `nome`; returns the envelope text.
std::string GravaComEnvelope(BibliotecaTreloEnv& t, const std::filesystem::path& arquivo, const std::string& antes,
                             const std::string& nome = "Empresa Exemplo Ltda") {
    // Truncating first leaves only `antes` in the file, so no earlier envelope survives into the
    // envelope this helper writes.
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << antes;
    const intptr_t h = t.AbreCompleto(arquivo);
    // This replaces the "nome" that AbreCompleto set, so callers can make envelopes that differ
    // only in length.
    t.SetValor(h, "nome", nome.c_str());
    EXPECT_EQ(t.SalvarEnvelope(h), 0);
    const std::string conteudo = BibliotecaTreloEnv::LeArquivo(arquivo);
    // SalvarEnvelope must keep the bytes before the envelope intact, and everything after them is
    // returned as the envelope text.
    EXPECT_EQ(conteudo.substr(0, antes.size()), antes);
    return conteudo.substr(antes.size());
}

}  // namespace

TEST_F(ArquivoEnvelope, NovoEnvelopeSubstituiOAntigoNoLugar) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const std::string antes = "|0000|dados|\r\n|9999|fim|\r\n";
    // The first envelope carries the one-letter name "A", and its size is the baseline for the
    // size checks in the loop.
    const std::string primeiro = GravaComEnvelope(*this, arquivo, antes, "A");

    std::string anterior = "A";
    // The name first grows by 33 characters and then shrinks back to one, so both a larger and a
    // smaller replacement are written over an existing envelope.
    for (const std::string nome : {"Nome bem mais longo que o anterior", "B"}) {
        SCOPED_TRACE(nome);
        const intptr_t h = Abrir(1, arquivo.c_str());
        // The region reported for the envelope is everything after `antes`, which is the envelope
        // saved in the previous round.
        EXPECT_EQ(GetTamanhoEnvelope(h), static_cast<int32_t>(LeArquivo(arquivo).size() - antes.size()));
        EXPECT_EQ(Valor(h, "nome"), anterior);
        anterior = nome;
        // Limpar drops the values loaded from the old envelope, so only the values set below are
        // saved.
        Limpar(h);
        for (const auto& [chave, valor] : ValoresCompletos()) SetValor(h, chave.c_str(), valor.c_str());
        SetValor(h, "nome", nome.c_str());
        ASSERT_EQ(SalvarEnvelope(h), 0);
        const std::string conteudo = LeArquivo(arquivo);
        // The name is the only difference from the first envelope, whose name had one letter. "B"
        // therefore gives the first envelope's size again, and the long name adds 33 bytes. The
        // old envelope is overwritten, not kept after the new one.
        EXPECT_EQ(conteudo.size(), antes.size() + primeiro.size() + nome.size() - 1) << "grows only by the difference";
        EXPECT_EQ(conteudo.substr(0, antes.size()), antes);
        // A result of 0 means the new envelope is found at the end of the file and its seal checks
        // out.
        EXPECT_EQ(TemEnvelope(arquivo.c_str()), 0);
        // A new handle reads the file again, so the name comes from disk and not from h.
        EXPECT_EQ(Valor(Abrir(1, arquivo.c_str()), "nome"), nome);
    }
}

TEST_F(ArquivoEnvelope, BrancosAposOEnvelopeQuebramOSeloMasSaoSubstituidos) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const std::string envelope = GravaComEnvelope(*this, arquivo, "dados\n");
    // Four bytes (CR, LF, space, tab) now follow the closing tag.
    AcrescentaAoArquivo(arquivo, "\r\n \t");

    // The trailing blanks still let the envelope be found, but its seal no longer matches, so
    // TemEnvelope answers the invalid-seal code.
    EXPECT_EQ(TemEnvelope(arquivo.c_str()), TRELOENV_SELO_INVALIDO);
    const intptr_t h = Abrir(1, arquivo.c_str());
    // The region found runs to the end of the file, so it includes the 4 blanks.
    EXPECT_EQ(GetTamanhoEnvelope(h), static_cast<int32_t>(envelope.size() + 4));
    // With a failed seal, no value is loaded from the envelope.
    EXPECT_EQ(Valor(h, "ni"), std::nullopt);

    // The handle is still usable. Setting the values again and saving rewrites the whole region,
    // blanks included.
    for (const auto& [chave, valor] : ValoresCompletos()) SetValor(h, chave.c_str(), valor.c_str());
    ASSERT_EQ(SalvarEnvelope(h), 0);
    // The same values give the same envelope text, and the blanks are gone.
    EXPECT_EQ(LeArquivo(arquivo), "dados\n" + envelope);
}

TEST_F(ArquivoEnvelope, EnvelopeAlteradoNaoCarregaValoresMasOHandleServe) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const std::string envelope = GravaComEnvelope(*this, arquivo, "dados\n");
    std::string alterado = LeArquivo(arquivo);
    // "ZOX" has the same 5 bytes as "ZOT" with its quotes, so the length is unchanged and only the
    // seal breaks.
    alterado.replace(alterado.find("\"ZOT\""), 5, "\"ZOX\"");
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << alterado;

    EXPECT_EQ(TemEnvelope(arquivo.c_str()), TRELOENV_SELO_INVALIDO);
    const intptr_t h = Abrir(1, arquivo.c_str());
    // The size matches the original envelope because the replacement kept the length.
    EXPECT_EQ(GetTamanhoEnvelope(h), static_cast<int32_t>(envelope.size()));
    // No value at all is taken from an envelope whose seal fails.
    for (const auto& [chave, valor] : ValoresCompletos()) EXPECT_EQ(Valor(h, chave), std::nullopt) << chave;

    for (const auto& [chave, valor] : ValoresCompletos()) ASSERT_EQ(SetValor(h, chave.c_str(), valor.c_str()), 0);
    ASSERT_EQ(SalvarEnvelope(h), 0);
    // The values written are the same as before, so the rewritten envelope is byte for byte the
    // first one.
    EXPECT_EQ(LeArquivo(arquivo), "dados\n" + envelope);
}

TEST_F(ArquivoEnvelope, SoHaEnvelopeQuandoOArquivoTerminaComUm) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    // With nothing before it, the returned text is the whole file.
    const std::string envelope = GravaComEnvelope(*this, arquivo, "");
    const auto tamanho = [](const std::string& s) { return static_cast<int32_t>(s.size()); };
    struct Caso { const char* nome; std::string conteudo; int32_t esperado; int32_t tamanhoAchado; };
    // tamanhoAchado is what GetTamanhoEnvelope reports for the file: -1 when no region is found,
    // otherwise the region's byte count, even when TemEnvelope rejects it. In "nao e XML" the
    // region starts at "<trelix " after the 2 bytes "d\n", so 33 - 2 = 31. "marcador sem espaco"
    // shows that the marker needs a space after it.
    const Caso casos[] = {
        {"vazio", "", TRELOENV_SEM_ENVELOPE, -1},
        {"marcador nos dados", "linha <trelix com dados\n</trelix", TRELOENV_SEM_ENVELOPE, -1},
        {"algo depois do fechamento", envelope + "x", TRELOENV_SEM_ENVELOPE, -1},
        {"fechamento ausente", envelope.substr(0, envelope.size() - 1), TRELOENV_SEM_ENVELOPE, -1},
        {"marcador sem espaco", "<trelix>ok</trelix>", TRELOENV_SEM_ENVELOPE, -1},
        {"nao e XML", "d\n<trelix versao=\"1\"><a></trelix>", TRELOENV_XML_INVALIDO, 31},
        {"sem versao", "<trelix id=\"x\"></trelix>", TRELOENV_SEM_VERSAO, 24},
        {"sem selo", "<trelix versao=\"1\"></trelix>", TRELOENV_SELO_INVALIDO, 28},
        // Chunks are taken from the end at multiples of 1024 from the start of
        // the file, so this marker lies across two chunks.
        {"marcador entre dois blocos", std::string(1020, 'd') + envelope, 0, tamanho(envelope)},
        {"so o envelope", envelope, 0, tamanho(envelope)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // b.dec is rewritten for every case, so each case sees only its own content.
        const auto outro = pasta_.Arquivo("b.dec", c.conteudo);
        EXPECT_EQ(TemEnvelope(outro.c_str()), c.esperado);
        // The handle is used only to read the region size Abrir found.
        EXPECT_EQ(GetTamanhoEnvelope(Abrir(1, outro.c_str())), c.tamanhoAchado);
    }
}

// The envelope is looked for backwards: first the last (size mod 1024) bytes
// (1024 when the size is a multiple of 1024), then whole chunks of 1024 until
// 128 KiB were read. Blanks after the envelope keep it findable (its seal
// then fails: -7) and move its marker away from the end.
TEST_F(ArquivoEnvelope, MarcadorAMaisDe128KiBDoFimNaoEAchado) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const std::string envelope = GravaComEnvelope(*this, arquivo, "");
    struct Caso { std::size_t antes; std::size_t distancia; bool achado; };
    // `antes` is the number of data bytes before the marker, and `distancia` is the number of
    // bytes from the marker to the end of the file. The file size is their sum. The cases come in
    // pairs of the same size, with the marker moved one byte past the limit of what is read.
    const Caso casos[] = {
        {1024, 131072, true},   // size 132096 = 129 * 1024: the 128 chunks read begin at the marker
        {1023, 131073, false},  // same size, marker one byte earlier
        {8192, 131808, true},   // size 140000: 736 + 131072 bytes are read
        {8191, 131809, false},
        {10, 131077, true},     // size 131087: the whole file is read
        {0, 200000, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.antes << " + " << c.distancia);
        // Spaces pad the envelope so that the marker sits exactly `distancia` bytes before the
        // end.
        pasta_.Arquivo("b.dec", std::string(c.antes, 'd') + envelope + std::string(c.distancia - envelope.size(), ' '));
        // This is the same path as the file just written, as a string for c_str().
        const std::string outro = (pasta_.caminho() / "b.dec").string();
        // Because of the trailing spaces, a marker that is found gives the invalid-seal code
        // rather than 0.
        EXPECT_EQ(TemEnvelope(outro.c_str()), c.achado ? TRELOENV_SELO_INVALIDO : TRELOENV_SEM_ENVELOPE);
        // When the marker is found, the region runs from it to the end of the file, which is
        // `distancia` bytes.
        EXPECT_EQ(GetTamanhoEnvelope(Abrir(1, outro.c_str())), c.achado ? static_cast<int32_t>(c.distancia) : -1);
    }
}

TEST_F(ArquivoEnvelope, ArquivoQueNaoPodeSerAbertoNaoEAlterado) {
    const auto ausente = pasta_.caminho() / "ausente.dec";
    EXPECT_EQ(TemEnvelope(ausente.c_str()), TRELOENV_SEM_ENVELOPE);
    // Abrir still gives a handle for a missing file, and values can be set on it.
    intptr_t h = AbreCompleto(ausente);
    EXPECT_EQ(GetTamanhoEnvelope(h), -1);
    // Saving fails when the file cannot be opened.
    EXPECT_EQ(SalvarEnvelope(h), TRELOENV_ERRO_ABERTURA);
    EXPECT_FALSE(std::filesystem::exists(ausente)) << "the file must exist: it is not created";

    // Neither a folder nor a pipe is read or written (a pipe would block).
    const auto fila = pasta_.caminho() / "fila";
    // mkfifo creates a named pipe in the temporary folder.
    ASSERT_EQ(mkfifo(fila.c_str(), 0600), 0);
    for (const auto& caminho : {pasta_.caminho(), fila}) {
        EXPECT_EQ(TemEnvelope(caminho.c_str()), TRELOENV_SEM_ENVELOPE);
        EXPECT_EQ(SalvarEnvelope(AbreCompleto(caminho)), TRELOENV_ERRO_ABERTURA);
    }

    // A file that another program is writing is not shared.
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    // An exclusive flock is taken on a separate descriptor and held while SalvarEnvelope tries to
    // write.
    const int outro = open(arquivo.c_str(), O_RDWR);
    ASSERT_EQ(flock(outro, LOCK_EX), 0);
    EXPECT_EQ(SalvarEnvelope(AbreCompleto(arquivo)), TRELOENV_ERRO_ABERTURA);
    // Closing the descriptor releases the lock.
    close(outro);
    // Neither the lock nor the failed save changed the file.
    EXPECT_EQ(LeArquivo(arquivo), "dados\n");
}

TEST_F(ArquivoEnvelope, SemHashArquivoNadaEGravadoEOHandleFecha) {
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    const intptr_t h = AbreCompleto(arquivo);
    // An empty value removes the key, so hash_arquivo is absent when saving.
    SetValor(h, "hash_arquivo", "");
    // Without the hash, saving fails and the file is left as it was.
    EXPECT_EQ(SalvarEnvelope(h), -117);
    EXPECT_EQ(LeArquivo(arquivo), "dados\n");
    // The failed save still closes the handle, so every later call answers the invalid-handle
    // code.
    EXPECT_EQ(GetTamanhoEnvelope(h), TRELOENV_HANDLE_INVALIDO);
    EXPECT_EQ(SalvarEnvelope(h), TRELOENV_HANDLE_INVALIDO);
}

// A write that fails (here: the file may not grow past a size limit, as on a
// full disk) leaves the file exactly as it was, old envelope included.
TEST_F(ArquivoEnvelope, GravacaoQueFalhaDeixaOArquivoComoEstava) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    // The original limit is kept so it can be restored right after each save.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);

    struct Caso { const char* nome; bool comEnvelope; std::size_t folga; };
    const Caso casos[] = {
        {"sem envelope anterior", false, 10},
        {"com envelope anterior, crescendo", true, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comEnvelope)
            GravaComEnvelope(*this, arquivo, "dados que nao podem se perder\n", "A");
        else
            pasta_.Arquivo("a.dec", "dados que nao podem se perder\n");
        const std::string antes = LeArquivo(arquivo);

        const intptr_t h = AbreCompleto(arquivo);
        // A 200-byte name makes the new envelope too large for the 10 bytes of slack, in both
        // cases.
        SetValor(h, "nome", std::string(200, 'N').c_str());
        rlimit limite = original;
        // The file may grow only 10 bytes past its current size.
        limite.rlim_cur = antes.size() + c.folga;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const int32_t resultado = SalvarEnvelope(h);
        // The limit is restored right away, so the test's own reads and writes after this are not
        // limited.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);

        EXPECT_EQ(resultado, TRELOENV_ERRO_GRAVACAO);
        // Not even a partial envelope or a truncation is left behind.
        EXPECT_EQ(LeArquivo(arquivo), antes);
        // When there was an envelope before, it must still be found with a valid seal.
        EXPECT_EQ(TemEnvelope(arquivo.c_str()), c.comEnvelope ? 0 : TRELOENV_SEM_ENVELOPE);
    }
    // Default handling is restored for the rest of the process.
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(ArquivoEnvelope, VariasThreadsGravamEmArquivosDiferentes) {
    constexpr int kThreads = 8;
    constexpr int kVezes = 25;
    std::vector<std::string> arquivos;
    // Each thread gets its own file, with different data.
    for (int t = 0; t < kThreads; ++t)
        arquivos.push_back(pasta_.Arquivo("t" + std::to_string(t) + ".dec", "dados " + std::to_string(t) + "\n"));

    std::vector<std::thread> threads;
    // Each thread counts failures in its own element, so no two threads write the same counter.
    std::vector<int> falhas(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop variable changes; everything else is shared by
        // reference.
        threads.emplace_back([&, t] {
            for (int vez = 0; vez < kVezes; ++vez) {
                const intptr_t h = Abrir(1, arquivos[t].c_str());
                // A handle that is not positive, or a failing Limpar, counts as a failure. Limpar
                // removes the values loaded from the previous round's envelope.
                if (h <= 0 || Limpar(h) != 0) ++falhas[t];
                for (const auto& [chave, valor] : ValoresCompletos()) SetValor(h, chave.c_str(), valor.c_str());
                const std::string nome = "T" + std::to_string(t) + " V" + std::to_string(vez);
                SetValor(h, "nome", nome.c_str());
                SetValorAdicional(h, "vez", std::to_string(vez).c_str());
                // Each round replaces the envelope saved in the round before.
                if (SalvarEnvelope(h) != 0) ++falhas[t];
            }
        });
    }
    // All threads are joined before falhas is read.
    for (auto& thread : threads) thread.join();

    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(falhas[t], 0);
        EXPECT_EQ(TemEnvelope(arquivos[t].c_str()), 0);
        const intptr_t h = Abrir(1, arquivos[t].c_str());
        // The last round is kVezes - 1 = 24, so thread 3, for example, must end with "T3 V24".
        EXPECT_EQ(Valor(h, "nome"), "T" + std::to_string(t) + " V" + std::to_string(kVezes - 1));
        const std::string conteudo = LeArquivo(arquivos[t]);
        // find and rfind agree only when the marker occurs once, so each save replaced the
        // previous envelope instead of adding one.
        EXPECT_EQ(conteudo.find("<trelix "), conteudo.rfind("<trelix ")) << "one envelope only";
    }
}
