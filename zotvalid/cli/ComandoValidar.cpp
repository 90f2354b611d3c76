// The command "validar": chooses the type, fills the file list as the
// add-files dialog would from the options, runs the validation through the
// main window's logic and prints the summaries and the findings.
#include "app/DataMod1.h"
#include "app/PastaPrograma.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "cli/RelatoriosValidacao.h"
#include "cli/SaidaValidacao.h"
#include "cli/SalvamentoValidacao.h"
#include "common/ErroSistema.h"
#include "delivery/HashGeral.h"
#include "engine/UnitDMAlvo.h"
#include "identification/IdentificacaoEmpresa.h"
#include "workflow/AjusteLeiaute.h"
#include "workflow/ExecucaoValidacao.h"
#include "workflow/UnitAdicionaArquivos.h"
#include "workflow/UnitValidacao.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace zot {

namespace fs = std::filesystem;

namespace {

// The files of one period as the options give them.
struct PeriodoOpcao {
    // This is the option that opened the period, --periodo, --sem-movimento or --pasta-periodo.
    // Refusals name it.
    std::string opcao;  // the option that opened it
    // Examples of the key are "202403" for a month and "2024" for a year. A "$" followed by the
    // registration can be appended; everything after the first "$" is the registration.
    std::string chave;  // yyyymm or yyyy, optionally "$" + state registration
    bool semMovimento = false;
    // These come from each --arquivo REG=ARQ given after this period was opened, in order.
    std::vector<std::pair<std::string, fs::path>> arquivos;  // record type, file
    // This is set only by --pasta-periodo. Its files are identified after the explicit ones.
    std::optional<fs::path> pasta;                          // automatic identification
};

struct OpcoesValidar {
    std::string tipo;
    // This holds the positional ARQUIVOS and any --arquivo given before the first period.
    std::vector<fs::path> caminhos;  // kinds "0" and "1": files and folders
    std::vector<std::pair<std::string, fs::path>> tabelas;
    std::vector<PeriodoOpcao> periodos;
    // Keyed by record type, so a later --leiaute for the same record replaces the earlier one.
    std::map<std::string, std::string> leiautes;
    bool mensagens = false;
    bool agrupar = false;
    bool json = false;
    bool manter = false;
    bool substituirEmpresa = false;
    OpcoesRelatorios relatorios;
    std::optional<OpcoesSalvar> salvar;
};

// The options as CLI11 read them, before their order is applied.
struct OpcoesLidas {
    std::string tipo;
    std::vector<std::string> caminhos, tabelas, periodos, pastasPeriodo, semMovimento, arquivos, leiautes;
    std::string formato = "texto";
    bool mensagens = false;
    bool agrupar = false;
    bool manter = false;
    bool substituirEmpresa = false;
    OpcoesRelatorios relatorios;
    // The optionals tell an absent --salvar or --numero-recibo from an empty value.
    std::optional<std::string> salvar;
    std::optional<std::string> numeroRecibo;
};

// Everything said to the user on standard error is also kept, so that a
// refused run in JSON carries it; paths appear as the user gave them.
struct Relato {
    std::vector<std::string> mensagens;
    std::map<std::string, std::string> caminhosDados;  // absolute -> as given

    // Each absolute path found in the text is replaced by the path as the user typed it. The
    // search resumes after the inserted text, so it cannot loop. Example: {"/d/x/a.txt" ->
    // "a.txt"} turns "erro em /d/x/a.txt" into "erro em a.txt".
    std::string ComoDado(std::string texto) const {
        for (const auto& [absoluto, dado] : caminhosDados)
            for (auto p = texto.find(absoluto); p != std::string::npos; p = texto.find(absoluto, p + dado.size()))
                texto.replace(p, absoluto.size(), dado);
        return texto;
    }
    // The message is stored for the JSON refusal and also printed at once.
    void Erro(const std::string& texto) {
        const std::string t = ComoDado(texto);
        mensagens.push_back(t);
        std::fprintf(stderr, "zotvalid validar: %s\n", t.c_str());
    }
};

// The command line's user for "validar": can keep quiet while files are
// tried against the lines of the add-files dialog (what it would have said
// is kept), and takes --sem-movimento as the answer to the no-movement
// question.
class InteracaoValidar : public InteracaoTerminal {
public:
    InteracaoValidar(std::optional<bool> resposta, Relato& relato) : InteracaoTerminal(resposta), relato_(relato) {}
    // While `silencio` is set, messages go to `silenciadas` and are not shown or added to the
    // report. The caller clears the list before each trial.
    bool silencio = false;
    std::vector<std::string> silenciadas;
    // While this flag is set, every question gets "yes" without waiting for an answer. The
    // question is still printed, with the option that gave the answer.
    bool semMovimentoPorOpcao = false;

