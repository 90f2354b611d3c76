#include "common/LeituraArquivo.h"
#include "PastaTemporaria.h"
#include "engine/TestaArquivoNorva.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace zot;
using namespace std::string_literals;
using namespace std::chrono;
using zot::teste::PastaTemporaria;

namespace {

using Linhas = std::vector<std::string>;

// Fields per line (its "|" plus one) of the records this test uses; the
// rules database counts one field less. 0100 is left out on purpose.
const std::map<std::string, std::int64_t> kCamposPorLinha = {
    {"0000", 18}, {"0001", 3}, {"0050", 3}, {"0990", 3}, {"I001", 3}, {"I050", 4}, {"I250", 4},
    {"I990", 3},  {"K001", 3}, {"K200", 4}, {"K990", 3}, {"L001", 3}, {"L100", 4}, {"L990", 3},
    {"9000", 3},  {"9001", 3}, {"9900", 3}, {"9990", 3}, {"9999", 2}};

// Stands for the rules database: the rows of the field-count statement for
// the versions it describes.
CarregaQuantidadeCampos RegrasDeTeste(std::vector<std::string> versoes = {"002", "003", "004"},
                                      std::vector<std::string>* pedidas = nullptr) {
    return [versoes, pedidas](const std::string& versao) {
        if (pedidas) pedidas->push_back(versao);
        std::vector<QuantidadeCamposRegistro> linhas;
        if (std::find(versoes.begin(), versoes.end(), versao) == versoes.end()) return linhas;
        for (const auto& [codigo, campos] : kCamposPorLinha)
            linhas.push_back({"NORVA$" + versao + "$" + codigo, campos - 1});
        return linhas;
    };
}

std::string Abertura(const std::string& cnpj = "11222333000181", const std::string& cei = "111111111118",
                     const std::string& centralizador = "1", const std::string& inicio = "01012013",
                     const std::string& fim = "31122013", const std::string& versao = "003",
                     const std::string& nome = "EMPRESA TESTE LTDA", const std::string& uf = "SP") {
    return "0000|" + nome + "|" + cnpj + "||" + cei + "||" + uf + "|||||" + centralizador + "|" + inicio + "|" + fim +
           "|" + versao + "|A|B|";
}

std::string Junta(const Linhas& linhas, const std::string& quebra = "\r\n") {
    std::string texto;
    for (const auto& l : linhas) texto += l + quebra;
    return texto;
}

// Lines of blocks I, K and L of a bookkeeping file.
const Linhas kBlocosIKL = {"I001|0|", "I050|1.1|Caixa|", "I250|1|100,00|", "I250|2|200,00|", "I990|5|",
                           "K001|1|", "K990|2|",         "L001|1|",        "L990|2|"};

// Appends block 9: its opening, one 9900 per record code present, 9990 and
// 9999, with the counts right.
Linhas ComBloco9(Linhas linhas, const std::string& abertura = "9001") {
    std::map<std::string, int> qtd;
    for (const auto& l : linhas) ++qtd[l.substr(0, 4)];
    qtd[abertura] = qtd["9990"] = qtd["9999"] = 1;
    qtd["9900"] = static_cast<int>(qtd.size()) + 1;
    Linhas bloco9 = {abertura + "|0|"};
    for (std::string_view codigo : TTestaArquivoNorva::CodigosRegistro())
        if (const auto it = qtd.find(std::string(codigo)); it != qtd.end())
            bloco9.push_back("9900|" + it->first + "|" + std::to_string(it->second));
    bloco9.push_back("9990|" + std::to_string(bloco9.size() + 2) + "|");
    linhas.insert(linhas.end(), bloco9.begin(), bloco9.end());
    linhas.push_back("9999|" + std::to_string(linhas.size() + 1));
    return linhas;
}

// A whole file: these opening records, the rest of block 0, the given blocks
// I, K and L, block 9.
Linhas Arquivo(const Linhas& aberturas, const Linhas& blocosIKL = kBlocosIKL, const std::string& abertura9 = "9001") {
    Linhas linhas = aberturas;
    linhas.insert(linhas.end(), {"0001|0|", "0050|CONTADOR|", "0990|" + std::to_string(aberturas.size() + 3) + "|"});
    linhas.insert(linhas.end(), blocosIKL.begin(), blocosIKL.end());
    return ComBloco9(linhas, abertura9);
}

struct TipoValidacao {
    std::string ctb, fpg, op;
};

class TestaArquivoNorvaTest : public ::testing::Test {
protected:
    // Checks the bytes as a file and returns the message ("" when it passed).
    std::string Testa(const std::string& conteudo, const TipoValidacao& tipo = {"S", "N", "N"}) {
        checador.SetInfoCtb(tipo.ctb);
        checador.SetInfoFpg(tipo.fpg);
        checador.SetInfoOp(tipo.op);
        const Resultado r = checador.TestaArquivo(pasta.Arquivo("arquivo.txt", conteudo));
        EXPECT_EQ(r.ok(), checador.Erro().empty());
        EXPECT_EQ(r.mensagem(), checador.Erro());
        return checador.Erro();
    }
    std::string Testa(const Linhas& linhas, const TipoValidacao& tipo = {"S", "N", "N"}) {
        return Testa(Junta(linhas), tipo);
    }

