// Speed and memory of the record importer against the engine inserting the
// same rows by itself.
//
//   build/release/tools/bench/bench_importador [lines [folder]]
//
// Builds, in the folder (default: the system's temporary folder), a rules
// database with one fixed-width record type of 20 fields (209 characters,
// the kinds of rules of the real layouts), a target database with two
// identical tables, and a file of `lines` lines (default 1,000,000) whose
// values all pass their rules. Then, each in its own transaction:
//
//   1. checking only: the importer on a copy of the record type that stores
//      nothing (splitting, rules, conversions), with its allocations;
//   2. the import of the file into the first table;
//   3. the engine inserting the same rows into the second table from an
//      EXECUTE BLOCK loop.
//
// Prints the times, the lines per second, the ratio of the import to the
// bare insert and the process's peak memory. Everything is removed at the end.
#include "db/Comando.h"
#include "db/Conexao.h"
#include "engine/LayoutImportacao.h"
#include "common/LeitorLinhas.h"
#include "db/Script.h"
#include "db/Transacao.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Count of calls to the replaced global operator new below; Importa reads it before and after its
// line loop, and the difference is the number of heap allocations made while the lines were
// processed.
std::size_t gAlocacoes = 0;
}  // namespace

// Replaces the program-wide allocating operator new so every allocation through it bumps
// gAlocacoes; a zero-byte request is turned into one byte so malloc still returns a usable
// pointer, and a failed malloc throws std::bad_alloc as the standard operator does.
void* operator new(std::size_t tamanho) {
    ++gAlocacoes;
    if (void* p = std::malloc(tamanho ? tamanho : 1)) return p;
    throw std::bad_alloc();
}
// Both the plain and the sized delete hand memory back to free, matching the malloc in operator
// new; the sized form ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using namespace zot;
using Relogio = std::chrono::steady_clock;

// Peak resident size of the process; on Linux getrusage reports ru_maxrss in kibibytes, the unit
// main prints.
long PicoMemoriaKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

double Segundos(Relogio::time_point inicio) {
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

// Ends the run with status 1 when a result is not ok, printing the step name oque and the error
// text; any result type with ok() and erro().texto fits.
template <class R>
void Exige(const R& resultado, const char* oque) {
    if (resultado.ok()) return;
    std::fprintf(stderr, "%s: %s\n", oque, resultado.erro().texto.c_str());
    std::exit(1);
}

// ID, type, mandatory, rule, start, length, decimals, column length.
constexpr const char* kCampos = R"(
INSERT INTO CFG_CAMPOS VALUES ('NF', 'NUMERO',      '', 'B', 'S', 'NUM_DOCTO_FISCAL',            1,   1,  9, 0,  0,  1);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'EMISSAO',     '', 'D', 'S', 'NTX15_DATA_EMISSAO',          2,  10,  8, 0,  0,  2);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'ENTRADA',     '', 'D', 'N', 'DATA_ANTERIOR_PERIODO_FINAL', 3,  18,  8, 0,  0,  3);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'CNPJ',        '', 'C', 'S', 'CNPJ',                        4,  26, 14, 0, 14,  4);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'UF',          '', 'C', 'S', 'UF',                          5,  40,  2, 0,  2,  5);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'MODELO',      '', 'C', 'S', ';01;1A;55;',                  6,  42,  2, 0,  2,  6);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'SERIE',       '', 'C', 'N', '',                            7,  44,  3, 0,  3,  7);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'CFOP',        '', 'C', 'S', 'CFOP',                        8,  47,  4, 0,  4,  8);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'VALOR_TOTAL', '', 'N', 'S', 'NTX15_VALOR_POSITIVO',        9,  51, 13, 2,  0,  9);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'BASE_ICMS',   '', 'N', 'N', 'NTX15_VALOR_POSITIVO',       10,  64, 13, 2,  0, 10);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'VALOR_ICMS',  '', 'N', 'N', 'NTX15_VALOR_POSITIVO',       11,  77, 13, 2,  0, 11);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'ALIQUOTA',    '', 'N', 'N', 'ALIQUOTA_NTX15',             12,  90,  4, 2,  0, 12);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'SIT_TRIB',    '', 'C', 'N', 'SIT_TRIB_ESTADUAL',          13,  94,  3, 0,  3, 13);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'QUANTIDADE',  '', 'I', 'N', 'INTEIRO_MAIOR_QUE_ZERO',     14,  97,  6, 0,  0, 14);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'NCM',         '', 'C', 'N', 'NTX15_NCM',                  15, 103,  8, 0,  8, 15);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'DESCRICAO',   '', 'C', 'N', 'RETIRA_ACENTOS',             16, 111, 40, 0, 40, 16);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'CEP',         '', 'C', 'N', 'CEP',                        17, 151,  8, 0,  8, 17);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'MUNICIPIO',   '', 'C', 'N', '',                           18, 159, 30, 0, 30, 18);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'SITUACAO',    '', 'C', 'N', ';N;S;E;C;',                  19, 189,  1, 0,  1, 19);
INSERT INTO CFG_CAMPOS VALUES ('NF', 'OBSERVACAO',  '', 'C', 'N', '',                           20, 190, 20, 0, 20, 20);
)";

