#pragma once
// The totals window "Resumo das Informações" without the window
// (`TFormExibeResumo`): before a period's files may be saved, the user looks
// at the totals the final procedure left in the period's temporary database
// and confirms that they match the books. Kind '1' shows the totals per month
// and CFOP (entries, exits, IPI), kind '8' the totals of each pension file.
//
// Money is kept exactly, in cents (`int64_t`), from the database to the
// texts shown. Confirming is possible only when the totals were read whole:
// a period whose totals could not be shown cannot be confirmed.
#include "app/BancoRegras.h"
#include "app/Interacao.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/Resumos.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zot {

class TFormValidacao;

// The kinds of totals.
inline constexpr char kResumoPorCfop = '1';
inline constexpr char kResumoPrevComplementar = '8';

inline constexpr const char* kSqlTotaisCfop =
    "SELECT RES.COMPETENCIA, T.TIPO, RES.CFOP, T.DESCRICAO, RES.VLR_CONTABIL,\n"
    "(CASE T.TIPO WHEN 'E' THEN RES.VLR_CONTABIL ELSE 0 END) AS VLR_ENTRADAS,\n"
    "(CASE T.TIPO WHEN 'S' THEN RES.VLR_CONTABIL ELSE 0 END) AS VLR_SAIDAS,\n"
    "RES.VLR_TOTAL_BASE_IPI, RES.VLR_TOTAL_IPI\n"
    "FROM TAB_RESUMO_CFOP RES\n"
    "   LEFT JOIN TAB_CFOP T ON (T.CFOP = RES.CFOP)\n"
    "ORDER BY RES.COMPETENCIA, T.TIPO, RES.CFOP";
inline constexpr const char* kSqlTotalPrevCompl =
    "SELECT ID_ARQUIVO, QTD_LINHAS, VR_CONTR, VR_CARRE, VR_CONT_PF, VR_CARR_PF, VR_BRUTO, IRRF, VR_LIQ\n"
    " FROM TAB_TOTALIZA_COMPL\n"
    "ORDER BY ID_ARQUIVO";

inline constexpr const char* kNotaLivrosFiscais = "OS VALORES ACIMA REFLETEM O TOTAL DE REGISTROS NOS LIVROS FISCAIS";
inline constexpr const char* kNotaOperacoes = "OS VALORES ACIMA REFLETEM O TOTAL DAS OPERAÇÕES";
// A value of the totals that cannot be read for display: the window closes.
inline constexpr const char* kResumoNaoExibido =
    "Não é possível exibir o resumo.    Verifique a ocorrência de possíveis \n"
    "erros na validação dos campos numéricos, corrigindo se necessário.\n"
    "Caso não tenha ocorrido nenhum erro de validação, entre em contato\n"
    "com o suporte, conforme indicado na opção Sobre da janela principal.";
// A CFOP row without its month: the totals stay on show, unconfirmable.
inline constexpr const char* kMesAusente =
    "Não será possível efetuar a confirmação da totalização por CFOP.\n"
    "Verifique a ocorrência de possíveis erros na validação da DATA DE \n"
    "EMISSÃO e/ou na DATA DE ENTRADA E SAÍDA dos documentos fiscais. \n"
    "Caso não tenha ocorrido nenhum erro de validação, entre em contato \n"
    "com o suporte, conforme indicado na opção Sobre da janela principal.";

// A row of the totals per CFOP. Values in cents.
struct LinhaTotalCfop {
    std::int32_t COMPETENCIA = 0;  // yyyymm; 0 when the documents had no month
    std::string TIPO;              // "E" entry, "S" exit; empty for a CFOP missing from TAB_CFOP
    std::int16_t CFOP = 0;
    std::string DESCRICAO;
    std::int64_t VLR_CONTABIL = 0;
    std::int64_t VLR_ENTRADAS = 0;
    std::int64_t VLR_SAIDAS = 0;
    std::int64_t VLR_TOTAL_BASE_IPI = 0;
    std::int64_t VLR_TOTAL_IPI = 0;
};

// A row of the pension totals, one per file. Values in cents.
struct LinhaTotalPrevCompl {
    std::int32_t ID_ARQUIVO = 0;
    std::string DescArquivo;  // the description of the file's record type; empty when unknown
    std::int64_t QTD_LINHAS = 0;
    std::int64_t VR_CONTR = 0;
    std::int64_t VR_CARRE = 0;
    std::int64_t VR_CONT_PF = 0;
    std::int64_t VR_CARR_PF = 0;
    std::int64_t VR_BRUTO = 0;
    std::int64_t IRRF = 0;
    std::int64_t VR_LIQ = 0;
};

// Sums of the CFOP value columns, in cents.
struct SomasCfop {
    std::int64_t entradas = 0;
    std::int64_t saidas = 0;
    std::int64_t baseIpi = 0;
    std::int64_t ipi = 0;
};

