// "validar --salvar" and "hash --esperado", run as a user runs them: the
// built program on a program folder of the test's own, with the example files.
#include "ApoioBanco.h"
#include "ArquivoDec.h"
#include "PastaTemporaria.h"
#include "ProgramaCli.h"

#include <gtest/gtest.h>
#include "TreloEnv.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Relative paths in the commands resolve against this folder, because ComandoPrograma changes into
// it before running the program.
const fs::path kExemplos = ZOT_EXEMPLOS;



// Each test copies the whole built program folder into its own home, so it can change the database
// and the Gravados folder. It then registers the company whose CNPJ 12345678000195 names the saved
// folders and files.
class ComandoSalvar : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
        // RodaPrograma passes the arguments to the shell unquoted. Values with spaces or "$" are
        // therefore quoted by the caller, as here and in kDocfis.
        const Saida s = Roda("empresa --cnpj 12345678000195 --nome 'Papelaria' --uf SP --contato-nome M "
                             "--contato-cpf 52998224725");
        ASSERT_EQ(s.status, 0) << s.erros;
    }

    // Every run overwrites saida.txt and saida.erros in the test's folder, so each Saida reflects
    // only its own run.
    Saida Roda(const std::string& argumentos) { return RodaPrograma(home_, pasta_.caminho(), argumentos); }

    // Counts only the folder's direct entries, not recursively. directory_iterator throws if the
    // folder does not exist.
    std::size_t Conta(const fs::path& pasta) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()));
    }

    PastaTemporaria pasta_;
    fs::path home_;
};

// One period folder, 202301, plus three tables, saved as "entrega". It has no --sim, so each
// caller decides how the program's question is answered.
const std::string kDocfis =
    "validar --tipo 'NTX15$DOCFIS' "
    "--tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt' "
    "--tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
    "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
    "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 --salvar entrega";

// The set folder is named from the type code, the CNPJ and the period. Each of the five files, two
// from the period folder and three tables, is copied unchanged as .txt with a .fmt layout beside
// it: 5 × 2 = 10 entries.
TEST_F(ComandoSalvar, EntregaCopiaCadaArquivoComSeuLeiauteESubstituiAAnterior) {
    const Saida s = Roda("--sim " + kDocfis);
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_NE(s.texto.find("gravado para entrega"), std::string::npos) << s.texto;
    EXPECT_NE(s.erros.find("Os arquivos foram salvos na pasta "), std::string::npos) << s.erros;

    const fs::path pasta = home_ / "Gravados/NTX15DF-12345678000195-202301";
    const fs::path origem = kExemplos / "2-ntx15-documentos-fiscais/limpo";
    const struct { const char* codigo; const char* arquivo; } copias[] = {
        {"202301-NFCB", "202301/documentos.txt"},   {"202301-NFIT", "202301/itens.txt"},
        {"202301-PART", "tabelas/participantes.txt"}, {"202301-PROD", "tabelas/produtos.txt"},
        {"202301-UNID", "tabelas/unidades.txt"},
    };
    for (const auto& c : copias) {
        const fs::path nome = pasta / (std::string("ZOT-NTX15DF-12345678000195-") + c.codigo);
        EXPECT_EQ(ConteudoArquivo(fs::path(nome) += ".txt"), ConteudoArquivo(origem / c.arquivo)) << c.codigo;
        EXPECT_EQ(ConteudoArquivo(fs::path(nome) += ".fmt").substr(0, 14), "RECORD_LENGTH ") << c.codigo;
    }
    EXPECT_EQ(Conta(pasta), 10u);

    // A second save replaces the first (the question answered by --sim).
    std::ofstream(pasta / "anterior.txt") << "x";
    const Saida segunda = Roda("--sim " + kDocfis);
    ASSERT_EQ(segunda.status, 0) << segunda.erros;
    EXPECT_NE(segunda.erros.find("já existe."), std::string::npos) << segunda.erros;
    EXPECT_FALSE(fs::exists(pasta / "anterior.txt"));
    EXPECT_EQ(Conta(pasta), 10u);

    // Without an answer the existing folder stays, and the run says it saved nothing.
    std::ofstream(pasta / "anterior.txt") << "x";
    // Standard input is /dev/null, so the replace question gets no answer. The run exits with 2
    // and the folder is left untouched.
    const Saida sem = Roda(kDocfis);
    EXPECT_EQ(sem.status, 2);
    EXPECT_TRUE(fs::exists(pasta / "anterior.txt"));
    EXPECT_NE(sem.erros.find("os arquivos não foram salvos"), std::string::npos) << sem.erros;
}

