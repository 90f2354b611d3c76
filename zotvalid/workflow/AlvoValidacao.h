#pragma once
// The target database connection as the main window sees it: which
// temporary database it points at, and how to let it go. The target module
// of the runs provides both; without it nothing is ever connected.
#include <filesystem>
#include <functional>

namespace zot {

struct AlvoValidacao {
    // The connected database; empty when none.
    std::function<std::filesystem::path()> BancoConectado;
    std::function<void()> Desconecta;

    std::filesystem::path Conectado() const { return BancoConectado ? BancoConectado() : std::filesystem::path(); }
    void DesconectaSeConectado() const {
        if (!Conectado().empty() && Desconecta) Desconecta();
    }
};

}  // namespace zot
