/*
 * Computes the CRC-32 of a file block by block and formats it as "$" followed by hexadecimal, or
 * as zero-padded decimal.
 */
#include "common/CalculaCRC32Arquivo.h"

#include "common/LeituraArquivo.h"

#include <cstdio>
#include <isa-l/crc.h>

namespace zot {

std::uint32_t ContinuaCRC32(std::uint32_t crc, const void* dados, std::size_t tamanho) {
    return crc32_gzip_refl(crc, static_cast<const unsigned char*>(dados), tamanho);
}

std::uint32_t CRC32Arquivo(const std::filesystem::path& arquivo) {
    std::uint32_t crc = 0;
    // Each block continues from the previous value, starting at 0, so the block size does not
    // change the result.
    LeArquivoEmBlocos(arquivo, [&crc](const unsigned char* dados, std::size_t n) { crc = ContinuaCRC32(crc, dados, n); });
    return crc;
}

std::string CRC32HexArquivo(const std::filesystem::path& arquivo) {
    return FormataCRC32Hex(CRC32Arquivo(arquivo));
}

std::string FormataCRC32Hex(std::uint32_t crc) {
    // Ten bytes hold "$", 8 digits and the terminator.
    char texto[10];
    std::snprintf(texto, sizeof texto, "$%08X", static_cast<unsigned>(crc));
    return texto;
}

std::string FormataCRC32Decimal(std::uint32_t crc) {
    // Eleven bytes hold the 10 digits of 4294967295 and the terminator.
    char texto[11];
    std::snprintf(texto, sizeof texto, "%010u", static_cast<unsigned>(crc));
    return texto;
}

}  // namespace zot
