/*
 * Runs a validation for the window. Executa clears the failure state, writes the model database
 * from the rules database, connects to it and copies the message table into it, then branches on
 * the validation mode. In the period run, the auxiliary-table files are imported into the model
 * itself. The model is then copied into one database per period, and each period's files are
 * imported, its final procedure is run, and its TAB_RESUMO is read back into the window's
 * summaries. Every failure goes through Falha, which sets falhou_ and the window's outcome list,
 * and Termina turns falhou_ and the cancel flag into the final situation and message.
 */
#include "workflow/ExecucaoValidacao.h"

#include "workflow/LimpezaBases.h"
#include "common/LeituraArquivo.h"
#include "engine/LayoutImportacao.h"
#include "common/LeitorLinhas.h"
#include "common/UnitUtils.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace zot {

namespace fs = std::filesystem;

namespace {

// Formats a number as 9 digits with leading zeros: 7 gives "000000007".
std::string Nove(std::int64_t numero) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%09lld", static_cast<long long>(numero));
    return texto;
}

// Gives midnight of the day, counted from the local_days epoch with no time zone applied.
DataHora InicioDoDia(std::chrono::year_month_day dia) {
    return DataHora{std::chrono::local_days{dia}.time_since_epoch()};
}

}  // namespace

TExecucaoValidacao::TExecucaoValidacao(TFormValidacao& janela, TDMAlvo& alvo, Transacao& leiautes)
    : janela_(janela), ui_(janela.ui()), alvo_(alvo), leiautes_(leiautes) {}

// The lambdas capture this object, so it must outlive every use of the window's hooks.
void TExecucaoValidacao::Instala() {
    janela_.execucao = [this](TFormValidacao&, const fs::path& modelo) { return Executa(modelo); };
    janela_.alvo.BancoConectado = [this] { return fs::path(alvo_.BancoConectado()); };
    janela_.alvo.Desconecta = [this] { (void)alvo_.Desconecta(); };
}

bool TExecucaoValidacao::Executa(const fs::path& modelo) {
    // The failure flag is per run; every stop decision below reads it.
    falhou_ = false;
    // A cancel request left from an earlier job must not cancel this run.
    ui_.LimpaCancelamento();
    janela_.cdsResumo_Arquivos().DescartaHashesAntecipados();
    const LinhaTipo* tipo = janela_.TipoAtual();
    // With no selected type the run returns false without setting an outcome or touching any
    // database.
    if (!tipo) return false;
    const auto kind = tipo->TIPO_VALIDACAO;
    // A failed preparation ends the run as refused; the connection is released and the model file
    // is removed.
    if (!PreparaBaseDadosInicial(kind, modelo, tipo->BASE_MODELO)) {
        janela_.desfecho.situacao = SituacaoValidacao::Recusada;
        (void)alvo_.Desconecta();
        ExcluiModelo(modelo);
        return false;
    }
    if (kind == ModoValidacao::ArquivosNorva) return NORVA_ExecutaValidacao(modelo);
    if (kind == ModoValidacao::Delimitados) return CSV_ExecutaValidacao(modelo);
    // Any mode other than the two above, including an unset mode, takes the period run.
    return NTX15_ExecutaValidacao(modelo);
}

// ---- Preparation ----------------------------------------------------------------

