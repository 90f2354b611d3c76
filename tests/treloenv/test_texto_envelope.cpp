// The envelope text: its exact bytes, its seal, the checks of the values, the
// escaping of special characters and the order of the additional data.
#include "BibliotecaTreloEnv.h"

#include <cstring>

using zot::teste::BibliotecaTreloEnv;

namespace {

using TextoEnvelope = BibliotecaTreloEnv;

// Reads the text for handle h into a 300000-byte buffer, far above the 131072 bytes of the largest
// envelope accepted below. It expects status 0 and returns the bytes up to the first NUL.
std::string Obtem(BibliotecaTreloEnv& t, intptr_t h) {
    std::vector<char> buffer(300000);
    EXPECT_EQ(t.ObterEnvelope(h, buffer.data(), static_cast<int32_t>(buffer.size())), 0);
    return buffer.data();
}

}  // namespace

// A complete handle must give exactly this text once passed through Sela. Reading the text leaves
// the file alone, while saving appends the very same bytes.
TEST_F(TextoEnvelope, ValoresDoZotvalidSaemByteAByteComoOFormato) {
    const std::string esperado = Sela(
        "<trelix versao=\"1\">\n"
        "\t<certificavel/>\n"
        "\t<controle_ofz valor=\"1234567890\"/>\n"
        "\t<retificadora valor=\"0\"/>\n"
        "\t<sistema valor=\"ZOT\"/>\n"
        "\t<formulario valor=\"1\"/>\n"
        "\t<exercicio_gvx valor=\"2015\"/>\n"
        "\t<exercicio_arquivo valor=\"2014\"/>\n"
        "\t<versao_gvx valor=\"322\"/>\n"
        "\t<uf valor=\"SP\"/>\n"
        "\t<competencia periodo=\"3\" ano=\"2014\"/>\n"
        "\t<nome valor=\"Empresa Exemplo Ltda\" label=\"Raz\xe3o Social\"/>\n"
        "\t<ni tipo=\"2\" valor=\"11222333000181\"/>\n"
        "\t<area_reservada>Wk9U</area_reservada>\n"
        "\t<id valor=\"kAFQmDzST7DWlj99KOF/cg==\"/>\n"
        "</trelix>");
    // The content ends in CRLF, and the saved file must be that content followed directly by the
    // envelope, with no separator added.
    const auto arquivo = pasta_.Arquivo("a.dec", "linhas do arquivo\r\n");

    EXPECT_EQ(Obtem(*this, AbreCompleto(arquivo)), esperado);
    EXPECT_EQ(LeArquivo(arquivo), "linhas do arquivo\r\n") << "ObterEnvelope does not touch the file";

    // A second AbreCompleto is needed because ObterEnvelope closes its handle, on success as on
    // failure, as the table test checks.
    EXPECT_EQ(SalvarEnvelope(AbreCompleto(arquivo)), 0);
    EXPECT_EQ(LeArquivo(arquivo), "linhas do arquivo\r\n" + esperado);
    // TemEnvelope gives 0 here, the result every test expects after a successful save.
    EXPECT_EQ(TemEnvelope(arquivo.c_str()), 0);
}

