// The generator on small files written by the test, with a stand-in for the
// layout lines: the bytes of every line, the chained controls and the
// envelope read back through libTreloEnv, and the faults that must leave no
// ".dec" behind.
#include "transmission/GeraArquivoTrelix.h"

#include "ArquivoDec.h"
#include "InteracaoRoteirizada.h"
#include "PastaTemporaria.h"
#include "TreloEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The name is 16 bytes, so its 60-byte field in the identification line gets 44 spaces of padding.
// The envelope's "nome" value must return the name unchanged.
const std::string kNome = "Papelaria Modelo";
// The name MontaNomeArquivo must build for this declarant and period as an original, plus the
// ".dec" extension, which MontaNomeArquivo leaves off.
const std::string kNomeDec = "12345678000195-ZOT-01-202301-ORIGI.dec";

// A declarant that passes ConfereDados, shared by every test. The successor CNPJ of 14 spaces and
// the all-zero event date are copied as they are into the identification line and the envelope's
// reserved area.
TDadosDeclarante Declarante() {
    TDadosDeclarante d;
    d.Cnpj = "12345678000195";
    d.Nome = kNome;
    d.Uf = "SP";
    d.CpfResponsavel = "52998224725";
    d.NomeResponsavel = "Maria Souza";
    d.EstabIndustrial = "0";
    d.VariasIE = "1";
    d.IndSituacao = "00";
    d.DataEvento = "00000000";
    d.CnpjSucessora = std::string(14, ' ');
    return d;
}

// Builds the lines "base101", "base102" and so on, each ended by CRLF, so each line takes
// base.size() + 5 bytes. With "PART" and 50 lines the file is 50 × 9 = 450 bytes, the size the
// summary line must carry.
std::string Linhas(int quantas, const std::string& base) {
    std::string r;
    for (int i = 1; i <= quantas; ++i) r += base + std::to_string(100 + i) + "\r\n";
    return r;
}

class GeraArquivoTrelix : public ::testing::Test {
public:
    void SetUp() override {
        gravadas_ = pasta_.caminho() / "Gravadas";
        // Gera writes into this folder and does not create it, as
        // PastaQueNaoPodeSerGravadaEhUmErro shows.
        fs::create_directories(gravadas_);
        documentos_ = pasta_.caminho().string() + "/documentos.txt";
        // The file does not start with a line break, so its first data line becomes
        // "NF\xE7DOC101". Its size is 3 + 3 × 8 = 27 bytes.
        Fonte(documentos_, "NF\xE7" + Linhas(3, "DOC"));  // "NFç" + three lines: bytes kept as they are
        // A base name of 164 characters is longer than the 150-byte name field of the summary
        // line.
        participantes_ = pasta_.caminho().string() + "/" + std::string(160, 'p') + ".txt";
        Fonte(participantes_, Linhas(50, "PART"));
    }

    // Writes a source file and its summary row.
    void Fonte(const std::string& caminho, const std::string& bytes) {
        // Binary mode keeps the CRLF and the 0xE7 byte unchanged on disk, and the summary row's
        // hash and size depend on those bytes.
        std::ofstream(caminho, std::ios::binary) << bytes;
    }
    // Takes the hash and size from the bytes on disk at this moment, so rewriting the file
    // afterwards makes the generator's integrity check fail. The warning count is fixed at 2 per
    // file, which gives the total of 4 in the identification line.
    LinhaResumoArquivo Linha(const std::string& caminho, const std::string& identificacao, const std::string& registro,
                             std::int64_t linhas) {
        LinhaResumoArquivo l;
        l.IDENTIFICACAO = identificacao;
        l.NOME_ORIGINAL = caminho;
        l.ID_REGISTRO = registro;
        const std::string bytes = ConteudoArquivo(caminho);
        l.HASH = Md5Hex(bytes);
        l.TAMANHO = static_cast<std::int64_t>(bytes.size());
        l.QTD_LINHAS = linhas;
        l.QTD_AVISOS = 2;
        return l;
    }

