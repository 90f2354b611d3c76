#pragma once
// The transmission file generator (`TGeraArquivoTrelix`): the validated files
// of one establishment and period packed into one ".dec" file for the
// authority's transmission program, every line sealed by a chained control
// number, with the XML envelope of libTreloEnv at its end.
//
// The file, in Windows-1252 with CR LF:
//   1. the identification line (transmission/LinhaIdentificacao.h);
//   2. with movement, one "1100" line per file: record code (4), record type
//      description (120), MD5 (32), state registration (15), file name (150),
//      size, lines, warnings and errors (15 digits each);
//   3. with movement, the lines of each file's layout (.fmt, transmission form);
//   4. with movement, every line of every file behind its record code (4) and
//      state registration (15, only when the file has one);
//   5. "9999" and the number of lines of the file (12 digits).
// Each line ends with its control: CRC32Encadeado of the line with the
// previous line's control as seed ("0" for the first).
//
// The file is written under a hidden temporary name in the destination
// folder and takes its name only when it is complete, envelope included:
// a failure or a cancel leaves no ".dec", and an older file of the same name
// stays until the new one replaces it.
#include "app/Interacao.h"
#include "common/Resultado.h"
#include "transmission/LinhaIdentificacao.h"
#include "workflow/Resumos.h"
#include "workflow/TiposValidacao.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zot {

struct Empresa;

// The declarant as the identification line and the envelope carry it.
// Texts are UTF-8; each is cut or padded to its width when written.
struct TDadosDeclarante {
    std::string Cnpj;             // 14
    std::string Nome;             // 60
    std::string Uf;               // 2
    std::string CpfResponsavel;   // 11
    std::string NomeResponsavel;  // 55
    std::string EstabIndustrial;  // "1" or "0"
    std::string VariasIE;         // "1" or "0"
    std::string IndSituacao;      // 2, "00" when the company was not succeeded
    std::string DataEvento;       // ddmmaaaa, "00000000" when not succeeded
    std::string CnpjSucessora;    // 14, spaces when not succeeded
};

// The declarant of `estabelecimento` from the company record.
TDadosDeclarante DadosDeclaranteDe(const Empresa& empresa, const std::string& estabelecimento);

// The content code of a transmission: "01"/"51" with movement, "02"/"52"
// without (original/rectifying) for fiscal documents, "21" for pension-fund
// contributions; empty for an unknown type code.
std::string CodigoConteudoDe(const std::string& codigoTipo, const std::string& indicadorMovimento, bool retificador);

// Why the envelope could not be written.
std::string MensagemErroEnvelope(std::int64_t numero);

class TGeraArquivoTrelix {
public:
    explicit TGeraArquivoTrelix(Interacao& ui);

    // ---- Set by the caller
    std::string CodigoTipo;          // "01" fiscal documents, "21" pension-fund contributions
    std::string CodigoFormulario;    // 4 characters
    std::string ReciboOriginal;      // 26 digits of the declaration rectified; empty for an original
    TDadosDeclarante DadosDeclarante;
    std::string IndicadorMovimento;  // "1" with movement, "0" without
    std::string Periodo;             // year then month, "202301"
    std::filesystem::path PastaDestino;
    const TabelaTiposAux* TiposRegistro = nullptr;  // descriptions of the record types
    // The layout lines (.fmt, transmission form, UTF-8) of a file.
    std::function<Resultado(const LinhaResumoArquivo& arquivo, std::vector<std::string>& linhas)> LeiauteFmt;
    std::function<DataHoraLocal()> Agora;            // the clock; local time by default

    // ---- Computed
    std::string CodigoConteudo;
    std::filesystem::path NomeArquivo;  // path without extension
    std::vector<LinhaResumoArquivo> Arquivos;
    std::int64_t TotalLinhas = 0, TotalAvisos = 0, TotalErros = 0;
    DataHoraLocal DataHoraGeracao{};
    TInfoIdentificacao Identificacao;
    std::string HashArquivo;      // MD5 of the file before the envelope
    std::string ControleArquivo;  // CRC-32 of the file before the envelope, 10 digits
    std::int64_t TamanhoArquivo = 0;  // with the envelope
    std::string Erro;
    bool Cancelado = false;

    // Checks the data and sets CodigoConteudo; false with Erro set (the last
    // check that failed).
    bool ConfereDados();
    // Sets NomeArquivo; returns the file name without folder and extension,
    // CNPJ-ZOT-TT-AAAAMM-ORIGI (or RETIF).
    std::string MontaNomeArquivo();
    // Keeps the files to send and sums their lines, warnings and errors.
    void CarregaTotais(std::vector<LinhaResumoArquivo> arquivos);
    // Generates the file. The path of the ".dec", or empty: then Erro tells
    // why, or Cancelado is set.
    std::filesystem::path Gera();

private:
    struct Saida;
    bool ConfereArquivosValidados();
    bool GravaArquivo(Saida& saida);
    bool GravaDados(Saida& saida, const LinhaResumoArquivo& arquivo, std::int64_t& escritas, std::int64_t passo);
    bool CancelamentoConfirmado();
    bool GravaEnvelope(const std::filesystem::path& arquivo);
    void Progresso(EtapaProgresso etapa, std::int64_t numero, const std::string& arquivo = {});

    Interacao& ui_;
};

}  // namespace zot
