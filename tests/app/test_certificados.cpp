/*
 * Builds throw-away self-signed P-256 certificates with OpenSSL and checks how the certificate
 * search picks an officer's name. Each test writes certificates as PEM (with or without the key)
 * or as PKCS#12 into a temporary folder, then calls BuscaCertificadoServidorOFZ on that folder
 * with an e-mail domain. That search reads the folder and returns the common name up to its colon,
 * trimmed. It returns an empty string when nothing fits and "ERRO:" plus a class name when the
 * folder cannot be read. The last test feeds EscolheNomeServidorOFZ in-memory records directly, to
 * pin down how the name is cut at the colon.
 */
#include "app/CertificadosUsuario.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

using namespace zot;
using zot::teste::PastaTemporaria;
namespace fs = std::filesystem;

namespace {

// Describes one certificate to generate; the two day fields are offsets from now for the validity
// window.
struct Modelo {
    std::string nome;   // common name
    std::string email;  // subjectAltName e-mail
    // The default window runs from one day ago to 365 days ahead, so a certificate built with
    // these defaults is valid at test time.
    long desdeDias = -1, ateDias = 365;
};

// A self-signed certificate with its key, written as PEM (with or without
// the key) or as PKCS#12 without a password.
class CertificadoDeTeste {
public:
    // Generates a fresh P-256 key for every certificate and fills in a minimal certificate around
    // it; the key and certificate are owned here and freed in the destructor.
    explicit CertificadoDeTeste(const Modelo& m) : chave_(EVP_EC_gen("P-256")), cert_(X509_new()) {
        // OpenSSL numbers versions from zero, so 2 means X.509 v3, the version that allows the
        // subjectAltName extension added below.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Offsets are whole days converted to seconds (86400 per day): desdeDias -400 puts
        // notBefore 34,560,000 seconds in the past.
        X509_gmtime_adj(X509_getm_notBefore(cert_), m.desdeDias * 86400);
        X509_gmtime_adj(X509_getm_notAfter(cert_), m.ateDias * 86400);
        X509_set_pubkey(cert_, chave_);
        X509_NAME* nome = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(m.nome.c_str()), -1, -1, 0);
        // The issuer is the subject itself, which makes the certificate self-signed.
        X509_set_issuer_name(cert_, nome);
        if (!m.email.empty()) {
            X509V3_CTX ctx;
            // Both issuer and subject in the extension context are this certificate, as fits a
            // self-signed one.
            X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
            const std::string valor = "email:" + m.email;
            // The value takes OpenSSL's config syntax "email:address", giving an rfc822Name entry
            // in subjectAltName.
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, valor.c_str());
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing must come last: the signature covers every field set above, so any field changed
        // afterwards would no longer match it.
        X509_sign(cert_, chave_, EVP_sha256());
    }
    ~CertificadoDeTeste() {
        X509_free(cert_);
        EVP_PKEY_free(chave_);
    }

    // Writes the certificate first and then, if asked, the private key into the same file; a file
    // without the key is one the search must skip.
    void GravaPem(const fs::path& arquivo, bool comChave) const {
        FILE* f = std::fopen(arquivo.c_str(), "w");
        PEM_write_X509(f, cert_);
        if (comChave) PEM_write_PrivateKey(f, chave_, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
    }
    void GravaPkcs12(const fs::path& arquivo, const char* senha) const {
        // PKCS12_create bundles key and certificate under "teste" as friendly name; the zero
        // arguments select OpenSSL's default algorithms and iteration counts.
        PKCS12* p12 = PKCS12_create(senha, "teste", chave_, cert_, nullptr, 0, 0, 0, 0, 0);
        FILE* f = std::fopen(arquivo.c_str(), "wb");
        i2d_PKCS12_fp(f, p12);
        std::fclose(f);
        PKCS12_free(p12);
    }

private:
    EVP_PKEY* chave_;
    X509* cert_;
};

}  // namespace