    PastaTemporaria pasta;
    TTestaArquivoNorva checador{RegrasDeTeste()};
};

// A bookkeeping file written out whole, so that the helpers above are not
// the only judges of what a good file is.
const std::string kArquivoValido =
    "0000|A\xC7\xDA" "CAR E \xC1LCOOL SA|11222333000181||111111111118||SP|||||1|01012013|31122013|003|A|B|\r\n"
    "0001|0|\r\n"
    "0050|CONTADOR|\r\n"
    "0990|4|\r\n"
    "I001|0|\r\n"
    "I050|1.1|Caixa|\r\n"
    "I250|1|100,00|\r\n"
    "I250|2|200,00|\r\n"
    "I990|5|\r\n"
    "K001|1|\r\n"
    "K990|2|\r\n"
    "L001|1|\r\n"
    "L990|2|\r\n"
    "9001|0|\r\n"
    "9900|0000|1\r\n"
    "9900|0001|1\r\n"
    "9900|0050|1\r\n"
    "9900|0990|1\r\n"
    "9900|I001|1\r\n"
    "9900|I050|1\r\n"
    "9900|I250|2\r\n"
    "9900|I990|1\r\n"
    "9900|K001|1\r\n"
    "9900|K990|1\r\n"
    "9900|L001|1\r\n"
    "9900|L990|1\r\n"
    "9900|9001|1\r\n"
    "9900|9900|16\r\n"
    "9900|9990|1\r\n"
    "9900|9999|1\r\n"
    "9990|19|\r\n"
    "9999|32\r\n";

const std::string kNaoNorva = "Arquivo não está no padrão NORVA ou a primeira linha de identificação é inválida!";

}  // namespace

TEST_F(TestaArquivoNorvaTest, ArquivoValidoEntregaVersaoPeriodoEEstabelecimento) {
    ASSERT_EQ(Testa(kArquivoValido), "");
    EXPECT_EQ(checador.Versao(), "003");
    EXPECT_EQ(checador.QtdLinhas(), 32);
    EXPECT_EQ(checador.DataInicial(), year_month_day{2013y / January / 1});
    EXPECT_EQ(checador.DataFinal(), year_month_day{2013y / December / 31});
    EXPECT_TRUE(checador.TemBlocoI());
    EXPECT_FALSE(checador.TemBlocoK());
    EXPECT_FALSE(checador.TemBlocoL());
    EXPECT_EQ(checador.CnpjEstabelecimento(), "11222333000181");
    EXPECT_EQ(checador.NomeEstabelecimento(), "AÇÚCAR E ÁLCOOL SA");
    EXPECT_EQ(checador.UfEstabelecimento(), "SP");
    EXPECT_EQ(checador.RaizCnpj(), "11222333");
    EXPECT_EQ(checador.Identificacoes(), std::vector<std::string>{"111111111118"});
    EXPECT_EQ(checador.QtdCentralizadores(), 1);

    const BlocoNorva& i = checador.Blocos()[1];
    EXPECT_EQ(i.letra, 'I');
    EXPECT_TRUE(i.temDados);
    EXPECT_EQ(i.qtdAberturas, 1);
    EXPECT_EQ(i.qtdEncerramentos, 1);
    EXPECT_EQ(i.qtdLinhas, 5);
    EXPECT_EQ(i.qtdInformada, 5);
    const RegistroNorva& i250 = checador.Registros()[11];
    EXPECT_EQ(i250.codigo, "I250");
    EXPECT_EQ(i250.qtdLinhas, 2);
    EXPECT_EQ(i250.qtdInformada, 2);
    EXPECT_EQ(i250.qtdCampos, 4);
    EXPECT_EQ(checador.Registros()[3].qtdInformada, std::nullopt);  // 0100: neither present nor totalised
}

