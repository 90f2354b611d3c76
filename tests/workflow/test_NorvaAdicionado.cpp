// NORVA files joining the file list: the structural test, the version and
// periodicity of the type, and the company record filled from the first
// file or refused for a later file of another company.
#include "ApoioFluxo.h"
#include "app/ArquivoJson.h"

#include <filesystem>
#include <map>

using namespace zot;
using namespace zot::teste;
namespace fs = std::filesystem;

namespace {

// Fields of the records the files below use, as the rules database counts them.
const std::map<std::string, int> kCampos = {
    {"0000", 17}, {"0001", 2}, {"0050", 2}, {"0990", 2}, {"I001", 2}, {"I050", 3}, {"I250", 3}, {"I990", 2},
    {"K001", 2},  {"K990", 2}, {"L001", 2}, {"L990", 2}, {"9001", 2}, {"9900", 2}, {"9990", 2}, {"9999", 1}};

// A bookkeeping file (block I with data) of this establishment and period.
std::string Norva(const std::string& cnpj, const std::string& inicio = "01012013", const std::string& fim = "31122013",
                  const std::string& versao = "003", const std::string& nome = "OUTRA EMPRESA SA") {
    // In the 0000 record, the name, CNPJ, UF "RJ", start and end dates (DDMMYYYY) and version sit
    // at fixed positions. The 9900 lines give each record's count, and 9999 gives 32, which equals
    // the file's line count and the QTD_LINHAS checked below.
    return "0000|" + nome + "|" + cnpj + "||111111111118||RJ|||||1|" + inicio + "|" + fim + "|" + versao +
           "|A|B|\r\n"
           "0001|0|\r\n0050|CONTADOR|\r\n0990|4|\r\n"
           "I001|0|\r\nI050|1.1|Caixa|\r\nI250|1|100,00|\r\nI250|2|200,00|\r\nI990|5|\r\n"
           "K001|1|\r\nK990|2|\r\nL001|1|\r\nL990|2|\r\n"
           "9001|0|\r\n9900|0000|1\r\n9900|0001|1\r\n9900|0050|1\r\n9900|0990|1\r\n9900|I001|1\r\n"
           "9900|I050|1\r\n9900|I250|2\r\n9900|I990|1\r\n9900|K001|1\r\n9900|K990|1\r\n9900|L001|1\r\n"
           "9900|L990|1\r\n9900|9001|1\r\n9900|9900|16\r\n9900|9990|1\r\n9900|9999|1\r\n9990|19|\r\n9999|32\r\n";
}

class NorvaAdicionadoTeste : public FluxoTeste {
protected:
    // Adds two types on top of the fixture's data: a monthly type at version 003 and an annual
    // type at version 004. The refusal cases use these.
    std::string ConteudoAdicional() override {
        std::string sql = R"(
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, PERIODICIDADE, NORVA_INFO_CTB, NORVA_INFO_FPG,
                       NORVA_INFO_OP, DISPONIBILIDADE, ORDEM)
  VALUES ('NORM$003', 'Escrituração', 'Mensal versão 003', '1', 'M', 'S', 'N', 'N', '1', 8);
INSERT INTO CFG_TIPOS (ID_TIPO, GRUPO, DESCRICAO, TIPO_VALIDACAO, PERIODICIDADE, NORVA_INFO_CTB, NORVA_INFO_FPG,
                       NORVA_INFO_OP, DISPONIBILIDADE, ORDEM)
  VALUES ('NORV$004', 'Escrituração', 'Contábil versão 004', '1', 'A', 'S', 'N', 'N', '1', 9);
)";
        // Adds one field row per counted field of each record under the "NORVA$003$" prefix, named
        // C1 to Cn. For example, "0000" gets C1 to C17, matching the kCampos count.
        for (const auto& [codigo, quantidade] : kCampos)
            for (int ordem = 1; ordem <= quantidade; ++ordem)
                sql += "INSERT INTO CFG_CAMPOS (ID_REGISTRO, ID_CAMPO, ORDEM) VALUES ('NORVA$003$" + codigo + "', 'C" +
                       std::to_string(ordem) + "', " + std::to_string(ordem) + ");\n";
        return sql;
    }

    void SetUp() override {
        FluxoTeste::SetUp();
        // Stands in for the identification window. It records every record it is shown and checks
        // that editing is complete. If salvaIdentificacao_ is false it cancels; otherwise it fills
        // in the contact and saves.
        janela().janelas.identificacaoEmpresa = [this](Empresa& registro, bool completa) {
            EXPECT_TRUE(completa);
            editados_.push_back(registro);
            if (!salvaIdentificacao_) return false;
            registro.Contato_Nome = "JOSÉ";
            registro.Contato_Cpf = "52998224725";
            return true;
        };
    }

    ListaArquivos& lista() { return janela().cdsArqSelecionados(); }

    bool salvaIdentificacao_ = true;
    std::vector<Empresa> editados_;
};

}  // namespace