// One folder gathers certificates that must be skipped (no key, expired, not yet valid, other
// domain) beside one that matches.
TEST(CertificadosUsuario, EscolheOServidorDaAutoridade) {
    PastaTemporaria pasta;
    const fs::path certs = pasta.caminho() / "certificados";
    fs::create_directory(certs);
    // The common name carries a number after a colon; only the part before the colon is expected
    // back.
    CertificadoDeTeste({"ANA SOUZA:12345678909", "ana@ofz.gov.br"}).GravaPem(certs / "1-ana.pem", true);
    CertificadoDeTeste({"SEM CHAVE", "sem@ofz.gov.br"}).GravaPem(certs / "2-semchave.pem", false);
    // Valid from 400 days ago until yesterday, so already expired.
    CertificadoDeTeste({"VENCIDO", "v@ofz.gov.br", -400, -1}).GravaPem(certs / "3-vencido.pem", true);
    // Valid only from two days ahead, so not yet usable.
    CertificadoDeTeste({"FUTURO", "f@ofz.gov.br", 2, 400}).GravaPem(certs / "4-futuro.pem", true);
    CertificadoDeTeste({"PARTICULAR", "eu@exemplo.com.br"}).GravaPem(certs / "5-outro.pem", true);

    EXPECT_EQ(BuscaCertificadoServidorOFZ(certs, "ofz.gov.br"), "ANA SOUZA");

    // PKCS#12 without a password counts; the last match wins.
    CertificadoDeTeste({"  BRUNO LIMA  :98765432100", "bruno@OFZ.gov.br"}).GravaPkcs12(certs / "6-bruno.p12", "");
    // The new match is chosen over the earlier one, its name is trimmed of spaces, and its domain
    // matches despite the different letter case.
    EXPECT_EQ(BuscaCertificadoServidorOFZ(certs, "ofz.gov.br"), "BRUNO LIMA");
    // One protected by a password cannot be used.
    CertificadoDeTeste({"CARLA", "carla@ofz.gov.br"}).GravaPkcs12(certs / "7-carla.pfx", "segredo");
    EXPECT_EQ(BuscaCertificadoServidorOFZ(certs, "ofz.gov.br"), "BRUNO LIMA");

    // No certificate has an address in that domain, so the result is empty rather than an error.
    EXPECT_EQ(BuscaCertificadoServidorOFZ(certs, "outra.gov.br"), "");
    // A missing folder also gives an empty result, not the "ERRO:" form.
    EXPECT_EQ(BuscaCertificadoServidorOFZ(pasta.caminho() / "nao-existe", "ofz.gov.br"), "");
}

TEST(CertificadosUsuario, PastaIlegivelDaErroComONomeDaClasse) {
    PastaTemporaria pasta;
    const auto arquivo = pasta.Arquivo("nao-e-pasta", "x");
    // A regular file in place of the folder makes the search fail, and the failure is reported in
    // the returned string itself.
    EXPECT_EQ(BuscaCertificadoServidorOFZ(arquivo, "ofz.gov.br"), "ERRO:ErroRepositorioCertificados");
}

TEST(CertificadosUsuario, NomeAntesDosDoisPontos) {
    const auto agora = std::chrono::system_clock::now();
    auto cert = [&](std::string nome) {
        // Every record here is valid for an hour on each side of agora and has an address in the
        // domain, so only the name decides the outcome.
        return CertificadoUsuario{true, agora - std::chrono::hours(1), agora + std::chrono::hours(1), "x@ofz.gov.br",
                                  std::move(nome)};
    };
    const std::pair<const char*, const char*> casos[] = {
        {"NOME:123", "NOME"}, {" NOME  : 123", "NOME"}, {":123", ":123"}, {"SEM NUMERO", "SEM NUMERO"},
    };
    for (const auto& [simples, nome] : casos)
        EXPECT_EQ(EscolheNomeServidorOFZ({cert(simples)}, "ofz.gov.br", agora), nome) << simples;
}