// Both record types share a 209-character line; NF has SALVAR_REGISTROS 'T' and SO_VERIFICA has
// 'N'. SO_VERIFICA gets its fields from the INSERT ... SELECT that main appends, so the two types
// check the same rules.
constexpr const char* kRegras = R"(
CREATE TABLE CFG_IMPORTACAO (ID_REGISTRO VARCHAR(20) NOT NULL PRIMARY KEY, TP_REGISTRO VARCHAR(1),
  DESCRICAO VARCHAR(90), DESC_RESUMIDA VARCHAR(30), SALVAR_REGISTROS VARCHAR(1), TAM_PADRAO_LINHA INTEGER,
  ENVIA_PARAMETRO_PERIODO VARCHAR(1), ORDEM INTEGER);
CREATE TABLE CFG_CAMPOS (ID_REGISTRO VARCHAR(15) NOT NULL, ID_CAMPO VARCHAR(30) NOT NULL, DESCRICAO VARCHAR(62),
  TIPO VARCHAR(1), OBRIGATORIO VARCHAR(1), VALIDACAO VARCHAR(62), ORDEM SMALLINT NOT NULL, INICIO SMALLINT,
  COMPRIMENTO SMALLINT, DECIMAIS SMALLINT, TAMANHO SMALLINT, ORDEM_SALVAR SMALLINT, PRIMARY KEY (ID_REGISTRO, ORDEM));
INSERT INTO CFG_IMPORTACAO VALUES ('NF', 'D', 'Notas fiscais', 'NF', 'T', 209, 'N', 1);
INSERT INTO CFG_IMPORTACAO VALUES ('SO_VERIFICA', 'D', 'Notas fiscais', 'NF', 'N', 209, 'N', 2);
)";

// Shared by NF (the import's table) and NF_PURO (the EXECUTE BLOCK's table), so both have the same
// shape; NUMERO is the primary key, so a repeated line number fails its insert.
constexpr const char* kColunas =
    "(NUMERO BIGINT NOT NULL PRIMARY KEY, EMISSAO DATE, ENTRADA DATE, CNPJ VARCHAR(14), UF VARCHAR(2), "
    "MODELO VARCHAR(2), SERIE VARCHAR(3), CFOP VARCHAR(4), VALOR_TOTAL DOUBLE PRECISION, "
    "BASE_ICMS DOUBLE PRECISION, VALOR_ICMS DOUBLE PRECISION, ALIQUOTA DOUBLE PRECISION, SIT_TRIB VARCHAR(3), "
    "QUANTIDADE INTEGER, NCM VARCHAR(8), DESCRICAO VARCHAR(40), CEP VARCHAR(8), MUNICIPIO VARCHAR(30), "
    "SITUACAO VARCHAR(1), OBSERVACAO VARCHAR(20))";