    void MostraMensagem(const std::string& texto) override {
        const std::string t = relato_.ComoDado(texto);
        if (silencio) {
            silenciadas.push_back(t);
            return;
        }
        relato_.mensagens.push_back(t);
        InteracaoTerminal::MostraMensagem(t);
    }
    bool Pergunta(const std::string& texto) override {
        if (semMovimentoPorOpcao) {
            std::fprintf(stderr, "%s [Sim: --sem-movimento]\n", texto.c_str());
            return true;
        }
        // Only questions that are really asked have their paths rewritten into the user's form.
        return InteracaoTerminal::Pergunta(relato_.ComoDado(texto));
    }

private:
    Relato& relato_;
};

// Splits at the first '='. A missing '=', an empty key or an empty value yields nothing. Example:
// "A=b=c" gives ("A", "b=c").
std::optional<std::pair<std::string, std::string>> Par(const std::string& texto) {
    const auto igual = texto.find('=');
    if (igual == std::string::npos || igual == 0 || igual + 1 == texto.size()) return std::nullopt;
    return std::make_pair(texto.substr(0, igual), texto.substr(igual + 1));
}

// The options in the order given: "--arquivo" belongs to the period opened
// before it.
std::optional<OpcoesValidar> OrdenaOpcoes(const CLI::App& app, const OpcoesLidas& lidas, Relato& relato) {
    OpcoesValidar o;
    o.tipo = lidas.tipo;
    o.mensagens = lidas.mensagens;
    o.agrupar = lidas.agrupar;
    o.manter = lidas.manter;
    o.substituirEmpresa = lidas.substituirEmpresa;
    o.relatorios = lidas.relatorios;
    // The format is checked before the order of the other options is rebuilt, so a bad --formato
    // is the only message.
    if (lidas.formato != "json" && lidas.formato != "texto") {
        relato.Erro("formato desconhecido: " + lidas.formato + " (use texto ou json)");
        return std::nullopt;
    }
    o.json = lidas.formato == "json";
    if (lidas.salvar) o.salvar = OpcoesSalvar{*lidas.salvar, lidas.numeroRecibo.value_or("")};
    // The check also runs without --salvar, and it is told whether --numero-recibo was given. A
    // non-empty text is the refusal.
    if (const std::string erro = VerificaOpcoesSalvar(o.salvar, lidas.numeroRecibo.has_value()); !erro.empty()) {
        relato.Erro(erro);
        return std::nullopt;
    }
    // `usados` counts the occurrences of each option already seen, so the k-th appearance in
    // parse_order reads the k-th result. Example: --periodo 202401 --arquivo A=x --periodo 202402
    // gives the order [periodo, arquivo, periodo]. The second periodo reads results().at(1).
    std::map<const CLI::Option*, std::size_t> usados;
    for (const CLI::Option* opcao : app.parse_order()) {
        const std::string nome = opcao->get_name();
        const std::string& v = opcao->results().at(usados[opcao]++);
        // --arquivo needs REG=ARQ only once a period is open. Before that it is a plain path for
        // the kinds that take files directly.
        const bool comPar = nome == "--tabela" || nome == "--pasta-periodo" || nome == "--leiaute" ||
                            (nome == "--arquivo" && !o.periodos.empty());
        std::optional<std::pair<std::string, std::string>> par;
        if (comPar && !(par = Par(v))) {
            relato.Erro(nome + " espera " + opcao->get_type_name() + ": " + v);
            return std::nullopt;
        }
        if (nome == "ARQUIVOS") {
            o.caminhos.emplace_back(v);
        } else if (nome == "--tabela") {
            o.tabelas.emplace_back(par->first, par->second);
        } else if (nome == "--periodo" || nome == "--sem-movimento") {
            // --sem-movimento also opens a period. An --arquivo after it is attached to it, and
            // VerificaOpcoesDoTipo refuses that later.
            o.periodos.push_back({nome, v, nome == "--sem-movimento", {}, {}});
        } else if (nome == "--pasta-periodo") {
            o.periodos.push_back({nome, par->first, false, {}, fs::path(par->second)});
        } else if (nome == "--arquivo") {
            if (o.periodos.empty())
                o.caminhos.emplace_back(v);
            else
                o.periodos.back().arquivos.emplace_back(par->first, par->second);
        } else if (nome == "--leiaute") {
            o.leiautes[par->first] = par->second;
        }
    }
    // The type is checked last, so format and REG=ARQ errors are reported even when --tipo is
    // missing.
    if (o.tipo.empty()) {
        relato.Erro("falta --tipo ID_TIPO (veja \"zotvalid tipos\")");
        return std::nullopt;
    }
    return o;
}

// What the kind of the type cannot use is refused, never left unread.
bool VerificaOpcoesDoTipo(const OpcoesValidar& o, ModoValidacao kind, Relato& relato) {
    // Kinds SomenteAutenticacao and ArquivosNorva take only ARQUIVOS. All other kinds take only
    // periods. The order of the checks decides which single refusal is reported.
    const bool porArquivo = kind == ModoValidacao::SomenteAutenticacao || kind == ModoValidacao::ArquivosNorva;
    auto recusa = [&](const std::string& texto) {
        relato.Erro(texto);
        return false;
    };
    if (porArquivo) {
        if (!o.tabelas.empty()) return recusa("--tabela não se aplica a um tipo " + Codigo(kind) + " (use: ARQUIVOS)");
        if (!o.periodos.empty())
            return recusa(o.periodos.front().opcao + " não se aplica a um tipo " + Codigo(kind) + " (use: ARQUIVOS)");
        if (!o.leiautes.empty()) return recusa("--leiaute não se aplica a um tipo " + Codigo(kind));
        if (o.caminhos.empty()) return recusa("nenhum arquivo informado");
        return true;
    }
    if (!o.caminhos.empty())
        return recusa("o arquivo " + o.caminhos.front().string() +
                      " não pertence a nenhum período: use --periodo P --arquivo REGISTRO=ARQUIVO ou --pasta-periodo");
    // Tables are accepted only by LarguraFixaComTabelas.
    if (!o.tabelas.empty() && kind != ModoValidacao::LarguraFixaComTabelas)
        return recusa("--tabela não se aplica a um tipo " + Codigo(kind) + ": este tipo não tem tabelas auxiliares");
    if (!o.leiautes.empty() && kind == ModoValidacao::Delimitados)
        return recusa("--leiaute não se aplica a um tipo 8: arquivos delimitados não têm leiaute do usuário");
    for (const auto& p : o.periodos)
        if (p.semMovimento && !p.arquivos.empty())
            return recusa("o período sem movimento " + p.chave + " não tem arquivos: " +
                          p.arquivos.front().second.string());
    // A period-based run with no period would validate nothing, so it is refused.
    if (o.periodos.empty()) return recusa("nenhum período informado (--periodo, --pasta-periodo ou --sem-movimento)");
    return true;
}

// The period of the dialog: yyyy for a year, yyyymm for a month.
std::optional<int> PeriodoDaChave(std::string_view chave) {
    // Drops any "$" part, and a six-digit key whose month is "00" becomes the year. Examples:
    // "202400$X" gives 2024 and "202403" gives 202403. "20240" has the wrong length, and "2024ab"
    // stops from_chars early; both are rejected.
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
    // This is the text after the first "$". With no "$", or with "$" at the end, it is empty, and
    // no registration is set.
    return cifrao == std::string::npos ? std::string() : chave.substr(cifrao + 1);
}

// The dialog's record identifiers, joined by commas, go into the message for an unknown record
// type.
std::string ListaRegistros(const TFormAdicionaArquivos& d) {
    std::string lista;
    for (const auto& l : d.Linhas()) lista += (lista.empty() ? "" : ", ") + l.IdRegistro;
    return lista;
}

// Length of the first line of a file (without its end of line); nothing
// when it cannot be read.
std::optional<std::size_t> TamanhoPrimeiraLinha(const fs::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::string linha;
    // An empty or unreadable file makes getline fail and yields nothing. A trailing '\r' is
    // dropped so CRLF files measure the same as LF files.
    if (!f || !std::getline(f, linha)) return std::nullopt;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return linha.size();
}

// Why no line of the dialog took a file of the folder: the refusals of the
// file itself, else a closed line whose layout it fits, else the layouts.
std::string MotivoNaoIdentificado(const TFormAdicionaArquivos& d, const fs::path& arquivo,
                                  const std::vector<std::string>& silenciadas, bool delimitado) {
    // Refusals collected over several trial lines are deduplicated, keeping their first order.
    // When there are any, they explain the file better than its length does.
    std::vector<std::string> recusas;
    for (const auto& m : silenciadas)
        if (std::find(recusas.begin(), recusas.end(), m) == recusas.end()) recusas.push_back(m);
    if (!recusas.empty()) {
        std::string t;
        for (const auto& r : recusas) t += (t.empty() ? "" : "\n") + r;
        return t;
    }
    const std::string nome = arquivo.string();
    if (delimitado) return nome + "\n\nO cabeçalho do arquivo não corresponde ao de nenhum tipo de registro do período.";
    const auto tamanho = TamanhoPrimeiraLinha(arquivo);
    // A line that is still free but whose file button is disabled, and whose length matches, means
    // the file fits a layout the period does not allow yet.
    for (const auto& l : d.Linhas())
        if (!l.TemArquivo() && !l.BotaoArquivoHabilitado && tamanho && static_cast<std::int32_t>(*tamanho) == l.TamanhoLinha)
            return nome + "\n\nNão é possível incluir agora um arquivo do tipo " + l.Descricao +
                   ": verifique o período e os arquivos obrigatórios ou incompatíveis.";
    // Each free line is listed with its expected length, for example "A 120, B 80", next to the
    // file's measured first line.
    std::string esperados;
    for (const auto& l : d.Linhas())
        if (!l.TemArquivo()) esperados += (esperados.empty() ? "" : ", ") + l.IdRegistro + " " + std::to_string(l.TamanhoLinha);
    return nome + "\n\nO tamanho da primeira linha (" + (tamanho ? std::to_string(*tamanho) : std::string("?")) +
           " caracteres) não corresponde ao leiaute de nenhum tipo de registro livre do período (" + esperados + ").";
}

// Automatic identification of a folder: each file goes to the first open
// line whose layout it fits; the first one taken also lets the dialog
// identify the others. A file left out would go unvalidated: the period is
// refused, each such file named with the reason.
bool IdentificaPasta(TFormAdicionaArquivos& d, InteracaoValidar& ui, Relato& relato, const fs::path& pasta,
                     bool delimitado) {
    std::error_code erro;
    std::vector<fs::path> candidatos;
    // Only regular files directly in the folder are taken; subfolders are not entered. An error
    // from the iterator ends the loop and refuses the folder.
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro))
        if (it->is_regular_file()) candidatos.push_back(fs::absolute(it->path()).lexically_normal());
    if (erro) {
        relato.Erro("não foi possível ler a pasta " + pasta.string() + ": " + TextoErroSistema(erro));
        return false;
    }
    // Sorting fixes the order in which files are offered to the lines, so the same folder is
    // always identified the same way.
    std::sort(candidatos.begin(), candidatos.end());
    for (const auto& c : candidatos) relato.caminhosDados.emplace(c.string(), (pasta / c.filename()).string());

    // Compares against the absolute path each line holds. Files already chosen with --arquivo
    // therefore count as taken and are not offered again.
    auto tomado = [&](const fs::path& c) {
        return std::any_of(d.Linhas().begin(), d.Linhas().end(),
                           [&](const TSelecaoArquivos& l) { return l.Arquivo == c.string(); });
    };
    std::map<std::string, std::vector<std::string>> silenciadas;
    bool algum = false;
    for (const auto& candidato : candidatos) {
        bool aceito = tomado(candidato);
        // The file is offered to each line that has no file and whose button is enabled, until one
        // accepts it.
        for (std::size_t i = 0; i < d.Linhas().size() && !aceito; ++i) {
            if (d.Linhas()[i].TemArquivo() || !d.Linhas()[i].BotaoArquivoHabilitado) continue;
            // Automatic identification is on only while no file of the folder has been accepted.
            // `algum` changes only after a file's attempts end, so all lines tried for one file
            // see the same setting.
            d.DefineIdentificacaoAutomatica(!algum);
            // The trial runs silenced, so the refusals of lines that do not fit are kept per file
            // instead of being shown. They explain the file only if no line takes it.
            ui.silencio = true;
            ui.silenciadas.clear();
            const bool escolhido = d.EscolheArquivo(i, candidato);
            ui.silencio = false;
            auto& ditas = silenciadas[candidato.string()];
            ditas.insert(ditas.end(), ui.silenciadas.begin(), ui.silenciadas.end());
            const std::int16_t status = d.Linhas()[i].Status;
            // Only statuses 4 and 5 count as accepted. A file the line took with any other status
            // is removed again, so the line stays free for the next file.
            aceito = escolhido && (status == 4 || status == 5);
            if (escolhido && !aceito) d.SelecionaArquivo(i, "");
        }
        algum = algum || aceito;
    }
    // Every file left unidentified is named with its reason before the period is refused, not just
    // the first one.
    bool todos = true;
    for (const auto& candidato : candidatos) {
        if (tomado(candidato)) continue;
        relato.Erro(relato.ComoDado(MotivoNaoIdentificado(d, candidato, silenciadas[candidato.string()], delimitado)));
        todos = false;
    }
    // This check comes after the loops, which do nothing on an empty folder.
    if (candidatos.empty()) {
        relato.Erro("a pasta " + pasta.string() + " não tem arquivos");
        return false;
    }
    return todos;
}

