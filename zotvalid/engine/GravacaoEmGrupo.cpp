// Rows of one record type written in groups by one EXECUTE BLOCK; see the
// header for when the importer uses it and how it falls back.
#include "engine/GravacaoEmGrupo.h"

#include "common/UnitUtils.h"

#include <utility>

namespace zot {

void AplicaValores(Comando& comando, std::size_t primeiro, const std::vector<ValorGravacao>& valores) {
    for (std::size_t i = 0; i < valores.size(); ++i) {
        ParametroComando p = comando.Parametro(primeiro + i);
        const ValorGravacao& v = valores[i];
        switch (v.tipo) {
            case ValorGravacao::Tipo::Nulo: p.DefineNulo(); break;
            case ValorGravacao::Tipo::Texto: p.DefineTexto(v.texto); break;
            case ValorGravacao::Tipo::Inteiro: p.DefineInteiro64(v.inteiro); break;
            case ValorGravacao::Tipo::Real: p.DefineReal(v.real); break;
            case ValorGravacao::Tipo::Data: p.DefineData(v.data); break;
        }
    }
}

namespace {

// Pairs of names read from the system tables, trimmed.
ResultadoBanco<std::vector<std::pair<std::string, std::string>>> Pares(Transacao& alvo, const char* sql) {
    Comando consulta(alvo);
    if (auto r = consulta.Prepara(sql); !r) return r.erro();
    std::vector<std::pair<std::string, std::string>> pares;
    auto r = ParaCadaLinha(consulta, [&] {
        pares.emplace_back(std::string(Apara(consulta.Coluna(std::size_t{0}).Texto())),
                           std::string(Apara(consulta.Coluna(std::size_t{1}).Texto())));
    });
    if (!r) return r.erro();
    return pares;
}

bool EhInteiro(const std::optional<std::string>& declaracao) {
    return declaracao && (*declaracao == "SMALLINT" || *declaracao == "INTEGER" || *declaracao == "BIGINT");
}

// EXECUTE BLOCK (QTD INTEGER = ?, V0_0 ... = ?, V0_1 ..., V1_0 ...): each
// row runs only when the group carries it, exactly as the single statement
// would; a procedure's first result row gives the row's counts.
std::string TextoBloco(const std::vector<std::string>& declaracoes, std::size_t capacidade, bool procedimento,
                       const std::string& destino) {
    const std::size_t qtd = declaracoes.size();
    std::string texto = "EXECUTE BLOCK (QTD INTEGER = ?";
    for (std::size_t linha = 0; linha < capacidade; ++linha) {
        for (std::size_t i = 0; i < qtd; ++i)
            texto += ", V" + std::to_string(linha) + "_" + std::to_string(i) + " " + declaracoes[i] + " = ?";
    }
    texto += ")\nRETURNS (ERROS BIGINT, AVISOS BIGINT)\nAS\n"
             "DECLARE VARIABLE E BIGINT;\nDECLARE VARIABLE A BIGINT;\nBEGIN\n  ERROS = 0;\n  AVISOS = 0;\n";
    for (std::size_t linha = 0; linha < capacidade; ++linha) {
        std::string valores;
        for (std::size_t i = 0; i < qtd; ++i) {
            if (i > 0) valores += ", ";
            valores += ":V" + std::to_string(linha) + "_" + std::to_string(i);
        }
        texto += "  IF (QTD > " + std::to_string(linha) + ") THEN\n  BEGIN\n";
        if (procedimento) {
            texto += "    E = NULL;\n    A = NULL;\n"
                     "    SELECT FIRST 1 R.QTD_ERROS, R.QTD_AVISOS FROM " + destino + "(" + valores +
                     ") R INTO :E, :A;\n"
                     "    IF (E > 0) THEN ERROS = ERROS + E;\n"
                     "    IF (A > 0) THEN AVISOS = AVISOS + A;\n";
        } else {
            texto += "    INSERT INTO " + destino + " VALUES (" + valores + ");\n";
        }
        texto += "  END\n";
    }
    return texto + "  SUSPEND;\nEND";
}

}  // namespace

ResultadoBanco<std::unordered_set<std::string>> RotinasComEfeitoProprio(Transacao& alvo) {
    // Routines whose own text may commit apart (the second column only
    // repeats the name). A word in a comment counts as well: it only costs
    // the grouping.
    auto proprias = Pares(alvo,
        "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
        "WHERE RDB$PROCEDURE_SOURCE CONTAINING 'AUTONOMOUS' OR RDB$PROCEDURE_SOURCE CONTAINING 'STATEMENT' "
        "UNION ALL SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_NAME FROM RDB$TRIGGERS "
        "WHERE RDB$TRIGGER_SOURCE CONTAINING 'AUTONOMOUS' OR RDB$TRIGGER_SOURCE CONTAINING 'STATEMENT' "
        "UNION ALL SELECT RDB$FUNCTION_NAME, RDB$FUNCTION_NAME FROM RDB$FUNCTIONS "
        "WHERE RDB$FUNCTION_SOURCE CONTAINING 'AUTONOMOUS' OR RDB$FUNCTION_SOURCE CONTAINING 'STATEMENT'");
    if (!proprias) return proprias.erro();
    // Who uses what: a routine what it names, a table its triggers.
    auto usos = Pares(alvo,
        "SELECT RDB$DEPENDENT_NAME, RDB$DEPENDED_ON_NAME FROM RDB$DEPENDENCIES "
        "UNION ALL SELECT RDB$RELATION_NAME, RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IS NOT NULL");
    if (!usos) return usos.erro();

    std::unordered_set<std::string> alcancadas;
    for (const auto& [nome, repetido] : proprias.valor()) alcancadas.insert(nome);
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (const auto& [quem, oQue] : usos.valor()) {
            if (alcancadas.count(oQue) && alcancadas.insert(quem).second) mudou = true;
        }
    }
    return alcancadas;
}

