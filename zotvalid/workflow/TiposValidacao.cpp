/*
 * Builds the two in-memory tables behind the choice of a validation type: the offered types, each
 * group introduced by a group row, and the record types of the chosen type, kept sorted by
 * ID_REGISTRO. TabelaTipos rows are copies of TipoValidacao whose group key is derived by
 * ParteGrupo; after loading, only the CSV separator is changed. Every TabelaTiposAux row passes
 * through Grava, which first lets AplicaValoresPadrao fill the standard-layout values from
 * BancoRegras and then inserts or replaces the row in sorted position, so Localiza can
 * binary-search. PorOrdem gives a separate view of the rows in ORDEM order.
 */
#include "workflow/TiposValidacao.h"

#include <algorithm>

namespace zot {

std::string ParteGrupo(std::string_view idTipo) {
    const auto cifrao = idTipo.find('$');
    // find takes the first "$", so "A$B$C" gives "A" and a key without "$" gives an empty string.
    return cifrao == std::string_view::npos ? std::string() : std::string(idTipo.substr(0, cifrao));
}

namespace {

LinhaTipo LinhaDoTipo(const TipoValidacao& t) {
    LinhaTipo l;
    // Slicing assignment copies every TipoValidacao field into the base part, leaving the
    // LinhaTipo extras at their defaults, with SEPARADOR_CSV empty.
    static_cast<TipoValidacao&>(l) = t;
    l.TIPO_PAI = ParteGrupo(t.ID_TIPO);
    l.IMAGE_INDEX = 1;
    return l;
}

}  // namespace

void TabelaTipos::CarregaTiposCadastrados(const std::vector<TipoValidacao>& tipos) {
    linhas_.clear();
    for (const auto& t : tipos) {
        LinhaTipo tipo = LinhaDoTipo(t);
        // The group row is added only the first time its key is met, so it lands just before the
        // first type of that group in input order.
        if (!Localiza(tipo.TIPO_PAI)) {
            // The group row: the group's key and description, the rest of its first type.
            LinhaTipo grupo = tipo;
            grupo.ID_TIPO = tipo.TIPO_PAI;
            grupo.DESCRICAO = t.GRUPO;
            grupo.GRUPO.clear();
            grupo.TIPO_VALIDACAO.reset();
            grupo.TIPO_PAI.clear();
            grupo.IMAGE_INDEX = 0;
            linhas_.push_back(std::move(grupo));
        }
        // A second row with a key already present, whether a repeated type or one equal to a group
        // key, is dropped. Both lookups scan the whole list, so loading is quadratic in the number
        // of rows.
        if (!Localiza(tipo.ID_TIPO)) linhas_.push_back(std::move(tipo));
    }
}

const LinhaTipo* TabelaTipos::Localiza(std::string_view idTipo) const {
    // Linear search: the rows are in load order, not sorted.
    const auto it = std::find_if(linhas_.begin(), linhas_.end(), [&](const LinhaTipo& l) { return l.ID_TIPO == idTipo; });
    return it == linhas_.end() ? nullptr : &*it;
}

void TabelaTipos::AtualizaSeparadorCSV(std::string_view idTipo, std::string separador) {
    // Only the first row with the key is changed; an unknown key changes nothing.
    for (auto& l : linhas_)
        if (l.ID_TIPO == idTipo) {
            l.SEPARADOR_CSV = std::move(separador);
            return;
        }
}

// ---- Record types -------------------------------------------------------

Resultado AplicaValoresPadrao(LinhaTipoAux& linha, BancoRegras& regras) {
    // Rows with a user layout keep their own line length and date column; only "Padrão" rows are
    // overwritten.
    if (linha.LAYOUT != LinhaTipoAux::kLeiautePadrao) return Resultado::Sucesso();
    auto tamanho = regras.TamanhoPadraoLinha(linha.ID_REGISTRO);
    if (!tamanho) return Resultado::Falha(tamanho.erro().texto);
    // The date the add-files dialog compares with the period: the issue date,
    // else the entry date.
    auto inicio = regras.InicioCampo(linha.ID_REGISTRO, "DT_EMISSAO");
    // A start of 0 for DT_EMISSAO makes it ask for DT_ENTRADA. An error from the first lookup is
    // returned as it is, without the fallback.
    if (inicio && inicio.valor() == 0) inicio = regras.InicioCampo(linha.ID_REGISTRO, "DT_ENTRADA");
    if (!inicio) return Resultado::Falha(inicio.erro().texto);
    // Both fields are written only after both lookups succeed, so a failure leaves the row's old
    // values.
    linha.TAM_PADRAO_LINHA = tamanho.valor();
    linha.INICIO_DATA_NO_PERIODO = inicio.valor();
    return Resultado::Sucesso();
}

Resultado TabelaTiposAux::Carrega(const std::vector<TipoAuxiliar>& tipos, BancoRegras& regras) {
    // The old rows go first. A failure part way through leaves the rows stored before it.
    linhas_.clear();
    for (const auto& t : tipos) {
        LinhaTipoAux l;
        l.ID_REGISTRO = t.ID_REGISTRO;
        l.DESCRICAO = t.DESCRICAO;
        l.DESC_RESUMIDA = t.DESC_RESUMIDA;
        l.ARQUIVOS_OBRIGATORIOS = t.ARQUIVOS_OBRIGATORIOS;
        l.ARQUIVOS_INCOMPATIVEIS = t.ARQUIVOS_INCOMPATIVEIS;
        l.ORDEM = t.ORDEM;
        l.TAM_PADRAO_LINHA = t.TAM_PADRAO_LINHA;
        l.EXIGE_PERIODO = t.EXIGE_PERIODO;
        l.IMAGE_INDEX = t.IMAGE_INDEX;
        l.ABA = t.ABA;
        // LAYOUT is not copied and keeps its default "Padrão", so each loaded row gets its line
        // length and date column from the database, whatever TAM_PADRAO_LINHA held.
        if (auto r = Grava(std::move(l), regras); !r) return r;
    }
    return Resultado::Sucesso();
}

Resultado TabelaTiposAux::Grava(LinhaTipoAux linha, BancoRegras& regras) {
    if (auto r = AplicaValoresPadrao(linha, regras); !r) return r;
    // lower_bound keeps linhas_ sorted by ID_REGISTRO. With rows "A" and "C", storing "B" inserts
    // it between them, and storing "C" replaces that row as a whole.
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), linha.ID_REGISTRO,
                                      [](const LinhaTipoAux& l, const std::string& id) { return l.ID_REGISTRO < id; });
    if (pos != linhas_.end() && pos->ID_REGISTRO == linha.ID_REGISTRO)
        *pos = std::move(linha);
    else
        linhas_.insert(pos, std::move(linha));
    return Resultado::Sucesso();
}

const LinhaTipoAux* TabelaTiposAux::Localiza(std::string_view idRegistro) const {
    const auto pos = std::lower_bound(linhas_.begin(), linhas_.end(), idRegistro,
                                      [](const LinhaTipoAux& l, std::string_view id) { return l.ID_REGISTRO < id; });
    return pos != linhas_.end() && pos->ID_REGISTRO == idRegistro ? &*pos : nullptr;
}

std::vector<const LinhaTipoAux*> TabelaTiposAux::PorOrdem(std::string_view exigePeriodo) const {
    std::vector<const LinhaTipoAux*> r;
    for (const auto& l : linhas_)
        if (exigePeriodo.empty() || l.EXIGE_PERIODO == exigePeriodo) r.push_back(&l);
    // stable_sort keeps rows with equal ORDEM in their ID_REGISTRO order.
    std::stable_sort(r.begin(), r.end(), [](const LinhaTipoAux* a, const LinhaTipoAux* b) { return a->ORDEM < b->ORDEM; });
    return r;
}

}  // namespace zot