// Chooses the options' files in the add-files dialog and presses OK.
bool PreencheDialogo(TFormAdicionaArquivos& d, InteracaoValidar& ui, Relato& relato,
                     const std::vector<std::pair<std::string, fs::path>>& arquivos, const PeriodoOpcao* periodo,
                     bool delimitado) {
    // The order of steps is: state registration, then period, then either the no-movement
    // confirmation or the files, then OK. Tables pass no period and go straight to the files.
    if (periodo) {
        const std::string ie = InscricaoDaChave(periodo->chave);
        if (!ie.empty() && !d.DefineInscricaoEstadual(ie)) return false;
        const auto p = PeriodoDaChave(periodo->chave);
        if (!p) {
            relato.Erro("período inválido: " + periodo->chave + " (use aaaamm ou aaaa)");
            return false;
        }
        if (!d.PodeEscolherPeriodo() || !d.EscolhePeriodo(*p)) return false;
        // A period without movement takes no files. Its dialog is confirmed right away.
        if (periodo->semMovimento) {
            if (!d.DefineSemMovimento(true)) {
                relato.Erro(d.OpcaoSemMovimentoVisivel()
                                ? "período sem movimento não se aplica a uma empresa com mais de uma inscrição "
                                  "estadual (--varias-ie)"
                                : "este tipo de validação não permite período sem movimento");
                return false;
            }
            // The option itself is the user's answer to the confirmation.
            ui.semMovimentoPorOpcao = true;
            const bool ok = d.cxBtOkClick();
            // The flag is reset right after OK, so later questions are asked again.
            ui.semMovimentoPorOpcao = false;
            return ok;
        }
    }
    // The explicit files of a --pasta-periodo are chosen with automatic identification on. The
    // folder is scanned afterwards and skips them.
    d.DefineIdentificacaoAutomatica(periodo && periodo->pasta.has_value());
    for (const auto& [registro, arquivo] : arquivos) {
        const auto linha = d.LinhaDoRegistro(registro);
        // An unknown record type refuses the whole dialog. The message lists the valid types.
        if (!linha) {
            relato.Erro("tipo de registro " + registro + " não pertence a este tipo de validação (tipos de registro: " +
                        ListaRegistros(d) + ")");
            return false;
        }
        // The absolute path is what the dialog stores. The path as given is kept for messages.
        const fs::path absoluto = fs::absolute(arquivo).lexically_normal();
        relato.caminhosDados.emplace(absoluto.string(), arquivo.string());
        if (!d.EscolheArquivo(*linha, absoluto)) return false;
    }
    if (periodo && periodo->pasta && !IdentificaPasta(d, ui, relato, *periodo->pasta, delimitado)) return false;
    return d.cxBtOkClick();
}

