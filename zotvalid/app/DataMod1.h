#pragma once
// The program's shared state for the whole run: the paths, ZOT.INI, the
// rules database (read-only for the run), the layout database, the company
// record and, in authority-receipt mode, the officer record. Start-up
// prepares all of it and ends the program, with its messages, when anything
// essential is missing.
#include "app/BancoRegras.h"
#include "db/Conexao.h"
#include "app/Configuracao.h"
#include "app/Empresa.h"
#include "app/Interacao.h"
#include "app/PastaPrograma.h"
#include "app/Servidor.h"
#include "db/Transacao.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zot {

// What start-up takes from outside, replaceable by the tests.
struct DependenciasInicio {
    // The expected MD5 of regras30.dat (the build writes it).
    std::string hashRegrasEsperado;
    // Searches the user's certificates for an authority officer (first start).
    std::function<std::string(const Configuracoes&)> buscaCertificado;
    // Whether the database client library can be loaded.
    std::function<bool(const Configuracoes&)> bibliotecaClientePresente;
};

DependenciasInicio DependenciasPadrao();

class TDM1 {
public:
    // `ui` must outlive the module. The paths of either arrangement
    // (app/PastaPrograma.h), or one program folder holding everything.
    TDM1(Interacao& ui, Caminhos caminhos, DependenciasInicio dependencias = DependenciasPadrao());
    TDM1(Interacao& ui, const std::filesystem::path& pastaPrograma, DependenciasInicio dependencias = DependenciasPadrao());
    // Closes the records as Fecha does when it was not called; a failure can
    // then only be shown, the caller's outcome no longer changes.
    ~TDM1();

    // The start-up sequence. Returns false (and sets FalhaInicializacao)
    // when the program must end; the messages have been shown.
    bool DataModuleCreate();
    bool FalhaInicializacao() const { return falha_; }

    // The integrity test: the rules database's digest and the client library.
    bool VerificaIntegridade();

    const Caminhos& caminhos() const { return caminhos_; }
    ArquivoConfiguracao& ini() { return ini_; }
    const Configuracoes& configuracoes() const { return configuracoes_; }
    // "6173": authority-receipt mode.
    const std::string& RecAutenticacao() const { return recAutenticacao_; }

    ParametrosConexao ParametrosBanco(const std::filesystem::path& banco) const;

    BancoRegras& Regras() { return *regras_; }
    Transacao& TransacaoRegras() { return *transRegras_; }
    Conexao& Dados() { return *IBDBDados_; }
    Transacao& TransacaoDados() { return *transDados_; }
    // The offered validation types, read at start-up.
    const std::vector<TipoValidacao>& Tipos() const { return tipos_; }

    std::optional<Empresa>& empresa() { return empresa_; }
    // Writes the company record to its file; refused when the file could not
    // be read at start-up (its content is never overwritten).
    Resultado GravaEmpresa();
    std::optional<Servidor>& servidor() { return servidor_; }
    bool ServidorAberto() const { return servidorAberto_; }
    // Writes the officer record to its file at once (the officer's OK), with
    // the same refusal as GravaEmpresa.
    Resultado GravaServidor();

    // The end of the run: the company record and, when open, the officer
    // record are written to their files when they changed since they were
    // read or last written, or when their files do not exist yet (they are
    // created, empty when there is no record). The failure is the message
    // to show; the changes that could not be written are then lost.
    Resultado Fecha();

private:
    bool ConectaBancoDeDados(std::optional<Conexao>& conexao, const std::filesystem::path& banco);
    void AbreArquivoServidorOFZ();
    void Falha(const std::string& mensagem);

    Interacao& ui_;
    DependenciasInicio dep_;
    Caminhos caminhos_;
    ArquivoConfiguracao ini_;
    Configuracoes configuracoes_;
    std::string recAutenticacao_ = kRecAutenticacaoPadrao;
    bool falha_ = false;

    std::optional<Conexao> IBDBRegras_;
    std::optional<Transacao> transRegras_;
    std::optional<BancoRegras> regras_;
    std::optional<Conexao> IBDBDados_;
    std::optional<Transacao> transDados_;
    std::vector<TipoValidacao> tipos_;

    // A record beside its file: what the file holds as far as the program
    // knows, whether it exists, and whether it was loaded (a file that was
    // not loaded is never written).
    template <class Registro>
    struct Arquivo {
        std::optional<Registro> conteudo;
        bool existe = false;
        bool carregado = false;

        bool Desatualizado(const std::optional<Registro>& registro) const {
            return registro != conteudo || (carregado && !existe);
        }
    };

    std::optional<Empresa> empresa_;
    Arquivo<Empresa> arquivoEmpresa_;
    std::optional<Servidor> servidor_;
    Arquivo<Servidor> arquivoServidor_;
    bool servidorAberto_ = false;
    bool fechado_ = false;
};

}  // namespace zot