TEST_F(TestaArquivoNorvaTest, QuebrasDeLinhaELinhasLongas) {
    // LF alone, and no line break after the last line, read the same.
    std::string lf = kArquivoValido;
    std::erase(lf, '\r');
    EXPECT_EQ(Testa(lf), "");
    EXPECT_EQ(Testa(kArquivoValido.substr(0, kArquivoValido.size() - 2)), "");
    EXPECT_EQ(checador.QtdLinhas(), 32);
    // A line break at the end does not make an empty 33rd line, a second one does.
    EXPECT_EQ(Testa(kArquivoValido + "\r\n"), "A Informação existente na linha é inválida (33)");

    // A 10 MB field is only data; a 10 MB line without separators is refused.
    Linhas comCampoLongo = kBlocosIKL;
    comCampoLongo[1] = "I050|1.1|" + std::string(10'000'000, 'x') + "|";
    EXPECT_EQ(Testa(Arquivo({Abertura()}, comCampoLongo)), "");
    EXPECT_EQ(Testa(Linhas{Abertura(), std::string(10'000'000, '\xE9')}),
              "Não existe o caracter separador do tipo de registro  (Linha: 2)");
}

TEST_F(TestaArquivoNorvaTest, PrimeiraLinhaEConteudoQueNaoENorva) {
    struct Caso {
        const char* nome;
        std::string conteudo;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"arquivo vazio", "", kNaoNorva},
        {"so uma quebra de linha", "\r\n", kNaoNorva},
        {"comeca pelo 0001", "0001|0|\r\n" + Abertura() + "\r\n", kNaoNorva},
        {"0000 sem separador", "0000\r\n", kNaoNorva},
        {"texto UTF-8 com BOM", "\xEF\xBB\xBF" + Abertura() + "\r\n", kNaoNorva},
        {"lixo binario", "\x7F" "ELF\x02\x01\x01\0\0\0\0\xFF\xFE\r\r\n\0\x80"s, kNaoNorva},
        {"linha vazia", Junta({Abertura(), "", "0001|0|"}), "A Informação existente na linha é inválida (2)"},
        {"linha de um caractere", Junta({Abertura(), "0"}),
         "Não existe o caracter separador do tipo de registro  (Linha: 2)"},
        {"separador fora da quinta posicao", Junta({Abertura(), "0001 |0|"}),
         "Não existe o caracter separador do tipo de registro  (Linha: 2)"},
        {"NUL no codigo e dado", Junta({Abertura(), "0001\0|0|"s}),
         "Não existe o caracter separador do tipo de registro  (Linha: 2)"},
    };
    for (const auto& c : casos) EXPECT_EQ(Testa(c.conteudo), c.mensagem) << c.nome;

    EXPECT_EQ(checador.TestaArquivo(pasta.caminho() / "nao-existe.txt").mensagem(),
              "Não foi possível localizar o arquivo");
    EXPECT_THROW(checador.TestaArquivo(pasta.caminho()), ErroArquivo);  // a folder cannot be read
}

