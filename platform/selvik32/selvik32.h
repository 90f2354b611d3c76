#pragma once
/* Stand-in for the authority's authentication library.
 *
 * Crc32: the CRC-32 (ISO-HDLC, as zlib computes it) of `tamanho` bytes,
 * continuing from *semente as the previous CRC value. The program chains it
 * line by line to build the control numbers of transmission files. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t Crc32(const void* dados, uint32_t tamanho, const uint32_t* semente);

#ifdef __cplusplus
}
#endif
