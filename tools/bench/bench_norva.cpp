// Speed and memory of the NORVA structural check.
//
//   bench_norva [MiB [folder]]
//
// Writes a NORVA file of about MiB mebibytes (default 1024) in the folder
// (default: the system's temporary folder): opening records, a chart of
// accounts, bookkeeping entries (I250) and payroll items (K300) with
// Windows-1252 accents, all totals right, always the same bytes. Reads it
// once to bring it into the page cache, then checks it with
// TTestaArquivoNorva and prints the time, the throughput and the process's
// peak memory. The file is removed at the end.
#include "engine/TestaArquivoNorva.h"

#include "common/LeitorLinhas.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// Deterministic numbers for the generated values.
struct Sorteio {
    std::uint64_t estado = 0x2545F4914F6CDD1DULL;
    std::uint64_t operator()(std::uint64_t limite) {
        estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return (estado >> 33) % limite;
    }
};

// Writes the file through a small buffer, counting lines per record code and
// per block, and the number of fields of each code.
class Gerador {
public:
    explicit Gerador(const fs::path& arquivo) : saida_(std::fopen(arquivo.c_str(), "wb")) {
        if (!saida_) {
            std::perror(arquivo.c_str());
            std::exit(1);
        }
    }
    ~Gerador() { std::fclose(saida_); }

    void Linha(const std::string& linha) {
        const std::string codigo = linha.substr(0, 4);
        ++qtdPorCodigo_[codigo];
        ++qtdPorBloco_[linha[0]];
        std::size_t campos = 1;
        for (char c : linha) campos += c == '|';
        camposPorCodigo_[codigo] = static_cast<std::int64_t>(campos);
        buffer_ += linha;
        buffer_ += "\r\n";
        bytes_ += linha.size() + 2;
        ++linhas_;
        if (buffer_.size() >= (1u << 20)) Descarrega();
    }
    void Descarrega() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), saida_);
        buffer_.clear();
    }

    std::uint64_t bytes_ = 0;
    std::int64_t linhas_ = 0;
    std::map<std::string, std::int64_t> qtdPorCodigo_;
    std::map<char, std::int64_t> qtdPorBloco_;
    std::map<std::string, std::int64_t> camposPorCodigo_;

private:
    std::FILE* saida_;
    std::string buffer_;
};

std::string Zeros(std::uint64_t n, int largura) {
    std::string s = std::to_string(n);
    return std::string(largura > static_cast<int>(s.size()) ? largura - s.size() : 0, '0') + s;
}

std::string Valor(Sorteio& sorteio) {
    return std::to_string(sorteio(100000)) + "," + Zeros(sorteio(100), 2);
}

const char* const kHistoricos[] = {
    "VENDA DE MERCADORIAS CONFORME NF N\xBA ", "PAGAMENTO A FORNECEDOR - DUPLICATA ",
    "PROVIS\xC3O DE F\xC9RIAS E 13\xBA SAL\xC1RIO REF. ", "DEP\xD3SITO BANC\xC1RIO EM CONTA CORRENTE ",
    "TARIFA BANC\xC1RIA COBRAN\xC7" "A ",
};
const char* const kRubricas[] = {"SAL\xC1RIO BASE", "HORAS EXTRAS 50%", "ADICIONAL NOTURNO", "INSS", "IRRF",
                                 "VALE TRANSPORTE", "F\xC9RIAS"};

