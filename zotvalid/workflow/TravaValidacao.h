#pragma once
// The lock that makes a validation the only one of its program folder.
//
// A run's temporary databases are named by model, company and period, so two
// runs in one program folder would write the same files and spoil each
// other's findings. A run therefore holds an exclusive lock (flock) on the
// file "validacao.trava" in the folder "temp" for as long as its databases
// live; a second run is refused at once. The system releases the lock when
// the process ends, however it ends, so a killed run never blocks the next.
#include "common/Resultado.h"

#include <atomic>
#include <filesystem>

namespace zot {

class TravaValidacao {
public:
    TravaValidacao() = default;
    ~TravaValidacao() { Libera(); }
    TravaValidacao(const TravaValidacao&) = delete;
    TravaValidacao& operator=(const TravaValidacao&) = delete;

    // Takes the lock of `pastaTemp` (created when missing). Refuses, without
    // waiting, when another run holds it.
    Resultado Obtem(const std::filesystem::path& pastaTemp);
    void Libera();
    // Whether this object holds the lock; may be asked from any thread.
    bool Obtida() const { return descritor_.load() >= 0; }

private:
    std::atomic<int> descritor_{-1};
};

}  // namespace zot
