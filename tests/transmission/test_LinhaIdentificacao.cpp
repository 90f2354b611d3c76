/*
 * Tests the identification line: 262 bytes of fixed-width fields followed by a 10-digit CRC32 of
 * those bytes, 272 bytes in all. MontaLinhaIdentificacao builds the line from a
 * TInfoIdentificacao, padding or cutting each field so the next field never moves.
 * LeLinhaIdentificacao parses a line back. It checks the length and the file type first and stops
 * at either fault. It then checks every field and reports only the last fault, and field faults
 * take precedence over a wrong control. The expected bytes are spelled out field by field, so a
 * shift at any position fails the comparison.
 */
#include "transmission/LinhaIdentificacao.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace zot;
using namespace std::chrono;

namespace {

// The control number of the identification line, from zlib with the seed 0.
std::string ControleZlib(const std::string& bytes) {
    // Seed 0 over the whole string. A CRC32 is at most 4294967295, so "%010lu" always gives
    // exactly 10 digits, which fit in the 16-byte buffer.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    char texto[16];
    std::snprintf(texto, sizeof texto, "%010lu", static_cast<unsigned long>(crc));
    return texto;
}

// Every field is filled, for a rectifying file with a receipt. Versao and TipoRegistro are not
// set, so "1000" and "322" in the line come from the writer.
TInfoIdentificacao Completa() {
    TInfoIdentificacao info;
    info.CodigoTipo = "01";
    info.CodigoConteudo = "51";
    info.DataHoraGeracao = local_days{2024y / March / 5} + 14h + 7min + 9s;
    info.Cnpj = "12345678000195";
    info.Periodo = "012023";
    info.IndicadorMovimento = "1";
    info.Nome = "Papelaria Modelo Ltda";
    info.CpfResponsavel = "52998224725";
    info.NomeResponsavel = "Maria Souza";
    info.Uf = "SP";
    info.EstabIndustrial = "1";
    info.VariasIE = "0";
    info.IndSituacao = "02";
    info.DataEvento = "15062022";
    info.CnpjSucessora = "11222333000181";
    info.Retificadora = "1";
    info.ReciboOriginal = "12345678901502230183189156";
    info.TotalAvisos = 42;
    info.TotalErros = 0;
    return info;
}

// The 262 bytes before the control of Completa(), written out field by field.
const std::string kCompletaSemControle = std::string("1000") + "322" + "01" + "51" + "05032024140709" +
                                         "12345678000195" + "012023" + "1" +
                                         "Papelaria Modelo Ltda" + std::string(39, ' ') + "52998224725" +
                                         "Maria Souza" + std::string(49, ' ') + "SP" + "1" + "0" + "02" +
                                         "15062022" + "11222333000181" + "1" + "12345678901502230183189156" +
                                         "000000000000042" + "000000000000000";

}  // namespace

TEST(LinhaIdentificacao, GravaCadaCampoNaSuaPosicaoComOControleDaLinha) {
    const std::string linha = MontaLinhaIdentificacao(Completa());
    // 4+3+2+2+14+14+6+1+60+11+60+2+1+1+2+8+14+1+26+15+15 = 262.
    ASSERT_EQ(kCompletaSemControle.size(), 262u);
    ASSERT_EQ(linha.size(), 272u);
    EXPECT_EQ(linha.substr(0, 262), kCompletaSemControle);
    EXPECT_EQ(linha.substr(262), ControleZlib(kCompletaSemControle));
}

