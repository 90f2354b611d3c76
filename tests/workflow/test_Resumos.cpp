// The summary page: computed fields of the three summaries, period statuses
// and the buttons they enable, confirmation of totals, the saving gate, the
// findings viewer's files, the clean-up of the temporary databases with the
// keep-marker, and storing a file row (hash, size, time).
#include "ApoioFluxo.h"
#include "workflow/LimpezaBases.h"

#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>

using namespace zot;
using namespace zot::teste;
using namespace std::chrono;
namespace fs = std::filesystem;

// EstabelecimentoExibido takes the CNPJ between the "_" separators of the file name and masks it
// as XX.XXX.XXX/XXXX-XX. DescPeriodo says "Ano de 2009" for a YYYY00 key. InscEstadualExibida
// returns what follows the first "$", and shows "Sem Movto" only when that whole suffix is "SM".
TEST(ResumoPeriodos, CamposCalculados) {
    struct Caso {
        const char* periodo;
        const char* base;
        const char* estabelecimento;
        const char* descricao;
        const char* ie;
    };
    const Caso casos[] = {
        {"200903", "/p/temp/NTX15_11222333000181_200903.tmp", "11.222.333/0001-81", "Março/2009", ""},
        {"200900", "/p/temp/NTX15_11222333000181_2009.tmp", "11.222.333/0001-81", "Ano de 2009", ""},
        {"200903$SM", "/p/temp/NTX15_11222333000181_200903.tmp", "11.222.333/0001-81", "Março/2009", "Sem Movto"},
        {"200903$110042490114", "/p/temp/NTX15_11222333000181_200903_110042490114.tmp", "11.222.333/0001-81",
         "Março/2009", "110042490114"},
        {"200903$110042490114$SM", "/p/temp/X_11222333000181_200903.tmp", "11.222.333/0001-81", "Março/2009",
         "110042490114$SM"},
        // Only the file name is split: the program folder may hold "_".
        {"200903", "/meu_programa/temp/NTX15_11444777000161_200903.tmp", "11.444.777/0001-61", "Março/2009", ""},
        // A CNPJ with letters keeps them in the name and in the mask.
        {"200903", "/p/temp/NTX15_12ABC34501DE35_200903.tmp", "12.ABC.345/01DE-35", "Março/2009", ""},
    };
    for (const auto& c : casos) {
        LinhaResumoPeriodo l;
        l.PERIODO = c.periodo;
        l.BASE_DADOS = c.base;
        EXPECT_EQ(EstabelecimentoExibido(l), c.estabelecimento) << c.base;
        EXPECT_EQ(DescPeriodo(l), c.descricao) << c.periodo;
        EXPECT_EQ(InscEstadualExibida(l), c.ie) << c.periodo;
    }
}

// Only the single digits 0 to 7 map to a status. "8", the empty string and the zero-padded "01"
// all give nullopt.
TEST(StatusPeriodo, DoCodigo) {
    const std::pair<const char*, std::optional<StatusPeriodo>> casos[] = {
        {"0", StatusPeriodo::Cancelado},
        {"1", StatusPeriodo::ConfirmarTotais},
        {"2", StatusPeriodo::ProntoParaSalvar},
        {"3", StatusPeriodo::SemMovimento},
        {"4", StatusPeriodo::GravadoEntrega},
        {"5", StatusPeriodo::GravadoTransmissao},
        {"6", StatusPeriodo::GravadoAmbos},
        {"7", StatusPeriodo::Falhou},
        {"8", std::nullopt},
        {"", std::nullopt},
        {"01", std::nullopt},
    };
    for (const auto& [codigo, status] : casos) EXPECT_EQ(StatusPeriodoDoCodigo(codigo), status) << '"' << codigo << '"';
}