std::unique_ptr<TGravacaoEmGrupo> TGravacaoEmGrupo::Cria(Transacao& alvo, const Comando& unitario,
                                                         bool procedimento, const std::string& destino) {
    const std::size_t qtd = unitario.NumeroParametros();
    if (qtd == 0) return nullptr;
    std::vector<std::string> declaracoes;
    for (std::size_t i = 0; i < qtd; ++i) {
        auto declaracao = unitario.DeclaracaoParametro(i);
        if (!declaracao) return nullptr;
        declaracoes.push_back(std::move(*declaracao));
    }
    if (procedimento) {
        const auto erros = unitario.IndiceColuna("QTD_ERROS");
        const auto avisos = unitario.IndiceColuna("QTD_AVISOS");
        if (!erros || !avisos || !EhInteiro(unitario.DeclaracaoColuna(*erros)) ||
            !EhInteiro(unitario.DeclaracaoColuna(*avisos)))
            return nullptr;
    }

    // The engine bounds a message and a statement's text: a record type of
    // many or long fields gets smaller groups.
    for (std::size_t capacidade = kLinhasPorGrupo; capacidade >= 2; capacidade /= 2) {
        auto bloco = std::make_unique<Comando>(alvo);
        if (!bloco->Prepara(TextoBloco(declaracoes, capacidade, procedimento, destino))) continue;
        if (bloco->NumeroParametros() != 1 + capacidade * qtd || bloco->Tipo() != TipoComando::Consulta)
            return nullptr;
        std::unique_ptr<TGravacaoEmGrupo> grupo(new TGravacaoEmGrupo);
        grupo->qtdParametros_ = qtd;
        grupo->capacidade_ = capacidade;
        grupo->procedimento_ = procedimento;
        grupo->bloco_ = std::move(bloco);
        return grupo;
    }
    return nullptr;
}

ResultadoBanco<TGravacaoEmGrupo::Contagem> TGravacaoEmGrupo::Grava(const std::vector<LinhaPendente>& linhas,
                                                                  std::size_t quantas) {
    Comando& bloco = *bloco_;
    bloco.Parametro(std::size_t{0}).DefineInteiro32(static_cast<std::int32_t>(quantas));
    for (std::size_t linha = 0; linha < quantas; ++linha)
        AplicaValores(bloco, 1 + linha * qtdParametros_, linhas[linha].valores);
    // Rows the group does not carry: their parameters keep whatever they
    // held, never read. The block runs as its one row is fetched.
    if (auto r = bloco.Executa(); !r) return r.erro();
    auto linha = bloco.Proxima();
    if (!linha) return linha.erro();
    Contagem contagem;
    if (procedimento_ && linha.valor()) {
        contagem.erros = bloco.Coluna(std::size_t{0}).Inteiro64();
        contagem.avisos = bloco.Coluna(std::size_t{1}).Inteiro64();
    }
    bloco.Fecha();
    return contagem;
}

}  // namespace zot
