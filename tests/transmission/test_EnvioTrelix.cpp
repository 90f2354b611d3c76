// "Transmissão de Arquivos" without its window, over the stand-in
// transmission program installed into the test's folder.
#include "DeclaracaoTeste.h"
#include "InteracaoRoteirizada.h"
#include "transmission/ProgramaTrelix.h"
#include "transmission/UnitEnvioTrelix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace zot::teste {
namespace {

namespace fs = std::filesystem;

// Tests the transmission screen's logic with no window: TFormEnvioTrelix is built over an
// InteracaoRoteirizada that records each message in mensagens, and over a temporary folder holding
// Trelix/Gravadas and Trelix/Transmitidas. Declarations are written with EscreveDeclaracao,
// listed, sent through the Trelix that TrelixInstalado sets up in the folder, moved with their
// receipts into Transmitidas, and their receipts checked and printed. LinhasRecibo and
// ReescreveRecibo let tests alter a receipt's text while rechaining its line controls, so only the
// intended check fails. kNome is the base name the default declaration gets.
const std::string kNome = "12345678000195-ZOT-01-202301-ORIGI";

// The receipt's lines without line ends.
std::vector<std::string> LinhasRecibo(const fs::path& recibo) {
    std::vector<std::string> linhas;
    std::ifstream entrada(recibo, std::ios::binary);
    // getline drops the LF and substr drops the last character, the CR of a CR LF line; an empty
    // line stays empty because size() - 1 wraps to npos.
    for (std::string l; std::getline(entrada, l);) linhas.push_back(l.substr(0, l.size() - 1));
    return linhas;
}

// Rewrites a receipt after `muda` changed its lines' texts (controls
// excluded), each control chained again, so only what was changed differs.
void ReescreveRecibo(const fs::path& recibo, const std::function<void(std::vector<std::string>&)>& muda) {
    auto linhas = LinhasRecibo(recibo);
    // The last 10 characters of each line are its control and are cut off before muda sees the
    // text.
    for (auto& l : linhas) l.resize(l.size() - 10);
    muda(linhas);
    std::string texto, controle = "0";
    for (const auto& l : linhas) {
        controle = CRC32Encadeado(l, controle);
        texto += l + controle + "\r\n";
    }
    // The temporary stream truncates the receipt and writes the CR LF text in binary.
    std::ofstream(recibo, std::ios::binary) << texto;
}

class EnvioTrelix : public ::testing::Test {
protected:
    fs::path Gravadas() const { return pasta_.caminho() / "Trelix/Gravadas"; }
    fs::path Transmitidas() const { return pasta_.caminho() / "Trelix/Transmitidas"; }

