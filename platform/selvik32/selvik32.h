#pragma once
/* Stand-in for the authority's authentication library.
 *
 * Crc32: the CRC-32 (ISO-HDLC, as zlib computes it) of `tamanho` bytes,
 * continuing from *semente as the previous CRC value. The program chains it
 * line by line to build the control numbers of transmission files.
 *
 * VA5: the signature check of a transmission receipt. Non-zero exactly when
 * `autenticacao` (10 digits, from the receipt) is the value the transmission
 * program gave for that CNPJ, control value of the transmitted file (10
 * digits, from its envelope) and moment of reception. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t Crc32(const void* dados, uint32_t tamanho, const uint32_t* semente);

int VA5(const char* autenticacao, const char* cnpj, const char* controle, int dia, int mes, int ano, int hora,
        int minuto, int segundo);

#ifdef __cplusplus
}
#endif
