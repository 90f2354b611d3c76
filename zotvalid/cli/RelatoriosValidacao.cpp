/*
 * Produces the outputs the validation command can emit after a run: a delivery receipt, PDF
 * reports and a text file of messages. RegistraOpcoesRelatorios binds the options into an
 * OpcoesRelatorios. EmiteRelatorios then emits the receipt from the window's file summary and
 * parses each "--relatorio name=file" request. It next derives the report targets (NORVA files or
 * periods) from the window's summary tables, and renders each request or writes the message file
 * from findings read through the TDMAlvo connection. Every failure is printed on stderr. One
 * failed output does not stop the others, but the overall result becomes false.
 */
#include "cli/RelatoriosValidacao.h"

#include "delivery/ArquivoMensagens.h"
#include "delivery/DocumentoRelatorio.h"
#include "delivery/EscolhaRelatorio.h"
#include "delivery/MensagensRelatorio.h"
#include "delivery/ReciboEntrega.h"
#include "delivery/RelatorioNorva.h"
#include "reports/RenderizaPdf.h"

#include <cstdio>
#include <map>
#include <set>

namespace zot {

namespace {

void Diz(const std::string& texto) { std::fprintf(stderr, "%s\n", texto.c_str()); }

bool Falha(const std::string& texto) {
    std::fprintf(stderr, "zotvalid validar: %s\n", texto.c_str());
    return false;
}

OrigemParametros Origem(TFormValidacao& janela) {
    OrigemParametros o;
    o.versao = ZOT_VERSAO;
    o.empresa = janela.empresa();
    if (const LinhaTipo* tipo = janela.TipoAtual()) o.tipo = *tipo;
    o.agora = AgoraLocal();
    return o;
}

bool Gera(const std::vector<DocumentoRelatorio>& documentos, const std::string& arquivo) {
    AmbienteRenderizacao ambiente;
    if (auto r = GeraPdf(documentos, arquivo); !r) return Falha(r.mensagem());
    Diz("Relatório gerado: " + arquivo);
    return true;
}

// The officer of an authority receipt: the stored record, when complete.
std::optional<ServidorRecibo> ServidorConfirmado(TDM1& dm) {
    // The record counts as complete only when the officer's store is open, a record exists and
    // VerificaObrigatorios accepts it.
    if (!dm.ServidorAberto() || !dm.servidor() || !VerificaObrigatorios(*dm.servidor())) return std::nullopt;
    const Servidor& s = *dm.servidor();
    return ServidorRecibo{s.NOME_SERVIDOR, s.MATRICULA, s.NOME_ORGAO};
}

bool EmiteRecibo(const OpcoesRelatorios& o, TFormValidacao& janela, TDM1& dm) {
    const auto tipo = janela.TipoValidacaoAtual();
    ListaRecibo lista;
    if (auto r = MontaListaRecibo(janela.cdsResumo_Arquivos().Linhas(), tipo, lista); !r) {
        // For the three modes that save files for delivery, an empty list means nothing was saved
        // yet, so the message explains that.
        if (r.mensagem() == kNenhumArquivoRecibo &&
            (tipo == ModoValidacao::LarguraFixaComTabelas || tipo == ModoValidacao::Delimitados ||
             tipo == ModoValidacao::LarguraFixa))
            return Falha(r.mensagem() + " Nenhum arquivo foi salvo para entrega ainda: o recibo relaciona os "
                                        "arquivos salvos.");
        return Falha(r.mensagem());
    }
    if (!lista.aviso.empty()) Diz(lista.aviso);
    InformacoesRelatorio informacoes{o.meioFisico, o.informacoes};
    if (!informacoes.OkHabilitado()) return Falha("O meio físico de entrega deve ser informado (--meio-fisico).");
    const bool modoOFZ = ReciboAutenticacaoOFZ(dm.ini());
    std::optional<ServidorRecibo> servidor;
    // An officer receipt is only considered in the authority mode and for the authentication-only
    // type. Otherwise servidor stays empty.
    if (modoOFZ && tipo == ModoValidacao::SomenteAutenticacao) {
        servidor = ServidorConfirmado(dm);
        if (!servidor)
            Diz("Os dados do servidor responsável não estão completos (Servidor.cds): emitido o recibo de entrega "
                "do contribuinte.");
        // A record kept with the placeholder registration was accepted for
        // the authority receipt but never filled in: that receipt would print
        // a number that is nobody's, so none is issued until the officer's
        // data is filled in.
        else if (auto r = ConfereServidorRecibo(*servidor); !r)
            return Falha(r.mensagem());
    }
    // With servidor empty, MontaDadosRecibo gets no officer and the contributor's receipt is
    // produced.
    const DadosRecibo dados = MontaDadosRecibo(lista, Origem(janela), informacoes, modoOFZ, servidor);
    return Gera({DocumentoRecibo(dados)}, o.recibo);
}

// The rows "Outros Relatórios" can be about: each NORVA file, or each
// period with a database.
std::vector<AlvoRelatorio> AlvosRelatorio(TFormValidacao& janela, std::string& erro) {
    const auto tipo = janela.TipoValidacaoAtual();
    std::vector<AlvoRelatorio> alvos;
    // A target that PreparaOutrosRelatorios rejects is left out and its message kept in erro, and
    // a later rejection overwrites it. Other targets are still collected.
    auto inclui = [&](const LinhaResumoArquivo* arquivo, const LinhaResumoPeriodo* periodo) {
        AlvoRelatorio alvo;
        if (auto r = PreparaOutrosRelatorios(tipo, arquivo, periodo, alvo); !r) {
            erro = r.mensagem();
            return;
        }
        alvos.push_back(std::move(alvo));
    };
    // NORVA validations get one target per summary file, and authentication-only gets a single
    // target with neither file nor period. Other types get one target per period, except periods
    // without movement.
    if (tipo == ModoValidacao::ArquivosNorva) {
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) inclui(&a, nullptr);
    } else if (tipo == ModoValidacao::SomenteAutenticacao) {
        inclui(nullptr, nullptr);
    } else {
        for (const auto& p : janela.cdsResumoNTX15().Linhas())
            if (p.STATUS != StatusPeriodo::SemMovimento) inclui(nullptr, &p);
    }
    return alvos;
}

std::optional<Relatorio> RelatorioPeloNome(const std::string& nome) {
    if (nome == "norva") return Relatorio::ResumoNorva;
    if (nome == "sintetico") return Relatorio::MsgSintetico;
    if (nome == "analitico") return Relatorio::MsgAnalitico;
    return std::nullopt;
}

bool EmiteRelatorio(Relatorio relatorio, const std::string& arquivo, const std::vector<AlvoRelatorio>& alvos,
                    TFormValidacao& janela, TDMAlvo& dm) {
    const auto& resumo = janela.cdsResumo_Arquivos().Linhas();
    OrigemParametros origem = Origem(janela);
    std::vector<DocumentoRelatorio> documentos;
    for (const auto& alvo : alvos) {
        // Targets where the report is not enabled are skipped. The message reports also skip
        // targets with no warnings or errors.
        if (!MontaEscolhaRelatorio(alvo).habilitada[static_cast<std::size_t>(relatorio)]) continue;
        if (relatorio != Relatorio::ResumoNorva && !alvo.TemMensagens()) continue;
        const ParametrosRelatorio parametros = REL_ConfiguraParametros(origem, false, alvo.textoPeriodo, "");
        if (relatorio == Relatorio::ResumoNorva) {
            DadosRelatorioNorva dados;
            // A NORVA summary that cannot be built is reported for that file and skipped. A
            // failure reading messages instead ends this whole report.
            if (auto r = MontaDadosNorva(alvo.arquivo, janela.cdsResumo_Registros(), origem, dados); !r) {
                Diz(alvo.arquivo.NOME_ORIGINAL + ": " + r.mensagem());
                continue;
            }
            documentos.push_back(DocumentoNorva(dados));
        } else if (relatorio == Relatorio::MsgSintetico) {
            DadosMsgSintetico dados{parametros, {}};
            if (auto r = LeMsgSintetico(dm, alvo, resumo, dados.linhas); !r) return Falha(r.mensagem());
            documentos.push_back(DocumentoMsgSintetico(dados));
        } else {
            DadosMsgAnalitico dados{parametros, {}};
            if (auto r = LeMsgAnalitico(dm, alvo, resumo, dados.linhas); !r) return Falha(r.mensagem());
            documentos.push_back(DocumentoMsgAnalitico(dados));
        }
    }
    (void)dm.Desconecta();
    // No document means no target qualified, so no PDF is written and the report is refused by
    // name.
    if (documentos.empty())
        return Falha(std::string("\"") + EscolhaRelatorio::Opcoes()[static_cast<std::size_t>(relatorio)] +
                     "\" não está disponível para esta validação" +
                     (relatorio == Relatorio::ResumoNorva ? "." : ": nenhum arquivo com avisos ou erros."));
    return Gera(documentos, arquivo);
}

// Every finding of the validation, those of the auxiliary tables (present
// in each period's database) only once.
bool EmiteArquivoMensagens(const std::string& arquivo, const std::vector<AlvoRelatorio>& alvos,
                           TFormValidacao& janela, TDMAlvo& dm) {
    std::vector<LinhaMsgAnaliticoRelatorio> todas;
    std::set<std::string> tabelasLidas;
    for (const auto& alvo : alvos) {
        std::vector<LinhaMsgAnaliticoRelatorio> linhas;
        if (auto r = LeMsgAnalitico(dm, alvo, janela.cdsResumo_Arquivos().Linhas(), linhas); !r) {
            (void)dm.Desconecta();
            return Falha(r.mensagem());
        }
        std::set<std::string> tabelasDaBase;
        for (auto& l : linhas) {
            // Rows whose identification starts with "000" belong to auxiliary tables that every
            // period's database repeats. They are deduplicated only for period targets.
            if (!alvo.PorArquivo() && l.IdentificacaoArquivo.rfind("000", 0) == 0) {
                if (tabelasLidas.count(l.IdentificacaoArquivo)) continue;
                tabelasDaBase.insert(l.IdentificacaoArquivo);
            }
            todas.push_back(std::move(l));
        }
        // Merging after the loop, not inside it, keeps every row of a table within one database.
        // Only the same table in a later database is skipped. For example, two rows for a table in
        // period 1 are both kept, and its rows in period 2 are dropped.
        tabelasLidas.insert(tabelasDaBase.begin(), tabelasDaBase.end());
    }
    (void)dm.Desconecta();
    if (auto r = GravaArquivoMensagens(arquivo, todas); !r) return Falha(r.mensagem());
    Diz("Arquivo salvo: " + arquivo);
    return true;
}

}  // namespace