// Tables in the target database that the importer writes its messages to, created next to NF and
// NF_PURO.
constexpr const char* kAlvo = R"(
CREATE TABLE TAB_VALIDACAO (REGISTRO VARCHAR(20), ID_ARQUIVO INTEGER, LINHA INTEGER, TP_MSG VARCHAR(1),
  ID_MSG SMALLINT, OBSERVACAO VARCHAR(60));
CREATE TABLE TAB_MENSAGENS (ID_MSG SMALLINT NOT NULL PRIMARY KEY, MENSAGEM VARCHAR(100));
)";

// The same rows as the file, computed by the engine: what the import would
// cost without the importer.
std::string BlocoInsercao(long linhas) {
    return "EXECUTE BLOCK AS\n"
           "DECLARE I INTEGER = 0;\n"
           "DECLARE V BIGINT;\n"
           "BEGIN\n"
           "  WHILE (I < " + std::to_string(linhas) + ") DO\n"
           "  BEGIN\n"
           "    V = MOD(CAST(I AS BIGINT) * 7, 100000000);\n"
           "    INSERT INTO NF_PURO VALUES (:I + 1, DATEADD(MOD(:I, 28) DAY TO DATE '2013-03-01'),\n"
           "      DATEADD(MOD(:I, 28) DAY TO DATE '2013-03-01'), '11222333000181',\n"
           "      CASE MOD(:I, 3) WHEN 0 THEN 'SP' WHEN 1 THEN 'RJ' ELSE 'MG' END, '55', '1', '5102',\n"
           "      :V / 100.0, :V / 100.0, (:V * 18 / 100) / 100.0, 18.0, '000', MOD(:I, 1000) + 1, '12345678',\n"
           "      'PRODUTO ACUCAR ' || :I, '01310100', 'S\u00C3O PAULO', 'N', NULL);\n"
           "    I = I + 1;\n"
           "  END\n"
           "END";
}

// Opened in binary mode so the CR LF written below is kept as is; a file that cannot be opened
// ends the program.
void GeraArquivo(const fs::path& arquivo, long linhas) {
    std::FILE* saida = std::fopen(arquivo.c_str(), "wb");
    if (!saida) {
        std::perror(arquivo.c_str());
        std::exit(1);
    }
    const char* ufs[] = {"SP", "RJ", "MG"};
    char linha[256];
    for (long i = 0; i < linhas; ++i) {
        // v takes multiples of 7 below 100000000, at most 8 digits, so it fits the 13-digit
        // fields; i = 3 gives 21, written 0000000000021 and read with 2 decimals as 0.21.
        const long long v = static_cast<long long>(i) * 7 % 100000000;
        // Day 1 to 28, so every date is valid and lies inside the March 2013 period that Importa
        // sets.
        const int dia = static_cast<int>(i % 28) + 1;
        char descricao[41];
        // Formatted apart so %-40s below pads it to the DESCRICAO width; snprintf cuts it at 40
        // characters.
        std::snprintf(descricao, sizeof descricao, "PRODUTO A\xC7\xDA" "CAR %ld", i);
        // Fields follow kCampos in order and width: 9+8+8+14+2+2+3+4+13+13+13+4+3+6+8+40+8+30+1+20
        // = 209 characters, then CR LF. "1800000" is ALIQUOTA 1800 followed by SIT_TRIB 000, and
        // "1  " is SERIE padded to 3.
        const int n = std::snprintf(linha, sizeof linha,
                                    "%09ld%02d032013%02d03201311222333000181%s551  5102%013lld%013lld%013lld1800000"
                                    "%06ld12345678%-40s01310100%-30sN%-20s\r\n",
                                    i + 1, dia, dia, ufs[i % 3], v, v, v * 18 / 100, i % 1000 + 1, descricao,
                                    "S\xC3O PAULO", "");
        // n is the formatted length, 211 here, which fits the 256-byte buffer.
        std::fwrite(linha, 1, static_cast<std::size_t>(n), saida);
    }
    std::fclose(saida);
}

