/*
 * Drives the validation window through its Tipos, Arquivos and Resumo pages; every step shares
 * pagina_ and the current type id. Avançar checks the company against the chosen type, loads its
 * auxiliary types or seeds a root row, and sets up the two add buttons. On the file page,
 * period-based types open the add-files dialog. The other types add chosen files or whole folder
 * trees directly. Validar locks the temp folder and runs the injected execucao callback. The
 * summary page then derives its buttons from the focused period's or file's status. Starting over
 * or closing deletes the temporary databases and releases the lock.
 */
#include "workflow/UnitValidacao.h"
#include "common/ErroSistema.h"

#include "workflow/UnitAdicionaArquivos.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <filesystem>

namespace zot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMensagemVariasIE =
    "Para efetuar este tipo de validação, acesse os dados de identificação da empresa e desmarque a opção \n"
    "que indica que \"O Estabelecimento identificado pelo CNPJ possui mais de uma inscrição estadual...\"";

// Short date: 05/03/2024 becomes "05/03/24". No date gives an empty string.
std::string DataCurta(const std::optional<std::chrono::year_month_day>& d) {
    if (!d) return {};
    const std::string t = FormataData(*d);  // dd/mm/yyyy
    return t.substr(0, 6) + t.substr(8, 2);
}

// Key form yyyymmdd: 05/03/2024 becomes "20240305", used in NORVA row identifiers.
std::string DataChave(const std::optional<std::chrono::year_month_day>& d) {
    if (!d) return {};
    const std::string t = FormataData(*d);
    return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

}  // namespace

TFormValidacao::TFormValidacao(Interacao& ui, BancoRegras& regras, std::optional<Empresa>& empresa, Caminhos caminhos)
    : ui_(ui), regras_(regras), empresa_(empresa), caminhos_(std::move(caminhos)) {}

std::string TFormValidacao::CnpjEmpresa() const { return empresa_ ? empresa_->CNPJ : std::string(); }

void TFormValidacao::MudaPagina(PaginaValidacao pagina) { pagina_ = pagina; }

// ---- Type page ----------------------------------------------------------------

void TFormValidacao::CarregaTiposCadastrados(const std::vector<zot::TipoValidacao>& tipos) {
    cdsTipos_.CarregaTiposCadastrados(tipos);
    // A new type list drops the previous selection, which held ids from the old list.
    selecionados_.clear();
}

void TFormValidacao::cxTreeTiposSelectionChanged(std::vector<std::string> selecionados) {
    selecionados_ = std::move(selecionados);
}

// Needs exactly one selected id naming a type row, not a group heading. Anything else gives null
// and keeps Avançar off.
const LinhaTipo* TFormValidacao::TipoSelecionado() const {
    if (selecionados_.size() != 1) return nullptr;
    const LinhaTipo* t = cdsTipos_.Localiza(selecionados_.front());
    return t && !t->Grupo() ? t : nullptr;
}

bool TFormValidacao::AvancarHabilitado() const {
    return pagina_ == PaginaValidacao::Tipos && TipoSelecionado() != nullptr;
}

void TFormValidacao::cxTreeTiposDblClick() {
    if (AvancarHabilitado()) cxBtTiposAvancarClick();
}

// Selects a single type by id and runs the same checks as the Avançar button.
bool TFormValidacao::Avanca(std::string_view idTipo) {
    cxTreeTiposSelectionChanged({std::string(idTipo)});
    return cxBtTiposAvancarClick();
}

const LinhaTipo* TFormValidacao::TipoAtual() const {
    // Empty until Avançar sets it. The row is looked up on each call, so it reflects later changes
    // to the type list such as the CSV separator.
    return idTipoAtual_.empty() ? nullptr : cdsTipos_.Localiza(idTipoAtual_);
}

std::optional<ModoValidacao> TFormValidacao::TipoValidacaoAtual() const {
    const LinhaTipo* t = TipoAtual();
    return t ? t->TIPO_VALIDACAO : std::nullopt;
}

// These three modes group files by period and add them through the add-files dialog. Their summary
// shows periods instead of files.
bool TFormValidacao::PorPeriodo() const {
    const auto k = TipoValidacaoAtual();
    return k == ModoValidacao::LarguraFixaComTabelas || k == ModoValidacao::LarguraFixa || k == ModoValidacao::Delimitados;
}

