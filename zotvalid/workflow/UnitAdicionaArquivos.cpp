/*
 * Backs the dialog that adds one period's files, or the auxiliary tables, to the main window's
 * file list. The constructor reads the type, company and kind of validation from the window.
 * DefineModo builds one TSelecaoArquivos line per record type of the mode and shows files already
 * listed. Each file chosen for a line is screened by Examina, which runs the fixed-width or CSV
 * check together with the period date test. HabilitaCombos then works out which lines may take a
 * file from their required and incompatible lists, and AtivaBotaoOK decides whether OK is on.
 * cxBtOkClick writes the period, registration and file rows under one key into cdsArqSelecionados,
 * replacing what that key held.
 */
#include "workflow/UnitAdicionaArquivos.h"

#include "engine/InscricaoEstadual.h"
#include "engine/LeituraValores.h"
#include "common/LeituraArquivo.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>

namespace zot {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// DoisDigitos(7) gives "07"; DoisDigitos(12) gives "12".
std::string DoisDigitos(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// yyyymm of a DDMMYYYY date, or nothing when it is not a valid date.
std::optional<int> AnoMesDaData(std::string_view ddmmaaaa) {
    const auto data = LeDataDdMmAaaa(ddmmaaaa);
    if (!data) return std::nullopt;
    // "15032024" gives 2024 * 100 + 3 = 202403.
    return static_cast<int>(data->year()) * 100 + static_cast<int>(static_cast<unsigned>(data->month()));
}

// The first four digits of a period bound of the type (yyyymm or yyyy).
int AnoDoLimite(std::int32_t limite) {
    std::string t = std::to_string(limite);
    // Both 202401 and 2024 give 2024. A number of fewer than four digits is returned whole.
    return std::stoi(t.substr(0, 4));
}

}  // namespace

std::string AplicaMascara(std::string_view valor, std::string_view mascara) {
    // Only the text before the first ';' is the mask. A '0' or '9' takes the next character of the
    // value, and any other mask character is copied as a literal while the value lasts. With mask
    // "99.99-99", "123456" gives "12.34-56", and "12" stops at the '.' and gives "12". Characters
    // left over after the mask are appended unchanged, so "1234567" gives "12.34-567".
    mascara = mascara.substr(0, mascara.find(';'));
    if (mascara.empty()) return std::string(valor);
    std::string texto;
    std::size_t i = 0;
    for (char m : mascara) {
        if (i >= valor.size()) break;
        texto += (m == '0' || m == '9') ? valor[i++] : m;
    }
    texto.append(valor.substr(i));
    return texto;
}

TFormAdicionaArquivos::TFormAdicionaArquivos(TFormValidacao& janela)
    : janela_(janela), ui_(janela.ui()), idTipo_(janela.TipoAtual() ? janela.TipoAtual()->ID_TIPO : std::string()),
      tipoValidacao_(janela.TipoValidacaoAtual()) {
    // Period 0 shows the "not informed" text until a period is chosen.
    DefinePeriodo(0);
    const auto& empresa = janela_.empresa();
    ufEmpresa_ = empresa ? empresa->UF : std::string();
    mascaraInscricao_ = MontaMascaraIE(ufEmpresa_);
    // A company with several registrations shows the registration field and cannot declare a
    // period without movement.
    if (empresa && empresa->Varias_IE) {
        grupoInscricaoVisivel_ = true;
        semMovimentoHabilitado_ = false;
    }
    // Fixed-width and delimited types hide the options group and never search the folder for other
    // files.
    if (tipoValidacao_ == ModoValidacao::LarguraFixa || tipoValidacao_ == ModoValidacao::Delimitados) {
        grupoOpcoesVisivel_ = false;
        identificacaoAutomatica_ = false;
    }
}

bool TFormAdicionaArquivos::Delimitado() const { return tipoValidacao_ == ModoValidacao::Delimitados; }

std::optional<std::size_t> TFormAdicionaArquivos::LinhaDoRegistro(std::string_view idRegistro) const {
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].IdRegistro == idRegistro) return i;
    return std::nullopt;
}

// ---- Set-up -------------------------------------------------------------------

void TFormAdicionaArquivos::DefineModo(char modo) {
    // Any mode but 'N' is treated as 'S'. The lines must exist before ExibeArquivosPeriodo fills
    // them, and periodosDefinidos_ is read later by EscolhePeriodo and cxBtOkClick.
    modo_ = modo == 'N' ? 'N' : 'S';
    CriaComponentes();
    VerificaPeriodosDefinidos();
    if (modo_ == 'S') {
        caption_ = "Adicionar arquivos para um novo período";
        return;
    }
    ExibeArquivosPeriodo(kPeriodoTabelas);
    semMovimentoVisivel_ = false;
    HabilitaCombos();
    caption_ = "Adicionar Tabelas Auxiliares";
    grupoInscricaoVisivel_ = false;
}

