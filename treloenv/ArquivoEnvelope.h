#pragma once
// The envelope at the end of a file: finding it, and writing a new one in its
// place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zot::treloenv {

struct EnvelopeEncontrado {
    std::int64_t posicao = 0;  // offset of its "<trelix " in the file
    std::string texto;         // from the marker to the end of the file, trailing blanks included
};

// The envelope at the end of the file open as `descritor`: the last "<trelix "
// within the final 128 KiB (read backwards in chunks of 1024 bytes), followed
// by a "</trelix>" with nothing but blanks after it. Nothing when there is
// none or the file cannot be read.
std::optional<EnvelopeEncontrado> LocalizaEnvelope(int descritor);

// The same for the file at `caminho`, opened for reading while no one writes
// it. Nothing when the file is missing, empty, not a regular file or busy.
std::optional<EnvelopeEncontrado> LocalizaEnvelope(const std::string& caminho);

// Writes `texto` as the file's envelope: the file's current envelope (and the
// blanks after it) is replaced, or the text is appended when there is none.
// Returns 0; -3 when the file cannot be opened for writing (missing, not a
// regular file, or in use by another writer or reader); -4 when it could not
// be written, the file then keeping the bytes it had.
int GravaEnvelope(const std::string& caminho, std::string_view texto);

}  // namespace zot::treloenv
