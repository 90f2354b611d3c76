#pragma once
// What the layout documents take from the rules database: record types
// (CFG_IMPORTACAO) with their fields (CFG_CAMPOS) and the validation types
// that use them (CFG_TIPOS_AUX, CFG_TIPOS). Read as the database holds them.
#include "db/Transacao.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zot::documentos {

// A failure to read the database; ends the generator (and the build).
class ErroLeitura : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CampoLeiaute {
    std::int32_t ordem = 0;
    std::string id;
    std::string descricao;
    std::string tipo;         // C, N, I, B, D
    std::string obrigatorio;  // S, N
    std::string validacao;    // a rule name or ";valor;valor;"
    std::int32_t inicio = 0;  // 0 in delimited layouts
    std::int32_t comprimento = 0;
    std::int32_t decimais = 0;
    std::int32_t tamanho = 0;  // the longest value a delimited field takes
};

// A validation type that takes a record type.
struct UsoRegistro {
    std::string idTipo;
    std::string descricaoTipo;
    std::string obrigatorios;    // record types it requires, ";"-separated
    std::string incompativeis;   // record types it refuses beside it
    bool porPeriodo = false;     // a file of each period (else a table given once)
};

struct RegistroLeiaute {
    std::string id;
    std::string tipoRegistro;  // "E": closes a NORVA file
    std::string descricao;
    std::int32_t tamanhoLinha = 0;  // 0: delimited
    std::vector<CampoLeiaute> campos;
    std::vector<UsoRegistro> usos;  // offered types only
};

class LeiautesBanco {
public:
    explicit LeiautesBanco(Transacao& transacao) : transacao_(transacao) {}

    RegistroLeiaute Registro(const std::string& id);
    // The record types whose identifier starts with `prefixo`, in their order.
    std::vector<RegistroLeiaute> RegistrosComPrefixo(const std::string& prefixo);
    // The offered validation types whose identifier starts with `prefixo`,
    // in their order: identifier and description.
    std::vector<std::pair<std::string, std::string>> TiposComPrefixo(const std::string& prefixo);

private:
    std::vector<CampoLeiaute> Campos(const std::string& id);
    std::vector<UsoRegistro> Usos(const std::string& id);

    Transacao& transacao_;
};

}  // namespace zot::documentos
