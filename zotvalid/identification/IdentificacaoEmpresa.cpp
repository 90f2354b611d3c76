/*
 * Applies the identification rules directly to an `Empresa` record. It clears the fields a person
 * does not use, checks and completes a record on save, counts the transmission files still
 * waiting, and decides whether a file's data may replace the stored record. `SalvaIdentificacao`
 * changes the record in place as it checks, so the succession fields may already be cleared when a
 * later rule refuses. Each refusal reports its field through the optional out-pointer.
 */
#include "identification/IdentificacaoEmpresa.h"

#include "common/UnitUtils.h"

namespace zot {

const char* const kAvisoArquivosNaoTransmitidos =
    "A alteração de qualquer informação nesta janela não irá afetar os arquivos já\n"
    "gerados para transmissão pelo Trelix.  Para que as alterações aqui efetuadas \n"
    "modifiquem também as informações que serão transmitidas, será necessário validar \n"
    "novamente os arquivos originais e gerar um novo arquivo de transmissão.";

// Only the company-only fields and flags change; name, CNPJ and UF stay. Clearing
// `QUALTO_Sucedida` also makes the next save drop the succession data.
void LimpaCamposDesnecessariosParaPessoaFisica(Empresa& e) {
    e.Contato_Nome.clear();
    e.Contato_Cpf.clear();
    e.Contato_Telefones.clear();
    e.Tecnico_Nome.clear();
    e.Tecnico_Cpf.clear();
    e.Tecnico_Telefones.clear();
    e.Varias_IE = false;
    e.QUALTO_EstabIndustrial = false;
    e.QUALTO_Sucedida = false;
}

Resultado SalvaIdentificacao(Empresa& e, const std::function<bool()>& verificaCompatibilidade,
                             CampoIdentificacao* campoRecusado) {
    // Every refusal goes through here, so the reported field and the message always travel
    // together.
    auto recusa = [&](CampoIdentificacao c, std::string mensagem) {
        if (campoRecusado) *campoRecusado = c;
        return Resultado::Falha(std::move(mensagem));
    };
    // Reset first so that a success leaves `Nenhum`, not a field left over from an earlier call.
    if (campoRecusado) *campoRecusado = CampoIdentificacao::Nenhum;
    // When unticked, the succession data is dropped even if it was typed. This happens before any
    // other rule, so a refused save still leaves it empty.
    if (!e.QUALTO_Sucedida) {
        e.QUALTO_CnpjSucessora.clear();
        e.QUALTO_DataEvento.reset();
        e.QUALTO_Ind_Situacao.clear();
    } else {
        if (e.QUALTO_CnpjSucessora.empty())
            return recusa(CampoIdentificacao::QUALTO_CnpjSucessora, "É necessário informar o CNPJ da empresa sucessora!");
        if (!e.QUALTO_DataEvento)
            return recusa(CampoIdentificacao::QUALTO_DataEvento, "É necessário informar a Data do Evento!");
        if (e.QUALTO_Ind_Situacao.empty())
            return recusa(CampoIdentificacao::QUALTO_Ind_Situacao, "É necessário informar o Tipo de Evento!");
        // Compares the first eight characters, the CNPJ root: "12345678000190" against
        // "12345678000270" is refused because both start "12345678".
        if (e.QUALTO_CnpjSucessora.substr(0, 8) == e.CNPJ.substr(0, 8))
            return recusa(CampoIdentificacao::QUALTO_CnpjSucessora,
                          "CNPJ da sucessora deve ser diferente do CNPJ do Estabelecimento!");
    }
    if (e.PessoaFisica()) {
        // The check shows its own message, so the refusal carries no field and an empty text.
        // After it passes, the person is their own contact: `Nome` and `CNPJ` are copied, and the
        // technician is cleared.
        if (verificaCompatibilidade && !verificaCompatibilidade()) return recusa(CampoIdentificacao::Nenhum, "");
        e.Contato_Nome = e.Nome;
        e.Contato_Cpf = e.CNPJ;
        e.Contato_Telefones.clear();
        e.Tecnico_Nome.clear();
        e.Tecnico_Cpf.clear();
        e.Tecnico_Telefones.clear();
    } else {
        if (e.Contato_Nome.empty())
            return recusa(CampoIdentificacao::Contato_Nome, "Deve ser informado o nome do responsável ou preposto");
        if (e.Contato_Cpf.empty())
            return recusa(CampoIdentificacao::Contato_Cpf, "Deve ser informado o CPF do responsável ou preposto");
    }
    // A missing UF gets `VerificaObrigatorios`' message but focuses the UF editor. Otherwise that
    // function's result is returned with the field still `Nenhum`.
    if (e.UF.empty()) return recusa(CampoIdentificacao::UF, VerificaObrigatorios(e).mensagem());
    return VerificaObrigatorios(e);
}

int BuscaQtdeArquivosTreloNaoTransmitidos(const std::filesystem::path& pastaGravadas) {
    // The names of transmission files: CNPJ-ZOT-cc-period-seq.dec, every part a "?" per character.
    const std::string mascara = std::string(14, '?') + "-ZOT-" + std::string(2, '?') + "-" + std::string(6, '?') + "-" +
                                std::string(5, '?') + ".dec";
    // Only the number of names matching the mask is used, narrowed to int.
    return static_cast<int>(ListaArquivosPasta(pastaGravadas, mascara).size());
}

Resultado PreencheSemRevisao(const std::optional<Empresa>& atual, std::string_view cnpjArquivo, bool substituir) {
    // Accepted when replacing was asked, when there is no stored record, when it has no CNPJ, or
    // when both CNPJs share their first eight characters. Only a different root without
    // `substituir` is refused.
    if (substituir || !atual || atual->CNPJ.empty() || atual->CNPJ.substr(0, 8) == cnpjArquivo.substr(0, 8))
        return Resultado::Sucesso();
    return Resultado::Falha("O CNPJ existente no arquivo (" + std::string(cnpjArquivo) +
                            ") é de outra empresa que a identificada (" + atual->CNPJ +
                            "): a identificação da empresa não foi substituída.");
}

}  // namespace zot
