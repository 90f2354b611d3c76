/*
 * Checks the INI settings file and the regional-settings check. ArquivoConfiguracao reads sections
 * and keys from a file, returns the caller's default for a key that is missing, and writes changes
 * back on Grava. LeConfiguracoes turns the file into Configuracoes, using defaults for keys the
 * file lacks. VerificaConfiguracoesRegionais accepts only comma decimals, dot grouping and a
 * day/month/four-digit-year date with slashes.
 */
#include "app/Configuracao.h"
#include "app/ConfiguracoesRegionais.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

using namespace zot;
using zot::teste::PastaTemporaria;

TEST(ArquivoConfiguracao, LeValoresEPadroes) {
    PastaTemporaria pasta;
    // The file sets an authentication code under GERAL and a database password under BANCO, and
    // nothing else.
    const auto caminho = pasta.Arquivo("ZOT.INI", "[GERAL]\nREC_AUTENTICACAO=6173\n[BANCO]\nSENHA=outra\n");
    ArquivoConfiguracao ini(caminho);
    ASSERT_TRUE(ini.Existe());
    ASSERT_TRUE(ini.Carrega().ok());
    EXPECT_EQ(ini.Le("GERAL", "REC_AUTENTICACAO", kRecAutenticacaoPadrao), "6173");
    // A key absent from the file yields the default passed in, here empty.
    EXPECT_EQ(ini.Le("DEFAULT", "ULTIMA_PASTA", ""), "");

    const Configuracoes c = LeConfiguracoes(ini);
    // No user in the file, so the default user is filled in, while the password below comes from
    // the file.
    EXPECT_EQ(c.usuarioBanco, "SYSDBA");
    EXPECT_EQ(c.senhaBanco, "outra");
    EXPECT_EQ(c.dominioEmailOFZ, "ofz.gov.br");

    // Grava must follow Escreve for the change to reach disk; rereading through a second object
    // proves it did, and that the existing key survived.
    ini.Escreve("DEFAULT", "ULTIMA_PASTA", "/dados/recibos");
    ASSERT_TRUE(ini.Grava().ok());
    ArquivoConfiguracao relido(caminho);
    ASSERT_TRUE(relido.Carrega().ok());
    EXPECT_EQ(relido.Le("DEFAULT", "ULTIMA_PASTA", ""), "/dados/recibos");
    EXPECT_EQ(relido.Le("BANCO", "SENHA", ""), "outra");
}

TEST(ConfiguracoesRegionais, AceitaSoOPadraoBrasileiro) {
    struct Caso { const char* decimal; const char* milhar; const char* data; bool aceita; };
    // Only the first case is accepted; each other case breaks a single rule: separators swapped,
    // grouping missing, month first, wrong separator, or a one-digit day.
    const Caso casos[] = {
        {",", ".", "%d/%m/%Y", true},
        {".", ",", "%d/%m/%Y", false},
        {",", "", "%d/%m/%Y", false},
        {",", ".", "%m/%d/%y", false},
        {",", ".", "%d.%m.%Y", false},
        {",", ".", "%e/%m/%Y", false},  // one-digit day
        {",", ".", "%d-%m-%Y", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificaConfiguracoesRegionais(DeFormatoPosix(c.decimal, c.milhar, c.data)).ok(), c.aceita) << c.data;

    // The Portuguese "aaaa" year pattern is accepted directly.
    ConfiguracoesRegionais aaaa{",", ".", "/", "dd/MM/aaaa"};
    EXPECT_TRUE(VerificaConfiguracoesRegionais(aaaa).ok());
    const Resultado r = VerificaConfiguracoesRegionais(ConfiguracoesRegionais{".", ",", "/", "MM/dd/yy"});
    // The rejection message names the expected value of each setting rather than the wrong one
    // found.
    EXPECT_EQ(r.mensagem(),
              "As configurações regionais do Windows não estão configuradas corretamente.\n"
              "No Painel de Controle, ajuste as configurações para: \n"
              "Separador de data : / \n"
              "Formato de data abreviada : dd/MM/aaaa\n"
              "Separador de decimais : , \n"
              "Agrupamento de dígitos : .");
}