// The user layouts of --leiaute go into the record types, with the line
// length and date column of each layout.
bool AplicaLeiautes(TFormValidacao& janela, TDM1& dm, InteracaoValidar& ui, Relato& relato,
                    const std::map<std::string, std::string>& leiautes) {
    // Layouts are applied in the map's key order, and the first failure stops them all.
    for (const auto& [registro, nome] : leiautes) {
        const LinhaTipoAux* linha = janela.cdsTiposAux().Localiza(registro);
        if (!linha) {
            std::string validos;
            for (const auto& l : janela.cdsTiposAux().Linhas()) validos += (validos.empty() ? "" : ", ") + l.ID_REGISTRO;
            relato.Erro("tipo de registro " + registro + " não pertence a este tipo de validação (tipos de registro: " +
                        validos + ")");
            return false;
        }
        AjusteLeiaute ajuste;
        if (auto r = CalculaAjusteLeiaute(dm.TransacaoRegras(), dm.TransacaoDados(), registro, nome, ajuste); !r) {
            ui.MostraMensagem(r.mensagem());
            return false;
        }
        // A copy is edited, so the row stays unchanged unless both the layout calculation and
        // Grava succeed.
        LinhaTipoAux nova = *linha;
        nova.LAYOUT = nome;
        nova.TAM_PADRAO_LINHA = ajuste.tamanhoLinha;
        nova.INICIO_DATA_NO_PERIODO = ajuste.posicaoData;
        if (auto r = janela.cdsTiposAux().Grava(std::move(nova), janela.regras()); !r) {
            ui.MostraMensagem(r.mensagem());
            return false;
        }
    }
    return true;
}