    // A fixed clock and layout callback make every line predictable. Without movement no totals
    // are loaded, and the file holds only the identification and trailer lines.
    TGeraArquivoTrelix Gerador(bool comMovimento = true) {
        TGeraArquivoTrelix g(ui_);
        g.CodigoTipo = "01";
        g.CodigoFormulario = "1501";
        g.DadosDeclarante = Declarante();
        g.IndicadorMovimento = comMovimento ? "1" : "0";
        g.Periodo = "202301";
        g.PastaDestino = gravadas_;
        // 2024-03-05 14:07:09, written in the identification line as "05032024140709"
        // (DDMMYYYYHHMMSS).
        g.Agora = [] { return local_days{2024y / March / 5} + 14h + 7min + 9s; };
        // Gives two layout lines per source file. The first is "1500", then ID_REGISTRO from its
        // seventh character ("NTX15$NFCB" gives "NFCB"), then fixed text; the second is
        // "1500CAMPO". Two files therefore add four lines.
        g.LeiauteFmt = [](const LinhaResumoArquivo& a, std::vector<std::string>& linhas) {
            linhas = {"1500" + a.ID_REGISTRO.substr(6) + "RECORD_LENGTH 12 SKIP 0", "1500CAMPO"};
            return Resultado::Sucesso();
        };
        // The rows are loaded in this order, and the summary, layout and data lines follow it:
        // documents first, then participants.
        if (comMovimento)
            g.CarregaTotais({Linha(documentos_, "202301$110042490114$000000001", "NTX15$NFCB", 3),
                             Linha(participantes_, "000000$000000002", "NTX15$PART", 50)});
        return g;
    }

    // Nothing in the folder but what the test expects.
    std::vector<std::string> NomesNaPasta() {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(gravadas_)) r.push_back(e.path().filename().string());
        return r;
    }

    // Turns a nonzero return from GetValor into "(ausente)", so a missing key fails the comparison
    // visibly instead of matching an empty value.
    std::string Valor(intptr_t envelope, const char* chave) {
        char buffer[512];
        if (GetValor(envelope, chave, buffer, sizeof buffer) != 0) return "(ausente)";
        return buffer;
    }
    std::string Bytes(intptr_t envelope, const char* chave, int quantos) {
        // The string is sized first because GetValorB64 writes the decoded bytes straight into its
        // storage.
        std::string r(static_cast<std::size_t>(quantos), '\0');
        if (GetValorB64(envelope, chave, reinterpret_cast<unsigned char*>(r.data()), quantos) != 0) return "(ausente)";
        return r;
    }

    PastaTemporaria pasta_;
    // Each generator gets this object, and the cancel test reads the questions it records, so it
    // must outlive the generator.
    InteracaoRoteirizada ui_;
    fs::path gravadas_;
    std::string documentos_, participantes_;
};

