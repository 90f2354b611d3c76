/*
 * Checks the company record: CNPJ/CPF validation, the setters that refuse bad values, the
 * typed-text normalisation, display texts, required fields and the JSON record files.
 * ValidaCnpjCpf decides by length, 11 characters for a CPF and 14 for a CNPJ, letters allowed only
 * in upper case. Define… setters call it and keep the old value on failure. CnpjDigitado prepares
 * typed text for them. ArquivoEmpresa and ArquivoServidor store one record as JSON: they write
 * through a ".novo" file, move unreadable files aside as ".invalido", and refuse to overwrite a
 * file they could not read or move aside.
 */
#include "app/Empresa.h"
#include "PastaTemporaria.h"
#include "app/Servidor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

using namespace zot;
using zot::teste::PastaTemporaria;
namespace fs = std::filesystem;

TEST(Empresa, ValidacaoDeCnpjCpf) {
    // An empty value passes; any length other than 11 or 14 gives the size message before any
    // check digit is tested.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"52998224725", ""},                       // a person's CPF
        {"52998224724", "CPF inválido!"},
        {"11222333000181", ""},
        {"11222333000182", "CNPJ inválido!"},
        {"529982247250", "CNPJ/CPF com tamanho inválido!"},   // 12
        {"5299822472500", "CNPJ/CPF com tamanho inválido!"},  // 13
        {"1122233300018", "CNPJ/CPF com tamanho inválido!"},
        {"12ABC34501DE35", ""},                    // an alphanumeric CNPJ
        {"12ABC34501DE36", "CNPJ inválido!"},
        {"12abc34501de35", "CNPJ inválido!"},      // stored upper case only
        {"12ABC34501D35", "CNPJ/CPF com tamanho inválido!"},
    };
    for (const auto& [valor, mensagem] : casos) EXPECT_EQ(ValidaCnpjCpf(valor).mensagem(), mensagem) << valor;
}

TEST(Empresa, ValorRecusadoMantemOAnterior) {
    Empresa e;
    EXPECT_TRUE(DefineCNPJ(e, "11222333000181").ok());
    // The failing call reports its message and leaves the field as it was.
    const Resultado r = DefineCNPJ(e, "11222333000182");
    EXPECT_EQ(r.mensagem(), "CNPJ inválido!");
    EXPECT_EQ(e.CNPJ, "11222333000181");
    // PessoaFisica follows the stored value: a 14-character CNPJ means a company.
    EXPECT_FALSE(e.PessoaFisica());

    // The successor field takes either kind of number.
    EXPECT_TRUE(DefineQUALTO_CnpjSucessora(e, "52998224725").ok());  // a CPF is accepted as well
    // The contact field takes only a CPF, so even a valid CNPJ is refused with the CPF message and
    // the field stays empty.
    EXPECT_EQ(DefineContato_Cpf(e, "11222333000181").mensagem(), "CPF inválido!");
    EXPECT_EQ(e.Contato_Cpf, "");
    // Clearing the field with an empty value is allowed.
    EXPECT_TRUE(DefineTecnico_Cpf(e, "").ok());
}

// What is typed becomes the value the mask would store.
TEST(Empresa, CnpjDigitadoComoAMascaraGuarda) {
    const std::pair<const char*, const char*> casos[] = {
        {"12.abc.345/01de-35", "12ABC34501DE35"},
        {"12ABC34501DE35", "12ABC34501DE35"},
        {"11.222.333/0001-81", "11222333000181"},
        {"529.982.247-25", "52998224725"},
        {" 12 ABC 345 ", "12ABC345"},
        {"12.abç.345", "12ABç345"},  // only the letters A-Z change; the check refuses the rest
    };
    for (const auto& [digitado, guardado] : casos) EXPECT_EQ(CnpjDigitado(digitado), guardado) << digitado;

    Empresa e;
    // Normalising then defining is the path typed input takes.
    EXPECT_TRUE(DefineCNPJ(e, CnpjDigitado("12.abc.345/01de-35")).ok());
    EXPECT_EQ(e.CNPJ, "12ABC34501DE35");
    EXPECT_FALSE(e.PessoaFisica());
}

