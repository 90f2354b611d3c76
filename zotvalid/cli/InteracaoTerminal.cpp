#include "cli/InteracaoTerminal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace zot {

namespace {
std::atomic<bool> gCancelamento{false};
void AoInterromper(int) { gCancelamento.store(true); }
}  // namespace

InteracaoTerminal::InteracaoTerminal(std::optional<bool> respostaFixa, bool mostraProgresso)
    : respostaFixa_(respostaFixa), terminal_(::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)),
      mostraProgresso_(mostraProgresso && ::isatty(STDERR_FILENO)) {}

void InteracaoTerminal::InstalaCancelamentoPorSinal() {
    struct sigaction acao {};
    acao.sa_handler = AoInterromper;
    sigemptyset(&acao.sa_mask);
    ::sigaction(SIGINT, &acao, nullptr);
}

void InteracaoTerminal::MostraMensagem(const std::string& texto) {
    if (mostraProgresso_ && maximo_ > 0) std::fputs("\r\033[K", stderr);
    std::fprintf(stderr, "%s\n", texto.c_str());
}

bool InteracaoTerminal::Pergunta(const std::string& texto) {
    if (respostaFixa_) {
        std::fprintf(stderr, "%s %s\n", texto.c_str(), *respostaFixa_ ? "[Sim]" : "[Não]");
        return *respostaFixa_;
    }
    if (!terminal_) {
        std::fprintf(stderr, "%s [Não: sem terminal para responder; use --sim para responder Sim]\n", texto.c_str());
        return false;
    }
    for (;;) {
        std::fprintf(stderr, "%s [s/n] ", texto.c_str());
        std::string resposta;
        if (!std::getline(std::cin, resposta)) return false;
        if (resposta == "s" || resposta == "S" || resposta == "sim" || resposta == "Sim") return true;
        if (resposta == "n" || resposta == "N" || resposta == "nao" || resposta == "não" || resposta == "Não")
            return false;
    }
}

void InteracaoTerminal::MostraStatus(const std::string& texto) {
    if (!mostraProgresso_ || texto.empty()) return;
    std::fprintf(stderr, "\r\033[K%s", texto.c_str());
}

void InteracaoTerminal::MostraProgressoValidacao(const ProgressoValidacao& p) {
    if (!mostraProgresso_) return;
    switch (p.tipo) {
        case 'N':
        case 'M':
            maximo_ = p.numero;
            std::fprintf(stderr, "\r\033[K%s %s", p.textoPeriodo.c_str(), p.textoArquivo.c_str());
            break;
        case 'A': {
            const int largura = 30;
            const int cheio = maximo_ > 0 ? static_cast<int>(largura * std::min<std::int64_t>(p.numero, maximo_) / maximo_) : 0;
            std::fprintf(stderr, "\r\033[K[%s%s] %lld/%lld  avisos/erros: %lld/%lld", std::string(cheio, '#').c_str(),
                         std::string(largura - cheio, '.').c_str(), static_cast<long long>(p.numero),
                         static_cast<long long>(maximo_), static_cast<long long>(p.avisos),
                         static_cast<long long>(p.erros));
            break;
        }
        case 'X':
            std::fputs("\r\033[K", stderr);
            maximo_ = 0;
            break;
        default:
            break;
    }
}

bool InteracaoTerminal::CancelamentoPedido() { return gCancelamento.load(); }
void InteracaoTerminal::LimpaCancelamento() { gCancelamento.store(false); }

}  // namespace zot