bool TExecucaoValidacao::PreparaBaseDadosInicial(std::optional<ModoValidacao> tipoValidacao, const fs::path& modelo,
                                                 std::string_view codigoModelo) {
    // The summaries are recreated before anything else, so a refused run leaves them empty.
    janela_.RecriaResumos();
    janela_.ExibeMensagemNaStatusBar("Criando arquivo de validação...");
    if (!CriaBaseDadosModelo(codigoModelo, modelo)) return false;
    janela_.ExibeMensagemNaStatusBar("Conectando ao banco de dados criado...");
    if (auto r = alvo_.ConectaBancoDeDadosAlvo(modelo); !r) {
        Falha(r.mensagem());
        return false;
    }
    janela_.ExibeMensagemNaStatusBar("Copiando tabelas...");
    // The message table goes into the model before any import, so every database copied from the
    // model later carries it.
    if (auto r = alvo_.CopiaTabelaMensagens(janela_.regras().transacao(), codigoModelo); !r) {
        Falha(r.mensagem());
        return false;
    }
    if (tipoValidacao == ModoValidacao::ArquivosNorva) {
        const LinhaTipo* tipo = janela_.TipoAtual();
        janela_.ExibeMensagemNaStatusBar("Atualizando Parâmetros...");
        // tipo is non-null here when called from Executa, which has already checked it. The NORVA
        // parameters written to the model reach each per-file copy.
        if (auto r = alvo_.AtualizaParametros(tipo->NORVA_INFO_FPG, tipo->NORVA_INFO_CTB, tipo->NORVA_INFO_OP); !r) {
            Falha(r.mensagem());
            return false;
        }
    }
    return true;
}

bool TExecucaoValidacao::CriaBaseDadosModelo(std::string_view codigoModelo, const fs::path& caminho) {
    auto conteudo = janela_.regras().ConteudoBaseModelo(codigoModelo);
    if (!conteudo) {
        Falha(conteudo.erro().texto);
        return false;
    }
    // A model with no content is refused rather than written as an empty file.
    if (conteudo.valor().empty()) {
        Falha("Erro na criação do banco de dados de validação!");
        return false;
    }
    std::error_code erro;
    // Directory errors are ignored here; a directory that is missing makes the open fail, and the
    // stream check below reports it.
    fs::create_directories(caminho.parent_path(), erro);
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo.write(conteudo.valor().data(), static_cast<std::streamsize>(conteudo.valor().size()));
    arquivo.close();
    // The stream state is tested after close, so a failed open, write or flush all end up here.
    if (!arquivo) {
        Falha("Não foi possível gravar o arquivo " + caminho.string());
        return false;
    }
    return true;
}

// ---- Shared helpers ---------------------------------------------------------------

void TExecucaoValidacao::MostraProgresso(EtapaProgresso tipo, const std::string& titulo, std::int64_t numero,
                                         std::int64_t erros, std::int64_t avisos, const std::string& textoTipo,
                                         const std::string& textoArquivo, const std::string& textoPeriodo) {
    // Every progress update also lets the window handle pending events, so the window stays
    // responsive and can take a cancel request during long loops.
    ProgressoValidacao p;
    p.tipo = tipo;
    p.titulo = titulo;
    p.numero = numero;
    p.erros = erros;
    p.avisos = avisos;
    p.textoTipo = textoTipo;
    p.textoArquivo = textoArquivo;
    p.textoPeriodo = textoPeriodo;
    ui_.MostraProgressoValidacao(p);
    ui_.ProcessaEventos();
}

// The question is asked only when a cancel was requested. Answering no clears the request and
// restores the busy cursor, so the loop continues as before.
bool TExecucaoValidacao::CancelamentoConfirmado() {
    if (!ui_.CancelamentoPedido()) return false;
    ui_.CursorOcupado(false);
    const bool cancela = ui_.Pergunta("Cancelar Validação?");
    if (!cancela) {
        ui_.LimpaCancelamento();
        ui_.CursorOcupado(true);
    }
    return cancela;
}

bool TExecucaoValidacao::CriaEConectaBase(const fs::path& modelo, const fs::path& base,
                                          const std::string& textoCriacao) {
    janela_.ExibeMensagemNaStatusBar(textoCriacao);
    // The base is registered before the copy, so a file left by a failed copy is registered as
    // well.
    janela_.RegistraBaseTemporaria(base);
    // CriaCopiaBaseDeDados refuses a missing model with the program's message.
    if (auto r = CriaCopiaBaseDeDados(modelo, base); !r) {
        Falha(r.mensagem());
        return false;
    }
    janela_.ExibeMensagemNaStatusBar("Conectando ao banco de dados criado...");
    if (auto r = alvo_.ConectaBancoDeDadosAlvo(base); !r) {
        Falha(r.mensagem());
        return false;
    }
    return true;
}

