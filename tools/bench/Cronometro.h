#pragma once
// Clock and CPU time (user + system, all threads of the process) of one
// phase of a benchmark.
#include <chrono>
#include <sys/resource.h>

namespace zot::bench {

struct Tempos {
    double relogio = 0;
    double cpu = 0;
};

inline double CpuDoProcesso() {
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    auto segundos = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return segundos(uso.ru_utime) + segundos(uso.ru_stime);
}

// Started when built; `Medido` gives the times since.
class Cronometro {
public:
    Tempos Medido() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - relogio_).count(),
                CpuDoProcesso() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point relogio_ = std::chrono::steady_clock::now();
    double cpu_ = CpuDoProcesso();
};

}  // namespace zot::bench
