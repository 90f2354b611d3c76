/*
 * Implements the buffered line reader. ProximaLinha looks for '\n' in the bytes already read. When
 * none is left, it calls Completa, which moves the unfinished line to the front of the buffer,
 * grows the buffer if it is full and reads more. The two share inicio_, fim_ and procurado_: bytes
 * before inicio_ are handed out, bytes in [inicio_, fim_) are pending, and procurado_ spares a
 * refill from searching bytes again. Completa may move or replace buffer_, which is why a
 * handed-out view lasts only until the next call.
 */
#include "common/LeitorLinhas.h"

#include "common/LeituraArquivo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace zot {

namespace {
ErroArquivo ErroLinhaLonga(const std::filesystem::path& arquivo, std::int64_t numero, std::size_t maximo) {
    return ErroArquivo("A linha " + std::to_string(numero) + " do arquivo " + arquivo.string() +
                       " é maior que o tamanho máximo de " + std::to_string(maximo) + " bytes");
}
}  // namespace

LeitorLinhas::LeitorLinhas(const std::filesystem::path& arquivo, std::size_t tamanhoBuffer,
                           std::size_t tamanhoMaximoLinha)
    : arquivo_(arquivo),
      buffer_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(tamanhoBuffer, 2))),
      capacidade_(std::max<std::size_t>(tamanhoBuffer, 2)),
      tamanhoMaximoLinha_(tamanhoMaximoLinha) {
    // O_CLOEXEC keeps the descriptor out of child processes. The fadvise result is ignored because
    // it is only a hint.
    fd_ = ::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw ErroDeArquivo("abrir", arquivo, errno);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

LeitorLinhas::~LeitorLinhas() {
    if (fd_ >= 0) ::close(fd_);
}

bool LeitorLinhas::ProximaLinha(std::string_view& linha) {
    for (;;) {
        const char* base = buffer_.get();
        const std::size_t procurarDe = inicio_ + procurado_;
        // Searches only the bytes not yet known to be free of '\n', so a long line that spans
        // several refills is scanned once.
        const auto* quebra = static_cast<const char*>(std::memchr(base + procurarDe, '\n', fim_ - procurarDe));
        std::size_t tamanho;
        if (quebra != nullptr) {
            const auto posicao = static_cast<std::size_t>(quebra - base);
            tamanho = posicao - inicio_;
            // A '\r' is dropped only when it stands directly before '\n': "ab\r\n" gives "ab",
            // size 2.
            if (tamanho > 0 && base[posicao - 1] == '\r') --tamanho;
            linha = std::string_view(base + inicio_, tamanho);
            inicio_ = posicao + 1;
        } else {
            // The whole pending tail is now known to have no break. procurado_ counts from
            // inicio_, so it stays right after Completa shifts the tail to offset 0.
            procurado_ = fim_ - inicio_;
            if (Completa()) continue;
            // At end of file with nothing pending, there are no more lines, so a final '\n' never
            // yields an empty line. Otherwise the tail is the last line, with no break and with
            // any '\r' kept.
            if (inicio_ == fim_) return false;
            // Reloaded because Completa may have replaced buffer_ before it found the end of the
            // file.
            base = buffer_.get();
            tamanho = fim_ - inicio_;
            linha = std::string_view(base + inicio_, tamanho);
            inicio_ = fim_;
        }
        procurado_ = 0;
        ++numeroLinha_;
        // The line is counted first, so the message names its number. With a maximum of 10, an
        // 11-byte line throws and is never returned.
        if (tamanho > tamanhoMaximoLinha_) throw ErroLinhaLonga(arquivo_, numeroLinha_, tamanhoMaximoLinha_);
        return true;
    }
}

bool LeitorLinhas::Completa() {
    // Once read has returned 0, it is not called again.
    if (fimArquivo_) return false;

    const std::size_t pendentes = fim_ - inicio_;
    if (inicio_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + inicio_, pendentes);
        inicio_ = 0;
        fim_ = pendentes;
    }
    // At this point inicio_ is 0, so a full buffer holds one unfinished line.
    if (fim_ == capacidade_) {
        // A line longer than the buffer: grow it, up to what the longest
        // accepted line and its "\r\n" need.
        constexpr std::size_t kMaior = static_cast<std::size_t>(-1);
        // The limit is the maximum line plus 2 for its "\r\n", and it saturates at the largest
        // size_t instead of wrapping.
        const std::size_t limite = tamanhoMaximoLinha_ > kMaior - 2 ? kMaior : tamanhoMaximoLinha_ + 2;
        // A full buffer at the limit means the line is too long even before its break arrives, so
        // the error names the next line number.
        if (capacidade_ >= limite) throw ErroLinhaLonga(arquivo_, numeroLinha_ + 1, tamanhoMaximoLinha_);
        // Doubles the buffer, capped at the limit. For a limit of 7: 2 becomes 4, then 4 becomes
        // 7, since 4 > 7/2.
        const std::size_t nova = capacidade_ > limite / 2 ? limite : capacidade_ * 2;
        auto maior = std::make_unique_for_overwrite<char[]>(nova);
        std::memcpy(maior.get(), buffer_.get(), fim_);
        buffer_ = std::move(maior);
        capacidade_ = nova;
    }

    for (;;) {
        // A short read is enough because ProximaLinha searches again and calls back as needed.
        // EINTR is retried.
        const ssize_t lidos = ::read(fd_, buffer_.get() + fim_, capacidade_ - fim_);
        if (lidos < 0) {
            if (errno == EINTR) continue;
            throw ErroDeArquivo("ler", arquivo_, errno);
        }
        if (lidos == 0) {
            fimArquivo_ = true;
            return false;
        }
        fim_ += static_cast<std::size_t>(lidos);
        return true;
    }
}

}  // namespace zot
