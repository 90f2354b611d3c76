/*
 * Holds the editing behind the authority-receipt officer window. FormCreate seeds an editable copy
 * from the stored record or from a first-use row and offers the certificate's name. The Define
 * setters normalize typed fields into that copy; btnOKClick checks required fields, copies it into
 * the shared record and writes the file, while btnCancelarClick throws the copy away.
 * AbreJanelaInfoServidorOFZ wires a window to TDM1's record, certificate settings and writer and
 * hands it to a caller-supplied view.
 */
#include "identification/DadosServidor.h"

#include "app/CertificadosUsuario.h"
#include "app/DataMod1.h"
#include "common/Maiusculas.h"
#include "common/UnitUtils.h"


namespace zot {

namespace {

// Keeps at most `largura` leading characters, as counted by PrimeirosCaracteres.
std::string Corta(std::string texto, std::size_t largura) {
    return std::string(PrimeirosCaracteres(texto, largura));
}

}  // namespace

TFormServidorOFZ::TFormServidorOFZ(Interacao& ui, std::optional<Servidor>& registro,
                                   std::function<std::string()> buscaCertificado,
                                   std::function<Resultado()> gravaArquivo)
    : ui_(ui), registro_(registro), buscaCertificado_(std::move(buscaCertificado)),
      gravaArquivo_(std::move(gravaArquivo)) {}

const std::vector<std::string>& TFormServidorOFZ::TextoAviso() {
    // Built once on first call and shared by every window.
    static const std::vector<std::string> linhas = {
        "PARA EMISSÃO DE RECIBO DE ENTREGA DE ARQUIVOS PARA O CONTRIBUINTE ",
        "(RECIBO EMITIDO POR SERVIDOR DA OFZ), CONFIRME AS INFORMAÇÕES ABAIXO E ",
        "CLIQUE EM OK.   PARA EMITIR O RECIBO DE ENTREGA PADRÃO (RECIBO EMITIDO ",
        "PELA EMPRESA), CLIQUE EM CANCELAR.",
    };
    return linhas;
}

void TFormServidorOFZ::FormCreate() {
    std::string nome = buscaCertificado_ ? buscaCertificado_() : std::string();
    // An empty result and an "ERRO:"-prefixed one are both treated as no name, with one message
    // for both; rfind at position 0 tests only the prefix.
    if (nome.empty() || nome.rfind("ERRO:", 0) == 0) {
        nome.clear();
        ui_.MostraMensagem("Não foi possível localizar os dados do servidor da OFZ no certificado digital");
    }
    if (registro_) {
        edicao_ = *registro_;
        // The certificate's name replaces the stored one only when it differs and the officer
        // agrees.
        if (!nome.empty() && nome != edicao_.NOME_SERVIDOR &&
            ui_.Pergunta("O Nome do servidor responsável está diferente do nome que consta no certificado digital (" +
                         nome + "). Alterar?"))
            DefineNomeServidor(nome);
    } else {
        // First use: placeholder registration, the certificate's name (empty when none) and the
        // default body.
        edicao_ = Servidor{};
        edicao_.MATRICULA = kMatriculaProvisoria;
        DefineNomeServidor(nome);
        edicao_.NOME_ORGAO = kOrgaoPadrao;
    }
    // Turns on the OK and Cancel buttons through BotoesHabilitados.
    editando_ = true;
}

void TFormServidorOFZ::DefineMatricula(std::string_view texto) {
    std::string digitos;
    // Non-digits are dropped and digits after the tenth ignored: "12.345-6" gives "123456".
    for (char c : texto)
        if (EhDigito(c) && digitos.size() < 10) digitos += c;
    edicao_.MATRICULA = digitos;
}

void TFormServidorOFZ::DefineNomeServidor(std::string_view texto) {
    edicao_.NOME_SERVIDOR = Corta(MaiusculasComAcentos(texto), 60);
}

void TFormServidorOFZ::DefineNomeOrgao(std::string_view texto) {
    edicao_.NOME_ORGAO = Corta(MaiusculasComAcentos(texto), 60);
}

bool TFormServidorOFZ::btnOKClick() {
    // An OK after the window already closed does nothing.
    if (!editando_) return false;
    if (auto r = VerificaObrigatorios(edicao_); !r) {
        ui_.MostraMensagem(r.mensagem());
        return false;
    }
    // The shared record is set before writing, so a failed write is only told and the window still
    // closes with OK.
    registro_ = edicao_;
    editando_ = false;
    // Written now: an end of the program that never comes must not lose it.
    if (gravaArquivo_)
        if (auto r = gravaArquivo_(); !r) ui_.MostraMensagem(r.mensagem());
    return true;
}

void TFormServidorOFZ::btnCancelarClick() {
    editando_ = false;
    // Without a stored record the copy becomes an empty Servidor.
    edicao_ = registro_.value_or(Servidor{});
}

bool AbreJanelaInfoServidorOFZ(TDM1& dm, Interacao& ui, const std::function<bool(TFormServidorOFZ&)>& mostra) {
    const Configuracoes& c = dm.configuracoes();
    // The lambdas hold references to dm and its settings; the window lives only inside this call.
    TFormServidorOFZ janela(
        ui, dm.servidor(), [&c] { return BuscaCertificadoServidorOFZ(c.pastaCertificados, c.dominioEmailOFZ); },
        [&dm] { return dm.GravaServidor(); });
    janela.FormCreate();
    // Without a view function nothing is shown and the result is false.
    return mostra && mostra(janela);
}

}  // namespace zot