TEST_F(TextoEnvelope, ElementosOpcionaisAssinaturasEDadosAdicionais) {
    const auto arquivo = pasta_.Arquivo("a.dec", "x");
    const intptr_t h = AbreCompleto(arquivo);
    // Empty values are treated in two ways: exercicio_gvx and uf are still written as valor="",
    // while an empty nome_label drops the label attribute of nome.
    SetValor(h, "exercicio_gvx", "");  // absent: written empty
    SetValor(h, "uf", "");
    SetValor(h, "nome_label", "");      // absent: no label
    // With certificavel emptied and desenvolvimento set, even to "0", the first child becomes
    // <desenvolvimento/> instead of <certificavel/>.
    SetValor(h, "certificavel", "");
    SetValor(h, "desenvolvimento", "0");
    SetValor(h, "pend_upload", "1");
    // The type is matched ignoring case and written as tipo="1"; a complete handle writes tipo="2"
    // for its own type.
    SetValor(h, "ni_tipo", "CPF");
    SetValor(h, "assinatura_bytes", "512");
    // Signatures are numbered from 1 and written while the numbers run on without a break, so only
    // 1 and 2 appear and no number 3 reads back.
    SetValor(h, "assinatura_pkcs7_1", "QUFB");
    SetValor(h, "assinatura_pkcs7_2", "QkJC");
    SetValor(h, "assinatura_pkcs7_4", "REREA");  // after a gap: not written
    // Added as b then a, they come out as a then b, because additional data follow the hash-table
    // order tested below and not the order of inclusion.
    SetValorAdicional(h, "b", "2");
    SetValorAdicional(h, "a", "1");
    const std::string esperado = Sela(
        "<trelix versao=\"1\">\n"
        "\t<desenvolvimento/>\n"
        "\t<controle_ofz valor=\"1234567890\"/>\n"
        "\t<retificadora valor=\"0\"/>\n"
        "\t<sistema valor=\"ZOT\"/>\n"
        "\t<formulario valor=\"1\"/>\n"
        "\t<exercicio_gvx valor=\"\"/>\n"
        "\t<exercicio_arquivo valor=\"2014\"/>\n"
        "\t<versao_gvx valor=\"322\"/>\n"
        "\t<pend_upload valor=\"1\"/>\n"
        "\t<uf valor=\"\"/>\n"
        "\t<competencia periodo=\"3\" ano=\"2014\"/>\n"
        "\t<nome valor=\"Empresa Exemplo Ltda\"/>\n"
        "\t<ni tipo=\"1\" valor=\"11222333000181\"/>\n"
        "\t<area_reservada>Wk9U</area_reservada>\n"
        "\t<id valor=\"kAFQmDzST7DWlj99KOF/cg==\"/>\n"
        "\t<assinaturas num_bytes_assinados=\"512\">\n"
        "\t\t<pkcs7>QUFB</pkcs7>\n"
        "\t\t<pkcs7>QkJC</pkcs7>\n"
        "\t</assinaturas>\n"
        "\t<dados_adicionais>\n"
        "\t\t<a valor=\"1\"/>\n"
        "\t\t<b valor=\"2\"/>\n"
        "\t</dados_adicionais>\n"
        "</trelix>");
    ASSERT_EQ(SalvarEnvelope(h), 0);
    EXPECT_EQ(LeArquivo(arquivo), "x" + esperado);

    // Everything written reads back; the empty elements stand for no value.
    EXPECT_EQ(TemEnvelope(arquivo.c_str()), 0);
    // Abrir with 1 on the saved file loads the values from its envelope; the reads below compare
    // them with what was set.
    const intptr_t lido = Abrir(1, arquivo.c_str());
    EXPECT_EQ(Valor(lido, "desenvolvimento"), "1") << "the element carries no value: it reads back as 1";
    // The type reads back in lower case, not as the "CPF" that was given.
    EXPECT_EQ(Valor(lido, "ni_tipo"), "cpf");
    EXPECT_EQ(Valor(lido, "assinatura_bytes"), "512");
    EXPECT_EQ(Valor(lido, "assinatura_pkcs7_2"), "QkJC");
    EXPECT_EQ(Valor(lido, "assinatura_pkcs7_3"), std::nullopt);
    // The valor="" written for an empty exercicio_gvx reads back as no value at all.
    EXPECT_EQ(Valor(lido, "exercicio_gvx"), std::nullopt);
    EXPECT_EQ(Valor(lido, "pend_upload"), std::nullopt) << "pend_upload is never read back";
}

TEST_F(TextoEnvelope, TodosOsValoresVoltamDoArquivo) {
    const auto arquivo = pasta_.Arquivo("a.dec", "dados\n");
    ASSERT_EQ(SalvarEnvelope(AbreCompleto(arquivo)), 0);
    const intptr_t h = Abrir(1, arquivo.c_str());
    // Every key of ValoresCompletos must read back unchanged; the streamed key names the one that
    // differs.
    for (const auto& [chave, valor] : ValoresCompletos()) EXPECT_EQ(Valor(h, chave), valor) << chave;
}

