// The receipt file (.REC), the envelope values and the control of a
// transmission file, and the transmission receipt's list and parameters.
#include "DeclaracaoTeste.h"
#include "transmission/RelatorioTransmissao.h"
#include "transmission/ReciboTransmissao.h"
#include "transmission/UnitEnvioTrelix.h"

#include <gtest/gtest.h>

namespace zot::teste {
namespace {

const std::string kCnpj = "12345678000195";

// A receipt's three lines, each with its chained control.
std::string MontaRecibo(std::string hc, std::string rc, std::string tc) {
    // The header's control is seeded with "0". The detail's control is seeded with the header's
    // control at offsets 16 to 25, right after "HC" and the CNPJ. The trailer's control is seeded
    // with the detail's last ten characters, its control.
    hc += CRC32Encadeado(hc, "0");
    rc += CRC32Encadeado(rc, hc.substr(16, 10));
    tc += CRC32Encadeado(tc, rc.substr(rc.size() - 10));
    return hc + "\r\n" + rc + "\r\n" + tc + "\r\n";
}
const std::string kHc = "HC" + kCnpj;
// The detail is 2+14+8+6+25+4+10+52 = 121 bytes, or 131 with its control. The header is 16 + 10 =
// 26 and the trailer 48 + 10 = 58, the minimum lengths in the error message.
const std::string kRc = "RC" + kCnpj + "15022023" + "103000" + std::string(25, ' ') + "0001" + "1234567890" +
                        std::string(52, ' ');
const std::string kTc = "TC" + kCnpj + std::string(32, '0');

// Removes every CR so the same receipt can be read with LF line ends only.
std::string SoLF(std::string texto) {
    for (std::size_t p; (p = texto.find('\r')) != std::string::npos;) texto.erase(p, 1);
    return texto;
}

TEST(ReciboTransmissao, LeOReciboERecusaOQueNaoConfere) {
    const std::string bom = MontaRecibo(kHc, kRc, kTc);
    // Replaces a byte with '9', or with '8' if it already is '9'. The length stays the same, so
    // only the CRC check can catch the change. Offset 20 is inside the header's control, and
    // detail offset 60 is inside the authentication.
    auto trocaByte = [](std::string t, std::size_t posicao) {
        t[posicao] = t[posicao] == '9' ? '8' : '9';
        return t;
    };
    const std::size_t inicioRc = bom.find("RC"), inicioTc = bom.find("TC");
    struct Caso {
        const char* nome;
        std::string texto;
        const char* erro;
    } casos[] = {
        {"o recibo inteiro", bom, ""},
        {"só com LF", SoLF(bom), ""},
        {"quatro linhas", bom + "XX\r\n", "Quantidade de linhas do arquivo de recibo é inválida"},
        {"duas linhas", bom.substr(0, inicioTc), "Quantidade de linhas do arquivo de recibo é inválida"},
        {"sem trailer", bom.substr(0, inicioTc) + bom.substr(0, inicioRc),
         "Erro na identificação das linhas do arquivo de recibo"},
        {"detalhe curto", MontaRecibo(kHc, kRc.substr(0, 80), kTc),
         "Linha do arquivo de recibo menor que o seu leiaute (HC 26, RC 131 e TC 58 caracteres)"},
        {"trailer sem controle", bom.substr(0, inicioTc) + kTc + "\r\n",
         "Linha do arquivo de recibo menor que o seu leiaute (HC 26, RC 131 e TC 58 caracteres)"},
        {"CNPJ de outro no trailer", MontaRecibo(kHc, kRc, "TC11222333000181" + std::string(32, '0')),
         "Divergência no CNPJ existente nas linhas do recibo"},
        {"controle do header", trocaByte(bom, 20), "Erro de CRC no Header do arquivo!"},
        {"byte do detalhe", trocaByte(bom, inicioRc + 60), "Erro de CRC no Detalhe do arquivo!"},
        {"byte do trailer", trocaByte(bom, inicioTc + 20), "Erro de CRC no Trailler do arquivo!"},
    };
    PastaTemporaria pasta;
    for (const auto& c : casos) {
        // Without the file's control the signature check is skipped.
        const auto dados = BuscaDadosRecibo(pasta.Arquivo("r.REC", c.texto), std::nullopt);
        EXPECT_EQ(dados.Erro, c.erro) << c.nome;
        if (std::string(c.erro).empty()) {
            EXPECT_EQ(dados.Cnpj, kCnpj);
            EXPECT_EQ(dados.Data, "15022023");
            EXPECT_EQ(dados.Hora, "103000");
            EXPECT_EQ(dados.Autenticacao, "1234567890");
            // The detail's date and time give the reception moment, shown with two spaces between
            // date and time.
            EXPECT_EQ(TextoDataHoraTrelix(MomentoRecepcao(dados)), "15/02/2023  10:30:00");
        }
    }
    // With the file's control the signature is checked: no transmission program gave this one.
    EXPECT_EQ(BuscaDadosRecibo(pasta.Arquivo("r.REC", bom), "0123456789").Erro,
              "Erro na conferência da Assinatura da declaração");
}

TEST(ReciboTransmissao, EnvelopeEControleDoArquivoSemEnvelope) {
    PastaTemporaria pasta;
    const auto arquivo = EscreveDeclaracao(pasta.caminho(), {});
    // Additional data make the envelope longer than 2048 bytes.
    const intptr_t h = Abrir(1, arquivo.c_str());
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(SetValorAdicional(h, ("dado" + std::to_string(i)).c_str(), std::string(60, 'x').c_str()), 0);
    ASSERT_EQ(SalvarEnvelope(h), 0);
    const std::string bytes = ConteudoArquivo(arquivo);
    // The envelope starts at the last "<trelix id="; everything before it is the declaration
    // itself.
    const std::size_t antes = bytes.rfind("<trelix id=");
    ASSERT_GT(bytes.size() - antes, 2048u);

    const intptr_t anterior = Abrir(1, arquivo.c_str());
    (void)ObterEnvelope(anterior, nullptr, 0);
    const TDadosEnvelope envelope = BuscaDadosEnvelope(arquivo);
    EXPECT_EQ(envelope.Erro, "");
    // The control is the chained CRC, seeded with "0", over the bytes before the envelope. Tamanho
    // runs from the envelope's start to the end of the file.
    EXPECT_EQ(envelope.Controle, CRC32Encadeado(bytes.substr(0, antes), "0"));
    EXPECT_EQ(envelope.Cnpj, "12345678000195");
    EXPECT_EQ(envelope.Periodo, "202301");
    EXPECT_EQ(envelope.Tamanho, static_cast<std::int64_t>(bytes.size() - antes));
    // Its handle was closed once read.
    EXPECT_EQ(GetTamanhoEnvelope(anterior + 1), TRELOENV_HANDLE_INVALIDO);

    std::string erro;
    // Given that length, the same control is computed from the file on disk.
    EXPECT_EQ(CalculaCRC32DoArquivoSemEnvelope(arquivo, envelope.Tamanho, erro), envelope.Controle);
    EXPECT_EQ(erro, "");

    // Without envelope: the first value is missing and there is nothing to cut.
    const auto semEnvelope = pasta.Arquivo("sem.dec", bytes.substr(0, antes));
    // The file holds only the bytes before the envelope. The first value read fails and Tamanho
    // stays -1, and with -1 no CRC is computed and an error comes back.
    const TDadosEnvelope nenhum = BuscaDadosEnvelope(semEnvelope);
    EXPECT_EQ(nenhum.Erro, "Erro na leitura do parâmetro: controle_ofz");
    EXPECT_EQ(nenhum.Tamanho, -1);
    EXPECT_EQ(CalculaCRC32DoArquivoSemEnvelope(semEnvelope, nenhum.Tamanho, erro), "");
    EXPECT_EQ(erro, "Não foi possível localizar os dados de identificação da transmissão no final do arquivo!");
}

// Files with the same description merge into one row: the NFCB files of 3 and 4 lines give Qtde 2
// and 7 lines, listed before "itens". The list is padded to 31 rows. The filler rows have no Qtde
// and a description of spaces plus "---": 12 spaces at Seq 3 and 180 at Seq 31.
TEST(RelatorioTransmissao, ListaPorDescricaoCom31Linhas) {
    PastaTemporaria pasta;
    DadosDeclaracaoTeste dados;
    dados.linhasArquivo = {DadosDeclaracaoTeste::LinhaArquivo("NFCB", "Notas fiscais - cabeçalho", 3),
                           DadosDeclaracaoTeste::LinhaArquivo("NFIT", "Notas fiscais - itens", 10),
                           DadosDeclaracaoTeste::LinhaArquivo("NFCB", "Notas fiscais - cabeçalho", 4)};
    const auto lista = GeraListaArquivosTabelaTemp(EscreveDeclaracao(pasta.caminho(), dados));
    ASSERT_EQ(lista.size(), 31u);
    EXPECT_EQ(lista[0].Seq, 1);
    EXPECT_EQ(lista[0].Descricao, "Notas fiscais - cabeçalho");
    EXPECT_EQ(lista[0].Qtde, 2);
    EXPECT_EQ(lista[0].Total_Linhas, 7);
    EXPECT_EQ(lista[1].Descricao, "Notas fiscais - itens");
    EXPECT_EQ(lista[1].Qtde, 1);
    EXPECT_EQ(lista[1].Total_Linhas, 10);
    EXPECT_EQ(lista[2].Seq, 3);
    EXPECT_EQ(lista[2].Descricao, std::string(12, ' ') + "---");
    EXPECT_FALSE(lista[2].Qtde.has_value());
    EXPECT_EQ(lista[30].Seq, 31);
    EXPECT_EQ(lista[30].Descricao, std::string(180, ' ') + "---");
}

TEST(RelatorioTransmissao, ParametrosDoRecibo) {
    OrigemReciboTrelo o;
    TInfoIdentificacao& i = o.identificacao;
    i.Versao = "322";
    i.CodigoTipo = "01";
    i.CodigoConteudo = "01";
    i.DataHoraGeracao = std::chrono::local_days{std::chrono::year{2023} / 2 / 15} + std::chrono::hours{10} +
                        std::chrono::minutes{30};
    i.Cnpj = kCnpj;
    i.Periodo = "012023";
    i.IndicadorMovimento = "1";
    i.Nome = "Papelaria Modelo Ltda";
    i.CpfResponsavel = "52998224725";
    i.NomeResponsavel = "Maria Souza";
    i.Uf = "SP";
    i.EstabIndustrial = "1";
    i.VariasIE = "0";
    i.IndSituacao = "00";
    // The receipt's date and time give TRANSMISSAO_DATAHORA, and its authentication "1234567890"
    // is shown in pairs as TRANSMISSAO_ASSINATURA.
    o.recibo = {kCnpj, "16022023", "084510", "1234567890", ""};
    // TRANSMISSAO_RECIBO begins with this control in pairs, followed by the receipt date as
    // DDMMYY.
    o.controle = "0987654321";
    // Only the base name appears in TRELO_ARQUIVO_NOME.
    o.arquivo = "/x/12345678000195-ZOT-01-202301-ORIGI.dec";
    o.tamanho = 1234567;
    const auto p = Rel_ConfiguraParametrosTrelo(o);
    const std::pair<const char*, const char*> esperados[] = {
        {"VERSAOZOT", "3.2.2"},
        {"TRELO_CABECALHO", "ORIGINAL - COM MOVIMENTO"},
        {"TRELO_PERIODO", "01/2023"},
        {"TRELO_CNPJ", "12.345.678/0001-95"},
        {"TRELO_RAZAO", "Papelaria Modelo Ltda"},
        {"TRELO_UF", "SP"},
        {"TRELO_CPF_RESP", "529.982.247-25"},
        {"TRELO_NOME_RESP", "Maria Souza"},
        {"TRELO_VARIAS_IE", "Não"},
        {"TRELO_ESTAB_IND", "Sim"},
        {"TRELO_TPEVENTO", "Nenhum"},
        {"TRELO_ARQUIVO_NOME", "12345678000195-ZOT-01-202301-ORIGI.dec"},
        {"TRELO_ARQUIVO_DTHORA", "15/02/2023  10:30:00"},
        {"TRELO_ARQUIVO_TAM", "1.234.567"},
        {"TRELO_DTEVENTO", ""},
        {"TRELO_SUCESSOR", ""},
        {"TRELO_LAYOUT", kAtoLeiauteNovo},
        {"TRELO_TPARQUIVO", "Documentos Fiscais"},
        {"TRANSMISSAO_ASSINATURA", "12.34.56.78.90"},
        {"TRANSMISSAO_RECIBO", "09.87.65.43.21.160223.01.560480.76"},
        {"TRANSMISSAO_DATAHORA", "em 16/02/2023 às 08:45:10"},
    };
    // The function returns exactly these 21 names.
    EXPECT_EQ(p.Todos().size(), std::size(esperados));
    for (const auto& [nome, valor] : esperados) EXPECT_EQ(p.Valor(nome), valor) << nome;

    // A rectifying file of an event, of the older layout version.
    i.ReciboOriginal = "09876543211602230101234567";
    i.IndSituacao = "01";
    i.DataEvento = "31122022";
    i.CnpjSucessora = "11222333000181";
    i.Versao = "302";
    i.IndicadorMovimento = "0";
    const auto r = Rel_ConfiguraParametrosTrelo(o);
    EXPECT_EQ(r.Valor("TRELO_CABECALHO"), "RETIFICADORA - SEM MOVIMENTO");
    EXPECT_EQ(r.Valor("TRELO_DTEVENTO"), "31/12/2022");
    EXPECT_EQ(r.Valor("TRELO_SUCESSOR"), "11.222.333/0001-81");
    EXPECT_EQ(r.Valor("TRELO_TPEVENTO"), "Extinção");
    EXPECT_EQ(r.Valor("TRELO_LAYOUT"), kAtoLeiauteAntigo);
}

}  // namespace
}  // namespace zot::teste
