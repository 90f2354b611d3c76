#pragma once
// The one error of the data-access layer: the engine's complete text, as the
// engine formats it, and the facts that callers act on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// A user exception raised by procedural code ("EXCEPTION NOME 'texto'").
struct ExcecaoUsuario {
    int numero = 0;        // the exception's number in the database
    std::string nome;      // its name, upper case
    std::string mensagem;  // the text raised with it (its own default text when none was given)
};

struct ErroBanco {
    // Complete text, one line per message of the status vector, lines joined
    // by "\n". Errors found by the layer itself (not by the engine) have a
    // Portuguese text and no codes.
    std::string texto;
    // The engine's error codes, in the order of the status vector.
    std::vector<std::int64_t> codigos;
    // The row was refused because it repeats a primary or unique key.
    bool violacaoChave = false;
    std::optional<ExcecaoUsuario> excecao;

    bool TemCodigo(std::int64_t codigo) const;
};

// An error of the layer itself.
ErroBanco ErroDaCamada(std::string texto);

}  // namespace zot
