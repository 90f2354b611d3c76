#pragma once
// Outcome of an operation that can refuse: either success, or the message the
// user must see. The core returns these; the views decide how to show them.
#include <string>
#include <utility>

namespace zot {

class [[nodiscard]] Resultado {
public:
    static Resultado Sucesso() { return Resultado{}; }
    static Resultado Falha(std::string mensagem) { return Resultado{std::move(mensagem), false}; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& mensagem() const { return mensagem_; }

private:
    Resultado() = default;
    Resultado(std::string mensagem, bool ok) : mensagem_(std::move(mensagem)), ok_(ok) {}
    std::string mensagem_;
    bool ok_ = true;
};

// Line break inside messages shown to the user.
inline constexpr const char* kQuebraLinha = "\n";

}  // namespace zot