TEST(Empresa, TextosExibidos) {
    // Masks are chosen by length: 11 characters get the CPF mask, 14 the CNPJ mask, letters
    // included; "123" fits neither and is returned unchanged.
    EXPECT_EQ(TextoCNPJ("52998224725"), "529.982.247-25");
    EXPECT_EQ(TextoCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(TextoCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(TextoCNPJ("123"), "123");
    EXPECT_EQ(TextoSituacao("03"), "03 - incorporação");
    EXPECT_EQ(TextoSituacao("05"), "05 - Administrador FAPI");
    // A code with no known text gives an empty string.
    EXPECT_EQ(TextoSituacao("06"), "");
    // CodigoSituacao takes back the code from the displayed text.
    EXPECT_EQ(CodigoSituacao("03 - incorporação"), "03");
}

TEST(Empresa, ObrigatoriosAntesDeGravar) {
    Empresa e;
    // A blank record lacks several required fields.
    EXPECT_FALSE(VerificaObrigatorios(e).ok());
    e.Contato_Nome = "Maria";
    e.Contato_Cpf = "52998224725";
    // Contact name and CPF are not enough; the state is required as well.
    EXPECT_FALSE(VerificaObrigatorios(e).ok());
    e.UF = "SP";
    EXPECT_TRUE(VerificaObrigatorios(e).ok());
}

TEST(ArquivoEmpresa, GravaELeDeVolta) {
    PastaTemporaria pasta;
    ArquivoEmpresa arquivo(pasta.caminho() / "Empresa.cds");
    std::optional<Empresa> lida;
    // A missing file is a success with no record, not an error.
    ASSERT_TRUE(arquivo.Carrega(lida).ok());  // missing file: no record
    EXPECT_FALSE(lida);

    Empresa e;
    e.CNPJ = "11222333000181";
    e.Nome = "Indústria de Calçados São João Ltda";
    e.UF = "RS";
    e.Varias_IE = true;
    // The date round trip checks that year, month and day survive being written and read.
    e.QUALTO_DataEvento = std::chrono::year_month_day{std::chrono::year{2011}, std::chrono::month{2}, std::chrono::day{28}};
    e.QUALTO_Ind_Situacao = "03";
    ASSERT_TRUE(arquivo.Grava(e).ok());
    ASSERT_TRUE(arquivo.Carrega(lida).ok());
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->Nome, e.Nome);
    EXPECT_EQ(lida->CNPJ, e.CNPJ);
    EXPECT_TRUE(lida->Varias_IE);
    // A flag never set comes back false.
    EXPECT_FALSE(lida->QUALTO_Sucedida);
    EXPECT_EQ(lida->QUALTO_DataEvento, e.QUALTO_DataEvento);
    EXPECT_EQ(lida->QUALTO_Ind_Situacao, "03");
    // Writing goes through a ".novo" file that must be gone once the write succeeds.
    EXPECT_FALSE(fs::exists(pasta.caminho() / "Empresa.cds.novo"));
}

TEST(ArquivoEmpresa, ArquivoInvalidoEGuardadoENaoPerdido) {
    // Four ways to be unreadable: broken JSON, the wrong table name, a field of the wrong type,
    // and an impossible date (30 February).
    const char* conteudos[] = {"{isto não é json", R"({"tabela":"Outra","registros":[]})",
                               R"({"tabela":"Empresa","registros":[{"CNPJ":12}]})",
                               R"({"tabela":"Empresa","registros":[{"QUALTO_DataEvento":"2011-02-30"}]})"};
    for (const char* conteudo : conteudos) {
        PastaTemporaria pasta;
        const auto caminho = pasta.Arquivo("Empresa.cds", conteudo);
        std::optional<Empresa> lida;
        bool carregado = false;
        const Resultado r = ArquivoEmpresa(caminho).Carrega(lida, &carregado);
        EXPECT_FALSE(r.ok()) << conteudo;
        // Once the bad file has been moved aside, the loader reports it as handled, so a later
        // write may create a new file.
        EXPECT_TRUE(carregado) << "moved aside: the record may be written again";
        EXPECT_NE(r.mensagem().find("Empresa.cds.invalido"), std::string::npos) << r.mensagem();
        EXPECT_FALSE(lida);
        std::ifstream guardado(pasta.caminho() / "Empresa.cds.invalido");
        // The moved file keeps the original bytes exactly.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(guardado), {}), conteudo);
    }
}

// A file that cannot be read, nor moved aside, is neither loaded nor ever
// replaced; an older file kept aside is not replaced either.
TEST(ArquivoEmpresa, ArquivoNaoLidoNaoESubstituido) {
    // A JSON text cut off in the middle, so it can never be loaded.
    const std::string cortado = R"({"tabela":"Empresa","registros":[{"CNPJ":"1122)";
    struct Caso {
        const char* nome;
        std::function<void(const fs::path& arquivo)> prepara;
        // Set when the case only works for a non-root user.
        bool naoComoRoot;  // root reads any file
    };
    const Caso casos[] = {
        {"pasta .invalido", [](const fs::path& a) { fs::create_directory(a.string() + ".invalido"); }, false},
        {"arquivo .invalido anterior",
         [](const fs::path& a) { std::ofstream(a.string() + ".invalido", std::ios::binary) << "anterior"; }, false},
        {"sem permissão de leitura", [](const fs::path& a) { fs::permissions(a, fs::perms::none); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Root ignores the removed read permission, so that case would not fail to read.
        if (c.naoComoRoot && ::geteuid() == 0) continue;
        PastaTemporaria pasta;
        const auto caminho = pasta.Arquivo("Empresa.cds", cortado);
        c.prepara(caminho);
        std::optional<Empresa> lida;
        // Starts true so the test sees the loader set it to false.
        bool carregado = true;
        const Resultado r = ArquivoEmpresa(caminho).Carrega(lida, &carregado);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.mensagem().find("O arquivo não será alterado."), std::string::npos) << r.mensagem();
        EXPECT_FALSE(carregado);
        EXPECT_FALSE(lida);

        // Writing the record over it (as the identification does) is refused.
        Empresa e;
        e.CNPJ = "11222333000181";
        const Resultado gravacao = ArquivoEmpresa(caminho).Grava(e);
        EXPECT_FALSE(gravacao.ok());
        // rfind with position 0 only finds a match at the start, so this checks that the message
        // begins with the text.
        EXPECT_EQ(gravacao.mensagem().rfind("O arquivo " + caminho.string() + " não será substituído", 0), 0u)
            << gravacao.mensagem();
        // Read permission is given back so the file can be compared and the temporary folder
        // removed.
        fs::permissions(caminho, fs::perms::owner_read | fs::perms::owner_write);
        std::ifstream guardado(caminho, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(guardado), {}), cortado);
        // Only the case that placed an older ".invalido" file has one to check; it must not have
        // been overwritten.
        if (fs::is_regular_file(caminho.string() + ".invalido")) {
            std::ifstream anterior(caminho.string() + ".invalido", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(anterior), {}), "anterior");
        }
    }
}

