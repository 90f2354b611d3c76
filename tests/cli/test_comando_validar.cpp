// The command "validar" of the built program on the example files: every
// kind, text and JSON output, exit statuses.
#include "PastaTemporaria.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

struct Saida {
    int status = -1;
    std::string texto;
    std::string erros;
};

class ComandoValidar : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = pasta_.caminho() / "home";
        fs::copy(ZOT_HOME_CONSTRUIDA, home_, fs::copy_options::recursive);
    }

    Saida Roda(const std::string& argumentos) {
        const fs::path saida = pasta_.caminho() / "saida.txt", erros = pasta_.caminho() / "erros.txt";
        const std::string comando = "cd " ZOT_EXEMPLOS " && LC_ALL=pt_BR.UTF-8 ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(ZOT_PROGRAMA) + " --pasta " + home_.string() + " " + argumentos +
                                    " >" + saida.string() + " 2>" + erros.string() + " </dev/null";
        const int status = std::system(comando.c_str());
        Saida s;
        if (WIFEXITED(status)) s.status = WEXITSTATUS(status);
        s.texto = Le(saida);
        s.erros = Le(erros);
        return s;
    }

    static std::string Le(const fs::path& arquivo) {
        std::ifstream f(arquivo);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    bool TemporariosVazios() const { return fs::is_empty(home_ / "temp"); }

    PastaTemporaria pasta_;
    fs::path home_;
};

TEST_F(ComandoValidar, CadaTipoComSeuStatusDeSaida) {
    // The first NORVA file fills the company record (answer --sim); every
    // later run uses it.
    struct Caso {
        std::string argumentos;
        int status;
        std::string procurado;
    } casos[] = {
        {"--sim validar --tipo 'NORVA004$CTB' 1-norva/limpo/norva_004_CTB_2013.txt", 0, "I250"},
        {"validar --tipo 'NORVA004$CTBFPG' --mensagens 1-norva/com-erros/conteudo_ctbfpg.txt", 1,
         "| K300 | 88 | E | 6403 |"},
        {"validar --tipo 'AUTENTICA$ARQ' 0-autenticacao", 0, "Hash geral: "},
        {"--sim validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/limpo/tabelas/unidades.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301 --sem-movimento 202302",
         0, "sem movimento"},
        // The unit CXA of an item is not in the table of units of measure.
        {"validar --tipo 'NTX15$DOCFIS' --mensagens --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/com-erros/"
         "tabelas/participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/com-erros/tabelas/produtos.txt' "
         "--tabela 'NTX15$UNID=2-ntx15-documentos-fiscais/com-erros/tabelas/unidades.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/com-erros/202301",
         1, "| 6027 |"},
        {"validar --tipo 'PREVCOMPL$CSV' --mensagens --pasta-periodo 202302=8-previdencia-csv/com-erros/202302", 1,
         "| 3504 |"},
        {"validar --tipo 'PREVCOMPL$FIXO' --periodo 2012 --arquivo "
         "'PREVF$CTRB=9-previdencia-posicional/limpo/2012/contribuicoes.txt'",
         0, "Ano de 2012"},
        // Refusals: a file of another kind, an unknown type, a period without files.
        {"validar --tipo 'NORVA004$FPG' 1-norva/limpo/norva_004_CTB_2013.txt", 2, ""},
        {"validar --tipo 'NAO$EXISTE' x.txt", 2, ""},
        // Items without the table of units of measure they require.
        {"validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--periodo 202301 --arquivo 'NTX15$NFCB=2-ntx15-documentos-fiscais/limpo/202301/documentos.txt' "
         "--arquivo 'NTX15$NFIT=2-ntx15-documentos-fiscais/limpo/202301/itens.txt'",
         2, ""},
        // The same through a folder: the items cannot be placed, and the
        // period is refused naming the file instead of leaving it out.
        {"validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=2-ntx15-documentos-fiscais/limpo/tabelas/"
         "participantes.txt' --tabela 'NTX15$PROD=2-ntx15-documentos-fiscais/limpo/tabelas/produtos.txt' "
         "--pasta-periodo 202301=2-ntx15-documentos-fiscais/limpo/202301",
         2, ""},
        {"validar --tipo 'PREVCOMPL$CSV' --periodo 202301", 2, ""},
        // Without --sim and without a terminal the no-movement question gets No.
        {"validar --tipo 'PREVCOMPL$CSV' --sem-movimento 202301", 2, ""},
    };
    for (const auto& c : casos) {
        const Saida s = Roda(c.argumentos);
        EXPECT_EQ(s.status, c.status) << c.argumentos << "\n" << s.erros;
        if (!c.procurado.empty()) {
            EXPECT_NE(s.texto.find(c.procurado), std::string::npos) << c.argumentos << s.texto;
        }
        if (c.status == 2) {
            EXPECT_FALSE(s.erros.empty()) << c.argumentos;
        }
        if (c.argumentos.find("--pasta-periodo") != std::string::npos && c.status == 2) {
            EXPECT_NE(s.erros.find("202301/itens.txt\n\nNão é possível incluir agora um arquivo do tipo Itens"),
                      std::string::npos)
                << s.erros;
        }
        EXPECT_TRUE(TemporariosVazios()) << c.argumentos;
    }
}

TEST_F(ComandoValidar, JsonComResumosEMensagensEManter) {
    const Saida s = Roda("--sim validar --tipo 'NORVA004$CTBFPG' --formato json --mensagens --manter "
                         "1-norva/com-erros/conteudo_ctbfpg.txt");
    ASSERT_EQ(s.status, 1) << s.erros;
    const auto j = nlohmann::json::parse(s.texto);
    ASSERT_EQ(j["arquivos"].size(), 1u);
    EXPECT_EQ(j["arquivos"][0]["qtd_erros"], 7);
    EXPECT_EQ(j["arquivos"][0]["qtd_avisos"], 4);
    EXPECT_EQ(j["mensagens"].size(), 11u);
    EXPECT_EQ(j["mensagens"][0]["registro"], "I150");
    EXPECT_EQ(j["mensagens"][0]["linha"], 35);
    // Kept, and said where.
    const std::string base = j["arquivos"][0]["base_dados"];
    EXPECT_TRUE(fs::exists(base));
    EXPECT_NE(s.erros.find(base), std::string::npos);
}

}  // namespace
}  // namespace zot::teste
