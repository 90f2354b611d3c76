#pragma once
// The company identification window without the window: the record being
// edited, its state (browse, edit, insert) that drives "Salvar", "Cancelar"
// and the close rule, the switch between company and person, the succession
// box, and what each editor's finished value does to the record.
#include "app/Empresa.h"
#include "identification/IdentificacaoEmpresa.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

// The record's state, as a data set has it.
enum class EstadoRegistro { Consulta, Edicao, Insercao };

// A save refused: the editor to focus (`Nenhum`: none) and the message
// (empty when the check that refused showed its own).
struct RecusaIdentificacao {
    CampoIdentificacao campo = CampoIdentificacao::Nenhum;
    std::string mensagem;
};

class EdicaoIdentificacao {
public:
    // `gravado`: the record as stored (none: the company file holds none).
    // `registro`: what the window opens with; when it differs from the stored
    // record (filled from a file), the window opens with it already changed.
    // `gravadas`: the folder of transmission files waiting. Without
    // `edicaoCompleta` the CNPJ, name, state and several-registrations
    // editors are closed.
    EdicaoIdentificacao(const std::optional<Empresa>& gravado, Empresa registro, std::filesystem::path gravadas,
                        bool edicaoCompleta = true);

    const Empresa& Registro() const { return registro_; }
    EstadoRegistro Estado() const { return estado_; }
    // Edit or insert: "Salvar" and "Cancelar" enabled, closing refused.
    bool Editando() const { return estado_ != EstadoRegistro::Consulta; }
    bool EdicaoCompleta() const { return edicaoCompleta_; }
    // The responsible person's and technician's editors and the QUALTO
    // group: open for a company, closed for a person.
    bool CamposEmpresaHabilitados() const { return !registro_.PessoaFisica(); }
    // The succession box is shown while "sucedido" is ticked.
    bool SucessaoVisivel() const { return registro_.QUALTO_Sucedida; }

    // The user starts to change the record: an existing record goes to edit,
    // no record to insert. Returns the warning to show when an existing
    // record starts to change while transmission files wait; empty otherwise.
    std::string IniciaAlteracao();

    // Free texts (names, phones, state): names go upper case.
    void DefineTexto(CampoIdentificacao campo, std::string_view valor);
    // The finished CNPJ/CPF as typed (punctuation goes, letters go upper
    // case). Refused: the record keeps its value. 11 characters make a
    // person, whose company-only fields are emptied.
    Resultado DefineCnpj(std::string_view digitado);
    Resultado DefineCnpjSucessora(std::string_view digitado);
    // `Contato_Cpf` or `Tecnico_Cpf`.
    Resultado DefineCpf(CampoIdentificacao campo, std::string_view digitado);
    // "dd/mm/aaaa"; blank (only "/", "_" and spaces) empties it.
    Resultado DefineDataEvento(std::string_view texto);
    // One of the event texts ("03 - incorporação"); empty: none.
    void DefineSituacao(std::string_view texto);
    void DefineVariasIE(bool valor);
    void DefineEstabIndustrial(bool valor);
    void DefineSucedida(bool valor);

    // "Salvar": the rules of the record; on success the record is ready to be
    // stored and the state is browse again. `verificaCompatibilidade` is the
    // main window's check of its chosen type for a person's CPF (empty: none).
    std::optional<RecusaIdentificacao> Salva(
        const std::function<bool(const std::string& cnpj)>& verificaCompatibilidade = {});
    // "Cancelar": back to the stored values, browse state.
    void Cancela();
    // Closing the window is refused while editing.
    Resultado PodeFechar() const;

private:
    void Altera();

    std::optional<Empresa> gravado_;
    Empresa registro_;
    std::filesystem::path gravadas_;
    bool edicaoCompleta_;
    EstadoRegistro estado_ = EstadoRegistro::Consulta;
};

// The editor texts of a date and the event types, as the window shows them.
std::string TextoData(const std::optional<std::chrono::year_month_day>& data);  // "dd/mm/aaaa" or ""
extern const char* const kTextosSituacao[5];

}  // namespace zot