// Each case changes one field and checks, at a 1-based position, that the field is padded right
// with spaces or cut at its width. The next field must stay in place, and the control is
// recomputed over the changed bytes.
TEST(LinhaIdentificacao, CamposCurtosOuLongosNaoDeslocamOsSeguintes) {
    struct Caso {
        const char* descricao;
        void (*muda)(TInfoIdentificacao&);
        std::size_t posicao;  // from 1
        std::string esperado;
    };
    const Caso casos[] = {
        {"IndSituacao curta", [](TInfoIdentificacao& i) { i.IndSituacao = "2"; }, 182, "2 15062022"},
        {"DataEvento curta", [](TInfoIdentificacao& i) { i.DataEvento = "0101"; }, 184, "0101    11222333000181"},
        {"sem sucessora", [](TInfoIdentificacao& i) { i.CnpjSucessora = ""; }, 192, std::string(14, ' ') + "1"},
        {"Nome de 70", [](TInfoIdentificacao& i) { i.Nome = std::string(70, 'N'); }, 47,
         std::string(60, 'N') + "52998224725"},
        // Accented letters are one byte each in the file: 60 of them fill the field.
        {"Nome acentuado", [](TInfoIdentificacao& i) {
             i.Nome.clear();
             for (int n = 0; n < 61; ++n) i.Nome += "ç";
         },
         47, std::string(60, '\xE7') + "52998224725"},
        {"responsável de 58", [](TInfoIdentificacao& i) { i.NomeResponsavel = std::string(58, 'R'); }, 118,
         std::string(55, 'R') + "     SP"},
        {"original", [](TInfoIdentificacao& i) {
             // An original writes "0" and 26 spaces where the receipt goes, and the warnings total
             // still starts at 233.
             i.Retificadora = "0";
             i.ReciboOriginal.clear();
         },
         206, "0" + std::string(26, ' ') + "000000000000042"},
    };
    for (const auto& c : casos) {
        TInfoIdentificacao info = Completa();
        c.muda(info);
        const std::string linha = MontaLinhaIdentificacao(info);
        ASSERT_EQ(linha.size(), 272u) << c.descricao;
        EXPECT_EQ(linha.substr(c.posicao - 1, c.esperado.size()), c.esperado) << c.descricao;
        EXPECT_EQ(linha.substr(262), ControleZlib(linha.substr(0, 262))) << c.descricao;
    }
}

// The alphanumeric CNPJ, the accented name and a 15-digit error total all come back unchanged.
TEST(LinhaIdentificacao, LeDeVoltaOQueGravou) {
    TInfoIdentificacao gravada = Completa();
    gravada.Cnpj = "12ABC34501DE35";
    gravada.Nome = "Ação Comércio";
    gravada.TotalErros = 123456789012345;
    // A trailing CRLF is accepted, but a 273rd byte of any other kind is refused as a wrong
    // length.
    const TInfoIdentificacao lida = LeLinhaIdentificacao(MontaLinhaIdentificacao(gravada) + "\r\n");
    EXPECT_EQ(lida.Erro, "");
    EXPECT_EQ(lida.TipoRegistro, "1000");
    EXPECT_EQ(lida.Versao, "322");
    EXPECT_EQ(lida.CodigoTipo, "01");
    EXPECT_EQ(lida.CodigoConteudo, "51");
    EXPECT_EQ(lida.DataHoraGeracao, local_days{2024y / March / 5} + 14h + 7min + 9s);
    EXPECT_EQ(lida.Cnpj, "12ABC34501DE35");
    EXPECT_EQ(lida.Periodo, "012023");
    EXPECT_EQ(lida.IndicadorMovimento, "1");
    EXPECT_EQ(lida.Nome, "Ação Comércio");
    EXPECT_EQ(lida.CpfResponsavel, "52998224725");
    EXPECT_EQ(lida.NomeResponsavel, "Maria Souza");
    EXPECT_EQ(lida.Uf, "SP");
    EXPECT_EQ(lida.EstabIndustrial, "1");
    EXPECT_EQ(lida.VariasIE, "0");
    EXPECT_EQ(lida.IndSituacao, "02");
    EXPECT_EQ(lida.DataEvento, "15062022");
    EXPECT_EQ(lida.CnpjSucessora, "11222333000181");
    EXPECT_EQ(lida.Retificadora, "1");
    EXPECT_EQ(lida.ReciboOriginal, "12345678901502230183189156");
    EXPECT_EQ(lida.TotalAvisos, 42);
    EXPECT_EQ(lida.TotalErros, 123456789012345);
    EXPECT_EQ(lida.Controle, ControleZlib(MontaLinhaIdentificacao(gravada).substr(0, 262)));
}

