/*
 * Field checks, display texts and the file of the company record. The Define* functions check a
 * value through Define and assign it only when the check passes, so a refused value leaves the
 * field unchanged. ParaJson and DeJson map the record to and from one JSON object, with
 * QUALTO_DataEvento null when there is no date. ArquivoEmpresa hands them to CarregaRegistroJson
 * and GravaRegistroJson under the record name "Empresa".
 */
#include "app/Empresa.h"

#include "app/ArquivoJson.h"
#include "common/Maiusculas.h"
#include "engine/ValidaNumeros.h"

#include <cstdio>

namespace zot {

namespace fs = std::filesystem;
using nlohmann::json;

// Empty passes, since the field may be blank; the length picks the check: 11 characters a CPF, 14
// a CNPJ. Any other length, e.g. "123", gets the size message.
Resultado ValidaCnpjCpf(std::string_view valor) {
    if (valor.empty()) return Resultado::Sucesso();
    if (valor.size() == 11)
        return TValidaNumeros::ValidaCPF(valor) ? Resultado::Sucesso() : Resultado::Falha("CPF inválido!");
    if (valor.size() == 14)
        return TValidaNumeros::ValidaCNPJ(valor) ? Resultado::Sucesso() : Resultado::Falha("CNPJ inválido!");
    return Resultado::Falha("CNPJ/CPF com tamanho inválido!");
}

Resultado ValidaCpf(std::string_view valor) {
    // Empty passes here too; a missing Contato_Cpf is refused only by VerificaObrigatorios.
    if (valor.empty() || TValidaNumeros::ValidaCPF(valor)) return Resultado::Sucesso();
    return Resultado::Falha("CPF inválido!");
}

// Drops the mask literals, then upper-cases: "12.abc.345/01de-35" becomes "12ABC34501DE35".
std::string CnpjDigitado(std::string_view digitado) {
    std::string r;
    for (char c : digitado)
        if (c != '.' && c != '/' && c != '-' && c != ' ') r += c;
    return MaiusculasAscii(r);
}

namespace {
// The check runs on the value before it is moved into the field, so a refusal leaves the field
// untouched.
Resultado Define(std::string& campo, std::string valor, Resultado (*valida)(std::string_view)) {
    Resultado r = valida(valor);
    if (r) campo = std::move(valor);
    return r;
}
}  // namespace

Resultado DefineCNPJ(Empresa& e, std::string valor) { return Define(e.CNPJ, std::move(valor), ValidaCnpjCpf); }
Resultado DefineQUALTO_CnpjSucessora(Empresa& e, std::string valor) {
    return Define(e.QUALTO_CnpjSucessora, std::move(valor), ValidaCnpjCpf);
}
Resultado DefineContato_Cpf(Empresa& e, std::string valor) { return Define(e.Contato_Cpf, std::move(valor), ValidaCpf); }
Resultado DefineTecnico_Cpf(Empresa& e, std::string valor) { return Define(e.Tecnico_Cpf, std::move(valor), ValidaCpf); }

// Masks by length: "12345678901" gives "123.456.789-01", "12ABC34501DE35" gives
// "12.ABC.345/01DE-35"; any other length comes back as given.
std::string TextoCNPJ(std::string_view c) {
    const std::string s(c);
    if (s.size() == 11) return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3) + "-" + s.substr(9, 2);
    if (s.size() == 14)
        return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
    return s;
}

std::string TextoSituacao(std::string_view codigo) {
    if (codigo == "01") return "01 - extinção";
    if (codigo == "02") return "02 - fusão";
    if (codigo == "03") return "03 - incorporação";
    if (codigo == "04") return "04 - cisão total";
    if (codigo == "05") return "05 - Administrador FAPI";
    return {};
}

// Inverse of TextoSituacao: "03 - incorporação" gives "03"; a text shorter than two characters
// comes back whole.
std::string CodigoSituacao(std::string_view texto) { return std::string(texto.substr(0, 2)); }

