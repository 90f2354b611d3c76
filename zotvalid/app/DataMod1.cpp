/*
 * Implements start-up and shutdown of the shared state module TDM1. DataModuleCreate checks that
 * the rules database exists and prepares the user's folder. It loads or creates ZOT.INI, runs the
 * integrity test, connects the rules and layout databases and opens a transaction on each. The
 * company record, and the officer record only in authority-receipt mode, are each paired with an
 * Arquivo snapshot. Fecha, GravaEmpresa and GravaServidor use the snapshot to write only what
 * changed or is missing, and never a file that failed to load. Essential failures go through
 * Falha, which sets the flag FalhaInicializacao reports; the destructor calls Fecha unless it
 * already ran.
 */
#include "app/DataMod1.h"

#include "app/CertificadosUsuario.h"
#include "HashRegras.h"
#include "common/UnitUtils.h"

#include <dlfcn.h>
#include <exception>

namespace zot {

namespace fs = std::filesystem;

// The production dependencies: the build's expected digest, the certificate search given the
// configured certificate folder and e-mail domain, and a load test of the client library.
DependenciasInicio DependenciasPadrao() {
    DependenciasInicio d;
    d.hashRegrasEsperado = kHashRegrasEsperado;
    d.buscaCertificado = [](const Configuracoes& c) {
        return BuscaCertificadoServidorOFZ(c.pastaCertificados, c.dominioEmailOFZ);
    };
    d.bibliotecaClientePresente = [](const Configuracoes& c) {
        // Found as the dynamic loader finds it (a path in the setting is taken as it is).
        void* biblioteca = ::dlopen(c.bibliotecaCliente.c_str(), RTLD_LAZY | RTLD_LOCAL);
        // Only whether loading succeeds matters, so a loaded library is closed at once.
        if (!biblioteca) return false;
        ::dlclose(biblioteca);
        return true;
    };
    return d;
}

// ini_ is built from caminhos_.ini, which works only because caminhos_ is declared, and so
// constructed, before ini_; reordering those members would read caminhos_ before it exists.
TDM1::TDM1(Interacao& ui, Caminhos caminhos, DependenciasInicio dependencias)
    : ui_(ui), dep_(std::move(dependencias)), caminhos_(std::move(caminhos)), ini_(caminhos_.ini) {}

TDM1::TDM1(Interacao& ui, const fs::path& pastaPrograma, DependenciasInicio dependencias)
    : TDM1(ui, MontaCaminhos(pastaPrograma), std::move(dependencias)) {}

// Fecha sets fechado_, so an explicit call is not repeated here; a destructor cannot return the
// failure, so it is only shown.
TDM1::~TDM1() {
    if (fechado_) return;
    if (auto r = Fecha(); !r) ui_.MostraMensagem(r.mensagem());
}

namespace {

// The refusal for a file that did not load at start-up, shared by Fecha and both Grava methods.
Resultado NaoCarregado(const fs::path& arquivo) {
    return Resultado::Falha("O arquivo " + arquivo.string() +
                            " não foi lido no início do programa e não será gravado, para que seu conteúdo não se "
                            "perca. As alterações feitas nele não foram guardadas.");
}

}  // namespace

Resultado TDM1::Fecha() {
    // Set first, so the destructor never retries even when a write fails.
    fechado_ = true;
    std::string falhas;
    if (arquivoEmpresa_.Desatualizado(empresa_))
        if (auto r = GravaEmpresa(); !r) falhas = r.mensagem();
    // The officer record is considered only when its file was opened, that is in authority-receipt
    // mode.
    if (servidorAberto_ && arquivoServidor_.Desatualizado(servidor_)) {
        // The same steps as GravaServidor, inline so a failure joins the company's message,
        // separated by kQuebraLinha.
        Resultado r = arquivoServidor_.carregado ? ArquivoServidor(caminhos_.servidor).Grava(servidor_)
                                                 : NaoCarregado(caminhos_.servidor);
        // After a write the snapshot equals the record and is marked existing and loaded, so a
        // second Fecha finds nothing to write.
        if (r) arquivoServidor_ = {servidor_, true, true};
        else falhas += (falhas.empty() ? "" : kQuebraLinha) + r.mensagem();
    }
    return falhas.empty() ? Resultado::Sucesso() : Resultado::Falha(falhas);
}

void TDM1::Falha(const std::string& mensagem) {
    // An empty message only sets the flag.
    if (!mensagem.empty()) ui_.MostraMensagem(mensagem);
    falha_ = true;
}

ParametrosConexao TDM1::ParametrosBanco(const fs::path& banco) const {
    ParametrosConexao p;
    p.banco = banco.string();
    p.usuario = configuracoes_.usuarioBanco;
    p.senha = configuracoes_.senhaBanco;
    return p;
}

bool TDM1::DataModuleCreate() {
    falha_ = false;
    std::error_code erro;

    // Checked before anything is created, so a missing rules database ends start-up without
    // touching the user's folder.
    if (!fs::exists(caminhos_.regras, erro)) {
        Falha("Não foi possível localizar o arquivo de configurações (" + caminhos_.regras.string() + ")");
        return false;
    }
    // An installed program: the user's data folder, prepared at the first start.
    if (auto r = PreparaPastaUsuario(caminhos_); !r) {
        Falha(r.mensagem());
        return false;
    }

    // An existing ZOT.INI decides the mode; the officer file is opened only in authority-receipt
    // mode.
    if (ini_.Existe()) {
        if (auto r = ini_.Carrega(); !r) {
            Falha(r.mensagem());
            return false;
        }
        configuracoes_ = LeConfiguracoes(ini_);
        recAutenticacao_ = ini_.Le("GERAL", "REC_AUTENTICACAO", kRecAutenticacaoPadrao);
        if (recAutenticacao_ == kRecAutenticacaoOFZ) AbreArquivoServidorOFZ();
    } else {
        configuracoes_ = LeConfiguracoes(ini_);
        const std::string certificado = dep_.buscaCertificado(configuracoes_);
        if (certificado.empty()) {
            recAutenticacao_ = kRecAutenticacaoPadrao;
        } else if (certificado.rfind("ERRO:", 0) == 0) {
            recAutenticacao_ = kRecAutenticacaoPadrao;
            ini_.Escreve("GERAL", "CLASSE_CAPICOM", certificado);
        } else {
            AbreArquivoServidorOFZ();
            recAutenticacao_ = kRecAutenticacaoOFZ;
        }
        ini_.Escreve("GERAL", "REC_AUTENTICACAO", recAutenticacao_);
        // A failed write of the new ini is only shown; start-up goes on.
        if (auto r = ini_.Grava(); !r) ui_.MostraMensagem(r.mensagem());
    }

    // VerificaIntegridade shows its own messages, so the flag is set without Falha.
    if (!VerificaIntegridade()) {
        falha_ = true;
        return false;
    }

    // create_directory makes one level only; Trelix comes before Gravadas and Transmitidas in the
    // list so their parent exists first.
    for (const auto& pasta : {caminhos_.gravados, caminhos_.trelix, caminhos_.gravadas, caminhos_.transmitidas})
        fs::create_directory(pasta, erro);  // a failure here is silent

    if (!ConectaBancoDeDados(IBDBRegras_, caminhos_.regras)) {
        // The types query then cannot be opened either.
        Falha("Não foi possível abrir a lista de tipos de validação: o banco de dados de configurações não está conectado.");
        return false;
    }
    // Connection, transaction and BancoRegras are built in this order, each on the previous one;
    // their members are declared in the same order, so destruction runs in reverse.
    transRegras_.emplace(*IBDBRegras_, kTransacaoLeitura);
    if (auto r = transRegras_->Inicia(); !r) {
        Falha(r.erro().texto);
        return false;
    }
    regras_.emplace(*transRegras_);
    auto tipos = regras_->TiposDisponiveis();
    if (!tipos) {
        Falha(tipos.erro().texto);
        return false;
    }
    tipos_ = std::move(tipos.valor());

    if (!fs::exists(caminhos_.layout, erro)) {
        Falha("Não foi possível localizar o arquivo de informações do usuário (" + caminhos_.layout.string() + ")");
        return false;
    }
    const bool dadosConectados = ConectaBancoDeDados(IBDBDados_, caminhos_.layout);
    // A read failure is only shown; start-up continues without a record.
    if (auto r = ArquivoEmpresa(caminhos_.empresa).Carrega(empresa_, &arquivoEmpresa_.carregado); !r)
        ui_.MostraMensagem(r.mensagem());
    // The snapshot starts equal to the record, so Fecha writes only after a change, or when the
    // file loaded but does not exist.
    arquivoEmpresa_.conteudo = empresa_;
    arquivoEmpresa_.existe = fs::exists(caminhos_.empresa, erro);
    // ConectaBancoDeDados already showed why, so only the flag is set.
    if (!dadosConectados) {
        falha_ = true;
        return false;
    }
    transDados_.emplace(*IBDBDados_, kTransacaoLeituraConfirmada);
    if (auto r = transDados_->Inicia(); !r) {
        Falha(r.erro().texto);
        return false;
    }
    return true;
}

// Both checks run, so both messages can appear; an exception while hashing ends the test before
// the library check.
bool TDM1::VerificaIntegridade() {
    bool ok = true;
    try {
        if (MD5Arquivo(caminhos_.regras) != dep_.hashRegrasEsperado) {
            ui_.MostraMensagem("Hash do banco de dados de configurações está inválido!");
            ok = false;
        }
    } catch (const std::exception& e) {
        ui_.MostraMensagem(e.what());
        return false;
    }
    if (!dep_.bibliotecaClientePresente(configuracoes_)) {
        ui_.MostraMensagem("Falha na inicialização da biblioteca!");
        ok = false;
    }
    return ok;
}

// On failure the message names the database and the error text, and `conexao` is left as it was.
bool TDM1::ConectaBancoDeDados(std::optional<Conexao>& conexao, const fs::path& banco) {
    auto r = Conexao::Conecta(ParametrosBanco(banco));
    if (!r) {
        ui_.MostraMensagem("Não foi possível conectar ao banco de dados " + banco.string() + kQuebraLinha +
                           r.erro().texto);
        return false;
    }
    conexao.emplace(std::move(r.valor()));
    return true;
}

void TDM1::AbreArquivoServidorOFZ() {
    if (auto r = ArquivoServidor(caminhos_.servidor).Carrega(servidor_, &arquivoServidor_.carregado); !r)
        ui_.MostraMensagem(r.mensagem());
    std::error_code erro;
    arquivoServidor_.conteudo = servidor_;
    arquivoServidor_.existe = fs::exists(caminhos_.servidor, erro);
    // Set even when reading failed, so Fecha still weighs the record (a file that did not load is
    // then refused).
    servidorAberto_ = true;
}

Resultado TDM1::GravaServidor() {
    // A file that did not load at start-up is never overwritten.
    if (!arquivoServidor_.carregado) return NaoCarregado(caminhos_.servidor);
    Resultado r = ArquivoServidor(caminhos_.servidor).Grava(servidor_);
    if (r) arquivoServidor_ = {servidor_, true, true};
    return r;
}

Resultado TDM1::GravaEmpresa() {
    if (!arquivoEmpresa_.carregado) return NaoCarregado(caminhos_.empresa);
    Resultado r = ArquivoEmpresa(caminhos_.empresa).Grava(empresa_);
    if (r) arquivoEmpresa_ = {empresa_, true, true};
    return r;
}

}  // namespace zot
