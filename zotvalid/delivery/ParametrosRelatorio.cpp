/*
 * Keeps report parameters as an ordered list of name and value pairs and fills the common set.
 * REL_ConfiguraParametros takes the version, company and type from OrigemParametros. For receipts
 * it also adds contacts, the grouped hash and the time.
 */
#include "delivery/ParametrosRelatorio.h"

#include "common/UnitUtils.h"
#include "delivery/HashGeral.h"

#include <algorithm>
#include <cstdio>

namespace zot {

void ParametrosRelatorio::Define(const std::string& nome, std::string valor) {
    // Linear search: a name set again gets its new value in place and keeps its first position.
    for (auto& [n, v] : valores_)
        if (n == nome) {
            v = std::move(valor);
            return;
        }
    valores_.emplace_back(nome, std::move(valor));
}

std::string ParametrosRelatorio::Valor(std::string_view nome) const {
    for (const auto& [n, v] : valores_)
        if (n == nome) return v;
    return {};
}

bool ParametrosRelatorio::Tem(std::string_view nome) const {
    return std::any_of(valores_.begin(), valores_.end(), [&](const auto& p) { return p.first == nome; });
}

std::string TextoVersaoZot(std::string_view versao, std::string_view data) {
    return "Versão " + std::string(versao) + " (" + std::string(data) + ")";
}

// Four spaces separate the date from the time.
std::string TextoDataHora(DataHoraLocal quando) { return FormataDataHora(quando, "    "); }

namespace {

// The type's description without the first "- Transmissão QUALTO".
std::string DescricaoSemTransmissao(std::string descricao) {
    const std::string marca = "- Transmissão QUALTO";
    // Only the first occurrence of the mark is removed.
    if (const auto p = descricao.find(marca); p != std::string::npos) descricao.erase(p, marca.size());
    return descricao;
}

// An empty CPF stays empty instead of being formatted.
std::string CpfExibido(const std::string& cpf) { return cpf.empty() ? std::string() : TextoCNPJ(cpf); }

}  // namespace

ParametrosRelatorio REL_ConfiguraParametros(const OrigemParametros& origem, bool comContatos,
                                            const std::string& periodo, const std::string& hashGeral) {
    ParametrosRelatorio p;
    const Empresa vazia;
    // Without a company record, every company field comes from a default-constructed Empresa.
    const Empresa& e = origem.empresa ? *origem.empresa : vazia;
    p.Define("VERSAOZOT", TextoVersaoZot(origem.versao));
    p.Define("CONTRIBUINTE", TextoCNPJ(e.CNPJ) + " - " + e.Nome);
    p.Define("CONTEUDO", origem.tipo.GRUPO + " - " + DescricaoSemTransmissao(origem.tipo.DESCRICAO));
    p.Define("PERIODO_INFO", periodo);
    // Without contacts the parameters stop at PERIODO_INFO.
    if (!comContatos) return p;
    p.Define("CONTATO_NOME", e.Contato_Nome);
    p.Define("CONTATO_TELEFONE", e.Contato_Telefones);
    p.Define("CONTATO_CPF", CpfExibido(e.Contato_Cpf));
    p.Define("TECNICO_NOME", e.Tecnico_Nome);
    p.Define("TECNICO_CPF", CpfExibido(e.Tecnico_Cpf));
    p.Define("TECNICO_TELEFONE", e.Tecnico_Telefones);
    // FormataHash leaves a hash that is not 32 characters long unchanged.
    p.Define("HASHGERAL", FormataHash(hashGeral));
    p.Define("DATAHORA", TextoDataHora(origem.agora));
    return p;
}

}  // namespace zot
