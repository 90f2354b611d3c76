#pragma once
// "Transmissão de Arquivos" without its window (`TFormEnvioTrelix`). The
// first tab lists the transmission files of a folder not transmitted yet
// and hands the chosen one to the transmission program, which writes its
// receipt (.REC) beside it; files sent from the saved folder then move with
// their receipts to the transmitted folder. The second tab lists receipts,
// checks the chosen one against its transmission file and prints the
// transmission receipt.
#include "app/Interacao.h"
#include "app/PastaPrograma.h"
#include "common/Resultado.h"
#include "common/UnitUtils.h"
#include "delivery/DocumentoRelatorio.h"
#include "delivery/ParametrosRelatorio.h"
#include "transmission/LinhaIdentificacao.h"
#include "transmission/ProgramaTrelix.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zot {

inline constexpr const char* kMascaraArquivoTrelix = "??????????????" "-ZOT-??" "-??????" "-?????.dec";
inline constexpr const char* kMascaraReciboTrelix = "??????????????" "-ZOT-??" "-??????" "-?????.REC";

// `TCamposNomeArquivo`: a transmission or receipt file's name taken apart.
struct TCamposNomeArquivo {
    std::filesystem::path Caminho;  // full path
    std::filesystem::path Pasta;
    std::string Nome;               // without folder and extension
    std::string Extensao;           // the last four characters (".dec", ".REC")
    std::string Cnpj;               // 1st piece of the name (14)
    std::string CodigoTipo;         // 3rd piece (2)
    std::string Periodo;            // 4th piece, aaaamm
    std::string OrigRetif;          // 5th piece, "ORIGI" or "RETIF"
};
TCamposNomeArquivo SeparaCamposNomeArquivo(const std::filesystem::path& arquivo);

// The other file of a pair in the same folder, its name found without regard
// to letter case: the receipt of a transmission file (".REC") or the
// transmission file of a receipt (".DEC"). Nothing when the folder has none.
std::optional<std::filesystem::path> ProcuraPar(const std::filesystem::path& arquivo, std::string_view extensao);

// A row of `cdsNaoEnviados` (files to send) or `cdsEnviados` (receipts).
struct LinhaArquivoTrelix {
    std::string Cnpj;           // from the file name
    std::string Periodo;        // aaaamm
    std::string Conteudo;       // the type code
    std::string Orig_ou_Retif;  // "ORIGI", "RETIF"
    std::optional<DataHoraLocal> DataHora;  // generation (files to send) or reception (receipts)
    std::string Nome_Arquivo;   // without folder
};

// What the grids show.
std::string TextoCnpjTrelix(std::string_view cnpj);        // "00.000.000/0000-00"
std::string TextoPeriodoTrelix(std::string_view periodo);  // "mm/aaaa"
std::string TextoConteudoTrelix(std::string_view codigo);  // "Doc. Fiscais QUALTO", "Prev. Complementar"
std::string TextoOrigRetif(std::string_view origRetif);    // "O", "R"
std::string TextoDataHoraTrelix(const std::optional<DataHoraLocal>& quando);  // "dd/mm/aaaa  hh:nn:ss"

// `BuscaInfoIdentificacaoArquivo`: the identification line (the first line)
// of a transmission file read back.
TInfoIdentificacao BuscaInfoIdentificacaoArquivo(const std::filesystem::path& arquivo);

// The folders of the window (the program folder's Trelix/Gravadas and
// Trelix/Transmitidas) and the ZOT.INI key naming another installation
// record of the transmission program.
struct PastasTrelix {
    std::filesystem::path gravadas;
    std::filesystem::path transmitidas;
    std::string registroIndicado;
};
// Those of a program folder: its ZOT.INI key TRELIX/REGISTRO, a relative
// path taken from the program folder.
PastasTrelix PastasDoPrograma(const Caminhos& caminhos);

// Moves a sent file and its receipt into `transmitidas`: both are copied,
// then both originals deleted. When the receipt cannot follow, the copy of
// the transmission file is taken back, so both stay where they were. Never
// overwrites.
Resultado MoveParaTransmitidas(const std::filesystem::path& arquivo, const std::filesystem::path& recibo,
                               const std::filesystem::path& transmitidas);

// A transmission receipt checked and ready to print.
struct ReciboTrelo {
    ParametrosRelatorio parametros;  // the 21 of Rel_ConfiguraParametros
    DocumentoRelatorio documento;
};

class TFormEnvioTrelix {
public:
    TFormEnvioTrelix(Interacao& ui, PastasTrelix pastas);

    // When the window is shown: the first tab with "Pasta padrão". False
    // when the transmission program cannot be found (the message window was
    // shown; the window still opens).
    bool FormShow();
    // The text of the message window `TFormMsgTrelix` as last shown.
    const std::string& MensagemTrelix() const { return mensagemTrelix_; }
    // The message window, where the front end has one; without it the text
    // goes to a message box.
    std::function<void(const InstalacaoTrelix&)> MostraMsgTrelix;
    const PastasTrelix& Pastas() const { return pastas_; }

    // ---- "Transmitir Arquivo"
    const std::filesystem::path& PastaEnvio() const { return pastaEnvio_; }
    bool PastaEnvioPadrao() const { return pastaEnvio_ == pastas_.gravadas; }
    // "Pasta padrão" / "Selecionar" with a chosen folder: reads the list.
    void SelecionaArquivosNaoEnviados(const std::filesystem::path& pasta);
    const std::vector<LinhaArquivoTrelix>& cdsNaoEnviados() const { return naoEnviados_; }
    bool EnviarHabilitado() const { return !naoEnviados_.empty(); }
    // "Enviar" on a row of cdsNaoEnviados. True when the program accepted it.
    bool btnEnviarClick(std::size_t linha);

    // ---- "Emissão de Recibo"
    const std::filesystem::path& PastaRecibo() const { return pastaRecibo_; }
    bool PastaReciboPadrao() const { return pastaRecibo_ == pastas_.transmitidas; }
    // Switching to the tab: "Pasta padrão" (the transmitted folder) when the
    // first tab uses its own, else the first tab's folder.
    void AtivaAbaRecibo();
    void SelecionaArquivosDeRecibo(const std::filesystem::path& pasta);
    const std::vector<LinhaArquivoTrelix>& cdsEnviados() const { return enviados_; }
    bool ReciboHabilitado() const { return !enviados_.empty(); }
    // "Recibo" on a row of cdsEnviados: the checked receipt's parameters
    // and the document to print, or nothing (the reason was shown).
    std::optional<ReciboTrelo> btnReciboClick(std::size_t linha);

private:
    bool ConfiguraParametrosTrelix(std::filesystem::path& biblioteca);
    void MostraMensagemPadrao(const InstalacaoTrelix& instalacao);

    Interacao& ui_;
    PastasTrelix pastas_;
    std::string mensagemTrelix_;
    std::filesystem::path pastaEnvio_, pastaRecibo_;
    std::vector<LinhaArquivoTrelix> naoEnviados_, enviados_;
};

// `ValidaArquivoSelecionado`: a transmission file, or a receipt whose
// transmission file is beside it, whose identification line agrees with its
// name.
Resultado ValidaArquivoSelecionado(const std::filesystem::path& arquivo);

}  // namespace zot