// Per the 0000 record, a file of the configured company enters with no question and no message.
TEST_F(NorvaAdicionadoTeste, ArquivoDaEmpresaEntraNaLista) {
    ASSERT_TRUE(janela().Avanca("NORV$003"));
    const fs::path arquivo = Arquivo("ctb.txt", Norva("11222333000181"));
    ui_.arquivosEscolhidos.push_back({arquivo});
    janela().cxBtTabelasClick(false);
    ASSERT_TRUE(ui_.mensagens.empty()) << testing::PrintToString(ui_.mensagens);
    EXPECT_TRUE(ui_.perguntas.empty());
    // The key uses the file's own period span from the 0000 record, followed by the first sequence
    // number.
    const LinhaArquivo* linha = lista().Localiza("20130101-20131231$000000001");
    ASSERT_NE(linha, nullptr);
    // The description appends the period in dd/mm/yy form.
    EXPECT_EQ(linha->DESCRICAO, arquivo.string() + " (01/01/13 - 31/12/13)");
    EXPECT_EQ(linha->ID_REGISTRO, "NORVA$003");
    EXPECT_EQ(linha->CONTEUDO, "CTB");
    EXPECT_EQ(linha->IMAGE_INDEX, 5);
    EXPECT_EQ(linha->QTD_LINHAS, 32);
    EXPECT_EQ(linha->ID_PAI, "NORV$003");
    EXPECT_EQ(linha->ID_ARQUIVO, 1);
    EXPECT_EQ(ui_.status.front(), "Verificando arquivo " + arquivo.string());

    // Another establishment of the same company; the same period gets the next sequence.
    EXPECT_EQ(janela().AdicionaListaDeArquivos({Arquivo("filial.txt", Norva("11222333000262"))}), 1);
    EXPECT_NE(lista().Localiza("20130101-20131231$000000002"), nullptr);
    // No identification window was opened for either establishment.
    EXPECT_TRUE(editados_.empty());
}

TEST_F(NorvaAdicionadoTeste, ArquivosRecusados) {
    struct Caso {
        const char* tipo;
        std::string conteudo;
        std::string mensagem;  // after the path and a blank line
    };
    // Refusal cases: version 003 under a type expecting 004; a year-long file under the monthly
    // type; a span crossing from December to January under the annual type; and text with no valid
    // 0000 line.
    const Caso casos[] = {
        {"NORV$004", Norva("11222333000181"), "A versão do arquivo (003) é diferente da versão esperada (004)!"},
        {"NORM$003", Norva("11222333000181"),
         "A periodicidade exigida para o tipo de arquivo selecionado é MENSAL.  Neste caso, o período inicial e "
         "final\ndas informações, apresentado no registro 0000, deve estar compreendido no mesmo mês/ano!"},
        {"NORV$003", Norva("11222333000181", "01122012", "31012013"),
         "A periodicidade exigida para o tipo de arquivo selecionado é ANUAL.  Neste caso, o período inicial e "
         "final\ndas informações, apresentado no registro 0000, deve estar compreendido no mesmo ano!"},
        {"NORV$003", "texto qualquer\r\n",
         "Arquivo não está no padrão NORVA ou a primeira linha de identificação é inválida!"},
    };
    for (const auto& c : casos) {
        // Each case starts a new validation, so the list is back to just the root before the type
        // is chosen.
        janela().cxBtNovaValidacaoClick();
        ASSERT_TRUE(janela().Avanca(c.tipo));
        ui_.mensagens.clear();
        const fs::path arquivo = Arquivo("recusado.txt", c.conteudo);
        EXPECT_EQ(janela().AdicionaListaDeArquivos({arquivo}), 0) << c.tipo;
        // Each refusal gives exactly one message: the path, a blank line, then the reason. The
        // file is not added, so only the root stays.
        EXPECT_EQ(ui_.mensagens, std::vector<std::string>{arquivo.string() + "\n\n" + c.mensagem}) << c.tipo;
        EXPECT_EQ(lista().Quantidade(), 1u);
    }
    // A file that cannot be read says so.
    const fs::path ausente = pasta_.caminho() / "nao-existe.txt";
    EXPECT_EQ(janela().AdicionaListaDeArquivos({ausente}), 0);
    // An unreadable path is refused with its own message in the same path-and-blank-line form.
    EXPECT_EQ(ui_.mensagens.back(), ausente.string() + "\n\nNão foi possível localizar o arquivo");
}

