#pragma once
// The envelope library as a foreign program sees it: loaded with dlopen, its
// functions taken by name. Every test loads it afresh and unloads it at the
// end, so the library's clean-up on unloading runs in every test too.
#include "PastaTemporaria.h"
#include "TreloEnv.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zot::teste {

class BibliotecaTreloEnv : public ::testing::Test {
public:
    void SetUp() override {
        biblioteca_ = dlopen(ZOT_TRELOENV_SO, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(biblioteca_, nullptr) << dlerror();
        Carrega(Abrir, "Abrir");
        Carrega(TemEnvelope, "TemEnvelope");
        Carrega(GetTamanhoEnvelope, "GetTamanhoEnvelope");
        Carrega(SalvarEnvelope, "SalvarEnvelope");
        Carrega(ObterEnvelope, "ObterEnvelope");
        Carrega(SetValor, "SetValor");
        Carrega(GetValor, "GetValor");
        Carrega(GetValorB64, "GetValorB64");
        Carrega(SetValorB64, "SetValorB64");
        Carrega(SetValorAdicional, "SetValorAdicional");
        Carrega(GetValorAdicional, "GetValorAdicional");
        Carrega(GetValoresAdicionais, "GetValoresAdicionais");
        Carrega(Limpar, "Limpar");
        Carrega(LimparTodos, "LimparTodos");
    }

    void TearDown() override {
        if (biblioteca_ != nullptr) dlclose(biblioteca_);
    }

    // The values zotvalid sets for a transmission file, all of them valid.
    static std::vector<std::pair<std::string, std::string>> ValoresCompletos() {
        return {
            {"controle_ofz", "1234567890"},
            {"certificavel", "1"},
            {"retificadora", "0"},
            {"sistema", "ZOT"},
            {"formulario", "1"},
            {"exercicio_gvx", "2015"},
            {"exercicio_arquivo", "2014"},
            {"versao_gvx", "322"},
            {"uf", "SP"},
            {"competencia_periodo", "3"},
            {"competencia_ano", "2014"},
            {"nome", "Empresa Exemplo Ltda"},
            {"nome_label", "Raz\xe3o Social"},  // Windows-1252, as zotvalid passes it
            {"ni", "11222333000181"},
            {"ni_tipo", "cnpj"},
            {"area_reservada", "Wk9U"},
            {"hash_arquivo", "kAFQmDzST7DWlj99KOF/cg=="},  // MD5 of "abc"
        };
    }

    // Opens the file's envelope and sets every value of ValoresCompletos.
    intptr_t AbreCompleto(const std::string& arquivo) {
        const intptr_t h = Abrir(1, arquivo.c_str());
        EXPECT_GT(h, 0);
        for (const auto& [chave, valor] : ValoresCompletos()) EXPECT_EQ(SetValor(h, chave.c_str(), valor.c_str()), 0);
        return h;
    }

    // The value of a key, or nothing when GetValor answers -8.
    std::optional<std::string> Valor(intptr_t h, const std::string& chave) {
        char buffer[1024];
        const int32_t r = GetValor(h, chave.c_str(), buffer, sizeof buffer);
        if (r == TRELOENV_CHAVE_AUSENTE) return std::nullopt;
        EXPECT_EQ(r, 0) << chave;
        return std::string(buffer);
    }

    static std::string LeArquivo(const std::filesystem::path& arquivo) {
        std::ifstream entrada(arquivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(entrada), {});
    }

    static void AcrescentaAoArquivo(const std::filesystem::path& arquivo, const std::string& bytes) {
        std::ofstream(arquivo, std::ios::binary | std::ios::app) << bytes;
    }

    // The envelope text sealed as the format says, computed here on its own:
    // the id is the base64 MD5 of the unsealed text.
    static std::string Sela(const std::string& texto) {
        unsigned char md5[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_Digest(texto.data(), texto.size(), md5, &n, EVP_md5(), nullptr);
        unsigned char b64[64];
        EVP_EncodeBlock(b64, md5, static_cast<int>(n));
        const std::string abertura = "<trelix versao=";
        EXPECT_EQ(texto.rfind(abertura, 0), 0u);
        return "<trelix id=\"" + std::string(reinterpret_cast<char*>(b64)) + "\" versao=" +
               texto.substr(abertura.size());
    }

    void* biblioteca_ = nullptr;
    PastaTemporaria pasta_;

    decltype(&::Abrir) Abrir = nullptr;
    decltype(&::TemEnvelope) TemEnvelope = nullptr;
    decltype(&::GetTamanhoEnvelope) GetTamanhoEnvelope = nullptr;
    decltype(&::SalvarEnvelope) SalvarEnvelope = nullptr;
    decltype(&::ObterEnvelope) ObterEnvelope = nullptr;
    decltype(&::SetValor) SetValor = nullptr;
    decltype(&::GetValor) GetValor = nullptr;
    decltype(&::GetValorB64) GetValorB64 = nullptr;
    decltype(&::SetValorB64) SetValorB64 = nullptr;
    decltype(&::SetValorAdicional) SetValorAdicional = nullptr;
    decltype(&::GetValorAdicional) GetValorAdicional = nullptr;
    decltype(&::GetValoresAdicionais) GetValoresAdicionais = nullptr;
    decltype(&::Limpar) Limpar = nullptr;
    decltype(&::LimparTodos) LimparTodos = nullptr;

private:
    template <typename F>
    void Carrega(F& funcao, const char* nome) {
        funcao = reinterpret_cast<F>(dlsym(biblioteca_, nome));
        ASSERT_NE(funcao, nullptr) << nome;
    }
};

}  // namespace zot::teste