    PastaTemporaria pasta_;
    InteracaoRoteirizada ui_;
    // Members are built in declaration order, so pasta_ exists before Gravadas() and
    // Transmitidas() are called here; janela_ must stay declared after pasta_ and ui_.
    TFormEnvioTrelix janela_{ui_, {Gravadas(), Transmitidas(), ""}};
};

TEST_F(EnvioTrelix, SemOProgramaDeTransmissaoDizComoInstalar) {
    const fs::path configuracao = pasta_.caminho() / "config";
    // With XDG_CONFIG_HOME set, the default lookup tries that folder's tre-lo.ini first and
    // /etc/tre-lo.ini next; an explicit path is the only place tried.
    setenv("XDG_CONFIG_HOME", configuracao.c_str(), 1);
    EXPECT_EQ(LocaisRegistroTrelix(""),
              (std::vector<fs::path>{configuracao / "tre-lo.ini", "/etc/tre-lo.ini"}));
    EXPECT_EQ(LocaisRegistroTrelix("/outro/trelo.ini"), (std::vector<fs::path>{"/outro/trelo.ini"}));

    // Without a record, FormShow fails and shows exactly one message, the same text MensagemTrelix
    // returns.
    EXPECT_FALSE(janela_.FormShow());
    ASSERT_EQ(ui_.mensagens.size(), 1u);
    const std::string& texto = ui_.mensagens[0];
    EXPECT_EQ(texto, janela_.MensagemTrelix());
    EXPECT_EQ(texto.rfind("A transmissão  do  arquivo  via Internet deve ser  feita  com a utilização da versão "
                          "atualizada do programa Trelix.",
                          0),
              0u);
    EXPECT_NE(texto.find("O registro de instalação do Trelix não foi encontrado (" + configuracao.string() +
                         "/tre-lo.ini, /etc/tre-lo.ini)."),
              std::string::npos);
    EXPECT_NE(texto.find("\nPara  ter  acesso  à  página  da  OFZ  na Internet e buscar a cópia do programa Trelix "
                         "(download) clicar aqui: https://www.ofz.gov.br/trelix\nUtilizar a função Transmissão via "
                         "Internet do menu Documentos para  enviar"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("platform/korvo21/instala.sh"), std::string::npos);

    // A front end with a message window of its own: the window instead of
    // the message box.
    std::vector<std::string> faltas;
    // With MostraMsgTrelix set, the missing-install error goes to the hook and the message count
    // stays at 1.
    janela_.MostraMsgTrelix = [&faltas](const InstalacaoTrelix& i) { faltas.push_back(i.erro); };
    EXPECT_FALSE(janela_.FormShow());
    EXPECT_EQ(ui_.mensagens.size(), 1u);
    EXPECT_EQ(faltas, (std::vector<std::string>{"O registro de instalação do Trelix não foi encontrado (" +
                                                configuracao.string() + "/tre-lo.ini, /etc/tre-lo.ini)."}));

    // A record naming a folder without the library.
    std::filesystem::create_directories(configuracao);
    // The record now exists but points at a folder without libkorvo21.so, which
    // ConfiguraParametrosTrelix reports with the file, section and key.
    std::ofstream(configuracao / "tre-lo.ini") << "[Tre-Lo]\nPath=/nao/existe\n";
    EXPECT_EQ(ConfiguraParametrosTrelix("").erro,
              "A biblioteca /nao/existe/libkorvo21.so indicada em " + (configuracao / "tre-lo.ini").string() +
                  " (seção Tre-Lo, chave Path) não foi encontrada.");
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(EnvioTrelix, EnviaMoveParaTransmitidasEEmiteORecibo) {
    TrelixInstalado trelix(pasta_.caminho());
    EscreveDeclaracao(Gravadas(), {});
    // The current directory is saved to show that sending leaves it as it was.
    const fs::path atual = fs::current_path();

    ASSERT_TRUE(janela_.FormShow()) << janela_.MensagemTrelix();
    ASSERT_EQ(janela_.cdsNaoEnviados().size(), 1u);
    const LinhaArquivoTrelix& linha = janela_.cdsNaoEnviados()[0];
    EXPECT_EQ(TextoCnpjTrelix(linha.Cnpj), "12.345.678/0001-95");
    EXPECT_EQ(TextoPeriodoTrelix(linha.Periodo), "01/2023");
    EXPECT_EQ(TextoConteudoTrelix(linha.Conteudo), "Doc. Fiscais QUALTO");
    EXPECT_EQ(TextoOrigRetif(linha.Orig_ou_Retif), "O");
    EXPECT_EQ(TextoDataHoraTrelix(linha.DataHora), "15/02/2023  10:30:00");
    EXPECT_EQ(linha.Nome_Arquivo, kNome + ".dec");

    // Sending index 0 must succeed, empty the list and Gravadas, and leave the .dec and its .REC
    // receipt in Transmitidas.
    ASSERT_TRUE(janela_.btnEnviarClick(0)) << testing::PrintToString(ui_.mensagens);
    EXPECT_NE(ui_.mensagens.back().find("recebido com sucesso"), std::string::npos) << ui_.mensagens.back();
    EXPECT_TRUE(janela_.cdsNaoEnviados().empty());
    EXPECT_TRUE(fs::is_empty(Gravadas()));
    EXPECT_TRUE(fs::is_regular_file(Transmitidas() / (kNome + ".dec")));
    EXPECT_TRUE(fs::is_regular_file(Transmitidas() / (kNome + ".REC")));
    EXPECT_EQ(fs::current_path(), atual);

    // The receipt tab opens on Transmitidas, the default receipts folder, because the list was
    // read from Gravadas.
    janela_.AtivaAbaRecibo();
    EXPECT_EQ(janela_.PastaRecibo(), Transmitidas());
    EXPECT_TRUE(janela_.PastaReciboPadrao());
    ASSERT_EQ(janela_.cdsEnviados().size(), 1u);
    ASSERT_TRUE(janela_.cdsEnviados()[0].DataHora.has_value());
    const auto recibo = janela_.btnReciboClick(0);
    ASSERT_TRUE(recibo.has_value()) << testing::PrintToString(ui_.mensagens);
    const DocumentoRelatorio* documento = &recibo->documento;
    EXPECT_EQ(documento->titulo, "Recibo de Transmissão de Arquivo Digital");
    EXPECT_EQ(documento->subtitulo, "Documentos Fiscais - ORIGINAL - COM MOVIMENTO");
    EXPECT_EQ(documento->tabela.linhas.size(), 31u);
    EXPECT_EQ(documento->tabela.linhas[0].celulas[1], "Notas fiscais - cabeçalho");
    EXPECT_EQ(documento->blocos[0].campos[0].valor, "12.345.678/0001-95");
    EXPECT_EQ(recibo->parametros.Valor("TRANSMISSAO_RECIBO").size(), 34u);  // 26 digits and 8 dots
    EXPECT_EQ(documento->blocos[3].campos[1].valor, recibo->parametros.Valor("TRANSMISSAO_RECIBO"));
}

TEST_F(EnvioTrelix, ListaDeArquivosSemRecibosEMaisRecentesPrimeiro) {
    const fs::path outra = pasta_.caminho() / "outra";
    // nova's geracao is a month after antiga's, so the newest-first list must put it first.
    DadosDeclaracaoTeste antiga, nova, transmitida;
    antiga.periodo = "202301";
    antiga.geracao = "01022023080000";
    nova.periodo = "202302";
    nova.geracao = "01032023080000";
    transmitida.periodo = "202303";
    EscreveDeclaracao(outra, antiga);
    const auto arquivoNovo = EscreveDeclaracao(outra, nova);
    const auto arquivoTransmitido = EscreveDeclaracao(outra, transmitida);
    // Extensions in another case: ".DEC" is listed, "x.rec" is the receipt of "x.dec".
    fs::rename(arquivoNovo, outra / "12345678000195-ZOT-01-202302-ORIGI.DEC");
    std::ofstream(outra / "12345678000195-ZOT-01-202303-ORIGI.rec") << "recibo";

    // The .rec for 202303 marks it as sent, so only the other two are listed, and no message is
    // shown while some file remains.
    janela_.SelecionaArquivosNaoEnviados(outra);
    ASSERT_EQ(janela_.cdsNaoEnviados().size(), 2u);
    EXPECT_EQ(janela_.cdsNaoEnviados()[0].Nome_Arquivo, "12345678000195-ZOT-01-202302-ORIGI.DEC");
    EXPECT_EQ(janela_.cdsNaoEnviados()[1].Nome_Arquivo, "12345678000195-ZOT-01-202301-ORIGI.dec");
    EXPECT_TRUE(ui_.mensagens.empty());
    // The receipts then come from the same folder.
    janela_.AtivaAbaRecibo();
    // After listing another folder, receipts are looked for there, and PastaReciboPadrao reports
    // it is not the default.
    EXPECT_EQ(janela_.PastaRecibo(), outra);
    EXPECT_FALSE(janela_.PastaReciboPadrao());
    ui_.mensagens.clear();

    fs::remove(outra / "12345678000195-ZOT-01-202302-ORIGI.DEC");
    fs::remove(outra / "12345678000195-ZOT-01-202301-ORIGI.dec");
    janela_.SelecionaArquivosNaoEnviados(outra);
    // With only the already-sent file left, the list is empty and a single message says so.
    EXPECT_TRUE(janela_.cdsNaoEnviados().empty());
    EXPECT_EQ(ui_.mensagens, (std::vector<std::string>{
                                 "Todos os arquivos (.DEC) existentes na pasta já foram transmitidos!"}));

    // A file whose identification line does not read is told and left out.
    std::ofstream(arquivoTransmitido, std::ios::binary | std::ios::trunc) << "1000322\r\n";
    fs::remove(outra / "12345678000195-ZOT-01-202303-ORIGI.rec");
    ui_.mensagens.clear();
    janela_.SelecionaArquivosNaoEnviados(outra);
    ASSERT_EQ(ui_.mensagens.size(), 2u);
    EXPECT_EQ(ui_.mensagens[0].rfind(arquivoTransmitido.string() + "\n\nErro na identificac", 0), 0u) << ui_.mensagens[0];
    EXPECT_EQ(ui_.mensagens[1], "Nenhum arquivo de transmissão (.DEC) válido foi localizado na pasta selecionada!");
}

TEST_F(EnvioTrelix, EnvioRecusadoDeixaOArquivoNaListaENaPasta) {
    TrelixInstalado trelix(pasta_.caminho());
    // Each case spoils a fresh declaration in its own way and gives the start of the refusal
    // message.
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> muda;
        const char* mensagem;
    } casos[] = {
        {"um byte trocado",
         [](const fs::path& a) {
             std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(300);
             f.put('X');
         },
         "Arquivo recusado: Erro no valor de controle da linha 2 do arquivo."},
        {"nome de outro CNPJ",
         [](const fs::path& a) { fs::rename(a, a.parent_path() / "11222333000181-ZOT-01-202301-ORIGI.dec"); },
         "Inconsistência nas informações do arquivo de transmissão: \nCNPJ não confere"},
        {"já transmitido",
         [this](const fs::path& a) {
             // A receipt with a lowercase .rec already in Transmitidas is enough to block the
             // send.
             fs::create_directories(Transmitidas());
             std::ofstream(Transmitidas() / (kNome + ".rec")) << "recibo";
             (void)a;
         },
         "A transmissão não pode ser efetuada porque já existe arquivo transmitido com o"},
    };
    for (const auto& c : casos) {
        // Folders are wiped so each case starts from one file and no earlier receipt.
        fs::remove_all(Gravadas());
        fs::remove_all(Transmitidas());
        c.muda(EscreveDeclaracao(Gravadas(), {}));
        ui_.mensagens.clear();
        janela_.SelecionaArquivosNaoEnviados(Gravadas());
        ASSERT_EQ(janela_.cdsNaoEnviados().size(), 1u) << c.nome;
        EXPECT_FALSE(janela_.btnEnviarClick(0)) << c.nome;
        ASSERT_FALSE(ui_.mensagens.empty()) << c.nome;
        // rfind at 0 checks that the last message starts with the expected text.
        EXPECT_EQ(ui_.mensagens.back().rfind(c.mensagem, 0), 0u) << c.nome << ": " << ui_.mensagens.back();
        // A refused send keeps the file listed and in Gravadas.
        EXPECT_EQ(janela_.cdsNaoEnviados().size(), 1u) << c.nome;
        EXPECT_EQ(ListaArquivosPasta(Gravadas(), "*").size(), 1u) << c.nome;
    }
}

TEST_F(EnvioTrelix, ReciboQueNaoPodeSeguirDevolveOArquivo) {
    const auto arquivo = EscreveDeclaracao(Gravadas(), {});
    const fs::path recibo = Gravadas() / (kNome + ".REC");
    // A folder at the receipt's path cannot be copied as a file, so the receipt step fails.
    fs::create_directories(recibo);  // cannot be copied
    const auto r = MoveParaTransmitidas(arquivo, recibo, Transmitidas());
    // On that failure the declaration stays in Gravadas and nothing reaches Transmitidas.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.mensagem().rfind("Não foi possível copiar o arquivo de recibo para a pasta padrão de arquivos "
                                 "transmitidos!",
                                 0),
              0u);
    EXPECT_TRUE(fs::is_regular_file(arquivo));
    EXPECT_TRUE(fs::is_empty(Transmitidas()));
}

