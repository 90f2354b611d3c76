#pragma once
// What the program shows to or asks of its user. The libraries call only
// this; the Qt windows, the command line and the tests each implement it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// The calls of the validation progress protocol ("C", "N", "M", "A", "X").
enum class EtapaProgresso {
    Cria,              // "C": create the progress display (title, period text)
    NovoTipoArquivo,   // "N": a new step of `numero` items, shown as "Tipo de Arquivo"
    NovoTipoRegistro,  // "M": likewise, shown as "Tipo de Registro"
    Avanca,            // "A": advance to item `numero`, with the warning and error counts so far
    Fecha,             // "X": close the display
};

// One call of the validation progress protocol.
struct ProgressoValidacao {
    EtapaProgresso tipo = EtapaProgresso::Avanca;
    std::string titulo;
    std::int64_t numero = 0;
    std::int64_t erros = 0;
    std::int64_t avisos = 0;
    std::string textoTipo;
    std::string textoArquivo;
    std::string textoPeriodo;
    // "C" only: the window's own caption (empty: the validation's), and
    // whether it leaves out the type of the file and the warnings/errors.
    std::string tituloJanela;
    bool somenteArquivo = false;
};

class Interacao {
public:
    virtual ~Interacao() = default;

    // A message box with one OK button.
    virtual void MostraMensagem(const std::string& texto) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool Pergunta(const std::string& texto) = 0;
    // The status-bar text; empty clears it.
    virtual void MostraStatus(const std::string& texto) = 0;

    virtual void MostraProgressoValidacao(const ProgressoValidacao& progresso) = 0;
    // Whether the user asked to cancel the running job since the last reset.
    virtual bool CancelamentoPedido() = 0;
    virtual void LimpaCancelamento() = 0;

    virtual void CursorOcupado(bool ocupado) = 0;
    // Lets the user interface handle what is pending (a click on "Cancelar").
    virtual void ProcessaEventos() = 0;

    // File and folder choice; empty when the user gave up.
    virtual std::vector<std::filesystem::path> EscolheArquivos(const std::string& titulo, const std::string& filtro,
                                                               bool varios) = 0;
    virtual std::optional<std::filesystem::path> EscolhePasta(const std::string& titulo) = 0;
    // The folder chooser opened at `inicial` (when not empty); where there is
    // no such chooser, the plain one.
    virtual std::optional<std::filesystem::path> EscolhePastaEm(const std::string& titulo,
                                                                const std::filesystem::path& inicial) {
        (void)inicial;
        return EscolhePasta(titulo);
    }
};

// The busy cursor for as long as it lives.
class AmpulhetaAtiva {
public:
    explicit AmpulhetaAtiva(Interacao& ui) : ui_(ui) { ui_.CursorOcupado(true); }
    ~AmpulhetaAtiva() { ui_.CursorOcupado(false); }
    AmpulhetaAtiva(const AmpulhetaAtiva&) = delete;
    AmpulhetaAtiva& operator=(const AmpulhetaAtiva&) = delete;

private:
    Interacao& ui_;
};

}  // namespace zot
