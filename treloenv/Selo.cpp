/*
 * Computes the MD5 seal of an envelope text as base64, and encodes and decodes base64 for values
 * kept as bytes. DigestoBase64 hashes through an OpenSSL digest context and hands the raw digest
 * to Base64. DecodificaBase64 is the reverse for values and writes into a caller's fixed-size
 * buffer.
 */
#include "Selo.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace zot::treloenv {

int DigestoBase64(std::string_view bytes, std::string& digesto) {
    const EVP_MD* md5 = EVP_md5();
    if (md5 == nullptr) return -1;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!contexto) return -2;
    if (EVP_DigestInit_ex(contexto.get(), md5, nullptr) != 1 ||
        EVP_DigestUpdate(contexto.get(), bytes.data(), bytes.size()) != 1)
        return -3;
    // Each step has its own failure number, so a caller can tell which one stopped. MD5 gives 16
    // bytes, which make 24 base64 characters.
    const int tamanho = EVP_MD_CTX_get_size(contexto.get());
    if (tamanho <= 0) return -4;
    if (tamanho > 40) return -5;
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int lidos = 0;
    if (EVP_DigestFinal_ex(contexto.get(), hash, &lidos) != 1 || lidos != static_cast<unsigned int>(tamanho))
        return -6;
    digesto = Base64(std::string_view(reinterpret_cast<const char*>(hash), lidos));
    return 0;
}

std::string Base64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes: 5 bytes give 8 + 1. The final resize drops the NUL.
    std::string texto(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock takes an int count; values are far below that, but
    // encode in slices of whole groups so that no size can overflow it.
    constexpr std::size_t kFatia = 3 * (1u << 20);
    std::size_t escritos = 0;
    // Every slice but the last is a whole number of groups, so only the last can end in "="
    // padding and the pieces join into one valid text.
    for (std::size_t inicio = 0; inicio < bytes.size(); inicio += kFatia) {
        const std::size_t n = std::min(kFatia, bytes.size() - inicio);
        escritos += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texto.data() + escritos),
                            reinterpret_cast<const unsigned char*>(bytes.data() + inicio), static_cast<int>(n)));
    }
    texto.resize(escritos);
    return texto;
}

namespace {

int ValorBase64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::size_t DecodificaBase64(std::string_view texto, unsigned char* destino, std::size_t maximo) {
    std::size_t escritos = 0;
    std::uint32_t acumulado = 0;
    int bits = 0;
    for (const char c : texto) {
        if (escritos >= maximo) break;
        const int valor = ValorBase64(c);
        if (valor < 0) break;  // "=" or anything outside the alphabet ends the data
        // Only the low bits + 6 bits are read, so bits shifted past 32 do no harm. For example,
        // "TWE=" holds 6 bits, then 12 (one byte out, 4 left), then 10 (a second byte out), and
        // "=" stops it with 2 bytes written.
        acumulado = (acumulado << 6) | static_cast<std::uint32_t>(valor);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            destino[escritos++] = static_cast<unsigned char>((acumulado >> bits) & 0xFFu);
        }
    }
    return escritos;
}

}  // namespace zot::treloenv