TEST(LinhaIdentificacao, LeituraRecusaCadaCampoInvalido) {
    const std::string prefixo = "Erro na identificacação do arquivo: ";
    struct Caso {
        std::size_t posicao;  // from 1; 0: the line is cut to `troca` instead
        std::string troca;
        std::string erro;
    };
    // Each case overwrites bytes in place and leaves the control as it was. Field faults are
    // reported instead of the control fault, so fields are checked before the control. Position 12
    // is the day of the generation time and 20 its hour. The bad CNPJ differs from the valid one
    // only in its last digit.
    const Caso casos[] = {
        {5, "299", prefixo + "Versão inválida!"},
        {5, "3A0", prefixo + "Versão inválida!"},
        {12, "32", prefixo + "Data/Hora da geração do arquivo"},
        {20, "24", prefixo + "Data/Hora da geração do arquivo"},
        {26, "12345678000194", prefixo + "CNPJ do declarante"},
        {40, "121999", prefixo + "Período da declaração"},
        {40, "132023", prefixo + "Mês da declaração"},
        {46, "2", prefixo + "Indicador de movimento"},
        {107, "52998224726", prefixo + "CPF do responsável"},
        {192, "11222333000182", prefixo + "CNPJ da empresa sucessora"},
        {206, "2", prefixo + "Indicador de original/retificadora"},
        {233, "00000000000004X", prefixo + "Total de avisos"},
        // Several faults: the last one is told.
        {26, std::string("12345678000194") + "012023" + "1" + std::string(60, ' ') + "52998224726",
         prefixo + "CPF do responsável"},
        // A change the fields allow is caught by the control.
        {50, "x", "Hash inválido!"},
        {263, "0000000000", "Hash inválido!"},
    };
    // The untouched line must read without error, so every failure comes from the one change.
    const std::string boa = MontaLinhaIdentificacao(Completa());
    ASSERT_EQ(LeLinhaIdentificacao(boa).Erro, "");
    for (const auto& c : casos) {
        std::string linha = boa;
        // Position 263 overwrites the control itself. Position 50 changes a byte of the name,
        // which the field check allows, so only the control catches it.
        linha.replace(c.posicao - 1, c.troca.size(), c.troca);
        EXPECT_EQ(LeLinhaIdentificacao(linha).Erro, c.erro) << c.posicao << " " << c.troca;
    }
}

// Lengths 271, 273 and 0 are refused before any field is filled. With type "02" at offset 7,
// reading stops after the type, so the bad CPF at offset 106 gives no message and Cnpj stays
// empty.
TEST(LinhaIdentificacao, LeituraParaNoTamanhoOuNoTipoInvalido) {
    const std::string boa = MontaLinhaIdentificacao(Completa());
    for (const std::string& linha : {boa.substr(0, 271), boa + "9", std::string()}) {
        const TInfoIdentificacao lida = LeLinhaIdentificacao(linha);
        EXPECT_EQ(lida.Erro, "Erro na identificacação do arquivo: Tamanho da linha de identificação é inválido!");
        EXPECT_EQ(lida.TipoRegistro, "");
        EXPECT_EQ(lida.Cnpj, "");
    }
    std::string outroTipo = boa;
    outroTipo.replace(7, 2, "02");
    outroTipo.replace(106, 11, "00000000000");  // a bad CPF after the type is not read
    const TInfoIdentificacao lida = LeLinhaIdentificacao(outroTipo);
    EXPECT_EQ(lida.Erro, "Erro na identificacação do arquivo: Código de Tipo de Arquivo inválido!");
    EXPECT_EQ(lida.CodigoTipo, "02");
    EXPECT_EQ(lida.Cnpj, "");
}
