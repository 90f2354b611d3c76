/*
 * Keeps the files chosen for validation as rows sorted by IDENTIFICACAO, with parent rows linked
 * to their children through ID_PAI, plus a count of rows per path so that a path is found without
 * a scan. Inclui and Localiza depend on that order for their binary search, and Remove deletes
 * whole subtrees while keeping the path counts in step with the rows. ExcluiArquivos applies the
 * window's removal rules after the user confirms. VerificaDependencia checks before a run that
 * each record type's required files are present and that at least one period exists.
 */
#include "workflow/ListaArquivos.h"

#include "common/Codificacao.h"
#include "common/UnitUtils.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace zot {

Resultado VerificaArquivoComum(const std::filesystem::path& caminho) {
    std::error_code erro;
    const auto situacao = std::filesystem::status(caminho, erro);
    // Only a path that exists and is not a regular file fails; a missing path, or one whose status
    // cannot be read, passes here.
    if (std::filesystem::exists(situacao) && !std::filesystem::is_regular_file(situacao))
        return Resultado::Falha("O arquivo " + caminho.string() +
                                " não é um arquivo comum (pasta, dispositivo ou canal) e não pode ser validado.");
    return Resultado::Sucesso();
}

namespace {

bool MenorChave(const LinhaArquivo& l, std::string_view chave) { return l.IDENTIFICACAO < chave; }

}  // namespace

std::string TextoCaminho(const std::string& caminho, std::size_t limite) {
    // Counts UTF-8 characters rather than bytes; over the limit, only the file name is shown.
    if (ContaCaracteresUtf8(caminho) <= limite) return caminho;
    return std::filesystem::path(caminho).filename().string();
}

bool ListaArquivos::Inclui(LinhaArquivo linha) {
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), linha.IDENTIFICACAO, MenorChave);
    // A row whose identification is already present is refused with false and the list is left
    // unchanged; inserting at the lower bound keeps the sort order.
    if (pos != linhas_.end() && pos->IDENTIFICACAO == linha.IDENTIFICACAO) return false;
    // Rows without a path are not counted, so ContemCaminho never finds an empty path.
    if (!linha.CAMINHO.empty()) ++caminhos_[linha.CAMINHO];
    linhas_.insert(pos, std::move(linha));
    return true;
}

const LinhaArquivo* ListaArquivos::Localiza(std::string_view identificacao) const {
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), identificacao, MenorChave);
    return pos != linhas_.end() && pos->IDENTIFICACAO == identificacao ? &*pos : nullptr;
}

bool ListaArquivos::ContemCaminho(std::string_view caminho) const {
    return caminhos_.find(std::string(caminho)) != caminhos_.end();
}

std::vector<const LinhaArquivo*> ListaArquivos::Filhos(std::string_view idPai) const {
    std::vector<const LinhaArquivo*> filhos;
    for (const auto& l : linhas_)
        if (l.ID_PAI == idPai) filhos.push_back(&l);
    return filhos;
}

void ListaArquivos::Remove(std::vector<std::string> chaves) {
    // Everything below the given rows goes with them.
    std::unordered_multimap<std::string_view, std::string_view> filhos;
    for (const auto& l : linhas_)
        if (!l.ID_PAI.empty()) filhos.emplace(l.ID_PAI, l.IDENTIFICACAO);
    std::set<std::string> removidas;
    while (!chaves.empty()) {
        std::string chave = std::move(chaves.back());
        chaves.pop_back();
        // The children are looked up before `chave` is moved into the set. A key that was already
        // removed is skipped, so a repeated key is walked only once.
        const auto [inicio, fim] = filhos.equal_range(chave);
        if (!removidas.insert(std::move(chave)).second) continue;
        for (auto f = inicio; f != fim; ++f) chaves.emplace_back(f->second);
    }
    std::erase_if(linhas_, [&](const LinhaArquivo& l) {
        if (!removidas.count(l.IDENTIFICACAO)) return false;
        if (!l.CAMINHO.empty()) {
            const auto c = caminhos_.find(l.CAMINHO);
            if (c != caminhos_.end() && --c->second == 0) caminhos_.erase(c);
        }
        return true;
    });
    // contador_ goes back to zero only when the list ends up empty, as in Limpa.
    if (linhas_.empty()) contador_ = 0;
}

std::size_t ListaArquivos::ExcluiComDescendentes(std::string_view identificacao) {
    const std::size_t antes = linhas_.size();
    if (Localiza(identificacao)) Remove({std::string(identificacao)});
    return antes - linhas_.size();
}

std::size_t ListaArquivos::ExcluiFilhos(std::string_view idPai) {
    const std::size_t antes = linhas_.size();
    std::vector<std::string> chaves;
    for (const auto* f : Filhos(idPai)) chaves.push_back(f->IDENTIFICACAO);
    // Unlike ExcluiComDescendentes, this keeps the parent row itself.
    if (!chaves.empty()) Remove(std::move(chaves));
    return antes - linhas_.size();
}

void ListaArquivos::Limpa() {
    linhas_.clear();
    caminhos_.clear();
    contador_ = 0;
}

std::vector<LinhaPeriodo> ListaArquivos::LinhasPeriodo() const {
    std::vector<LinhaPeriodo> r;
    r.reserve(linhas_.size());
    for (const auto& l : linhas_) r.push_back({l.ID_PAI, l.CAMINHO});
    return r;
}

