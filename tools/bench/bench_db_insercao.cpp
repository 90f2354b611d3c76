// Insertion through the data-access layer against the engine inserting the
// same rows itself.
//
//   bench_db_insercao [LINHAS] [PASTA]
//
// Creates a database in a new folder (under PASTA, /tmp by default), inserts
// LINHAS rows (1,000,000 by default) of 10 columns through one prepared
// statement in one transaction, then the same rows with an EXECUTE BLOCK
// loop inside the engine, compares the two tables and prints both rates and
// their ratio. Build it in the release preset.
//
// Each phase is timed by the clock and by the process's CPU time: the
// embedded engine works inside this process, so CPU time counts all the
// work and is less disturbed by other programs on the machine.
#include "Cronometro.h"
#include "db/Comando.h"
#include "db/Conexao.h"
#include "db/Script.h"
#include "db/Transacao.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace zot;
using namespace std::chrono;

namespace {

constexpr const char* kTabelas = R"(
CREATE TABLE T_CAMADA (ID INTEGER, A INTEGER, B BIGINT, C VARCHAR(20), D VARCHAR(60),
                       E DATE, F TIMESTAMP, G DOUBLE PRECISION, H NUMERIC(15,2), I SMALLINT);
CREATE TABLE T_MOTOR  (ID INTEGER, A INTEGER, B BIGINT, C VARCHAR(20), D VARCHAR(60),
                       E DATE, F TIMESTAMP, G DOUBLE PRECISION, H NUMERIC(15,2), I SMALLINT);
)";

// The same values, computed by the engine for row :I.
std::string BlocoDoMotor(long linhas) {
    return "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(linhas) +
           ") DO BEGIN "
           "INSERT INTO T_MOTOR VALUES (:I, MOD(:I, 1000), CAST(:I AS BIGINT) * 1000003, 'R' || MOD(:I, 97), "
           "'descrição da linha ' || :I, DATEADD(MOD(:I, 3650) DAY TO DATE '2020-01-01'), "
           "DATEADD(MOD(:I, 86400) SECOND TO TIMESTAMP '2020-01-01 00:00:00'), :I / 7.0e0, "
           "MOD(:I, 100000) / 100.00, MOD(:I, 30000)); "
           "I = I + 1; END END";
}

using bench::Cronometro;
using bench::Tempos;

[[noreturn]] void Encerra(const ErroBanco& erro) {
    std::fprintf(stderr, "%s\n", erro.texto.c_str());
    std::exit(1);
}

template <class R>
auto Exige(R&& resultado) {
    if (!resultado) Encerra(resultado.erro());
    if constexpr (!std::is_same_v<std::decay_t<R>, ResultadoBanco<void>>) return std::move(resultado.valor());
}

// Appends the decimal digits of n to a text kept between rows.
void Numero(std::string& texto, std::string_view prefixo, long n) {
    texto.clear();
    texto.append(prefixo.data(), prefixo.size());
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, n).ptr;
    texto.append(digitos, fim);
}

Tempos InsereComCamada(Conexao& conexao, long linhas) {
    const Cronometro cronometro;
    Transacao transacao(conexao, kTransacaoLeituraConfirmada);
    Exige(transacao.Inicia());
    Comando insere(transacao);
    Exige(insere.Prepara(
        "INSERT INTO T_CAMADA (ID, A, B, C, D, E, F, G, H, I) VALUES (:ID, :A, :B, :C, :D, :E, :F, :G, :H, :I)"));
    auto id = insere.Parametro("ID"), a = insere.Parametro("A"), b = insere.Parametro("B"),
         c = insere.Parametro("C"), d = insere.Parametro("D"), e = insere.Parametro("E"),
         f = insere.Parametro("F"), g = insere.Parametro("G"), h = insere.Parametro("H"),
         i = insere.Parametro("I");
    const local_days dia0{year{2020} / January / 1};
    std::string textoC, textoD;
    for (long n = 1; n <= linhas; ++n) {
        id.DefineInteiro32(static_cast<std::int32_t>(n));
        a.DefineInteiro32(static_cast<std::int32_t>(n % 1000));
        b.DefineInteiro64(static_cast<std::int64_t>(n) * 1000003);
        Numero(textoC, "R", n % 97);
        c.DefineTexto(textoC);
        Numero(textoD, "descrição da linha ", n);
        d.DefineTexto(textoD);
        e.DefineData(year_month_day{dia0 + days{n % 3650}});
        f.DefineDataHora(DataHora{dia0} + seconds{n % 86400});
        g.DefineReal(static_cast<double>(n) / 7.0);
        h.DefineReal(static_cast<double>(n % 100000) / 100.0);
        i.DefineInteiro16(static_cast<std::int16_t>(n % 30000));
        Exige(insere.Executa());
    }
    Exige(transacao.Confirma());
    return cronometro.Medido();
}

