#pragma once
// The main window's list of validation types (`cdsTipos`) and the record
// types of the chosen type (`cdsTiposAux`).
#include "app/BancoRegras.h"
#include "common/Resultado.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// A row of the type list: an offered validation type, or the group row
// listed just before the first type of its group.
struct LinhaTipo : TipoValidacao {
    // A group row holds the group's key in ID_TIPO and its description in
    // DESCRICAO, with GRUPO and TIPO_VALIDACAO empty (the kinds,
    // `ModoValidacao`, are beside the row of CFG_TIPOS).
    std::string TIPO_PAI;           // the group part of ID_TIPO; empty in a group row
    std::int16_t IMAGE_INDEX = 0;   // 0 group, 1 type
    std::string SEPARADOR_CSV;      // the separator of delimited files found during this run of the program

    bool Grupo() const { return IMAGE_INDEX == 0; }
};

// The group part of a type's key: the text before its first "$", empty when
// it has none.
std::string ParteGrupo(std::string_view idTipo);

class TabelaTipos {
public:
    // `CarregaTiposCadastrados`: the offered types in their order, each group
    // row added before the first type of its group. A key met twice keeps its
    // first row.
    void CarregaTiposCadastrados(const std::vector<TipoValidacao>& tipos);

    const std::vector<LinhaTipo>& Linhas() const { return linhas_; }
    const LinhaTipo* Localiza(std::string_view idTipo) const;
    // `AtualizaSeparadorCSVTipoAtual`: the only field that changes.
    void AtualizaSeparadorCSV(std::string_view idTipo, std::string separador);

private:
    std::vector<LinhaTipo> linhas_;
};

// A record type of the chosen type.
struct LinhaTipoAux {
    std::string ID_REGISTRO;
    std::string DESCRICAO;
    std::string DESC_RESUMIDA;
    std::string ARQUIVOS_OBRIGATORIOS;
    std::string ARQUIVOS_INCOMPATIVEIS;
    std::int32_t ORDEM = 0;
    std::int32_t TAM_PADRAO_LINHA = 0;
    std::string EXIGE_PERIODO;
    std::string LAYOUT = kLeiautePadrao;  // "Padrão" or the name of a user layout
    std::int32_t INICIO_DATA_NO_PERIODO = 0;  // start column of the date compared with the period
    std::int16_t IMAGE_INDEX = 0;
    std::string LAYOUT_DETALHADO;
    std::string ABA;

    static constexpr const char* kLeiautePadrao = "Padrão";
    bool ExigePeriodo() const { return EXIGE_PERIODO == "S"; }
};

class TabelaTiposAux {
public:
    // `CarregaTiposAux`: the record types as the rules database lists them,
    // each stored through Grava. A database error stops the load.
    Resultado Carrega(const std::vector<TipoAuxiliar>& tipos, BancoRegras& regras);

    // Stores a row (a new one, or the one with its ID_REGISTRO). With the
    // standard layout the row first takes the standard line length and the
    // start column of its date field from the rules database.
    Resultado Grava(LinhaTipoAux linha, BancoRegras& regras);

    const LinhaTipoAux* Localiza(std::string_view idRegistro) const;
    // Rows in ORDEM order; with `exigePeriodo` only those whose EXIGE_PERIODO is it.
    std::vector<const LinhaTipoAux*> PorOrdem(std::string_view exigePeriodo = {}) const;
    const std::vector<LinhaTipoAux>& Linhas() const { return linhas_; }  // by ID_REGISTRO
    bool Vazia() const { return linhas_.empty(); }
    void Limpa() { linhas_.clear(); }

private:
    std::vector<LinhaTipoAux> linhas_;
};

// `cdsTiposAuxBeforePost`: the standard values of a row with the standard layout.
Resultado AplicaValoresPadrao(LinhaTipoAux& linha, BancoRegras& regras);

}  // namespace zot