bool TFormValidacao::VerificaCompatibilidadeTipo(const std::string& cnpj) {
    // On the type page the highlighted type is checked; afterwards, the current one.
    const LinhaTipo* tipo = pagina_ == PaginaValidacao::Tipos ? TipoSelecionado() : TipoAtual();
    if (!tipo) return false;
    // An 11-digit number (a CPF) allows only authentication. A restricted-list type needs a full
    // 14-digit CNPJ that the rules database accepts.
    if (cnpj.size() == 11 && tipo->TIPO_VALIDACAO != ModoValidacao::SomenteAutenticacao) {
        ui_.MostraMensagem("Para contribuinte PESSOA FÍSICA somente é possível efetuar a autenticação de arquivos!");
        return false;
    }
    if (tipo->LISTA_RESTRITA.empty()) return true;
    if (cnpj.size() != 14) {
        ui_.MostraMensagem(
            "O tipo de validação selecionado exige o preenchimento prévio das informações de identificação do "
            "contribuinte!");
        return false;
    }
    // Three outcomes: a lookup error, whose text is shown; false, meaning not enabled; or true.
    auto habilitado = regras_.BuscaRaizCNPJListaRestrita(tipo->LISTA_RESTRITA, cnpj);
    if (!habilitado) {
        ui_.MostraMensagem(habilitado.erro().texto);
        return false;
    }
    if (!habilitado.valor()) {
        ui_.MostraMensagem("O CNPJ informado não está habilitado para validação do tipo de arquivo selecionado!");
        return false;
    }
    return true;
}

