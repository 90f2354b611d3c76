// "zotvalid transmissao" run as a user runs it, over the stand-in
// transmission program installed into the test's folder.
#include "DeclaracaoTeste.h"
#include "ProgramaCli.h"
#include "TextoPdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// The stem of the declaration that EscreveDeclaracao writes and that the example period saves.
// Each test looks for this stem in the listing, in Trelix/Gravadas and in Trelix/Transmitidas,
// with .dec for the declaration and .REC for its receipt.
const std::string kNome = "12345678000195-ZOT-01-202301-ORIGI";

class ComandoTransmissao : public ::testing::Test {
protected:
    // Every command runs the built program on home_, inside the test's own folder, so the tests
    // never touch another program folder.
    Saida Roda(const std::string& argumentos) { return RodaPrograma(home_, pasta_.caminho(), argumentos); }

    // This must stay the first member. home_ and trelix_ both call pasta_.caminho() in their
    // initializers, and members are built in declaration order.
    PastaTemporaria pasta_;
    fs::path home_ = pasta_.caminho() / "home";
    TrelixInstalado trelix_{pasta_.caminho()};
};

// The whole path on a written declaration: it is listed, then sent, then its receipt is checked
// and printed, and finally a tampered receipt is refused.
TEST_F(ComandoTransmissao, ListaEnviaEConfereORecibo) {
    // Empty options give the default declaration, whose CNPJ, period and file name the listing
    // below must show.
    EscreveDeclaracao(home_ / "Trelix/Gravadas", {});
    Saida s = Roda("transmissao listar");
    EXPECT_EQ(s.status, 0) << s.erros;
    // The columns are matched with their exact spacing, so a change to the listing's widths or
    // separators fails here.
    EXPECT_NE(s.texto.find("  12.345.678/0001-95   01/2023  Doc. Fiscais QUALTO  O   15/02/2023  10:30:00  " + kNome +
                           ".dec"),
              std::string::npos)
        << s.texto;

    s = Roda("transmissao enviar " + (home_ / "Trelix/Gravadas" / (kNome + ".dec")).string());
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_NE(s.texto.find("Arquivo transmitido: " + kNome + ".dec"), std::string::npos) << s.texto;
    // The reception message is expected on stderr, while the name of the transmitted file goes to
    // stdout.
    EXPECT_NE(s.erros.find("recebido com sucesso"), std::string::npos) << s.erros;
    // A successful send leaves both the receipt and the sent .dec in Trelix/Transmitidas.
    const fs::path recibo = home_ / "Trelix/Transmitidas" / (kNome + ".REC");
    EXPECT_TRUE(fs::is_regular_file(recibo));
    EXPECT_TRUE(fs::is_regular_file(home_ / "Trelix/Transmitidas" / (kNome + ".dec")));

    const fs::path pdf = pasta_.caminho() / "recibo.pdf";
    // --pdf writes the printed receipt, and the check runs in the same call.
    s = Roda("transmissao recibo " + recibo.string() + " --pdf " + pdf.string());
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_NE(s.texto.find("Recibo conferido: assinatura e integridade do arquivo de transmissão válidas."),
              std::string::npos);
    EXPECT_NE(s.texto.find("Número do recibo: "), std::string::npos) << s.texto;
    // The PDF text is read as one run, so each label and its value are matched as "label value"
    // separated by spaces.
    const std::string texto = TextoPdfCorrido(pdf);
    for (const char* esperado : {"Recibo de Transmissão de Arquivo Digital",
                                 "Documentos Fiscais - ORIGINAL - COM MOVIMENTO", "CNPJ 12.345.678/0001-95",
                                 "Razão social Papelaria Modelo Ltda", "Notas fiscais - cabeçalho 1 3",
                                 "Gerado em 15/02/2023 10:30:00", "Recepção pela OFZ"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;

    // A forged authentication value does not check.
    std::string bytes = ConteudoArquivo(recibo);
    // Changes one character of the RC record. A '9' becomes '0' and any other character is
    // incremented, so a '4' becomes '5' and the field stays numeric.
    const std::size_t rc = bytes.find("RC");
    bytes[rc + 59] = bytes[rc + 59] == '9' ? '0' : static_cast<char>(bytes[rc + 59] + 1);
    // The RC check value is a chained CRC32 over the 121 bytes of the record, seeded by the 10
    // header bytes at offsets 16 to 25. It is rewritten in the 10 bytes that follow the record, so
    // the integrity check still passes.
    std::string hc = bytes.substr(0, 26), detalhe = bytes.substr(rc, 121);
    const std::string controle = CRC32Encadeado(detalhe, hc.substr(16, 10));
    bytes.replace(rc + 121, 10, controle);
    // The TC record chains its own 48 bytes with the new RC value. Rewriting it too means only the
    // authentication value can fail.
    const std::size_t tc = bytes.find("TC");
    bytes.replace(tc + 48, 10, CRC32Encadeado(bytes.substr(tc, 48), controle));
    // Binary mode writes the bytes back unchanged, including any CR characters in the receipt.
    std::ofstream(recibo, std::ios::binary) << bytes;
    s = Roda("transmissao recibo " + recibo.string());
    // Status 1 here means a receipt that was read but did not check, as opposed to a refused
    // argument.
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.erros.find("Erro na conferência da Assinatura da declaração"), std::string::npos) << s.erros;
}

// Each refusal is an argument error: status 2 with its message on stderr.
TEST_F(ComandoTransmissao, RecusasEAjuda) {
    struct Caso {
        const char* argumentos;
        int status;
        const char* texto;
    } casos[] = {
        {"transmissao", 2, "informe o comando: listar, enviar ou recibo"},
        {"transmissao enviar /nao/existe/x.dec", 2, "o arquivo não está entre os arquivos a transmitir"},
        {"transmissao recibo /nao/existe/x.REC", 2, "não é um arquivo de recibo da pasta"},
        {"transmissao enviar", 2, "informe o arquivo de transmissão (.dec)"},
        {"transmissao recibo", 2, "informe o arquivo de recibo (.REC)"},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, c.status) << c.argumentos;
        EXPECT_NE(s.erros.find(c.texto), std::string::npos) << c.argumentos << ": " << s.erros;
    }
    // Each subcommand's --help exits 0 and prints its own usage line on stdout.
    for (const char* comando : {"listar", "enviar", "recibo"}) {
        const Saida s = Roda(std::string("transmissao ") + comando + " --help");
        EXPECT_EQ(s.status, 0) << comando;
        EXPECT_NE(s.texto.find(std::string("Uso: zotvalid transmissao ") + comando), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find("mostra esta ajuda"), std::string::npos) << s.texto;
    }
}

