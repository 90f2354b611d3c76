// Envelope library timings on a large file: finding, reading and replacing the
// envelope read only the file's tail, so they do not grow with the file.
//
//   build/release/tools/bench/bench_treloenv [MiB]     default 256
#include "TreloEnv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times the whole loop once and divides by the count, so clock overhead is spread over every call:
// 2000 calls in 0.5 s give 250 µs each. `f` receives the index 0 to vezes−1.
template <typename F>
double MicrossegundosPorVez(int vezes, F&& f) {
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < vezes; ++i) f(i);
    const std::chrono::duration<double, std::micro> gasto = std::chrono::steady_clock::now() - inicio;
    return gasto.count() / vezes;
}

// Clears the handle first, so every save writes the same fixed set plus a "nome" that cycles
// through 1000 values with `i`.
void DefineValores(intptr_t h, int i) {
    const char* valores[][2] = {
        {"controle_ofz", "1234567890"}, {"certificavel", "1"}, {"retificadora", "0"}, {"sistema", "ZOT"},
        {"formulario", "1"}, {"exercicio_gvx", "2015"}, {"exercicio_arquivo", "2014"}, {"versao_gvx", "322"},
        {"uf", "SP"}, {"competencia_periodo", "3"}, {"competencia_ano", "2014"}, {"nome_label", "Razao Social"},
        {"ni", "11222333000181"}, {"ni_tipo", "cnpj"}, {"area_reservada", "Wk9U"},
        {"hash_arquivo", "kAFQmDzST7DWlj99KOF/cg=="}};
    Limpar(h);
    for (const auto& [chave, valor] : valores) SetValor(h, chave, valor);
    SetValor(h, "nome", ("Empresa " + std::to_string(i % 1000)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const long mib = argc > 1 ? std::atol(argv[1]) : 256;
    const auto arquivo = std::filesystem::temp_directory_path() / "zot-bench-treloenv.dec";
    {
        std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
        // Each line is 98 bytes plus CR LF, exactly 100. Integer division leaves the file slightly
        // under target: 256 MiB gives 2,684,354 lines, 268,435,400 bytes.
        const std::string linha = std::string(98, 'x') + "\r\n";
        for (long i = 0; i < mib * 1024 * 1024 / 100; ++i) saida << linha;
    }
    const int vezes = 2000;
    // This loop must run first. Its first save writes the envelope that the later loops require,
    // and each following save replaces it. A nonzero result from any call aborts the run.
    const double salvar = MicrossegundosPorVez(vezes, [&](int i) {
        const intptr_t h = Abrir(1, arquivo.c_str());
        DefineValores(h, i);
        if (SalvarEnvelope(h) != 0) std::abort();
    });
    const double tem = MicrossegundosPorVez(vezes, [&](int) {
        if (TemEnvelope(arquivo.c_str()) != 0) std::abort();
    });
    char buffer[64];
    const double ler = MicrossegundosPorVez(vezes, [&](int) {
        const intptr_t h = Abrir(1, arquivo.c_str());
        if (GetValor(h, "controle_ofz", buffer, sizeof buffer) != 0) std::abort();
        LimparTodos();
    });
    std::printf("arquivo de %ld MiB, %d vezes cada\n", mib, vezes);
    std::printf("Abrir + valores + SalvarEnvelope (substitui): %8.1f us\n", salvar);
    std::printf("TemEnvelope:                                  %8.1f us\n", tem);
    std::printf("Abrir + GetValor:                             %8.1f us\n", ler);
    std::filesystem::remove(arquivo);
}