void TFormAdicionaArquivos::DefinePermiteSemMovimento(const std::string& permiteSM) {
    permiteSM_ = permiteSM;
    // It reads modo_, so it must run after DefineModo.
    semMovimentoVisivel_ = modo_ == 'S' && permiteSM == "S";
}

void TFormAdicionaArquivos::CriaComponentes() {
    // modo_ doubles as the EXIGE_PERIODO filter: 'S' gives the period record types and 'N' the
    // auxiliary tables, in ORDEM order.
    const auto tipos = janela_.cdsTiposAux().PorOrdem(std::string(1, modo_));
    std::set<std::string> abas;
    for (const auto* t : tipos) abas.insert(t->ABA);
    // The set removes repeated tab names and sorts them alphabetically. Each caption drops the
    // first five characters of its name, so "ABCDEFG" shows "FG", and a name of five characters or
    // fewer shows an empty caption.
    const std::vector<std::string> ordenadas(abas.begin(), abas.end());
    abas_.clear();
    for (const auto& a : ordenadas) abas_.push_back(a.size() > 5 ? a.substr(5) : std::string());

    std::vector<int> linhasPorAba(ordenadas.size(), 0);
    linhas_.clear();
    for (const auto* t : tipos) {
        TSelecaoArquivos l;
        l.IdRegistro = t->ID_REGISTRO;
        l.Descricao = t->DESCRICAO;
        l.DescricaoResumida = t->DESC_RESUMIDA;
        l.TamanhoLinha = t->TAM_PADRAO_LINHA;
        l.PosicaoData = t->INICIO_DATA_NO_PERIODO;
        l.ArquivosObrigatorios = t->ARQUIVOS_OBRIGATORIOS;
        l.ArquivosIncompativeis = t->ARQUIVOS_INCOMPATIVEIS;
        l.ExigePeriodo = t->EXIGE_PERIODO;
        l.Ordem = t->ORDEM;
        l.NomeLeiaute = t->LAYOUT;
        l.IndiceImagem = t->IMAGE_INDEX;
        l.Aba = static_cast<std::int16_t>(std::lower_bound(ordenadas.begin(), ordenadas.end(), t->ABA) - ordenadas.begin());
        l.LinhaNaAba = ++linhasPorAba[static_cast<std::size_t>(l.Aba)];
        if (Delimitado()) {
            // `BuscaCamposCSV`
            auto campos = janela_.regras().BuscaCamposRegistro(t->ID_REGISTRO);
            // When the field lookup fails, the message is shown and the line is still added, with
            // no CSV fields.
            if (campos)
                l.CamposCSV = std::move(campos.valor());
            else
                ui_.MostraMensagem(campos.erro().texto);
        }
        linhas_.push_back(std::move(l));
    }
}

void TFormAdicionaArquivos::VerificaPeriodosDefinidos() {
    periodosDefinidos_.clear();
    // Rows with a path have the period key as ID_PAI (as cxBtOkClick writes them), so this
    // collects, once each, the keys of periods already added, leaving out the auxiliary tables.
    for (const auto& l : janela_.cdsArqSelecionados().Linhas())
        if (!l.CAMINHO.empty() && l.ID_PAI != kPeriodoTabelas &&
            std::find(periodosDefinidos_.begin(), periodosDefinidos_.end(), l.ID_PAI) == periodosDefinidos_.end())
            periodosDefinidos_.push_back(l.ID_PAI);
}

void TFormAdicionaArquivos::ExibeArquivosPeriodo(const std::string& periodo) {
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        auto& l = linhas_[i];
        // Matches the IDENTIFICACAO cxBtOkClick gives a file, key + "$" + item code. The row must
        // also belong to the same record type.
        const LinhaArquivo* arquivo = janela_.cdsArqSelecionados().Localiza(periodo + "$" + CodigoItem(l.Ordem));
        if (!arquivo || arquivo->ID_REGISTRO != l.IdRegistro) continue;
        // Screened silently over the whole file. The path goes into the line's list even when
        // screening refuses it, but the line takes it as its file only on success.
        const VerificacaoArquivo v = Examina(i, arquivo->CAMINHO, false, true);
        l.Lista.push_back(arquivo->CAMINHO);
        if (v.codigo == -1) continue;
        // Files shown from the tables key cannot be changed here, while files of a period can.
        l.EscolhaHabilitada = periodo != kPeriodoTabelas;
        l.Arquivo = arquivo->CAMINHO;
        l.Status = v.codigo;
        l.QtdLinhas = v.quantidadeLinhas;
        // The empty entry lets the user clear the choice through SelecionaArquivo.
        l.Lista.emplace_back();
        ConfiguraLabel(i);
    }
    // For the tables, DefineModo runs HabilitaCombos itself right after this.
    if (periodo != kPeriodoTabelas) HabilitaCombos();
}

