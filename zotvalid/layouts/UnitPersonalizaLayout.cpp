/*
 * Edits the fields of a record type's layouts: the default layout is read-only, and user layouts
 * are stored through a transaction on the layouts database. After DefineModoJanela and
 * DefineTipoRegistro, which builds the title, the options and the importer, DefineLeiauteInicial
 * selects a layout. Its fields are read through the importer into campos_ and turned into the
 * preview. Field edits go through one editing row with its original values, which is saved before
 * any other row, new field, layout switch, save or OK. A set of enable flags tracks the live
 * buttons, and a non-empty line list turns the chooser and its buttons off.
 */
#include "layouts/UnitPersonalizaLayout.h"

#include "app/BancoRegras.h"
#include "common/Codificacao.h"
#include "common/UnitUtils.h"
#include "layouts/LeiautesUsuario.h"

#include <algorithm>

namespace zot {

namespace {

constexpr const char* kErroSalvar = "Ocorreu o seguinte erro ao salvar o leiaute: \n";

// Out-of-range starts give an empty string rather than reaching substr, which throws when the
// start is past the end.
std::string CaracteresDe(std::string_view texto, std::size_t inicio, std::size_t quantos) {
    return inicio < texto.size() ? std::string(texto.substr(inicio, quantos)) : std::string();
}

}  // namespace

TFormPersonalizaLayout::TFormPersonalizaLayout(Interacao& ui, Transacao& regras, Transacao& leiautes)
    : ui_(ui), regras_(regras), leiautes_(leiautes) {
    // A transaction on the layouts database is open from construction, so the first read of user
    // layout names has one.
    ReiniciaTransacao();
}

TFormPersonalizaLayout::~TFormPersonalizaLayout() {
    importador_.reset();
    // The importer is released before the pending transaction is committed; the commit's result is
    // ignored.
    if (leiautes_.Ativa()) (void)leiautes_.Confirma();
}

void TFormPersonalizaLayout::ReiniciaTransacao() {
    if (leiautes_.Ativa()) {
        // A failed commit is shown, but a new transaction is still started.
        if (auto r = leiautes_.Confirma(); !r) ui_.MostraMensagem(r.erro().texto);
    }
    if (auto r = leiautes_.Inicia(); !r) ui_.MostraMensagem(r.erro().texto);
}

// ---- Set-up ----------------------------------------------------------------------

void TFormPersonalizaLayout::DefineModoJanela(char modo) { modo_ = modo; }

void TFormPersonalizaLayout::DefineTipoRegistro(const std::string& idRegistro) {
    idRegistro_ = idRegistro;
    BancoRegras regras(regras_);
    // A failed description lookup is shown, and the title is still built with an empty
    // description.
    auto descricao = regras.BuscaDescricaoRegistro(idRegistro, false);
    if (!descricao) ui_.MostraMensagem(descricao.erro().texto);
    // An identifier of the long form (NORVA$004$I200) shortened as the
    // program names its record types; a short one is shown whole.
    const std::string nome = idRegistro.size() >= 11
                                 ? CaracteresDe(idRegistro, 0, 5) + "_" + CaracteresDe(idRegistro, 10, 3)
                                 : idRegistro;
    textoTipoArquivo_ = nome + " - " + (descricao ? descricao.valor() : std::string());
    CarregaOpcoes();

    // The record type's layouts, read by the importer alone. NORVA records
    // are loaded by name once the initial layout is given.
    importador_ = std::make_unique<TLayoutImportacao>(modo_ == '1' ? std::string() : idRegistro);
    ResultadoBanco<void> r = importador_->DefineBancoRegras(regras_);
    if (r) r = importador_->DefineBancoLeiautes(leiautes_);
    // If either database cannot be attached, the importer is dropped and the field list stays
    // empty.
    if (!r) {
        ui_.MostraMensagem(r.erro().texto);
        importador_.reset();
    }
}

void TFormPersonalizaLayout::CarregaOpcoes() {
    // The default layout is always the first option; if the user names cannot be read, it is the
    // only one.
    opcoes_ = {kLeiautePadrao};
    auto nomes = NomesLeiautesUsuario(leiautes_, idRegistro_);
    if (!nomes) {
        ui_.MostraMensagem(nomes.erro().texto);
        return;
    }
    for (auto& nome : nomes.valor()) opcoes_.push_back(std::move(nome));
}

void TFormPersonalizaLayout::DefineLinhasVisualizacao(std::set<std::int64_t> linhas) {
    linhas_ = std::move(linhas);
    // Line numbers below 1 are removed: {-1, 0, 3} keeps only 3.
    linhas_.erase(linhas_.begin(), linhas_.lower_bound(1));
    AtualizaEstado();
}

void TFormPersonalizaLayout::DefineArquivoVisualizacao(std::filesystem::path arquivo) {
    arquivo_ = std::move(arquivo);
}

void TFormPersonalizaLayout::DefineLeiauteInicial(const std::string& nome) {
    // In mode '1' the name is kept for the importer, and the chooser shows the first option.
    if (modo_ == '1') {
        nomeInicial_ = nome;
        SelecionaLeiaute(opcoes_.front());
        return;
    }
    auto achado = std::find(opcoes_.begin(), opcoes_.end(), nome);
    if (achado == opcoes_.end()) {
        ui_.MostraMensagem("Não foi possível localizar o leiaute " + nome + ".  Será exibido o leiaute Padrão");
        SelecionaLeiaute(kLeiautePadrao);
        return;
    }
    SelecionaLeiaute(nome);
}

// ---- The layout on show ------------------------------------------------------------

void TFormPersonalizaLayout::SelecionaLeiaute(const std::string& nome) {
    // Selecting a layout drops any field edit in progress without saving it.
    editando_.reset();
    inserindo_ = false;
    selecionado_ = nome;
    CarregaCamposLeiaute();
    // Editability is decided after loading, because a refused user layout falls back to the
    // default.
    editavel_ = selecionado_ != kLeiautePadrao;
    escolhaHabilitada_ = true;
    novoHabilitado_ = true;
    salvarHabilitado_ = false;
    cancelarHabilitado_ = false;
    okHabilitado_ = true;
    AtualizaEstado();
}

// A list of lines (the findings viewer) closes the chooser and its buttons.
void TFormPersonalizaLayout::AtualizaEstado() {
    // A line list overrides the flags SelecionaLeiaute just set, so it must run last.
    if (linhas_.empty()) return;
    escolhaHabilitada_ = false;
    novoHabilitado_ = false;
    salvarHabilitado_ = false;
    cancelarHabilitado_ = false;
}

void TFormPersonalizaLayout::CarregaCamposLeiaute() {
    campos_.clear();
    if (importador_) {
        // NORVA fields are sized by the current layout itself; the others by the default layout's
        // size.
        if (modo_ == '1') {
            if (auto r = importador_->DefineRegistro(nomeInicial_); !r)
                ui_.MostraMensagem(r.erro().texto);
            else
                campos_ = CamposDoLeiaute(importador_->LeiauteAtual(), importador_->LeiauteAtual().size(), true);
        } else {
            auto r = importador_->SelecionaLeiaute(selecionado_);
            if (!r && selecionado_ != kLeiautePadrao) {
                // A user layout the importer refuses is not shown half-read:
                // the default layout is, with the chooser back on it.
                ui_.MostraMensagem(r.mensagem());
                selecionado_ = kLeiautePadrao;
                r = importador_->SelecionaLeiaute(selecionado_);
            }
            if (!r)
                ui_.MostraMensagem(r.mensagem());
            else
                campos_ = CamposDoLeiaute(importador_->LeiauteAtual(), importador_->LeiautePadrao().size(), false);
        }
    }
    MontaVisualizacao();
}

// The preview is reread from the file on every call, under a busy cursor.
void TFormPersonalizaLayout::MontaVisualizacao() {
    ui_.CursorOcupado(true);
    previa_ = LeVisualizacao(arquivo_, campos_, Divisao(), separador_, linhas_);
    ui_.CursorOcupado(false);
}

DivisaoVisualizacao TFormPersonalizaLayout::Divisao() const {
    // Mode '1' splits NORVA records and mode '8' delimited ones; any other mode uses fixed
    // positions.
    if (modo_ == '1') return DivisaoVisualizacao::Norva;
    if (modo_ == '8') return DivisaoVisualizacao::Delimitada;
    return DivisaoVisualizacao::Fixa;
}

std::string TFormPersonalizaLayout::TituloVisualizacao() const {
    return "Visualização do arquivo " + arquivo_.string();
}

std::vector<std::string> TFormPersonalizaLayout::TitulosVisualizacao() const {
    std::vector<std::string> titulos;
    for (const CampoLeiaute& campo : campos_) titulos.push_back(TituloColuna(campo, Divisao()));
    return titulos;
}

Regua TFormPersonalizaLayout::ReguaDoCampo(std::optional<std::size_t> linha) const {
    std::size_t largura = 0;
    // The ruler is as wide as the longest preview line, counted in UTF-8 characters rather than
    // bytes.
    for (const LinhaVisualizacao& l : previa_.linhas) largura = std::max(largura, ContaCaracteresUtf8(l.bruta));
    std::int32_t inicio = 0;
    std::int32_t fim = 0;
    // A field's span is marked only in fixed division and only for a row whose field ends past
    // zero.
    if (Divisao() == DivisaoVisualizacao::Fixa && linha && *linha < campos_.size() && campos_[*linha].Fim() > 0) {
        inicio = *campos_[*linha].Inicio;
        fim = campos_[*linha].Fim();
    }
    return MontaRegua(largura, inicio, fim);
}

// ---- Fields ----------------------------------------------------------------------

bool TFormPersonalizaLayout::PodeEditar(std::size_t linha, ColunaCampo coluna) const {
    if (!editavel_ || linha >= campos_.size()) return false;
    const CampoLeiaute& campo = campos_[linha];
    // Default-layout fields keep their id and type; decimals apply only to numeric 'N' fields.
    switch (coluna) {
        case ColunaCampo::Ordem: return false;
        case ColunaCampo::IdCampo:
        case ColunaCampo::Tipo: return !campo.Padrao;
        case ColunaCampo::Decimais: return campo.Tipo == 'N' && PosicoesVisiveis();
        case ColunaCampo::Inicio: return PosicoesVisiveis();
        case ColunaCampo::Comprimento: return true;
    }
    return false;
}

bool TFormPersonalizaLayout::EditaValor(std::size_t linha, ColunaCampo coluna, const std::string& texto) {
    if (!PodeEditar(linha, coluna)) return false;
    // Moving to another row first saves the one being edited; if that save fails, nothing changes.
    if (editando_ && *editando_ != linha && !SalvaCampo()) return false;
    if (!editando_) {
        editando_ = linha;
        inserindo_ = false;
        // The original is taken on the row's first edit only, so cancel returns to the values
        // before editing began.
        original_ = campos_[linha];
    }
    // The value is applied to a copy; on failure the row keeps its previous values.
    CampoLeiaute campo = campos_[linha];
    if (auto r = AplicaValor(campos_, linha, campo, coluna, texto); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    campos_[linha] = std::move(campo);
    return true;
}

bool TFormPersonalizaLayout::SalvaCampo() {
    if (!editando_) return true;
    const std::size_t i = *editando_;
    const CampoLeiaute& campo = campos_[i];
    if (auto r = VerificaCampoCompleto(campo); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    // A new row takes the largest order: no field follows it, nothing to move.
    const bool mudou = !inserindo_ && (campo.Inicio != original_.Inicio || campo.Comprimento != original_.Comprimento);
    if (mudou && TemCampoPosterior(campos_, i, campo) &&
        ui_.Pergunta("Ajustar automaticamente posição inicial de campo(s) posterior(es)?")) {
        // The shift is the new end minus the old one: Inicio 10, Comprimento 5 changed to
        // Comprimento 8 gives (10+8)-(10+5) = 3, so later fields move by 3.
        const std::int32_t diferenca = (std::int32_t{*campo.Inicio} + *campo.Comprimento) -
                                       (std::int32_t{original_.Inicio.value_or(0)} + original_.Comprimento.value_or(0));
        DeslocaCamposPosteriores(campos_, campo.Ordem, diferenca);
    }
    editando_.reset();
    inserindo_ = false;
    // A list of lines keeps Salvar off even after a field changes.
    salvarHabilitado_ = linhas_.empty();
    MontaVisualizacao();
    return true;
}

void TFormPersonalizaLayout::CancelaCampo() {
    if (!editando_) return;
    // Cancelling a new row removes it; cancelling an existing one restores its original values.
    if (inserindo_)
        campos_.erase(campos_.begin() + static_cast<std::ptrdiff_t>(*editando_));
    else
        campos_[*editando_] = original_;
    editando_.reset();
    inserindo_ = false;
}

bool TFormPersonalizaLayout::Incluir() {
    if (!editavel_) return false;
    if (editando_ && !SalvaCampo()) return false;
    // The new field becomes the editing row; inserindo_ marks it for removal on cancel.
    campos_.push_back(NovoCampo(campos_));
    editando_ = campos_.size() - 1;
    inserindo_ = true;
    original_ = campos_.back();
    return true;
}

bool TFormPersonalizaLayout::Exclui(std::size_t linha) {
    if (!ExcluirHabilitado() || linha >= campos_.size()) return false;
    const CampoLeiaute& campo = campos_[linha];
    if (campo.Padrao) {
        ui_.MostraMensagem("Campo existente no leiaute original não pode ser excluído!");
        return false;
    }
    if (!ui_.Pergunta("Confirma a exclusão do campo " + campo.IdCampo)) return false;
    campos_.erase(campos_.begin() + static_cast<std::ptrdiff_t>(linha));
    // A deletion enables Salvar and redraws the preview at once.
    salvarHabilitado_ = true;
    MontaVisualizacao();
    return true;
}

// ---- Layouts ----------------------------------------------------------------------

bool TFormPersonalizaLayout::NovoLeiaute() {
    if (!novoHabilitado_) return false;
    if (editando_ && !SalvaCampo()) return false;
    if (salvarHabilitado_ && !ui_.Pergunta("Abandonar modificações no leiaute atual?")) return false;
    // The new layout begins as a copy of the fields on show.
    lembrado_ = selecionado_;
    opcoes_.push_back(kNovoLeiaute);
    selecionado_ = kNovoLeiaute;
    novoHabilitado_ = false;
    escolhaHabilitada_ = false;
    cancelarHabilitado_ = true;
    editavel_ = true;
    okHabilitado_ = false;
    return true;
}

bool TFormPersonalizaLayout::CancelaLeiaute() {
    if (!cancelarHabilitado_) return false;
    if (!ui_.Pergunta("Cancelar a modificação de leiaute?")) return false;
    // Cancelling changes to an existing layout reloads it, discarding the edits.
    if (!ConstruindoNovo()) {
        SelecionaLeiaute(selecionado_);
        return true;
    }
    // For a new layout the placeholder option is removed and the remembered layout selected again.
    opcoes_.erase(std::remove(opcoes_.begin(), opcoes_.end(), std::string(kNovoLeiaute)), opcoes_.end());
    SelecionaLeiaute(lembrado_);
    return true;
}

bool TFormPersonalizaLayout::SalvaLeiaute(const std::string& nomeNovo) {
    if (!salvarHabilitado_) return false;
    if (editando_ && !SalvaCampo()) return false;
    // Pending work is committed, and the save runs in a fresh transaction.
    ReiniciaTransacao();

    const bool novo = ConstruindoNovo();
    std::string nome;
    std::optional<std::string> substituido;  // the name of the layout replaced
    if (novo) {
        // The trimmed name is validated, then compared through MesmoNomeLeiaute with the stored
        // names; if several match, the last one is replaced after confirmation.
        nome = std::string(Apara(nomeNovo));
        if (auto r = ValidaNomeLayout(nome); !r) {
            ui_.MostraMensagem(r.mensagem());
            return false;
        }
        auto nomes = NomesLeiautesUsuario(leiautes_, idRegistro_);
        if (!nomes) {
            ui_.MostraMensagem(kErroSalvar + nomes.erro().texto);
            return false;
        }
        for (const std::string& existente : nomes.valor())
            if (MesmoNomeLeiaute(existente, nome)) substituido = existente;
        if (substituido && !ui_.Pergunta("Já existe leiaute com esse nome.   Substituir?")) return false;
    } else {
        // Saving an existing layout deletes its stored key and writes it again under the same
        // name.
        nome = selecionado_;
        substituido = selecionado_;
    }

    const std::string chave = ChaveLeiaute(idRegistro_, nome);
    ResultadoBanco<void> r;
    if (substituido) r = ExcluiLayout(leiautes_, ChaveLeiaute(idRegistro_, *substituido));
    if (r) r = SalvaLayout(leiautes_, chave, campos_);
    // On failure the transaction is rolled back and a new one started, so the next save has one.
    if (!r) {
        (void)leiautes_.Desfaz();
        ReiniciaTransacao();
        ui_.MostraMensagem(kErroSalvar + r.erro().texto);
        return false;
    }

    if (novo) {
        // The placeholder and any replaced name leave the options, and the new name goes last.
        opcoes_.erase(std::remove_if(opcoes_.begin(), opcoes_.end(),
                                     [&](const std::string& o) {
                                         return o == kNovoLeiaute || (substituido && o == *substituido);
                                     }),
                      opcoes_.end());
        opcoes_.push_back(nome);
    }
    // Reselecting reloads the fields just written before the transaction is committed.
    SelecionaLeiaute(nome);
    ReiniciaTransacao();
    ui_.MostraMensagem("Leiaute salvo");
    return true;
}

bool TFormPersonalizaLayout::Ok() {
    if (!okHabilitado_) return false;
    if (editando_ && !SalvaCampo()) return false;
    // The result is computed from the fields on show once any pending field edit has been saved.
    resultado_ = CalculaResultado(campos_);
    return true;
}

}  // namespace zot