// The rows of one month, in the order of the query (rows [primeira, primeira + quantidade)).
struct GrupoMes {
    std::int32_t COMPETENCIA = 0;
    std::size_t primeira = 0;
    std::size_t quantidade = 0;
    SomasCfop somas;
};

// ---- Display texts ----
// yyyymm as "mm/yyyy"; 0 as empty.
std::string TextoCompetencia(std::int32_t competencia);
// Cents in the format "###,##0.00" of Brazil: 123456789 → "1.234.567,89".
std::string FormataValor(std::int64_t centavos);
// The four sums of a month group: "Total das Entradas:   ###,##0.00", "Total
// das Saídas:   ...", "Total Base Cálculo:   ...", "Total do IPI:   ...".
std::vector<std::string> TextosTotaisGrupo(const SomasCfop& somas);
// The file identification of a pension row: the period key, "$", the file
// number with 9 digits.
std::string IdentificacaoArquivoTotal(const std::string& periodo, std::int32_t idArquivo);

// What the window is opened on: the focused period of the main window.
struct PeriodoResumo {
    std::filesystem::path BASE_DADOS;
    StatusPeriodo STATUS = StatusPeriodo::ConfirmarTotais;
    std::string PERIODO;
    // The file summary, for the description of each pension file.
    std::vector<LinhaResumoArquivo> arquivos;
};

// The focused period of the main window; none when no period is focused.
std::optional<PeriodoResumo> PeriodoResumoFocado(TFormValidacao& janela);

class TFormExibeResumo {
public:
    // `regras`: the record types' descriptions; `alvo`: the target module,
    // left connected to the period's database.
    TFormExibeResumo(Interacao& ui, TDMAlvo& alvo, BancoRegras& regras, PeriodoResumo periodo);

    // Kind '1' (per CFOP) or '8' (pension): shows its page and reads its totals.
    void DefineTipoResumo(char tipo);
    void DefineDescricaoResumo(std::string texto) { descricao_ = std::move(texto); }

    char Tipo() const { return tipo_; }
    const std::string& Descricao() const { return descricao_; }
    const std::string& Nota() const { return nota_; }

    const std::vector<LinhaTotalCfop>& TotaisCfop() const { return totaisCfop_; }
    const std::vector<LinhaTotalPrevCompl>& TotaisPrevCompl() const { return totaisPrev_; }
    // The footer of the CFOP grid.
    const SomasCfop& RodapeCfop() const { return rodape_; }
    // The CFOP rows grouped by month, in order.
    const std::vector<GrupoMes>& GruposPorMes() const { return grupos_; }
    bool MesAusente() const { return mesAusente_; }

    // The check box, the note and "Confirmar".
    bool CheckHabilitado() const { return checkHabilitado_; }
    bool NotaHabilitada() const { return checkHabilitado_; }
    bool CheckMarcado() const { return checkMarcado_; }
    bool ConfirmarHabilitado() const { return checkHabilitado_ && checkMarcado_; }
    void cxCheckConfirmaPropertiesChange(bool marcado) { checkMarcado_ = marcado; }
    // "Confirmar": true (the window closes as confirmed) when it is enabled.
    bool Confirma();
    bool Confirmado() const { return confirmado_; }

    // The totals could not be shown: the window closes at once.
    bool Fechar() const { return fechar_; }
    // Why the totals cannot be confirmed, as the user was told; empty when
    // they can (or the period simply has nothing to confirm).
    const std::string& Impedimento() const { return impedimento_; }

    // Reads the totals of the period's database (both called by DefineTipoResumo).
    void MostraResumoPorCFOP();
    void MostraResumoPrevComplementar();

private:
    // Connects the target module to the period's database and reads one
    // query row by row; false, with the user told, when anything failed.
    bool LeTotais(const char* sql, const std::function<void(Comando&)>& linha);
    void Falha(std::string mensagem, bool fecha);
    ResultadoBanco<std::string> DescArquivo(std::int32_t idArquivo);

    Interacao& ui_;
    TDMAlvo& alvo_;
    BancoRegras& regras_;
    PeriodoResumo periodo_;

    char tipo_ = kResumoPorCfop;
    std::string descricao_;
    std::string nota_ = kNotaLivrosFiscais;
    std::vector<LinhaTotalCfop> totaisCfop_;
    std::vector<LinhaTotalPrevCompl> totaisPrev_;
    SomasCfop rodape_;
    std::vector<GrupoMes> grupos_;
    bool mesAusente_ = false;
    bool checkHabilitado_ = false;
    bool checkMarcado_ = false;
    bool confirmado_ = false;
    bool fechar_ = false;
    std::string impedimento_;
};

// The whole road for a caller without a window (the command line): reads the
// totals of the focused period and confirms them when the window could.
// False, with the reason told through `ui`, otherwise.
bool ConfirmaTotaisSemJanela(Interacao& ui, TDMAlvo& alvo, BancoRegras& regras, const PeriodoResumo& periodo,
                             char tipo);

}  // namespace zot