// ---- Which lines may take a file ------------------------------------------------

void TFormAdicionaArquivos::HabilitaCombos() {
    bool algumArquivo = false;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        auto& l = linhas_[i];
        algumArquivo = algumArquivo || l.TemArquivo();
        // Without movement, every line loses its file and its buttons.
        if (semMovimento_) {
            LimpaCombo(i, false);
            l.BotaoLeiauteHabilitado = false;
            continue;
        }
        // A line is enabled when all its required files are present and, for fixed-width and
        // delimited types, when no chosen file lists it as incompatible. A line cleared here
        // counts as missing for the lines after it in this pass; the lines before it are checked
        // again only on the next call.
        bool habilitada = VerificaArquivosObrigatorios(l.ArquivosObrigatorios);
        if (tipoValidacao_ == ModoValidacao::LarguraFixa || tipoValidacao_ == ModoValidacao::Delimitados)
            habilitada = habilitada && DesabilitaComboArquivosIncompativeis(i);
        l.EscolhaHabilitada = habilitada;
        l.BotaoArquivoHabilitado = habilitada;
        if (!habilitada && l.TemArquivo()) LimpaCombo(i, false);
        // Only a fixed-width file that is already chosen can have its layout adjusted.
        l.BotaoLeiauteHabilitado = l.TemArquivo() && !Delimitado();
    }
    const LinhaTipo* tipo = janela_.cdsTipos().Localiza(idTipo_);
    // When no line had a file and the type has no separator recorded for this run, the separator
    // this dialog found is cleared.
    if (!algumArquivo && tipo && tipo->SEPARADOR_CSV.empty()) separadorCSV_.clear();
}

bool TFormAdicionaArquivos::VerificaArquivosObrigatorios(const std::string& lista) const {
    // The list is split on ";" and empty pieces are skipped, so an empty list is always satisfied.
    // An id of an auxiliary table (EXIGE_PERIODO "N") counts when the main list holds it under the
    // tables key; any other id, unknown ones included, needs a line of this dialog with a file.
    for (const auto& id : SeparaTexto(lista, ";")) {
        if (id.empty()) continue;
        const LinhaTipoAux* tipo = janela_.cdsTiposAux().Localiza(id);
        bool presente;
        if (tipo && tipo->EXIGE_PERIODO == "N") {
            // An auxiliary table counts once it stands in the file list.
            presente = janela_.cdsArqSelecionados().Localiza(std::string(kPeriodoTabelas) + "$" + CodigoItem(tipo->ORDEM));
        } else {
            presente = std::any_of(linhas_.begin(), linhas_.end(),
                                   [&](const TSelecaoArquivos& l) { return l.IdRegistro == id && l.TemArquivo(); });
        }
        if (!presente) return false;
    }
    return true;
}

// Returns false, so the line is disabled, when another line with a file names this id in its
// ARQUIVOS_INCOMPATIVEIS; the match is a plain text search in that list.
bool TFormAdicionaArquivos::DesabilitaComboArquivosIncompativeis(std::size_t n) const {
    const std::string& id = linhas_[n].IdRegistro;
    for (const auto& outra : linhas_)
        if (outra.IdRegistro != id && outra.TemArquivo() && outra.ArquivosIncompativeis.find(id) != std::string::npos)
            return false;
    return true;
}

void TFormAdicionaArquivos::AtivaBotaoOK() {
    const bool algum = std::any_of(linhas_.begin(), linhas_.end(), [](const TSelecaoArquivos& l) { return l.TemArquivo(); });
    const bool doPeriodo = std::any_of(linhas_.begin(), linhas_.end(), [](const TSelecaoArquivos& l) {
        return l.TemArquivo() && l.ExigePeriodo == "S";
    });
    // In tables mode any file is enough; a new period needs at least one file of a record type
    // with EXIGE_PERIODO "S".
    okHabilitado_ = algum && (modo_ == 'N' || doPeriodo);
}

void TFormAdicionaArquivos::ConfiguraLabel(std::size_t n) {
    auto& l = linhas_[n];
    // Status 4 or 5 counts as a layout that fits. Any other status of a chosen file marks it for
    // adjustment, and cxBtOkClick refuses while one is marked.
    if (!l.TemArquivo())
        l.Cor = CorRotulo::Preto;
    else
        l.Cor = l.Status == 4 || l.Status == 5 ? CorRotulo::LayoutOk : CorRotulo::AjustarLeiaute;
}

// Clears the whole line, including its list of candidates; `habilita` decides whether the user may
// pick again.
void TFormAdicionaArquivos::LimpaCombo(std::size_t n, bool habilita) {
    auto& l = linhas_[n];
    l.Lista.clear();
    l.Arquivo.clear();
    l.QtdLinhas = 0;
    l.EscolhaHabilitada = habilita;
    l.BotaoArquivoHabilitado = habilita;
    l.Status = -1;
    ConfiguraLabel(n);
}

