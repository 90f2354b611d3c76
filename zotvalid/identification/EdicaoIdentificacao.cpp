/*
 * Keeps the company identification being edited apart from the saved one and tracks whether the
 * form is only viewing, editing or inserting. Most setters compare the new value first and return
 * early when it is unchanged; otherwise, and in every checkbox setter, Altera moves the state into
 * editing before the field is written. Salva validates through SalvaIdentificacao and only then
 * replaces the saved copy, Cancela restores the saved copy, and PodeFechar refuses while changes
 * are pending. IniciaAlteracao opens editing on request and warns when saved files are still
 * untransmitted.
 */
#include "identification/EdicaoIdentificacao.h"

#include "common/UnitUtils.h"
#include "common/Maiusculas.h"
#include "engine/LeituraValores.h"

#include <cstdio>

namespace zot {

// The five situation options shown to the user, each a two-digit code, " - " and a label.
const char* const kTextosSituacao[5] = {"01 - extinção", "02 - fusão", "03 - incorporação", "04 - cisão total",
                                        "05 - Administrador FAPI"};

// An absent date shows as empty text.
std::string TextoData(const std::optional<std::chrono::year_month_day>& data) {
    return data ? FormataData(*data) : std::string();
}

EdicaoIdentificacao::EdicaoIdentificacao(const std::optional<Empresa>& gravado, Empresa registro,
                                         std::filesystem::path gravadas, bool edicaoCompleta)
    : gravado_(gravado), registro_(std::move(registro)), gravadas_(std::move(gravadas)), edicaoCompleta_(edicaoCompleta) {
    // A working copy that already differs from the saved one (or from an empty Empresa when
    // nothing is saved) starts in editing: Edicao over a saved record, Insercao otherwise.
    if (registro_ != gravado_.value_or(Empresa{})) estado_ = gravado_ ? EstadoRegistro::Edicao : EstadoRegistro::Insercao;
}

std::string EdicaoIdentificacao::IniciaAlteracao() {
    // Already editing: no state change and no warning.
    if (Editando()) return {};
    if (!gravado_) {
        estado_ = EstadoRegistro::Insercao;
        return {};
    }
    estado_ = EstadoRegistro::Edicao;
    // The warning is returned only when editing a saved record and at least one file under
    // gravadas_ is counted as not transmitted.
    return BuscaQtdeArquivosTreloNaoTransmitidos(gravadas_) > 0 ? kAvisoArquivosNaoTransmitidos : std::string();
}

void EdicaoIdentificacao::Altera() {
    // Enters editing only once; Edicao when a saved record exists, Insercao otherwise.
    if (!Editando()) estado_ = gravado_ ? EstadoRegistro::Edicao : EstadoRegistro::Insercao;
}

void EdicaoIdentificacao::DefineTexto(CampoIdentificacao campo, std::string_view valor) {
    Altera();
    switch (campo) {
        // Names are upper-cased with accents; UF and phones are stored as typed.
        case CampoIdentificacao::Nome: registro_.Nome = MaiusculasComAcentos(valor); break;
        case CampoIdentificacao::UF: registro_.UF = std::string(valor); break;
        case CampoIdentificacao::Contato_Nome: registro_.Contato_Nome = MaiusculasComAcentos(valor); break;
        case CampoIdentificacao::Contato_Telefones: registro_.Contato_Telefones = std::string(valor); break;
        case CampoIdentificacao::Tecnico_Nome: registro_.Tecnico_Nome = MaiusculasComAcentos(valor); break;
        case CampoIdentificacao::Tecnico_Telefones: registro_.Tecnico_Telefones = std::string(valor); break;
        // Other fields are not text fields here and are ignored, though the state has already
        // moved to editing.
        default: break;
    }
}

Resultado EdicaoIdentificacao::DefineCnpj(std::string_view digitado) {
    const std::string valor = CnpjDigitado(digitado);
    // An unchanged value neither enters editing nor runs the CNPJ check.
    if (valor == registro_.CNPJ) return Resultado::Sucesso();
    Altera();
    // A rejected CNPJ returns its failure, with the state already in editing.
    if (auto r = DefineCNPJ(registro_, valor); !r) return r;
    // A person's number clears the fields that do not apply to a person.
    if (registro_.PessoaFisica()) LimpaCamposDesnecessariosParaPessoaFisica(registro_);
    return Resultado::Sucesso();
}

Resultado EdicaoIdentificacao::DefineCnpjSucessora(std::string_view digitado) {
    const std::string valor = CnpjDigitado(digitado);
    if (valor == registro_.QUALTO_CnpjSucessora) return Resultado::Sucesso();
    Altera();
    return DefineQUALTO_CnpjSucessora(registro_, valor);
}

Resultado EdicaoIdentificacao::DefineCpf(CampoIdentificacao campo, std::string_view digitado) {
    const std::string valor = CnpjDigitado(digitado);
    // Any field other than Contato_Cpf is taken as the technician's CPF.
    const bool contato = campo == CampoIdentificacao::Contato_Cpf;
    if (valor == (contato ? registro_.Contato_Cpf : registro_.Tecnico_Cpf)) return Resultado::Sucesso();
    Altera();
    return contato ? DefineContato_Cpf(registro_, valor) : DefineTecnico_Cpf(registro_, valor);
}

Resultado EdicaoIdentificacao::DefineDataEvento(std::string_view texto) {
    std::string digitos;
    bool branco = true;
    for (char c : texto) {
        // The text counts as blank when it holds only slashes, underscores and spaces, such as the
        // empty mask "__/__/____", and a blank text clears the date.
        if (c != '/' && c != '_' && c != ' ') branco = false;
        // Only slashes are removed; underscores and spaces stay, so a partly typed date fails to
        // parse and is refused.
        if (c != '/') digitos += c;
    }
    std::optional<std::chrono::year_month_day> data;
    if (!branco) {
        data = LeDataDdMmAaaa(digitos);
        if (!data) return Resultado::Falha("Data do Evento inválida: informe o dia, o mês e o ano (dd/mm/aaaa).");
    }
    // Clearing an already empty date, or typing the same one again, leaves the state alone.
    if (data == registro_.QUALTO_DataEvento) return Resultado::Sucesso();
    Altera();
    registro_.QUALTO_DataEvento = data;
    return Resultado::Sucesso();
}

void EdicaoIdentificacao::DefineSituacao(std::string_view texto) {
    // The code comes from CodigoSituacao; an equal code changes nothing.
    const std::string codigo = CodigoSituacao(texto);
    if (codigo == registro_.QUALTO_Ind_Situacao) return;
    Altera();
    registro_.QUALTO_Ind_Situacao = codigo;
}

void EdicaoIdentificacao::DefineVariasIE(bool valor) {
    // The checkbox setters always enter editing, even when the value does not change.
    Altera();
    registro_.Varias_IE = valor;
}

void EdicaoIdentificacao::DefineEstabIndustrial(bool valor) {
    Altera();
    registro_.QUALTO_EstabIndustrial = valor;
}

void EdicaoIdentificacao::DefineSucedida(bool valor) {
    Altera();
    registro_.QUALTO_Sucedida = valor;
}

std::optional<RecusaIdentificacao> EdicaoIdentificacao::Salva(
    const std::function<bool(const std::string& cnpj)>& verificaCompatibilidade) {
    std::function<bool()> verifica;
    // Wrapped only when a check is given; it receives the working copy's CNPJ, and its reference
    // capture is only valid while SalvaIdentificacao runs within this call.
    if (verificaCompatibilidade) verifica = [&] { return verificaCompatibilidade(registro_.CNPJ); };
    RecusaIdentificacao recusa;
    // On failure SalvaIdentificacao names the rejected field through recusa.campo and the message
    // is attached; the state and the saved copy stay as they were.
    if (auto r = SalvaIdentificacao(registro_, verifica, &recusa.campo); !r) {
        recusa.mensagem = r.mensagem();
        return recusa;
    }
    gravado_ = registro_;
    estado_ = EstadoRegistro::Consulta;
    return std::nullopt;
}

void EdicaoIdentificacao::Cancela() {
    // Without a saved record the working copy becomes an empty Empresa.
    registro_ = gravado_.value_or(Empresa{});
    estado_ = EstadoRegistro::Consulta;
}

Resultado EdicaoIdentificacao::PodeFechar() const {
    if (Editando()) return Resultado::Falha("Antes de fechar a janela você deve salvar ou cancelar as alterações");
    return Resultado::Sucesso();
}

}  // namespace zot
