// The command "validar": chooses the type, fills the file list as the
// add-files dialog would from the options, runs the validation through the
// main window's logic and prints the summaries and, when asked, the findings.

#include "app/DataMod1.h"
#include "workflow/ExecucaoValidacao.h"
#include "delivery/HashGeral.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace zot {

namespace fs = std::filesystem;

namespace {

// The files of one period as the options give them.
struct PeriodoOpcao {
    std::string chave;  // yyyymm or yyyy, optionally "$" + state registration
    bool semMovimento = false;
    std::vector<std::pair<std::string, fs::path>> arquivos;  // record type, file
    std::optional<fs::path> pasta;                          // automatic identification
};

struct OpcoesValidar {
    std::string tipo;
    std::vector<fs::path> caminhos;  // kinds "0" and "1": files and folders
    std::vector<std::pair<std::string, fs::path>> tabelas;
    std::vector<PeriodoOpcao> periodos;
    std::map<std::string, std::string> leiautes;
    bool mensagens = false;
    bool json = false;
    bool manter = false;
};

// The command line's user, which can keep quiet while files are tried
// against the lines of the add-files dialog.
class InteracaoValidar : public InteracaoTerminal {
public:
    using InteracaoTerminal::InteracaoTerminal;
    bool silencio = false;
    void MostraMensagem(const std::string& texto) override {
        if (!silencio) InteracaoTerminal::MostraMensagem(texto);
    }
};

void Erro(const std::string& texto) { std::fprintf(stderr, "zotvalid validar: %s\n", texto.c_str()); }

std::optional<std::pair<std::string, std::string>> Par(const std::string& texto) {
    const auto igual = texto.find('=');
    if (igual == std::string::npos || igual == 0 || igual + 1 == texto.size()) return std::nullopt;
    return std::make_pair(texto.substr(0, igual), texto.substr(igual + 1));
}

// The options as CLI11 read them, before their order is applied.
struct OpcoesLidas {
    std::string tipo;
    std::vector<std::string> caminhos, tabelas, periodos, pastasPeriodo, semMovimento, arquivos, leiautes;
    std::string formato = "texto";
    bool mensagens = false;
    bool manter = false;
};

// The options in the order given: "--arquivo" belongs to the period opened
// before it.
std::optional<OpcoesValidar> OrdenaOpcoes(const CLI::App& app, const OpcoesLidas& lidas) {
    OpcoesValidar o;
    o.tipo = lidas.tipo;
    o.mensagens = lidas.mensagens;
    o.manter = lidas.manter;
    if (lidas.formato != "json" && lidas.formato != "texto") {
        Erro("formato desconhecido: " + lidas.formato + " (use texto ou json)");
        return std::nullopt;
    }
    o.json = lidas.formato == "json";
    auto par = [](const std::string& opcao, const std::string& v) -> std::optional<std::pair<std::string, std::string>> {
        auto p = Par(v);
        if (!p) Erro(opcao + " espera CHAVE=VALOR: " + v);
        return p;
    };
    std::map<const CLI::Option*, std::size_t> usados;
    for (const CLI::Option* opcao : app.parse_order()) {
        const std::string nome = opcao->get_name();
        const std::string& v = opcao->results().at(usados[opcao]++);
        if (nome == "ARQUIVOS") {
            o.caminhos.emplace_back(v);
        } else if (nome == "--tabela") {
            auto p = par(nome, v);
            if (!p) return std::nullopt;
            o.tabelas.emplace_back(p->first, p->second);
        } else if (nome == "--periodo" || nome == "--sem-movimento") {
            o.periodos.push_back({v, nome == "--sem-movimento", {}, {}});
        } else if (nome == "--pasta-periodo") {
            auto p = par(nome, v);
            if (!p) return std::nullopt;
            o.periodos.push_back({p->first, false, {}, fs::path(p->second)});
        } else if (nome == "--arquivo") {
            if (o.periodos.empty()) {
                o.caminhos.emplace_back(v);
            } else {
                auto p = Par(v);
                if (!p) {
                    Erro("--arquivo de um período espera REGISTRO=ARQUIVO: " + v);
                    return std::nullopt;
                }
                o.periodos.back().arquivos.emplace_back(p->first, p->second);
            }
        } else if (nome == "--leiaute") {
            auto p = par(nome, v);
            if (!p) return std::nullopt;
            o.leiautes[p->first] = p->second;
        }
    }
    if (o.tipo.empty()) {
        Erro("falta --tipo ID_TIPO (veja \"zotvalid tipos\")");
        return std::nullopt;
    }
    return o;
}

// The period of the dialog: yyyy for a year, yyyymm for a month.
std::optional<int> PeriodoDaChave(std::string_view chave) {
    chave = chave.substr(0, chave.find('$'));
    if (chave.size() == 6 && chave.substr(4) == "00") chave = chave.substr(0, 4);
    int periodo = 0;
    if ((chave.size() != 4 && chave.size() != 6) ||
        std::from_chars(chave.data(), chave.data() + chave.size(), periodo).ptr != chave.data() + chave.size())
        return std::nullopt;
    return periodo;
}

std::string InscricaoDaChave(const std::string& chave) {
    const auto cifrao = chave.find('$');
    return cifrao == std::string::npos ? std::string() : chave.substr(cifrao + 1);
}

// Chooses the options' files in the add-files dialog and presses OK.
bool PreencheDialogo(TFormAdicionaArquivos& d, InteracaoValidar& ui,
                     const std::vector<std::pair<std::string, fs::path>>& arquivos, const PeriodoOpcao* periodo) {
    if (periodo) {
        const std::string ie = InscricaoDaChave(periodo->chave);
        if (!ie.empty() && !d.DefineInscricaoEstadual(ie)) return false;
        const auto p = PeriodoDaChave(periodo->chave);
        if (!p) {
            Erro("período inválido: " + periodo->chave + " (use aaaamm ou aaaa)");
            return false;
        }
        if (!d.PodeEscolherPeriodo() || !d.EscolhePeriodo(*p)) return false;
        if (periodo->semMovimento) {
            if (!d.DefineSemMovimento(true)) return false;
            return d.cxBtOkClick();
        }
    }
    d.DefineIdentificacaoAutomatica(periodo && periodo->pasta.has_value());
    for (const auto& [registro, arquivo] : arquivos) {
        const auto linha = d.LinhaDoRegistro(registro);
        if (!linha) {
            Erro("tipo de registro " + registro + " não pertence a este tipo de validação");
            return false;
        }
        if (!d.EscolheArquivo(*linha, fs::absolute(arquivo))) return false;
    }
    if (periodo && periodo->pasta) {
        // Automatic identification: the first file of the folder that some
        // line takes brings the others of the folder along.
        std::error_code erro;
        std::vector<fs::path> candidatos;
        for (fs::directory_iterator it(*periodo->pasta, erro), fim; !erro && it != fim; it.increment(erro))
            if (it->is_regular_file()) candidatos.push_back(fs::absolute(it->path()));
        if (erro) {
            Erro("não foi possível ler a pasta " + periodo->pasta->string());
            return false;
        }
        std::sort(candidatos.begin(), candidatos.end());
        // Each file of the folder goes to the first open line whose layout it
        // fits; the first one taken also lets the dialog identify the others.
        bool algum = false;
        for (const auto& candidato : candidatos) {
            const std::string texto = candidato.lexically_normal().string();
            bool tomado = false;
            for (const auto& l : d.Linhas()) tomado = tomado || l.Arquivo == texto;
            for (std::size_t i = 0; i < d.Linhas().size() && !tomado; ++i) {
                if (d.Linhas()[i].TemArquivo() || !d.Linhas()[i].BotaoArquivoHabilitado) continue;
                d.DefineIdentificacaoAutomatica(!algum);
                ui.silencio = true;
                const bool escolhido = d.EscolheArquivo(i, candidato);
                ui.silencio = false;
                const std::int16_t status = d.Linhas()[i].Status;
                tomado = escolhido && (status == 4 || status == 5);
                if (escolhido && !tomado) d.SelecionaArquivo(i, "");
            }
            algum = algum || tomado;
        }
        if (!algum) {
            Erro("nenhum arquivo da pasta " + periodo->pasta->string() + " foi identificado");
            return false;
        }
        // A file of the folder left out would silently go unvalidated: the
        // period is refused and the file named instead.
        bool todos = true;
        for (const auto& candidato : candidatos) {
            const std::string texto = candidato.lexically_normal().string();
            bool tomado = false;
            for (const auto& l : d.Linhas()) tomado = tomado || l.Arquivo == texto;
            if (!tomado) {
                Erro("o arquivo " + texto + " não foi identificado: nenhum tipo de registro do período aceita o seu "
                     "leiaute ou os arquivos de que ele depende não foram informados");
                todos = false;
            }
        }
        if (!todos) return false;
    }
    return d.cxBtOkClick();
}

// ---- Output -------------------------------------------------------------------------

struct Achado {
    std::string arquivo;
    std::string registro;
    std::int64_t linha = 0;
    std::string tipo;
    std::int32_t numero = 0;
    std::string mensagem;
    std::string observacao;
};

// The findings of every database of the summary, each file's once.
std::vector<Achado> LeAchados(TFormValidacao& janela, TDMAlvo& alvo) {
    std::vector<Achado> achados;
    std::vector<std::string> bases;
    if (janela.Visao() == VisaoResumo::Periodos) {
        for (const auto& p : janela.cdsResumoNTX15().Linhas())
            if (p.STATUS != kStatusSemMovimento && (p.QTD_AVISOS > 0 || p.QTD_ERROS > 0)) bases.push_back(p.BASE_DADOS);
    } else {
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
            if (!a.BASE_DADOS.empty() && (a.QTD_AVISOS > 0 || a.QTD_ERROS > 0)) bases.push_back(a.BASE_DADOS);
    }
    std::set<std::int64_t> tabelasLidas;
    for (const auto& base : bases) {
        std::set<std::int64_t> tabelasDaBase;
        auto nomeArquivo = [&](std::optional<std::int32_t> id) -> const LinhaResumoArquivo* {
            for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
                if (id && a.ID_ARQUIVO == *id && (a.BASE_DADOS == base || a.GRUPO == "Tabelas")) return &a;
                if (!id && a.BASE_DADOS == base) return &a;
            }
            return nullptr;
        };
        if (auto r = alvo.ConectaBancoDeDadosAlvo(base); !r) {
            Erro(r.mensagem());
            continue;
        }
        auto r = alvo.LeMsgAnalitico([&](const LinhaMsgAnalitico& m) {
            const LinhaResumoArquivo* a = nomeArquivo(m.ID_ARQUIVO);
            if (a && a->GRUPO == "Tabelas") {
                if (tabelasLidas.count(a->ID_ARQUIVO)) return;
                tabelasDaBase.insert(a->ID_ARQUIVO);
            }
            achados.push_back({a ? a->NOME_ORIGINAL : std::string(), m.REGISTRO, m.LINHA, m.TP_MSG, m.ID_MSG,
                               m.MENSAGEM, m.OBSERVACAO});
        });
        if (!r) Erro(r.erro().texto);
        tabelasLidas.insert(tabelasDaBase.begin(), tabelasDaBase.end());
    }
    (void)alvo.Desconecta();
    return achados;
}

