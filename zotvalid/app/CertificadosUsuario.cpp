#include "app/CertificadosUsuario.h"
#include "common/ErroSistema.h"

#include "common/UnitUtils.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

namespace zot {

namespace fs = std::filesystem;

namespace {

template <typename T, void (*Libera)(T*)>
struct Liberador {
    void operator()(T* p) const { Libera(p); }
};
using X509Ptr = std::unique_ptr<X509, Liberador<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Liberador<BIO, BIO_free_all>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Liberador<PKCS12, PKCS12_free>>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY, EVP_PKEY_free>>;

std::string ParaUtf8(const ASN1_STRING* texto) {
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, texto);
    if (n < 0) return {};
    std::string r(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(n));
    OPENSSL_free(utf8);
    return r;
}

std::string EntradaDoTitular(X509* cert, int nid) {
    const X509_NAME* nome = X509_get_subject_name(cert);
    const int pos = X509_NAME_get_index_by_NID(nome, nid, -1);
    if (pos < 0) return {};
    return ParaUtf8(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, pos)));
}

std::string EmailDoTitular(X509* cert) {
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    std::string email;
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes) && email.empty(); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
        if (g->type == GEN_EMAIL) email = ParaUtf8(g->d.rfc822Name);
    }
    GENERAL_NAMES_free(nomes);
    return email.empty() ? EntradaDoTitular(cert, NID_pkcs9_emailAddress) : email;
}

std::chrono::system_clock::time_point Instante(const ASN1_TIME* t) {
    std::tm tm{};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

CertificadoUsuario Descreve(X509* cert, bool temChave) {
    CertificadoUsuario c;
    c.temChavePrivada = temChave;
    c.validoDesde = Instante(X509_get0_notBefore(cert));
    c.validoAte = Instante(X509_get0_notAfter(cert));
    c.email = EmailDoTitular(cert);
    c.nomeSimples = EntradaDoTitular(cert, NID_commonName);
    return c;
}

std::string Conteudo(const fs::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool TemChavePem(const std::string& texto) {
    for (std::size_t p = texto.find("-----BEGIN "); p != std::string::npos; p = texto.find("-----BEGIN ", p + 1)) {
        const std::size_t fim = texto.find("-----", p + 11);
        if (fim != std::string::npos && texto.compare(fim - 11, 11, "PRIVATE KEY") == 0) return true;
    }
    return false;
}

void LePkcs12(const std::string& bytes, std::vector<CertificadoUsuario>& saida) {
    BioPtr bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    Pkcs12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) return;
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    if (PKCS12_parse(p12.get(), "", &chave, &cert, &ca) != 1 &&
        PKCS12_parse(p12.get(), nullptr, &chave, &cert, &ca) != 1)
        return;  // protected by a password: its key cannot be used without asking
    EvpPkeyPtr chavePtr(chave);
    X509Ptr certPtr(cert);
    sk_X509_pop_free(ca, X509_free);
    if (cert) saida.push_back(Descreve(cert, chave != nullptr));
}

void LePem(const fs::path& arquivo, const std::string& texto, std::vector<CertificadoUsuario>& saida) {
    fs::path arquivoChave = arquivo;
    arquivoChave.replace_extension(".key");
    std::error_code erro;
    const bool temChave = TemChavePem(texto) || (fs::is_regular_file(arquivoChave, erro) &&
                                                 TemChavePem(Conteudo(arquivoChave)));
    BioPtr bio(BIO_new_mem_buf(texto.data(), static_cast<int>(texto.size())));
    while (X509Ptr cert{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)})
        saida.push_back(Descreve(cert.get(), temChave));
}

std::string Minusculas(std::string_view t) {
    std::string r(t);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

}  // namespace

std::vector<CertificadoUsuario> LeCertificadosUsuario(const fs::path& pasta) {
    std::vector<CertificadoUsuario> certificados;
    std::error_code erro;
    if (!fs::exists(pasta, erro)) return certificados;
    std::vector<fs::path> arquivos;
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro))
        if (it->is_regular_file(erro)) arquivos.push_back(it->path());
    if (erro) throw ErroRepositorioCertificados(TextoErroSistema(erro));
    std::sort(arquivos.begin(), arquivos.end());

    for (const auto& arquivo : arquivos) {
        const std::string extensao = Minusculas(arquivo.extension().string());
        if (extensao == ".p12" || extensao == ".pfx") LePkcs12(Conteudo(arquivo), certificados);
        else if (extensao == ".pem" || extensao == ".crt" || extensao == ".cer") LePem(arquivo, Conteudo(arquivo), certificados);
    }
    return certificados;
}

std::string EscolheNomeServidorOFZ(const std::vector<CertificadoUsuario>& certificados, std::string_view dominio,
                                   std::chrono::system_clock::time_point agora) {
    const std::string procurado = "@" + Minusculas(dominio);
    std::string nome;
    for (const auto& c : certificados) {
        if (!c.temChavePrivada) continue;
        if (c.validoDesde > agora || c.validoAte < agora) continue;
        if (Minusculas(c.email).find(procurado) == std::string::npos) continue;
        const auto doisPontos = c.nomeSimples.find(':');
        const std::string_view antes =
            doisPontos == std::string::npos ? std::string_view() : Apara(std::string_view(c.nomeSimples).substr(0, doisPontos));
        nome = antes.empty() ? c.nomeSimples : antes;
    }
    return nome;
}

std::string BuscaCertificadoServidorOFZ(const fs::path& pasta, std::string_view dominio) {
    try {
        return EscolheNomeServidorOFZ(LeCertificadosUsuario(pasta), dominio, std::chrono::system_clock::now());
    } catch (const ErroRepositorioCertificados&) {
        return "ERRO:ErroRepositorioCertificados";
    }
}

}  // namespace zot
