/*
 * Turns a reception's CNPJ, control and moment into ten digits. It is the one computation that
 * both the receipt writer and VA5 depend on.
 */
#include "autenticacao.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Only for a machine where nobody set the shared key. */
static const char kChavePadrao[] = "substituto-trelix: chave local de autenticacao";

int CalculaAutenticacaoTransmissao(const char* cnpj, const char* controle, int dia, int mes, int ano, int hora,
                                   int minuto, int segundo, char saida[11]) {
    if (cnpj == NULL || controle == NULL || saida == NULL) return -1;
    const char* chave = getenv(TRELIX_VARIAVEL_CHAVE);
    /* An unset or empty variable falls back to the built-in key. */
    if (chave == NULL || *chave == '\0') chave = kChavePadrao;

    char mensagem[256];
    const int n = snprintf(mensagem, sizeof mensagem, "%s|%s|%02d%02d%04d%02d%02d%02d", cnpj, controle, dia, mes,
                           ano, hora, minuto, segundo);
    /* A message that would be cut at 256 bytes fails instead of being signed in part. */
    if (n < 0 || (size_t)n >= sizeof mensagem) return -1;

    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (HMAC(EVP_sha256(), chave, (int)strlen(chave), (const unsigned char*)mensagem, (size_t)n, resumo, &tamanho) ==
            NULL ||
        tamanho < 8)
        return -1;
    uint64_t numero = 0;
    for (int i = 0; i < 8; ++i) numero = (numero << 8) | resumo[i];
    /* Reducing modulo 10^10 keeps the value within ten digits. */
    snprintf(saida, 11, "%010llu", (unsigned long long)(numero % 10000000000ULL));
    return 0;
}