std::string StatusPeriodo(const std::string& s) {
    if (s == kStatusCancelado) return "cancelado";
    if (s == kStatusConfirmarTotais) return "confirmar totais";
    if (s == kStatusProntoParaSalvar) return "pronto para salvar";
    if (s == kStatusSemMovimento) return "sem movimento";
    return s;
}

void ImprimeTexto(TFormValidacao& janela, const std::vector<Achado>* achados, const std::string& hashGeral) {
    const bool porPeriodo = janela.Visao() == VisaoResumo::Periodos;
    if (porPeriodo) {
        std::printf("%-24s %-20s %8s %8s %8s\n", "Período", "Situação", "Arquivos", "Avisos", "Erros");
        for (const auto& p : janela.cdsResumoNTX15().Linhas()) {
            std::string periodo = DescPeriodo(p);
            const std::string ie = InscEstadualExibida(p);
            if (!ie.empty() && InscEstadual(p) != "SM") periodo += " IE " + ie;
            std::printf("%-24s %-20s %8lld %8lld %8lld\n", periodo.c_str(), StatusPeriodo(p.STATUS).c_str(),
                        static_cast<long long>(p.QTD_ARQUIVOS), static_cast<long long>(p.QTD_AVISOS),
                        static_cast<long long>(p.QTD_ERROS));
        }
        std::printf("\n");
    }
    std::printf("%-16s %-30s %10s %7s %7s  %-32s  %s\n", porPeriodo ? "Grupo" : "Conteúdo", "Arquivo", "Linhas",
                "Avisos", "Erros", "Hash", "Observação");
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
        std::printf("%-16s %-30s %10lld %7lld %7lld  %-32s  %s\n", (porPeriodo ? a.GRUPO : a.CONTEUDO).c_str(),
                    a.NOME_ORIGINAL.c_str(), static_cast<long long>(a.QTD_LINHAS),
                    static_cast<long long>(a.QTD_AVISOS), static_cast<long long>(a.QTD_ERROS), a.HASH.c_str(),
                    a.CANCELOU ? "cancelado" : "");
    }
    const auto& registros = janela.cdsResumo_Registros().Linhas();
    if (!registros.empty()) {
        std::printf("\n%-6s %-50s %10s %7s %7s\n", "Reg.", "Descrição", "Linhas", "Avisos", "Erros");
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
            std::printf("%s\n", a.NOME_ORIGINAL.c_str());
            for (const auto* r : janela.cdsResumo_Registros().PorOrdem(a.IDENTIFICACAO))
                std::printf("%-6s %-50s %10lld %7lld %7lld\n", r->REGISTRO.c_str(), r->DESCRICAO.c_str(),
                            static_cast<long long>(r->QTD_LINHAS), static_cast<long long>(r->QTD_AVISOS),
                            static_cast<long long>(r->QTD_ERROS));
        }
    }
    if (!hashGeral.empty()) std::printf("\nHash geral: %s\n", FormataHash(hashGeral).c_str());
    if (achados) {
        std::printf("\nArquivo | Registro | Linha | Tipo | Número | Mensagem | Observação\n");
        for (const auto& m : *achados)
            std::printf("%s | %s | %lld | %s | %d | %s | %s\n", m.arquivo.c_str(), m.registro.c_str(),
                        static_cast<long long>(m.linha), m.tipo.c_str(), m.numero, m.mensagem.c_str(),
                        m.observacao.c_str());
    }
}