TEST_F(TestaArquivoNorvaTest, RegistrosDeAbertura) {
    const std::string outroCnpjMesmaRaiz = "11222333000262";
    struct Caso {
        const char* nome;
        Linhas aberturas;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"16 itens com versao 001",
         {"0000|EMPRESA|11222333000181||111111111118||SP|||||1|01012013|001|A|B|"},
         "O Leiaute da versão 001 não deve ser utilizada!"},
        {"16 itens sem versao 001",
         {"0000|EMPRESA|11222333000181||111111111118||SP|||||1|01012013|31122013|003|A|"},
         "Não foi possível identificar a versão do arquivo no(s) registro(s) de abertura (0000)"},
        {"18 itens", {Abertura() + "C|"},
         "Não foi possível identificar a versão do arquivo no(s) registro(s) de abertura (0000)"},
        {"CNPJ curto", {Abertura("1122233300018")},
         "CNPJ informado no registro de abertura possui tamanho inválido (CNPJ: 1122233300018  Linha: 1)"},
        {"CNPJ com digito errado", {Abertura("11222333000182")},
         "CNPJ informado no registro de abertura é inválido (CNPJ: 11222333000182  Linha: 1)"},
        {"CNPJ com acento", {Abertura("1122233300018\xC9")},
         "CNPJ informado no registro de abertura é inválido (CNPJ: 1122233300018É  Linha: 1)"},
        {"CEI com digito errado", {Abertura("11222333000181", "111111111115")},
         "CEI informado no registro de abertura é inválido (CEI: 111111111115  Linha: 1)"},
        {"CEI curto", {Abertura("11222333000181", " 11111111111 ")},
         "CEI informado no registro de abertura possui tamanho inválido (CEI: 11111111111  Linha: 1)"},
        {"raiz diferente na segunda linha", {Abertura(), Abertura("11444777000161", "222222222225", "0")},
         "CNPJ com raiz diferente do CNPJ da primeira linha do arquivo (CNPJ: 11444777000161 Linha: 2)"},
        {"mesmo CEI duas vezes", {Abertura(), Abertura(outroCnpjMesmaRaiz, "111111111118", "0")},
         "CEI já existente em outra linha do registro de abertura (CEI: 111111111118  Linha: 2)"},
        {"mesmo CNPJ duas vezes sem CEI", {Abertura("11222333000181", ""), Abertura("11222333000181", "  ", "0")},
         "CNPJ já existente em outra linha do registro de abertura (CNPJ: 11222333000181  Linha: 2)"},
        {"data inicial inexistente", {Abertura("11222333000181", "", "1", "29022013")},
         "A Data Inicial das informações existente no registro de abertura (0000) é inválida"},
        {"data inicial curta", {Abertura("11222333000181", "", "1", "0101201")},
         "A Data Inicial das informações existente no registro de abertura (0000) é inválida"},
        {"data inicial do ano zero", {Abertura("11222333000181", "", "1", "01010000")},
         "A Data Inicial das informações existente no registro de abertura (0000) é inválida"},
        {"datas lidas dos oito primeiros caracteres", {Abertura("11222333000181", "", "1", "01012013xx", "31122013 ")},
         ""},
        {"data final invalida", {Abertura("11222333000181", "", "1", "01012013", "01132013")},
         "A Data Final das informações existente no registro de abertura (0000) é inválida"},
        {"data inicial depois da final", {Abertura("11222333000181", "", "1", "01022013", "31012013")},
         "Período das informações (Data inicial/final) existente no registro de abertura (0000) é inválido"},
        {"versao desconhecida", {Abertura("11222333000181", "", "1", "01012013", "31122013", "005")},
         "A versão informada no(s) registro(s) de abertura não é válida  (005)"},
        {"versao 001 em 17 itens", {Abertura("11222333000181", "", "1", "01012013", "31122013", "001")},
         "A versão informada no(s) registro(s) de abertura não é válida  (001)"},
        {"dois centralizadores", {Abertura(), Abertura(outroCnpjMesmaRaiz, "222222222225", "1")},
         "Arquivo com mais de um estabelecimento definido como centralizador"},
        {"mesma raiz e CEIs diferentes", {Abertura(), Abertura(outroCnpjMesmaRaiz, "222222222225", "0")}, ""},
        {"mesma raiz sem CEI", {Abertura("11222333000181", ""), Abertura(outroCnpjMesmaRaiz, "", "0")}, ""},
        // CNPJs issued since July 2026 may carry upper-case letters
        {"CNPJ alfanumerico", {Abertura("12ABC34501DE35")}, ""},
        {"CNPJ alfanumerico em minusculas", {Abertura("12abc34501de35")},
         "CNPJ informado no registro de abertura é inválido (CNPJ: 12abc34501de35  Linha: 1)"},
        {"CNPJ alfanumerico com digito errado", {Abertura("12ABC34501DE36")},
         "CNPJ informado no registro de abertura é inválido (CNPJ: 12ABC34501DE36  Linha: 1)"},
        {"mesma raiz alfanumerica", {Abertura("12ABC34501DE35", ""), Abertura("12ABC345000269", "", "0")}, ""},
        {"raiz alfanumerica diferente numa letra", {Abertura("12ABC34501DE35"), Abertura("12ABD34501DE50", "222222222225", "0")},
         "CNPJ com raiz diferente do CNPJ da primeira linha do arquivo (CNPJ: 12ABD34501DE50 Linha: 2)"},
    };
    for (const auto& c : casos) EXPECT_EQ(Testa(Arquivo(c.aberturas)), c.mensagem) << c.nome;
}

TEST_F(TestaArquivoNorvaTest, EstabelecimentoEPeriodoDeVariasAberturas) {
    const std::string filial = "11222333000262";
    // No centralising record: the first one names the establishment.
    ASSERT_EQ(Testa(Arquivo({Abertura("11222333000181", "", "0", "01032013", "31032013", "003", "MATRIZ", "SP"),
                             Abertura(filial, "", "0", "01012013", "28022013", "003", "FILIAL", "RJ")})),
              "");
    EXPECT_EQ(checador.CnpjEstabelecimento(), "11222333000181");
    EXPECT_EQ(checador.NomeEstabelecimento(), "MATRIZ");
    EXPECT_EQ(checador.QtdCentralizadores(), 0);
    EXPECT_EQ(checador.DataInicial(), year_month_day{2013y / January / 1});
    EXPECT_EQ(checador.DataFinal(), year_month_day{2013y / March / 31});
    EXPECT_EQ(checador.Identificacoes(), (std::vector<std::string>{"11222333000181", filial}));

    // The centralising one wins, wherever it stands.
    ASSERT_EQ(Testa(Arquivo({Abertura("11222333000181", "", "0", "01012013", "31012013", "003", "MATRIZ", "SP"),
                             Abertura(filial, "", "1", "01012013", "31012013", "003", "FILIAL", "RJ")})),
              "");
    EXPECT_EQ(checador.CnpjEstabelecimento(), filial);
    EXPECT_EQ(checador.NomeEstabelecimento(), "FILIAL");
    EXPECT_EQ(checador.UfEstabelecimento(), "RJ");
    EXPECT_EQ(checador.QtdCentralizadores(), 1);
}