// Checked in this order; only the first empty field is reported.
Resultado VerificaObrigatorios(const Empresa& e) {
    if (e.Contato_Nome.empty()) return Resultado::Falha("Campo obrigatório não preenchido: Contato_Nome");
    if (e.Contato_Cpf.empty()) return Resultado::Falha("Campo obrigatório não preenchido: Contato_Cpf");
    if (e.UF.empty()) return Resultado::Falha("Campo obrigatório não preenchido: UF");
    return Resultado::Sucesso();
}

// ---- File -------------------------------------------------------------------

namespace {

json ParaJson(const Empresa& e) {
    // QUALTO_DataEvento starts as null and is replaced only when there is a date, so the key is
    // always written.
    json j = {
        {"CNPJ", e.CNPJ}, {"Nome", e.Nome}, {"Contato_Nome", e.Contato_Nome}, {"Contato_Cpf", e.Contato_Cpf},
        {"Contato_Telefones", e.Contato_Telefones}, {"Tecnico_Nome", e.Tecnico_Nome},
        {"Tecnico_Cpf", e.Tecnico_Cpf}, {"Tecnico_Telefones", e.Tecnico_Telefones}, {"UF", e.UF},
        {"Varias_IE", e.Varias_IE}, {"QUALTO_EstabIndustrial", e.QUALTO_EstabIndustrial},
        {"QUALTO_Sucedida", e.QUALTO_Sucedida}, {"QUALTO_CnpjSucessora", e.QUALTO_CnpjSucessora},
        {"QUALTO_DataEvento", nullptr}, {"QUALTO_Ind_Situacao", e.QUALTO_Ind_Situacao},
    };
    if (e.QUALTO_DataEvento) j["QUALTO_DataEvento"] = DataParaJson(*e.QUALTO_DataEvento);
    return j;
}

Empresa DeJson(const json& j) {
    Empresa e;
    LeCampo(j, "CNPJ", e.CNPJ);
    LeCampo(j, "Nome", e.Nome);
    LeCampo(j, "Contato_Nome", e.Contato_Nome);
    LeCampo(j, "Contato_Cpf", e.Contato_Cpf);
    LeCampo(j, "Contato_Telefones", e.Contato_Telefones);
    LeCampo(j, "Tecnico_Nome", e.Tecnico_Nome);
    LeCampo(j, "Tecnico_Cpf", e.Tecnico_Cpf);
    LeCampo(j, "Tecnico_Telefones", e.Tecnico_Telefones);
    LeCampo(j, "UF", e.UF);
    LeCampo(j, "Varias_IE", e.Varias_IE);
    LeCampo(j, "QUALTO_EstabIndustrial", e.QUALTO_EstabIndustrial);
    LeCampo(j, "QUALTO_Sucedida", e.QUALTO_Sucedida);
    LeCampo(j, "QUALTO_CnpjSucessora", e.QUALTO_CnpjSucessora);
    LeCampo(j, "QUALTO_Ind_Situacao", e.QUALTO_Ind_Situacao);
    // The date is read only when the key is present and not null; otherwise it stays empty.
    if (j.contains("QUALTO_DataEvento") && !j["QUALTO_DataEvento"].is_null())
        e.QUALTO_DataEvento = DataDeJson(j["QUALTO_DataEvento"]);
    return e;
}

}  // namespace

Resultado ArquivoEmpresa::Carrega(std::optional<Empresa>& empresa, bool* carregado) const {
    // Reset first, so a failed read leaves no record behind.
    empresa.reset();
    bool lido = false;
    Resultado r =
        CarregaRegistroJson(arquivo_, "Empresa", [&](const json& registro) { empresa = DeJson(registro); }, lido);
    if (carregado) *carregado = lido;
    return r;
}

Resultado ArquivoEmpresa::Grava(const std::optional<Empresa>& empresa) const {
    // No record writes a JSON null. The second argument parses a record with DeJson and discards
    // the result, giving GravaRegistroJson a way to read one as a company record.
    return GravaRegistroJson(arquivo_, "Empresa", empresa ? ParaJson(*empresa) : json(),
                             [](const json& registro) { (void)DeJson(registro); });
}

}  // namespace zot
