#pragma once
// What the tests of the shipped rules share: the rules database the build
// made, copied into a temporary folder and read in one read-only
// transaction, as the program reads it; the model databases stored in it;
// queries whose rows come back as texts.
#include "ApoioBanco.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot::teste {

// Rows of a query, the columns of each row as texts joined by " " (NULL
// reads as an empty text). Columns must be texts or integers: a query
// concatenates decimal values into a text to compare them exactly.
inline std::vector<std::string> Linhas(Transacao& transacao, std::string_view sql) {
    std::vector<std::string> linhas;
    Comando consulta(transacao);
    auto preparado = consulta.Prepara(sql);
    EXPECT_TRUE(Ok(preparado)) << sql;
    if (!preparado) return linhas;
    auto executado = consulta.Executa();
    EXPECT_TRUE(Ok(executado)) << sql;
    if (!executado) return linhas;
    for (;;) {
        auto proxima = consulta.Proxima();
        EXPECT_TRUE(Ok(proxima)) << sql;
        if (!proxima || !proxima.valor()) break;
        std::string linha;
        for (std::size_t i = 0; i < consulta.NumeroColunas(); ++i) linha += (i ? " " : "") + consulta.Coluna(i).Texto();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// The first column of the first row of a query that counts.
inline std::int64_t Conta(Transacao& transacao, std::string_view sql) {
    const std::vector<std::string> linhas = Linhas(transacao, sql);
    return linhas.empty() ? -1 : std::stoll(linhas.front());
}

class RegrasConstruidas : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path construido = std::filesystem::path(ZOT_HOME_CONSTRUIDA) / "regras30.dat";
        ASSERT_TRUE(std::filesystem::exists(construido)) << construido;
        std::filesystem::copy_file(construido, pasta_.caminho() / "regras30.dat");
        auto conectada = Conexao::Conecta(ParametrosDe(pasta_.caminho() / "regras30.dat"));
        ASSERT_TRUE(Ok(conectada));
        conexao_.emplace(std::move(conectada.valor()));
        regras_.emplace(*conexao_, kTransacaoLeitura);
        ASSERT_TRUE(Ok(regras_->Inicia()));
    }

    Transacao& regras() { return *regras_; }

    // The model databases of the types (BASE_MODELO), in name order.
    std::vector<std::string> ModelosEmUso() {
        return Linhas(regras(), "SELECT DISTINCT BASE_MODELO FROM CFG_TIPOS WHERE BASE_MODELO > '' ORDER BY 1");
    }

    // Writes the file image of a model database (TAB_BASES.CONTEUDO) into the
    // temporary folder, as the preparation of a validation does, and returns
    // its path; an empty path when there is none.
    std::filesystem::path ExtraiModelo(const std::string& codigo) {
        Comando consulta(regras());
        if (!Ok(consulta.Prepara("SELECT CONTEUDO FROM TAB_BASES WHERE CODIGO = :CODIGO"))) return {};
        consulta.Parametro("CODIGO").DefineTexto(codigo);
        EXPECT_TRUE(Ok(consulta.Executa()));
        auto linha = consulta.Proxima();
        if (!linha || !linha.valor()) return {};
        auto imagem = consulta.Coluna("CONTEUDO").LeBlob();
        if (!Ok(imagem) || imagem->empty()) return {};
        return pasta_.Arquivo(codigo + ".fdb", imagem.valor());
    }

    PastaTemporaria pasta_;
    std::optional<Conexao> conexao_;
    std::optional<Transacao> regras_;
};

}  // namespace zot::teste