TEST_F(TestaArquivoNorvaTest, LinhasCodigosOrdemECampos) {
    const std::string separador = "\n";
    struct Caso {
        const char* nome;
        Linhas linhas;  // after a good opening record
        std::string mensagem;
    };
    const Caso casos[] = {
        {"bloco inexistente", {"XY12|1|"}, "Bloco inválido na linha 2 (X)"},
        {"bloco com acento cp1252", {"\xC9" "001|0|"}, "Bloco inválido na linha 2 (É)"},
        {"bloco com texto UTF-8", {"É01|0|"}, "Bloco inválido na linha 2 (Ã)"},
        {"codigo fora da lista", {"0001|0|", "I999|0|"}, "Tipo de registro inválido (Registro: I999  Linha: 3)"},
        {"codigo com letra minuscula", {"0001|0|", "i001|0|"}, "Bloco inválido na linha 3 (i)"},
        {"0100 depois de I050", {"0001|0|", "0990|3|", "I001|0|", "I050|1|A|", "I050|2|B|", "0100|x|"},
         "O registro está fora de ordem no arquivo  (Registro: 0100  Linha: 7)"},
        {"abertura depois de 0001", {"0001|0|", Abertura("11222333000181", "222222222225", "0")},
         "O registro está fora de ordem no arquivo  (Registro: 0000  Linha: 3)"},
        {"campos a mais", {"0001|0|x|"},
         "5002 - A quantidade de campos da linha é diferente da quantidade esperada" + separador +
             "Linha: 2   Reg: 0001   Qtd Esperada: 3  Qtd Arquivo: 4"},
        {"campos a menos", {"0001|0"},
         "5002 - A quantidade de campos da linha é diferente da quantidade esperada" + separador +
             "Linha: 2   Reg: 0001   Qtd Esperada: 3  Qtd Arquivo: 2"},
        {"registro que as regras nao descrevem", {"0001|0|", "0100|x|"},
         "5002 - A quantidade de campos da linha é diferente da quantidade esperada" + separador +
             "Linha: 3   Reg: 0100   Qtd Esperada: 0  Qtd Arquivo: 3"},
        {"CR solto e NUL sao dados", {"0001|0\r\0|"s, "0050|\0|"s, "0050|\r|", "0100|x|"},
         "5002 - A quantidade de campos da linha é diferente da quantidade esperada" + separador +
             "Linha: 5   Reg: 0100   Qtd Esperada: 0  Qtd Arquivo: 3"},
        {"9000 na versao 003", {"9000|0|"},
         "Tipo de Registro incompatível com a versão do leiaute informada no registro de abertura (0000)" +
             separador + "Verifique no leiaute os tipos de registro compatíveis com a versão que está sendo utilizada." +
             separador + "Registro: 9000" + separador},
        {"9999 sem quantidade", {"9999|"}, "A quantidade de linhas do arquivo não foi informada no registro 9999"},
        {"9999 com quantidade invalida", {"9999| 1x |"},
         "A quantidade de linhas informada no registro 9999 é inválida ( 1x )"},
        {"9999 com quantidade vazia", {"9999||"}, "A quantidade de linhas informada no registro 9999 é inválida ()"},
        {"9999 com dois sinais", {"9999|+-3|"}, "A quantidade de linhas informada no registro 9999 é inválida (+-3)"},
        {"duas aberturas de bloco", {"0001|0|", "0001|0|"},
         "Arquivo com mais de uma linha de abertura no Bloco " + separador + "Bloco: 0   Linha: 3"},
        {"abertura sem indicador", {"0001|"},
         "O registro de abertura do bloco não indica se o bloco contém dados ou não (0/1)" + separador +
             "Bloco: 0   Linha: 2"},
        {"abertura com indicador 2", {"0001|2|"},
         "O registro de abertura do bloco não indica se o bloco contém dados ou não (0/1)" + separador +
             "Bloco: 0   Linha: 2"},
        {"dois encerramentos", {"0001|0|", "0990|3|", "0990|3|"},
         "Arquivo com mais de uma linha de encerramento no Bloco " + separador + "Bloco: 0   Linha: 4"},
        {"encerramento com quantidade invalida", {"0001|0|", "0990| 3a |"},
         "A quantidade de registros informada no registro de encerramento é inválida  (3a)" + separador +
             "Bloco: 0   Linha: 3"},
        {"encerramento alem de 64 bits", {"0001|0|", "0990|9223372036854775808|"},
         "A quantidade de registros informada no registro de encerramento é inválida  (9223372036854775808)" +
             separador + "Bloco: 0   Linha: 3"},
        {"encerramento sem quantidade", {"0001|0|", "0990|"},
         "A quantidade de registros informada no registro de encerramento é inválida  ()" + separador +
             "Bloco: 0   Linha: 3"},
        {"9900 de registro inexistente", {"9001|0|", "9900|XY12|3"},
         "O registro totalizado no registro 9900 é inválido " + separador + "Registro: XY12  Linha: 3"},
        {"9900 com codigo cortado", {"9001|0|", "9900|I25|3"},
         "O registro totalizado no registro 9900 é inválido " + separador + "Registro: I25|  Linha: 3"},
        {"9900 com separador a mais", {"9001|0|", "9900|0|I003"},
         "O registro totalizado no registro 9900 é inválido " + separador + "Registro: 0|I0  Linha: 3"},
        {"9900 sem quantidade", {"9001|0|", "9900|I250|"},
         "A quantidade informada no registro 9900 é inválida (Linha: 3)"},
    };
    for (const auto& c : casos) {
        Linhas linhas = {Abertura()};
        linhas.insert(linhas.end(), c.linhas.begin(), c.linhas.end());
        EXPECT_EQ(Testa(linhas), c.mensagem) << c.nome;
    }
}