// Codigo is the inverse of StatusPeriodoDoCodigo for all eight statuses, so a status stored as
// text reads back unchanged.
TEST(StatusPeriodo, ParaOCodigo) {
    const std::pair<StatusPeriodo, const char*> casos[] = {
        {StatusPeriodo::Cancelado, "0"},
        {StatusPeriodo::ConfirmarTotais, "1"},
        {StatusPeriodo::ProntoParaSalvar, "2"},
        {StatusPeriodo::SemMovimento, "3"},
        {StatusPeriodo::GravadoEntrega, "4"},
        {StatusPeriodo::GravadoTransmissao, "5"},
        {StatusPeriodo::GravadoAmbos, "6"},
        {StatusPeriodo::Falhou, "7"},
    };
    for (const auto& [status, codigo] : casos) EXPECT_EQ(Codigo(status), codigo);
}

TEST(ResumoArquivos, CamposCalculadosDaLinha) {
    // cem has 1 + 90 + 9 = 100 characters. At that length, with no destination set, NomeResumido
    // shows the path whole.
    const std::string cem = "/" + std::string(90, 'a') + "/nome.txt";
    LinhaResumoArquivo l;
    l.IDENTIFICACAO = "200903$000000010";
    l.NOME_ORIGINAL = cem;
    EXPECT_EQ(NomeResumido(l), cem);
    EXPECT_EQ(ReciboNomeArquivo(l), cem);
    // The destination is now set, 101 characters long. NomeResumido drops to the bare file name,
    // while ReciboNomeArquivo still gives the full destination.
    l.NOME_DESTINO = "/" + cem;  // 101 characters
    EXPECT_EQ(NomeResumido(l), "nome.txt");
    EXPECT_EQ(ReciboNomeArquivo(l), "/" + cem);

    // Only the part before the first "$" is described. "000000" reads "(tabelas)", a YYYY00 year
    // reads "2009", a range reads as two dates, and a key with no "$" gives an empty text.
    const std::pair<const char*, const char*> periodos[] = {
        {"200903$000000010", "Março/2009"},
        {"200900$110042490114$000000010", "2009"},
        {"000000$000000001", "(tabelas)"},
        {"20130101-20131231$000000002", "01/01/2013 a 31/12/2013"},
        {"SEMCIFRAO", ""},
    };
    for (const auto& [chave, texto] : periodos) {
        l.IDENTIFICACAO = chave;
        EXPECT_EQ(ReciboPeriodo(l, ModoValidacao::LarguraFixaComTabelas), texto) << chave;
    }
    // In authentication-only mode the period always reads "(não informado)", even for the "$"-less
    // key that gave an empty text above.
    EXPECT_EQ(ReciboPeriodo(l, ModoValidacao::SomenteAutenticacao), "(não informado)");
    l.NOME_ORIGINAL.clear();
    EXPECT_EQ(NomeResumido(l), "");
}

TEST(ResumoArquivos, GravarCalculaDoArquivoDeOrigem) {
    PastaTemporaria pasta;
    // InteracaoRoteirizada records every status text in ui.status. The empty last entry shows that
    // the status line is cleared when the work ends.
    InteracaoRoteirizada ui;
    const fs::path origem = pasta.Arquivo("origem.txt", "abc");
    const fs::path copia = pasta.Arquivo("copia.txt", "outra coisa");
    ResumoArquivos resumo;
    LinhaResumoArquivo l;
    l.IDENTIFICACAO = "000000$000000001";
    l.NOME_ORIGINAL = origem.string();
    ASSERT_TRUE(resumo.Inclui(l, ui).ok());
    EXPECT_EQ(resumo.Linhas()[0].HASH, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ui.status, (std::vector<std::string>{"Calculando hash do arquivo origem.txt...",
                                                   "Verificando tamanho do arquivo...", ""}));

    // A destination set later: hash, size and time still describe the source.
    std::ofstream(origem, std::ios::app) << "d";
    // Altera recomputes from NOME_ORIGINAL, which now holds "abcd". The hash and a size of 4
    // therefore describe the source, not the 11-byte copy.
    LinhaResumoArquivo alterada = resumo.Linhas()[0];
    alterada.NOME_DESTINO = copia.string();
    ASSERT_TRUE(resumo.Altera(0, alterada, ui).ok());
    EXPECT_EQ(resumo.Linhas()[0].HASH, "e2fc714c4727ee9395f324cd2e7f331f");  // "abcd"
    EXPECT_EQ(resumo.Linhas()[0].TAMANHO, 4);

    // A source that cannot be read keeps its row, without hash and marked
    // with the failure.
    l.IDENTIFICACAO = "000000$000000002";
    l.NOME_ORIGINAL = (pasta.caminho() / "sumiu.txt").string();
    // Inclui reports the failure but still appends the row. The row has no hash, its FALHA repeats
    // the message, and the status line is still cleared.
    const Resultado r = resumo.Inclui(l, ui);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.mensagem().find("sumiu.txt"), std::string::npos);
    ASSERT_EQ(resumo.Linhas().size(), 2u);
    EXPECT_TRUE(resumo.Linhas()[1].HASH.empty());
    EXPECT_EQ(resumo.Linhas()[1].FALHA, r.mensagem());
    EXPECT_TRUE(resumo.TemFalha());
    EXPECT_EQ(ui.status.back(), "");
}

