#pragma once
// Reads of the rules database (regras30.dat): the validation types, the
// record types of a type, the model databases, descriptions of record types
// and the lists of companies allowed for restricted types. The database is
// read inside the one read-only transaction its caller keeps for the run.
#include "db/Comando.h"
#include "db/ResultadoBanco.h"
#include "engine/TestaArquivoNorva.h"
#include "db/Transacao.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

// How a validation type is validated, its TIPO_VALIDACAO; it decides every
// branch of the workflow.
enum class ModoValidacao {
    SomenteAutenticacao,    // "0": files are fingerprinted, not validated
    ArquivosNorva,          // "1": NORVA files, one database per file
    LarguraFixaComTabelas,  // "2": fixed-width files by period, with auxiliary tables
    Delimitados,            // "8": delimited (CSV) files by period
    LarguraFixa,            // "9": fixed-width files by period, without auxiliary tables
};

// The kind of a stored code; empty for a code the program does not know.
std::optional<ModoValidacao> ModoValidacaoDoCodigo(std::string_view codigo);
// The stored code of a kind.
std::string Codigo(ModoValidacao modo);

// A row of CFG_TIPOS.
struct TipoValidacao {
    std::string ID_TIPO;
    std::string GRUPO;
    std::string DESCRICAO;
    std::optional<ModoValidacao> TIPO_VALIDACAO;  // empty only in a group row of the main window's list
    std::string CONFIGURA_LAYOUT;
    std::string EXIGE_PERIODO;
    std::string BASE_MODELO;
    std::string PROCEDIMENTO_FINAL;
    std::string TIPO_RESUMO;
    std::string PERIODICIDADE;
    std::string COD_TRELIX;
    std::string COD_FORMULARIO;
    std::string PERMITE_SM;
    std::string IDENTIFICACAO;
    std::string CONFIRMAR_TOTAIS_CFOP;
    std::string NORVA_INFO_FPG;
    std::string NORVA_INFO_CTB;
    std::string NORVA_INFO_OP;
    std::int32_t PERIODO_INICIAL = 0;
    std::int32_t PERIODO_FINAL = 0;
    std::string LISTA_RESTRITA;
    std::string DISPONIBILIDADE;
    std::int32_t ORDEM = 0;
};

// A record type of a validation type: CFG_TIPOS_AUX joined with CFG_IMPORTACAO.
struct TipoAuxiliar {
    std::string ID_TIPO;
    std::string ID_REGISTRO;
    std::string ARQUIVOS_OBRIGATORIOS;
    std::string ARQUIVOS_INCOMPATIVEIS;
    std::string EXIGE_PERIODO;
    std::int16_t IMAGE_INDEX = 0;
    std::string ABA;
    std::string DESCRICAO;
    std::string DESC_RESUMIDA;
    std::string SALVAR_REGISTROS;
    std::int32_t ORDEM = 0;
    std::int32_t TAM_PADRAO_LINHA = 0;
};

// The text of the types query narrowed to the offered types in their order.
std::string ConfiguraTiposDisponiveis(std::string textoConsulta);
inline constexpr const char* kConsultaTipos = "select * from CFG_TIPOS\nWhere (0=0)";

// A failure of the rules database where the caller cannot take a value.
class ErroRegras : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BancoRegras {
public:
    explicit BancoRegras(Transacao& transacao) : transacao_(transacao) {}

    // The offered validation types, in their order. A type whose
    // TIPO_VALIDACAO the program does not know refuses the read.
    ResultadoBanco<std::vector<TipoValidacao>> TiposDisponiveis();
    ResultadoBanco<std::vector<TipoAuxiliar>> TiposAuxiliares(std::string_view idTipo);
    // The file image of a model database; empty when there is no such model.
    ResultadoBanco<std::string> ConteudoBaseModelo(std::string_view codigo);
    // DESC_RESUMIDA (short) or DESCRICAO of a record type; empty when unknown.
    ResultadoBanco<std::string> BuscaDescricaoRegistro(std::string_view idRegistro, bool resumida);
    // Whether the first eight characters of the CNPJ are in the list.
    ResultadoBanco<bool> BuscaRaizCNPJListaRestrita(std::string_view lista, std::string_view cnpj);

    // The standard line length of a record type (CFG_IMPORTACAO); 0 when unknown.
    ResultadoBanco<std::int32_t> TamanhoPadraoLinha(std::string_view idRegistro);
    // The largest start column of a field of a record type (CFG_CAMPOS); 0
    // when the record has no such field.
    ResultadoBanco<std::int32_t> InicioCampo(std::string_view idRegistro, std::string_view idCampo);
    // The field identifiers of a record type, in their order.
    ResultadoBanco<std::vector<std::string>> BuscaCamposRegistro(std::string_view idRegistro);

    // Field counts of the NORVA records of a layout version, for the NORVA
    // structural checker; a database error is thrown as ErroRegras.
    ResultadoBanco<std::vector<QuantidadeCamposRegistro>> QuantidadeCamposNorva(const std::string& versao);
    CarregaQuantidadeCampos CarregadorQuantidadeCamposNorva();

    Transacao& transacao() { return transacao_; }

private:
    Transacao& transacao_;
};

}  // namespace zot