// Whatever the values hold, the envelope written reads back with the same
// values; ordinary values are written as they are (see the tests above).
TEST_F(TextoEnvelope, CaracteresEspeciaisSaoEscapadosEVoltamIguais) {
    struct Caso { const char* chave; std::string valor; };
    // Each case sets one hard value in an otherwise complete handle: quotes, ampersands, angle
    // brackets, lone CR and LF, tabs, blanks at the ends or alone, non-ASCII bytes, entity-like
    // text and text shaped like the envelope's own tags. Each must come back byte for byte.
    const Caso casos[] = {
        {"nome", "Empresa \"Aspas\" & Filhos <Ltda> 'x'"},
        {"nome", "quebra\r\nde\tlinha\rsolta\n"},
        {"nome", "<trelix versao=\"1\"></trelix>"},
        {"nome", "   "},
        {"nome_label", "a&amp;b &#65; ]]>"},
        {"uf", "\xc7\xe3o \x80\xff"},
        {"sistema", " espa\xe7os nas pontas "},
        {"area_reservada", "texto <com> & \"marcas\" </area_reservada>"},
        {"area_reservada", "   "},
        {"area_reservada", "\r\n\t"},
        {"area_reservada", " a\r\nb "},
        {"area_reservada", "</trelix>\n"},
        {"hash_arquivo", "\"/>"},
        {"assinatura_pkcs7_1", "<pkcs7>x</pkcs7>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " = " + c.valor);
        const auto arquivo = pasta_.Arquivo("a.dec", "linha\n");
        intptr_t h = AbreCompleto(arquivo);
        // assinatura_bytes is set in every case, so the assinatura_pkcs7_1 case is saved with a
        // byte count beside it, as in the optional-elements test.
        SetValor(h, "assinatura_bytes", "1");
        ASSERT_EQ(SetValor(h, c.chave, c.valor.c_str()), 0);
        ASSERT_EQ(SalvarEnvelope(h), 0);
        ASSERT_EQ(TemEnvelope(arquivo.c_str()), 0);
        h = Abrir(1, arquivo.c_str());
        EXPECT_EQ(Valor(h, c.chave), c.valor);
        // ni is read too, as a witness that the altered value left the rest of the envelope
        // readable.
        EXPECT_EQ(Valor(h, "ni"), "11222333000181");
    }
}

TEST_F(TextoEnvelope, VerificacaoDosValoresNaOrdemDaTabela) {
    struct Caso { const char* chave; const char* valor; int32_t erro; };
    // Each case changes one value of a complete handle and expects ObterEnvelope to return the
    // code in its third field, 0 meaning the value passes. An empty exercicio_gvx, "x0" for
    // desenvolvimento, "NiRf" in mixed case and "4096" bytes are accepted, while "12 " with a
    // trailing blank is not.
    const Caso casos[] = {
        {"desenvolvimento", "2", -101},
        {"desenvolvimento", "x0", 0},
        {"certificavel", "sim", -102},
        {"controle_ofz", "", -120},
        {"controle_ofz", "12345678901", -120},
        {"controle_ofz", "12a", -120},
        {"retificadora", "100", -103},
        {"sistema", "", -104},
        {"formulario", "123456", -105},
        {"exercicio_gvx", "20150", -106},
        {"exercicio_gvx", "", 0},
        {"exercicio_arquivo", "", -107},
        {"competencia_periodo", "123", -108},
        {"competencia_ano", "-201", -109},
        {"nome", "", -110},
        {"ni", "11.222", -112},
        {"ni", "", -112},
        {"ni_tipo", "cnpjx", -113},
        {"ni_tipo", "NiRf", 0},
        {"area_reservada", "", -114},
        {"versao_gvx", "3222", -115},
        {"hash_arquivo", "", -117},
        {"assinatura_bytes", "12 ", -119},
        {"assinatura_bytes", "4096", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " = \"" + c.valor + "\"");
        const auto arquivo = pasta_.Arquivo("a.dec", "linha\n");
        const intptr_t h = AbreCompleto(arquivo);
        SetValor(h, c.chave, c.valor);
        // 4096 bytes hold the text of a complete handle, a little over 500 bytes, so a failure
        // here comes from the checks and not from the buffer.
        char buffer[4096];
        EXPECT_EQ(ObterEnvelope(h, buffer, sizeof buffer), c.erro);
        // The handle is closed whether the check passed or failed, so each case opens its own.
        EXPECT_EQ(GetTamanhoEnvelope(h), TRELOENV_HANDLE_INVALIDO) << "closed in every case";
    }

    // The first failure in table order wins; the version comes first of all.
    const auto arquivo = pasta_.Arquivo("a.dec", "linha\n");
    intptr_t h = AbreCompleto(arquivo);
    // There are two bad values here. retificadora comes before hash_arquivo in the table, so its
    // -103 is returned and not the -117 of hash_arquivo.
    SetValor(h, "hash_arquivo", "");
    SetValor(h, "retificadora", "");
    EXPECT_EQ(SalvarEnvelope(h), -103);
    // With 2 as the first argument of Abrir, setting every value of ValoresCompletos still gives
    // -100, since that argument is checked before any value.
    h = Abrir(2, arquivo.c_str());
    for (const auto& [chave, valor] : ValoresCompletos()) SetValor(h, chave.c_str(), valor.c_str());
    EXPECT_EQ(SalvarEnvelope(h), -100);
    // Neither failed save wrote anything to the file.
    EXPECT_EQ(LeArquivo(arquivo), "linha\n");
}

// A CNPJ issued since July 2026 may hold upper-case letters; the other kinds
// of number stay digits only.
TEST_F(TextoEnvelope, NiAlfanumericoSoParaCnpj) {
    struct Caso { const char* ni; const char* tipo; int32_t erro; };
    // Upper-case letters pass only under a cnpj type, given in either case. Lower case, a dot, a
    // blank, a non-ASCII letter, or letters under cpf or nirf all fail with -112.
    const Caso casos[] = {
        {"12ABC34501DE35", "cnpj", 0},
        {"12ABC34501DE35", "CNPJ", 0},
        {"11222333000181", "cnpj", 0},
        {"12abc34501de35", "cnpj", -112},  // lower case
        {"12ABC.34501DE35", "cnpj", -112},
        {"12ABC 34501DE35", "cnpj", -112},
        {"12ABÇ34501DE35", "cnpj", -112},
        {"12ABC34501DE35", "cpf", -112},
        {"12ABC34501DE35", "nirf", -112},
        {"5299822472A", "cpf", -112},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ni) + " / " + c.tipo);
        const auto arquivo = pasta_.Arquivo("a.dec", "linha\n");
        intptr_t h = AbreCompleto(arquivo);
        SetValor(h, "ni", c.ni);
        SetValor(h, "ni_tipo", c.tipo);
        ASSERT_EQ(SalvarEnvelope(h), c.erro);
        // A refused pair was not saved, so there is nothing to read back.
        if (c.erro != 0) continue;
        h = Abrir(1, arquivo.c_str());  // reading checks the values again
        EXPECT_EQ(Valor(h, "ni"), c.ni);
        // The type reads back as "cnpj" even when it was given as "CNPJ".
        EXPECT_EQ(Valor(h, "ni_tipo"), "cnpj");
    }
    const auto arquivo = pasta_.Arquivo("a.dec", "linha\n");
    const intptr_t h = AbreCompleto(arquivo);
    SetValor(h, "ni", "12ABC34501DE35");
    SetValor(h, "ni_tipo", "cnpj");
    // The letters are written unchanged, with the same tipo="2" as a digits-only number.
    EXPECT_NE(Obtem(*this, h).find("\t<ni tipo=\"2\" valor=\"12ABC34501DE35\"/>\n"), std::string::npos);
}

