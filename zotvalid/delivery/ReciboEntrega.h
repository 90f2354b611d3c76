#pragma once
// The delivery receipt ("Recibo de Entrega") without windows: the receipt's
// file list (`cdsListaArquivosRecibo`) built from the file summary, the
// information dialog's data, the authority-receipt mode and everything the
// receipt prints.
#include "app/Configuracao.h"
#include "common/Resultado.h"
#include "delivery/ParametrosRelatorio.h"
#include "workflow/Resumos.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// A row of the receipt's file list.
struct LinhaListaRecibo {
    std::string Identificacao;  // of the file row; a layout file adds "$X"
    std::string Nome_Arquivo;   // path of the delivered file
    std::string Hash;           // 32 hexadecimal digits
    std::string Periodo;
    std::string Conteudo;       // "Leiaute" for a layout file
    std::int64_t Tamanho = 0;
    std::int64_t Qtd_Avisos = 0;
    std::int64_t Qtd_Erros = 0;
};

// How a count prints: "N/V" for files not submitted to validation
// (content "não informado") with nothing counted, else the number.
std::string TextoQuantidade(const LinhaListaRecibo& linha, std::int64_t quantidade);

inline constexpr const char* kConteudoLeiaute = "Leiaute";
inline constexpr const char* kAvisoCancelados =
    "Os arquivos cuja validação foi interrompida não serão relacionados no recibo!";
inline constexpr const char* kAvisoSomenteSalvos =
    "Apenas os arquivos já confirmados/salvos serão listados no recibo de entrega!";
inline constexpr const char* kNenhumArquivoRecibo = "Nenhum arquivo selecionado para emissão de recibo!";

struct ListaRecibo {
    std::vector<LinhaListaRecibo> linhas;  // by Identificacao
    std::vector<std::string> hashes;       // the sorted distinct hashes of the listed files
    std::string aviso;                     // the notice to show before the dialog; empty when none
};

// The data file and the layout file of a file saved for delivery, named
// after its destination (folder + name without extension).
std::string NomeArquivoDados(const std::string& nomeDestino);
std::string NomeArquivoLeiaute(const std::string& nomeDestino);

// Steps 1 to 4 of the receipt: the files of the summary the receipt lists
// for the validation kind, with the layout file of each saved data file of
// kinds "2", "8" and "9". Refuses with "Nenhum arquivo selecionado para emissão
// de recibo!" when nothing is listed, and with the hash error when a layout
// file cannot be read.
Resultado MontaListaRecibo(const std::vector<LinhaResumoArquivo>& resumo, std::optional<ModoValidacao> tipoValidacao,
                           ListaRecibo& lista);

// The information dialog ("Informações do(s) arquivo(s)").
struct InformacoesRelatorio {
    static const std::vector<std::string>& MeiosFisicos();  // the items of "Meio Físico de Entrega"
    std::string meioFisico = "CD/DVD";
    std::string informacoes;  // "Informações Complementares", as typed

    bool OkHabilitado() const { return !meioFisico.empty(); }
    // The notes as printed: one line, every line break a space.
    std::string InformacoesEmUmaLinha() const;
};

// `ReciboAutenticacaoOFZ`: GERAL/REC_AUTENTICACAO (empty when absent) is "6173".
bool ReciboAutenticacaoOFZ(const ArquivoConfiguracao& ini);

// The officer on an authority receipt, as confirmed before printing.
struct ServidorRecibo {
    std::string nome;
    std::string matricula;
    std::string orgao;
};

// Whether the officer can sign an authority receipt: the record must carry a
// registration number the officer typed, never the placeholder of a first
// use. Refuses with the message that tells to fill in the officer's data.
Resultado ConfereServidorRecibo(const ServidorRecibo& servidor);

// Everything a receipt prints. `ofz`: the authority receipt ("RelReciboOFZ")
// instead of the taxpayer's ("RelRecibo").
struct DadosRecibo {
    bool ofz = false;
    ParametrosRelatorio parametros;
    std::vector<LinhaListaRecibo> arquivos;
    std::string numeroRecibo;  // printed when known
};

// Steps 7 to 9: the general hash of the list, the parameters with contacts,
// the medium and the notes; the authority receipt for kind "0" when the mode
// is on and the officer confirmed (`servidor`) with a real registration
// number (see `ConfereServidorRecibo`).
DadosRecibo MontaDadosRecibo(const ListaRecibo& lista, const OrigemParametros& origem,
                             const InformacoesRelatorio& informacoes, bool modoOFZ,
                             const std::optional<ServidorRecibo>& servidor, std::string numeroRecibo = {});

}  // namespace zot