TEST_F(EnvioTrelix, ReciboConfereAssinaturaEnvelopeEArquivo) {
    TrelixInstalado trelix(pasta_.caminho());
    // Sent from a folder of its own, so both files stay there.
    const fs::path enviada = pasta_.caminho() / "enviada";
    EscreveDeclaracao(enviada, {});
    janela_.SelecionaArquivosNaoEnviados(enviada);
    ASSERT_TRUE(janela_.btnEnviarClick(0)) << testing::PrintToString(ui_.mensagens);
    // A second send under another CNPJ gives a receipt that belongs to a different file, used by
    // the "recibo de outro arquivo" case.
    DadosDeclaracaoTeste outroCnpj;
    outroCnpj.cnpj = "11222333000181";
    const fs::path outra = pasta_.caminho() / "outra";
    EscreveDeclaracao(outra, outroCnpj);
    janela_.SelecionaArquivosNaoEnviados(outra);
    ASSERT_TRUE(janela_.btnEnviarClick(0)) << testing::PrintToString(ui_.mensagens);

    const std::string dec = kNome + ".dec", rec = kNome + ".REC";
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> muda;
        const char* erro;  // empty: the receipt is printed
    } casos[] = {
        {"o recibo como veio", [](const fs::path&) {}, ""},
        {"extensões em minúsculas",
         [&](const fs::path& p) {
             fs::rename(p / dec, p / (kNome + ".DEC"));
             fs::rename(p / rec, p / (kNome + ".rec"));
         },
         ""},
        {"autenticação forjada",
         [&](const fs::path& p) {
             // Character 59 of the receipt's second line is bumped, '9' wrapping to '0', and the
             // controls are rechained so only the authentication check can fail.
             ReescreveRecibo(p / rec, [](auto& l) { l[1][59] = l[1][59] == '9' ? '0' : static_cast<char>(l[1][59] + 1); });
         },
         "Erro na conferência da Assinatura da declaração"},
        {"recibo de outro arquivo",
         [&](const fs::path& p) {
             fs::copy_file(outra / "11222333000181-ZOT-01-202301-ORIGI.REC", p / rec,
                           fs::copy_options::overwrite_existing);
         },
         "Erro na conferência da Assinatura da declaração"},
        {"um byte do arquivo trocado",
         [&](const fs::path& p) {
             std::fstream f(p / dec, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(300);
             f.put('X');
         },
         "Falha na verificação da integridade do arquivo de transmissão."},
        {"arquivo sem envelope",
         [&](const fs::path& p) {
             const std::string bytes = ConteudoArquivo(p / dec);
             // Everything from "<trelix " on is cut; if the text is absent, find gives npos and
             // the file stays whole.
             std::ofstream(p / dec, std::ios::binary) << bytes.substr(0, bytes.find("<trelix "));
         },
         "Erro na leitura do parâmetro: controle_ofz"},
        {"linhas curtas",
         [&](const fs::path& p) { ReescreveRecibo(p / rec, [](auto& l) { l[1].resize(100); }); },
         "Linha do arquivo de recibo menor que o seu leiaute (HC 26, RC 131 e TC 58 caracteres)"},
        {"sem o arquivo de transmissão", [&](const fs::path& p) { fs::remove(p / dec); },
         "Não foi localizado o arquivo de Transmissão referente ao Recibo selecionado!"},
    };
    for (const auto& c : casos) {
        // Each case gets its own copy of the sent pair, so changes never reach enviada or another
        // case.
        const fs::path pasta = pasta_.caminho() / "casos" / c.nome;
        fs::create_directories(pasta);
        fs::copy_file(enviada / dec, pasta / dec);
        fs::copy_file(enviada / rec, pasta / rec);
        c.muda(pasta);
        ui_.mensagens.clear();
        janela_.SelecionaArquivosDeRecibo(pasta);
        ASSERT_EQ(janela_.cdsEnviados().size(), 1u) << c.nome;
        const auto documento = janela_.btnReciboClick(0);
        // A document comes back only when no error is expected, and the last message must equal
        // the expected error, or be absent when it is empty.
        EXPECT_EQ(documento.has_value(), std::string(c.erro).empty()) << c.nome;
        EXPECT_EQ(ui_.mensagens.empty() ? std::string() : ui_.mensagens.back(), c.erro) << c.nome;
    }
}

}  // namespace
}  // namespace zot::teste