// Kinds "0" and "1": the files (and, for "0", the folders) one by one, so
// that a refusal names its file.
bool AdicionaArquivos(TFormValidacao& janela, Relato& relato, const OpcoesValidar& o, ModoValidacao kind,
                      std::string& arquivoAtual) {
    // Each path is added on its own, so a refusal names its file, and the remaining paths are
    // still tried, so every bad one is reported.
    bool todos = true;
    std::size_t adicionados = 0;
    for (const auto& caminho : o.caminhos) {
        std::error_code erro;
        std::vector<fs::path> arquivos;
        const fs::path absoluto = fs::absolute(caminho).lexically_normal();
        relato.caminhosDados.emplace(absoluto.string(), caminho.string());
        // Folders are expanded only for SomenteAutenticacao. For ArquivosNorva a folder goes to
        // the list as a single path, and the list refuses it.
        if (kind == ModoValidacao::SomenteAutenticacao && fs::is_directory(caminho, erro)) {
            for (auto& a : janela.AdicionaArquivosDaPasta(absoluto)) {
                relato.caminhosDados.emplace(a.string(), (caminho / fs::relative(a, absoluto)).string());
                arquivos.push_back(a);
            }
        } else if (!fs::exists(caminho, erro)) {
            relato.Erro(caminho.string() + ": " + TextoErroSistema(ENOENT));
            todos = false;
            continue;
        } else {
            // Anything that is not a regular file is refused by the list itself.
            arquivos.push_back(absoluto);
        }
        for (const auto& a : arquivos) {
            // `arquivoAtual` is set before each add, so the company-identification callback can
            // name the file it is working on.
            arquivoAtual = a.string();
            if (janela.AdicionaListaDeArquivos({a}) == 1) ++adicionados;
            else todos = false;
        }
    }
    // One refused file refuses the run. A run with nothing added is refused as well.
    if (!todos) relato.Erro("arquivo(s) recusado(s); nada foi validado");
    else if (adicionados == 0) relato.Erro("nenhum arquivo encontrado; nada foi validado");
    return todos && adicionados > 0;
}

