#pragma once
// The identification line, first line of a transmission file: 272 bytes of
// Windows-1252, every field at a fixed position, the last ten the line's
// control number (the chained CRC with the seed "0").
//
//   1-4    "1000"                 118-177 NomeResponsavel (55, then spaces to 60)
//   5-7    Versao                 178-179 Uf
//   8-9    CodigoTipo             180     EstabIndustrial
//   10-11  CodigoConteudo         181     VariasIE
//   12-25  DataHoraGeracao        182-183 IndSituacao
//          (ddmmaaaahhmmss)       184-191 DataEvento
//   26-39  Cnpj                   192-205 CnpjSucessora
//   40-45  Periodo (mmaaaa)       206     Retificadora
//   46     IndicadorMovimento     207-232 ReciboOriginal
//   47-106 Nome                   233-247 TotalAvisos (15 digits)
//   107-117 CpfResponsavel        248-262 TotalErros (15 digits)
//                                 263-272 Controle
//
// Every field is padded with spaces on the right or cut to its width counted
// in Windows-1252 bytes, so that a short or long value never moves the
// fields after it. Texts are UTF-8 in the struct.
#include "common/UnitUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zot {

inline constexpr std::size_t kTamanhoLinhaIdentificacao = 272;
// The bytes the control number covers: everything before it.
inline constexpr std::size_t kTamanhoSemControle = 262;
inline constexpr const char* kVersaoPrograma = "322";

struct TInfoIdentificacao {
    std::string TipoRegistro = "1000";
    std::string Versao = kVersaoPrograma;
    std::string CodigoTipo;              // "01" fiscal documents, "21" pension-fund contributions
    std::string CodigoConteudo;          // "01", "02", "21", "51", "52"
    DataHoraLocal DataHoraGeracao{};
    std::string Cnpj;
    std::string Periodo;                 // month then year, "012023"
    std::string IndicadorMovimento;      // "1" with movement, "0" without
    std::string Nome;
    std::string CpfResponsavel;
    std::string NomeResponsavel;
    std::string Uf;
    std::string EstabIndustrial;
    std::string VariasIE;
    std::string IndSituacao;
    std::string DataEvento;              // ddmmaaaa
    std::string CnpjSucessora;
    std::string Retificadora;            // "1" rectifying, "0" original
    std::string ReciboOriginal;          // 26 digits, empty for an original
    std::int64_t TotalAvisos = 0;
    std::int64_t TotalErros = 0;
    std::string Controle;                // 10 digits
    std::string Erro;                    // set by LeLinhaIdentificacao; empty when the line is sound
};

// The text (UTF-8) as a field of `largura` Windows-1252 bytes: converted,
// then cut or padded with spaces on the right.
std::string CampoFixo(std::string_view texto, std::size_t largura);

// A count as `largura` digits with leading zeros (0 for a negative count).
std::string CampoNumerico(std::int64_t valor, std::size_t largura);

// The whole line (272 bytes, Windows-1252, without end of line): the fields
// of `info` (its Controle and Erro are ignored) and the control number
// computed over the first 262 bytes with the seed "0".
std::string MontaLinhaIdentificacao(const TInfoIdentificacao& info);

// Reads an identification line (raw bytes as in the file, end of line
// allowed). On a fault `Erro` tells the last item that failed; a line of the
// wrong length, or of an unknown type code, is not read any further.
TInfoIdentificacao LeLinhaIdentificacao(std::string_view linha);

}  // namespace zot
