// libFuzzer target: arbitrary bytes checked as a NORVA file by
// TTestaArquivoNorva. Built and run by tools/fuzz/fuzz_norva.sh.
//
// Besides crashes, hangs and sanitizer findings it stops on a broken promise
// of the checker: every message and every text handed out is UTF-8, a file
// that passed has a known version, a period, and lines that add up in its
// blocks, its record counts and its 9900 totals.
#include "common/Codificacao.h"
#include "common/LeituraArquivo.h"
#include "engine/TestaArquivoNorva.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The rules database as the fuzzer sees it: versions 002 and 003 described,
// 004 not; small field counts so that lines that pass are easy to find.
std::vector<zot::QuantidadeCamposRegistro> Regras(const std::string& versao) {
    std::vector<zot::QuantidadeCamposRegistro> linhas;
    if (versao != "002" && versao != "003") return linhas;
    for (std::string_view codigo : zot::TTestaArquivoNorva::CodigosRegistro()) {
        if (codigo == "L800") continue;  // a record the rules do not describe
        std::int64_t qtde = 2;
        if (codigo == "0000") qtde = 17;
        else if (codigo == "9999") qtde = 1;
        else if (codigo == "I050" || codigo == "I250" || codigo == "K300") qtde = 3;
        linhas.push_back({"NORVA$" + versao + "$" + std::string(codigo), qtde});
    }
    return linhas;
}

void Exige(bool condicao, const char* promessa) {
    if (condicao) return;
    std::fprintf(stderr, "promessa quebrada: %s\n", promessa);
    std::abort();
}

const char* Indicador(std::uint8_t b) { return b % 3 == 0 ? "S" : b % 3 == 1 ? "N" : ""; }

// Checks the file with the type's flags and holds the checker to its promises.
void TestaArquivo(zot::TTestaArquivoNorva& checador, const std::string& caminho, const char* ctb, const char* fpg,
                  const char* op) {
    checador.SetInfoCtb(ctb);
    checador.SetInfoFpg(fpg);
    checador.SetInfoOp(op);
    const zot::Resultado r = checador.TestaArquivo(caminho);

    Exige(r.ok() == checador.Erro().empty(), "o resultado concorda com Erro");
    Exige(zot::Utf8Valido(checador.Erro()), "a mensagem é UTF-8");
    Exige(zot::Utf8Valido(checador.NomeEstabelecimento()) && zot::Utf8Valido(checador.UfEstabelecimento()) &&
              zot::Utf8Valido(checador.Versao()),
          "os textos entregues são UTF-8");
    if (!r.ok()) {
        Exige(checador.QtdLinhas() == 0, "sem linhas contadas quando recusado");
        return;
    }
    const std::string& v = checador.Versao();
    Exige(v == "002" || v == "003", "versão conhecida e descrita pelas regras");
    Exige(checador.DataInicial() && checador.DataFinal() && *checador.DataInicial() <= *checador.DataFinal(),
          "período válido");
    Exige(checador.RaizCnpj().size() == 8 && checador.CnpjEstabelecimento().size() == 14, "estabelecimento");
    std::int64_t porBloco = 0, porRegistro = 0;
    for (const auto& b : checador.Blocos()) porBloco += b.qtdLinhas;
    for (const auto& registro : checador.Registros()) {
        porRegistro += registro.qtdLinhas;
        Exige(registro.qtdLinhas == 0 || registro.qtdInformada == registro.qtdLinhas, "totais do 9900 conferem");
    }
    Exige(checador.QtdLinhas() > 0 && porBloco == checador.QtdLinhas() && porRegistro == checador.QtdLinhas(),
          "as linhas somam nos blocos e nos registros");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // The input becomes a file in memory, opened again by its /proc path.
    static const int fd = memfd_create("norva", MFD_CLOEXEC);
    static const std::string caminho = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    if (tamanho > 0 && pwrite(fd, dados, tamanho, 0) != static_cast<ssize_t>(tamanho)) std::abort();

    // First with a type that neither requires nor forbids any block, then,
    // with the same object, with the flags the last byte picks.
    zot::TTestaArquivoNorva checador(Regras);
    TestaArquivo(checador, caminho, "", "", "");
    const std::uint8_t ultimo = tamanho > 0 ? dados[tamanho - 1] : 0;
    TestaArquivo(checador, caminho, Indicador(ultimo), Indicador(ultimo / 3), Indicador(ultimo / 9));
    return 0;
}