void ImprimeJson(TFormValidacao& janela, const std::vector<Achado>* achados, const std::string& hashGeral) {
    using nlohmann::json;
    json saida;
    saida["tipo"] = janela.TipoAtual() ? janela.TipoAtual()->ID_TIPO : "";
    saida["tipo_validacao"] = janela.TipoValidacaoAtual();
    json periodos = json::array();
    for (const auto& p : janela.cdsResumoNTX15().Linhas())
        periodos.push_back({{"periodo", p.PERIODO}, {"descricao", DescPeriodo(p)}, {"inscricao_estadual", InscEstadual(p)},
                            {"status", p.STATUS}, {"qtd_arquivos", p.QTD_ARQUIVOS}, {"qtd_avisos", p.QTD_AVISOS},
                            {"qtd_erros", p.QTD_ERROS}, {"base_dados", p.BASE_DADOS}});
    saida["periodos"] = periodos;
    json arquivos = json::array();
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
        arquivos.push_back({{"identificacao", a.IDENTIFICACAO}, {"arquivo", a.NOME_ORIGINAL},
                            {"id_registro", a.ID_REGISTRO}, {"conteudo", a.CONTEUDO}, {"grupo", a.GRUPO},
                            {"qtd_linhas", a.QTD_LINHAS}, {"qtd_avisos", a.QTD_AVISOS}, {"qtd_erros", a.QTD_ERROS},
                            {"cancelou", a.CANCELOU}, {"hash", a.HASH}, {"tamanho", a.TAMANHO},
                            {"base_dados", a.BASE_DADOS}});
    saida["arquivos"] = arquivos;
    json registros = json::array();
    for (const auto& r : janela.cdsResumo_Registros().Linhas())
        registros.push_back({{"identificacao", r.IDENTIFICACAO}, {"registro", r.REGISTRO}, {"ordem", r.ORDEM},
                             {"descricao", r.DESCRICAO}, {"qtd_linhas", r.QTD_LINHAS}, {"qtd_avisos", r.QTD_AVISOS},
                             {"qtd_erros", r.QTD_ERROS}});
    saida["registros"] = registros;
    if (!hashGeral.empty()) saida["hash_geral"] = hashGeral;
    if (achados) {
        json mensagens = json::array();
        for (const auto& m : *achados)
            mensagens.push_back({{"arquivo", m.arquivo}, {"registro", m.registro}, {"linha", m.linha},
                                 {"tipo", m.tipo}, {"numero", m.numero}, {"mensagem", m.mensagem},
                                 {"observacao", m.observacao}});
        saida["mensagens"] = mensagens;
    }
    std::printf("%s\n", saida.dump(2, ' ', false, json::error_handler_t::replace).c_str());
}