// Walking order: buckets 0 to 16 of h = h * 33 + signed byte (mod 2^32, then
// mod 17), the latest key of a bucket first. The buckets below were worked
// out by hand: f 0, w 0, ab 1, x 1, "\xe9a" 2 (0 if the bytes were taken
// unsigned), versao_programa 9, a 12, r 12, codigo_municipio 14.
TEST_F(TextoEnvelope, DadosAdicionaisSaemNaOrdemDaTabelaDeHash) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = AbreCompleto(arquivo);
    // The order of inclusion is chosen to disagree with bucket order. f then w, both in bucket 0,
    // come out as w then f; ab then x in bucket 1 come out as x then ab; a then R in bucket 12
    // come out as r then a.
    const char* ordemDeInclusao[] = {"a", "codigo_municipio", "R", "f", "\xe9" "a", "w", "ab", "versao_programa", "x"};
    for (const char* chave : ordemDeInclusao) ASSERT_EQ(SetValorAdicional(h, chave, chave), 0);
    // "A" is taken as the existing key "a", so only its value changes. In the same way "R" is
    // listed as "r" while its value stays "R".
    ASSERT_EQ(SetValorAdicional(h, "A", "a de novo"), 0);  // an existing key keeps its place

    // Both buffers are filled with 'X' so any slot the call did not write can be seen. Each name
    // slot is 32 bytes and each value slot 256 bytes, for 64 pairs.
    std::vector<char> nomes(64 * 32, 'X'), valores(64 * 256, 'X');
    int32_t quantidade = -1;
    ASSERT_EQ(GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade), 0);
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"w", "w"}, {"f", "f"}, {"x", "x"}, {"ab", "ab"}, {"\xe9" "a", "\xe9" "a"},
        {"versao_programa", "versao_programa"}, {"r", "R"}, {"a", "a de novo"}, {"codigo_municipio", "codigo_municipio"}};
    ASSERT_EQ(quantidade, static_cast<int32_t>(esperadas.size()));
    for (int i = 0; i < quantidade; ++i) {
        // Names are returned with a "$" before the key.
        EXPECT_EQ(std::string(&nomes[32 * i]), "$" + esperadas[i].first);
        EXPECT_EQ(std::string(&valores[256 * i]), esperadas[i].second);
    }
    EXPECT_EQ(nomes[32 * quantidade], 'X') << "slots after the last pair are not touched";

    // The envelope writes them in the same order.
    const std::string texto = Obtem(*this, h);
    std::size_t posicao = 0;
    // Each search starts where the previous key was found, so the keys must appear in the listed
    // order.
    for (const auto& [chave, valor] : esperadas) {
        const auto achado = texto.find("\t\t<" + chave + " valor=\"" + valor + "\"/>\n", posicao);
        ASSERT_NE(achado, std::string::npos) << chave;
        posicao = achado;
    }
}