// Records the failure in the window's outcome and shows it at once; the loops stop on their next
// check of falhou_.
void TExecucaoValidacao::Falha(const std::string& texto) {
    falhou_ = true;
    janela_.desfecho.falhas.push_back(texto);
    ui_.MostraMensagem(texto);
}

// A static empty string lets the function return a reference even when no failure was recorded.
const std::string& TExecucaoValidacao::UltimaFalha() const {
    static const std::string kNenhuma;
    return janela_.desfecho.falhas.empty() ? kNenhuma : janela_.desfecho.falhas.back();
}

// Used when a period's database could not be created; the period gets a failed row with the last
// failure text.
void TExecucaoValidacao::IncluiPeriodoComFalha(const std::string& chave, const fs::path& base) {
    LinhaResumoPeriodo periodo;
    periodo.PERIODO = chave;
    periodo.BASE_DADOS = base.string();
    periodo.STATUS = StatusPeriodo::Falhou;
    periodo.FALHA = UltimaFalha();
    janela_.cdsResumoNTX15().Inclui(std::move(periodo));
}

// The end of a run: the outcome for the window and its message.
bool TExecucaoValidacao::Termina(bool cancelou, const char* mensagemCancelada, const char* mensagemConcluida) {
    DesfechoValidacao& desfecho = janela_.desfecho;
    // A failure takes priority over a cancel. The return is true only for a run that completed; a
    // cancelled run returns false.
    if (falhou_) {
        desfecho.situacao = SituacaoValidacao::Falhou;
        ui_.MostraMensagem("Validação interrompida por falha");
        return false;
    }
    desfecho.situacao = cancelou ? SituacaoValidacao::Cancelada : SituacaoValidacao::Concluida;
    ui_.MostraMensagem(cancelou ? mensagemCancelada : mensagemConcluida);
    return !cancelou;
}

void TExecucaoValidacao::ExcluiModelo(const fs::path& modelo) {
    std::error_code erro;
    // The error code makes removing a file that is already gone a silent no-op.
    fs::remove(modelo, erro);
}

// ---- Period-based run -----------------------------------------------------------