// The option confirms totals only as the totals window would. Here a user
// layout of the documents takes their entry date as a field of no kind the
// importer writes: the documents reach the database without it, their totals
// per CFOP have no month, and the period cannot be confirmed nor saved.
TEST_F(ComandoSalvar, TotaisSemMesRecusamOSalvamento) {
    {
        // Opens the database named by the copied home's layout.dat. The enclosing block ends
        // before the program runs, so conexao is destroyed by then.
        auto conexao = Conexao::Conecta(ParametrosDe(home_ / "Config" / "layout.dat"));
        ASSERT_TRUE(Ok(conexao));
        // Each row gives a field's name, type letter, start, length and decimals. The fields are
        // contiguous, each start being the previous start plus its length: 1+14=15, …, 183+15=198,
        // with CHV_NFE ending at 241. DT_ENTRADA gets the type "X".
        const struct { const char* campo; const char* tipo; int inicio, comprimento, decimais; } campos[] = {
            {"CNPJ_ESTAB", "C", 1, 14, 0},  {"IND_OPER", "C", 15, 1, 0},    {"IND_EMIT", "C", 16, 1, 0},
            {"COD_PART", "C", 17, 14, 0},   {"COD_MOD", "C", 31, 2, 0},     {"SERIE", "C", 33, 3, 0},
            {"NUM_DOC", "B", 36, 9, 0},     {"DT_EMISSAO", "D", 45, 8, 0},  {"DT_ENTRADA", "X", 53, 8, 0},
            {"SIT_DOC", "C", 61, 2, 0},     {"VL_DOC", "N", 63, 15, 2},     {"VL_DESC", "N", 78, 15, 2},
            {"VL_MERC", "N", 93, 15, 2},    {"VL_FRETE", "N", 108, 15, 2},  {"VL_OUTRAS", "N", 123, 15, 2},
            {"VL_BC_ICMS", "N", 138, 15, 2}, {"VL_ICMS", "N", 153, 15, 2},  {"VL_BC_IPI", "N", 168, 15, 2},
            {"VL_IPI", "N", 183, 15, 2},    {"CHV_NFE", "C", 198, 44, 0}};
        std::string script;
        int ordem = 0;
        // ++ordem numbers the 20 rows from 1. The row key holds the record type and the layout
        // name that --leiaute selects below.
        for (const auto& c : campos)
            script += "INSERT INTO CFG_CAMPOS VALUES ('NTX15$NFCB&SEMDATA', " + std::to_string(++ordem) + ", '" + c.campo +
                      "', '', '" + c.tipo + "', " + std::to_string(c.inicio) + ", " + std::to_string(c.comprimento) +
                      ", " + std::to_string(c.decimais) + ");\n";
        ASSERT_TRUE(Ok(ExecutaScript(conexao.valor(), script)));
    }
    // The files are given one by one with --periodo and --arquivo, so --leiaute can apply to the
    // documents file alone.
    const Saida s = Roda(
        "--sim validar --tipo 'NTX15$DOCFIS' "
        "--tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/participantes.txt' "
        "--tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
        "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' --periodo 202301 "
        "--arquivo 'NTX15$NFCB=2-ntx15-documentos-fiscais/limpo/202301/documentos.txt' "
        "--arquivo 'NTX15$NFIT=2-ntx15-documentos-fiscais/limpo/202301/itens.txt' "
        "--leiaute 'NTX15$NFCB=SEMDATA' --salvar entrega");
    EXPECT_EQ(s.status, 2) << s.erros;
    // The expected text breaks after "DATA DE " exactly where the program wraps the message.
    EXPECT_NE(s.erros.find("Não será possível efetuar a confirmação da totalização por CFOP.\n"
                           "Verifique a ocorrência de possíveis erros na validação da DATA DE \n"),
              std::string::npos)
        << s.erros;
    EXPECT_NE(s.erros.find("O período Janeiro/2023 não pode ser salvo: os totais não foram confirmados."),
              std::string::npos)
        << s.erros;
    EXPECT_NE(s.texto.find("confirmar totais"), std::string::npos) << s.texto;  // the status stays "1"
    EXPECT_FALSE(fs::exists(home_ / "Gravados/NTX15DF-12345678000195-202301"));
}