// ---- Screening ------------------------------------------------------------------

int TFormAdicionaArquivos::VerificaDataOK(std::string_view primeiraLinha, std::size_t n) const {
    // A year such as 2023 widens to the range 202301..202312, while a month such as 202403 stays a
    // single value.
    int inicio = periodo_, fim = periodo_;
    if (periodo_ >= 1000 && periodo_ <= 9999) {
        inicio = periodo_ * 100 + 1;
        fim = periodo_ * 100 + 12;
    }
    const auto& l = linhas_[n];
    // Lines that need no period, or have no date column, always pass.
    if (l.ExigePeriodo != "S" || l.PosicaoData <= 0) return 1;
    // PosicaoData is 1-based: with 10, characters 10 to 17 are read as DDMMYYYY. Against period
    // 2023, "15032023" gives 202303, inside the range, so 1. Against 202304 it gives 0, and a line
    // too short or a date that is not valid gives -1.
    const auto posicao = static_cast<std::size_t>(l.PosicaoData - 1);
    if (posicao + 8 > primeiraLinha.size()) return -1;
    const auto anoMes = AnoMesDaData(primeiraLinha.substr(posicao, 8));
    if (!anoMes) return -1;
    return *anoMes < inicio || *anoMes > fim ? 0 : 1;
}

VerificacaoArquivo TFormAdicionaArquivos::Examina(std::size_t n, const std::string& arquivo, bool exibeMensagens,
                                                  bool arquivoTodo) {
    VerificacaoArquivo v;
    // Progress text is shown with a busy cursor, and an empty text turns both off.
    const auto status = [this](const std::string& texto) {
        ui_.MostraStatus(texto);
        ui_.CursorOcupado(!texto.empty());
    };
    try {
        if (Delimitado())
            v = VerificaArquivoCSV(arquivo, linhas_[n].CamposCSV, separadorCSV_, exibeMensagens, arquivoTodo, status);
        else
            v = VerificaArquivo(
                arquivo, linhas_[n].TamanhoLinha,
                [this, n](std::string_view primeira) { return VerificaDataOK(primeira, n); }, exibeMensagens,
                arquivoTodo, status);
    } catch (const ErroArquivo& e) {
        // A file error clears the progress and replaces the result, keeping the error text only
        // when messages are wanted.
        status("");
        v = VerificacaoArquivo{};
        if (exibeMensagens) v.mensagens.push_back(e.what());
    }
    // A refusal names the file: a period has several.
    for (const auto& m : v.mensagens) ui_.MostraMensagem(arquivo + kQuebraLinha + kQuebraLinha + m);
    return v;
}

// The screening's warnings about a file the dialog takes, once per file while
// the dialog is open (examining it again under another layout repeats none).
void TFormAdicionaArquivos::MostraAvisos(const std::string& arquivo, const VerificacaoArquivo& v) {
    // A file with no warnings is not recorded; insert fails when the file was already warned
    // about.
    if (v.avisos.empty() || !avisados_.insert(arquivo).second) return;
    for (const auto& a : v.avisos) ui_.MostraMensagem(a);
}

// A file held by another line is a duplicate. In period mode so is any path already in the main
// list.
bool TFormAdicionaArquivos::VerificaDuplicidade(const std::string& arquivo, std::size_t n) const {
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (i != n && linhas_[i].Arquivo == arquivo) return true;
    return modo_ == 'S' && janela_.cdsArqSelecionados().ContemCaminho(arquivo);
}

void TFormAdicionaArquivos::cxBtPadraoClick(std::size_t n) {
    // Nothing happens for an index out of range or a disabled button, and only the first file
    // chosen is used.
    if (n >= linhas_.size() || !linhas_[n].BotaoArquivoHabilitado) return;
    const char* filtro = Delimitado() ? "Arquivos csv (*.csv)|*.csv|Todos os Arquivos|*.*"
                                      : "Arquivos de texto (*.txt)|*.txt|Todos os Arquivos|*.*";
    const auto escolhidos = ui_.EscolheArquivos(linhas_[n].Descricao, filtro, false);
    if (!escolhidos.empty()) EscolheArquivo(n, escolhidos.front());
}

