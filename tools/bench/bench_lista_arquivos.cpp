// Speed and memory of the file list of a validation with many files, as an
// authentication of a large folder tree builds it.
//
//   bench_lista_arquivos [files]
//
// Appends `files` file rows (default 200000) under one root, as type "0"
// numbers them, looks every path up as the duplicate test does, builds the
// period list's input, then removes every file through the root as
// "Remover" does. Prints each step's time and the process's peak memory.
#include "workflow/ListaArquivos.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

using namespace zot;
using Relogio = std::chrono::steady_clock;

namespace {

long PicoMemoriaKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

double Segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

void Relata(const char* nome, double segundos, long quantidade) {
    std::printf("%-34s %8.3f s  %10.0f por s  pico %ld KiB\n", nome, segundos, quantidade / segundos, PicoMemoriaKiB());
}

std::string Caminho(long i) { return "/home/contador/clientes/empresa-" + std::to_string(i % 997) + "/arquivo-" + std::to_string(i) + ".txt"; }

}  // namespace

int main(int argc, char** argv) {
    const long quantidade = argc > 1 ? std::atol(argv[1]) : 200000;
    ListaArquivos lista;
    LinhaArquivo raiz;
    raiz.IDENTIFICACAO = "AUT$01";
    raiz.DESCRICAO = "Somente autenticação";
    lista.Inclui(raiz);

    auto inicio = Relogio::now();
    for (long i = 1; i <= quantidade; ++i) {
        if (lista.ContemCaminho(Caminho(i))) return 1;
        LinhaArquivo l;
        l.IDENTIFICACAO = std::string(kPeriodoTabelas) + "$" + CodigoItem(i);
        l.CAMINHO = Caminho(i);
        l.DESCRICAO = TextoCaminho(l.CAMINHO, 200);
        l.CONTEUDO = "Não Informado";
        l.ID_PAI = "AUT$01";
        l.ID_ARQUIVO = i;
        lista.Inclui(std::move(l));
        lista.DefineContador(i);
    }
    Relata("inclusão com teste de duplicidade", Segundos(inicio), quantidade);

    inicio = Relogio::now();
    long achados = 0;
    for (long i = 1; i <= quantidade; ++i) achados += lista.ContemCaminho(Caminho(i));
    Relata("procura por caminho", Segundos(inicio), quantidade);
    if (achados != quantidade) return 1;

    inicio = Relogio::now();
    const auto periodos = CriaListaDePeriodos(lista.LinhasPeriodo());
    Relata("lista de períodos", Segundos(inicio), quantidade);

    inicio = Relogio::now();
    const std::size_t removidas = lista.ExcluiFilhos("AUT$01");
    Relata("remoção pela raiz", Segundos(inicio), static_cast<long>(removidas));
    std::printf("%zu linhas removidas, %zu período(s), contador %lld\n", removidas, periodos.size(),
                static_cast<long long>(lista.Contador()));
    return removidas == static_cast<std::size_t>(quantidade) ? 0 : 1;
}