TEST_F(TestaArquivoNorvaTest, Bloco9DependeDaVersao) {
    const auto incompativel = [](const std::string& codigo) {
        return "Tipo de Registro incompatível com a versão do leiaute informada no registro de abertura (0000)\n"
               "Verifique no leiaute os tipos de registro compatíveis com a versão que está sendo utilizada.\n"
               "Registro: " +
               codigo + "\n";
    };
    const std::string v002 = Abertura("11222333000181", "", "1", "01012013", "31122013", "002");
    const std::string v004 = Abertura("11222333000181", "", "1", "01012013", "31122013", "004");
    EXPECT_EQ(Testa(Arquivo({v002}, kBlocosIKL, "9000")), "");
    EXPECT_EQ(checador.Versao(), "002");
    EXPECT_EQ(Testa(Arquivo({v002}, kBlocosIKL, "9001")), incompativel("9001"));
    EXPECT_EQ(Testa(Arquivo({v004}, kBlocosIKL, "9001")), "");
    EXPECT_EQ(Testa(Arquivo({v004}, kBlocosIKL, "9000")), incompativel("9000"));
}

TEST_F(TestaArquivoNorvaTest, BlocosAberturaEncerramentoEQuantidades) {
    const std::string q = "\n";
    struct Caso {
        const char* nome;
        Linhas blocosIKL;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"bloco sem abertura", {"I001|0|", "I050|1|A|", "I990|3|", "K990|1|"},
         "Não foi localizado o registro de abertura do Bloco K"},
        {"bloco sem encerramento", {"I001|0|", "I050|1|A|", "I990|3|", "K001|1|"},
         "Não foi localizado o registro de encerramento do Bloco  K"},
        {"quantidade do bloco diferente", {"I001|0|", "I050|1|A|", "I050|2|B|", "I990|3|"},
         "Diferença entre a quantidade de registros existentes no bloco " + q +
             "e a quantidade informada no registro de encerramento " + q +
             "Bloco: I   Qtde Existente: 4   Qtde Informada: 3"},
        {"indica dados e nao tem", {"I001|0|", "I990|2|"},
         "O registro de abertura indica que o bloco contém dados (0), mas" + q +
             "não existem registros entre a abertura e o encerramento do Bloco I"},
        {"indica que nao tem dados e tem", {"I001|1|", "I050|1|A|", "I990|3|"},
         "O registro de abertura indica que o bloco não contém dados (1), mas" + q +
             "existem registros entre a abertura e o encerramento do Bloco I"},
        {"blocos K e L ausentes", {"I001|0|", "I050|1|A|", "I990|3|"}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Testa(Arquivo({Abertura()}, c.blocosIKL)), c.mensagem) << c.nome;

    // Block 0 is checked before block I.
    Linhas linhas = Arquivo({Abertura()}, {"I001|0|", "I990|2|"});
    linhas[3] = "0990|5|";
    EXPECT_EQ(Testa(linhas), "Diferença entre a quantidade de registros existentes no bloco " + q +
                                 "e a quantidade informada no registro de encerramento " + q +
                                 "Bloco: 0   Qtde Existente: 4   Qtde Informada: 5");
}