TEST_F(TextoEnvelope, FaixasDosDadosAdicionaisCortamEZeram) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    // Abrir with 1 on an empty file still gives a handle whose additional data can be set.
    const intptr_t h = Abrir(1, arquivo.c_str());
    const std::string chaveLonga(40, 'k'), valorLongo(300, 'v');
    ASSERT_EQ(SetValorAdicional(h, chaveLonga.c_str(), valorLongo.c_str()), 0);
    std::vector<char> nomes(64 * 32, 'X'), valores(64 * 256, 'X');
    int32_t quantidade = 0;
    ASSERT_EQ(GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade), 0);
    ASSERT_EQ(quantidade, 1);
    // A name slot holds "$", the first 30 characters of the 40-character key and a NUL, 32 bytes
    // in all. A value slot keeps 255 of the 300 characters and a NUL.
    EXPECT_EQ(std::string(nomes.data(), 32), "$" + std::string(30, 'k') + '\0');
    EXPECT_EQ(std::string(valores.data(), 256), std::string(255, 'v') + '\0');

    // More than 64 pairs: the first 64 in walking order are given.
    for (int i = 0; i < 70; ++i) SetValorAdicional(h, ("k" + std::to_string(i)).c_str(), "v");
    ASSERT_EQ(GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade), 0);
    EXPECT_EQ(quantidade, 64);
}