TEST_F(NorvaAdicionadoTeste, PrimeiroArquivoDeOutraEmpresaPreencheAEmpresa) {
    ASSERT_TRUE(janela().Avanca("NORV$003"));
    const fs::path arquivo = Arquivo("outra.txt", Norva("11444777000161"));
    const std::string pergunta =
        "Atualizar os dados de Identificação da Empresa com os dados existentes no arquivo?\n"
        "CNPJ: 11444777000161\nRazão: OUTRA EMPRESA SA";

    // No: the file stays out, nothing is opened.
    ui_.respostas = {false};
    // The answer is No, so the file is refused and the identification window is never opened.
    EXPECT_EQ(janela().AdicionaListaDeArquivos({arquivo}), 0);
    EXPECT_EQ(ui_.perguntas, std::vector<std::string>{pergunta});
    EXPECT_TRUE(editados_.empty());

    // Yes, then cancelled in the identification window: the company stays.
    salvaIdentificacao_ = false;
    // This time there is no scripted answer left, so the window opens and then cancels. The file
    // is still refused and the configured company is unchanged.
    EXPECT_EQ(janela().AdicionaListaDeArquivos({arquivo}), 0);
    ASSERT_EQ(editados_.size(), 1u);
    EXPECT_EQ(editados_[0].CNPJ, "11444777000161");
    EXPECT_EQ(editados_[0].Nome, "OUTRA EMPRESA SA");
    EXPECT_EQ(editados_[0].UF, "RJ");
    // The window gets a new record built from the file's CNPJ, name and UF, not the old record
    // edited, so the contact fields are empty.
    EXPECT_EQ(editados_[0].Contato_Nome, "");  // another company: a new record
    EXPECT_EQ(empresa_->CNPJ, "11222333000181");

    // Yes and saved: the record is replaced and written; the file goes in.
    salvaIdentificacao_ = true;
    // With the window saving, the record is replaced by the edited one, contact included, and the
    // file is accepted.
    EXPECT_EQ(janela().AdicionaListaDeArquivos({arquivo}), 1);
    EXPECT_EQ(empresa_->CNPJ, "11444777000161");
    EXPECT_EQ(empresa_->Contato_Nome, "JOSÉ");
    // Reloads the company file from disk to confirm the new CNPJ was written and not just changed
    // in memory.
    std::optional<Empresa> gravada;
    ASSERT_TRUE(ArquivoEmpresa(caminhos_.empresa).Carrega(gravada).ok());
    EXPECT_EQ(gravada->CNPJ, "11444777000161");

    // A later file of the first company is refused.
    ui_.mensagens.clear();
    const fs::path primeira = Arquivo("primeira.txt", Norva("11222333000181"));
    EXPECT_EQ(janela().AdicionaListaDeArquivos({primeira}), 0);
    // Now that the company has changed, a file with the former CNPJ is refused. This message has a
    // single newline after the path, not a blank line.
    EXPECT_EQ(ui_.mensagens, std::vector<std::string>{primeira.string() +
                                                      "\nO Cnpj existente no arquivo (11222333000181) é diferente do "
                                                      "CNPJ configurado no arquivo de identificação!"});
}

TEST_F(NorvaAdicionadoTeste, EdicaoDaEmpresaDepoisDosArquivos) {
    ASSERT_TRUE(janela().Avanca("NORV$003"));
    // Before any file is added, editing is complete, as the fixture's handler asserts, and no
    // warning appears.
    janela().cxDBButtonEdit1PropertiesButtonClick();  // no file yet: full editing
    EXPECT_TRUE(ui_.mensagens.empty());
    ASSERT_EQ(janela().AdicionaListaDeArquivos({Arquivo("ctb.txt", Norva("11222333000181"))}), 1);

    // Once a file is in the list, the window is opened in restricted mode.
    janela().janelas.identificacaoEmpresa = [](Empresa& registro, bool completa) {
        EXPECT_FALSE(completa);
        registro.CNPJ = "11444777000161";  // a closed field: kept as it was
        registro.Contato_Telefones = "(11) 5555-0000";
        return true;
    };
    janela().cxDBButtonEdit1PropertiesButtonClick();
    EXPECT_EQ(ui_.mensagens.back(),
              "Após adicionar arquivo(s) não é possível modificar alguns campos, tais como Cnpj, Razão, etc.\n"
              "Caso seja necessário, efetue as alterações antes de adicionar os arquivos");
    // The CNPJ change made in the window is discarded, while the telephone change is kept.
    EXPECT_EQ(empresa_->CNPJ, "11222333000181");
    EXPECT_EQ(empresa_->Contato_Telefones, "(11) 5555-0000");
}
