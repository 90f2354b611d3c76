#include "common/CalculaCRC32Arquivo.h"

#include "common/LeituraArquivo.h"

#include <cstdio>
#include <zlib.h>

namespace zot {

std::uint32_t CRC32Arquivo(const std::filesystem::path& arquivo) {
    uLong crc = crc32(0L, Z_NULL, 0);
    LeArquivoEmBlocos(arquivo, [&crc](const unsigned char* dados, std::size_t n) {
        crc = crc32_z(crc, dados, n);
    });
    return static_cast<std::uint32_t>(crc);
}

std::string CRC32HexArquivo(const std::filesystem::path& arquivo) {
    return FormataCRC32Hex(CRC32Arquivo(arquivo));
}

std::string FormataCRC32Hex(std::uint32_t crc) {
    char texto[10];
    std::snprintf(texto, sizeof texto, "$%08X", static_cast<unsigned>(crc));
    return texto;
}

std::string FormataCRC32Decimal(std::uint32_t crc) {
    char texto[11];
    std::snprintf(texto, sizeof texto, "%010u", static_cast<unsigned>(crc));
    return texto;
}

}  // namespace zot