bool TFormAdicionaArquivos::EscolheArquivo(std::size_t n, const fs::path& escolhido) {
    if (n >= linhas_.size()) return false;
    if (!linhas_[n].BotaoArquivoHabilitado) {
        ui_.MostraMensagem("Não é possível incluir agora um arquivo do tipo " + linhas_[n].Descricao +
                           ": verifique o período e os arquivos obrigatórios ou incompatíveis.");
        return false;
    }
    std::error_code erro;
    // Made absolute and normalized before the duplicate check, so two spellings of one path
    // compare equal.
    const std::string arquivo = fs::absolute(escolhido, erro).lexically_normal().string();
    // The checks run from the cheapest to the dearest: duplicate, common file checks, then
    // screening.
    if (VerificaDuplicidade(arquivo, n)) {
        ui_.MostraMensagem("Arquivo já incluído!");
        return false;
    }
    if (auto r = VerificaArquivoComum(arquivo); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    const VerificacaoArquivo v = Examina(n, arquivo, true, true);
    if (v.codigo != -1) {
        // The line is reset before being filled. Its list becomes the file plus the empty entry
        // used for clearing.
        LimpaCombo(n, true);
        auto& l = linhas_[n];
        l.Lista = {arquivo, std::string()};
        l.Arquivo = arquivo;
        l.QtdLinhas = v.quantidadeLinhas;
        l.Status = v.codigo;
        ConfiguraLabel(n);
        MostraAvisos(arquivo, v);
        // Run before the folder search, so lines that required this file are already enabled.
        HabilitaCombos();
        if (identificacaoAutomatica_) RealizaBuscaAutomatica(arquivo, n);
    }
    // Runs even when the file was refused.
    AtivaBotaoOK();
    return v.codigo != -1;
}

void TFormAdicionaArquivos::RealizaBuscaAutomatica(const std::string& arquivo, std::size_t n) {
    ui_.CursorOcupado(true);
    // Every other file in the folder is tried against each line still without a file. It is first
    // screened quickly (not the whole file), and codes 4 and 5 make it a candidate of that line.
    const auto vizinhos = ListaArquivosPasta(fs::path(arquivo).parent_path(), "*.*");
    for (const auto& vizinho : vizinhos) {
        const std::string candidato = vizinho.string();
        if (candidato == arquivo) continue;
        for (std::size_t i = 0; i < linhas_.size(); ++i) {
            auto& l = linhas_[i];
            if (i == n || l.TemArquivo()) continue;
            if (std::find(l.Lista.begin(), l.Lista.end(), candidato) != l.Lista.end()) continue;
            if (VerificaDuplicidade(candidato, i)) continue;
            const VerificacaoArquivo v = Examina(i, candidato, false, false);
            if (v.codigo == 4 || v.codigo == 5) l.Lista.push_back(candidato);
        }
    }
    // A line with a single candidate takes it when the whole file fits.
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        auto& l = linhas_[i];
        // The second pass screens a line's single candidate over the whole file and takes it only
        // on code 5. A candidate that gives 4 stays in the list for the user to pick.
        if (i == n || l.TemArquivo() || l.Lista.size() != 1 || l.Lista.front().empty()) continue;
        const std::string candidato = l.Lista.front();
        if (VerificaDuplicidade(candidato, i)) continue;
        const VerificacaoArquivo v = Examina(i, candidato, false, true);
        if (v.codigo != 5) continue;
        l.EscolhaHabilitada = true;
        l.Arquivo = candidato;
        l.Lista.emplace_back();
        l.Status = v.codigo;
        l.QtdLinhas = v.quantidadeLinhas;
        ConfiguraLabel(i);
        MostraAvisos(candidato, v);
        HabilitaCombos();
    }
    ui_.CursorOcupado(false);
}

bool TFormAdicionaArquivos::SelecionaArquivo(std::size_t n, const std::string& arquivo) {
    // The file must be one of the line's list entries; the empty entry clears the choice.
    if (n >= linhas_.size() || !linhas_[n].EscolhaHabilitada) return false;
    auto& l = linhas_[n];
    if (std::find(l.Lista.begin(), l.Lista.end(), arquivo) == l.Lista.end()) return false;
    bool aceito = false;
    if (!arquivo.empty()) {
        VerificacaoArquivo v;
        // A duplicate shows its message and skips screening.
        if (VerificaDuplicidade(arquivo, n))
            ui_.MostraMensagem("Arquivo já incluído!");
        else
            v = Examina(n, arquivo, true, true);
        if (v.codigo != -1) {
            l.Arquivo = arquivo;
            l.Status = v.codigo;
            l.QtdLinhas = v.quantidadeLinhas;
            ConfiguraLabel(n);
            MostraAvisos(arquivo, v);
            // Keeps exactly one empty entry in the list while a file is chosen.
            if (std::find(l.Lista.begin(), l.Lista.end(), std::string()) == l.Lista.end()) l.Lista.emplace_back();
            aceito = true;
        }
    }
    if (!aceito) {
        // The empty entry, or a refused file: the selection is cleared.
        std::erase(l.Lista, std::string());
        l.Arquivo.clear();
        l.Status = -1;
        l.QtdLinhas = 0;
        ConfiguraLabel(n);
    }
    HabilitaCombos();
    AtivaBotaoOK();
    // True when a file was taken, or when the choice was cleared on purpose.
    return aceito || arquivo.empty();
}

// ---- Period, state registration, no movement ------------------------------------

