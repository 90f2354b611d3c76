#pragma once
// What the database tests share: a fresh database in a temporary folder and
// an assertion that shows the engine's text when an operation fails.
#include "db/Comando.h"
#include "db/Conexao.h"
#include "PastaTemporaria.h"
#include "db/Script.h"
#include "db/Transacao.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zot::teste {

template <class R>
::testing::AssertionResult Ok(const R& resultado) {
    if (resultado.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << resultado.erro().texto;
}

inline ParametrosConexao ParametrosDe(const std::filesystem::path& banco) {
    ParametrosConexao parametros;
    parametros.banco = banco.string();
    parametros.usuario = "SYSDBA";
    parametros.senha = "senha-de-teste";
    return parametros;
}

// A test with its own new database (default character set WIN1252), connected.
class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        parametros_ = ParametrosDe(pasta_.caminho() / "teste.fdb");
        auto criada = Conexao::CriaBanco(parametros_);
        ASSERT_TRUE(Ok(criada));
        conexao_.emplace(std::move(criada.valor()));
    }

    Conexao& conexao() { return *conexao_; }

    // Runs a script (tables, procedures, rows) on the test database.
    void Prepara(std::string_view script) { ASSERT_TRUE(Ok(ExecutaScript(conexao(), script))); }

    PastaTemporaria pasta_;
    ParametrosConexao parametros_;
    std::optional<Conexao> conexao_;
};

}  // namespace zot::teste
