/*
 * Handles the command line's side of user interaction: messages, yes/no questions and a progress
 * bar on standard error, plus cancellation by signal. InstalaCancelamentoPorSinal blocks SIGINT,
 * SIGTERM and SIGHUP and hands them to a detached thread that waits in sigwait. A first Ctrl-C
 * only sets a shared flag, which the running job polls through CancelamentoPedido. A repeated
 * Ctrl-C, SIGTERM or SIGHUP runs the clean-up stored by DefineLimpezaAoEncerrar under its mutex
 * and then ends the process. The progress methods share maximo_, the item count of the current
 * stage.
 */
#include "cli/InteracaoTerminal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace zot {

namespace {

std::atomic<bool> gCancelamento{false};
std::mutex gMutexLimpeza;
std::function<void()> gLimpeza;  // under gMutexLimpeza

// Uses write() on the descriptor rather than stdio, so output from the signal thread does not go
// through the stream buffers that other threads use.
void Escreve(const char* texto) { (void)!::write(STDERR_FILENO, texto, std::strlen(texto)); }

// Ends the program as the signal would have, after the clean-up.
[[noreturn]] void EncerraPorSinal(int sinal) {
    Escreve("\nzotvalid: interrompido; removendo os bancos temporários da validação.\n");
    {
        std::lock_guard<std::mutex> trava(gMutexLimpeza);
        if (gLimpeza) gLimpeza();
    }
    // The signal is still blocked in this thread, inherited from the installing mask. Restoring
    // the default action and unblocking it makes raise() end the process with that signal as its
    // status. _Exit with 128 plus the signal number is only reached if raise returns.
    std::signal(sinal, SIG_DFL);
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, sinal);
    ::pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
    ::raise(sinal);
    std::_Exit(128 + sinal);
}

void EsperaSinais(sigset_t sinais) {
    for (;;) {
        int sinal = 0;
        // A failed wait is simply retried, so the thread never leaves the loop.
        if (::sigwait(&sinais, &sinal) != 0) continue;
        // The first Ctrl-C only raises the request; the job asks at its next item.
        if (sinal == SIGINT && !gCancelamento.exchange(true)) continue;
        EncerraPorSinal(sinal);
    }
}

}  // namespace

// Questions need a terminal on both stdin and stderr. The bar needs only stderr to be a terminal,
// and it is off when stderr is redirected even if progress was asked for.
InteracaoTerminal::InteracaoTerminal(std::optional<bool> respostaFixa, bool mostraProgresso)
    : respostaFixa_(respostaFixa), terminal_(::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)),
      mostraProgresso_(mostraProgresso && ::isatty(STDERR_FILENO)) {}

void InteracaoTerminal::InstalaCancelamentoPorSinal() {
    // Repeated calls install the mask and start the waiting thread only once.
    static std::once_flag instalado;
    std::call_once(instalado, [] {
        sigset_t sinais;
        sigemptyset(&sinais);
        sigaddset(&sinais, SIGINT);
        sigaddset(&sinais, SIGTERM);
        sigaddset(&sinais, SIGHUP);
        // Threads started from now on (the engine's) inherit the mask.
        ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
        std::thread(EsperaSinais, sinais).detach();
    });
}

void InteracaoTerminal::DefineLimpezaAoEncerrar(std::function<void()> aoEncerrar) {
    std::lock_guard<std::mutex> trava(gMutexLimpeza);
    gLimpeza = std::move(aoEncerrar);
}

void InteracaoTerminal::MostraMensagem(const std::string& texto) {
    // While a bar is drawn (maximo_ > 0), the message first clears that line so the text does not
    // mix with it.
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
        // End of input on stdin counts as No. Any answer outside the listed spellings asks again.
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
        case EtapaProgresso::NovoTipoArquivo:
        case EtapaProgresso::NovoTipoRegistro:
            maximo_ = p.numero;
            std::fprintf(stderr, "\r\033[K%s %s", p.textoPeriodo.c_str(), p.textoArquivo.c_str());
            break;
        case EtapaProgresso::Avanca: {
            const int largura = 30;
            // The number of filled cells is scaled to 30 and capped at maximo_. For example, 50 of
            // 200 gives 30*50/200 = 7 with integer division, and 250 of 200 gives 30.
            const int cheio = maximo_ > 0 ? static_cast<int>(largura * std::min<std::int64_t>(p.numero, maximo_) / maximo_) : 0;
            std::fprintf(stderr, "\r\033[K[%s%s] %lld/%lld  avisos/erros: %lld/%lld", std::string(cheio, '#').c_str(),
                         std::string(largura - cheio, '.').c_str(), static_cast<long long>(p.numero),
                         static_cast<long long>(maximo_), static_cast<long long>(p.avisos),
                         static_cast<long long>(p.erros));
            break;
        }
        case EtapaProgresso::Fecha:
            std::fputs("\r\033[K", stderr);
            // Resetting to 0 marks that no bar is drawn, so MostraMensagem stops clearing the
            // line.
            maximo_ = 0;
            break;
        case EtapaProgresso::Cria:
            break;
    }
}

bool InteracaoTerminal::CancelamentoPedido() { return gCancelamento.load(); }
void InteracaoTerminal::LimpaCancelamento() { gCancelamento.store(false); }

}  // namespace zot
