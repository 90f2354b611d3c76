/*
 * Reads and writes the user layouts of record types as rows of CFG_CAMPOS keyed by ChaveLeiaute,
 * and checks the names a new layout may take. Each database function builds a Comando on the
 * caller's transaction, prepares one statement, binds named parameters and stops at the first
 * error, handing the database error back as its result. SalvaLayout only inserts the fields,
 * sorted by Ordem, so rows already stored under the key are not removed by it.
 */
#include "layouts/LeiautesUsuario.h"

#include "common/Codificacao.h"
#include "common/Maiusculas.h"
#include "common/UnitUtils.h"
#include "db/Comando.h"
#include "db/Transacao.h"
#include "engine/LayoutImportacao.h"

#include <algorithm>

namespace zot {

namespace {

// STARTING WITH compares the prefix as it is: no character of a record
// type's identifier works as a wildcard, as "_" and "%" would in LIKE.
constexpr const char* kSqlNomes =
    "SELECT ID_LAYOUT FROM CFG_CAMPOS WHERE ID_LAYOUT STARTING WITH :PREFIXO GROUP BY ID_LAYOUT";
constexpr const char* kSqlExiste = "SELECT COUNT(*) AS QTDE FROM CFG_CAMPOS WHERE ID_LAYOUT = :ID_LAYOUT";
constexpr const char* kSqlExclui = "DELETE FROM CFG_CAMPOS WHERE ID_LAYOUT = :ID_LAYOUT";
constexpr const char* kSqlInsere =
    "INSERT INTO CFG_CAMPOS (ID_LAYOUT, ORDEM, ID_CAMPO, DESCRICAO, TIPO, INICIO, COMPRIMENTO, DECIMAIS)"
    "VALUES"
    "(:ID_LAYOUT, :ORDEM, :ID_CAMPO, :DESCRICAO, :TIPO, :INICIO, :COMPRIMENTO, :DECIMAIS)";

// An empty optional is stored as NULL, unlike DECIMAIS, which SalvaLayout stores as 0.
void DefineCurto(Comando& comando, const char* nome, const std::optional<std::int16_t>& valor) {
    if (valor)
        comando.Parametro(nome).DefineInteiro16(*valor);
    else
        comando.Parametro(nome).DefineNulo();
}

}  // namespace

// Record type "C100" and name "Meu" give "C100&Meu"; an empty name gives the bare prefix "C100&",
// which is what NomesLeiautesUsuario searches for.
std::string ChaveLeiaute(std::string_view idRegistro, std::string_view nome) {
    std::string chave(idRegistro);
    chave += '&';
    chave += nome;
    return chave;
}

ResultadoBanco<std::vector<std::string>> NomesLeiautesUsuario(Transacao& leiautes, std::string_view idRegistro) {
    const std::string prefixo = ChaveLeiaute(idRegistro, "");
    Comando consulta(leiautes);
    if (auto r = consulta.Prepara(kSqlNomes); !r) return r.erro();
    consulta.Parametro("PREFIXO").DefineTexto(prefixo);
    if (auto r = consulta.Executa(); !r) return r.erro();
    std::vector<std::string> nomes;
    for (;;) {
        auto linha = consulta.Proxima();
        if (!linha) return linha.erro();
        // Proxima fails on a database error and otherwise tells whether a row was read; no row
        // ends the loop.
        if (!linha.valor()) break;
        // The strict size test also drops a key that is the bare prefix, so no empty name is ever
        // listed; "C100&Meu" under prefix "C100&" yields "Meu".
        const std::string chave = consulta.Coluna("ID_LAYOUT").Texto();
        // The engine may compare without regard to letter case; the prefix must be exact.
        if (chave.size() > prefixo.size() && chave.compare(0, prefixo.size(), prefixo) == 0)
            nomes.push_back(chave.substr(prefixo.size()));
    }
    return nomes;
}

ResultadoBanco<bool> ExisteLayout(Transacao& leiautes, std::string_view chave) {
    Comando consulta(leiautes);
    if (auto r = consulta.Prepara(kSqlExiste); !r) return r.erro();
    consulta.Parametro("ID_LAYOUT").DefineTexto(chave);
    if (auto r = consulta.Executa(); !r) return r.erro();
    auto linha = consulta.Proxima();
    if (!linha) return linha.erro();
    // No row at all counts as absent; otherwise any count above zero means at least one field row
    // is stored under the key.
    return linha.valor() && consulta.Coluna("QTDE").Inteiro64() > 0;
}

ResultadoBanco<void> ExcluiLayout(Transacao& leiautes, std::string_view chave) {
    Comando comando(leiautes);
    if (auto r = comando.Prepara(kSqlExclui); !r) return r;
    comando.Parametro("ID_LAYOUT").DefineTexto(chave);
    // Removes every field row stored under the key in one statement.
    return comando.Executa();
}

ResultadoBanco<void> SalvaLayout(Transacao& leiautes, std::string_view chave, const TabelaCampos& campos) {
    std::vector<const CampoLeiaute*> ordenados;
    for (const CampoLeiaute& campo : campos) ordenados.push_back(&campo);
    // stable_sort keeps fields with equal Ordem in the table's own order, so their insertion order
    // is predictable.
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const CampoLeiaute* a, const CampoLeiaute* b) { return a->Ordem < b->Ordem; });
    Comando insere(leiautes);
    // Prepared once and rebound for each field; a failed insert returns at once, leaving the rows
    // inserted before it in the caller's transaction.
    if (auto r = insere.Prepara(kSqlInsere); !r) return r;
    for (const CampoLeiaute* campo : ordenados) {
        insere.Parametro("ID_LAYOUT").DefineTexto(chave);
        insere.Parametro("ORDEM").DefineInteiro16(campo->Ordem);
        insere.Parametro("ID_CAMPO").DefineTexto(campo->IdCampo);
        insere.Parametro("DESCRICAO").DefineTexto(campo->Descricao);
        // A Tipo of '\0' is stored as an empty string rather than as a one-character text.
        insere.Parametro("TIPO").DefineTexto(campo->Tipo ? std::string(1, campo->Tipo) : std::string());
        DefineCurto(insere, "INICIO", campo->Inicio);
        DefineCurto(insere, "COMPRIMENTO", campo->Comprimento);
        // Missing decimals become 0 here, not NULL as INICIO and COMPRIMENTO do.
        insere.Parametro("DECIMAIS").DefineInteiro16(campo->Decimais.value_or(0));
        if (auto r = insere.Executa(); !r) return r;
    }
    return {};
}

bool MesmoNomeLeiaute(std::string_view a, std::string_view b) {
    return MaiusculasComAcentos(a) == MaiusculasComAcentos(b);
}

Resultado ValidaNomeLayout(std::string_view nome) {
    // The limit counts UTF-8 characters, not bytes, and applies to the name as given, so
    // surrounding spaces count toward it.
    if (ContaCaracteresUtf8(nome) > kTamanhoNomeLeiaute)
        return Resultado::Falha("Nome do layout deve possuir no máximo 25 caracteres!");
    // These tests use the trimmed name, so a blank name, or a reserved name padded with spaces, is
    // refused too.
    if (Apara(nome).empty() || MesmoNomeLeiaute(Apara(nome), kLeiautePadrao) ||
        MesmoNomeLeiaute(Apara(nome), kNovoLeiaute))
        return Resultado::Falha("O nome informado não é válido!");
    return Resultado::Sucesso();
}

}  // namespace zot
