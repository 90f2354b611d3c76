/*
 * Checks the required fields of the officer record, tells a typed registration number from the
 * placeholder, and loads and saves the record as one JSON entry under the key "Servidor" through
 * the shared record helpers. DeJson is the single reader of that entry. Carrega hands it the
 * parsed object, and Grava hands DeJson to GravaRegistroJson alongside the record it writes.
 */
#include "app/Servidor.h"

#include "app/ArquivoJson.h"
#include "common/UnitUtils.h"

#include <algorithm>

namespace zot {

using nlohmann::json;

Resultado VerificaObrigatorios(const Servidor& s) {
    // The fields are checked in order, so only the first empty one is reported. Nothing is trimmed
    // here, so a value of spaces counts as filled.
    if (s.MATRICULA.empty()) return Resultado::Falha("Campo obrigatório não preenchido: Matrícula");
    if (s.NOME_SERVIDOR.empty()) return Resultado::Falha("Campo obrigatório não preenchido: Nome do Servidor");
    if (s.NOME_ORGAO.empty()) return Resultado::Falha("Campo obrigatório não preenchido: Órgão/Unidade");
    return Resultado::Sucesso();
}

bool MatriculaReal(std::string_view matricula) {
    // SoDigitos rules out letters and any_of rules out all-zero numbers, so "00000" and "0" are
    // false while "01230" is true. An empty string is false whatever SoDigitos returns, since
    // any_of finds no character at all.
    return SoDigitos(matricula) && std::any_of(matricula.begin(), matricula.end(), [](char c) { return c != '0'; });
}

namespace {

Servidor DeJson(const json& j) {
    Servidor s;
    LeCampo(j, "MATRICULA", s.MATRICULA);
    LeCampo(j, "NOME_SERVIDOR", s.NOME_SERVIDOR);
    LeCampo(j, "NOME_ORGAO", s.NOME_ORGAO);
    return s;
}

}  // namespace

Resultado ArquivoServidor::Carrega(std::optional<Servidor>& servidor, bool* carregado) const {
    // Cleared first so that the only way a record gets in is the callback below.
    servidor.reset();
    bool lido = false;
    Resultado r = CarregaRegistroJson(arquivo_, "Servidor", [&](const json& j) { servidor = DeJson(j); }, lido);
    // The out flag is optional; passing null skips reporting whether a record was read.
    if (carregado) *carregado = lido;
    return r;
}

Resultado ArquivoServidor::Grava(const std::optional<Servidor>& servidor) const {
    json registro;
    // With no officer the record stays a null json value.
    if (servidor)
        registro = {{"MATRICULA", servidor->MATRICULA}, {"NOME_SERVIDOR", servidor->NOME_SERVIDOR},
                    {"NOME_ORGAO", servidor->NOME_ORGAO}};
    return GravaRegistroJson(arquivo_, "Servidor", registro, [](const json& j) { (void)DeJson(j); });
}

}  // namespace zot