int ExecutaValidar(const CLI::App& app, const OpcoesLidas& lidas, const Opcoes& gerais) {
    const auto o = OrdenaOpcoes(app, lidas);
    if (!o) return kRecusado;

    InteracaoValidar ui(gerais.resposta);
    InteracaoTerminal::InstalaCancelamentoPorSinal();
    TDM1 dm(ui, LocalizaPastaPrograma(gerais.pasta));
    if (!Inicia(dm, ui)) return kRecusado;
    const Caminhos& c = dm.caminhos();
    TDMAlvo alvo(ConfiguracaoAlvo{dm.configuracoes().usuarioBanco, dm.configuracoes().senhaBanco, c.marcadorTrace,
                                  c.logTrace, {}});
    if (auto r = alvo.DataModuleCreate(); !r) {
        ui.MostraMensagem(r.mensagem());
        return kRecusado;
    }
    TFormValidacao janela(ui, dm.Regras(), dm.empresa(), c);
    TExecucaoValidacao execucao(janela, alvo, dm.TransacaoDados());
    execucao.Instala();
    bool executou = false;
    bool concluiu = false;
    janela.execucao = [&](TFormValidacao&, const fs::path& modelo) {
        executou = true;
        concluiu = execucao.Executa(modelo);
        return concluiu;
    };
    // Without a window the record filled from a NORVA file is kept as it is.
    janela.janelas.identificacaoEmpresa = [](Empresa&, bool) { return true; };
    janela.CarregaTiposCadastrados(dm.Tipos());
    if (!janela.cdsTipos().Localiza(o->tipo)) {
        Erro("tipo de validação desconhecido: " + o->tipo + " (veja \"zotvalid tipos\")");
        return kRecusado;
    }
    if (!janela.Avanca(o->tipo)) return kRecusado;
    const std::string kind = janela.TipoValidacaoAtual();

    for (const auto& [registro, nome] : o->leiautes) {
        const LinhaTipoAux* linha = janela.cdsTiposAux().Localiza(registro);
        if (!linha) {
            Erro("tipo de registro " + registro + " não pertence a este tipo de validação");
            return kRecusado;
        }
        LinhaTipoAux nova = *linha;
        nova.LAYOUT = nome;
        if (auto r = janela.cdsTiposAux().Grava(std::move(nova), janela.regras()); !r) {
            ui.MostraMensagem(r.mensagem());
            return kRecusado;
        }
    }

    if (kind == kSomenteAutenticacao || kind == kArquivosNorva) {
        if (o->caminhos.empty()) {
            Erro("nenhum arquivo informado");
            return kRecusado;
        }
        std::vector<fs::path> arquivos;
        for (const auto& caminho : o->caminhos) {
            std::error_code erro;
            if (kind == kSomenteAutenticacao && fs::is_directory(caminho, erro)) {
                for (auto& a : janela.AdicionaArquivosDaPasta(fs::absolute(caminho))) arquivos.push_back(a);
            } else {
                arquivos.push_back(fs::absolute(caminho));
            }
        }
        const std::size_t pedidos = arquivos.size();
        if (static_cast<std::size_t>(janela.AdicionaListaDeArquivos(arquivos)) != pedidos) {
            Erro("arquivo(s) recusado(s); nada foi validado");
            return kRecusado;
        }
    } else {
        if (kind == kLarguraFixaComTabelas && !o->tabelas.empty()) {
            bool aceito = false;
            janela.janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
                aceito = PreencheDialogo(d, ui, o->tabelas, nullptr);
            };
            janela.cxBtTabelasClick(false);
            if (!aceito) {
                Erro("tabelas auxiliares recusadas; nada foi validado");
                return kRecusado;
            }
        }
        for (const auto& periodo : o->periodos) {
            bool aceito = false;
            janela.janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
                aceito = PreencheDialogo(d, ui, periodo.arquivos, &periodo);
            };
            janela.cxBtTabelasClick(kind == kLarguraFixaComTabelas);
            if (!aceito) {
                Erro("período " + periodo.chave + " recusado; nada foi validado");
                return kRecusado;
            }
        }
        if (o->periodos.empty()) {
            Erro("nenhum período informado (--periodo, --pasta-periodo ou --sem-movimento)");
            return kRecusado;
        }
    }

    janela.cxBtValidarClick();
    if (kind != kSomenteAutenticacao && !executou) return kRecusado;  // refused before the run (completeness)

    std::string hashGeral;
    if (kind == kSomenteAutenticacao) {
        std::vector<std::string> hashes;
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) hashes.push_back(a.HASH);
        if (!hashes.empty()) hashGeral = CalculaHashGeral(hashes);
    }
    std::vector<Achado> achados;
    if (o->mensagens) achados = LeAchados(janela, alvo);
    if (o->json)
        ImprimeJson(janela, o->mensagens ? &achados : nullptr, hashGeral);
    else
        ImprimeTexto(janela, o->mensagens ? &achados : nullptr, hashGeral);
    std::fflush(stdout);

    bool cancelou = kind != kSomenteAutenticacao && (!concluiu || execucao.Interrompida());
    std::int64_t erros = 0;
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) {
        erros += a.QTD_ERROS;
        cancelou = cancelou || a.CANCELOU;
    }
    if (o->manter) {
        std::set<std::string> bases;
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
            if (!a.BASE_DADOS.empty()) bases.insert(a.BASE_DADOS);
        for (const auto& b : bases) std::fprintf(stderr, "Banco mantido: %s\n", b.c_str());
        (void)alvo.Desconecta();
    } else {
        janela.FormClose();
    }
    if (cancelou) {
        std::fprintf(stderr, "zotvalid validar: validação cancelada ou interrompida\n");
        return kRecusado;
    }
    return erros > 0 ? kComErros : kSemErros;
}

}  // namespace

