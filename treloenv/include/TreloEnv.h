/*
 * TreloEnv: the XML envelope at the end of a transmission file.
 *
 * A program opens the envelope of a file with Abrir, reads and sets its
 * values by key, and writes it back into the file with SalvarEnvelope (or
 * takes its text with ObterEnvelope). Texts are NUL-terminated single-byte
 * (Windows-1252) texts and are kept byte for byte; keys are compared without
 * regard to letter case. Every function answers a number: 0 for success or
 * one of the negative numbers below. Nothing is ever shown or printed.
 *
 * A handle stands for one open envelope. It lives from Abrir until
 * SalvarEnvelope, ObterEnvelope or LimparTodos closes it; any other value,
 * and a handle already closed, answers TRELOENV_HANDLE_INVALIDO. One handle is
 * used by one thread at a time; different handles may be used from different
 * threads at once. LimparTodos may run while other threads use their handles:
 * a call already at work on a handle finishes with it, and the calls after
 * answer TRELOENV_HANDLE_INVALIDO.
 */
#ifndef TRELOENV_H
#define TRELOENV_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TRELOENV_CONSTRUCAO)
#define TRELOENV_API __attribute__((visibility("default")))
#else
#define TRELOENV_API
#endif

/* Result numbers. While sealing, -1 to -6 name the step of the digest that
 * failed (provider, digest object, hashing, length, length above 40 bytes,
 * reading the digest). */
enum {
    TRELOENV_SUCESSO = 0,
    TRELOENV_SEM_ENVELOPE = -1,        /* TemEnvelope: the file has no envelope at its end */
    TRELOENV_HANDLE_INVALIDO = -2,     /* the handle is not an open envelope */
    TRELOENV_ERRO_ABERTURA = -3,       /* the file could not be opened for writing */
    TRELOENV_ERRO_GRAVACAO = -4,       /* the file could not be written; it was left as it was */
    TRELOENV_BUFFER_PEQUENO = -5,      /* the caller's buffer is too small */
    TRELOENV_XML_INVALIDO = -6,        /* the envelope text is not well-formed XML */
    TRELOENV_SELO_INVALIDO = -7,       /* the envelope has no "id" or its seal does not match */
    TRELOENV_CHAVE_AUSENTE = -8,       /* the key does not exist */
    TRELOENV_SEM_VERSAO = -9,          /* the envelope's root has no "versao" */
    TRELOENV_ARGUMENTO_NULO = -10,     /* a text, buffer or count argument is a null pointer */
    TRELOENV_CHAVE_ADICIONAL_INVALIDA = -11, /* an additional-data key cannot be an XML element name */
    TRELOENV_ENVELOPE_GRANDE = -12     /* the envelope text is longer than 131072 bytes */
    /* -100 to -120: a value check failed (see the library's documentation). */
};

/* Opens the envelope of the file at `arquivo` and returns its handle (a
 * positive number). When the file ends with an envelope whose seal matches,
 * its values are loaded; the outcome of reading it is not reported. The
 * envelope takes `versao` as its version. A null path answers
 * TRELOENV_ARGUMENTO_NULO, which is no handle. */
TRELOENV_API intptr_t Abrir(int32_t versao, const char* arquivo);

/* TRELOENV_SEM_ENVELOPE when the file has no envelope at its end; otherwise
 * the result of reading and checking it (0 for an intact envelope). */
TRELOENV_API int32_t TemEnvelope(const char* arquivo);

/* Size in bytes of the envelope found when the handle was opened (from its
 * "<trelix " to the end of the file), or -1 when there was none. */
TRELOENV_API int32_t GetTamanhoEnvelope(intptr_t handle);

/* Builds and seals the envelope and writes it at the end of the file,
 * replacing the file's envelope. The handle is closed in every case. On a
 * failure the file keeps its bytes. */
TRELOENV_API int32_t SalvarEnvelope(intptr_t handle);

/* Builds and seals the envelope and copies its text and a terminating NUL
 * into `buffer` when `tamanho` bytes hold both (else TRELOENV_BUFFER_PEQUENO).
 * The file is not touched. The handle is closed in every case. */
TRELOENV_API int32_t ObterEnvelope(intptr_t handle, char* buffer, int32_t tamanho);

/* Sets a value; an empty value removes the key. */
TRELOENV_API int32_t SetValor(intptr_t handle, const char* chave, const char* valor);

/* Zeroes the whole buffer and copies at most tamanho - 1 characters of the
 * value. A missing key leaves the buffer untouched. A buffer smaller than one
 * byte answers TRELOENV_BUFFER_PEQUENO. */
TRELOENV_API int32_t GetValor(intptr_t handle, const char* chave, char* buffer, int32_t tamanho);

/* Decodes the key's base64 text into at most `tamanho` bytes of `buffer`,
 * stopping at "=" or at the first character outside the base64 alphabet.
 * The rest of the buffer is not touched. */
TRELOENV_API int32_t GetValorB64(intptr_t handle, const char* chave, unsigned char* buffer, int32_t tamanho);

/* Stores the base64 text of `quantidade` bytes under the key; a quantity of
 * 0 or less removes the key (and `bytes` is then not read). */
TRELOENV_API int32_t SetValorB64(intptr_t handle, const char* chave, const unsigned char* bytes, int32_t quantidade);

/* As SetValor and GetValor, on the additional data. */
TRELOENV_API int32_t SetValorAdicional(intptr_t handle, const char* chave, const char* valor);
TRELOENV_API int32_t GetValorAdicional(intptr_t handle, const char* chave, char* buffer, int32_t tamanho);

/* Fills up to 64 additional-data pairs in the order they are written: name
 * slot i is the 32 bytes at nomes + 32 * i ("$", then the key cut to 30
 * characters, zero-filled); value slot i is the 256 bytes at
 * valores + 256 * i (the value cut to 255 characters, zero-filled).
 * `quantidade` receives the number of pairs filled. */
TRELOENV_API int32_t GetValoresAdicionais(intptr_t handle, char* nomes, char* valores, int32_t* quantidade);

/* Removes every value (the additional data stay). */
TRELOENV_API int32_t Limpar(intptr_t handle);

/* Closes every open envelope. */
TRELOENV_API void LimparTodos(void);

#ifdef __cplusplus
}
#endif

#endif /* TRELOENV_H */