TEST_F(GeraArquivoTrelix, EscreveCadaLinhaComOControleEncadeadoEOEnvelope) {
    TGeraArquivoTrelix g = Gerador();
    ASSERT_EQ(g.MontaNomeArquivo(), "12345678000195-ZOT-01-202301-ORIGI");
    const fs::path dec = g.Gera();
    // Gera returns the written path, or an empty path on failure; Erro is printed when the path
    // differs.
    ASSERT_EQ(dec, gravadas_ / kNomeDec) << g.Erro;
    EXPECT_EQ(NomesNaPasta(), std::vector<std::string>{kNomeDec});

    const std::string bytes = ConteudoArquivo(dec);
    // The returned split gives the lines, the bytes before the envelope and whether the chained
    // line controls match.
    const ArquivoDec arquivo = DesmontaDec(bytes);
    EXPECT_TRUE(arquivo.controlesConferem);
    // One identification line, two summary lines, two layout lines per file, 3 + 50 data lines and
    // the trailer: 61 lines.
    ASSERT_EQ(arquivo.linhas.size(), 1u + 2u + 4u + 53u + 1u);
    const auto& l = arquivo.linhas;

    // The line reads "1000", version "322", type "01", content "01" (original with movement), the
    // fixed time, the CNPJ and period "012023" built from "202301". The last two 15-digit fields
    // are the total warnings (2 + 2 = 4) and the total errors.
    EXPECT_EQ(l[0], std::string("100032201010503202414070912345678000195012023") + "1" + kNome +
                        std::string(44, ' ') + "52998224725" + "Maria Souza" + std::string(49, ' ') + "SP" + "0" +
                        "1" + "00" + "00000000" + std::string(14, ' ') + "0" + std::string(26, ' ') +
                        "000000000000004" + "000000000000000");
    const std::string hashDocumentos = Md5Hex(ConteudoArquivo(documentos_));
    // The line holds "1100", the register, 120 spaces and the MD5 in hex. Next come the state
    // registration from the middle field of IDENTIFICACAO padded to 15 and the base name without
    // its folder padded to 150. It ends with size 27, 3 lines, 2 warnings and 0 as 15-digit
    // numbers.
    EXPECT_EQ(l[1], "1100NFCB" + std::string(120, ' ') + hashDocumentos + "110042490114   " + "documentos.txt" +
                        std::string(136, ' ') + "000000000000027" + "000000000000003" + "000000000000002" +
                        "000000000000000");
    // A name over 150 characters is cut; the counts stay in their place.
    EXPECT_EQ(l[2].size(), 385u);
    // The name starts at 175 = 4 + 4 + 120 + 32 + 15. The counts follow at 325: size 450 and 50
    // lines.
    EXPECT_EQ(l[2].substr(175, 150), std::string(150, 'p'));
    EXPECT_EQ(l[2].substr(325, 30), "000000000000450000000000000050");
    EXPECT_EQ(l[3], "1500NFCBRECORD_LENGTH 12 SKIP 0");
    EXPECT_EQ(l[4], "1500CAMPO");
    EXPECT_EQ(l[5], "1500PARTRECORD_LENGTH 12 SKIP 0");
    // A data line is the register, the 15-byte state registration and the source line without its
    // CRLF. l[6] is the participants' "1500CAMPO".
    EXPECT_EQ(l[7], "NFCB110042490114   NF\xE7" "DOC101");
    EXPECT_EQ(l[9], "NFCB110042490114   DOC103");
    EXPECT_EQ(l[10], "PARTPART101");  // a table has no state registration
    EXPECT_EQ(l[59], "PARTPART150");
    // The trailer is "9999" and the line count, trailer included, as 12 digits.
    EXPECT_EQ(l[60], "9999000000000061");

    // The MD5 and CRC the generator reports cover only the bytes before the envelope, while
    // TamanhoArquivo counts the whole file.
    EXPECT_EQ(g.HashArquivo, Md5Hex(arquivo.antesEnvelope));
    EXPECT_EQ(g.ControleArquivo, Crc32Decimal(arquivo.antesEnvelope));
    EXPECT_EQ(g.TamanhoArquivo, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(TemEnvelope(dec.c_str()), 0);
    const intptr_t envelope = Abrir(1, dec.c_str());
    EXPECT_EQ(Valor(envelope, "controle_ofz"), Crc32Decimal(arquivo.antesEnvelope));
    std::string md5;
    // hash_arquivo holds the 16 raw MD5 bytes, which are turned into lowercase hex to compare with
    // Md5Hex.
    for (unsigned char c : Bytes(envelope, "hash_arquivo", 16)) {
        char par[3];
        std::snprintf(par, sizeof par, "%02x", c);
        md5 += par;
    }
    EXPECT_EQ(md5, Md5Hex(arquivo.antesEnvelope));
    EXPECT_EQ(Valor(envelope, "certificavel"), "1");
    EXPECT_EQ(Valor(envelope, "retificadora"), "0");
    EXPECT_EQ(Valor(envelope, "sistema"), "ZOT");
    EXPECT_EQ(Valor(envelope, "formulario"), "1501");
    EXPECT_EQ(Valor(envelope, "exercicio_gvx"), "2015");
    EXPECT_EQ(Valor(envelope, "exercicio_arquivo"), "2023");
    EXPECT_EQ(Valor(envelope, "versao_gvx"), "322");
    EXPECT_EQ(Valor(envelope, "uf"), "SP");
    EXPECT_EQ(Valor(envelope, "competencia_periodo"), "1");
    EXPECT_EQ(Valor(envelope, "competencia_ano"), "2023");
    EXPECT_EQ(Valor(envelope, "nome"), kNome);
    EXPECT_EQ(Valor(envelope, "nome_label"), "Raz\xE3o Social");
    EXPECT_EQ(Valor(envelope, "ni"), "12345678000195");
    EXPECT_EQ(Valor(envelope, "ni_tipo"), "cnpj");
    // The reserved area adds up to 1+2+11+8+1+26+14+4+2+1+26 = 96 bytes. The 26-space slot at
    // offset 23 is where a rectifying file puts its receipt.
    EXPECT_EQ(Bytes(envelope, "area_reservada", 96),
              "1" "00" "52998224725" "00000000" "1" + std::string(26, ' ') + std::string(14, ' ') + "2023" "01" "1" +
                  std::string(26, ' '));
}

TEST_F(GeraArquivoTrelix, SemMovimentoSaoDuasLinhas) {
    TGeraArquivoTrelix g = Gerador(false);
    const fs::path dec = g.Gera();
    ASSERT_FALSE(dec.empty()) << g.Erro;
    const ArquivoDec arquivo = DesmontaDec(ConteudoArquivo(dec));
    ASSERT_EQ(arquivo.linhas.size(), 2u);
    // Offset 9 holds the content code and offset 45 the movement indicator; the trailer counts two
    // lines.
    EXPECT_EQ(arquivo.linhas[0].substr(9, 2), "02");
    EXPECT_EQ(arquivo.linhas[0].substr(45, 1), "0");
    EXPECT_EQ(arquivo.linhas[1], "9999000000000002");
}

// Setting ReciboOriginal makes the file rectifying: the name ends in RETIF and the content code
// becomes 51. At offset 205 the indicator "1" is followed by the 26-character receipt.
TEST_F(GeraArquivoTrelix, RetificadorLevaORecibo) {
    TGeraArquivoTrelix g = Gerador();
    g.ReciboOriginal = "12345678901502230183189156";
    EXPECT_EQ(g.MontaNomeArquivo(), "12345678000195-ZOT-01-202301-RETIF");
    const fs::path dec = g.Gera();
    ASSERT_FALSE(dec.empty()) << g.Erro;
    const ArquivoDec arquivo = DesmontaDec(ConteudoArquivo(dec));
    EXPECT_EQ(arquivo.linhas[0].substr(9, 2), "51");
    EXPECT_EQ(arquivo.linhas[0].substr(205, 27), "112345678901502230183189156");
    const intptr_t envelope = Abrir(1, dec.c_str());
    EXPECT_EQ(Valor(envelope, "retificadora"), "1");
    // The reserved area takes only the receipt's first ten characters, padded with 16 spaces.
    EXPECT_EQ(Bytes(envelope, "area_reservada", 96).substr(23, 26), "1234567890" + std::string(16, ' '));
}

// Each case makes one change after Gerador has taken the hashes and puts an older .dec where Gera
// would write. Gera must then fail, and the older file must stay unchanged and alone in the
// folder.
TEST_F(GeraArquivoTrelix, FalhasNaoDeixamArquivoENaoTocamNoAnterior) {
    const std::string anterior = "arquivo gerado antes\r\n";
    struct Caso {
        const char* descricao;
        void (*prepara)(GeraArquivoTrelix& t, TGeraArquivoTrelix& g);
        std::string erro;  // the beginning of Erro
    };
    const Caso casos[] = {
        {"envelope recusado",
         [](GeraArquivoTrelix&, TGeraArquivoTrelix& g) { g.DadosDeclarante.Cnpj = "12abc34501de35"; },
         "Erro na geração do envelope XML (-112)"},
        {"arquivo alterado depois da validação",
         [](GeraArquivoTrelix& t, TGeraArquivoTrelix&) { t.Fonte(t.participantes_, Linhas(50, "PARX")); },
         std::string(160, 'p') + ".txt\n\nErro na verificação da integridade do arquivo. \n"},
        {"leiaute que não pôde ser lido",
         [](GeraArquivoTrelix&, TGeraArquivoTrelix& g) {
             g.LeiauteFmt = [](const LinhaResumoArquivo&, std::vector<std::string>&) {
                 return Resultado::Falha("Leiaute não encontrado");
             };
         },
         "Leiaute não encontrado"},
    };
    for (const auto& c : casos) {
        TGeraArquivoTrelix g = Gerador();
        c.prepara(*this, g);
        // Sets NomeArquivo to the full path without extension, so the older file sits exactly
        // where Gera would write.
        g.MontaNomeArquivo();
        std::ofstream(g.NomeArquivo.string() + ".dec", std::ios::binary) << anterior;
        EXPECT_TRUE(g.Gera().empty()) << c.descricao;
        EXPECT_NE(g.Erro.find(c.erro), std::string::npos) << c.descricao << ": " << g.Erro;
        EXPECT_EQ(NomesNaPasta(), std::vector<std::string>{g.NomeArquivo.filename().string() + ".dec"}) << c.descricao;
        EXPECT_EQ(ConteudoArquivo(g.NomeArquivo.string() + ".dec"), anterior) << c.descricao;
        fs::remove(g.NomeArquivo.string() + ".dec");
        // Restores the participants file for the next case, because the second case rewrote it.
        Fonte(participantes_, Linhas(50, "PART"));
    }
}

TEST_F(GeraArquivoTrelix, PastaQueNaoPodeSerGravadaEhUmErro) {
    TGeraArquivoTrelix g = Gerador();
    g.PastaDestino = pasta_.caminho() / "nao-existe";
    EXPECT_TRUE(g.Gera().empty());
    EXPECT_NE(g.Erro, "");
    // The missing folder must still be missing after the failure, so Gera did not create it.
    EXPECT_FALSE(fs::exists(g.PastaDestino));
}

TEST_F(GeraArquivoTrelix, CancelarPerguntaEDesisteSemDeixarArquivo) {
    // With either answer the question is asked once, at step 3. Yes leaves no file and no error;
    // no finishes the normal 61-line file.
    for (const bool cancela : {true, false}) {
        InteracaoRoteirizada ui;
        ui.cancelarNoPasso = 3;  // after the first step of data lines
        ui.respostas = {cancela};
        // The script is replaced before Gerador builds the generator that uses it, so each pass
        // records its questions from empty.
        ui_ = ui;
        TGeraArquivoTrelix g = Gerador();
        const fs::path dec = g.Gera();
        EXPECT_EQ(ui_.perguntas, std::vector<std::string>{"Cancelar geração de arquivo?"});
        EXPECT_EQ(g.Cancelado, cancela);
        EXPECT_EQ(dec.empty(), cancela);
        EXPECT_EQ(g.Erro, "");
        EXPECT_EQ(NomesNaPasta().size(), cancela ? 0u : 1u);
        if (!cancela) {
            EXPECT_EQ(DesmontaDec(ConteudoArquivo(dec)).linhas.size(), 61u);
        }
    }
}

// Each case starts from data ConfereDados accepts and breaks one thing, and Erro must equal the
// message exactly. The last case shows checking goes on after a failure and the later message
// replaces the earlier.
TEST(ConfereDadosTrelix, RecusaCadaDadoInvalidoComAUltimaMensagem) {
    InteracaoRoteirizada ui;
    struct Caso {
        void (*muda)(TGeraArquivoTrelix&);
        const char* erro;
    };
    const Caso casos[] = {
        {[](TGeraArquivoTrelix& g) { g.DadosDeclarante.Cnpj = "1234567800019"; }, "CNPJ com tamanho inválido"},
        {[](TGeraArquivoTrelix& g) { g.DadosDeclarante.Nome = "Papé"; }, "Razão Social com tamanho inválido"},
        {[](TGeraArquivoTrelix& g) { g.DadosDeclarante.CpfResponsavel = "5299822472"; },
         "CPF do responsável com tamanho inválido"},
        {[](TGeraArquivoTrelix& g) { g.DadosDeclarante.NomeResponsavel = "Ana"; },
         "Nome do Responsável com tamanho inválido"},
        {[](TGeraArquivoTrelix& g) { g.Periodo = "20231"; }, "Período inválido"},
        {[](TGeraArquivoTrelix& g) { g.Periodo = "202300"; }, "Período inválido"},  // a year
        {[](TGeraArquivoTrelix& g) { g.Periodo = "202313"; }, "Período inválido"},
        {[](TGeraArquivoTrelix& g) { g.DadosDeclarante.Uf = "XX"; }, "UF inválida"},
        {[](TGeraArquivoTrelix& g) { g.IndicadorMovimento = "2"; }, "Indicador de movimento inválido"},
        {[](TGeraArquivoTrelix& g) { g.CodigoFormulario = " 15 "; },
         "O parâmetro \"Código de Formulário\" do Trelix é inválido"},
        {[](TGeraArquivoTrelix& g) { g.CodigoTipo = "02"; }, "Tipo de arquivo não esperado"},
        // The later check wins.
        {[](TGeraArquivoTrelix& g) {
             g.DadosDeclarante.Nome = "Papé";
             g.DadosDeclarante.Uf = "XX";
         },
         "UF inválida"},
    };
    for (const auto& c : casos) {
        TGeraArquivoTrelix g(ui);
        g.CodigoTipo = "01";
        g.CodigoFormulario = "1501";
        g.DadosDeclarante = Declarante();
        g.IndicadorMovimento = "1";
        g.Periodo = "202301";
        ASSERT_TRUE(g.ConfereDados()) << g.Erro;
        c.muda(g);
        EXPECT_FALSE(g.ConfereDados()) << c.erro;
        EXPECT_EQ(g.Erro, c.erro);
    }
}

// For type "01" the content code is "01" with movement and "02" without, plus 50 when a receipt is
// set; type "21" stays "21". The uppercase alphanumeric CNPJ passes ConfereDados.
TEST(ConfereDadosTrelix, CodigoDeConteudo) {
    struct Caso {
        const char* tipo;
        const char* movimento;
        bool retificador;
        const char* conteudo;
    };
    const Caso casos[] = {{"01", "1", false, "01"}, {"01", "1", true, "51"}, {"01", "0", false, "02"},
                          {"01", "0", true, "52"},  {"21", "1", false, "21"}, {"21", "0", true, "21"}};
    InteracaoRoteirizada ui;
    for (const auto& c : casos) {
        TGeraArquivoTrelix g(ui);
        g.CodigoTipo = c.tipo;
        g.CodigoFormulario = "1501";
        g.DadosDeclarante = Declarante();
        g.DadosDeclarante.Cnpj = "12ABC34501DE35";
        g.IndicadorMovimento = c.movimento;
        g.Periodo = "202301";
        if (c.retificador) g.ReciboOriginal = "12345678901502230183189156";
        ASSERT_TRUE(g.ConfereDados()) << g.Erro;
        EXPECT_EQ(g.CodigoConteudo, c.conteudo) << c.tipo << c.movimento << c.retificador;
    }
}

}  // namespace
}  // namespace zot::teste