ComandoRegistrado RegistraValidar(CLI::App& programa) {
    auto lidas = std::make_shared<OpcoesLidas>();
    auto* app = programa.add_subcommand("validar", "valida os arquivos de um tipo (veja \"tipos\" e \"tipos ID_TIPO\")");
    app->add_option("--tipo", lidas->tipo, "tipo de validação")->type_name("ID_TIPO");
    app->add_option("ARQUIVOS", lidas->caminhos, "tipos 0 e 1: arquivos (tipo 0 também pastas)")->type_name("");
    auto lista = [&](const char* nome, std::vector<std::string>& destino, const char* tipo, const char* descricao) {
        app->add_option(nome, destino, descricao)->type_name(tipo)->allow_extra_args(false);
    };
    lista("--arquivo", lidas->arquivos, "[REG=]ARQ",
          "tipos 0 e 1: um arquivo; depois de --periodo: arquivo do período com seu tipo de registro");
    lista("--tabela", lidas->tabelas, "REG=ARQ", "tabela auxiliar (tipo 2)");
    lista("--periodo", lidas->periodos, "P[$IE]",
          "abre um período: aaaamm (mês) ou aaaa (ano), com inscrição estadual opcional");
    lista("--pasta-periodo", lidas->pastasPeriodo, "P[$IE]=PASTA", "período identificado automaticamente na pasta");
    lista("--sem-movimento", lidas->semMovimento, "P[$IE]", "período sem movimento");
    lista("--leiaute", lidas->leiautes, "REG=NOME", "leiaute do usuário para um tipo de registro");
    app->add_flag("--mensagens", lidas->mensagens, "lista cada mensagem da validação");
    app->add_option("--formato", lidas->formato, "formato da saída (texto)")->type_name("texto|json");
    app->add_flag("--manter", lidas->manter, "mantém os bancos temporários e mostra onde estão");
    return {app, [app, lidas](const Opcoes& o) { return ExecutaValidar(*app, *lidas, o); }};
}

}  // namespace zot
