/*
 * Reads layout record types from the rules database for the document generator, each read being
 * one prepared query over the transaction given to LeiautesBanco. Registro and RegistrosComPrefixo
 * first read CFG_IMPORTACAO rows, then fill each record's fields and uses through the private
 * Campos and Usos, one query each per record, so a prefix matching n records runs 1 + 2n queries.
 * A database error, or an empty row set where rows are required, throws ErroLeitura naming the
 * table and key. Only Usos accepts an empty result.
 */
#include "LeiautesBanco.h"

#include "db/Comando.h"

namespace zot::documentos {

namespace {

// Turns a failed database result into ErroLeitura. The error text is prefixed with `contexto` (the
// table, plus the key where known), so the message says where the read stopped.
template <class T>
void Exige(const ResultadoBanco<T>& r, const std::string& contexto) {
    if (!r) throw ErroLeitura(contexto + ": " + r.erro().texto);
}

// The column list shared by both record queries; its trailing space lets each caller append its
// WHERE clause directly.
constexpr const char* kColunasRegistro =
    "SELECT ID_REGISTRO, TP_REGISTRO, DESCRICAO, TAM_PADRAO_LINHA FROM CFG_IMPORTACAO ";

RegistroLeiaute LeRegistro(Comando& consulta) {
    RegistroLeiaute r;
    r.id = consulta.Coluna("ID_REGISTRO").Texto();
    r.tipoRegistro = consulta.Coluna("TP_REGISTRO").Texto();
    r.descricao = consulta.Coluna("DESCRICAO").Texto();
    // A null line length becomes 0, the value that marks a delimited layout. The value is read
    // only after the null test passes.
    r.tamanhoLinha = consulta.Coluna("TAM_PADRAO_LINHA").Nula() ? 0 : consulta.Coluna("TAM_PADRAO_LINHA").Inteiro32();
    return r;
}

// Null numeric columns read as 0, the same rule the line length follows above.
std::int32_t Inteiro(Comando& consulta, const char* coluna) {
    return consulta.Coluna(coluna).Nula() ? 0 : consulta.Coluna(coluna).Inteiro32();
}

}  // namespace

RegistroLeiaute LeiautesBanco::Registro(const std::string& id) {
    Comando consulta(transacao_);
    Exige(consulta.Prepara(std::string(kColunasRegistro) + "WHERE ID_REGISTRO = :ID"), "CFG_IMPORTACAO");
    consulta.Parametro("ID").DefineTexto(id);
    std::vector<RegistroLeiaute> lidos;
    Exige(ParaCadaLinha(consulta, [&] { lidos.push_back(LeRegistro(consulta)); }), "CFG_IMPORTACAO " + id);
    // Zero rows and duplicate rows both fail, so the caller gets exactly one record or an
    // exception.
    if (lidos.size() != 1) throw ErroLeitura("registro " + id + " não encontrado em CFG_IMPORTACAO");
    RegistroLeiaute r = std::move(lidos.front());
    // Fields and uses are read only once the record is known to exist, so a missing identifier
    // fails with the message above rather than one from CFG_CAMPOS.
    r.campos = Campos(id);
    r.usos = Usos(id);
    return r;
}

std::vector<RegistroLeiaute> LeiautesBanco::RegistrosComPrefixo(const std::string& prefixo) {
    Comando consulta(transacao_);
    // Matches identifiers by prefix and keeps the ORDEM sequence, which the returned vector
    // preserves.
    Exige(consulta.Prepara(std::string(kColunasRegistro) + "WHERE ID_REGISTRO STARTING WITH :P ORDER BY ORDEM"),
          "CFG_IMPORTACAO");
    consulta.Parametro("P").DefineTexto(prefixo);
    std::vector<RegistroLeiaute> registros;
    Exige(ParaCadaLinha(consulta, [&] { registros.push_back(LeRegistro(consulta)); }), "CFG_IMPORTACAO " + prefixo);
    // An empty match fails instead of yielding a document with no records.
    if (registros.empty()) throw ErroLeitura("nenhum registro " + prefixo + " em CFG_IMPORTACAO");
    // Fields and uses are filled only after the record cursor has been fully read, each through
    // its own query in the same transaction.
    for (auto& r : registros) {
        r.campos = Campos(r.id);
        r.usos = Usos(r.id);
    }
    return registros;
}

std::vector<std::pair<std::string, std::string>> LeiautesBanco::TiposComPrefixo(const std::string& prefixo) {
    Comando consulta(transacao_);
    // Only types with DISPONIBILIDADE '1' are listed, the same filter Usos applies, so both lists
    // agree on which types are offered.
    Exige(consulta.Prepara("SELECT ID_TIPO, DESCRICAO FROM CFG_TIPOS WHERE ID_TIPO STARTING WITH :P "
                           "AND DISPONIBILIDADE = '1' ORDER BY ORDEM"),
          "CFG_TIPOS");
    consulta.Parametro("P").DefineTexto(prefixo);
    std::vector<std::pair<std::string, std::string>> tipos;
    Exige(ParaCadaLinha(consulta, [&] { tipos.emplace_back(consulta.Coluna("ID_TIPO").Texto(), consulta.Coluna("DESCRICAO").Texto()); }),
          "CFG_TIPOS " + prefixo);
    if (tipos.empty()) throw ErroLeitura("nenhum tipo de validação " + prefixo + " em CFG_TIPOS");
    return tipos;
}

std::vector<CampoLeiaute> LeiautesBanco::Campos(const std::string& id) {
    Comando consulta(transacao_);
    Exige(consulta.Prepara("SELECT ORDEM, ID_CAMPO, DESCRICAO, TIPO, OBRIGATORIO, VALIDACAO, INICIO, COMPRIMENTO, "
                           "DECIMAIS, TAMANHO FROM CFG_CAMPOS WHERE ID_REGISTRO = :ID ORDER BY ORDEM"),
          "CFG_CAMPOS");
    consulta.Parametro("ID").DefineTexto(id);
    std::vector<CampoLeiaute> campos;
    Exige(ParaCadaLinha(consulta,
                        [&] {
                            CampoLeiaute c;
                            // ORDEM, INICIO, COMPRIMENTO, DECIMAIS and TAMANHO read null as 0
                            // through Inteiro; the text columns are taken as returned.
                            c.ordem = Inteiro(consulta, "ORDEM");
                            c.id = consulta.Coluna("ID_CAMPO").Texto();
                            c.descricao = consulta.Coluna("DESCRICAO").Texto();
                            c.tipo = consulta.Coluna("TIPO").Texto();
                            c.obrigatorio = consulta.Coluna("OBRIGATORIO").Texto();
                            c.validacao = consulta.Coluna("VALIDACAO").Texto();
                            c.inicio = Inteiro(consulta, "INICIO");
                            c.comprimento = Inteiro(consulta, "COMPRIMENTO");
                            c.decimais = Inteiro(consulta, "DECIMAIS");
                            c.tamanho = Inteiro(consulta, "TAMANHO");
                            campos.push_back(std::move(c));
                        }),
          "CFG_CAMPOS " + id);
    // Every record type must have at least one field; a record with none stops the read.
    if (campos.empty()) throw ErroLeitura("o registro " + id + " não tem campos em CFG_CAMPOS");
    return campos;
}

std::vector<UsoRegistro> LeiautesBanco::Usos(const std::string& id) {
    Comando consulta(transacao_);
    // Joins CFG_TIPOS to get the description and to drop types that are not offered. Rows are
    // ordered by the type's ORDEM.
    Exige(consulta.Prepara("SELECT A.ID_TIPO, T.DESCRICAO, A.ARQUIVOS_OBRIGATORIOS, A.ARQUIVOS_INCOMPATIVEIS, "
                           "A.EXIGE_PERIODO FROM CFG_TIPOS_AUX A JOIN CFG_TIPOS T ON T.ID_TIPO = A.ID_TIPO "
                           "WHERE A.ID_REGISTRO = :ID AND T.DISPONIBILIDADE = '1' ORDER BY T.ORDEM"),
          "CFG_TIPOS_AUX");
    consulta.Parametro("ID").DefineTexto(id);
    std::vector<UsoRegistro> usos;
    Exige(ParaCadaLinha(consulta,
                        [&] {
                            // EXIGE_PERIODO becomes true only for the exact text "S"; any other
                            // text, including lowercase "s", gives false.
                            usos.push_back({consulta.Coluna("ID_TIPO").Texto(), consulta.Coluna("DESCRICAO").Texto(),
                                            consulta.Coluna("ARQUIVOS_OBRIGATORIOS").Texto(),
                                            consulta.Coluna("ARQUIVOS_INCOMPATIVEIS").Texto(),
                                            consulta.Coluna("EXIGE_PERIODO").Texto() == "S"});
                        }),
          "CFG_TIPOS_AUX " + id);
    // An empty list is a valid result: it means no offered validation type takes this record type.
    return usos;
}

}  // namespace zot::documentos
