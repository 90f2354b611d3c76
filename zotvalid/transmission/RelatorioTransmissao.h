#pragma once
// The transmission receipt ("ReciboTrelo") as a document to print: the list
// of the files the transmission file carries, by description, and the
// parameters taken from the identification line, the receipt and the
// envelope.
#include "delivery/DocumentoRelatorio.h"
#include "delivery/ParametrosRelatorio.h"
#include "transmission/LinhaIdentificacao.h"
#include "transmission/ReciboTransmissao.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// A row of `cdsListaArquivosReciboRN`; filler rows have no quantities.
struct LinhaListaReciboTrelo {
    int Seq = 0;
    std::string Descricao;
    std::optional<int> Qtde;
    std::optional<std::int64_t> Total_Linhas;
};

// `GeraListaArquivosTabelaTemp`: one row per description of the file lines
// ("1100") of the transmission file, counting the files and adding their
// lines, then filler rows up to 31.
std::vector<LinhaListaReciboTrelo> GeraListaArquivosTabelaTemp(const std::filesystem::path& arquivo);

// The titles of the normative acts of the layouts ("TRELO_LAYOUT").
inline constexpr const char* kAtoLeiauteAntigo =
    "Ato Normativo OFZ nº 15/2003 - leiaute posicional NTX15 (versões anteriores a 3.0.3)";
inline constexpr const char* kAtoLeiauteNovo = "Ato Normativo OFZ nº 22/2009 - leiaute posicional NTX15";
inline constexpr const char* kAtoLeiautePrevidencia =
    "Ato Normativo OFZ nº 31/2011 - leiaute de Previdência Complementar";

// What `Rel_ConfiguraParametros` is made of.
struct OrigemReciboTrelo {
    TInfoIdentificacao identificacao;  // the transmission file's identification line
    TDadosArquivoRec recibo;           // the receipt
    std::string controle;              // the envelope's "controle_ofz"
    std::filesystem::path arquivo;     // the transmission file
    std::int64_t tamanho = 0;          // its size in bytes
    std::string versaoPrograma = "3.2.2";
};

// `Rel_ConfiguraParametros`: the 21 parameters of the transmission receipt.
ParametrosRelatorio Rel_ConfiguraParametrosTrelo(const OrigemReciboTrelo& origem);

DocumentoRelatorio DocumentoReciboTrelo(const ParametrosRelatorio& parametros,
                                        const std::vector<LinhaListaReciboTrelo>& lista);

}  // namespace zot