Tempos InsereComMotor(Conexao& conexao, long linhas) {
    const Cronometro cronometro;
    Transacao transacao(conexao, kTransacaoLeituraConfirmada);
    Exige(transacao.Inicia());
    Exige(ExecutaSql(transacao, BlocoDoMotor(linhas)));
    Exige(transacao.Confirma());
    return cronometro.Medido();
}

// Rows of one table missing from the other, both ways.
long Diferencas(Conexao& conexao) {
    Transacao transacao(conexao, kTransacaoLeitura);
    Exige(transacao.Inicia());
    Comando compara(transacao);
    Exige(compara.Prepara(
        "SELECT COUNT(*) FROM (SELECT ID, A, B, C, D, E, F, G, H, I FROM T_CAMADA "
        "UNION SELECT ID, A, B, C, D, E, F, G, H, I FROM T_MOTOR)"));
    Exige(compara.Executa());
    Exige(compara.Proxima());
    const long distintas = static_cast<long>(compara.Coluna(0).Inteiro64());
    Exige(compara.Prepara("SELECT (SELECT COUNT(*) FROM T_CAMADA), (SELECT COUNT(*) FROM T_MOTOR) FROM RDB$DATABASE"));
    Exige(compara.Executa());
    Exige(compara.Proxima());
    const long camada = static_cast<long>(compara.Coluna(0).Inteiro64());
    const long motor = static_cast<long>(compara.Coluna(1).Inteiro64());
    return (distintas - camada) + (distintas - motor);
}

}  // namespace

int main(int argc, char** argv) {
    const long linhas = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::filesystem::path base = argc > 2 ? argv[2] : "/tmp";
    std::string modelo = (base / "zot-bench-db-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path pasta = modelo;
    const ParametrosConexao parametros{(pasta / "bench.fdb").string(), "SYSDBA", "", "UTF8", ""};

    Tempos camada, motor;
    long diferencas = 0;
    {
        auto conexao = Exige(Conexao::CriaBanco(parametros));
        Exige(ExecutaScript(conexao, kTabelas));
        camada = InsereComCamada(conexao, linhas);
        motor = InsereComMotor(conexao, linhas);
        diferencas = Diferencas(conexao);
    }
    (void)Conexao::ExcluiBanco(parametros);
    std::filesystem::remove_all(pasta);

    std::printf("linhas: %ld de 10 colunas, uma transação\n", linhas);
    std::printf("                             relógio                 CPU\n");
    std::printf("camada (comando preparado): %7.2f s %8.0f linhas/s  %7.2f s %8.0f linhas/s\n", camada.relogio,
                linhas / camada.relogio, camada.cpu, linhas / camada.cpu);
    std::printf("motor (EXECUTE BLOCK):      %7.2f s %8.0f linhas/s  %7.2f s %8.0f linhas/s\n", motor.relogio,
                linhas / motor.relogio, motor.cpu, linhas / motor.cpu);
    std::printf("razão das taxas camada/motor: relógio %.2f, CPU %.2f\n", motor.relogio / camada.relogio,
                motor.cpu / camada.cpu);
    if (diferencas != 0) {
        std::printf("as tabelas diferem em %ld linhas\n", diferencas);
        return 1;
    }
    return 0;
}
