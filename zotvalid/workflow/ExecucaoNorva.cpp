// The NORVA run: one database per file, copied from the model; the lines of a
// file imported record code by record code; the record summary and the file
// summary filled from the findings.
#include "workflow/ExecucaoValidacao.h"

#include "workflow/LimpezaBases.h"
#include "engine/LayoutImportacao.h"
#include "common/LeituraArquivo.h"
#include "common/LeitorLinhas.h"
#include "common/Codificacao.h"
#include "common/UnitUtils.h"

#include <charconv>
#include <system_error>

namespace zot {

namespace fs = std::filesystem;

// Validates each selected file in a database of its own, copied from the model. A bad period, a
// failed database step or a cancelled file stops the loop, and the later files are not read. In
// every case the target is disconnected and the model is deleted.
bool TExecucaoValidacao::NORVA_ExecutaValidacao(const fs::path& modelo) {
    const LinhaTipo tipo = *janela_.TipoAtual();
    MostraProgresso(EtapaProgresso::Cria, tipo.DESCRICAO, 0, 0, 0, "", "", "Todo o Período");
    janela_.RecriaResumoPeriodos();
    ui_.CursorOcupado(true);

    std::vector<LinhaArquivo> arquivos;
    // Only rows that are files are taken, and they are copied first, because the validation of
    // each file adds rows to the window's summaries while this loop runs.
    for (const auto& linha : janela_.cdsArqSelecionados().Linhas())
        if (linha.Arquivo()) arquivos.push_back(linha);

    bool cancelou = false;
    for (const auto& arquivo : arquivos) {
        const auto cifrao = arquivo.IDENTIFICACAO.find('$');
        // The text before "$" is the period key and the text after it is the sequence used in the
        // base name. For example, "20230101-20230131$000000003" gives the key "20230101-20230131"
        // and the sequence "000000003".
        const std::string chave = arquivo.IDENTIFICACAO.substr(0, cifrao);
        const std::string sequencia = cifrao == std::string::npos ? "" : arquivo.IDENTIFICACAO.substr(cifrao + 1);
        TPeriodo periodo;
        // Both dates are required. One file with an unusable period fails the whole run, and no
        // later file is validated.
        if (!SeparaPeriodo(chave, periodo) || !periodo.DataInicial || !periodo.DataFinal) {
            Falha("O período " + chave + " do arquivo " + arquivo.CAMINHO + " não é válido.");
            break;
        }
        const fs::path base = MontaNomeBaseFinal(modelo, periodo.CodigoBase, sequencia);

        if (!CriaEConectaBase(modelo, base, "Criando base de dados para o arquivo " + arquivo.CAMINHO)) break;
        janela_.ExibeMensagemNaStatusBar("Validando o arquivo " + arquivo.CAMINHO + "...");
        Transacao& transacao = alvo_.IBTransAlvo();
        // One transaction covers the whole file. It is confirmed even when the file's validation
        // returned false, so the findings written before a cancel or a failure stay in the
        // database.
        if (auto r = transacao.Inicia(); !r) {
            Falha(r.erro().texto);
            break;
        }
        const bool resultado = NORVA_ValidaArquivo(arquivo, periodo);
        if (auto r = transacao.Confirma(); !r) {
            Falha(r.erro().texto);
            janela_.cdsResumo_Arquivos().MarcaFalha(arquivo.IDENTIFICACAO, r.erro().texto);
            break;
        }
        if (!resultado) {
            // A false result with no recorded failure can only come from a confirmed cancellation.
            cancelou = !falhou_;
            break;
        }
    }

    janela_.ExibeMensagemNaStatusBar("");
    (void)alvo_.Desconecta();
    MostraProgresso(EtapaProgresso::Fecha, "", 0, 0, 0, "", "", "");
    ExcluiModelo(modelo);
    ui_.CursorOcupado(false);
    // A cancelled NORVA run still went to its end: its last file says so.
    return Termina(cancelou, "Validação cancelada!", "Validação concluída!") || cancelou;
}

// Imports one NORVA file line by line into the connected database. The importer switches to a new
// record each time the 4-byte code at the start of the line changes. Each run of consecutive lines
// with one code adds a row to the record summary, and the file always gets a row in the file
// summary at the end.
bool TExecucaoValidacao::NORVA_ValidaArquivo(const LinhaArquivo& arquivo, const TPeriodo& periodo) {
    const std::int64_t qtdLinhas = arquivo.QTD_LINHAS.value_or(0);
    const auto cifrao = arquivo.IDENTIFICACAO.find('$');
    std::int32_t idArquivo = 0;
    if (cifrao != std::string::npos) {
        const char* inicio = arquivo.IDENTIFICACAO.data() + cifrao + 1;
        std::from_chars(inicio, arquivo.IDENTIFICACAO.data() + arquivo.IDENTIFICACAO.size(), idArquivo);
    }
    // "NORVA$" + version.
    versaoNorva_ = arquivo.ID_REGISTRO.size() > 6 ? arquivo.ID_REGISTRO.substr(6) : std::string();
    MostraProgresso(EtapaProgresso::NovoTipoRegistro, "", qtdLinhas, 0, 0, "", arquivo.CAMINHO, periodo.Descricao);

    janela_.cdsResumo_Arquivos().AntecipaHash(arquivo.CAMINHO);
    TLayoutImportacao importador;
    importador.DefineArquivoLotes(ArquivoLotes(alvo_.BancoConectado()));
    // Setup failures are recorded but do not return. Because resultado starts as !falhou_, the
    // file is then not read, but its summary rows are still written below.
    ResultadoBanco<void> preparo = importador.DefineBancoAlvo(alvo_.IBTransAlvo());
    if (preparo) preparo = importador.DefineBancoRegras(janela_.regras().transacao());
    importador.DefineCnpjDeclarante(janela_.CnpjEmpresa());
    if (periodo.DataInicial && periodo.DataFinal) importador.DefinePeriodo(*periodo.DataInicial, *periodo.DataFinal);
    if (!preparo) {
        Falha(preparo.erro().texto);
    } else if (auto r = importador.SelecionaLeiaute(kLeiautePadrao); !r && importador.ErroLeiaute().empty()) {
        Falha(r.mensagem());
    }

    // With version "2", a line that starts with "0000" selects the record "NORVA$2$0000".
    const std::string prefixo = "NORVA$" + versaoNorva_ + "$";
    const std::int64_t passo = PassoProgresso(qtdLinhas);
    std::string anterior;
    std::int64_t quantidade = 0;
    bool resultado = !falhou_;
    if (resultado) try {
        LeitorLinhas leitor(arquivo.CAMINHO);
        std::string_view linha;
        while (leitor.ProximaLinha(linha)) {
            const std::int64_t numero = leitor.NumeroLinha();
            // The code is the first 4 bytes of the line, or fewer on a short line. These bytes are
            // CP-1252, so they are converted before they are shown or used in a record id.
            const std::string_view codigo = linha.substr(0, 4);
            // At a change of code, the run that just ended is written to the summary with its line
            // count before the importer changes record. A code that comes back after another code
            // starts a new run and is passed to the summary again.
            if (codigo != anterior) {
                if (!anterior.empty()) NORVA_AtualizaResumoRegistro('I', arquivo, anterior, 0, 0, quantidade);
                const std::string textoCodigo = Cp1252ParaUtf8(codigo);
                MostraProgresso(EtapaProgresso::Avanca, "", numero, importador.QtdErros(), importador.QtdAvisos(),
                                textoCodigo, "", "");
                if (auto r = importador.DefineRegistro(prefixo + textoCodigo); !r) {
                    Falha(r.erro().texto);
                    resultado = false;
                    break;
                }
                quantidade = 0;
            }
            if (auto r = importador.ProcessaLinhaNorva(linha, 0, numero); !r) {
                Falha(r.erro().texto);
                resultado = false;
                break;
            }
            // Progress is shown every `passo` lines, and also at each change of code.
            if (numero % passo == 0)
                MostraProgresso(EtapaProgresso::Avanca, "", numero, importador.QtdErros(), importador.QtdAvisos(),
                                Cp1252ParaUtf8(codigo), "", "");
            anterior.assign(codigo);
            ++quantidade;
            // Cancellation is checked after the line has been imported and counted, so a cancelled
            // run keeps that line.
            if (CancelamentoConfirmado()) {
                resultado = false;
                break;
            }
        }
    } catch (const ErroArquivo& e) {
        Falha(e.what());
        resultado = false;
    }
    if (resultado) {
        // Conclui is called only when every line was read without failure or cancel.
        if (auto r = importador.Conclui(); !r) {
            Falha(r.erro().texto);
            resultado = false;
        }
    }
    if (const std::string aviso = importador.AvisoAchadosNaoGravados(); !aviso.empty())
        ui_.MostraMensagem("Arquivo " + arquivo.CAMINHO + ": " + aviso);
    // Writes the run that was open when the loop ended, whether the loop ended at the end of the
    // file, on a cancel or on a failure.
    if (!anterior.empty()) NORVA_AtualizaResumoRegistro('I', arquivo, anterior, 0, 0, quantidade);
    // The file gets its summary row however its reading ended: cancelled,
    // failed (marked with the failure) or read to its end.
    janela_.ExibeMensagemNaStatusBar("Criando resumo da validação...");
    // The file counts as cancelled only when reading stopped early and no failure was recorded.
    NORVA_AtualizaResumo(arquivo, !resultado && !falhou_);
    return resultado && !falhou_;
}

// DESCRICAO and ORDEM of a NORVA record type, read from the rules database
// once per record type: a file switches record codes line after line.
const TExecucaoValidacao::DescricaoRegistroNorva& TExecucaoValidacao::DescricaoNorva(const std::string& codigo) {
    // The cache key is the full record id, so the same code under different NORVA versions gets
    // separate entries. A record that is missing, or a query that fails, is cached with an empty
    // description and order 0, and later calls for that id return the cached entry without
    // querying again.
    const std::string idRegistro = "NORVA$" + versaoNorva_ + "$" + codigo;
    if (const auto it = descricoesNorva_.find(idRegistro); it != descricoesNorva_.end()) return it->second;
    DescricaoRegistroNorva descricao;
    Comando consulta(janela_.regras().transacao());
    auto r = consulta.Prepara("SELECT DESCRICAO, ORDEM FROM CFG_IMPORTACAO WHERE ID_REGISTRO = :ID_REGISTRO");
    if (r) {
        consulta.Parametro("ID_REGISTRO").DefineTexto(idRegistro);
        r = consulta.Executa();
    }
    if (r) {
        auto proxima = consulta.Proxima();
        if (proxima && proxima.valor()) {
            descricao.descricao = consulta.Coluna("DESCRICAO").Texto();
            // A null ORDEM is stored as 0.
            descricao.ordem = consulta.Coluna("ORDEM").Nula() ? 0 : consulta.Coluna("ORDEM").Inteiro16();
        }
    }
    return descricoesNorva_.emplace(idRegistro, std::move(descricao)).first->second;
}

// Mode 'I' adds a row holding the line count of a run of lines. Any other mode ('A' from
// NORVA_ContaMensagens) sets the error and warning counts on the row of that file and code.
void TExecucaoValidacao::NORVA_AtualizaResumoRegistro(char modo, const LinhaArquivo& arquivo,
                                                      std::string_view registro, std::int64_t erros,
                                                      std::int64_t avisos, std::int64_t quantidade) {
    const std::string codigo = Cp1252ParaUtf8(registro);
    ResumoRegistros& resumo = janela_.cdsResumo_Registros();
    if (modo == 'I') {
        LinhaResumoRegistro linha;
        linha.IDENTIFICACAO = arquivo.IDENTIFICACAO;
        linha.REGISTRO = codigo;
        linha.QTD_LINHAS = quantidade;
        const DescricaoRegistroNorva& descricao = DescricaoNorva(codigo);
        linha.DESCRICAO = descricao.descricao;
        linha.ORDEM = descricao.ordem;
        resumo.Inclui(std::move(linha));
        return;
    }
    LinhaResumoRegistro* linha = resumo.Localiza(arquivo.IDENTIFICACAO, codigo);
    if (!linha) {
        // Findings under a code the file has no run of lines for (written by
        // a procedure of another record): they get a row of their own, with
        // no lines, so that no finding is left out of the counts.
        NORVA_AtualizaResumoRegistro('I', arquivo, registro, 0, 0, 0);
        linha = resumo.Localiza(arquivo.IDENTIFICACAO, codigo);
        // If the row still cannot be found after adding it, the counts are dropped without a
        // message.
        if (!linha) return;
    }
    linha->QTD_AVISOS = avisos;
    linha->QTD_ERROS = erros;
}

void TExecucaoValidacao::NORVA_AtualizaResumo(const LinhaArquivo& arquivo, bool cancelou) {
    std::int64_t erros = 0, avisos = 0;
    // After a failure the findings are incomplete and the database may be
    // out of reach: the row carries the failure instead of counts.
    if (!falhou_) NORVA_ContaMensagens(arquivo, erros, avisos);
    LinhaResumoArquivo linha;
    linha.IDENTIFICACAO = arquivo.IDENTIFICACAO;
    linha.NOME_ORIGINAL = arquivo.CAMINHO;
    linha.ID_REGISTRO = arquivo.ID_REGISTRO;
    linha.CONTEUDO = arquivo.CONTEUDO;
    linha.CANCELOU = cancelou;
    // FALHA holds the text of the most recent failure of the run.
    linha.FALHA = falhou_ ? UltimaFalha() : std::string();
    linha.QTD_LINHAS = arquivo.QTD_LINHAS.value_or(0);
    linha.QTD_ERROS = erros;
    linha.QTD_AVISOS = avisos;
    linha.BASE_DADOS = alvo_.BancoConectado();
    linha.ID_ARQUIVO = arquivo.ID_ARQUIVO.value_or(0);
    // If the file's row cannot be added to the summary, that is recorded as a failure of the run
    // too.
    if (auto inclusao = janela_.cdsResumo_Arquivos().Inclui(std::move(linha), ui_); !inclusao)
        Falha(inclusao.mensagem());
}

// Counts the findings of the connected database, which is this file's own copy, so the totals
// belong to this file alone. Type 'A' counts as a warning and type 'E' as an error; other types
// count in neither.
void TExecucaoValidacao::NORVA_ContaMensagens(const LinhaArquivo& arquivo, std::int64_t& erros,
                                              std::int64_t& avisos) {
    Comando& comando = alvo_.ibSqlGeral();
    auto r = comando.Prepara(
        "SELECT REGISTRO, SUM(CASE TP_MSG WHEN 'A' THEN 1 ELSE 0 END) QTD_AVISOS, "
        "   SUM(CASE TP_MSG WHEN 'E' THEN 1 ELSE 0 END) QTD_ERROS "
        " FROM TAB_VALIDACAO GROUP BY REGISTRO ");
    if (r) r = ParaCadaLinha(comando, [&] {
        const std::string registro = comando.Coluna("REGISTRO").Texto();
        const std::int64_t e = comando.Coluna("QTD_ERROS").Inteiro64();
        const std::int64_t a = comando.Coluna("QTD_AVISOS").Inteiro64();
        // The code is turned back into CP-1252 because NORVA_AtualizaResumoRegistro converts it to
        // UTF-8 itself.
        NORVA_AtualizaResumoRegistro('A', arquivo, Utf8ParaCp1252(registro), e, a, 0);
        erros += e;
        avisos += a;
    });
    // The command is closed whether or not the query succeeded, before the failure is recorded.
    comando.Fecha();
    if (!r) Falha(r.erro().texto);
}

}  // namespace zot
