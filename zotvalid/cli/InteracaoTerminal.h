#pragma once
// The command line's user: messages on standard error, questions answered by
// an option (--sim / --nao) or, on a terminal, by the user; with neither, a
// question gets the safe answer (No) and says so.
#include "app/Interacao.h"

#include <functional>
#include <optional>

namespace zot {

class InteracaoTerminal : public Interacao {
public:
    // `respostaFixa`: the answer every question gets (from --sim / --nao).
    explicit InteracaoTerminal(std::optional<bool> respostaFixa = std::nullopt, bool mostraProgresso = true);

    void MostraMensagem(const std::string& texto) override;
    bool Pergunta(const std::string& texto) override;
    void MostraStatus(const std::string& texto) override;
    void MostraProgressoValidacao(const ProgressoValidacao& progresso) override;
    bool CancelamentoPedido() override;
    void LimpaCancelamento() override;
    void CursorOcupado(bool) override {}
    void ProcessaEventos() override {}
    std::vector<std::filesystem::path> EscolheArquivos(const std::string&, const std::string&, bool) override {
        return {};
    }
    std::optional<std::filesystem::path> EscolhePasta(const std::string&) override { return std::nullopt; }

    // Ctrl-C asks to cancel the running job instead of ending the program;
    // a second Ctrl-C before the first was answered, SIGTERM or SIGHUP end
    // the program after `aoEncerrar` (the clean-up of what must not be left
    // behind; it runs on another thread while the job may still be running).
    //
    // The signals are blocked in every thread and taken by a thread of our
    // own: call this before the database engine is loaded, so that none of
    // its threads takes them (it would shut its connections down under the
    // running job).
    static void InstalaCancelamentoPorSinal();
    // What to clean up when a signal ends the program; empty: nothing.
    static void DefineLimpezaAoEncerrar(std::function<void()> aoEncerrar);

private:
    std::optional<bool> respostaFixa_;
    bool terminal_;
    bool mostraProgresso_;
    std::int64_t maximo_ = 0;
};

}  // namespace zot
