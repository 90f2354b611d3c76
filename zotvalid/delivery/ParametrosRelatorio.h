#pragma once
// The named text parameters every report is given: the program's version,
// the taxpayer, the content, the period and, on receipts, the contacts, the
// general hash and the time of printing (`REL_ConfiguraParametros`).
#include "app/Empresa.h"
#include "common/UnitUtils.h"
#include "workflow/TiposValidacao.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zot {

// The date of this version, printed beside its number.
inline constexpr const char* kDataVersaoZot = "2015.01.23";

// Named parameters in the order they were set; setting one again replaces it.
class ParametrosRelatorio {
public:
    void Define(const std::string& nome, std::string valor);
    // Empty when the parameter was never set.
    std::string Valor(std::string_view nome) const;
    bool Tem(std::string_view nome) const;
    const std::vector<std::pair<std::string, std::string>>& Todos() const { return valores_; }

private:
    std::vector<std::pair<std::string, std::string>> valores_;
};

// "Versão 3.2.2 (2015.01.23)" from the dotted version number.
std::string TextoVersaoZot(std::string_view versao, std::string_view data = kDataVersaoZot);

// "dd/mm/aaaa    hh:mm:ss".
std::string TextoDataHora(DataHoraLocal quando);

// What the common parameters are made of.
struct OrigemParametros {
    std::string versao;                 // "3.2.2"
    std::optional<Empresa> empresa;     // the company record
    TipoValidacao tipo;                 // GRUPO and DESCRICAO of the chosen type
    DataHoraLocal agora{};              // DATAHORA
};

// `REL_ConfiguraParametros`: VERSAOZOT, CONTRIBUINTE, CONTEUDO and
// PERIODO_INFO; with contacts (the receipts) also the company's contact and
// technician, HASHGERAL (grouped) and DATAHORA.
ParametrosRelatorio REL_ConfiguraParametros(const OrigemParametros& origem, bool comContatos,
                                            const std::string& periodo, const std::string& hashGeral);

}  // namespace zot