TEST(ArquivoEmpresa, TextoQueNaoEUtf8ERecusadoSemPerderOArquivo) {
    PastaTemporaria pasta;
    // A valid, empty record file that must still be there after the refused write.
    const auto caminho = pasta.Arquivo("Empresa.cds", "{\"tabela\": \"Empresa\", \"registros\": []}\n");
    Empresa e;
    e.CNPJ = "11222333000181";
    // A single byte 0xE9 is not valid UTF-8 on its own.
    e.Nome = "Jos\xe9";  // Windows-1252, as a terminal in that encoding types it
    const Resultado r = ArquivoEmpresa(caminho).Grava(e);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.mensagem(),
              "Não foi possível gravar o arquivo " + caminho.string() + ": um dos textos informados não está em UTF-8.");
    std::ifstream guardado(caminho, std::ios::binary);
    // The refusal happens before anything touches the existing file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(guardado), {}), "{\"tabela\": \"Empresa\", \"registros\": []}\n");
}

TEST(ArquivoServidor, GravaELeDeVolta) {
    PastaTemporaria pasta;
    ArquivoServidor arquivo(pasta.caminho() / "Servidor.cds");
    std::optional<Servidor> lido;
    // The name contains an accented letter, so this round trip also covers UTF-8 text.
    ASSERT_TRUE(arquivo.Grava(Servidor{"00000", "JOSÉ DA SILVA", "OFZANIA"}).ok());
    ASSERT_TRUE(arquivo.Carrega(lido).ok());
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->NOME_SERVIDOR, "JOSÉ DA SILVA");
    EXPECT_TRUE(VerificaObrigatorios(*lido).ok());
    // An officer with an empty name misses a required field.
    EXPECT_FALSE(VerificaObrigatorios(Servidor{"1", "", "X"}).ok());
}