// ---- Removing ---------------------------------------------------------------

bool ExcluiArquivos(ListaArquivos& lista, std::string_view identificacao, std::optional<ModoValidacao> tipoValidacao,
                    Interacao& ui) {
    const LinhaArquivo* no = lista.Localiza(identificacao);
    if (!no) return false;
    // True for the three period-based modes; nullopt matches none of them.
    const bool porPeriodo = tipoValidacao == ModoValidacao::LarguraFixaComTabelas ||
                            tipoValidacao == ModoValidacao::LarguraFixa || tipoValidacao == ModoValidacao::Delimitados;
    const std::string chave = no->IDENTIFICACAO;

    if (!no->ID_PAI.empty()) {
        if (!ui.Pergunta("Confirma a exclusão do(s) arquivo(s) " + no->DESCRICAO + "?")) return false;
        const std::string pai = no->ID_PAI;
        // A child is removed alone when it has siblings, when the mode is not period-based, or
        // when its parent row is absent; otherwise the period's last child takes the period row
        // with it.
        if (lista.Filhos(pai).size() > 1 || !porPeriodo || !lista.Localiza(pai))
            lista.ExcluiComDescendentes(chave);
        else
            lista.ExcluiComDescendentes(pai);  // the parent would stand empty
        return true;
    }

    // A top-level row with no children is reported to the user, not removed.
    if (lista.Filhos(chave).empty()) {
        ui.MostraMensagem("Nenhum arquivo para excluir");
        return false;
    }
    if (!ui.Pergunta("Confirma a exclusão do(s) arquivo(s) ref. " + no->DESCRICAO + "? ")) return false;
    // In LarguraFixaComTabelas mode the top-level row is removed along with its children; in the
    // other modes it stays, now empty.
    if (tipoValidacao == ModoValidacao::LarguraFixaComTabelas)
        lista.ExcluiComDescendentes(chave);
    else
        lista.ExcluiFilhos(chave);
    return true;
}

// ---- Completeness -----------------------------------------------------------

Resultado VerificaDependencia(const ListaArquivos& lista, const TabelaTiposAux& tiposAux) {
    int arquivosPeriodo = 0;
    std::vector<std::string> faltas;
    for (const auto& linha : lista.Linhas()) {
        if (linha.CAMINHO.empty()) continue;
        // A no-movement row counts as a period file, and its requirements are not checked.
        if (linha.SemMovimento()) {
            ++arquivosPeriodo;
            continue;
        }
        const TChaveIdentificacao chave = SeparaChaveIdentificacao(linha.IDENTIFICACAO);
        const LinhaTipoAux* tipo = tiposAux.Localiza(linha.ID_REGISTRO);
        // Rows whose ID_REGISTRO is not a known type are skipped: they are neither counted nor
        // checked.
        if (!tipo) continue;
        if (tipo->ExigePeriodo()) ++arquivosPeriodo;

        for (const auto& idObrigatorio : SeparaTexto(tipo->ARQUIVOS_OBRIGATORIOS, ";")) {
            if (idObrigatorio.empty()) continue;
            const LinhaTipoAux* obrigatorio = tiposAux.Localiza(idObrigatorio);
            std::string falta;
            if (!obrigatorio) {
                // Not a record type of this validation: it can never be present.
                falta = "Falta incluir arquivo do tipo " + idObrigatorio;
            } else {
                // The expected key is the tables period, or for period types the row's own period
                // followed by "$" and the state registration when there is one; then "$" and the
                // required type's item code are added.
                std::string esperada = kPeriodoTabelas;
                if (obrigatorio->ExigePeriodo()) {
                    esperada = chave.Periodo;
                    if (!chave.InscricaoEstadual.empty()) esperada += "$" + chave.InscricaoEstadual;
                }
                esperada += "$" + CodigoItem(obrigatorio->ORDEM);
                if (lista.Localiza(esperada)) continue;
                falta = "Falta incluir arquivo do tipo " + obrigatorio->DESCRICAO;
                if (obrigatorio->ExigePeriodo()) {
                    const std::string& p = chave.Periodo;
                    // A period "YYYYMM" reads "do mês de MM/YYYY"; a month of "00", or a period
                    // shorter than six characters, falls back to the year taken from the first
                    // four characters.
                    if (p.size() >= 6 && p.substr(4, 2) != "00")
                        falta += " do mês de " + p.substr(4, 2) + "/" + p.substr(0, 4);
                    else
                        falta += " do ano de " + p.substr(0, 4);
                    if (!chave.InscricaoEstadual.empty()) falta += " ref. a Insc. Estadual " + chave.InscricaoEstadual;
                }
            }
            // A missing file named by several rows is listed once.
            if (std::find(faltas.begin(), faltas.end(), falta) == faltas.end()) faltas.push_back(std::move(falta));
        }
    }
    // Having no period file at all takes precedence over the list of missing files.
    if (arquivosPeriodo == 0) return Resultado::Falha("Nenhum período de informações foi definido!");
    if (!faltas.empty()) {
        std::string mensagem;
        for (const auto& f : faltas) mensagem += f + kQuebraLinha;
        return Resultado::Falha(mensagem);
    }
    return Resultado::Sucesso();
}

}  // namespace zot