// A regular file named Gravados blocks the creation of the set folder. Validation still passes,
// but the status stays "pronto para salvar" and the run exits with 2.
TEST_F(ComandoSalvar, FalhaAoSalvarNaoMudaOStatus) {
    // "Gravados" is a file: the folder of the set cannot be made.
    fs::remove_all(home_ / "Gravados");
    std::ofstream(home_ / "Gravados") << "x";
    const Saida s = Roda("--sim " + kDocfis);
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.texto.find("gravado para entrega"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("pronto para salvar"), std::string::npos) << s.texto;
    EXPECT_NE(s.erros.find("os arquivos não foram salvos"), std::string::npos) << s.erros;
}

// Kind 9: its record types share the year, the record code tells them apart.
TEST_F(ComandoSalvar, TipoNoveSalvaComOCodigoDoRegistro) {
    // The period is the year 2012. Two files are copied, each with a .fmt layout, giving 4
    // entries, and their names end with CTRB or RESG.
    const Saida s = Roda(
        "--sim validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 "
        "--arquivo 'PREVF$CTRB=9-previdencia-posicional/limpo/2012/contribuicoes.txt' "
        "--arquivo 'PREVF$RESG=9-previdencia-posicional/limpo/2012/resgates.txt' --salvar entrega");
    ASSERT_EQ(s.status, 0) << s.erros << s.texto;
    const fs::path pasta = home_ / "Gravados/PREVFIXO-12345678000195-2012";
    const fs::path origem = kExemplos / "9-previdencia-posicional/limpo/2012";
    EXPECT_EQ(ConteudoArquivo(pasta / "ZOT-PREVFIXO-12345678000195-2012-CTRB.txt"), ConteudoArquivo(origem / "contribuicoes.txt"));
    EXPECT_EQ(ConteudoArquivo(pasta / "ZOT-PREVFIXO-12345678000195-2012-RESG.txt"), ConteudoArquivo(origem / "resgates.txt"));
    EXPECT_TRUE(fs::exists(pasta / "ZOT-PREVFIXO-12345678000195-2012-CTRB.fmt"));
    EXPECT_TRUE(fs::exists(pasta / "ZOT-PREVFIXO-12345678000195-2012-RESG.fmt"));
    EXPECT_EQ(Conta(pasta), 4u);
    EXPECT_NE(s.texto.find("gravado para entrega"), std::string::npos) << s.texto;
}

