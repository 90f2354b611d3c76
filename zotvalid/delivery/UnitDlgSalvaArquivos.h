#pragma once
// The dialog "Salvar Arquivo(s)" without its window (`TFormDlgSalvaArquivos`):
// the form of delivery chosen for the files of one establishment and period,
// the number of the receipt being rectified, and the save for delivery
// itself (a copy of each file and its layout file in a folder of
// "Gravados"), with the status of the period rows that follows.
//
// The main window fills it (DefineTipoValidacao, DefineCodigoTipo, the plain
// fields, DefineSemMovimento), a view shows it and calls the operations, and
// OK does the save.
#include "db/Transacao.h"
#include "delivery/NumeroRecibo.h"
#include "workflow/UnitValidacao.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// "Forma de Entrega".
enum class FormaEntrega {
    Entrega,      // "Salvar arquivos para entrega ao AFOFZ"
    Original,     // "Salvar arquivos para transmissão Trelix (Original)"
    Retificador,  // "Salvar arquivos para transmissão Trelix (Retificador)"
};

enum class TipoSalvamento { Entrega, Transmissao };

// What OK says for the transmission options when no transmission file
// generator is plugged into the main window (`janelas.salvaArquivoTrelix`).
inline constexpr const char* kTransmissaoIndisponivel =
    "A geração do arquivo de transmissão para o Trelix ainda não está disponível nesta versão do programa.";

// The status a period row takes after a save of that kind; the status itself
// when the table has no line for it.
StatusPeriodo NovoStatus(TipoSalvamento tipo, StatusPeriodo status);

class TFormDlgSalvaArquivos {
public:
    // `arquivos`: the indices in the file summary of the files to save.
    TFormDlgSalvaArquivos(TFormValidacao& janela, Transacao& leiautes, std::vector<std::size_t> arquivos);

    // ---- Set-up, in this order
    void DefineTipoValidacao(std::optional<ModoValidacao> tipo);
    void DefineCodigoTipo(std::string codigo);
    std::string CodigoFormulario;
    std::string Estabelecimento;   // CNPJ
    std::string Periodo;           // period key without state registration
    std::string DescricaoPeriodo;
    std::string CaptionGrupo;
    void DefineSemMovimento(bool semMovimento);

    std::optional<ModoValidacao> TipoValidacao() const { return tipoValidacao_; }
    const std::string& CodigoTipo() const { return codigoTipo_; }
    bool SemMovimento() const { return semMovimento_; }
    TNumeroRecibo NumeroRecibo;

    // ---- The options
    bool Habilitada(FormaEntrega forma) const { return habilitada_[static_cast<int>(forma)]; }
    std::optional<FormaEntrega> Selecionada() const { return selecionada_; }
    // Choosing an option: false, with nothing changed, when it is disabled.
    bool Seleciona(FormaEntrega forma);
    bool EditReciboVisivel() const { return selecionada_ == FormaEntrega::Retificador; }

    // ---- The receipt-number edit (digits only, without the mask's dots)
    // Leaving the edit: the number is checked and, when refused, the message
    // comes back (the view shows it).
    Resultado DefineNumeroRecibo(std::string numero);
    const std::string& TextoNumeroRecibo() const { return numeroRecibo_; }

    bool OkHabilitado() const;
    // The grid: NOME_ORIGINAL of the listed files.
    std::vector<std::string> ArquivosListados() const;
    const std::vector<std::size_t>& Arquivos() const { return arquivos_; }
    TFormValidacao& Janela() { return janela_; }
    Transacao& Leiautes() { return leiautes_; }

    // OK: saves in the chosen form and updates the status. True when saved.
    bool btnOKClick();

    // The save for delivery; true when every file was saved.
    bool SalvaArquivosParaEntrega();
    // The status of the period rows of the establishment and period.
    void AtualizaStatus(TipoSalvamento tipo);

private:
    bool SalvaArquivo(const LinhaResumoArquivo& linha, const std::filesystem::path& pasta, const std::string& nome);

    TFormValidacao& janela_;
    Transacao& leiautes_;
    std::vector<std::size_t> arquivos_;
    std::optional<ModoValidacao> tipoValidacao_;
    std::string codigoTipo_;
    bool semMovimento_ = false;
    bool habilitada_[3] = {true, true, true};
    std::optional<FormaEntrega> selecionada_ = FormaEntrega::Entrega;
    std::string numeroRecibo_;
    bool reciboAceito_ = false;
};

}  // namespace zot