bool TExecucaoValidacao::NTX15_ExecutaValidacao(const fs::path& modelo) {
    const LinhaTipo tipo = *janela_.TipoAtual();
    std::vector<InfoPeriodo> periodos = CriaListaDePeriodos(janela_.cdsArqSelecionados().LinhasPeriodo());
    janela_.RecriaResumoPeriodos();
    // Only the first entry is checked for the tables key. It is taken out so that the period loop
    // never sees it.
    const bool comTabelas = !periodos.empty() && periodos.front().chave == "000000";
    if (comTabelas) periodos.erase(periodos.begin());

    // Every key must be a period before anything is imported: a period
    // without dates could not be checked nor closed.
    std::vector<TPeriodo> separados;
    // All keys are checked before anything is imported. One bad key refuses the whole run, and
    // nothing is validated.
    for (const auto& info : periodos) {
        TPeriodo periodo;
        if (!SeparaPeriodo(info.chave, periodo) || !periodo.DataInicial || !periodo.DataFinal) {
            Falha("O período " + info.chave + " da lista de arquivos não é válido (use aaaamm ou aaaa).\n"
                  "Nada foi validado.");
            janela_.desfecho.situacao = SituacaoValidacao::Recusada;
            (void)alvo_.Desconecta();
            ExcluiModelo(modelo);
            return false;
        }
        separados.push_back(std::move(periodo));
    }

    MostraProgresso(EtapaProgresso::Cria, tipo.DESCRICAO, 0, 0, 0, "", "", "Todo o Período");
    bool cancelou = false;
    if (comTabelas) {
        janela_.ExibeMensagemNaStatusBar("Validando arquivos...");
        TPeriodo periodo;
        // The table files are imported into the model itself, which is still connected from the
        // preparation. Because each period database is copied from the model afterwards, every
        // period's copy carries the tables.
        SeparaPeriodo("000000", periodo);
        if (!NTX15_ProcessaListaDeArquivos("000000", periodo)) cancelou = !falhou_;
    }
    (void)alvo_.Desconecta();

    // The loop stops at the first cancel or failure; periods after that one get no summary row.
    for (std::size_t i = 0; !cancelou && !falhou_ && i < periodos.size(); ++i) {
        const InfoPeriodo& info = periodos[i];
        const TPeriodo& periodo = separados[i];
        const fs::path base = MontaNomeBaseFinal(modelo, periodo.CodigoBase);
        // A period without movement gets no database and no import, only a summary row with "$SM".
        if (!info.PeriodoSemMovimento) {
            if (!CriaEConectaBase(modelo, base, "Criando base de dados do período " + periodo.Descricao)) {
                // A period whose database could not be created gets a failed row here. The break
                // skips NTX15_AtualizaResumo for it.
                IncluiPeriodoComFalha(info.chave, base);
                break;
            }
            janela_.ExibeMensagemNaStatusBar("Validando arquivos do período " + periodo.Descricao);
            if (!NTX15_ProcessaListaDeArquivos(info.chave, periodo)) cancelou = !falhou_;
            // The final procedure closes the period, a cancelled one too; after
            // a failure the period's findings are incomplete and it is not run.
            if (!falhou_ && !tipo.PROCEDIMENTO_FINAL.empty())
                NTX15_ExecutaProcedimentoFinal(tipo.PROCEDIMENTO_FINAL, periodo, cancelou);
        }
        // The summary reads TAB_RESUMO from the database that is still connected, which is this
        // period's own copy.
        NTX15_AtualizaResumo(info.chave, info.PeriodoSemMovimento, cancelou, base);
    }

    (void)alvo_.Desconecta();
    MostraProgresso(EtapaProgresso::Fecha, "", 0, 0, 0, "", "", "");
    ExcluiModelo(modelo);
    ui_.CursorOcupado(false);
    return Termina(cancelou, "Validação cancelada pelo usuário", "Validação concluída");
}

// Takes the files whose ID_PAI is the period key and stops at the first file that returns false.
bool TExecucaoValidacao::NTX15_ProcessaListaDeArquivos(std::string_view idPai, const TPeriodo& periodo) {
    ui_.CursorOcupado(true);
    ui_.ProcessaEventos();
    std::vector<LinhaArquivo> arquivos;
    for (const auto& linha : janela_.cdsArqSelecionados().Linhas())
        if (linha.ID_PAI == idPai && linha.Arquivo()) arquivos.push_back(linha);
    bool todos = true;
    for (const auto& arquivo : arquivos) {
        if (!NTX15_ValidaArquivo(arquivo, periodo)) {
            todos = false;
            break;
        }
        ui_.ProcessaEventos();
    }
    ui_.CursorOcupado(false);
    ui_.ProcessaEventos();
    return todos;
}

