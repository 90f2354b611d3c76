#pragma once
// Reading whole files in large blocks, and the error every file reader of the
// program raises when a file cannot be opened or read.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace zot {

// A file could not be opened or read. what() is a Portuguese message naming
// the file and the system's reason.
class ErroArquivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the message of ErroArquivo for `acao` ("abrir", "ler", ...) from errno.
ErroArquivo ErroDeArquivo(const std::string& acao, const std::filesystem::path& arquivo, int erro);

// Calls `bloco` with consecutive pieces of the file until its end.
// Throws ErroArquivo when the file cannot be opened or read.
void LeArquivoEmBlocos(const std::filesystem::path& arquivo,
                       const std::function<void(const unsigned char*, std::size_t)>& bloco);

// The same, stopping as soon as `bloco` returns false: false then, true when
// the whole file was read.
bool LeArquivoEmBlocosAte(const std::filesystem::path& arquivo,
                          const std::function<bool(const unsigned char*, std::size_t)>& bloco);

}  // namespace zot