// A hash computed while the run reads the file: taken by the row of that
// file once, the failure of an unreadable file kept; one a run left behind
// is forgotten when the next run starts.
TEST(ResumoArquivos, HashAntecipado) {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    const fs::path origem = pasta.Arquivo("origem.txt", "abc");
    ResumoArquivos resumo;
    LinhaResumoArquivo l;
    l.NOME_ORIGINAL = origem.string();

    // AntecipaHash starts hashing the file ahead of time. The next Inclui for that path takes the
    // stored result instead of reading the file again.
    resumo.AntecipaHash(origem.string());
    l.IDENTIFICACAO = "000000$000000001";
    ASSERT_TRUE(resumo.Inclui(l, ui).ok());
    EXPECT_EQ(resumo.Linhas()[0].HASH, "900150983cd24fb0d6963f7d28e17f72");  // "abc"

    resumo.AntecipaHash(origem.string());
    // The wait lets the early hash of "abc" finish first. Because of the discard, the row gets the
    // hash of the "abcd" now on disk, not the stale one.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // "abc" hashed by then
    resumo.DescartaHashesAntecipados();
    std::ofstream(origem, std::ios::app) << "d";
    l.IDENTIFICACAO = "000000$000000002";
    ASSERT_TRUE(resumo.Inclui(l, ui).ok());
    EXPECT_EQ(resumo.Linhas()[1].HASH, "e2fc714c4727ee9395f324cd2e7f331f");  // "abcd"

    // A file that is missing when hashed early still yields the failure. The returned message and
    // the row's FALHA both carry it.
    resumo.AntecipaHash((pasta.caminho() / "sumiu.txt").string());
    l.IDENTIFICACAO = "000000$000000003";
    l.NOME_ORIGINAL = (pasta.caminho() / "sumiu.txt").string();
    const Resultado r = resumo.Inclui(l, ui);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.mensagem().find("sumiu.txt"), std::string::npos);
    EXPECT_EQ(resumo.Linhas()[2].FALHA, r.mensagem());
}

TEST(LimpezaBases, CodigoDoDiaEMarcador) {
    // (dia × 100 + mês) × 7 + ano
    const std::pair<year_month_day, long> codigos[] = {
        {2024y / March / 15, 12545}, {2024y / March / 14, 11845}, {2024y / March / 16, 13245},
        {2024y / December / 31, 23808}, {2025y / January / 1, 2732}, {2000y / February / 29, 22314},
    };
    // Worked examples: 15/03/2024 gives (1500 + 3) × 7 + 2024 = 12545, and 01/01/2025 gives (100 +
    // 1) × 7 + 2025 = 2732.
    for (const auto& [dia, codigo] : codigos) EXPECT_EQ(CodigoDoDia(dia), codigo) << codigo;
    // Only the file name's extension changes from .tmp to .txt; the ".tmp" inside the folder name
    // is left alone.
    EXPECT_EQ(MarcadorManutencao("/p.tmp/temp/M_1_200903.tmp"), fs::path("/p.tmp/temp/M_1_200903.txt"));

    PastaTemporaria pasta;
    const fs::path base = pasta.Arquivo("M_11222333000181_200903.tmp", "banco");
    const year_month_day hoje = 2024y / March / 15;
    const std::string codigo = "12545";
    // A database is kept only when its marker exists and holds exactly today's code, optionally
    // followed by one "\n" or "\r\n". A second line, yesterday's code, an empty file or trailing
    // spaces all let it be removed.
    const std::pair<std::optional<std::string>, bool> casos[] = {
        {std::nullopt, false},
        {codigo, true},
        {codigo + "\r\n", true},
        {codigo + "\n", true},
        {codigo + "\n" + codigo + "\n", false},  // exactly one line
        {"11845", false},  // yesterday's
        {"", false},
        {codigo + std::string(100, ' '), false},
    };
    for (const auto& [marcador, mantida] : casos) {
        // The marker is removed before each case, so cases never see one left by the previous
        // case.
        fs::remove(MarcadorManutencao(base));
        if (marcador) pasta.Arquivo(MarcadorManutencao(base).filename().string(), *marcador);
        EXPECT_EQ(BaseMantida(base, hoje), mantida) << marcador.value_or("(sem marcador)");
    }
}

