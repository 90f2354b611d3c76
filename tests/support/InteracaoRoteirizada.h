#pragma once
// The tests' user: records every message, status text and progress call,
// answers questions from a script (in order; Yes when the script runs out
// unless told otherwise) and can ask to cancel at a chosen progress step.
#include "app/Interacao.h"

#include <deque>
#include <string>
#include <vector>

namespace zot::teste {

class InteracaoRoteirizada : public Interacao {
public:
    std::vector<std::string> mensagens;
    std::vector<std::string> perguntas;
    std::vector<std::string> status;
    std::vector<ProgressoValidacao> progresso;
    std::deque<bool> respostas;
    bool respostaPadrao = true;
    // Ask to cancel when the progress protocol has been called this many times.
    int cancelarNoPasso = -1;
    std::deque<std::vector<std::filesystem::path>> arquivosEscolhidos;
    std::deque<std::filesystem::path> pastasEscolhidas;
    // Where each folder chooser opened at was asked to start.
    std::vector<std::filesystem::path> pastasIniciais;

    void MostraMensagem(const std::string& texto) override { mensagens.push_back(texto); }
    bool Pergunta(const std::string& texto) override {
        perguntas.push_back(texto);
        if (respostas.empty()) return respostaPadrao;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    void MostraStatus(const std::string& texto) override { status.push_back(texto); }
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        progresso.push_back(p);
        if (cancelarNoPasso >= 0 && static_cast<int>(progresso.size()) == cancelarNoPasso) cancelamento_ = true;
    }
    bool CancelamentoPedido() override { return cancelamento_; }
    void LimpaCancelamento() override { cancelamento_ = false; }
    void CursorOcupado(bool) override {}
    void ProcessaEventos() override {}
    std::vector<std::filesystem::path> EscolheArquivos(const std::string&, const std::string&, bool) override {
        if (arquivosEscolhidos.empty()) return {};
        auto r = arquivosEscolhidos.front();
        arquivosEscolhidos.pop_front();
        return r;
    }
    std::optional<std::filesystem::path> EscolhePasta(const std::string&) override {
        if (pastasEscolhidas.empty()) return std::nullopt;
        auto r = pastasEscolhidas.front();
        pastasEscolhidas.pop_front();
        return r;
    }
    std::optional<std::filesystem::path> EscolhePastaEm(const std::string& titulo,
                                                        const std::filesystem::path& inicial) override {
        pastasIniciais.push_back(inicial);
        return EscolhePasta(titulo);
    }

private:
    bool cancelamento_ = false;
};

}  // namespace zot::teste
