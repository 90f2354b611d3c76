#pragma once
// The user's personal certificates, in place of the desktop certificate
// store: PEM files (.pem, .crt, .cer: certificates, with the private key in
// the same file or in a ".key" file of the same name) and PKCS#12 files
// (.p12, .pfx, without a password) in one folder, read with OpenSSL.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

struct CertificadoUsuario {
    bool temChavePrivada = false;
    std::chrono::system_clock::time_point validoDesde;
    std::chrono::system_clock::time_point validoAte;
    std::string email;      // subject e-mail (subjectAltName, else the subject's emailAddress)
    std::string nomeSimples;  // subject common name
};

// The certificates of the folder, files in name order. A missing folder holds
// none. Throws ErroRepositorioCertificados when the folder cannot be read.
std::vector<CertificadoUsuario> LeCertificadosUsuario(const std::filesystem::path& pasta);

class ErroRepositorioCertificados : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The authority officer's name from the user's certificates: the last
// certificate with a private key, valid now, whose e-mail contains "@" +
// `dominio`; its common name up to the first ":" (trimmed; the whole name
// when that part is empty). Empty when none matches; "ERRO:" + the error's
// class name when the certificates cannot be read.
std::string BuscaCertificadoServidorOFZ(const std::filesystem::path& pasta, std::string_view dominio);

// The same search over certificates already read, at a given moment.
std::string EscolheNomeServidorOFZ(const std::vector<CertificadoUsuario>& certificados, std::string_view dominio,
                                   std::chrono::system_clock::time_point agora);

}  // namespace zot