namespace {

// A period-based validation whose run (standing in for the real one) leaves
// these period rows and file rows, with their databases in the temp folder.
class ResumoTeste : public FluxoTeste {
protected:
    // Executa advances to the type and puts two rows in the file list. It then installs an
    // execucao hook that rebuilds the summaries from the given rows, clicks validate, and requires
    // landing on the summary page.
    void Executa(const std::string& tipo, std::vector<LinhaResumoPeriodo> periodos,
                 std::vector<LinhaResumoArquivo> arquivos) {
        ASSERT_TRUE(janela().Avanca(tipo));
        // Two rows let "Validar Arquivo(s)" start; no completeness test for these types.
        for (const char* chave : {"200903", "200903$000000001"}) {
            LinhaArquivo l;
            l.IDENTIFICACAO = chave;
            // The seven-character key becomes a child of "200903" with path "SM". This gives the
            // list a parent and a child, the two rows the comment above needs.
            l.ID_PAI = std::string(chave).size() > 6 ? "200903" : "";
            l.CAMINHO = std::string(chave).size() > 6 ? "SM" : "";
            janela().cdsArqSelecionados().Inclui(l);
        }
        // The hook captures periodos and arquivos by copy. It calls RecriaResumos first so the
        // summaries start empty, then creates each period's database file so later checks and
        // clean-up find it on disk.
        janela().execucao = [&, periodos, arquivos](TFormValidacao& j, const fs::path&) {
            j.RecriaResumos();
            for (auto p : periodos) {
                // The path is made relative to the test folder because pasta_.Arquivo takes a name
                // inside that folder. The file only needs to exist, so it gets the content
                // "banco".
                pasta_.Arquivo(fs::path(p.BASE_DADOS).lexically_relative(pasta_.caminho()).string(), "banco");
                j.cdsResumoNTX15().Inclui(p);
            }
            for (auto a : arquivos) EXPECT_TRUE(j.cdsResumo_Arquivos().Inclui(a, j.ui()).ok());
            return true;
        };
        janela().cxBtValidarClick();
        ASSERT_EQ(janela().Pagina(), PaginaValidacao::Resumo);
    }

    // The base name follows MontaNomeBaseFinal: the key's first six characters, plus "_" and the
    // text after "$". For example, "200903$110042490114" gives
    // FIX_11222333000181_200903_110042490114.tmp in the temp folder.
    LinhaResumoPeriodo Periodo(const std::string& chave, StatusPeriodo status, int erros = 0, int avisos = 0) {
        LinhaResumoPeriodo p;
        p.PERIODO = chave;
        std::string codigo = chave.substr(0, 6);
        if (const auto c = chave.find('$'); c != std::string::npos) codigo += "_" + chave.substr(c + 1);
        p.BASE_DADOS = (caminhos_.temp / ("FIX_11222333000181_" + codigo + ".tmp")).string();
        p.STATUS = status;
        p.QTD_ERROS = erros;
        p.QTD_AVISOS = avisos;
        return p;
    }