// Only the file and user are set; the other connection fields keep their defaults.
ParametrosConexao Parametros(const fs::path& banco) {
    ParametrosConexao p;
    p.banco = banco.string();
    p.usuario = "SYSDBA";
    return p;
}

// Creates the database file, runs the script in it and returns the open connection; any failure
// ends the program.
Conexao CriaBanco(const fs::path& banco, const std::string& script) {
    auto conexao = Conexao::CriaBanco(Parametros(banco));
    Exige(conexao, "criação do banco");
    Exige(ExecutaScript(conexao.valor(), script), "script");
    return std::move(conexao.valor());
}

// A database like the validation databases: a copy of a model database,
// which the build makes without synchronous page writes.
Conexao CriaBancoValidacao(const fs::path& banco, const std::string& script) {
    {
        // The model connection is disconnected and destroyed in this scope before the write mode
        // is changed through the parameters, and only then is the database reopened.
        Conexao modelo = CriaBanco(banco, script);
        Exige(modelo.Desconecta(), "desconexão");
    }
    Exige(Conexao::DefineEscritaForcada(Parametros(banco), false), "escrita assíncrona");
    auto conexao = Conexao::Conecta(Parametros(banco));
    Exige(conexao, "conexão");
    return std::move(conexao.valor());
}

// Result of one Importa pass: wall time including the commit, allocations during the line loop,
// and the importer's error and warning counts.
struct Medida {
    double segundos = 0;
    std::size_t alocacoes = 0;
    std::int32_t erros = 0;
    std::int32_t avisos = 0;
};

// The file through an importer of the record type, in one transaction.
Medida Importa(const fs::path& arquivo, const char* registro, Transacao& regras, Transacao& alvo) {
    // Set-up order matters: alvo is begun before DefineBancoAlvo receives it, and regras must
    // already be active, as main leaves it; a failed layout selection ends the program.
    TLayoutImportacao importador(registro);
    importador.DefineComIdArquivo(true);
    Exige(alvo.Inicia(), "transação");
    Exige(importador.DefineBancoAlvo(alvo), "banco alvo");
    Exige(importador.DefineBancoRegras(regras), "banco de regras");
    importador.DefineCnpjDeclarante("11222333000181");
    importador.DefinePeriodo(std::chrono::year{2013} / 3 / 1, std::chrono::year{2013} / 3 / 31);
    if (!importador.SelecionaLeiaute(kLeiautePadrao)) std::exit(1);

    Medida medida;
    // The clock starts before the reader opens and stops after Confirma, so the commit is timed,
    // while allocations are counted only through the end of the loop.
    const auto inicio = Relogio::now();
    const std::size_t alocacoes = gAlocacoes;
    LeitorLinhas leitor(arquivo);
    std::string_view linha;
    while (leitor.ProximaLinha(linha)) Exige(importador.ProcessaLinhaFixa(linha, 1, leitor.NumeroLinha()), "linha");
    medida.alocacoes = gAlocacoes - alocacoes;
    Exige(alvo.Confirma(), "confirmação");
    medida.segundos = Segundos(inicio);
    medida.erros = importador.QtdErros();
    medida.avisos = importador.QtdAvisos();
    return medida;
}

