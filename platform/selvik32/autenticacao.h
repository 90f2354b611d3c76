#pragma once
/* The authentication value of a transmission, shared by the stand-ins of the
 * authority's software: the transmission program writes it into the receipt
 * file and selvik32's VA5 checks it. Nothing of the program ever computes it.
 *
 * The value is the HMAC-SHA256 of
 *     CNPJ "|" control "|" ddmmaaaahhmmss
 * under the stand-ins' key, its first eight bytes read as a big-endian
 * number reduced modulo 10^10, written as 10 digits. The key is the
 * environment variable TRELIX_CHAVE_AUTENTICACAO, or a built-in default that
 * only the stand-ins know. */

#ifdef __cplusplus
extern "C" {
#endif

#define TRELIX_VARIAVEL_CHAVE "TRELIX_CHAVE_AUTENTICACAO"

/* Writes the 10 digits and a NUL into `saida` (11 bytes); returns 0, or -1
 * when an argument is missing or the digest could not be computed. */
int CalculaAutenticacaoTransmissao(const char* cnpj, const char* controle, int dia, int mes, int ano, int hora,
                                   int minuto, int segundo, char saida[11]);

#ifdef __cplusplus
}
#endif
