#pragma once
// Decides, line by line, where a chosen mistake goes: on about `taxa` per
// thousand of the lines that can carry it, and always on the third one (the
// first line of a file, which the add-files dialog reads, stays clean). A
// generator that writes a record type in several passes builds one Injetor
// per pass with the same stream, so the decisions replay.
#include "Aleatorio.h"
#include "Gerador.h"

namespace zot::gerador {

class Injetor {
public:
    Injetor(const Opcoes& o, Falha f, std::uint64_t fluxo)
        : ativa_(o.falhas.count(f) > 0), taxa_(o.taxa), a_(o.semente, 1000 + fluxo) {}

    bool Ativa() const { return ativa_; }

    bool Agora() {
        if (!ativa_) return false;
        const bool sorteada = a_.PorMil(taxa_);
        return n_++ == 2 || sorteada;
    }

private:
    bool ativa_;
    unsigned taxa_;
    Aleatorio a_;
    std::uint64_t n_ = 0;
};

}  // namespace zot::gerador
