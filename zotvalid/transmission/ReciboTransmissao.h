#pragma once
// The receipt file (.REC) the transmission program writes beside a sent
// transmission file, and what the receipt check reads from the transmission
// file itself: its envelope's values and the control of its bytes before
// the envelope.
//
// A receipt has exactly three lines, each beginning with its kind:
//   HC  3-16 CNPJ, 17-26 control
//   RC  3-16 CNPJ, 17-24 date of reception (ddmmaaaa), 25-30 time (hhmmss),
//       60-69 authentication value, 122-131 control
//   TC  3-16 CNPJ, 49-58 control
// The controls chain (CRC32Encadeado): the header's over 1-16 from "0", the
// detail's over 1-121 from the header's, the trailer's over 1-48 from the
// detail's. The other positions belong to the transmission program.
#include "common/UnitUtils.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zot {

// `TDadosArquivoRec`: what the receipt check takes from a receipt.
struct TDadosArquivoRec {
    std::string Cnpj;          // 14
    std::string Data;          // ddmmaaaa
    std::string Hora;          // hhmmss
    std::string Autenticacao;  // 10 digits
    std::string Erro;          // the first fault found; empty when none
};

// `BuscaDadosRecibo`: reads and checks a receipt. With the control value of
// the transmission file (from its envelope) the signature is checked too,
// through selvik32's VA5.
TDadosArquivoRec BuscaDadosRecibo(const std::filesystem::path& recibo,
                                  const std::optional<std::string>& controleArquivo);

// The moment of reception of a receipt read without error; nothing when its
// date and time are not a real moment.
std::optional<DataHoraLocal> MomentoRecepcao(const TDadosArquivoRec& dados);

// `BuscaDadosEnvelope`: the envelope values of a transmission file.
struct TDadosEnvelope {
    std::string Controle;   // "controle_ofz"
    std::string Cnpj;       // "ni"
    std::string Periodo;    // "competencia_ano" + "competencia_periodo" with two digits: aaaamm
    std::int64_t Tamanho = -1;  // bytes of the envelope at the end of the file, -1 when none was found
    std::string Erro;       // the first value that could not be read
};
TDadosEnvelope BuscaDadosEnvelope(const std::filesystem::path& arquivo);

// `CalculaCRC32DoArquivoSemEnvelope`: the CRC-32 (10 digits) of the bytes of
// the file before its envelope, `tamanhoEnvelope` bytes long (from
// BuscaDadosEnvelope). The file is only read. Empty, with `erro` set, when
// there is no envelope or the file cannot be read.
std::string CalculaCRC32DoArquivoSemEnvelope(const std::filesystem::path& arquivo, std::int64_t tamanhoEnvelope,
                                             std::string& erro);

}  // namespace zot