fs::path GeraArquivo(const fs::path& pasta, std::uint64_t alvo, std::map<std::string, std::int64_t>& campos) {
    const fs::path arquivo = pasta / "zot-bench-norva.txt";
    Gerador g(arquivo);
    Sorteio sorteio;

    g.Linha("0000|IND\xDASTRIA E COM\xC9RCIO DE A\xC7\xDA" "CAR S\xC3O JO\xC3O LTDA|11222333000181||111111111118||SP|"
            "3550308|123456789012|||1|01012013|31122013|003|0|N|");
    g.Linha("0000|IND\xDASTRIA E COM\xC9RCIO DE A\xC7\xDA" "CAR S\xC3O JO\xC3O LTDA - FILIAL|11222333000262||"
            "222222222225||RJ|3304557|987654321098|||0|01012013|31122013|003|0|N|");
    g.Linha("0001|0|");
    g.Linha("0050|JOS\xC9 DA SILVA CONTADOR|12345678909|1SP123456|contador@exemplo.com.br|");
    g.Linha("0100|1|ESCRIT\xD3RIO CENTRAL|");
    g.Linha("0990|" + std::to_string(g.qtdPorBloco_['0'] + 1) + "|");

    g.Linha("I001|0|");
    g.Linha("I005|1|");
    for (int i = 1; i <= 2000; ++i)
        g.Linha("I050|01012013|" + std::to_string(1 + i % 5) + ".1." + Zeros(i / 100, 2) + "." + Zeros(i % 100, 3) +
                "|" + (i % 10 == 0 ? "S" : "A") + "|5|CONTA " + Zeros(i, 4) + " - " + kRubricas[i % 7] + "|");
    g.Linha("I100|01012013|CC001|CENTRO DE CUSTO ADMINISTRATIVO|");
    g.Linha("I150|01012013|31122013|");
    // Most of the file: entries (I200) and their debits and credits (I250),
    // then employees (K200) and their payroll items (K300). Codes never go
    // back, so each code's lines come together.
    constexpr int kLancamentos = 5000;
    for (int l = 1; l <= kLancamentos; ++l)
        g.Linha("I200|" + Zeros(l, 10) + "|" + Zeros(1 + sorteio(28), 2) + Zeros(1 + sorteio(12), 2) + "2013|" +
                Valor(sorteio) + "|N|");
    const std::uint64_t metade = alvo / 2;
    for (std::uint64_t partida = 0; g.bytes_ < metade; ++partida)
        g.Linha("I250|" + std::to_string(1 + sorteio(5)) + ".1." + Zeros(sorteio(20), 2) + "." +
                Zeros(sorteio(100), 3) + "|CC001|" + Valor(sorteio) + "|" + (partida % 2 ? "C" : "D") + "|" +
                Zeros(1 + partida / 4 % kLancamentos, 10) + "|" + "HP" + Zeros(sorteio(50), 3) + "|" +
                kHistoricos[sorteio(5)] + std::to_string(sorteio(1000000)) + "|PART" + Zeros(sorteio(999), 3) + "|");
    g.Linha("I990|" + std::to_string(g.qtdPorBloco_['I'] + 1) + "|");

    g.Linha("K001|0|");
    g.Linha("K050|11222333000181|01012013|1|");
    g.Linha("K100|01012013|FOLHA MENSAL|");
    for (int i = 0; i < 7; ++i) g.Linha("K150|01012013|" + Zeros(1000 + i, 4) + "|" + kRubricas[i] + "|");
    constexpr int kEmpregados = 5000;
    for (int e = 1; e <= kEmpregados; ++e)
        g.Linha("K200|" + Zeros(e, 8) + "|" + Zeros(10000000000ULL + sorteio(89999999999ULL), 11) + "|EMPREGADO " +
                Zeros(e, 8) + "|01012013|");
    for (std::uint64_t item = 0; g.bytes_ < alvo; ++item)
        g.Linha("K300|" + Zeros(1 + item / 7 % kEmpregados, 8) + "|" + Zeros(1 + sorteio(12), 2) + "2013|" +
                Zeros(1000 + item % 7, 4) + "|" + Valor(sorteio) + "|" + (item % 7 < 3 ? "P" : "D") + "|");
    g.Linha("K990|" + std::to_string(g.qtdPorBloco_['K'] + 1) + "|");

    // Block 9: the totals of every code present, then the closings.
    g.Linha("9001|0|");
    std::map<std::string, std::int64_t> totais = g.qtdPorCodigo_;
    totais["9990"] = totais["9999"] = 1;
    totais["9900"] = static_cast<std::int64_t>(totais.size()) + 1;
    std::int64_t linhasBloco9 = 1;
    for (std::string_view codigo : zot::TTestaArquivoNorva::CodigosRegistro()) {
        const auto it = totais.find(std::string(codigo));
        if (it == totais.end()) continue;
        g.Linha("9900|" + it->first + "|" + std::to_string(it->second));
        ++linhasBloco9;
    }
    g.Linha("9990|" + std::to_string(linhasBloco9 + 2) + "|");
    g.Linha("9999|" + std::to_string(g.linhas_ + 1));
    g.Descarrega();
    campos = g.camposPorCodigo_;
    return arquivo;
}

}  // namespace

int main(int argc, char** argv) {
    const long mib = argc > 1 ? std::atol(argv[1]) : 1024;
    const fs::path pasta = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();

    std::map<std::string, std::int64_t> campos;
    const fs::path arquivo = GeraArquivo(pasta, static_cast<std::uint64_t>(mib) << 20, campos);
    const auto bytes = fs::file_size(arquivo);
    std::printf("arquivo: %.1f MiB; pico antes da verificação %ld KiB\n", static_cast<double>(bytes) / (1 << 20),
                PicoMemoriaKiB());

    {  // warm the page cache
        zot::LeitorLinhas leitor(arquivo);
        std::string_view l;
        while (leitor.ProximaLinha(l)) {
        }
    }

    // The rules database's answer for the generated records: one field less
    // than each line holds.
    zot::TTestaArquivoNorva checador([&](const std::string& versao) {
        std::vector<zot::QuantidadeCamposRegistro> linhas;
        for (const auto& [codigo, n] : campos) linhas.push_back({"NORVA$" + versao + "$" + codigo, n - 1});
        return linhas;
    });
    checador.SetInfoCtb("S");
    checador.SetInfoFpg("S");
    checador.SetInfoOp("N");

    const auto inicio = Relogio::now();
    const zot::Resultado r = checador.TestaArquivo(arquivo);
    const double segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();

    std::printf("TTestaArquivoNorva  %8.3f s  %8.1f MB/s  %8.1f MiB/s  %8.2f M linhas/s  pico %ld KiB\n", segundos,
                static_cast<double>(bytes) / 1e6 / segundos, static_cast<double>(bytes) / (1 << 20) / segundos,
                static_cast<double>(checador.QtdLinhas()) / 1e6 / segundos, PicoMemoriaKiB());
    std::printf("resultado: %s; %lld linhas\n", r.ok() ? "aprovado" : r.mensagem().c_str(),
                static_cast<long long>(checador.QtdLinhas()));
    fs::remove(arquivo);
    return r.ok() ? 0 : 1;
}
