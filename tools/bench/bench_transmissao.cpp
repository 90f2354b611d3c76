// Speed and memory of the transmission file generator.
//
//   bench_transmissao [lines [folder]]
//
// Writes, with the file generator, a month of fiscal documents of about
// `lines` lines (default 1,000,000) in the folder (default: the system's
// temporary folder), with its tables, and the summary rows a validation
// would have left (hash, size, lines). Then, five times each, alternating:
// TGeraArquivoTrelix builds the ".dec" of the set (the MD5 check of every
// source file, the chained control of every line, the hash and control of
// the result, the envelope), and `cp` of the same files followed by
// `md5sum` of them. Prints both medians, their ratio and the process's peak
// memory (run it under /usr/bin/time -v to see the whole process), by the
// clock and by CPU time (on a shared machine trust the CPU figures). The
// layout lines are left out: they come from the databases and are a few
// dozen lines. Everything written is removed at the end.
#include "Cronometro.h"
#include "app/Interacao.h"
#include "common/UnitUtils.h"
#include "Gerador.h"
#include "transmission/GeraArquivoTrelix.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Nobody answers: no question comes up without a cancel.
class SemInteracao : public zot::Interacao {
public:
    void MostraMensagem(const std::string&) override {}
    bool Pergunta(const std::string&) override { return false; }
    void MostraStatus(const std::string&) override {}
    void MostraProgressoValidacao(const zot::ProgressoValidacao&) override {}
    bool CancelamentoPedido() override { return false; }
    void LimpaCancelamento() override {}
    void CursorOcupado(bool) override {}
    void ProcessaEventos() override {}
    std::vector<fs::path> EscolheArquivos(const std::string&, const std::string&, bool) override { return {}; }
    std::optional<fs::path> EscolhePasta(const std::string&) override { return std::nullopt; }
};

// CPU time (user + system) of the finished child processes.
double CpuDosFilhos() {
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    auto segundos = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return segundos(uso.ru_utime) + segundos(uso.ru_stime);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Aspas(const fs::path& p) {
    std::string r(1, '\'');
    r += p.string();
    r += '\'';
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t linhas = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const fs::path base = (argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path()) / "bench_transmissao";
    fs::remove_all(base);
    const fs::path fontes = base / "fontes", gravadas = base / "Gravadas", copias = base / "copias";
    fs::create_directories(gravadas);

    zot::gerador::Opcoes opcoes;
    opcoes.tipo = "docfis";
    opcoes.pasta = fontes;
    opcoes.linhas = linhas;
    const auto gerados = zot::gerador::Gera(opcoes);

    SemInteracao ui;
    std::vector<zot::LinhaResumoArquivo> resumo;
    std::uint64_t total = 0, bytes = 0;
    std::string arquivos;
    for (std::size_t i = 0; i < gerados.size(); ++i) {
        zot::LinhaResumoArquivo l;
        l.NOME_ORIGINAL = gerados[i].caminho.string();
        l.ID_REGISTRO = gerados[i].id_registro;
        l.IDENTIFICACAO = "202301$" + std::to_string(100000000 + i).substr(1);
        l.HASH = zot::MD5Arquivo(l.NOME_ORIGINAL);
        l.TAMANHO = static_cast<std::int64_t>(fs::file_size(l.NOME_ORIGINAL));
        l.QTD_LINHAS = static_cast<std::int64_t>(gerados[i].linhas);
        total += gerados[i].linhas;
        bytes += static_cast<std::uint64_t>(l.TAMANHO);
        arquivos += " " + Aspas(l.NOME_ORIGINAL);
        resumo.push_back(l);
    }
    std::printf("%zu arquivos, %llu linhas, %.1f MiB\n", resumo.size(), static_cast<unsigned long long>(total),
                bytes / 1048576.0);

    std::vector<double> gera, copia, cpuGera, cpuCopia;
    std::uint64_t tamanhoDec = 0;
    for (int rodada = 0; rodada < 5; ++rodada) {
        zot::TGeraArquivoTrelix g(ui);
        g.CodigoTipo = "01";
        g.CodigoFormulario = "1501";
        g.DadosDeclarante = {"12345678000195", "Papelaria Modelo", "SP", "52998224725", "Maria Souza",
                             "0", "0", "00", "00000000", "              "};
        g.IndicadorMovimento = "1";
        g.Periodo = "202301";
        g.PastaDestino = gravadas;
        g.CarregaTotais(resumo);
        const zot::bench::Cronometro relogio;
        const fs::path dec = g.Gera();
        const zot::bench::Tempos tempos = relogio.Medido();
        gera.push_back(tempos.relogio);
        cpuGera.push_back(tempos.cpu);
        if (dec.empty()) {
            std::fprintf(stderr, "falhou: %s\n", g.Erro.c_str());
            return 1;
        }
        tamanhoDec = fs::file_size(dec);

        fs::remove_all(copias);
        fs::create_directories(copias);
        const zot::bench::Cronometro relogioCp;
        const double cpuAntes = CpuDosFilhos();
        const std::string comando =
            "cp" + arquivos + " " + Aspas(copias) + " && md5sum" + arquivos + " > /dev/null";
        if (std::system(comando.c_str()) != 0) return 1;
        copia.push_back(relogioCp.Medido().relogio);
        cpuCopia.push_back(CpuDosFilhos() - cpuAntes);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double mg = Mediana(gera), mc = Mediana(copia);
    std::printf("arquivo .dec: %.1f MiB\n", tamanhoDec / 1048576.0);
    const double cg = Mediana(cpuGera), cc = Mediana(cpuCopia);
    std::printf("geração (mediana de 5): %.3f s de relógio, %.3f s de CPU, %.0f linhas/s\n", mg, cg, total / mg);
    std::printf("cp + md5sum (mediana de 5): %.3f s de relógio, %.3f s de CPU\n", mc, cc);
    std::printf("razão: %.2f pelo relógio, %.2f pela CPU\n", mg / mc, cg / cc);
    std::printf("pico de memória do processo: %ld KiB\n", uso.ru_maxrss);
    fs::remove_all(base);
    return 0;
}
