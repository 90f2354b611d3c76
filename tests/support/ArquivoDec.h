#pragma once
// A transmission file taken apart by the tests, independently of the
// generator: the lines before the envelope, each control recomputed with
// zlib's crc32 (the first from 0, each next from the previous control), the
// MD5 and CRC-32 of those bytes, and the envelope's text.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zot::teste {

struct ArquivoDec {
    std::vector<std::string> linhas;  // without control and CR LF
    std::string antesEnvelope;        // the bytes the envelope seals
    std::string envelope;
    bool controlesConferem = true;
};

inline std::string Decimal10(unsigned long valor) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%010lu", valor);
    return texto;
}

inline std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr);
    std::string hex;
    char par[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(par, sizeof par, "%02x", digest[i]);
        hex += par;
    }
    return hex;
}

inline std::string Crc32Decimal(const std::string& bytes) {
    return Decimal10(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline ArquivoDec DesmontaDec(const std::string& bytes) {
    ArquivoDec dec;
    const auto marca = bytes.rfind("<trelix ");
    dec.antesEnvelope = bytes.substr(0, marca == std::string::npos ? bytes.size() : marca);
    if (marca != std::string::npos) dec.envelope = bytes.substr(marca);
    unsigned long semente = 0;
    std::size_t inicio = 0;
    while (inicio < dec.antesEnvelope.size()) {
        const auto fim = dec.antesEnvelope.find("\r\n", inicio);
        if (fim == std::string::npos || fim - inicio < 10) {
            ADD_FAILURE() << "linha sem fim ou sem controle em " << inicio;
            dec.controlesConferem = false;
            break;
        }
        const std::string linha = dec.antesEnvelope.substr(inicio, fim - inicio - 10);
        const std::string controle = dec.antesEnvelope.substr(fim - 10, 10);
        const unsigned long esperado =
            crc32(semente, reinterpret_cast<const Bytef*>(linha.data()), static_cast<uInt>(linha.size()));
        if (controle != Decimal10(esperado)) {
            ADD_FAILURE() << "controle da linha " << dec.linhas.size() + 1 << ": " << controle << " em vez de "
                          << Decimal10(esperado);
            dec.controlesConferem = false;
        }
        semente = std::strtoul(controle.c_str(), nullptr, 10);
        dec.linhas.push_back(linha);
        inicio = fim + 2;
    }
    return dec;
}

}  // namespace zot::teste