int Valida(const OpcoesValidar& o, const Opcoes& gerais, InteracaoValidar& ui, Relato& relato, bool& imprimiu) {
    TDM1 dm(ui, LocalizaCaminhos(gerais.pasta));
    // A failed start returns without Encerra.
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
    // A signal that ends the program takes the run's databases along.
    InteracaoTerminal::DefineLimpezaAoEncerrar([&janela] { janela.ExcluiBasesAoInterromper(); });
    // `semLimpeza` is declared after `janela`, so it is destroyed first on every return. It clears
    // the signal handler before the window the handler refers to is gone.
    struct SemLimpeza {
        ~SemLimpeza() { InteracaoTerminal::DefineLimpezaAoEncerrar({}); }
    } semLimpeza;
    // Without a window nobody reviews a record filled from a NORVA file: it
    // is kept only when it does not replace another company's record, unless
    // --substituir-empresa asks for that.
    std::string arquivoAtual;
    // The lambda reads `arquivoAtual` by reference and sees the path AdicionaArquivos sets before
    // each add.
    janela.janelas.identificacaoEmpresa = [&](Empresa& registro, bool) {
        const Resultado r = PreencheSemRevisao(dm.empresa(), registro.CNPJ, o.substituirEmpresa);
        if (!r)
            ui.MostraMensagem(arquivoAtual + "\n\n" + r.mensagem() +
                              "\nUse --substituir-empresa para substituí-la pelos dados do arquivo.");
        return r.ok();
    };
    janela.CarregaTiposCadastrados(dm.Tipos());
    if (!janela.cdsTipos().Localiza(o.tipo)) {
        relato.Erro("tipo de validação desconhecido: " + o.tipo + " (veja \"zotvalid tipos\")");
        return kRecusado;
    }
    if (!janela.Avanca(o.tipo)) return kRecusado;
    // Avanca succeeded, so the type is set and the dereference is valid.
    const ModoValidacao kind = *janela.TipoValidacaoAtual();  // Avanca chose the type
    // The options can be checked only once the kind is known. Layouts are applied before any file
    // is chosen.
    if (!VerificaOpcoesDoTipo(o, kind, relato)) return kRecusado;
    if (!AplicaLeiautes(janela, dm, ui, relato, o.leiautes)) return kRecusado;

    if (kind == ModoValidacao::SomenteAutenticacao || kind == ModoValidacao::ArquivosNorva) {
        if (!AdicionaArquivos(janela, relato, o, kind, arquivoAtual)) return kRecusado;
    } else {
        const bool delimitado = kind == ModoValidacao::Delimitados;
        if (!o.tabelas.empty()) {
            bool aceito = false;
            // `aceito` starts false, so unless the callback runs and PreencheDialogo succeeds, the
            // tables are refused.
            janela.janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
                aceito = PreencheDialogo(d, ui, relato, o.tabelas, nullptr, delimitado);
            };
            janela.cxBtTabelasClick(false);
            if (!aceito) {
                relato.Erro("tabelas auxiliares recusadas; nada foi validado");
                return kRecusado;
            }
        }
        for (const auto& periodo : o.periodos) {
            bool aceito = false;
            // The callback is replaced for each period and refers to `periodo` only while this
            // click runs.
            janela.janelas.adicionaArquivos = [&](TFormAdicionaArquivos& d) {
                aceito = PreencheDialogo(d, ui, relato, periodo.arquivos, &periodo, delimitado);
            };
            janela.cxBtTabelasClick(kind == ModoValidacao::LarguraFixaComTabelas);
            if (!aceito) {
                relato.Erro("período " + periodo.chave + " recusado; nada foi validado");
                return kRecusado;
            }
        }
    }

    // Validation runs here. Refusals before the run leave the outcome Recusada or NaoIniciada.
    janela.cxBtValidarClick();
    const DesfechoValidacao desfecho = janela.desfecho;
    if (desfecho.situacao == SituacaoValidacao::Recusada || desfecho.situacao == SituacaoValidacao::NaoIniciada)
        return kRecusado;  // refused before the run; the reason is already on standard error

    // --salvar: a run that went to its end is saved before the summaries are
    // printed, which then show the statuses after the save.
    bool salvou = true;
    // The save happens only after a completed run. `salvou` stays true otherwise, so it does not
    // affect other outcomes.
    if (o.salvar && desfecho.situacao == SituacaoValidacao::Concluida)
        salvou = SalvaConjuntoValidado(janela, alvo, dm.TransacaoDados(), *o.salvar, ui);

    SaidaValidacao saida;
    saida.caminhosDados = relato.caminhosDados;
    saida.mensagens = o.mensagens;
    saida.agrupar = o.agrupar;
    saida.basesMantidas = o.manter;
    // The general hash covers the whole set or nothing: a file that could
    // not be hashed makes the run fail.
    if (kind == ModoValidacao::SomenteAutenticacao && desfecho.situacao == SituacaoValidacao::Concluida) {
        // Each file's HASH is collected. With no rows, no general hash is set.
        std::vector<std::string> hashes;
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) hashes.push_back(a.HASH);
        if (!hashes.empty()) saida.hashGeral = CalculaHashGeral(hashes);
    }
    // Errors are summed over all files in 64 bits. Any error turns a completed run into
    // "com_erros".
    std::int64_t erros = 0;
    for (const auto& a : janela.cdsResumo_Arquivos().Linhas()) erros += a.QTD_ERROS;
    switch (desfecho.situacao) {
        case SituacaoValidacao::Concluida: saida.situacao = erros > 0 ? "com_erros" : "sem_erros"; break;
        case SituacaoValidacao::Cancelada: saida.situacao = "cancelado"; break;
        default:
            saida.situacao = "falhou";
            // Failures go into the output with the user's paths.
            for (const auto& f : desfecho.falhas) saida.falhas.push_back(relato.ComoDado(f));
            break;
    }
    std::vector<Achado> achados;
    // Findings are read only when JSON, --mensagens or --agrupar will print them.
    if (o.json || o.mensagens || o.agrupar)
        achados = LeAchados(janela, alvo, [&](const std::string& t) { relato.Erro(t); });
    if (o.json)
        ImprimeJson(janela, achados, saida);
    else
        ImprimeTexto(janela, achados, saida);
    // The summaries are flushed before the report and the messages on standard error follow.
    // `imprimiu` tells ExecutaValidar that a document was already printed.
    std::fflush(stdout);
    imprimiu = true;
    // The receipt and the reports of a run that went to its end (or was
    // cancelled: the receipt leaves its files out).
    bool relatoriosOk = true;
    if (o.relatorios.Algum()) {
        if (desfecho.situacao == SituacaoValidacao::Concluida || desfecho.situacao == SituacaoValidacao::Cancelada)
            relatoriosOk = EmiteRelatorios(o.relatorios, janela, alvo, dm);
        else {
            relato.Erro("a validação não terminou: nenhum recibo ou relatório foi emitido");
            relatoriosOk = false;
        }
    }

    // With --manter, each database path is listed once, the connection is closed and its result
    // ignored. Otherwise FormClose runs.
    if (o.manter) {
        std::set<std::string> bases;
        for (const auto& a : janela.cdsResumo_Arquivos().Linhas())
            if (!a.BASE_DADOS.empty()) bases.insert(a.BASE_DADOS);
        for (const auto& b : bases) std::fprintf(stderr, "Banco mantido: %s\n", b.c_str());
        (void)alvo.Desconecta();
    } else {
        janela.FormClose();
    }
    switch (desfecho.situacao) {
        case SituacaoValidacao::Concluida:
            // A failed save refuses even a run with no errors. A failed report also refuses.
            if (!salvou) {
                relato.Erro("os arquivos não foram salvos");
                return Encerra(dm, ui, kRecusado);
            }
            return Encerra(dm, ui, !relatoriosOk ? kRecusado : erros > 0 ? kComErros : kSemErros);
        case SituacaoValidacao::Cancelada:
            relato.Erro("validação cancelada pelo usuário");
            return Encerra(dm, ui, kRecusado);
        default:
            relato.Erro("a validação falhou:");
            // The failures are printed unchanged, with no path rewriting.
            for (const auto& falha : desfecho.falhas) std::fprintf(stderr, "  %s\n", falha.c_str());
            return Encerra(dm, ui, kRecusado);
    }
}

