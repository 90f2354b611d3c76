#include "app/Configuracao.h"

// ZOT.INI is UTF-8 text, as everything the program holds: no conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cstdlib>

namespace zot {

namespace fs = std::filesystem;

struct ArquivoConfiguracao::Impl {
    CSimpleIniA ini{/*unicode*/ true, /*multiKey*/ false, /*multiLine*/ false};
};

ArquivoConfiguracao::ArquivoConfiguracao(fs::path arquivo)
    : arquivo_(std::move(arquivo)), impl_(std::make_unique<Impl>()) {}

ArquivoConfiguracao::~ArquivoConfiguracao() = default;

bool ArquivoConfiguracao::Existe() const {
    std::error_code erro;
    return fs::is_regular_file(arquivo_, erro);
}

Resultado ArquivoConfiguracao::Carrega() {
    impl_->ini.Reset();
    if (impl_->ini.LoadFile(arquivo_.c_str()) < 0)
        return Resultado::Falha("Não foi possível ler o arquivo de configuração " + arquivo_.string());
    return Resultado::Sucesso();
}

Resultado ArquivoConfiguracao::Grava() const {
    if (impl_->ini.SaveFile(arquivo_.c_str(), false) < 0)
        return Resultado::Falha("Não foi possível gravar o arquivo de configuração " + arquivo_.string());
    return Resultado::Sucesso();
}

std::string ArquivoConfiguracao::Le(const std::string& secao, const std::string& chave,
                                    const std::string& padrao) const {
    const char* valor = impl_->ini.GetValue(secao.c_str(), chave.c_str(), nullptr);
    return valor ? valor : padrao;
}

void ArquivoConfiguracao::Escreve(const std::string& secao, const std::string& chave, const std::string& valor) {
    impl_->ini.SetValue(secao.c_str(), chave.c_str(), valor.c_str());
}

Configuracoes LeConfiguracoes(const ArquivoConfiguracao& ini) {
    Configuracoes c;
    c.usuarioBanco = ini.Le("BANCO", "USUARIO", c.usuarioBanco);
    c.senhaBanco = ini.Le("BANCO", "SENHA", c.senhaBanco);
    c.bibliotecaCliente = ini.Le("BANCO", "BIBLIOTECA_CLIENTE", c.bibliotecaCliente);
    fs::path padrao;
    if (const char* dados = std::getenv("XDG_DATA_HOME"); dados && *dados) padrao = fs::path(dados) / "zot/certificados";
    else if (const char* casa = std::getenv("HOME"); casa && *casa) padrao = fs::path(casa) / ".local/share/zot/certificados";
    c.pastaCertificados = ini.Le("CERTIFICADOS", "PASTA", padrao.string());
    c.dominioEmailOFZ = ini.Le("CERTIFICADOS", "DOMINIO_EMAIL", c.dominioEmailOFZ);
    return c;
}

}  // namespace zot