void RegistraOpcoesRelatorios(CLI::App& app, OpcoesRelatorios& o) {
    app.add_option("--recibo", o.recibo, "emite o recibo de entrega em PDF (tipo 0: os arquivos autenticados; "
                                         "demais tipos: os arquivos salvos para entrega)")
        ->type_name("ARQ.pdf");
    app.add_option("--meio-fisico", o.meioFisico, "meio físico de entrega impresso no recibo (padrão: CD/DVD)")
        ->type_name("MEIO");
    app.add_option("--informacoes", o.informacoes, "informações complementares impressas no recibo")
        ->type_name("NOTAS");
    // With no extra arguments, each occurrence takes exactly one value, and the option can be
    // repeated to fill the vector.
    app.add_option("--relatorio", o.relatorios,
                   "gera um relatório em PDF: norva (resumo da validação do arquivo NORVA), sintetico ou analitico "
                   "(mensagens da validação); pode ser repetida")
        ->type_name("norva|sintetico|analitico=ARQ.pdf")
        ->allow_extra_args(false);
    app.add_option("--mensagens-texto", o.mensagensTexto,
                   "grava o arquivo-texto com as mensagens da validação (separadas por \";\")")
        ->type_name("ARQ.txt");
}

bool EmiteRelatorios(const OpcoesRelatorios& o, TFormValidacao& janela, TDMAlvo& dm, TDM1& tdm1) {
    bool ok = true;
    // The receipt is issued before any report parsing, so it is produced even if the later
    // requests are malformed or no target exists.
    if (!o.recibo.empty()) ok = EmiteRecibo(o, janela, tdm1) && ok;
    if (o.relatorios.empty() && o.mensagensTexto.empty()) return ok;

    std::vector<std::pair<Relatorio, std::string>> pedidos;
    for (const auto& pedido : o.relatorios) {
        const auto igual = pedido.find('=');
        const auto relatorio = RelatorioPeloNome(pedido.substr(0, igual));
        // A request is rejected when it lacks "=", has nothing after "=", or names an unknown
        // report. For example, "norva" and "analitico=" are both refused, while the remaining
        // requests are still processed.
        if (igual == std::string::npos || igual + 1 == pedido.size() || !relatorio) {
            ok = Falha("--relatorio espera norva|sintetico|analitico=ARQ.pdf: " + pedido);
            continue;
        }
        pedidos.emplace_back(*relatorio, pedido.substr(igual + 1));
    }
    std::string erro;
    const std::vector<AlvoRelatorio> alvos = AlvosRelatorio(janela, erro);
    // Without targets, none of the PDFs or the message file is produced. The first rejection
    // message or the general "nothing available" text is shown.
    if (alvos.empty()) return Falha(erro.empty() ? std::string(kSemRelatorioDisponivel) : erro);
    // The call comes before "&& ok" so that every request is attempted even after an earlier one
    // failed.
    for (const auto& [relatorio, arquivo] : pedidos) ok = EmiteRelatorio(relatorio, arquivo, alvos, janela, dm) && ok;
    if (!o.mensagensTexto.empty()) ok = EmiteArquivoMensagens(o.mensagensTexto, alvos, janela, dm) && ok;
    return ok;
}

}  // namespace zot