int ExecutaValidar(const CLI::App& app, const OpcoesLidas& lidas, const Opcoes& gerais) {
    Relato relato;
    bool imprimiu = false;
    int status = kRecusado;
    const auto o = OrdenaOpcoes(app, lidas, relato);
    if (o) {
        InteracaoValidar ui(gerais.resposta, relato);
        // Cancellation by signal is installed only once the options are valid.
        InteracaoTerminal::InstalaCancelamentoPorSinal();
        status = Valida(*o, gerais, ui, relato, imprimiu);
    }
    // A script reading JSON gets a document for a refused run too.
    if (status == kRecusado && !imprimiu && lidas.formato == "json") {
        std::string mensagem;
        for (const auto& m : relato.mensagens) mensagem += (mensagem.empty() ? "" : "\n") + m;
        ImprimeRecusaJson(mensagem);
    }
    return status;
}

}  // namespace

ComandoRegistrado RegistraValidar(CLI::App& programa) {
    // The options live behind a shared pointer that the callback keeps after this function
    // returns.
    auto lidas = std::make_shared<OpcoesLidas>();
    auto* app = programa.add_subcommand("validar", "valida os arquivos de um tipo (veja \"tipos\" e \"tipos ID_TIPO\")");
    app->add_option("--tipo", lidas->tipo, "tipo de validação")->type_name("ID_TIPO");
    app->add_option("ARQUIVOS", lidas->caminhos, "tipos 0 e 1: arquivos (tipo 0 também pastas)")->type_name("");
    // With allow_extra_args(false), each occurrence takes one value. That keeps each entry of
    // parse_order matched to exactly one result, as OrdenaOpcoes requires.
    auto lista = [&](const char* nome, std::vector<std::string>& destino, const char* tipo, const char* descricao) {
        app->add_option(nome, destino, descricao)->type_name(tipo)->allow_extra_args(false);
    };
    lista("--arquivo", lidas->arquivos, "[REG=]ARQ",
          "tipos 0 e 1: um arquivo; depois de --periodo: arquivo do período com seu tipo de registro");
    lista("--tabela", lidas->tabelas, "REG=ARQ", "tabela auxiliar (tipo 2)");
    lista("--periodo", lidas->periodos, "P[$IE]",
          "abre um período: aaaamm (mês) ou aaaa (ano), com inscrição estadual opcional");
    lista("--pasta-periodo", lidas->pastasPeriodo, "P[$IE]=PASTA", "período identificado automaticamente na pasta");
    lista("--sem-movimento", lidas->semMovimento, "P[$IE]",
          "período sem movimento (a opção confirma a inclusão do período sem movimento)");
    lista("--leiaute", lidas->leiautes, "REG=NOME", "leiaute do usuário (Config/layout.dat) para um tipo de registro");
    app->add_flag("--mensagens", lidas->mensagens, "lista cada mensagem da validação");
    app->add_flag("--agrupar", lidas->agrupar,
                  "agrupa as mensagens iguais de um arquivo: número, texto, quantas linhas e as primeiras");
    app->add_option("--formato", lidas->formato, "formato da saída: texto (padrão) ou json (resumos e mensagens)")
        ->type_name("texto|json");
    app->add_flag("--manter", lidas->manter, "mantém os bancos temporários e mostra onde estão");
    app->add_option("--salvar", lidas->salvar,
                    "depois da validação, salva os arquivos de cada período: entrega (pasta em Gravados, com o "
                    "leiaute .fmt de cada arquivo), original ou retificador (arquivo de transmissão .dec em "
                    "Trelix/Gravadas); confirma os totais ainda não confirmados; uma pasta ou um arquivo .dec já "
                    "existente só é substituído com --sim")
        ->type_name("entrega|original|retificador");
    app->add_option("--numero-recibo", lidas->numeroRecibo, "com --salvar retificador: recibo da declaração retificada")
        ->type_name("N");
    app->add_flag("--substituir-empresa", lidas->substituirEmpresa,
                  "tipo 1: substitui a identificação de outra empresa pelos dados do arquivo");
    RegistraOpcoesRelatorios(*app, lidas->relatorios);
    // The subcommand pointer is captured so ExecutaValidar can read its parse_order.
    return {app, [app, lidas](const Opcoes& o) { return ExecutaValidar(*app, *lidas, o); }};
}

}  // namespace zot