// Begins and commits its own transaction on the given object, so transAlvo can be reused after the
// earlier phases committed it; Fecha closes the cursor before the commit.
long ContaLinhas(Transacao& transacao, const char* tabela) {
    Exige(transacao.Inicia(), "transação");
    Comando conta(transacao);
    Exige(conta.Prepara(std::string("SELECT COUNT(*) FROM ") + tabela), "contagem");
    Exige(conta.Executa(), "contagem");
    Exige(conta.Proxima(), "contagem");
    const long n = static_cast<long>(conta.Coluna(std::size_t{0}).Inteiro64());
    conta.Fecha();
    Exige(transacao.Confirma(), "confirmação");
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const long linhas = argc > 1 ? std::atol(argv[1]) : 1000000;
    const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    // The process id in the folder name keeps runs started at the same time apart.
    const fs::path pasta = base / ("bench_importador_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path arquivo = pasta / "notas.txt";

    std::printf("gerando %ld linhas de 20 campos...\n", linhas);
    GeraArquivo(arquivo, linhas);
    {
        // Schema, the NF fields, then SO_VERIFICA's fields copied from NF in the same script.
        Conexao regras = CriaBanco(pasta / "regras.fdb", std::string(kRegras) + kCampos +
                                                              "INSERT INTO CFG_CAMPOS SELECT 'SO_VERIFICA', ID_CAMPO, "
                                                              "DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO, ORDEM, INICIO, "
                                                              "COMPRIMENTO, DECIMAIS, TAMANHO, ORDEM_SALVAR FROM "
                                                              "CFG_CAMPOS WHERE ID_REGISTRO = 'NF';");
        // Target database: message tables plus NF and NF_PURO built from the same column list.
        Conexao alvo = CriaBancoValidacao(pasta / "alvo.fdb", std::string(kAlvo) + "CREATE TABLE NF " + kColunas +
                                                         ";\nCREATE TABLE NF_PURO " + kColunas + ";\n");
        // The rules transaction stays open through both imports; transAlvo is begun and committed
        // again in each phase, so every phase is its own transaction.
        Transacao transRegras(regras, kTransacaoLeitura);
        Exige(transRegras.Inicia(), "transação de regras");
        Transacao transAlvo(alvo, kTransacaoLeituraConfirmada);

        {  // warms the page cache with the file
            LeitorLinhas leitor(arquivo);
            std::string_view linha;
            while (leitor.ProximaLinha(linha)) {
            }
        }

        // The checking pass runs first on the warmed file; its allocation count is divided by the
        // line count to give allocations per line.
        const Medida verificacao = Importa(arquivo, "SO_VERIFICA", transRegras, transAlvo);
        std::printf("só verificação:   %7.2f s  %10.0f linhas/s  %.2f alocações/linha  (%d erros, %d avisos)\n",
                    verificacao.segundos, linhas / verificacao.segundos,
                    static_cast<double>(verificacao.alocacoes) / static_cast<double>(linhas), verificacao.erros,
                    verificacao.avisos);

        const Medida importacao = Importa(arquivo, "NF", transRegras, transAlvo);
        std::printf("importação:       %7.2f s  %10.0f linhas/s  (%d erros, %d avisos)\n", importacao.segundos,
                    linhas / importacao.segundos, importacao.erros, importacao.avisos);

        // The bare insert is timed from begin to commit, the same span Importa measures for the
        // import.
        const auto inicio = Relogio::now();
        Exige(transAlvo.Inicia(), "transação");
        Exige(ExecutaSql(transAlvo, BlocoInsercao(linhas)), "EXECUTE BLOCK");
        Exige(transAlvo.Confirma(), "confirmação");
        const double puro = Segundos(inicio);
        std::printf("inserção pura:    %7.2f s  %10.0f linhas/s  (EXECUTE BLOCK)\n", puro, linhas / puro);

        const long importadas = ContaLinhas(transAlvo, "NF");
        const long inseridas = ContaLinhas(transAlvo, "NF_PURO");
        std::printf("linhas: %ld importadas, %ld inseridas\n", importadas, inseridas);
        std::printf("razão importação / inserção pura: %.2f\n", importacao.segundos / puro);
        std::printf("pico de memória: %ld KiB\n", PicoMemoriaKiB());
        // On a count mismatch or import errors the function returns here, before remove_all, so
        // the folder and its databases stay on disk.
        if (importadas != linhas || inseridas != linhas || importacao.erros != 0) return 1;
    }
    // Runs after the scope above has ended, so the transactions and connections are already
    // destroyed.
    fs::remove_all(pasta);
    return 0;
}
