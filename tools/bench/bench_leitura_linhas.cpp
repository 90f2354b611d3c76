// Speed and memory of reading input files line by line, and of the full
// pre-check of a fixed-width file.
//
//   bench_leitura_linhas [MiB [folder]]
//
// Writes a fixed-width file of about MiB mebibytes (lines of 250 bytes plus
// CR LF) in the folder (default: the system's temporary folder), reads it
// with LeitorLinhas and with std::getline for comparison, runs the full
// VerificaArquivo over it, then reads a file holding one 10 MB line. Prints
// the times, the throughput and the process's peak memory; the file is
// removed at the end. Figures are with the file in the page cache.
#include "common/LeitorLinhas.h"
#include "engine/VerificaArquivoTexto.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

namespace {

long PicoMemoriaKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

double Segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

void Relata(const char* nome, double segundos, std::uintmax_t bytes, std::int64_t linhas) {
    std::printf("%-28s %8.3f s  %8.1f MiB/s  %8.2f M linhas/s  pico %ld KiB\n", nome, segundos,
                static_cast<double>(bytes) / (1 << 20) / segundos, static_cast<double>(linhas) / 1e6 / segundos,
                PicoMemoriaKiB());
}

}  // namespace

int main(int argc, char** argv) {
    const long mib = argc > 1 ? std::atol(argv[1]) : 512;
    const fs::path pasta = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const fs::path arquivo = pasta / "zot-bench-linhas.txt";
    const fs::path longa = pasta / "zot-bench-linha-longa.txt";

    {
        std::string linha(250, '0');
        for (std::size_t i = 0; i < linha.size(); ++i) linha[i] = static_cast<char>('A' + i % 26);
        linha += "\r\n";
        std::string bloco;
        for (int i = 0; i < 4096; ++i) bloco += linha;
        std::ofstream saida(arquivo, std::ios::binary);
        const std::uintmax_t alvo = static_cast<std::uintmax_t>(mib) << 20;
        for (std::uintmax_t escrito = 0; escrito < alvo; escrito += bloco.size())
            saida.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        std::ofstream l(longa, std::ios::binary);
        const std::string pedaco(100'000, 'x');
        l << "inicio\r\n";
        for (int i = 0; i < 100; ++i) l << pedaco;
        l << "\r\nfim\r\n";
    }
    const auto bytes = fs::file_size(arquivo);
    std::printf("arquivo: %.0f MiB; pico antes da leitura %ld KiB\n", static_cast<double>(bytes) / (1 << 20),
                PicoMemoriaKiB());

    {  // warm the page cache
        zot::LeitorLinhas leitor(arquivo);
        std::string_view l;
        while (leitor.ProximaLinha(l)) {
        }
    }

    auto inicio = Relogio::now();
    zot::LeitorLinhas leitor(arquivo);
    std::string_view linha;
    std::uintmax_t soma = 0;
    while (leitor.ProximaLinha(linha)) soma += linha.size();
    Relata("LeitorLinhas", Segundos(inicio), bytes, leitor.NumeroLinha());

    inicio = Relogio::now();
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string texto;
    std::int64_t linhas = 0;
    while (std::getline(entrada, texto)) ++linhas;
    Relata("std::getline (referência)", Segundos(inicio), bytes, linhas);

    inicio = Relogio::now();
    const auto r = zot::VerificaArquivo(arquivo, 250, {}, true, true);
    Relata("VerificaArquivo completo", Segundos(inicio), bytes, r.quantidadeLinhas);

    inicio = Relogio::now();
    zot::LeitorLinhas leitorLonga(longa);
    std::size_t maior = 0;
    while (leitorLonga.ProximaLinha(linha)) maior = std::max(maior, linha.size());
    Relata("linha de 10 MB", Segundos(inicio), fs::file_size(longa), leitorLonga.NumeroLinha());

    std::printf("código %d, %lld linhas, %llu bytes de dados, maior linha %zu\n", r.codigo,
                static_cast<long long>(r.quantidadeLinhas), static_cast<unsigned long long>(soma), maior);
    fs::remove(arquivo);
    fs::remove(longa);
    return 0;
}
