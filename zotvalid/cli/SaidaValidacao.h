#pragma once
// What "validar" prints: the summaries and findings of a run as text or as
// JSON, and the JSON document of a refused run.
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zot {

struct Achado {
    std::string arquivo;
    std::string registro;
    std::int64_t linha = 0;
    std::string tipo;
    std::int32_t numero = 0;
    std::string mensagem;
    std::string observacao;
};

// The findings of every database of the summary, each table's once. A
// database that cannot be read is reported through `erro`.
std::vector<Achado> LeAchados(TFormValidacao& janela, TDMAlvo& alvo, const std::function<void(const std::string&)>& erro);

struct SaidaValidacao {
    // Paths as the program holds them (absolute) -> as the user gave them.
    std::map<std::string, std::string> caminhosDados;
    std::string hashGeral;            // empty when the kind has none
    bool mensagens = false;           // text: list every finding
    bool agrupar = false;             // findings grouped by file and message
    bool basesMantidas = false;       // the databases stay: name them
    std::string situacao;             // "sem_erros", "com_erros", "cancelado", "falhou"
    std::vector<std::string> falhas;  // the failures' texts of a run that failed

    std::string Caminho(const std::string& caminho) const;
};

void ImprimeTexto(TFormValidacao& janela, const std::vector<Achado>& achados, const SaidaValidacao& s);
void ImprimeJson(TFormValidacao& janela, const std::vector<Achado>& achados, const SaidaValidacao& s);
// The document of a refused run: {"situacao": "recusado", "mensagem": ...}.
void ImprimeRecusaJson(const std::string& mensagem);

// A path as a JSON text that keeps every byte: "%" and the bytes that are
// not UTF-8 become %HH (percent-decode the text to get the path back).
std::string CaminhoJson(const std::string& caminho);

}  // namespace zot
