/*
 * Derives delivery names from a temporary database's file name. SeparaDadosNomeBase splits that
 * name into model, CNPJ, period and suffix, and Prefixo joins the type identification, CNPJ and
 * period code. The folder name uses this prefix alone; the file name adds the record code and
 * suffix to it, depending on the kind.
 */
#include "delivery/NomesEntrega.h"

#include "common/UnitUtils.h"
#include "workflow/Periodos.h"
#include "workflow/TiposValidacao.h"

#include <algorithm>

namespace zot {

namespace fs = std::filesystem;

namespace {

// The code the period part gives in names; empty for the tables ("000000")
// and for what is not a period.
std::string CodigoPeriodo(std::string_view periodo) {
    TPeriodo p;
    // A period that SeparaPeriodo rejects gives an empty code, so the prefix ends in "-".
    return SeparaPeriodo(periodo, p) ? p.CodigoBase : std::string();
}

std::string Prefixo(const TNomeBaseDados& nome, std::string_view identificacaoTipo) {
    return std::string(identificacaoTipo) + "-" + nome.Cnpj + "-" + CodigoPeriodo(nome.Periodo);
}

}  // namespace

TNomeBaseDados SeparaDadosNomeBase(std::string_view baseDados) {
    // Only the file name counts: the folder is dropped and the first ".tmp" is removed before
    // splitting at "_". Example: "dir/M$1_123_202301_X.tmp" gives Modelo "M-1", Cnpj "123",
    // Periodo "202301" and Sufixo "X".
    std::string nome = fs::path(baseDados).filename().string();
    if (const auto p = nome.find(".tmp"); p != std::string::npos) nome.erase(p, 4);
    const std::vector<std::string> partes = SeparaTexto(nome, "_");
    TNomeBaseDados r;
    if (partes.size() > 0) r.Modelo = partes[0];
    if (partes.size() > 1) r.Cnpj = partes[1];
    if (partes.size() > 2) r.Periodo = partes[2];
    // Any parts after the fourth are ignored.
    if (partes.size() > 3) r.Sufixo = partes[3];
    std::replace(r.Modelo.begin(), r.Modelo.end(), '$', '-');
    return r;
}

std::string CodigoRegistro(std::string_view idRegistro) {
    if (idRegistro.size() >= 4 && idRegistro[idRegistro.size() - 4] == '$')
        return std::string(idRegistro.substr(idRegistro.size() - 3));
    // An identifier shorter than four characters is returned whole.
    return std::string(idRegistro.substr(idRegistro.size() >= 4 ? idRegistro.size() - 4 : 0));
}

fs::path MontaNomePastaDestino(const fs::path& gravados, std::string_view baseDados,
                               std::string_view identificacaoTipo) {
    return gravados / Prefixo(SeparaDadosNomeBase(baseDados), identificacaoTipo);
}

std::string MontaNomeArquivoDestino(std::string_view baseDados, std::string_view idRegistro,
                                    std::string_view identificacaoTipo, std::optional<ModoValidacao> tipoValidacao,
                                    std::string_view identificacaoArquivo) {
    const TNomeBaseDados nome = SeparaDadosNomeBase(baseDados);
    std::string r = "ZOT-" + Prefixo(nome, identificacaoTipo);
    // Only the two fixed-width kinds add the record code.
    if (tipoValidacao == ModoValidacao::LarguraFixaComTabelas || tipoValidacao == ModoValidacao::LarguraFixa) r += "-" + CodigoRegistro(idRegistro);
    // The suffix is left off for tables, whose identification begins with "000".
    if (!nome.Sufixo.empty() && !identificacaoArquivo.starts_with("000")) r += "-" + nome.Sufixo;
    return r;
}

}  // namespace zot