std::string TFormAdicionaArquivos::TextoDoPeriodo(int p) {
    // 0 gives "Não informado", and 2023 gives "01/01/2023 até 31/12/2023".
    if (p <= 0) return "Não informado";
    if (p <= 9999) {
        const std::string a = std::to_string(p);
        return "01/01/" + a + " até 31/12/" + a;
    }
    const int a = p / 100;
    const unsigned m = static_cast<unsigned>(p % 100);
    const year_month_day primeiro{year{a}, month{m}, day{1}};
    // The last day is the day before MesSeguinte of the first day, so 202402 ends on 29/02/2024
    // and 202302 on 28/02/2023.
    const year_month_day ultimo{sys_days{MesSeguinte(primeiro)} - days{1}};
    return "01/" + DoisDigitos(m) + "/" + std::to_string(a) + " até " + FormataData(ultimo);
}

void TFormAdicionaArquivos::DefinePeriodo(int p) {
    periodo_ = p;
    textoPeriodo_ = TextoDoPeriodo(p);
}

bool TFormAdicionaArquivos::DefineInscricaoEstadual(const std::string& inscricao) {
    // Refused when the company has a single registration.
    if (!grupoInscricaoVisivel_) return false;
    // A registration typed with its mask's literals loses them, as the
    // masked field would; anything else is checked as typed.
    std::string valor(Apara(inscricao));
    std::string semLiterais;
    for (char c : valor)
        if (c != '.' && c != '-' && c != '/' && c != ' ') semLiterais += c;
    const std::string_view digitos = !semLiterais.empty() && (semLiterais[0] == 'P' || semLiterais[0] == 'p')
                                         ? std::string_view(semLiterais).substr(1)
                                         : std::string_view(semLiterais);
    // "123.456.789-0" becomes "1234567890" and "P-123" becomes "P123". "AB.12" keeps its '.',
    // since letters follow the removal, and then fails the character test below.
    if (!digitos.empty() && std::all_of(digitos.begin(), digitos.end(), [](char c) { return c >= '0' && c <= '9'; }))
        valor = semLiterais;
    // Letters and digits only: the registration becomes part of keys and file names.
    const bool caracteresValidos =
        std::all_of(valor.begin(), valor.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    Resultado r = caracteresValidos ? ValidaCampoInscricaoEstadual(valor, ufEmpresa_)
                                    : Resultado::Falha(kInscricaoEstadualInvalida);
    if (!r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    inscricaoEstadual_ = valor;
    return true;
}

bool TFormAdicionaArquivos::PodeEscolherPeriodo() {
    // When a registration is needed, it must come first; the tables mode never takes a period.
    if (grupoInscricaoVisivel_ && inscricaoEstadual_.empty()) {
        ui_.MostraMensagem("Antes de informar o período é necessário informar a Inscrição Estadual!");
        return false;
    }
    return modo_ == 'S';
}

TFormDlgPeriodo TFormAdicionaArquivos::DialogoPeriodo() const {
    const LinhaTipo* tipo = janela_.cdsTipos().Localiza(idTipo_);
    // Without the type, both bounds are 0; the current year is passed as well.
    TFormDlgPeriodo dialogo(tipo ? tipo->PERIODO_INICIAL : 0, tipo ? tipo->PERIODO_FINAL : 0,
                            static_cast<int>(DataLocalHoje().year()));
    // Only the first character of the periodicity is passed on.
    if (!periodicidade_.empty()) dialogo.ConfiguraPeriodicidade(periodicidade_[0]);
    if (periodo_ != 0) dialogo.SelecionaPeriodo(periodo_);
    return dialogo;
}

std::string TFormAdicionaArquivos::CnpjEmpresa() const {
    const auto& empresa = janela_.empresa();
    return empresa ? TextoCNPJ(empresa->CNPJ) : std::string();
}

std::string TFormAdicionaArquivos::NomeEmpresa() const {
    const auto& empresa = janela_.empresa();
    return empresa ? empresa->Nome : std::string();
}

std::string TFormAdicionaArquivos::CodigoPeriodo() const {
    if (modo_ == 'N') return kPeriodoTabelas;
    // A year is coded as yyyy00, so 2023 gives "202300" and 202403 stays "202403".
    return std::to_string(periodo_ <= 9999 ? periodo_ * 100 : periodo_);
}

std::string TFormAdicionaArquivos::ChavePeriodo() const {
    if (modo_ == 'N') return kPeriodoTabelas;
    // Built the same way as in EscolhePeriodo, so it compares equal with the keys in
    // periodosDefinidos_.
    return MontaChaveIdentificacao(CodigoPeriodo(), inscricaoEstadual_, "").Chave;
}

bool TFormAdicionaArquivos::EscolhePeriodo(int p) {
    if (!PodeEscolherPeriodo()) return false;
    // What the period dialog offers: the type's years, a month or the whole
    // year as its periodicity allows.
    const LinhaTipo* tipo = janela_.cdsTipos().Localiza(idTipo_);
    // Without bounds on the type, the years run from 2001 to the current one.
    const int primeiroAno = tipo && tipo->PERIODO_INICIAL >= 1 ? AnoDoLimite(tipo->PERIODO_INICIAL) : 2001;
    const int ultimoAno = tipo && tipo->PERIODO_FINAL >= 1 ? AnoDoLimite(tipo->PERIODO_FINAL)
                                                            : static_cast<int>(DataLocalHoje().year());
    const bool ano = p >= 1000 && p <= 9999;
    const bool mes = p >= 100001 && p <= 999912 && p % 100 >= 1 && p % 100 <= 12;
    const int anoPeriodo = ano ? p : p / 100;
    // With periodicity "M", 2023 is refused, and 202313 is refused by the month range in any case.
    // 202403 passes when 2024 lies within the type's years.
    if ((!ano && !mes) || anoPeriodo < primeiroAno || anoPeriodo > ultimoAno || (periodicidade_ == "M" && !mes) ||
        (periodicidade_ == "A" && !ano)) {
        ui_.MostraMensagem("O período " + std::to_string(p) + " não é válido para este tipo de validação!");
        return false;
    }
    // Choosing the same period again clears nothing.
    if (p == periodo_) return true;
    const std::string codigo = std::to_string(ano ? p * 100 : p);
    const std::string chave = MontaChaveIdentificacao(codigo, inscricaoEstadual_, "").Chave;
    // The check uses the new period's key before anything changes, so a refusal keeps the current
    // period and files.
    if (std::find(periodosDefinidos_.begin(), periodosDefinidos_.end(), chave) != periodosDefinidos_.end()) {
        ui_.MostraMensagem("Os arquivos deste período já foram incluídos!");
        return false;
    }
    DefinePeriodo(p);
    // The date checks of the chosen files depended on the old period.
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].ExigePeriodo == "S" && linhas_[i].TemArquivo()) LimpaCombo(i, true);
    // A new period turns off the "no movement" choice.
    semMovimento_ = false;
    HabilitaCombos();
    AtivaBotaoOK();
    return true;
}

