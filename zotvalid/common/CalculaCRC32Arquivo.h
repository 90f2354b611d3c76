#pragma once
// CRC-32 (ISO-HDLC, the one of zlib) of a whole file as text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zot {

// The CRC-32 of `tamanho` bytes continuing from `crc` (0 to begin), as
// zlib's crc32 computes it; through ISA-L, which folds with the processor's
// carry-less multiply, several times faster than zlib on the long runs of
// bytes that transmission files are.
std::uint32_t ContinuaCRC32(std::uint32_t crc, const void* dados, std::size_t tamanho);

// "$" followed by 8 upper-case hexadecimal digits. Throws ErroArquivo.
std::string CRC32HexArquivo(const std::filesystem::path& arquivo);

// The CRC-32 of a file as an unsigned number. Throws ErroArquivo.
std::uint32_t CRC32Arquivo(const std::filesystem::path& arquivo);

// Formatting shared by the CRC functions.
std::string FormataCRC32Hex(std::uint32_t crc);      // "$CBF43926"
std::string FormataCRC32Decimal(std::uint32_t crc);  // "3421780262", always 10 digits

}  // namespace zot
