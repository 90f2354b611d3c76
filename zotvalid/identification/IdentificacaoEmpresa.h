#pragma once
// The rules of the company identification that hold across fields, without
// the window: the switch between company and person, the succession data,
// what saving requires, and the warning about transmission files already
// generated.
#include "app/Empresa.h"
#include "common/Resultado.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

// A CNPJ of 11 characters is a person: the responsible person, the
// technician and the QUALTO options do not apply.
void LimpaCamposDesnecessariosParaPessoaFisica(Empresa& e);

// The fields of the identification window, to name the editor a refusal
// focuses.
enum class CampoIdentificacao {
    Nenhum,
    CNPJ,
    Nome,
    UF,
    Contato_Nome,
    Contato_Cpf,
    Contato_Telefones,
    Tecnico_Nome,
    Tecnico_Cpf,
    Tecnico_Telefones,
    QUALTO_CnpjSucessora,
    QUALTO_DataEvento,
    QUALTO_Ind_Situacao,
};

// `cxBtSalvarClick`: checks and completes the record before it is stored.
// `verificaCompatibilidade` is the main window's check of the chosen type,
// asked for a person when the main window is past its type page (it shows
// its own message, so the refusal's message is empty); empty when there is
// no such check. `campoRecusado`, when given, receives the field a refusal
// is about (`Nenhum` when it is about none).
Resultado SalvaIdentificacao(Empresa& e, const std::function<bool()>& verificaCompatibilidade = {},
                             CampoIdentificacao* campoRecusado = nullptr);

// The record filled from a file (a NORVA opening record) without anyone
// reviewing it, as a front end without the identification window does: only
// an empty record or one of the same company (same CNPJ root) may take the
// file's data; replacing another company's record needs the user's explicit
// request (`substituir`), since its other fields are lost.
Resultado PreencheSemRevisao(const std::optional<Empresa>& atual, std::string_view cnpjArquivo, bool substituir);

// Transmission files waiting in the folder Gravadas.
int BuscaQtdeArquivosTreloNaoTransmitidos(const std::filesystem::path& pastaGravadas);
// Shown when an existing record starts to change while such files exist.
extern const char* const kAvisoArquivosNaoTransmitidos;

}  // namespace zot