// One transaction covers the import and the TAB_RESUMO row. It is confirmed even when the import
// failed or was cancelled, so what was written is kept.
bool TExecucaoValidacao::NTX15_ValidaArquivo(const LinhaArquivo& arquivo, const TPeriodo& periodo) {
    const LinhaTipoAux* registro = janela_.cdsTiposAux().Localiza(arquivo.ID_REGISTRO);
    const std::int64_t qtdLinhas = arquivo.QTD_LINHAS.value_or(0);
    MostraProgresso(EtapaProgresso::NovoTipoArquivo, "", qtdLinhas, 0, 0,
                    registro ? registro->DESCRICAO : arquivo.ID_REGISTRO, arquivo.CAMINHO, periodo.Descricao);
    // An unknown record type fails before the transaction is started.
    if (!registro) {
        Falha("Tipo de registro não encontrado: " + arquivo.ID_REGISTRO);
        return false;
    }

    Transacao& transacao = alvo_.IBTransAlvo();
    if (auto r = transacao.Inicia(); !r) {
        Falha(r.erro().texto);
        return false;
    }
    // A file with no ID_ARQUIVO is imported with id 0.
    const auto idArquivo = static_cast<std::int32_t>(arquivo.ID_ARQUIVO.value_or(0));
    janela_.cdsResumo_Arquivos().AntecipaHash(arquivo.CAMINHO);
    bool resultado = false;
    {
        // The importer lives only inside this block, so it is destroyed before the summary row is
        // inserted and the transaction is confirmed.
        TLayoutImportacao importador(arquivo.ID_REGISTRO);
        importador.DefineComIdArquivo(true);
        importador.DefineArquivoLotes(ArquivoLotes(alvo_.BancoConectado()));
        ResultadoBanco<void> preparo = importador.DefineBancoAlvo(transacao);
        if (preparo) preparo = importador.DefineBancoRegras(janela_.regras().transacao());
        if (preparo) preparo = importador.DefineBancoLeiautes(leiautes_);
        importador.DefineCnpjDeclarante(janela_.CnpjEmpresa());
        if (periodo.DataInicial && periodo.DataFinal) importador.DefinePeriodo(*periodo.DataInicial, *periodo.DataFinal);
        if (!preparo) {
            Falha(preparo.erro().texto);
        } else if (auto r = importador.SelecionaLeiaute(registro->LAYOUT); !r) {
            // The layout cannot be used: the file is not read and the run fails.
            Falha(r.mensagem());
        } else {
            const bool delimitado = janela_.TipoValidacaoAtual() == ModoValidacao::Delimitados;
            const std::int64_t passo = PassoProgresso(qtdLinhas);
            try {
                LeitorLinhas leitor(arquivo.CAMINHO);
                std::string_view linha;
                // resultado becomes true only after the reader has opened the file; if the
                // constructor throws, it stays false.
                resultado = true;
                while (leitor.ProximaLinha(linha)) {
                    const std::int64_t numero = leitor.NumeroLinha();
                    ResultadoBanco<void> r;
                    if (!delimitado)
                        r = importador.ProcessaLinhaFixa(linha, idArquivo, numero);
                    else if (numero > 1)
                        r = importador.ProcessaLinhaCSV(linha, idArquivo, numero);
                    if (!r) {
                        Falha(r.erro().texto);
                        resultado = false;
                        break;
                    }
                    if (numero % passo == 0)
                        MostraProgresso(EtapaProgresso::Avanca, "", numero, importador.QtdErros(),
                                        importador.QtdAvisos(), "", "", "");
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
                if (auto r = importador.Conclui(); !r) {
                    Falha(r.erro().texto);
                    resultado = false;
                }
            }
            // The warning about findings not written is shown whether or not the read finished.
            if (const std::string aviso = importador.AvisoAchadosNaoGravados(); !aviso.empty())
                ui_.MostraMensagem("Arquivo " + arquivo.CAMINHO + ": " + aviso);
        }
    }
    // The summary row is inserted even after a failed or cancelled import, so the period summary
    // still lists the file.
    const bool resumo = NTX15_IncluiInfoArquivo(arquivo);
    // A failed commit returns false whatever the import result was.
    if (auto r = transacao.Confirma(); !r) {
        Falha(r.erro().texto);
        return false;
    }
    return resultado && resumo;
}

// Adds the file's TAB_RESUMO row. DESCRICAO is empty when the description lookup fails; the
// warning and error columns are not set here.
bool TExecucaoValidacao::NTX15_IncluiInfoArquivo(const LinhaArquivo& arquivo) {
    janela_.ExibeMensagemNaStatusBar("Armazenando informações de resumo");
    auto descricao = janela_.regras().BuscaDescricaoRegistro(arquivo.ID_REGISTRO, true);
    Comando& comando = alvo_.ibSqlGeral();
    auto r = comando.Prepara(
        "INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) "
        "VALUES (:ID_ARQUIVO, :NOME_ARQUIVO, :ID_REGISTRO, :DESCRICAO, :QTD_LINHAS)");
    if (r) {
        comando.Parametro("ID_ARQUIVO").DefineInteiro32(static_cast<std::int32_t>(arquivo.ID_ARQUIVO.value_or(0)));
        comando.Parametro("NOME_ARQUIVO").DefineTexto(arquivo.CAMINHO);
        comando.Parametro("ID_REGISTRO").DefineTexto(arquivo.ID_REGISTRO);
        comando.Parametro("DESCRICAO").DefineTexto(descricao ? descricao.valor() : std::string());
        comando.Parametro("QTD_LINHAS").DefineInteiro64(arquivo.QTD_LINHAS.value_or(0));
        r = comando.Executa();
    }
    comando.Fecha();
    janela_.ExibeMensagemNaStatusBar("");
    if (!r) {
        Falha(r.erro().texto);
        return false;
    }
    return true;
}

// Runs the type's selectable procedure over the period dates with CANCELOU "S" or "N". The rows it
// returns only feed the progress counts, and the whole procedure is confirmed or rolled back as
// one unit.
void TExecucaoValidacao::NTX15_ExecutaProcedimentoFinal(const std::string& procedimento, const TPeriodo& periodo,
                                                        bool cancelou) {
    Transacao& transacao = alvo_.IBTransAlvo();
    if (auto r = transacao.Inicia(); !r) {
        Falha(r.erro().texto);
        return;
    }
    MostraProgresso(EtapaProgresso::NovoTipoArquivo, "", cancelou ? 1 : 7, 0, 0,
                    cancelou ? "Cancelando..." : "Verificando Integridade", "(diversos)", periodo.Descricao);
    Comando& comando = alvo_.ibSqlGeral();
    auto r = comando.Prepara("SELECT REGISTRO, QTD_ERROS, QTD_AVISOS FROM " + procedimento +
                             "(:DATA_INICIAL, :DATA_FINAL, :CANCELOU)");
    // A period without dates rolls back and fails before any parameter is set.
    if (r && (!periodo.DataInicial || !periodo.DataFinal)) {
        comando.Fecha();
        (void)transacao.Desfaz();
        Falha("O período " + periodo.Descricao + " não tem datas: o procedimento final não pode ser executado.");
        return;
    }
    if (r) {
        comando.Parametro("DATA_INICIAL").DefineDataHora(InicioDoDia(*periodo.DataInicial));
        comando.Parametro("DATA_FINAL").DefineDataHora(InicioDoDia(*periodo.DataFinal));
        comando.Parametro("CANCELOU").DefineTexto(cancelou ? "S" : "N");
    }
    std::int64_t linhas = 0, erros = 0, avisos = 0;
    if (r)
        r = ParaCadaLinha(comando, [&] {
            ++linhas;
            erros += comando.Coluna("QTD_ERROS").Inteiro64();
            avisos += comando.Coluna("QTD_AVISOS").Inteiro64();
            MostraProgresso(EtapaProgresso::Avanca, "", linhas, erros, avisos, "", "", "");
        });
    comando.Fecha();
    // A failure while fetching rows rolls back everything the procedure did.
    if (!r) {
        (void)transacao.Desfaz();
        Falha(r.erro().texto);
        return;
    }
    if (auto c = transacao.Confirma(); !c) Falha(c.erro().texto);
}

// Adds the period's row to the NTX15 summary. For a period with movement, it first copies each
// TAB_RESUMO row of the connected database into the file summary and adds its counts to the period
// totals.
void TExecucaoValidacao::NTX15_AtualizaResumo(const std::string& chave, bool semMovimento, bool cancelou,
                                              const fs::path& base) {
    janela_.ExibeMensagemNaStatusBar("Criando resumo da validação...");
    const LinhaTipo* tipo = janela_.TipoAtual();
    LinhaResumoPeriodo periodoResumo;
    periodoResumo.BASE_DADOS = base.string();
    if (semMovimento) {
        // For example, period "202303" without movement gives the key "202303$SM".
        periodoResumo.PERIODO = chave + "$SM";
        periodoResumo.STATUS = cancelou ? StatusPeriodo::Cancelado : StatusPeriodo::SemMovimento;
    } else {
        periodoResumo.PERIODO = chave;
        TPeriodo periodo;
        (void)SeparaPeriodo(chave, periodo);  // checked before the run; only the description is used
        Transacao& transacao = alvo_.IBTransAlvo();
        ResultadoBanco<void> r = transacao.Inicia();
        Comando& comando = alvo_.ibSqlGeral();
        if (r)
            r = comando.Prepara(
                "SELECT ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS, QTD_AVISOS, QTD_ERROS "
                "FROM TAB_RESUMO ORDER BY ID_ARQUIVO");
        if (r) r = ParaCadaLinha(comando, [&] {
            LinhaResumoArquivo linha;
            linha.ID_ARQUIVO = comando.Coluna("ID_ARQUIVO").Inteiro64();
            linha.NOME_ORIGINAL = comando.Coluna("NOME_ARQUIVO").Texto();
            linha.ID_REGISTRO = comando.Coluna("ID_REGISTRO").Texto();
            linha.CONTEUDO = comando.Coluna("DESCRICAO").Texto();
            linha.QTD_LINHAS = comando.Coluna("QTD_LINHAS").Inteiro64();
            linha.QTD_AVISOS = comando.Coluna("QTD_AVISOS").Inteiro64();
            linha.QTD_ERROS = comando.Coluna("QTD_ERROS").Inteiro64();
            linha.CANCELOU = cancelou;
            linha.BASE_DADOS = alvo_.BancoConectado();
            const LinhaTipoAux* registro = janela_.cdsTiposAux().Localiza(linha.ID_REGISTRO);
            // Files of record types with EXIGE_PERIODO "N" go under "000000" and "Tabelas"; any
            // other type, or an unknown one, goes under the period. For example, key "202303" and
            // id 7 give "202303$000000007".
            if (!registro || registro->EXIGE_PERIODO != "N") {
                linha.IDENTIFICACAO = chave + "$" + Nove(linha.ID_ARQUIVO);
                linha.GRUPO = periodo.Descricao;
            } else {
                linha.IDENTIFICACAO = "000000$" + Nove(linha.ID_ARQUIVO);
                linha.GRUPO = "Tabelas";
            }
            // The counts are added to the period totals even when the file's row is already in the
            // summary.
            ++periodoResumo.QTD_ARQUIVOS;
            periodoResumo.QTD_AVISOS += linha.QTD_AVISOS;
            periodoResumo.QTD_ERROS += linha.QTD_ERROS;
            ResumoArquivos& resumo = janela_.cdsResumo_Arquivos();
            // A row already in the summary is kept. Because every period's copy repeats the table
            // files' TAB_RESUMO rows, each of those files appears once in the file summary.
            if (!resumo.Localiza(linha.IDENTIFICACAO))
                if (auto inclusao = resumo.Inclui(std::move(linha), ui_); !inclusao) Falha(inclusao.mensagem());
        });
        comando.Fecha();
        // A failure in preparing, reading or committing rolls back and is recorded, so the period
        // below is marked failed.
        if (r) r = transacao.Confirma();
        if (!r) {
            (void)transacao.Desfaz();
            Falha(r.erro().texto);
        }
        // A failure wins over a cancel. A period that completed waits for totals confirmation when
        // CONFIRMAR_TOTAIS_CFOP is "S"; otherwise it is ready to save.
        if (falhou_) {
            periodoResumo.STATUS = StatusPeriodo::Falhou;
            periodoResumo.FALHA = UltimaFalha();
        } else if (cancelou) {
            periodoResumo.STATUS = StatusPeriodo::Cancelado;
        } else {
            periodoResumo.STATUS = tipo && tipo->CONFIRMAR_TOTAIS_CFOP == "S" ? StatusPeriodo::ConfirmarTotais
                                                                             : StatusPeriodo::ProntoParaSalvar;
        }
    }
    janela_.cdsResumoNTX15().Inclui(std::move(periodoResumo));
    janela_.ExibeMensagemNaStatusBar("");
}

}  // namespace zot
