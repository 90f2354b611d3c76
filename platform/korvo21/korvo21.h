#pragma once
/* Stand-in for the authority's transmission program, as the shared library
 * libkorvo21.so that programs load through its installation record
 * (tre-lo.ini, section Tre-Lo, key Path: the folder of the library).
 *
 * EnviarDeclaracaoEx receives the transmission file `arquivo` (a .dec): it
 * checks what the authority checks on reception (the name, every chained
 * control, the sealed envelope and its control value, the identification
 * line against the name and the envelope, an original never received twice,
 * a rectifying file naming a receipt of a declaration received), then writes
 * the receipt file beside it (the name with ".REC" in place of ".dec") and
 * records the reception in its own folder.
 *
 * Returns 0 when the file was received: `mensagem` (1024 bytes) holds a text
 * for the user and `autenticacao` (128 bytes) the receipt's authentication
 * value. Any other number refuses the file and `mensagem` says why. Texts are
 * Windows-1252. `janela` (the caller's window) and `reservado` are not used;
 * `opcao` must be 1. */

#ifdef __cplusplus
extern "C" {
#endif

int EnviarDeclaracaoEx(void* janela, char* arquivo, int opcao, char* mensagem, char* autenticacao,
                       const char* reservado);

#ifdef __cplusplus
}
#endif