TEST_F(TextoEnvelope, ChaveAdicionalQueNaoPodeSerElementoERecusada) {
    const auto arquivo = pasta_.Arquivo("a.dec", "");
    const intptr_t h = AbreCompleto(arquivo);
    // Refused keys are: empty, holding a blank, starting with a digit or hyphen, holding a quote,
    // slash or angle bracket, or equal to trelix in any case. A refused key is not stored, so
    // reading it finds nothing.
    for (const char* chave : {"", "a b", "1a", "-a", "a\"", "a/", "<a", "a>", "trelix", "TRELIX"}) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(SetValorAdicional(h, chave, "v"), TRELOENV_CHAVE_ADICIONAL_INVALIDA);
        char buffer[8];
        EXPECT_EQ(GetValorAdicional(h, chave, buffer, sizeof buffer), TRELOENV_CHAVE_AUSENTE);
    }
    // Accepted keys are: a leading underscore, a dot and hyphen after the first character, a
    // colon, a name that only begins with trelix, and a non-ASCII first byte.
    for (const char* chave : {"_a", "a.b-c", "ns:a", "trelixa", "\xe7" "a"})
        EXPECT_EQ(SetValorAdicional(h, chave, "v"), 0) << chave;
    int32_t quantidade = -1;
    std::vector<char> nomes(64 * 32), valores(64 * 256);
    GetValoresAdicionais(h, nomes.data(), valores.data(), &quantidade);
    // Exactly the five accepted keys are stored.
    EXPECT_EQ(quantidade, 5);
    // An envelope holding all five keys still saves and is found again.
    ASSERT_EQ(SalvarEnvelope(h), 0);
    EXPECT_EQ(TemEnvelope(arquivo.c_str()), 0);
}

TEST_F(TextoEnvelope, EnvelopeQueNaoCaberiaNaBuscaNaoEGravado) {
    const auto arquivo = pasta_.Arquivo("a.dec", "antes");
    // The text without the area is a little over 500 bytes; this area makes
    // it longer than 131072.
    intptr_t h = AbreCompleto(arquivo);
    // The area alone is 131072 bytes, so with the rest the text exceeds the limit and is refused
    // whole, leaving the file with only its earlier bytes.
    SetValor(h, "area_reservada", std::string(131072, 'A').c_str());
    EXPECT_EQ(SalvarEnvelope(h), TRELOENV_ENVELOPE_GRANDE);
    EXPECT_EQ(LeArquivo(arquivo), "antes");

    // The greatest envelope accepted is found again whatever comes before it.
    h = AbreCompleto(arquivo);
    // semArea is the length of a complete envelope without the four characters of its
    // area_reservada value.
    const std::size_t semArea = Obtem(*this, h).size() - 4;
    // The prefix lengths put the envelope at offsets from 0 to 3000, on and around 1024.
    for (const std::size_t antes : {0u, 1u, 1023u, 1024u, 3000u}) {
        SCOPED_TRACE(antes);
        const auto outro = pasta_.Arquivo("b.dec", std::string(antes, 'd'));
        h = AbreCompleto(outro.string());
        // An area of 131072 - semArea characters makes the envelope exactly 131072 bytes, the
        // greatest size accepted, which the file size below confirms.
        SetValor(h, "area_reservada", std::string(131072 - semArea, 'A').c_str());
        ASSERT_EQ(SalvarEnvelope(h), 0);
        EXPECT_EQ(std::filesystem::file_size(outro), antes + 131072);
        EXPECT_EQ(TemEnvelope(outro.c_str()), 0);
    }
}
