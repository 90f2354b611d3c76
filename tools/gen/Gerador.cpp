/*
 * Checks the options every kind shares, then hands them to the generator named by o.tipo. It also
 * turns mistake names into Falha values.
 */
#include "Gerador.h"
#include "Numeros.h"

#include <map>
#include <stdexcept>

namespace zot::gerador {

std::vector<ArquivoGerado> Gera(const Opcoes& o) {
    if (o.pasta.empty()) throw std::runtime_error("Informe a pasta de destino (--saida).");
    if (!CnpjValido(o.cnpj))
        throw std::runtime_error("CNPJ do declarante inválido: " + o.cnpj +
                                 " (14 caracteres: 12 letras maiúsculas ou dígitos e 2 dígitos verificadores)");
    // Only the upper bound is checked here: mes 0 passes as the whole year, and docfis and prevcsv
    // reject it themselves.
    if (o.mes > 12) throw std::runtime_error("Mês inválido no período.");
    if (o.tipo == "autenticacao") return GeraAutenticacao(o);
    if (o.tipo == "norva") return GeraNorva(o);
    if (o.tipo == "docfis") return GeraDocumentosFiscais(o);
    if (o.tipo == "contabil") return GeraContabil(o);
    if (o.tipo == "prevcsv") return GeraPrevidenciaCsv(o);
    if (o.tipo == "prevfixo") return GeraPrevidenciaFixo(o);
    throw std::runtime_error("Tipo de arquivo desconhecido: " + o.tipo);
}

// Names must match a key exactly. On an unknown name it returns false and leaves falha unchanged.
bool FalhaPorNome(const std::string& nome, Falha& falha) {
    static const std::map<std::string, Falha> kNomes = {
        {"dv", Falha::DigitoVerificador}, {"data", Falha::ForaDoPeriodo}, {"soma", Falha::Soma},
        {"orfao", Falha::Orfao},          {"cadastro", Falha::Cadastro},  {"estrutura", Falha::Estrutura},
        {"falta", Falha::ArquivoFaltando}, {"cabecalho", Falha::Cabecalho}, {"tamanho", Falha::Tamanho}};
    auto it = kNomes.find(nome);
    if (it == kNomes.end()) return false;
    falha = it->second;
    return true;
}

}  // namespace zot::gerador
