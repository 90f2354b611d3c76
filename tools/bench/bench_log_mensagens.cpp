// The findings viewer's state on a database of many findings.
//
//   bench_log_mensagens [ACHADOS] [PASTA]
//
// Creates a validation database in a new folder (under PASTA, /tmp by
// default) with the tables every model has, and lets the engine insert
// ACHADOS findings (1,000,000 by default) of one file from an EXECUTE BLOCK
// loop: 20 messages, about two findings per line, one in a thousand about
// the whole file. Then, five times each, it opens the viewer's state on it
// as the main window does and times:
//   - a file of a period: connecting, choosing the file and reading the
//     first page of the grid;
//   - the count of the grid's footer, the step after;
//   - a NORVA file: connecting with the summary page's findings grouped by
//     message, then showing the messages page (its first page);
//   - the grid grouped by message ("Agrupar por mensagem").
// It prints the median of each, by the clock and by CPU time (the embedded
// engine works inside this process), and the peak memory of the process.
// Build it in the release preset and run it as
//   build/release/tools/bench/bench_log_mensagens
#include "Cronometro.h"
#include "db/Conexao.h"
#include "db/Script.h"
#include "layouts/UnitLogValidacao.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace zot;
namespace fs = std::filesystem;

namespace {

using bench::Cronometro;
using bench::Tempos;

// Messages go to the terminal; nothing else is asked for.
class InteracaoBench : public Interacao {
public:
    void MostraMensagem(const std::string& texto) override {
        std::fprintf(stderr, "mensagem: %s\n", texto.c_str());
        ++mensagens;
    }
    bool Pergunta(const std::string&) override { return true; }
    void MostraStatus(const std::string&) override {}
    void MostraProgressoValidacao(const ProgressoValidacao&) override {}
    bool CancelamentoPedido() override { return false; }
    void LimpaCancelamento() override {}
    void CursorOcupado(bool) override {}
    void ProcessaEventos() override {}
    std::vector<fs::path> EscolheArquivos(const std::string&, const std::string&, bool) override { return {}; }
    std::optional<fs::path> EscolhePasta(const std::string&) override { return std::nullopt; }
    int mensagens = 0;
};

std::string BlocoAchados(long achados) {
    return "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
           "WHILE (I < " + std::to_string(achados) + ") DO BEGIN\n"
           "  INSERT INTO TAB_VALIDACAO (REGISTRO, ID_ARQUIVO, LINHA, TP_MSG, ID_MSG, OBSERVACAO) VALUES (\n"
           "    'NTX15$NFIT', 1, IIF(MOD(:I, 1000) = 999, NULL, :I / 2 + 1),\n"
           "    IIF(MOD(:I, 3) = 0, 'A', 'E'), 6000 + MOD(:I * 7, 20), 'CAMPO_' || MOD(:I, 40));\n"
           "  I = I + 1;\n"
           "END END";
}

std::string MensagensDoModelo() {
    std::string script;
    for (int i = 0; i < 20; ++i)
        script += "INSERT INTO TAB_MENSAGENS VALUES (" + std::to_string(6000 + i) + ", 'Mensagem de teste número " +
                  std::to_string(i) + "');\n";
    return script;
}

[[noreturn]] void Encerra(const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    std::exit(1);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Medida {
    const char* nome;
    std::vector<double> relogio, cpu;
    void Soma(const Tempos& t) {
        relogio.push_back(t.relogio);
        cpu.push_back(t.cpu);
    }
};

}  // namespace

int main(int argc, char** argv) {
    long achados = 1'000'000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), achados);
    const fs::path raiz = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const fs::path pasta = raiz / ("bench_log_" + std::to_string(std::random_device{}()));
    fs::create_directories(pasta);
    const fs::path banco = pasta / "BENCH_12345678000195_202301.tmp";

    ParametrosConexao parametros;
    parametros.banco = banco.string();
    parametros.usuario = "SYSDBA";
    parametros.senha = "masterkey";
    {
        std::ifstream f(ZOT_TABELAS_COMUNS, std::ios::binary);
        std::stringstream tabelas;
        tabelas << f.rdbuf();
        auto conexao = Conexao::CriaBanco(parametros);
        if (!conexao) Encerra(conexao.erro().texto);
        if (auto r = ExecutaScript(conexao.valor(), tabelas.str() + MensagensDoModelo()); !r) Encerra(r.erro().texto);
        Cronometro insercao;
        if (auto r = ExecutaScript(conexao.valor(), "SET TERM ^ ;\n" + BlocoAchados(achados) + "^\nSET TERM ; ^\n"); !r)
            Encerra(r.erro().texto);
        const Tempos t = insercao.Medido();
        std::printf("%ld achados gravados pelo motor em %.2f s\n", achados, t.relogio);
        if (auto r = conexao->Desconecta(); !r) Encerra(r.erro().texto);
    }

    InteracaoBench ui;
    TDMAlvo alvo(ConfiguracaoAlvo{"SYSDBA", "masterkey", pasta / "sem-marcador.txt", pasta / "log.txt", {}});
    OrigemLog origem;
    LinhaResumoArquivo arquivo;
    arquivo.IDENTIFICACAO = "202301$000000001";
    arquivo.NOME_ORIGINAL = "/dados/itens.txt";
    arquivo.ID_REGISTRO = "NTX15$NFIT";
    arquivo.ID_ARQUIVO = 1;
    origem.arquivos = {arquivo};
    origem.arquivoAtual = 0;

    Medida periodo{"período: conexão e primeira página", {}, {}};
    Medida norva{"NORVA: resumo agrupado e primeira página", {}, {}};
    Medida contagem{"contagem do rodapé", {}, {}};
    Medida agrupado{"grade agrupada por mensagem", {}, {}};
    std::size_t linhasPagina = 0;
    std::int64_t total = 0;
    for (int vez = 0; vez < 5; ++vez) {
        {
            Cronometro c;
            TFormLogValidacao log(ui, alvo, origem);
            if (!log.ConectaBaseValidacao(banco)) return 1;
            log.DefineModoLog(ModoValidacao::LarguraFixaComTabelas);
            log.cxLkpNomeArquivoPropertiesEditValueChanged(0);
            periodo.Soma(c.Medido());
            linhasPagina = log.Mensagens().Linhas().size();

            Cronometro k;
            if (!log.ContaMensagens()) return 1;
            contagem.Soma(k.Medido());
            total = log.Mensagens().Total();

            Cronometro g;
            if (!log.DefineAgrupado(true)) return 1;
            agrupado.Soma(g.Medido());
        }
        {
            Cronometro c;
            TFormLogValidacao log(ui, alvo, origem);
            if (!log.ConectaBaseValidacao(banco)) return 1;
            log.DefineModoLog(ModoValidacao::ArquivosNorva);
            log.cxPageControl1Change(PaginaLog::Mensagens);
            norva.Soma(c.Medido());
        }
    }
    if (ui.mensagens > 0) return 1;

    std::printf("%lld achados no arquivo, %zu na primeira página; mediana de 5 vezes:\n",
                static_cast<long long>(total), linhasPagina);
    for (const Medida* m : {&periodo, &contagem, &norva, &agrupado})
        std::printf("  %-45s %7.3f s (CPU %7.3f s)\n", m->nome, Mediana(m->relogio), Mediana(m->cpu));
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    std::printf("memória máxima do processo: %.1f MiB\n", static_cast<double>(uso.ru_maxrss) / 1024.0);

    std::error_code erro;
    fs::remove_all(pasta, erro);
    return 0;
}