// The transmission file of the example set, checked from its bytes: every
// control recomputed, the identification line's fields, the envelope read
// back through libTreloEnv with the file's control and hash.
TEST_F(ComandoSalvar, TransmissaoOriginalDoExemploComControlesEEnvelope) {
    // The company is registered again with a longer name and contact, so the identification line's
    // name fields can be checked.
    ASSERT_EQ(Roda("empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' "
                   "--contato-cpf 52998224725").status, 0);
    std::string comando = kDocfis;
    // 16 is the length of "--salvar entrega".
    comando.replace(comando.find("--salvar entrega"), 16, "--salvar original");
    const Saida s = Roda("--sim " + comando);
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_NE(s.texto.find("gravado para transmissão"), std::string::npos) << s.texto;
    EXPECT_NE(s.erros.find("O arquivo foi gerado e está pronto para ser enviado!"), std::string::npos) << s.erros;

    // The name holds the CNPJ, "ZOT", "01", the period and ORIGI. The check below makes it the
    // only file in the folder.
    const fs::path dec = home_ / "Trelix/Gravadas/12345678000195-ZOT-01-202301-ORIGI.dec";
    EXPECT_EQ(Conta(home_ / "Trelix/Gravadas"), 1u);
    const std::string bytes = ConteudoArquivo(dec);
    const ArquivoDec arquivo = DesmontaDec(bytes);
    EXPECT_TRUE(arquivo.controlesConferem);
    const auto& l = arquivo.linhas;
    ASSERT_GT(l.size(), 10u);
    // The identification line has a fixed width of 262. The CNPJ is at offset 25, the name is
    // padded to 60 at 46, and the CPF plus contact name are padded to 71 at 106 (11+11+49). The
    // last 85 characters start at 177, and 177 + 85 = 262.
    EXPECT_EQ(l[0].size(), 262u);
    EXPECT_EQ(l[0].substr(0, 11), "10003220101");
    EXPECT_EQ(l[0].substr(25, 21), "123456780001950120231");
    EXPECT_EQ(l[0].substr(46, 60), "PAPELARIA MODELO" + std::string(44, ' '));  // the record keeps names upper-cased
    EXPECT_EQ(l[0].substr(106, 71), "52998224725MARIA SOUZA" + std::string(49, ' '));
    EXPECT_EQ(l[0].substr(177, 85), "SP000000000000" + std::string(14, ' ') + "0" + std::string(26, ' ') +
                                        "000000000000000000000000000000");
    std::size_t arquivos = 0, leiautes = 0;
    // Lines starting with "1100" number 5, one for each of the five files that the "entrega" save
    // copies. More than five lines start with "1500".
    for (const auto& linha : l) {
        arquivos += linha.starts_with("1100");
        leiautes += linha.starts_with("1500");
    }
    EXPECT_EQ(arquivos, 5u);
    EXPECT_GT(leiautes, 5u);
    const std::string documentos = ConteudoArquivo(kExemplos / "2-ntx15-documentos-fiscais/limpo/202301/documentos.txt");
    // The first line of the documents file, up to its CRLF. Some NFCB line of the transmission
    // must end with it, so the record carries the original line after its prefix.
    const std::string primeira = documentos.substr(0, documentos.find("\r\n"));
    EXPECT_NE(std::find_if(l.begin(), l.end(),
                           [&](const std::string& linha) {
                               return linha.starts_with("NFCB") && linha.ends_with(primeira);
                           }),
              l.end());
    // The last line is "9999" followed by the line count, zero-padded to 12 digits, the last line
    // included. 16 bytes hold the 12 digits and the terminating NUL.
    char contagem[16];
    std::snprintf(contagem, sizeof contagem, "%012zu", l.size());
    EXPECT_EQ(l.back(), std::string("9999") + contagem);

    EXPECT_EQ(TemEnvelope(dec.c_str()), 0);
    // The control stored in the envelope must equal the CRC-32, in decimal, of the bytes before
    // the envelope.
    const intptr_t envelope = Abrir(1, dec.c_str());
    char valor[64] = {};
    ASSERT_EQ(GetValor(envelope, "controle_ofz", valor, sizeof valor), 0);
    EXPECT_EQ(std::string(valor), Crc32Decimal(arquivo.antesEnvelope));
    unsigned char hash[16] = {};
    // hash_arquivo is read back into 16 bytes. The loop below turns them into 32 lowercase hex
    // digits to compare with Md5Hex.
    ASSERT_EQ(GetValorB64(envelope, "hash_arquivo", hash, sizeof hash), 0);
    std::string hex;
    for (unsigned char c : hash) {
        char par[3];
        std::snprintf(par, sizeof par, "%02x", c);
        hex += par;
    }
    EXPECT_EQ(hex, Md5Hex(arquivo.antesEnvelope));

    // The same file again: replaced only when the question is answered Yes.
    const Saida sem = Roda(comando);
    EXPECT_EQ(sem.status, 2);
    EXPECT_NE(sem.erros.find("Já foi gerado um arquivo Original (não transmitido)"), std::string::npos) << sem.erros;
    EXPECT_EQ(ConteudoArquivo(dec), bytes);
    EXPECT_NE(sem.texto.find("pronto para salvar"), std::string::npos) << sem.texto;  // the status did not advance
    // Once transmitted (its receipt beside it), an original is never generated again.
    std::ofstream(home_ / "Trelix/Gravadas/12345678000195-ZOT-01-202301-ORIGI.REC") << "recibo";
    const Saida transmitido = Roda("--sim " + comando);
    EXPECT_EQ(transmitido.status, 2);
    EXPECT_NE(transmitido.erros.find("O arquivo ORIGINAL deste estabelecimento/período já foi transmitido."),
              std::string::npos)
        << transmitido.erros;
    EXPECT_EQ(ConteudoArquivo(dec), bytes);
}