TEST_F(TestaArquivoNorvaTest, BlocosComDadosContraOTipoDeValidacao) {
    const std::string q = "\n";
    const std::string selecione = q + "Para efetuar a validação do arquivo, selecione o tipo correspondente na tela inicial!";
    const Linhas soI = {"I001|0|", "I050|1|A|", "I990|3|"};
    const Linhas iVazio = {"I001|1|", "I990|2|"};
    const Linhas iKL = {"I001|0|", "I050|1|A|", "I990|3|", "K001|0|", "K200|1|X|", "K990|3|",
                        "L001|0|", "L100|1|Y|", "L990|3|"};
    const Linhas comK = {"I001|0|", "I050|1|A|", "I990|3|", "K001|0|", "K200|1|X|", "K990|3|"};
    const Linhas kVazio = {"I001|0|", "I050|1|A|", "I990|3|", "K001|1|", "K990|2|"};
    const Linhas comL = {"I001|0|", "I050|1|A|", "I990|3|", "L001|0|", "L100|1|Y|", "L990|3|"};
    const Linhas lVazio = {"I001|0|", "I050|1|A|", "I990|3|", "L001|1|", "L990|2|"};
    struct Caso {
        const char* nome;
        Linhas blocos;
        TipoValidacao tipo;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"orgao publico sem bloco L", soI, {"S", "N", "S"},
         "O arquivo selecionado não contém o bloco de informações orçamentárias e financeiras (Bloco L)!"},
        {"orgao publico com bloco L vazio", lVazio, {"S", "N", "S"},
         "O arquivo selecionado não apresenta informações no Bloco L!"},
        {"folha sem bloco K", soI, {"N", "S", "N"},
         "O arquivo selecionado não contém o bloco de informações de folha de pagamentos (Bloco K)!"},
        {"folha com bloco K vazio", kVazio, {"N", "S", "N"},
         "O arquivo selecionado não apresenta informações no bloco K (Folha de Pagamentos)!"},
        {"contabil sem bloco I", {}, {"S", "N", "N"},
         "O arquivo selecionado não contém o bloco de Lançamentos Contábeis (Bloco I)!"},
        {"contabil com bloco I vazio", iVazio, {"S", "N", "N"},
         "O arquivo selecionado não apresenta informações no bloco I (Lançamentos Contábeis)!"},
        {"K200 em orgao publico", iKL, {"S", "S", "S"}, "Arquivo de órgãos públicos não deve conter registro(s) K200!"},
        {"K200 com tipo sem indicacao", comK, {"S", "S", ""},
         "Arquivo de órgãos públicos não deve conter registro(s) K200!"},
        {"bloco L em tipo que o proibe", comL, {"S", "N", "N"},
         "O arquivo selecionado contém informações exclusivas de Órgãos Públicos (Bloco L)." + selecione},
        {"bloco K em tipo que o proibe", comK, {"S", "N", "N"},
         "O arquivo selecionado contém informações de Folha de Pagamentos (Bloco K)." + selecione},
        {"bloco I em tipo que o proibe", comK, {"N", "S", "N"},
         "O arquivo selecionado contém informações de Lançamentos Contábeis (Bloco I)." + selecione},
        {"folha e contabil", comK, {"S", "S", "N"}, ""},
        {"orgao publico sem K200", comL, {"S", "N", "S"}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Testa(Arquivo({Abertura()}, c.blocos), c.tipo), c.mensagem) << c.nome;

    ASSERT_EQ(Testa(Arquivo({Abertura()}, comK), {"S", "S", "N"}), "");
    EXPECT_TRUE(checador.TemBlocoI());
    EXPECT_TRUE(checador.TemBlocoK());
    EXPECT_FALSE(checador.TemBlocoL());
}

TEST_F(TestaArquivoNorvaTest, TotalizadoresDo9900EQuantidadeDeLinhas) {
    const std::string cabecalho =
        "Divergência entre a qtde de registros existentes e a qtde informada no registro 9900\n"
        "Você pode consultar um exemplo do arquivo NORVA através do botão AJUDA.\n"
        "Corrija os erros apontados e submeta o arquivo a uma nova validação:";
    Linhas blocoI = {"I001|0|"};
    for (int i = 1; i <= 14; ++i) blocoI.push_back("I250|" + std::to_string(i) + "|1,00|");
    blocoI.push_back("I990|16|");
    const Linhas valido = Arquivo({Abertura()}, blocoI);
    ASSERT_EQ(Testa(valido), "");

    const auto trocaLinha = [&](const std::string& de, const std::string& para) {
        Linhas l = valido;
        *std::find(l.begin(), l.end(), de) = para;
        return l;
    };
    EXPECT_EQ(Testa(trocaLinha("9900|I250|14", "9900|I250|15")),
              cabecalho + "\n  Registro I250 -> 14 registro(s) no arquivo, 15 registro(s) no totalizador (9900);");
    // Several divergences, in the order of the codes.
    Linhas varias = trocaLinha("9900|I250|14", "9900|K200|2");
    *std::find(varias.begin(), varias.end(), "9900|0050|1") = "9900|0050|3";
    *std::find(varias.begin(), varias.end(), "9900|0001|1") = "9900|K250|0";  // none declared as none: no divergence
    EXPECT_EQ(Testa(varias), cabecalho +
                                 "\n  Registro 0001 -> 1 registro(s) no arquivo, NÃO INFORMADO no totalizador (9900);"
                                 "\n  Registro 0050 -> 1 registro(s) no arquivo, 3 registro(s) no totalizador (9900);"
                                 "\n  Registro I250 -> 14 registro(s) no arquivo, NÃO INFORMADO no totalizador (9900);"
                                 "\n  Registro K200 -> NENHUM registro(s) no arquivo, 2 registro(s) no totalizador "
                                 "(9900);");

    const std::string ultima = valido.back();
    EXPECT_EQ(Testa(trocaLinha(ultima, "9999|1000")),
              "A quantidade de linhas do arquivo (" + std::to_string(valido.size()) +
                  ") é diferente da quantidade informada no registro de encerramento (1000)");

    // Without a 9999 record the file declares 0 lines (block 9 and its totals
    // adjusted so that only the line count is wrong).
    Linhas sem9999(valido.begin(), valido.end() - 1);
    *std::find(sem9999.begin(), sem9999.end(), "9900|9999|1") = "9900|9999|0";
    Linhas::iterator encerramento9 = std::find_if(sem9999.begin(), sem9999.end(),
                                                  [](const std::string& l) { return l.starts_with("9990|"); });
    *encerramento9 = "9990|" + std::to_string(std::stoi(encerramento9->substr(5)) - 1) + "|";
    EXPECT_EQ(Testa(sem9999), "A quantidade de linhas do arquivo (" + std::to_string(sem9999.size()) +
                                  ") é diferente da quantidade informada no registro de encerramento (0)");
}

