#pragma once
// The configuration file ZOT.INI and the settings read from it.
//
// Keys written by the program: GERAL/REC_AUTENTICACAO, GERAL/CLASSE_CAPICOM,
// DEFAULT/ULTIMA_PASTA. Keys only read, with their defaults (a missing key
// is never written back):
//   BANCO/USUARIO ("SYSDBA"), BANCO/SENHA ("vulpecrow")   database login
//   BANCO/BIBLIOTECA_CLIENTE ("libfbclient.so.2")           Firebird client library
//   CERTIFICADOS/PASTA (~/.local/share/zot/certificados)    the user's certificates
//   CERTIFICADOS/DOMINIO_EMAIL ("ofz.gov.br")               the authority's e-mail domain
#include "common/Resultado.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zot {

inline constexpr const char* kRecAutenticacaoPadrao = "1000";
inline constexpr const char* kRecAutenticacaoOFZ = "6173";

class ArquivoConfiguracao {
public:
    explicit ArquivoConfiguracao(std::filesystem::path arquivo);
    ~ArquivoConfiguracao();

    bool Existe() const;
    // Reads the file again (keys missing from it give their defaults).
    Resultado Carrega();
    // Writes the file; creates it when missing.
    Resultado Grava() const;

    std::string Le(const std::string& secao, const std::string& chave, const std::string& padrao) const;
    void Escreve(const std::string& secao, const std::string& chave, const std::string& valor);

private:
    struct Impl;
    std::filesystem::path arquivo_;
    std::unique_ptr<Impl> impl_;
};

// Settings that are not part of the authority's configuration keys.
struct Configuracoes {
    std::string usuarioBanco = "SYSDBA";
    std::string senhaBanco = "vulpecrow";  // never shown, logged or traced
    std::string bibliotecaCliente = "libfbclient.so.2";
    std::filesystem::path pastaCertificados;
    std::string dominioEmailOFZ = "ofz.gov.br";
};

Configuracoes LeConfiguracoes(const ArquivoConfiguracao& ini);

}  // namespace zot
