#pragma once
// Structural check of a NORVA file before it is imported.
//
// A NORVA file is a text of records, one per line, each beginning with a
// four-character record code and "|" and going on with fields separated by
// "|". TTestaArquivoNorva reads the whole file once and checks:
// - the opening records 0000: CNPJ and CEI, period and layout version;
// - the blocks 0, I, K, L and 9 with their opening and closing records;
// - the order of the record codes (a code may repeat, never go back);
// - the number of fields of every line, against the rules database;
// - the totals of the 9900 records and the line count of record 9999;
// - whether the blocks that carry data are those the validation type wants.
// It stops at the first problem and keeps its message in Erro(); when the
// file passes, it hands back the version, the period, the line count, the
// blocks that carry data and the main establishment.
//
// Lines are checked as raw Windows-1252 bytes; the texts taken out of them
// (the establishment, the pieces quoted in messages) are handed out in UTF-8.
#include "common/Resultado.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zot {

// A row of the rules database's count of fields per NORVA record (the
// statement of SqlQuantidadeCamposNorva): ID_REGISTRO, of the form
// "NORVA$vvv$CCCC", and QTDE.
struct QuantidadeCamposRegistro {
    std::string idRegistro;
    std::int64_t qtde = 0;
};

// Runs the statement of SqlQuantidadeCamposNorva(versao) on the rules
// database and returns its rows; none when the version is not described.
// Database errors are thrown. The checker only asks for "002", "003" and
// "004".
using CarregaQuantidadeCampos = std::function<std::vector<QuantidadeCamposRegistro>(const std::string& versao)>;

// The statement that counts the fields of each record of a layout version.
std::string SqlQuantidadeCamposNorva(std::string_view versao);

// What the check learnt of one block.
struct BlocoNorva {
    char letra = ' ';
    bool temDados = false;           // its opening record says "0"
    std::int64_t qtdAberturas = 0;   // opening lines
    std::int64_t qtdEncerramentos = 0;
    std::int64_t qtdLinhas = 0;      // opening and closing lines included
    std::int64_t qtdInformada = 0;   // declared by the closing record
};

// What the check learnt of one record code.
struct RegistroNorva {
    std::string_view codigo;                   // "0000", "I250", ...
    std::int64_t qtdLinhas = 0;
    std::optional<std::int64_t> qtdInformada;  // declared by a 9900 record
    std::int64_t qtdCampos = 0;                // expected; 0 when the rules database does not describe it
};

class TTestaArquivoNorva {
public:
    static constexpr std::size_t kQtdBlocos = 5;
    static constexpr std::size_t kQtdRegistros = 45;

    // The record codes in the only order in which they may appear.
    static const std::array<std::string_view, kQtdRegistros>& CodigosRegistro();

    explicit TTestaArquivoNorva(CarregaQuantidadeCampos carregaQuantidadeCampos);

    // What the validation type says of blocks I (bookkeeping entries), K
    // (payroll) and L (public bodies): "S" requires the block to carry data,
    // "N" forbids it.
    void SetInfoCtb(std::string_view valor) { infoCtb_ = valor; }
    void SetInfoFpg(std::string_view valor) { infoFpg_ = valor; }
    void SetInfoOp(std::string_view valor) { infoOp_ = valor; }
    const std::string& InfoCtb() const { return infoCtb_; }
    const std::string& InfoFpg() const { return infoFpg_; }
    const std::string& InfoOp() const { return infoOp_; }

    // Checks the file. Success, or the message of the first problem (also
    // left in Erro()). Throws ErroArquivo when the file cannot be read and
    // whatever the field-count query throws.
    Resultado TestaArquivo(const std::filesystem::path& arquivo);

    const std::filesystem::path& Arquivo() const { return arquivo_; }
    const std::string& Erro() const { return erro_; }

    // Read these when Erro() is empty.
    const std::string& Versao() const { return versao_; }
    // Earliest initial date and latest final date of the opening records.
    std::optional<std::chrono::year_month_day> DataInicial() const { return dataInicial_; }
    std::optional<std::chrono::year_month_day> DataFinal() const { return dataFinal_; }
    // Set only when the file passed.
    std::int64_t QtdLinhas() const { return qtdLinhas_; }
    bool TemBlocoI() const { return temBlocoI_; }
    bool TemBlocoK() const { return temBlocoK_; }
    bool TemBlocoL() const { return temBlocoL_; }
    // Fields 2, 6 and 1 of the opening record of the centralising
    // establishment, or of the first one when none is centralising.
    const std::string& CnpjEstabelecimento() const { return cnpjEstabelecimento_; }
    const std::string& UfEstabelecimento() const { return ufEstabelecimento_; }
    const std::string& NomeEstabelecimento() const { return nomeEstabelecimento_; }
    // First 8 characters of the CNPJ of line 1 (letters included).
    const std::string& RaizCnpj() const { return raizCnpj_; }
    // CEI of each opening record, or its CNPJ when it has no CEI.
    const std::vector<std::string>& Identificacoes() const { return identificacoes_; }
    int QtdCentralizadores() const { return qtdCentralizadores_; }
    const std::array<BlocoNorva, kQtdBlocos>& Blocos() const { return blocos_; }
    const std::array<RegistroNorva, kQtdRegistros>& Registros() const { return registros_; }

private:
    void Reinicia();
    bool Falha(std::string mensagem);

    bool VerificaLinha(std::string_view linha, std::int64_t numero);
    bool VerificaAbertura(std::string_view linha, std::int64_t numero);
    bool CarregaCampos();
    bool LeQtdLinhasInformada(std::string_view linha);
    bool ContaBloco(std::string_view linha, std::int64_t numero);
    bool LeTotalizador(std::string_view linha, std::int64_t numero);

    bool VerificaBlocos();
    bool VerificaConteudoDoTipo();
    bool VerificaTotalizadores();
    bool VerificaQtdLinhas(std::int64_t linhasLidas);

    CarregaQuantidadeCampos carregaQuantidadeCampos_;
    std::string infoCtb_, infoFpg_, infoOp_;

    std::filesystem::path arquivo_;
    std::string erro_;
    std::string versao_;
    std::string versaoCarregada_;  // version whose field counts are in registros_
    std::optional<std::chrono::year_month_day> dataInicial_, dataFinal_;
    std::int64_t qtdLinhas_ = 0;
    std::int64_t qtdLinhasInformada_ = 0;  // by record 9999
    bool temBlocoI_ = false, temBlocoK_ = false, temBlocoL_ = false;
    std::string cnpjEstabelecimento_, ufEstabelecimento_, nomeEstabelecimento_;
    std::string raizCnpj_;
    std::vector<std::string> identificacoes_;
    std::unordered_set<std::string> identificacoesVistas_;
    int qtdCentralizadores_ = 0;
    int indiceAnterior_ = 0;
    std::array<BlocoNorva, kQtdBlocos> blocos_;
    std::array<RegistroNorva, kQtdRegistros> registros_;
};

}  // namespace zot