TEST_F(TestaArquivoNorvaTest, QuantidadeDeCamposVemDasRegrasPorVersao) {
    EXPECT_EQ(SqlQuantidadeCamposNorva("003"),
              "SELECT C.ID_REGISTRO, COUNT(*) AS QTDE FROM CFG_CAMPOS C  WHERE C.ID_REGISTRO LIKE 'NORVA$003%' "
              "GROUP BY C.ID_REGISTRO ");
    EXPECT_EQ(SqlQuantidadeCamposNorva("0'3"),
              "SELECT C.ID_REGISTRO, COUNT(*) AS QTDE FROM CFG_CAMPOS C  WHERE C.ID_REGISTRO LIKE 'NORVA$0''3%' "
              "GROUP BY C.ID_REGISTRO ");

    // The code is characters 11 to 14 of the identifier; a line has one field
    // more than the rules count. Identifiers of another form are ignored.
    std::vector<std::string> pedidas;
    TTestaArquivoNorva checa([&](const std::string& versao) {
        pedidas.push_back(versao);
        return std::vector<QuantidadeCamposRegistro>{
            {"NORVA$004$0000", 17}, {"NORVA$004$0001", 2}, {"NORVA$004$I250", 5},
            {"NORVA$004$XY12", 9},  {"NORVA$004", 9}};
    });
    const auto arquivo = pasta.Arquivo(
        "v4.txt", Junta({Abertura("11222333000181", "111111111118", "1", "01012013", "31122013", "004"),
                         Abertura("11222333000262", "222222222225", "0", "01012013", "31122013", "004"),
                         "0001|0|", "0050|X|"}));
    EXPECT_EQ(checa.TestaArquivo(arquivo).mensagem(),
              "5002 - A quantidade de campos da linha é diferente da quantidade esperada\n"
              "Linha: 4   Reg: 0050   Qtd Esperada: 0  Qtd Arquivo: 3");
    EXPECT_EQ(pedidas, std::vector<std::string>{"004"});  // once per version, not per opening record
    EXPECT_EQ(checa.Registros()[0].qtdCampos, 18);
    EXPECT_EQ(checa.Registros()[1].qtdCampos, 3);
    EXPECT_EQ(checa.Registros()[11].qtdCampos, 6);

    // A version the rules do not describe.
    TTestaArquivoNorva semRegras(RegrasDeTeste({"003"}));
    EXPECT_EQ(semRegras.TestaArquivo(pasta.Arquivo("v2.txt", Junta(Arquivo({Abertura(
                                                                     "11222333000181", "", "1", "01012013",
                                                                     "31122013", "002")}))))
                  .mensagem(),
              "5001 - Não foi localizada a configuração dos campos para a versão de leiaute informada. (Versão: 002)");
}

TEST_F(TestaArquivoNorvaTest, OMesmoObjetoTestaOutroArquivoDoZero) {
    ASSERT_EQ(Testa(kArquivoValido), "");
    EXPECT_EQ(Testa(kArquivoValido), "");
    EXPECT_EQ(checador.Identificacoes().size(), 1u);
    EXPECT_EQ(Testa(Linhas{"0001|0|"}), kNaoNorva);
    EXPECT_EQ(checador.QtdLinhas(), 0);
    EXPECT_EQ(checador.DataInicial(), std::nullopt);
}