    // The source file is named after the key's last three characters, so "000000$000000001"
    // becomes "001.txt" with content "x".
    LinhaResumoArquivo ArquivoResumo(const std::string& chave, const std::string& base, int avisos) {
        LinhaResumoArquivo a;
        a.IDENTIFICACAO = chave;
        a.NOME_ORIGINAL = Arquivo(chave.substr(chave.size() - 3) + ".txt", "x").string();
        a.BASE_DADOS = base;
        a.QTD_AVISOS = avisos;
        return a;
    }
};

}  // namespace

// Across the cases, the only rows with errors (2 and 1) are the ones that expect the result and
// other-reports buttons on. Confirm-totals is expected only for status ConfirmarTotais.
TEST_F(ResumoTeste, BotoesPorStatusDoPeriodo) {
    struct Caso {
        StatusPeriodo status;
        int erros;
        BotoesResumo esperado;
    };
    const Caso casos[] = {
        {StatusPeriodo::Cancelado, 0, {false, false, false, false, false, ""}},
        {StatusPeriodo::ConfirmarTotais, 2, {true, true, false, false, true, ""}},
        {StatusPeriodo::ProntoParaSalvar, 0, {false, false, true, false, false, ""}},
        {StatusPeriodo::SemMovimento, 0, {false, false, true, false, false, ""}},
        // Saved one way, a period can still be saved the other way; saved
        // for delivery (alone or both ways), it has its receipt.
        {StatusPeriodo::GravadoEntrega, 0, {false, false, true, true, false, ""}},
        {StatusPeriodo::GravadoTransmissao, 0, {false, false, true, false, false, ""}},
        {StatusPeriodo::GravadoAmbos, 1, {true, false, true, true, true, ""}},
    };
    std::vector<LinhaResumoPeriodo> periodos;
    for (std::size_t i = 0; i < std::size(casos); ++i)
        periodos.push_back(Periodo("20090" + std::to_string(i + 1), casos[i].status, casos[i].erros));
    Executa("FIX$01", periodos, {});
    EXPECT_EQ(janela().Visao(), VisaoResumo::Periodos);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        janela().FocaPeriodo(i);
        const BotoesResumo b = janela().Botoes();
        const BotoesResumo& e = casos[i].esperado;
        EXPECT_EQ(b.resultado, e.resultado) << Codigo(casos[i].status);
        EXPECT_EQ(b.confirmarTotais, e.confirmarTotais) << Codigo(casos[i].status);
        EXPECT_EQ(b.salvar, e.salvar) << Codigo(casos[i].status);
        EXPECT_EQ(b.recibo, e.recibo) << Codigo(casos[i].status);
        EXPECT_EQ(b.outrosRelatorios, e.outrosRelatorios) << Codigo(casos[i].status);
    }
    EXPECT_EQ(janela().Botoes().textoConfirmar, "Confirmar Totais Cfop");  // FIX$01 confirms nothing
}

