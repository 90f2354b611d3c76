#pragma once
// The validation runs behind "Validar Arquivo(s)": the preparation of the
// model database that every run shares, the period-based run of types "2",
// "9" and "8" (auxiliary tables once into the model, then one database per
// period) and the NORVA run of type "1" (one database per file, the record
// importer switched by the record code of each line). Findings go into the
// temporary databases; the summaries of the main window are filled from them.
//
// The runs use the main window's tables and its user, the target data module
// (one temporary database connected at a time) and the layout database of
// the user layouts. `Instala` plugs a run into the main window.
#include "workflow/Periodos.h"
#include "engine/UnitDMAlvo.h"
#include "workflow/UnitValidacao.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zot {

class TLayoutImportacao;

class TExecucaoValidacao {
public:
    TExecucaoValidacao(TFormValidacao& janela, TDMAlvo& alvo, Transacao& leiautes);

    // Makes this the main window's run and its view of the target database.
    void Instala();

    // The run for the chosen type: preparation, then the run by kind. The
    // window's `desfecho` tells how it ended.
    bool Executa(const std::filesystem::path& modelo);

    // ---- Preparation ----
    bool PreparaBaseDadosInicial(std::optional<ModoValidacao> tipoValidacao, const std::filesystem::path& modelo,
                                 std::string_view codigoModelo);
    bool CriaBaseDadosModelo(std::string_view codigoModelo, const std::filesystem::path& caminho);

    // ---- Period-based run (types "2", "9", "8") ----
    bool NTX15_ExecutaValidacao(const std::filesystem::path& modelo);
    bool CSV_ExecutaValidacao(const std::filesystem::path& modelo) { return NTX15_ExecutaValidacao(modelo); }
    // Imports every file under the period key `idPai`; false when one was
    // cancelled or stopped.
    bool NTX15_ProcessaListaDeArquivos(std::string_view idPai, const TPeriodo& periodo);
    bool NTX15_ValidaArquivo(const LinhaArquivo& arquivo, const TPeriodo& periodo);
    bool NTX15_IncluiInfoArquivo(const LinhaArquivo& arquivo);
    void NTX15_ExecutaProcedimentoFinal(const std::string& procedimento, const TPeriodo& periodo, bool cancelou);
    void NTX15_AtualizaResumo(const std::string& chave, bool semMovimento, bool cancelou,
                              const std::filesystem::path& base);

    // ---- NORVA run (type "1") ----
    bool NORVA_ExecutaValidacao(const std::filesystem::path& modelo);
    bool NORVA_ValidaArquivo(const LinhaArquivo& arquivo, const TPeriodo& periodo);
    void NORVA_AtualizaResumoRegistro(char modo, const LinhaArquivo& arquivo, std::string_view registro,
                                      std::int64_t erros, std::int64_t avisos, std::int64_t quantidade);
    void NORVA_AtualizaResumo(const LinhaArquivo& arquivo, bool cancelou);
    // Warnings and errors per record code of the connected file database,
    // into the record summary and the file's totals.
    void NORVA_ContaMensagens(const LinhaArquivo& arquivo, std::int64_t& erros, std::int64_t& avisos);

private:
    void MostraProgresso(EtapaProgresso tipo, const std::string& titulo, std::int64_t numero, std::int64_t erros,
                         std::int64_t avisos, const std::string& textoTipo, const std::string& textoArquivo,
                         const std::string& textoPeriodo);
    // The user's cancel request, asked "Cancelar Validação?"; true when confirmed.
    bool CancelamentoConfirmado();
    // Shows a failure (the engine's text, a file that cannot be read), adds
    // it to the window's outcome and marks the run as failed: a failed run
    // stops after the current period or file, whose summary says so.
    void Falha(const std::string& texto);
    const std::string& UltimaFalha() const;
    // The period row of a period whose database could not be made ready.
    void IncluiPeriodoComFalha(const std::string& chave, const std::filesystem::path& base);
    // Copies the model into `base` and connects the target to it; false
    // (with the failure shown) when either fails. The copy is registered for
    // the clean-up of the results.
    bool CriaEConectaBase(const std::filesystem::path& modelo, const std::filesystem::path& base,
                          const std::string& textoCriacao);
    void ExcluiModelo(const std::filesystem::path& modelo);
    // Sets the window's outcome and shows the run's last message; true when
    // the run went to its end.
    bool Termina(bool cancelou, const char* mensagemCancelada, const char* mensagemConcluida);

    TFormValidacao& janela_;
    Interacao& ui_;
    TDMAlvo& alvo_;
    Transacao& leiautes_;
    std::string versaoNorva_;
    struct DescricaoRegistroNorva {
        std::string descricao;
        std::int16_t ordem = 0;
    };
    const DescricaoRegistroNorva& DescricaoNorva(const std::string& codigo);
    std::map<std::string, DescricaoRegistroNorva> descricoesNorva_;  // by ID_REGISTRO, for the whole run
    bool falhou_ = false;
};

}  // namespace zot
