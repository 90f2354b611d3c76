#pragma once
// The company record: the taxpayer whose files are validated (a company by
// its CNPJ or a person by its CPF), kept as the single record of the file
// Empresa.cds in the program folder.
//
// Values assigned through the Define* functions are checked as they are
// assigned: a refused value leaves the field as it was and comes back as the
// message to show.
#include "common/Resultado.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zot {

struct Empresa {
    std::string CNPJ;               // 14 (11 digits: a person's CPF)
    std::string Nome;               // 60
    std::string Contato_Nome;       // 50, required
    std::string Contato_Cpf;        // 11, required
    std::string Contato_Telefones;  // 30
    std::string Tecnico_Nome;       // 50
    std::string Tecnico_Cpf;        // 11
    std::string Tecnico_Telefones;  // 30
    std::string UF;                 // 2, required
    bool Varias_IE = false;
    bool QUALTO_EstabIndustrial = false;
    bool QUALTO_Sucedida = false;
    std::string QUALTO_CnpjSucessora;  // 14
    std::optional<std::chrono::year_month_day> QUALTO_DataEvento;
    std::string QUALTO_Ind_Situacao;   // "01".."05"

    bool PessoaFisica() const { return CNPJ.size() == 11; }
    bool operator==(const Empresa&) const = default;
};

// Field checks, as the record applies them when a value is assigned.
Resultado ValidaCnpjCpf(std::string_view valor);   // CNPJ, QUALTO_CnpjSucessora
Resultado ValidaCpf(std::string_view valor);       // Contato_Cpf, Tecnico_Cpf

// A CNPJ/CPF as its edit mask takes what is typed: the literals ".", "/",
// "-" and blanks go, letters become upper case (an alphanumeric CNPJ may be
// typed in either case); anything else stays for the check to refuse.
std::string CnpjDigitado(std::string_view digitado);

Resultado DefineCNPJ(Empresa& e, std::string valor);
Resultado DefineQUALTO_CnpjSucessora(Empresa& e, std::string valor);
Resultado DefineContato_Cpf(Empresa& e, std::string valor);
Resultado DefineTecnico_Cpf(Empresa& e, std::string valor);

// Display texts.
std::string TextoCNPJ(std::string_view cnpj);             // "ddd.ddd.ddd-dd" or "12.ABC.345/01DE-35"
std::string TextoSituacao(std::string_view codigo);       // "03" -> "03 - incorporação"; unknown -> ""
std::string CodigoSituacao(std::string_view texto);       // the first two characters

// Whether the record may be stored: the required fields are filled.
Resultado VerificaObrigatorios(const Empresa& e);

// The company file. Absent file: no record yet.
class ArquivoEmpresa {
public:
    explicit ArquivoEmpresa(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

    // Reads the record. A file that cannot be read as a company record is
    // moved aside to "<name>.invalido" (nothing is lost) and the message says
    // so; the program then goes on without a record. `carregado`, when
    // given, tells whether the record now stands for the file: false when
    // the file could not be read or moved aside, and must then never be
    // written over.
    Resultado Carrega(std::optional<Empresa>& empresa, bool* carregado = nullptr) const;
    // Writes the record (or an empty file when there is none) in one step:
    // the old file is replaced only once the new one is complete, and never
    // when the old file cannot be read as a company record.
    Resultado Grava(const std::optional<Empresa>& empresa) const;

    const std::filesystem::path& caminho() const { return arquivo_; }

private:
    std::filesystem::path arquivo_;
};

}  // namespace zot