// A rectifying file of the pension-fund contributions (type 21) names the
// receipt it rectifies.
TEST_F(ComandoSalvar, TransmissaoRetificadoraDePrevidencia) {
    // Builds a receipt number with content 21 for the period and keeps only its digits. The dotted
    // form "12.34.56.78.90.150223.01.831891.56" gives 10+6+2+6+2 = 26 digits.
    ASSERT_EQ(Roda("empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' "
                   "--contato-cpf 52998224725").status, 0);
    const Saida numero = Roda("numero-recibo --cnpj 12345678000195 --periodo 202301 --base 1234567890 --data 150223 "
                              "--conteudo 21");
    ASSERT_EQ(numero.status, 0) << numero.erros;
    std::string recibo;
    for (char c : numero.texto)
        if (c >= '0' && c <= '9') recibo += c;
    ASSERT_EQ(recibo.size(), 26u) << numero.texto;
    const Saida s = Roda("--sim validar --tipo 'PREVCOMPL$CSV' --periodo 202301 "
                         "--arquivo 'PREVC$CTRB=8-previdencia-csv/limpo/202301/contribuicoes.csv' "
                         "--arquivo 'PREVC$RESG=8-previdencia-csv/limpo/202301/resgates.csv' "
                         "--salvar retificador --numero-recibo " + recibo);
    ASSERT_EQ(s.status, 0) << s.erros << s.texto;
    const ArquivoDec arquivo =
        DesmontaDec(ConteudoArquivo(home_ / "Trelix/Gravadas/12345678000195-ZOT-21-202301-RETIF.dec"));
    EXPECT_TRUE(arquivo.controlesConferem);
    ASSERT_GT(arquivo.linhas.size(), 2u);
    // The receipt being rectified follows a "1" at offset 205, filling 27 characters. The next
    // line starts with "1100" and the record code CTRB.
    EXPECT_EQ(arquivo.linhas[0].substr(0, 11), "10003222121");
    EXPECT_EQ(arquivo.linhas[0].substr(205, 27), "1" + recibo);
    EXPECT_EQ(arquivo.linhas[1].substr(0, 8), "1100CTRB");
}

// The options are checked before any file is read. "Ano de 2012" would appear in the output only
// if validation had run.
TEST_F(ComandoSalvar, OpcoesRecusadasAntesDeValidar) {
    const struct { std::string opcoes; const char* mensagem; } casos[] = {
        {"--salvar retificador", "--salvar retificador precisa de --numero-recibo"},
        {"--salvar entrega --numero-recibo 1", "--numero-recibo só se aplica a --salvar retificador"},
        {"--salvar gravar", "--salvar deve ser entrega, original ou retificador"},
    };
    for (const auto& c : casos) {
        const Saida s = Roda("validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 "
                             "--arquivo 'PREVF$CTRB=9-previdencia-posicional/limpo/2012/contribuicoes.txt' " +
                             c.opcoes);
        EXPECT_EQ(s.status, 2) << c.opcoes;
        EXPECT_NE(s.erros.find(c.mensagem), std::string::npos) << c.opcoes << "\n" << s.erros;
        EXPECT_EQ(s.texto.find("Ano de 2012"), std::string::npos) << c.opcoes;  // nothing was validated
    }
}

