/*
 * Splits a script into statements at the current terminator and runs them in one Transacao that is
 * started only when a statement needs it. SeparaScript skips literals and comments so a terminator
 * inside them does not split, drops "SET TERM" statements after adopting their terminator, and
 * records each statement's first line through a ContadorLinhas that only moves forward.
 * ExecutaScript turns COMMIT and ROLLBACK into the transaction's own calls, drops a few client
 * settings, commits after each definition, and on a failing statement rolls back and returns its
 * error prefixed with the line.
 */
#include "db/Script.h"

#include "db/Comando.h"
#include "db/LexicoSql.h"
#include "db/Transacao.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace zot {

namespace {

bool Branco(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view SemBrancosADireita(std::string_view texto) {
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// "SET TERM x": the new terminator, or empty when the statement is not one.
std::string_view NovoTerminador(std::string_view instrucao) {
    const auto palavras = PrimeirasPalavras(instrucao, 2);
    if (palavras.size() < 2 || palavras[0] != "SET" || palavras[1] != "TERM") return {};
    // After the two words: one run of non-blank characters, nothing else.
    std::size_t i = PulaBrancosEComentarios(instrucao);
    // Steps over "SET" and "TERM" and the blanks after each: "SET TERM ^ " leaves "^", while "SET
    // TERM ^ x" has a blank inside and yields empty, so it stays an ordinary statement.
    for (int palavra = 0; palavra < 2; ++palavra) {
        while (i < instrucao.size() && ParteDePalavraSql(instrucao[i])) ++i;
        while (i < instrucao.size() && Branco(instrucao[i])) ++i;
    }
    std::string_view resto = SemBrancosADireita(instrucao.substr(i));
    if (resto.empty() || std::any_of(resto.begin(), resto.end(), Branco)) return {};
    return resto;
}

// Counts lines while the text is walked forward.
class ContadorLinhas {
public:
    explicit ContadorLinhas(std::string_view texto) : texto_(texto) {}
    // Counts only from where the last call stopped, so positions must be asked in increasing
    // order; a smaller one returns the line already reached.
    std::size_t LinhaEm(std::size_t pos) {
        for (; contadoAte_ < pos && contadoAte_ < texto_.size(); ++contadoAte_) {
            if (texto_[contadoAte_] == '\n') ++linha_;
        }
        return linha_;
    }

private:
    std::string_view texto_;
    std::size_t contadoAte_ = 0;
    std::size_t linha_ = 1;
};

ErroBanco NaLinha(ErroBanco erro, std::size_t linha) {
    erro.texto = "Erro no comando da linha " + std::to_string(linha) + " do script:\n" + erro.texto;
    return erro;
}

enum class Controle { Nenhum, Confirma, Desfaz, Ignora };

// The statement is exactly these words, in this order.
bool ConsisteEm(std::string_view instrucao, std::initializer_list<std::string_view> palavras) {
    // Reading one word more than expected makes a longer statement fail the size check: "COMMIT
    // WORK" against {"COMMIT"} reads two words.
    const auto lidas = PrimeirasPalavras(instrucao, palavras.size() + 1);
    if (lidas.size() != palavras.size() || !std::equal(lidas.begin(), lidas.end(), palavras.begin()))
        return false;
    // Nothing but blanks and comments may follow the last word.
    std::size_t i = PulaBrancosEComentarios(instrucao);
    for (std::size_t n = 0; n < palavras.size(); ++n) {
        while (i < instrucao.size() && ParteDePalavraSql(instrucao[i])) ++i;
        i = PulaBrancosEComentarios(instrucao, i);
    }
    // Anything left that is neither a word, blank nor comment makes the statement not match.
    return i == instrucao.size();
}

Controle ControleDoScript(std::string_view instrucao) {
    if (ConsisteEm(instrucao, {"COMMIT"}) || ConsisteEm(instrucao, {"COMMIT", "WORK"})) return Controle::Confirma;
    if (ConsisteEm(instrucao, {"ROLLBACK"}) || ConsisteEm(instrucao, {"ROLLBACK", "WORK"})) return Controle::Desfaz;
    const auto palavras = PrimeirasPalavras(instrucao, 3);
    // SET SQL DIALECT, SET NAMES and SET AUTODDL are skipped and never sent to the engine.
    if (palavras.size() >= 2 && palavras[0] == "SET" &&
        ((palavras[1] == "SQL" && palavras.size() == 3 && palavras[2] == "DIALECT") || palavras[1] == "NAMES" ||
         palavras[1] == "AUTODDL"))
        return Controle::Ignora;
    return Controle::Nenhum;
}

}  // namespace

ResultadoBanco<std::vector<InstrucaoScript>> SeparaScript(std::string_view script) {
    std::vector<InstrucaoScript> instrucoes;
    std::string terminador = ";";
    ContadorLinhas linhas(script);

    auto fecha = [&](std::size_t inicio, std::size_t fim) {
        // Bounded at fim so an empty statement, such as ";;" or a trailing comment, is dropped.
        const std::size_t comeco = PulaBrancosEComentarios(script.substr(0, fim), inicio);
        if (comeco >= fim) return;  // only blanks and comments
        const std::string_view texto = SemBrancosADireita(script.substr(comeco, fim - comeco));
        const std::string_view novo = NovoTerminador(texto);
        // The SET TERM statement itself ends with the old terminator, "SET TERM ^ ;", and applies
        // only to the text after it.
        if (!novo.empty()) {
            terminador.assign(novo);
            return;
        }
        instrucoes.push_back({std::string(texto), linhas.LinhaEm(comeco)});
    };

    std::size_t inicio = 0;
    std::size_t i = 0;
    while (i < script.size()) {
        bool fechado = true;
        const std::size_t depois = PulaTrechoLiteral(script, i, &fechado);
        if (depois != i) {
            // A literal or comment running to the end fails the whole script before anything
            // executes.
            if (!fechado)
                return ErroDaCamada("Texto entre aspas ou comentário sem fim a partir da linha " +
                                    std::to_string(linhas.LinhaEm(i)) + " do script.");
            i = depois;
            continue;
        }
        // Compared at every position outside literals, so a terminator of several characters
        // works.
        if (script.compare(i, terminador.size(), terminador) == 0) {
            fecha(inicio, i);
            i += terminador.size();
            inicio = i;
            continue;
        }
        ++i;
    }
    // The text after the last terminator still forms a statement, so the final terminator is
    // optional.
    fecha(inicio, script.size());
    return instrucoes;
}

ResultadoBanco<void> ExecutaScript(Conexao& conexao, std::string_view script) {
    auto instrucoes = SeparaScript(script);
    if (!instrucoes) return instrucoes.erro();

    Transacao transacao(conexao, {});
    for (const InstrucaoScript& instrucao : instrucoes.valor()) {
        switch (ControleDoScript(instrucao.texto)) {
            case Controle::Confirma:
                // COMMIT or ROLLBACK with no active transaction does nothing.
                if (transacao.Ativa()) {
                    if (auto r = transacao.Confirma(); !r) return NaLinha(r.erro(), instrucao.linha);
                }
                continue;
            case Controle::Desfaz:
                if (transacao.Ativa()) {
                    if (auto r = transacao.Desfaz(); !r) return NaLinha(r.erro(), instrucao.linha);
                }
                continue;
            case Controle::Ignora: continue;
            case Controle::Nenhum: break;
        }
        if (!transacao.Ativa()) {
            if (auto r = transacao.Inicia(); !r) return NaLinha(r.erro(), instrucao.linha);
        }
        Comando comando(transacao);
        auto executado = comando.Prepara(instrucao.texto);
        if (executado) executado = comando.Executa();
        if (!executado) {
            (void)transacao.Desfaz();
            return NaLinha(executado.erro(), instrucao.linha);
        }
        // Committed at once so the statements after it can use the defined object.
        if (comando.Tipo() == TipoComando::Definicao) {
            if (auto r = transacao.Confirma(); !r) return NaLinha(r.erro(), instrucao.linha);
        }
    }
    // Commits what the last statements left; a script ending in ROLLBACK has no active transaction
    // here.
    if (transacao.Ativa()) return transacao.Confirma();
    return {};
}

}  // namespace zot