// On failure the auxiliary table is emptied so no partial list remains, and the message is shown.
bool TFormValidacao::CarregaTiposAux(const LinhaTipo& tipo) {
    auto tipos = regras_.TiposAuxiliares(tipo.ID_TIPO);
    Resultado r = tipos ? cdsTiposAux_.Carrega(tipos.valor(), regras_) : Resultado::Falha(tipos.erro().texto);
    if (!r) {
        cdsTiposAux_.Limpa();
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    return true;
}

bool TFormValidacao::cxBtTiposAvancarClick() {
    if (!AvancarHabilitado()) return false;
    if (!VerificaCompatibilidadeTipo()) return false;
    // Taken by value, so the copy stays usable while AtualizaSeparadorCSVTipoAtual below updates
    // the type list.
    const LinhaTipo tipo = *TipoSelecionado();
    idTipoAtual_ = tipo.ID_TIPO;
    captionGrupoArquivos_ = tipo.GRUPO + " - " + tipo.DESCRICAO;

    // Everything from a previous type is cleared before loading: auxiliary types, chosen files,
    // focus, summaries and their temporary databases.
    cdsTiposAux_.Limpa();
    cdsArqSelecionados_.Limpa();
    noFocado_.clear();
    RecriaResumos();
    RecriaResumoPeriodos();

    const auto& kind = tipo.TIPO_VALIDACAO;
    if (kind == ModoValidacao::LarguraFixaComTabelas) {
        if (!CarregaTiposAux(tipo)) return false;
        // The fourth value is the enabled flag that cxBtTabelasClick checks. With auxiliary tables
        // both buttons open the add-files dialog.
        botaoTabelas_ = {"Adic. Tabelas", "Adicionar tabelas auxiliares", false, true};
        botaoPeriodo_ = {"Adic. Período", "Adicionar arquivos de um novo período", false, true};
    } else {
        if (kind == ModoValidacao::LarguraFixa || kind == ModoValidacao::Delimitados) {
            // A company with several state registrations cannot use these types; the message tells
            // how to turn that option off.
            if (empresa_ && empresa_->Varias_IE) {
                ui_.MostraMensagem(kMensagemVariasIE);
                return false;
            }
            if (!CarregaTiposAux(tipo)) return false;
            // A stored separator is cleared, so the first delimited file screened in the dialog
            // identifies it again.
            if (kind == ModoValidacao::Delimitados && !tipo.SEPARADOR_CSV.empty()) AtualizaSeparadorCSVTipoAtual("");
        } else if (kind == ModoValidacao::SomenteAutenticacao || kind == ModoValidacao::ArquivosNorva) {
            // These types keep one root row named by the type id, with counter 0. Remover and
            // Validar need more than one row, so they stay off until a file is added.
            LinhaArquivo raiz;
            raiz.IDENTIFICACAO = tipo.ID_TIPO;
            raiz.DESCRICAO = tipo.DESCRICAO;
            raiz.QTD_LINHAS = 0;
            cdsArqSelecionados_.Inclui(std::move(raiz));
            cdsArqSelecionados_.DefineContador(0);
        } else {
            ui_.MostraMensagem("Tipo de Validação inválido!");
            return false;
        }
        botaoTabelas_ = {"Adic. Arquivos", "Adicionar Arquivos", false, true};
        // Adic. Pastas is enabled only for authentication-only types.
        botaoPeriodo_ = {"Adic. Pastas", "Adicionar arquivos existentes em pastas e subpastas", true,
                         kind == ModoValidacao::SomenteAutenticacao};
    }
    MudaPagina(PaginaValidacao::Arquivos);
    return true;
}

// ---- File page ----------------------------------------------------------------

std::string TFormValidacao::TextoBotaoValidar() const {
    return TipoValidacaoAtual() == ModoValidacao::SomenteAutenticacao ? "Prosseguir" : "Validar arquivo(s)";
}

// The figure sits on the right only with the "Prosseguir" caption of authentication-only types.
bool TFormValidacao::FiguraValidarDireita() const { return TipoValidacaoAtual() == ModoValidacao::SomenteAutenticacao; }

// Needs a focused row that still exists, and more than one row in the list.
bool TFormValidacao::RemoverHabilitado() const {
    return pagina_ == PaginaValidacao::Arquivos && cdsArqSelecionados_.Quantidade() > 1 &&
           cdsArqSelecionados_.Localiza(noFocado_) != nullptr;
}

bool TFormValidacao::ValidarHabilitado() const {
    return pagina_ == PaginaValidacao::Arquivos && cdsArqSelecionados_.Quantidade() > 1;
}

// segundoBotao picks botaoPeriodo_ over botaoTabelas_. Period-based types need an identified
// company and open the dialog: mode 'N' adds auxiliary tables, mode 'S' adds a period. With
// tables, a period can be added only after the tables. Other types add files or folders directly.
void TFormValidacao::cxBtTabelasClick(bool segundoBotao) {
    if (pagina_ != PaginaValidacao::Arquivos) return;
    if (!(segundoBotao ? botaoPeriodo_ : botaoTabelas_).habilitado) return;
    const auto kind = TipoValidacaoAtual();
    if (PorPeriodo()) {
        if (CnpjEmpresa().empty()) {
            ui_.MostraMensagem(
                "Antes de adicionar os arquivos é necessário identificar a empresa ou o estabelecimento.");
            return;
        }
        if (kind == ModoValidacao::LarguraFixaComTabelas && segundoBotao) {
            if (cdsArqSelecionados_.Vazia()) {
                ui_.MostraMensagem(
                    "Não é possível adicionar arquivos de um determinado período antes de adicionar as tabelas "
                    "auxiliares");
                return;
            }
            NTX15_AbreJanelaAdicionarArquivos('S');
        } else if (kind == ModoValidacao::LarguraFixaComTabelas) {
            NTX15_AbreJanelaAdicionarArquivos('N');
        } else {
            NTX15_AbreJanelaAdicionarArquivos('S');
        }
        // After the dialog, focus moves to the first row of the list.
        if (!cdsArqSelecionados_.Vazia()) noFocado_ = cdsArqSelecionados_.Linhas().front().IDENTIFICACAO;
        return;
    }
    if (segundoBotao)
        IncluiPastas();
    else
        IncluiArquivos();
}

// The dialog is set up from the current type and handed to janelas.adicionaArquivos. Without that
// callback nothing is added.
void TFormValidacao::NTX15_AbreJanelaAdicionarArquivos(char modo) {
    const LinhaTipo* tipo = TipoAtual();
    if (!tipo) return;
    TFormAdicionaArquivos dialogo(*this);
    dialogo.DefineModo(modo);
    dialogo.DefinePermiteSemMovimento(tipo->PERMITE_SM);
    dialogo.DefinePeriodicidade(tipo->PERIODICIDADE);
    dialogo.DefineSeparadorCSV(tipo->SEPARADOR_CSV);
    dialogo.DefineCaptionGrupoArquivos(captionGrupoArquivos_);
    if (janelas.adicionaArquivos) janelas.adicionaArquivos(dialogo);
    // The type is looked up again once the callback returns. A delimited type with no stored
    // separator takes the one the dialog identified, but only if the file list is not empty.
    tipo = TipoAtual();
    if (tipo->TIPO_VALIDACAO == ModoValidacao::Delimitados && tipo->SEPARADOR_CSV.empty() && !cdsArqSelecionados_.Vazia())
        AtualizaSeparadorCSVTipoAtual(dialogo.SeparadorCSV());
}

void TFormValidacao::AtualizaSeparadorCSVTipoAtual(std::string separador) {
    cdsTipos_.AtualizaSeparadorCSV(idTipoAtual_, std::move(separador));
}

void TFormValidacao::IncluiArquivos() {
    auto arquivos = ui_.EscolheArquivos(captionGrupoArquivos_,
                                        "Arquivos de texto (*.txt)|*.txt|Todos os Arquivos|*.*", true);
    // A cancelled or empty choice adds nothing.
    if (!arquivos.empty()) AdicionaListaDeArquivos(arquivos);
}

void TFormValidacao::IncluiPastas() {
    const auto pasta = ui_.EscolhePasta("Selecionar Pasta");
    // A cancelled dialog or a blank path adds nothing.
    if (!pasta || Apara(pasta->string()).empty()) return;
    AdicionaListaDeArquivos(AdicionaArquivosDaPasta(*pasta));
}

std::vector<fs::path> TFormValidacao::AdicionaArquivosDaPasta(const fs::path& pasta) {
    std::vector<fs::path> arquivos;
    std::vector<fs::path> visitadas;
    ListaPasta(pasta, arquivos, visitadas);
    return arquivos;
}

// Depth-first walk that collects regular files whose owner may write them. visitadas holds
// canonical paths, so a folder reached again through a link or a cycle is listed once.
void TFormValidacao::ListaPasta(const fs::path& pasta, std::vector<fs::path>& arquivos,
                                std::vector<fs::path>& visitadas) {
    std::error_code erro;
    const fs::path canonica = fs::canonical(pasta, erro);
    // When canonical fails, the directory is not opened; the error leads to the message below.
    if (!erro && std::find(visitadas.begin(), visitadas.end(), canonica) != visitadas.end()) return;
    visitadas.push_back(canonica);

    fs::directory_iterator entrada;
    if (!erro) entrada = fs::directory_iterator(pasta, erro);
    const fs::directory_iterator fim;
    if (erro) {
        ui_.MostraMensagem("Não foi possível ler a pasta " + pasta.string() + ": " + TextoErroSistema(erro));
        return;
    }
    // A failing step ends this folder's listing without a message, keeping the files already
    // gathered.
    for (; entrada != fim; entrada.increment(erro)) {
        if (erro) break;
        const fs::path caminho = entrada->path();
        const std::string nome = caminho.filename().string();
        if (nome.empty() || nome.front() == '.') continue;  // hidden
        std::error_code e;
        const fs::file_status status = fs::status(caminho, e);  // a link counts as what it points at
        if (e) continue;
        if (fs::is_regular_file(status)) {
            // Only a plain file: a read-only one (read-only and archive) is skipped.
            if ((status.permissions() & fs::perms::owner_write) != fs::perms::none) arquivos.push_back(caminho);
        } else if (fs::is_directory(status)) {
            ListaPasta(caminho, arquivos, visitadas);
        }
    }
}

bool TFormValidacao::VerificaDuplicidade(const fs::path& caminho) const {
    return cdsArqSelecionados_.ContemCaminho(caminho.string());
}

// Returns how many files joined the list. Each path is made absolute and normalised, so the same
// file is caught as a duplicate however its path was written. A refused file is skipped and the
// loop goes on; an unsupported type stops the loop.
int TFormValidacao::AdicionaListaDeArquivos(const std::vector<fs::path>& caminhos) {
    const LinhaTipo* tipo = TipoAtual();
    if (!tipo) return 0;
    int adicionados = 0;
    for (const auto& escolhido : caminhos) {
        std::error_code erro;
        const fs::path caminho = fs::absolute(escolhido, erro).lexically_normal();
        const std::string texto = caminho.string();
        if (VerificaDuplicidade(caminho)) {
            ui_.MostraMensagem(texto + "\n\n" + "O arquivo já foi selecionado!");
            continue;
        }
        // The sequence is the counter plus one and is committed only after the row is included.
        // With counter 4 the next file gets 5, and if that file is refused, the following one
        // tries 5 again.
        const std::int64_t sequencia = cdsArqSelecionados_.Contador() + 1;
        LinhaArquivo linha;
        linha.CAMINHO = texto;
        linha.ID_PAI = tipo->ID_TIPO;
        linha.ID_ARQUIVO = sequencia;
        if (auto r = VerificaArquivoComum(caminho); !r) {
            ui_.MostraMensagem(r.mensagem());
            continue;
        }
        if (tipo->TIPO_VALIDACAO == ModoValidacao::SomenteAutenticacao) {
            if (!fs::exists(caminho, erro)) {
                ui_.MostraMensagem("Arquivo não encontrado: " + texto);
                continue;
            }
            // Authentication rows are keyed by the tables-period prefix and the sequence's item
            // code.
            linha.IDENTIFICACAO = std::string(kPeriodoTabelas) + "$" + CodigoItem(sequencia);
            linha.DESCRICAO = TextoCaminho(texto, 200);
            linha.CONTEUDO = "Não Informado";
            linha.IMAGE_INDEX = 3;
            linha.QTD_LINHAS = 0;
        } else if (tipo->TIPO_VALIDACAO == ModoValidacao::ArquivosNorva) {
            TNorvaInfo info;
            ui_.CursorOcupado(true);
            const bool aceito = NORVA_TestaArquivo(caminho, info);
            ui_.CursorOcupado(false);
            if (!aceito) continue;
            // NORVA identifiers begin with the file's date range as yyyymmdd-yyyymmdd. The
            // description shows the same range as dd/mm/yy.
            linha.IDENTIFICACAO = DataChave(info.DataInicial) + "-" + DataChave(info.DataFinal) + "$" + CodigoItem(sequencia);
            linha.DESCRICAO = TextoCaminho(texto, 200) + " (" + DataCurta(info.DataInicial) + " - " +
                              DataCurta(info.DataFinal) + ")";
            linha.ID_REGISTRO = "NORVA$" + info.Versao;
            linha.CONTEUDO = info.Conteudo;
            linha.IMAGE_INDEX = info.IndiceImagem;
            linha.QTD_LINHAS = info.QtdLinhas;
        } else {
            ui_.MostraMensagem("Tipo de Validação inválido!");
            break;
        }
        // A row the list refuses leaves the counter unchanged.
        if (!cdsArqSelecionados_.Inclui(std::move(linha))) continue;
        cdsArqSelecionados_.DefineContador(sequencia);
        ++adicionados;
    }
    return adicionados;
}

void TFormValidacao::cxBtRemoverClick() {
    if (!RemoverHabilitado()) return;
    ExcluiArquivos(cdsArqSelecionados_, noFocado_, TipoValidacaoAtual(), ui_);
    // Focus falls back to the first remaining row when the focused one is gone.
    if (!cdsArqSelecionados_.Localiza(noFocado_))
        noFocado_ = cdsArqSelecionados_.Vazia() ? std::string() : cdsArqSelecionados_.Linhas().front().IDENTIFICACAO;
    // An emptied delimited list forgets its separator, so the next file screened identifies it
    // again.
    if (cdsArqSelecionados_.Vazia() && TipoValidacaoAtual() == ModoValidacao::Delimitados) AtualizaSeparadorCSVTipoAtual("");
}

// Checks dependencies between the chosen files and the auxiliary types, showing the message on
// refusal.
bool TFormValidacao::NTX15_VerificaDependencia() {
    const Resultado r = VerificaDependencia(cdsArqSelecionados_, cdsTiposAux_);
    if (!r) ui_.MostraMensagem(r.mensagem());
    return r.ok();
}

fs::path TFormValidacao::CaminhoBaseModelo() const {
    const LinhaTipo* tipo = TipoAtual();
    return MontaNomeBaseModelo(caminhos_.temp, tipo ? tipo->BASE_MODELO : std::string(), CnpjEmpresa());
}

// desfecho is reset for each run. Authentication-only types skip validation and only build summary
// rows. Table-based types first pass the dependency check. Then the folder is locked and execucao
// runs: a situation it sets itself is kept, otherwise its return value decides between Concluida
// and Falhou.
void TFormValidacao::cxBtValidarClick() {
    if (!ValidarHabilitado()) return;
    desfecho = {};
    const auto kind = TipoValidacaoAtual();
    if (kind == ModoValidacao::SomenteAutenticacao) {
        ExibeMensagemNaStatusBar("Gerando código de identificação dos arquivos...");
        SEMVALIDACAO_AdicionaArquivos();
        ExibeAbaResumo();
        ExibeMensagemNaStatusBar("");
        return;
    }
    if (kind == ModoValidacao::LarguraFixaComTabelas && !NTX15_VerificaDependencia()) {
        desfecho.situacao = SituacaoValidacao::Recusada;
        return;
    }
    if (!ReservaPastaTemp()) return;
    if (execucao) {
        const bool concluiu = execucao(*this, CaminhoBaseModelo());
        if (desfecho.situacao == SituacaoValidacao::NaoIniciada)
            desfecho.situacao = concluiu ? SituacaoValidacao::Concluida : SituacaoValidacao::Falhou;
    } else {
        ui_.MostraMensagem("A validação deste tipo de arquivo não está disponível.");
        desfecho.situacao = SituacaoValidacao::Recusada;
    }
    ExibeMensagemNaStatusBar("");
    ExibeAbaResumo();
}

bool TFormValidacao::ReservaPastaTemp() {
    // Without the temp-folder lock the run is refused, and the message is also recorded in
    // desfecho.falhas.
    if (auto r = trava_.Obtem(caminhos_.temp); !r) {
        ui_.MostraMensagem(r.mensagem());
        desfecho.situacao = SituacaoValidacao::Recusada;
        desfecho.falhas.push_back(r.mensagem());
        return false;
    }
    // The target is disconnected before abandoned databases in the folder are removed.
    alvo.DesconectaSeConectado();
    ExcluiBasesAbandonadas(caminhos_.temp, hoje());
    return true;
}

void TFormValidacao::ExcluiBasesAoInterromper() const {
    // Only a run that holds the lock cleans the folder.
    if (trava_.Obtida()) ExcluiBasesAbandonadas(caminhos_.temp, hoje());
}

// Each chosen file with a path gets a summary row; the root row, which has no path, is skipped. A
// failed insertion marks the run Falhou, but later files are still tried.
void TFormValidacao::SEMVALIDACAO_AdicionaArquivos() {
    ui_.CursorOcupado(true);
    cdsResumo_Arquivos_.Limpa();
    for (const auto& arquivo : cdsArqSelecionados_.Linhas()) {
        if (arquivo.CAMINHO.empty()) continue;
        LinhaResumoArquivo linha;
        linha.IDENTIFICACAO = arquivo.IDENTIFICACAO;
        linha.NOME_ORIGINAL = arquivo.CAMINHO;
        linha.CONTEUDO = "não informado";
        linha.ID_ARQUIVO = arquivo.ID_ARQUIVO.value_or(0);
        if (auto r = cdsResumo_Arquivos_.Inclui(std::move(linha), ui_); !r) {
            ui_.MostraMensagem(r.mensagem());
            desfecho.falhas.push_back(r.mensagem());
        }
    }
    desfecho.situacao = desfecho.falhas.empty() ? SituacaoValidacao::Concluida : SituacaoValidacao::Falhou;
    ui_.CursorOcupado(false);
}

// ---- Company ------------------------------------------------------------------

void TFormValidacao::cxDBButtonEdit1PropertiesButtonClick() {
    if (!IdentificacaoHabilitada()) return;
    // Full editing is allowed on the type page. On the file page it is closed for restricted-list
    // types, for NORVA once a file is added, and for table-based types once any row exists.
    bool completa = true;
    if (pagina_ == PaginaValidacao::Arquivos) {
        const LinhaTipo* tipo = TipoAtual();
        const auto kind = TipoValidacaoAtual();
        if (tipo && !tipo->LISTA_RESTRITA.empty())
            completa = false;
        else if (kind == ModoValidacao::ArquivosNorva)
            completa = cdsArqSelecionados_.Quantidade() < 2;
        else if (kind == ModoValidacao::LarguraFixaComTabelas)
            completa = cdsArqSelecionados_.Vazia();
    }
    AbreFormIdentificacaoEmpresa(completa);
}

bool TFormValidacao::AbreFormIdentificacaoEmpresa(bool edicaoCompleta) {
    // With partial editing, a message first explains which fields are locked.
    if (!edicaoCompleta) {
        const LinhaTipo* tipo = TipoAtual();
        if (tipo && !tipo->LISTA_RESTRITA.empty())
            ui_.MostraMensagem(
                "A alteração de alguns campos, tais como CNPJ, Razão Social, etc., só é permitida na tela inicial de "
                "validação.\nCaso seja necessário, volte à tela inicial e efetue as alterações antes de selecionar o "
                "tipo de validação");
        else
            ui_.MostraMensagem(
                "Após adicionar arquivo(s) não é possível modificar alguns campos, tais como Cnpj, Razão, etc.\n"
                "Caso seja necessário, efetue as alterações antes de adicionar os arquivos");
    }
    if (!janelas.identificacaoEmpresa) return false;
    // The edit works on a copy, so a cancelled window leaves the company unchanged.
    Empresa registro = empresa_.value_or(Empresa{});
    if (!janelas.identificacaoEmpresa(registro, edicaoCompleta)) return false;
    if (!edicaoCompleta && empresa_) {
        // The closed fields keep their values.
        registro.CNPJ = empresa_->CNPJ;
        registro.Nome = empresa_->Nome;
        registro.UF = empresa_->UF;
        registro.Varias_IE = empresa_->Varias_IE;
    }
    empresa_ = std::move(registro);
    // A save error is shown, but the edit still counts as applied.
    if (auto r = ArquivoEmpresa(caminhos_.empresa).Grava(empresa_); !r) ui_.MostraMensagem(r.mensagem());
    return true;
}

void TFormValidacao::cxBtVoltarClick() {
    if (pagina_ != PaginaValidacao::Arquivos) return;
    MudaPagina(PaginaValidacao::Tipos);
    alvo.DesconectaSeConectado();
}

// ---- Summary page -------------------------------------------------------------

void TFormValidacao::RecriaResumos() {
    ExcluiBasesTemporarias();
    cdsResumo_Arquivos_.Limpa();
    cdsResumo_Registros_.Limpa();
    focoArquivo_ = 0;
}

VisaoResumo TFormValidacao::Visao() const { return PorPeriodo() ? VisaoResumo::Periodos : VisaoResumo::Arquivos; }

void TFormValidacao::ExibeAbaResumo() {
    MudaPagina(PaginaValidacao::Resumo);
    focoPeriodo_ = 0;
    focoArquivo_ = 0;
    const LinhaTipo* tipo = TipoAtual();
    // Default caption. In the periods view, a type with CONFIRMAR_TOTAIS_CFOP "S" gets a text
    // chosen by mode; the files view uses "Confirmar totais".
    textoConfirmar_ = "Confirmar Totais Cfop";
    if (Visao() == VisaoResumo::Periodos) {
        if (tipo && tipo->CONFIRMAR_TOTAIS_CFOP == "S")
            textoConfirmar_ = tipo->TIPO_VALIDACAO == ModoValidacao::LarguraFixaComTabelas ? "Confirmar totais Cfop" : "Confirmar Totais";
    } else {
        textoConfirmar_ = "Confirmar totais";
    }
}

const LinhaResumoPeriodo* TFormValidacao::PeriodoFocado() const {
    const auto& linhas = cdsResumoNTX15_.Linhas();
    return focoPeriodo_ < linhas.size() ? &linhas[focoPeriodo_] : nullptr;
}

const LinhaResumoArquivo* TFormValidacao::ArquivoResumoFocado() const {
    const auto& linhas = cdsResumo_Arquivos_.Linhas();
    return focoArquivo_ < linhas.size() ? &linhas[focoArquivo_] : nullptr;
}

namespace {
// Ready to save, or saved already one way or both.
bool TotaisConfirmados(StatusPeriodo status) {
    return status == StatusPeriodo::ProntoParaSalvar || status == StatusPeriodo::GravadoEntrega ||
           status == StatusPeriodo::GravadoTransmissao || status == StatusPeriodo::GravadoAmbos;
}
}  // namespace

BotoesResumo TFormValidacao::Botoes() const {
    BotoesResumo b;
    b.textoConfirmar = textoConfirmar_;
    // Outside the summary page only the caption is filled.
    if (pagina_ != PaginaValidacao::Resumo) return b;
    const LinhaTipo* tipo = TipoAtual();
    const auto kind = TipoValidacaoAtual();
    if (Visao() == VisaoResumo::Periodos) {
        const LinhaResumoPeriodo* p = PeriodoFocado();
        if (!p) return b;
        const StatusPeriodo s = p->STATUS;
        b.resultado = p->QTD_AVISOS + p->QTD_ERROS > 0;
        b.confirmarTotais = s == StatusPeriodo::ConfirmarTotais;
        // A period saved one way can still be saved the other way (and saved
        // again); one saved for delivery, alone or both ways, has its receipt.
        b.salvar = s == StatusPeriodo::ProntoParaSalvar || s == StatusPeriodo::SemMovimento || TotaisConfirmados(s);
        b.recibo = s == StatusPeriodo::GravadoEntrega || s == StatusPeriodo::GravadoAmbos;
        b.outrosRelatorios = b.resultado;
        return b;
    }
    const LinhaResumoArquivo* a = ArquivoResumoFocado();
    // NORVA files may be saved only when the type has a COD_TRELIX code and the file has no
    // errors. They get a receipt only when the type has no such code and the file was not
    // cancelled.
    if (kind == ModoValidacao::ArquivosNorva) {
        b.outrosRelatorios = !cdsResumo_Arquivos_.Vazia();
        if (!a) return b;
        const bool transmite = tipo && !tipo->COD_TRELIX.empty();
        b.resultado = a->QTD_AVISOS + a->QTD_ERROS > 0;
        b.salvar = transmite && a->QTD_ERROS == 0;
        b.recibo = !a->CANCELOU && !transmite;
    } else if (kind == ModoValidacao::SomenteAutenticacao) {
        // Authentication-only rows only have the receipt, once the summary has rows.
        b.recibo = !cdsResumo_Arquivos_.Vazia();
    }
    return b;
}

std::string TFormValidacao::CabecalhoConfirmacaoTotais() const {
    const LinhaResumoPeriodo* p = PeriodoFocado();
    if (!p) return {};
    std::string cabecalho = "Estabelecimento: " + EstabelecimentoExibido(*p);
    const std::string ie = InscEstadualExibida(*p);
    if (TipoValidacaoAtual() == ModoValidacao::LarguraFixaComTabelas && !ie.empty()) cabecalho += "    Insc. Estadual:  " + ie;
    return cabecalho + "    Período: " + DescPeriodo(*p);
}

bool TFormValidacao::cxBtConfirmarTotaisClick() {
    if (!Botoes().confirmarTotais || !janelas.resumoTotais) return false;
    const LinhaResumoPeriodo* p = PeriodoFocado();
    // Passes '1' for table-based types and '8' otherwise to the totals window.
    const char tipo = TipoValidacaoAtual() == ModoValidacao::LarguraFixaComTabelas ? '1' : '8';
    if (!janelas.resumoTotais(tipo, CabecalhoConfirmacaoTotais(), p->BASE_DADOS)) return false;
    // Confirming moves only the focused period to ProntoParaSalvar.
    cdsResumoNTX15_.DefineStatus(focoPeriodo_, StatusPeriodo::ProntoParaSalvar);
    return true;
}

// A period with a state registration can be saved only when every row with the same establishment
// and period has confirmed or saved totals. This makes every registration get confirmed before any
// is saved.
bool TFormValidacao::NTX15_PermiteSalvarArquivos() {
    const LinhaResumoPeriodo* foco = PeriodoFocado();
    if (!foco) return false;
    if (InscEstadual(*foco).empty()) return true;
    const std::string estabelecimento = Estabelecimento(*foco);
    const std::string periodo = DescPeriodo(*foco);
    for (const auto& p : cdsResumoNTX15_.Linhas()) {
        if (Estabelecimento(p) != estabelecimento || DescPeriodo(p) != periodo) continue;
        if (!TotaisConfirmados(p.STATUS)) {
            ui_.MostraMensagem("Antes de salvar os arquivos de um determinado estabelecimento/período \n"
                               "é necessário confirmar os totais por CFOP de cada uma das inscrições estaduais!");
            return false;
        }
    }
    return true;
}

std::vector<LinhaResumoArquivo> TFormValidacao::ArquivosComMensagens(const std::string& base) const {
    std::vector<LinhaResumoArquivo> r;
    for (const auto& a : cdsResumo_Arquivos_.Linhas())
        if ((a.BASE_DADOS == base || a.IDENTIFICACAO.rfind("000", 0) == 0) && (a.QTD_AVISOS > 0 || a.QTD_ERROS > 0))
            r.push_back(a);
    return r;
}

bool TFormValidacao::cxBtReciboClick() {
    if (!Botoes().recibo || !janelas.reciboEntrega) return false;
    janelas.reciboEntrega();
    return true;
}

bool TFormValidacao::cxBtRelatoriosClick() {
    if (!Botoes().outrosRelatorios || !janelas.outrosRelatorios) return false;
    janelas.outrosRelatorios();
    return true;
}

void TFormValidacao::cxBtLogClick() {
    if (!Botoes().resultado || !janelas.mensagens) return;
    std::string base;
    std::vector<LinhaResumoArquivo> arquivos;
    // The periods view lists only the files with messages; the files view passes every file.
    if (Visao() == VisaoResumo::Periodos) {
        base = PeriodoFocado()->BASE_DADOS;
        arquivos = ArquivosComMensagens(base);
    } else {
        base = ArquivoResumoFocado()->BASE_DADOS;
        arquivos = cdsResumo_Arquivos_.Linhas();
    }
    ui_.CursorOcupado(true);
    ui_.CursorOcupado(false);
    janelas.mensagens(captionGrupoArquivos_, base, TipoValidacaoAtual(), arquivos);
}

void TFormValidacao::ExcluiBasesTemporarias() {
    zot::ExcluiBasesTemporarias(cdsResumo_Arquivos_, basesCriadas_, alvo, hoje());
    basesCriadas_.clear();
}

// Returns to the type page and frees everything from the run. The lock is released only after the
// databases are deleted.
void TFormValidacao::cxBtNovaValidacaoClick() {
    MudaPagina(PaginaValidacao::Tipos);
    alvo.DesconectaSeConectado();
    ExcluiBasesTemporarias();
    trava_.Libera();  // the folder's databases are gone: another run may use it
    cdsArqSelecionados_.Limpa();
    noFocado_.clear();
    desfecho = {};
}

void TFormValidacao::AbreArquivoPDF(const fs::path& documento) {
    std::error_code erro;
    // A missing document is reported instead of being passed on.
    if (!fs::exists(documento, erro)) {
        ui_.MostraMensagem("Não foi possível localizar o arquivo: " + documento.string());
        return;
    }
    ui_.CursorOcupado(true);
    if (janelas.abreDocumento) janelas.abreDocumento(documento);
    ui_.CursorOcupado(false);
}

bool TFormValidacao::cxButton1Click() { return ui_.Pergunta("Fechar o programa?"); }

// Same teardown as a new validation, without clearing the file list.
void TFormValidacao::FormClose() {
    alvo.DesconectaSeConectado();
    ExcluiBasesTemporarias();
    trava_.Libera();
}

}  // namespace zot