// Dashes and letter case are ignored when comparing. One changed hex digit gives status 1, and an
// 8-digit value is a usage error with status 2. An empty expected text always matches, because
// find("") returns 0.
TEST_F(ComandoSalvar, HashEsperado) {
    // MD5 of the two hashes of the folder, in ascending order.
    const struct { const char* esperado; int status; const char* texto; } casos[] = {
        {"bc028dca-ea19ff6a-723a8449-7f31a9ff", 0, "O hash geral confere com o esperado."},
        {"BC028DCAEA19FF6A723A84497F31A9FF", 0, "O hash geral confere com o esperado."},
        {"bc028dcaea19ff6a723a84497f31a9fe", 1, "O hash geral NÃO confere com o esperado"},
        {"bc028dca", 2, ""},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(std::string("hash 0-autenticacao --esperado ") + c.esperado);
        EXPECT_EQ(s.status, c.status) << c.esperado << s.erros;
        EXPECT_NE(s.texto.find(c.texto), std::string::npos) << c.esperado << s.texto;
    }
}

// A receipt verifies in dotted or plain form. It fails with a changed check digit, or with a
// --conteudo that differs from the 01 inside the number. A three-digit base, or a missing --cnpj,
// is a usage error with status 2. With an alphanumeric CNPJ, changing one letter of the CNPJ also
// fails.
TEST_F(ComandoSalvar, NumeroRecibo) {
    const std::string partes = "numero-recibo --cnpj 11222333000181 --periodo 202301 ";
    const std::string alfa = "numero-recibo --cnpj 12ABC34501DE35 --periodo 202301 ";
    const struct { std::string opcoes; int status; const char* texto; } casos[] = {
        {partes + "--base 1234567890 --data 150223 --conteudo 01", 0, "12.34.56.78.90.150223.01.831891.56\n"},
        {partes + "--verificar 12.34.56.78.90.150223.01.831891.56", 0, "Número de recibo válido"},
        {partes + "--verificar 12345678901502230183189157", 1, "Número de recibo inválido"},
        {partes + "--verificar 12345678901502230183189156 --conteudo 21", 1, "Número de recibo inválido"},
        {partes + "--base 123 --data 150223 --conteudo 01", 2, ""},
        {"numero-recibo --verificar 12345678901502230183189156", 2, ""},
        // An alphanumeric CNPJ: its letters count in the check digits; one character changed is refused.
        {alfa + "--base 1234567890 --data 150223 --conteudo 01", 0, "12.34.56.78.90.150223.01.802694.44\n"},
        {alfa + "--verificar 12.34.56.78.90.150223.01.802694.44", 0, "Número de recibo válido"},
        {alfa + "--verificar 12.34.56.78.90.150223.01.802694.45", 1, "Número de recibo inválido"},
        {alfa + "--verificar 12.34.56.78.90.150223.01.812694.44", 1, "Número de recibo inválido"},
        {"numero-recibo --cnpj 12ABD34501DE35 --periodo 202301 --verificar 12.34.56.78.90.150223.01.802694.44", 1,
         "Número de recibo inválido"},
        // Typed as the company command takes it.
        {"numero-recibo --cnpj 12.abc.345/01de-35 --periodo 202301 --verificar 12345678901502230180269444", 0,
         "Número de recibo válido"},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(c.opcoes);
        EXPECT_EQ(s.status, c.status) << c.opcoes << s.erros;
        EXPECT_NE(s.texto.find(c.texto), std::string::npos) << c.opcoes << s.texto;
    }
}

}  // namespace
}  // namespace zot::teste
