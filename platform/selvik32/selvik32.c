/*
 * Crc32 continues a zlib-style CRC from an optional seed through ISA-L. VA5 recomputes the
 * receipt's authentication value with the shared function and compares it.
 */
#include "selvik32.h"

#include "autenticacao.h"

#include <openssl/crypto.h>
#include <isa-l/crc.h>
#include <string.h>

__attribute__((visibility("default")))
uint32_t Crc32(const void* dados, uint32_t tamanho, const uint32_t* semente) {
    const uint32_t crc = semente ? *semente : 0;
    /* With no data, the seed is returned unchanged. */
    if (dados == 0) return crc;
    return crc32_gzip_refl(crc, (const unsigned char*)dados, tamanho);
}

__attribute__((visibility("default")))
int VA5(const char* autenticacao, const char* cnpj, const char* controle, int dia, int mes, int ano, int hora,
        int minuto, int segundo) {
    /* Anything but ten characters is rejected before computing. */
    if (autenticacao == 0 || strlen(autenticacao) != 10) return 0;
    char esperado[11];
    if (CalculaAutenticacaoTransmissao(cnpj, controle, dia, mes, ano, hora, minuto, segundo, esperado) != 0) return 0;
    /* Compares in time that does not depend on where the digits differ. */
    return CRYPTO_memcmp(esperado, autenticacao, 10) == 0;
}
