#include "selvik32.h"

#include <zlib.h>

__attribute__((visibility("default")))
uint32_t Crc32(const void* dados, uint32_t tamanho, const uint32_t* semente) {
    uLong crc = semente ? *semente : 0;
    if (dados == 0) return (uint32_t)crc;
    return (uint32_t)crc32_z(crc, (const Bytef*)dados, tamanho);
}