TEST_F(ComandoTransmissao, RegistroDoProgramaIndicadoNoZotIni) {
    const fs::path gravado = EscreveDeclaracao(home_ / "Trelix/Gravadas", {});
    fs::rename(trelix_.registro(), home_ / "trelix.ini");
    Saida s = Roda("transmissao enviar " + gravado.string());
    EXPECT_EQ(s.status, 2);
    // The error names the installation script, so the user knows how to register the program.
    EXPECT_NE(s.erros.find("O registro de instalação do Trelix não foi encontrado"), std::string::npos) << s.erros;
    EXPECT_NE(s.erros.find("platform/korvo21/instala.sh"), std::string::npos) << s.erros;
    // A refused send leaves the declaration in Trelix/Gravadas.
    EXPECT_TRUE(fs::is_regular_file(gravado));

    // A path relative to the program folder.
    std::ofstream(home_ / "ZOT.INI") << "[TRELIX]\nREGISTRO=trelix.ini\n";
    // With ZOT.INI pointing REGISTRO at the moved file, the same send now succeeds and writes the
    // receipt.
    s = Roda("transmissao enviar " + gravado.string());
    EXPECT_EQ(s.status, 0) << s.erros;
    EXPECT_TRUE(fs::is_regular_file(home_ / "Trelix/Transmitidas" / (kNome + ".REC")));
}

// From the example files to the printed receipt: the clean NTX15 period
// validated and saved for transmission, sent through the stand-in, both
// files in Trelix/Transmitidas, the receipt checked and printed.
class TransmissaoDoExemplo : public ComandoTransmissao {
protected:
    // Clears home_ and fills it with a copy of the built program folder, so the example starts
    // from the program's real rules and layouts.
    void SetUp() override {
        fs::remove_all(home_);
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
    }
};

TEST_F(TransmissaoDoExemplo, ValidaSalvaEnviaEImprimeORecibo) {
    // The company record is written first, and the saved declaration and the printed receipt carry
    // its name and contact.
    Saida s = Roda("empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' "
                   "--contato-cpf 52998224725");
    ASSERT_EQ(s.status, 0) << s.erros;
    // --sim answers the program's questions, and --salvar original writes the .dec into
    // Trelix/Gravadas under kNome.
    s = Roda("--sim validar --tipo 'NTX15$DOCFIS' "
             "--tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt' "
             "--tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
             "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
             "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 --salvar original");
    ASSERT_EQ(s.status, 0) << s.erros;
    const fs::path gravado = home_ / "Trelix/Gravadas" / (kNome + ".dec");
    ASSERT_TRUE(fs::is_regular_file(gravado)) << s.texto << s.erros;

    s = Roda("transmissao enviar " + gravado.string());
    ASSERT_EQ(s.status, 0) << s.erros;
    // Sending moves the declaration: it is gone from Gravadas and present in Transmitidas.
    EXPECT_FALSE(fs::exists(gravado));
    const fs::path recibo = home_ / "Trelix/Transmitidas" / (kNome + ".REC");
    EXPECT_TRUE(fs::is_regular_file(home_ / "Trelix/Transmitidas" / (kNome + ".dec")));
    ASSERT_TRUE(fs::is_regular_file(recibo));

    const fs::path pdf = pasta_.caminho() / "recibo.pdf";
    s = Roda("transmissao recibo " + recibo.string() + " --pdf " + pdf.string());
    ASSERT_EQ(s.status, 0) << s.erros;
    const std::string texto = TextoPdfCorrido(pdf);
    // Names appear upper-cased as the company record holds them. The table lines are matched
    // together with the counts that follow each one.
    for (const char* esperado : {"Recibo de Transmissão de Arquivo Digital",
                                 "Documentos Fiscais - ORIGINAL - COM MOVIMENTO", "CNPJ 12.345.678/0001-95",
                                 "Razão social PAPELARIA MODELO", "Período 01/2023", "Nome do responsável MARIA SOUZA",
                                 "1 Tabela de participantes (emitentes e destinatários) 1 10",
                                 "5 Itens dos documentos fiscais 1 18 6 ---"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

}  // namespace
}  // namespace zot::teste
