#pragma once
// The officer's data before an authority receipt, without the window
// (`TFormServidorOFZ`, "Servidor responsável pela autenticação dos
// Arquivos"): the record of Servidor.cds edited, the name offered from the
// officer's certificate, and the record written to its file on OK.
#include "app/Interacao.h"
#include "app/Servidor.h"
#include "common/Resultado.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zot {

class TDM1;

// What a first use puts in the record until the officer types the real data
// (the placeholder registration `kMatriculaProvisoria` is in app/Servidor.h).
inline constexpr const char* kOrgaoPadrao = "OFZANIA";

class TFormServidorOFZ {
public:
    // `buscaCertificado`: the certificate search (the officer's name, empty
    // when none, "ERRO:" + class when the certificates cannot be read).
    // `gravaArquivo`: writes the record to Servidor.cds.
    TFormServidorOFZ(Interacao& ui, std::optional<Servidor>& registro, std::function<std::string()> buscaCertificado,
                     std::function<Resultado()> gravaArquivo);

    // The window's creation: the search, its message, the question when the
    // names differ, the first-use row.
    void FormCreate();

    static const std::vector<std::string>& TextoAviso();

    const Servidor& Edicao() const { return edicao_; }
    void DefineMatricula(std::string_view texto);   // digits only, up to 10
    void DefineNomeServidor(std::string_view texto);  // upper case, up to 60
    void DefineNomeOrgao(std::string_view texto);     // upper case, up to 60
    bool BotoesHabilitados() const { return editando_; }
    // Whether the row being edited has a real registration number.
    bool MatriculaInformada() const { return MatriculaReal(edicao_.MATRICULA); }

    // OK: a required field left empty is refused with its message (the
    // window stays open); otherwise the record is stored and written to its
    // file (a failure to write is told). True when the window closes with OK.
    bool btnOKClick();
    // Cancel: the changes go, a first-use row too.
    void btnCancelarClick();

private:
    Interacao& ui_;
    std::optional<Servidor>& registro_;
    std::function<std::string()> buscaCertificado_;
    std::function<Resultado()> gravaArquivo_;
    Servidor edicao_;
    bool editando_ = false;
};

// `AbreJanelaInfoServidorOFZ`: the window over the officer record of `dm`,
// shown through `mostra` (which returns what the view's OK or Cancel gave).
// True when it was closed with OK.
bool AbreJanelaInfoServidorOFZ(TDM1& dm, Interacao& ui, const std::function<bool(TFormServidorOFZ&)>& mostra);

}  // namespace zot