// Two state registrations share March, and April has none. This setup drives the saving gate
// below.
TEST_F(ResumoTeste, ConfirmarTotaisEPortaoDeGravacao) {
    Executa("NTX$01",
            {Periodo("200903$110042490114", StatusPeriodo::ConfirmarTotais),
             Periodo("200903$P011004243002", StatusPeriodo::ConfirmarTotais),
             Periodo("200904", StatusPeriodo::ConfirmarTotais)},
            {});
    EXPECT_EQ(janela().Botoes().textoConfirmar, "Confirmar totais Cfop");
    std::vector<std::string> cabecalhos;
    bool confirma = false;
    // The hook records each header it receives and answers with confirma. That answer decides
    // whether the status moves on from "1".
    janela().janelas.resumoTotais = [&](char tipo, const std::string& cabecalho, const fs::path& base) {
        EXPECT_EQ(tipo, '1');
        EXPECT_TRUE(fs::exists(base));
        cabecalhos.push_back(cabecalho);
        return confirma;
    };
    const auto& linhas = janela().cdsResumoNTX15().Linhas();  // by database name
    // Rows follow database name: _200903_110042490114 sorts before _200903_P011004243002, which
    // sorts before _200904.
    ASSERT_EQ(linhas[0].PERIODO, "200903$110042490114");

    janela().FocaPeriodo(0);
    EXPECT_FALSE(janela().cxBtConfirmarTotaisClick());  // the user did not confirm
    EXPECT_EQ(linhas[0].STATUS, StatusPeriodo::ConfirmarTotais);
    confirma = true;
    EXPECT_TRUE(janela().cxBtConfirmarTotaisClick());
    EXPECT_EQ(linhas[0].STATUS, StatusPeriodo::ProntoParaSalvar);
    // The header joins the displayed establishment, registration and period description with fixed
    // spacing.
    EXPECT_EQ(cabecalhos.back(),
              "Estabelecimento: 11.222.333/0001-81    Insc. Estadual:  110042490114    Período: Março/2009");
    EXPECT_TRUE(janela().Botoes().salvar);
    EXPECT_FALSE(janela().cxBtConfirmarTotaisClick());  // "2" has nothing to confirm

    // The other registration of the same month is still "1": saving either is refused.
    EXPECT_FALSE(janela().NTX15_PermiteSalvarArquivos());
    EXPECT_EQ(ui_.mensagens.back(), "Antes de salvar os arquivos de um determinado estabelecimento/período \n"
                                    "é necessário confirmar os totais por CFOP de cada uma das inscrições estaduais!");
    // With both March registrations confirmed, neither is left at "1" and the gate opens.
    janela().FocaPeriodo(1);
    EXPECT_TRUE(janela().cxBtConfirmarTotaisClick());
    EXPECT_TRUE(janela().NTX15_PermiteSalvarArquivos());
    // A registration already saved one way does not hold the other back.
    janela().cdsResumoNTX15().DefineStatus(0, StatusPeriodo::GravadoEntrega);
    EXPECT_TRUE(janela().NTX15_PermiteSalvarArquivos());
    janela().FocaPeriodo(2);
    EXPECT_TRUE(janela().NTX15_PermiteSalvarArquivos());  // no registration: no gate
}

// The viewer gets only the file rows on the focused period's database that have warnings. The two
// zero-warning rows and the April row are left out.
TEST_F(ResumoTeste, ArquivosDoVisualizadorDeMensagens) {
    const LinhaResumoPeriodo marco = Periodo("200903", StatusPeriodo::ProntoParaSalvar, 0, 4),
                             abril = Periodo("200904", StatusPeriodo::ProntoParaSalvar);
    Executa("NTX$01", {marco, abril},
            {ArquivoResumo("000000$000000001", marco.BASE_DADOS, 1), ArquivoResumo("000000$000000002", marco.BASE_DADOS, 0),
             ArquivoResumo("200903$000000010", marco.BASE_DADOS, 3), ArquivoResumo("200903$000000012", marco.BASE_DADOS, 0),
             ArquivoResumo("200904$000000010", abril.BASE_DADOS, 5)});
    std::vector<std::string> chaves;
    std::string baseVista;
    janela().janelas.mensagens = [&](const std::string& titulo, const fs::path& base, std::optional<ModoValidacao> tipo,
                                     const std::vector<LinhaResumoArquivo>& arquivos) {
        EXPECT_EQ(titulo, "Notas fiscais - Notas e itens");
        EXPECT_EQ(tipo, ModoValidacao::LarguraFixaComTabelas);
        baseVista = base.string();
        for (const auto& a : arquivos) chaves.push_back(a.IDENTIFICACAO);
    };
    // The order is checked before focusing, because FocaPeriodo works by row index.
    ASSERT_EQ(janela().cdsResumoNTX15().Linhas()[1].PERIODO, "200904");
    janela().FocaPeriodo(1);
    janela().cxBtLogClick();  // no findings counted for the period: the button is off
    EXPECT_TRUE(chaves.empty());
    janela().FocaPeriodo(0);
    janela().cxBtLogClick();
    EXPECT_EQ(baseVista, marco.BASE_DADOS);
    EXPECT_EQ(chaves, (std::vector<std::string>{"000000$000000001", "200903$000000010"}));
}

