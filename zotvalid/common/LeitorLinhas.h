#pragma once
// Reads a text file line by line, fast and with flat memory.
//
// A line is its bytes without the end-of-line characters: "\n", or "\r\n".
// Files written on Windows and on Linux therefore read the same. The last
// line may lack its line break; a line break at the very end of the file does
// not start another, empty line. A NUL byte, or a "\r" that is not directly
// followed by "\n" (also at the very end of the file), is data.
//
// The file is read in large blocks into one buffer and each line is handed
// out as a view into that buffer, so no line is copied or allocated. The
// buffer grows only to hold a line longer than itself, never with the size of
// the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace zot {

class LeitorLinhas {
public:
    static constexpr std::size_t kTamanhoBuffer = std::size_t{1} << 20;
    // A longer line is refused: it would have to be held whole in memory.
    static constexpr std::size_t kTamanhoMaximoLinha = std::size_t{256} << 20;

    // Opens the file. Throws ErroArquivo when it cannot be opened.
    explicit LeitorLinhas(const std::filesystem::path& arquivo,
                          std::size_t tamanhoBuffer = kTamanhoBuffer,
                          std::size_t tamanhoMaximoLinha = kTamanhoMaximoLinha);
    ~LeitorLinhas();
    LeitorLinhas(const LeitorLinhas&) = delete;
    LeitorLinhas& operator=(const LeitorLinhas&) = delete;

    // Puts the next line in `linha` and returns true; false at the end of the
    // file. The view stays valid until the next call. Throws ErroArquivo on a
    // read error or a line longer than the maximum.
    bool ProximaLinha(std::string_view& linha);

    // Number of lines handed out so far (the number of the last one).
    std::int64_t NumeroLinha() const { return numeroLinha_; }

    const std::filesystem::path& Arquivo() const { return arquivo_; }

private:
    // Reads more of the file after the pending bytes, first moving them to the
    // start of the buffer or growing it. False when the file has ended.
    bool Completa();

    std::filesystem::path arquivo_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacidade_ = 0;
    std::size_t tamanhoMaximoLinha_ = 0;
    std::size_t inicio_ = 0;  // first byte not handed out yet
    std::size_t fim_ = 0;     // one past the last byte read
    std::size_t procurado_ = 0;  // bytes after inicio_ known to hold no '\n'
    bool fimArquivo_ = false;
    std::int64_t numeroLinha_ = 0;
};

}  // namespace zot