bool TFormAdicionaArquivos::DefineSemMovimento(bool semMovimento) {
    if (!semMovimentoVisivel_ || !semMovimentoHabilitado_) return false;
    semMovimento_ = semMovimento;
    // Without a period, every line is cleared and disabled.
    if (periodo_ != 0) {
        HabilitaCombos();
    } else {
        for (std::size_t i = 0; i < linhas_.size(); ++i) LimpaCombo(i, false);
    }
    // Set directly rather than through AtivaBotaoOK: turning "no movement" off leaves OK off until
    // AtivaBotaoOK runs again.
    okHabilitado_ = periodo_ != 0 && semMovimento_;
    return true;
}

// ---- Layouts --------------------------------------------------------------------

bool TFormAdicionaArquivos::AtualizaDadosTabelaTiposAux(std::size_t n) {
    const auto& l = linhas_[n];
    const LinhaTipoAux* atual = janela_.cdsTiposAux().Localiza(l.IdRegistro);
    if (!atual) {
        ui_.MostraMensagem("O registro não foi localizado na tabela temporária cdsTiposAux!");
        return false;
    }
    LinhaTipoAux tipo = *atual;
    tipo.LAYOUT = l.NomeLeiaute;
    tipo.TAM_PADRAO_LINHA = l.TamanhoLinha;
    tipo.INICIO_DATA_NO_PERIODO = l.PosicaoData;
    // The change goes through Grava. With the layout "Padrão", AplicaValoresPadrao replaces the
    // given length and date column with the database values.
    if (auto r = janela_.cdsTiposAux().Grava(std::move(tipo), janela_.regras()); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
}

bool TFormAdicionaArquivos::AjustaLeiaute(std::size_t n, const std::string& nomeLeiaute, std::int32_t tamanhoLinha,
                                          std::int32_t posicaoData) {
    if (n >= linhas_.size() || !linhas_[n].BotaoLeiauteHabilitado) return false;
    auto& l = linhas_[n];
    l.NomeLeiaute = nomeLeiaute;
    l.TamanhoLinha = tamanhoLinha;
    l.PosicaoData = posicaoData;
    if (!AtualizaDadosTabelaTiposAux(n)) return false;
    // The file is examined again under the new layout.
    SelecionaArquivo(n, l.Arquivo);
    return true;
}

bool TFormAdicionaArquivos::AjustaLeiaute(std::size_t n, const std::string& nomeLeiaute, Transacao& leiautes) {
    if (n >= linhas_.size() || !linhas_[n].BotaoLeiauteHabilitado) return false;
    AjusteLeiaute ajuste;
    // Line length and date column come from the rules database and the layouts transaction; the
    // overload above applies them.
    if (auto r = CalculaAjusteLeiaute(janela_.regras().transacao(), leiautes, linhas_[n].IdRegistro, nomeLeiaute, ajuste);
        !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    return AjustaLeiaute(n, nomeLeiaute, ajuste.tamanhoLinha, ajuste.posicaoData);
}

// ---- OK -------------------------------------------------------------------------

bool TFormAdicionaArquivos::cxBtOkClick() {
    if (!okHabilitado_) return false;
    if (semMovimento_ && !ui_.Pergunta("Confirma a inclusão deste período SEM MOVIMENTO?")) return false;
    std::string ajustes;
    for (const auto& l : linhas_)
        if (l.TemArquivo() && l.Cor == CorRotulo::AjustarLeiaute) ajustes += l.Descricao + "\n";
    if (!ajustes.empty()) {
        ui_.MostraMensagem("O leiaute do(s) arquivo(s) abaixo necessita(m) de ajustes:\n" + ajustes);
        return false;
    }
    const std::string chave = ChavePeriodo();
    // The tables mode needs neither a registration nor the duplicate-period test.
    if (modo_ == 'S') {
        // The registration may have changed since the period was chosen.
        if (grupoInscricaoVisivel_ && inscricaoEstadual_.empty()) {
            ui_.MostraMensagem("Antes de informar o período é necessário informar a Inscrição Estadual!");
            return false;
        }
        if (std::find(periodosDefinidos_.begin(), periodosDefinidos_.end(), chave) != periodosDefinidos_.end()) {
            ui_.MostraMensagem("Os arquivos deste período já foram incluídos!");
            return false;
        }
    }

    ListaArquivos& lista = janela_.cdsArqSelecionados();
    const std::string codigo = CodigoPeriodo();
    LinhaArquivo periodo;
    periodo.IDENTIFICACAO = codigo;
    if (modo_ == 'N') {
        periodo.DESCRICAO = "Tabelas Auxiliares";
        periodo.IMAGE_INDEX = 0;
    } else {
        periodo.DESCRICAO = periodo_ <= 9999 ? "Ano de " + std::to_string(periodo_)
                                             : NomeMes(static_cast<unsigned>(periodo_ % 100)) + "/" +
                                                   std::to_string(periodo_ / 100);
        // Tables and periods use different fixed image indexes.
        periodo.IMAGE_INDEX = 36;
    }

    lista.ExcluiFilhos(chave);  // the set under the key is replaced as a whole
    // The period row is shared by every registration of that period, so it is added only once.
    if (!lista.Localiza(codigo)) lista.Inclui(periodo);
    // The registration row hangs under the period row, and the files hang under the key.
    if (!inscricaoEstadual_.empty() && !lista.Localiza(chave)) {
        LinhaArquivo ie;
        ie.IDENTIFICACAO = chave;
        ie.DESCRICAO = "Insc. Estadual: " + AplicaMascara(inscricaoEstadual_, mascaraInscricao_);
        ie.IMAGE_INDEX = 37;
        ie.ID_PAI = codigo;
        lista.Inclui(std::move(ie));
    }
    if (semMovimento_) {
        LinhaArquivo sm;
        // The "no movement" row uses item code 0 and ID_ARQUIVO 0, apart from any record type.
        sm.IDENTIFICACAO = chave + "$" + CodigoItem(0);
        sm.DESCRICAO = "Sem Movimento";
        sm.CAMINHO = kCaminhoSemMovimento;
        sm.IMAGE_INDEX = 39;
        sm.ID_PAI = chave;
        sm.QTD_LINHAS = 0;
        sm.ID_ARQUIVO = 0;
        lista.Inclui(std::move(sm));
    } else {
        for (const auto& l : linhas_) {
            if (!l.TemArquivo()) continue;
            LinhaArquivo arquivo;
            // Same key form that ExibeArquivosPeriodo looks up when the dialog is opened again.
            arquivo.IDENTIFICACAO = chave + "$" + CodigoItem(l.Ordem);
            arquivo.DESCRICAO = TextoCaminho(l.Arquivo, 100);
            arquivo.ID_REGISTRO = l.IdRegistro;
            arquivo.CONTEUDO = l.DescricaoResumida;
            arquivo.CAMINHO = l.Arquivo;
            arquivo.IMAGE_INDEX = l.IndiceImagem;
            arquivo.ID_PAI = chave;
            arquivo.QTD_LINHAS = l.QtdLinhas;
            arquivo.ID_ARQUIVO = l.Ordem;
            lista.Inclui(std::move(arquivo));
        }
    }
    // Focus goes to the first row of the whole list, not to the rows just added.
    if (!lista.Vazia()) janela_.FocaNo(lista.Linhas().front().IDENTIFICACAO);
    ui_.MostraMensagem("Os arquivos foram adicionados");
    return true;
}

}  // namespace zot