// The connected April database is disconnected once. The marker holding today's code keeps the
// March database, while April's is removed.
TEST_F(ResumoTeste, LimpezaComMarcadorENovaValidacao) {
    const LinhaResumoPeriodo marco = Periodo("200903", StatusPeriodo::ProntoParaSalvar),
                             abril = Periodo("200904", StatusPeriodo::ProntoParaSalvar);
    Executa("NTX$01", {marco, abril},
            {ArquivoResumo("200903$000000010", marco.BASE_DADOS, 0), ArquivoResumo("200903$000000012", marco.BASE_DADOS, 0),
             ArquivoResumo("200904$000000010", abril.BASE_DADOS, 0)});
    const year_month_day dia = 2024y / March / 15;
    janela().hoje = [&] { return dia; };
    std::ofstream(MarcadorManutencao(marco.BASE_DADOS)) << "12545\n";  // the code of 15/03/2024
    fs::path conectada = abril.BASE_DADOS;
    int desconexoes = 0;
    // BancoConectado reports April's database until Desconecta clears it. desconexoes counts the
    // calls.
    janela().alvo.BancoConectado = [&] { return conectada; };
    janela().alvo.Desconecta = [&] {
        ++desconexoes;
        conectada.clear();
    };

    janela().cxBtNovaValidacaoClick();
    EXPECT_EQ(janela().Pagina(), PaginaValidacao::Tipos);
    EXPECT_TRUE(janela().cdsArqSelecionados().Vazia());
    EXPECT_EQ(desconexoes, 1);
    EXPECT_TRUE(fs::exists(marco.BASE_DADOS));   // kept today
    EXPECT_FALSE(fs::exists(abril.BASE_DADOS));

    // The next day the same marker keeps nothing.
    janela().hoje = [] { return year_month_day{2024y / March / 16}; };
    // FormClose runs the same clean-up. On 16/03/2024 the code is 13245, which no longer matches
    // the marker's 12545.
    janela().FormClose();
    EXPECT_FALSE(fs::exists(marco.BASE_DADOS));
    EXPECT_TRUE(fs::exists(MarcadorManutencao(marco.BASE_DADOS)));  // the marker itself is not ours to remove
}

// NORV$003 produces no period rows, so the summary shows files. Row 1 is the file with two
// warnings.
TEST_F(ResumoTeste, VisaoDeArquivosNorva) {
    Executa("NORV$003", {}, {ArquivoResumo("20130101-20131231$000000001", "/t/b1.tmp", 0),
                             ArquivoResumo("20130101-20131231$000000002", "/t/b2.tmp", 2)});
    EXPECT_EQ(janela().Visao(), VisaoResumo::Arquivos);
    janela().FocaArquivoResumo(1);
    BotoesResumo b = janela().Botoes();
    EXPECT_TRUE(b.resultado);
    EXPECT_FALSE(b.confirmarTotais);
    EXPECT_FALSE(b.salvar);  // the type has no transmission code
    EXPECT_TRUE(b.recibo);
    EXPECT_TRUE(b.outrosRelatorios);
    EXPECT_EQ(b.textoConfirmar, "Confirmar totais");
}

// cxButton2 asks for the FAQ, which is absent and so only produces a message. cxButton3 opens the
// help file created just before it. Answering no to the close question makes cxButton1Click return
// false.
TEST_F(ResumoTeste, DocumentosEFechar) {
    std::vector<fs::path> abertos;
    janela().janelas.abreDocumento = [&](const fs::path& p) { abertos.push_back(p); };
    janela().cxButton2Click();
    EXPECT_EQ(ui_.mensagens.back(), "Não foi possível localizar o arquivo: " + (caminhos_.documentos / "Faq ZOT.PDF").string());
    std::ofstream(caminhos_.documentos / "Ajuda ZOT.PDF") << "%PDF";
    janela().cxButton3Click();
    EXPECT_EQ(abertos, std::vector<fs::path>{caminhos_.documentos / "Ajuda ZOT.PDF"});
    ui_.respostas = {false};
    EXPECT_FALSE(janela().cxButton1Click());
    EXPECT_EQ(ui_.perguntas.back(), "Fechar o programa?");
}
