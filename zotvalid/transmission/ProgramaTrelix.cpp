/*
 * Finds the transmission program's library and calls its send function. LocaisRegistroTrelix lists
 * the candidate installation records. ConfiguraParametrosTrelix takes the first that exists and
 * checks the library it names. The message functions compose the text shown when it is missing.
 * EnviarDeclaracaoEx opens the library with dlopen and calls its entry point with fixed buffers.
 * The handle of the first successful send is kept in gBibliotecaCarregada for the rest of the
 * process.
 */
#include "transmission/ProgramaTrelix.h"

#include "app/Configuracao.h"
#include "common/Codificacao.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace zot {

namespace fs = std::filesystem;

namespace {

using FuncaoEnvio = int (*)(void*, char*, int, char*, char*, const char*);

constexpr std::size_t kTamanhoCaminho = 1024;
constexpr std::size_t kTamanhoMensagem = 1024;
constexpr std::size_t kTamanhoRetorno = 128;

// The library loaded by a successful send stays loaded, once, as on the
// authority's systems.
void* gBibliotecaCarregada = nullptr;

}  // namespace

std::vector<fs::path> LocaisRegistroTrelix(const std::string& registroIndicado) {
    // An indicated record replaces the default places altogether as the only candidate.
    if (!registroIndicado.empty()) return {fs::path(registroIndicado)};
    std::vector<fs::path> locais;
    // XDG_CONFIG_HOME wins over HOME, an empty variable counts as unset, and /etc is always tried
    // last.
    if (const char* configuracao = std::getenv("XDG_CONFIG_HOME"); configuracao && *configuracao)
        locais.push_back(fs::path(configuracao) / kRegistroTrelix);
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        locais.push_back(fs::path(casa) / ".config" / kRegistroTrelix);
    locais.push_back(fs::path("/etc") / kRegistroTrelix);
    return locais;
}

InstalacaoTrelix ConfiguraParametrosTrelix(const std::string& registroIndicado) {
    InstalacaoTrelix instalacao;
    std::error_code erro;
    for (const auto& local : LocaisRegistroTrelix(registroIndicado)) {
        // Missing candidates are skipped; the error_code overload keeps an unreadable folder from
        // throwing.
        if (!fs::is_regular_file(local, erro)) continue;
        ArquivoConfiguracao registro(local);
        // The first existing record decides: if it cannot be read or names no library, the search
        // ends without trying later places.
        if (!registro.Carrega()) {
            instalacao.erro = "Não foi possível ler " + local.string() + ".";
            return instalacao;
        }
        const std::string pasta = registro.Le("Tre-Lo", "Path", "");
        const fs::path biblioteca = fs::path(pasta) / kBibliotecaTrelix;
        // An empty Path is rejected outright, since joining it would give a bare library name
        // relative to the current folder.
        if (pasta.empty() || !fs::is_regular_file(biblioteca, erro)) {
            instalacao.erro = "A biblioteca " + biblioteca.string() + " indicada em " + local.string() +
                              " (seção Tre-Lo, chave Path) não foi encontrada.";
            return instalacao;
        }
        instalacao.biblioteca = biblioteca;
        return instalacao;
    }
    std::string locais;
    // Lists every candidate, in try order and separated by ", ", so the message shows where the
    // record was looked for.
    for (const auto& local : LocaisRegistroTrelix(registroIndicado)) locais += (locais.empty() ? "" : ", ") + local.string();
    instalacao.erro = "O registro de instalação do Trelix não foi encontrado (" + locais + ").";
    return instalacao;
}

std::vector<std::vector<TrechoMsgTrelix>> ParagrafosMsgTrelix() {
    return {
        {{"A transmissão  do  arquivo  via "},
         {"Internet", true},
         {" deve ser  feita  com "},
         {"a utilização da versão atualizada do programa"},
         {"Trelix.", true}},
        {{"Para  ter  acesso  à  página  da  OFZ  na "},
         {"Internet", true},
         {"e buscar a cópia"},
         {"do programa "},
         {"Trelix", true},
         {"(download)", true},
         {"clicar aqui:"}},
        {{"Utilizar a função"},
         {"Transmissão via Internet", true},
         {"do menu"},
         {"Documentos", true},
         {"para  enviar  o  arquivo  e  obter  o  recibo  de  entrega  que  será"},
         {"gravado  no  disquete  utilizado  na  transmissão  ou  na  pasta  do "},
         {"documento  contida  em"},
         {"Trelix/Transmitidas", true},
         {"localizada no"},
         {"diretório onde foi instalado o programa."}},
    };
}

std::string JuntaTrechosMsgTrelix(const std::vector<TrechoMsgTrelix>& trechos) {
    std::string texto;
    for (const auto& t : trechos) {
        const std::string_view trecho = t.texto;
        // A space is added only when neither side brings one, so "do menu" + "Documentos" gives
        // "do menu Documentos", while "com " + "a utilização" gets no extra space.
        if (!texto.empty() && texto.back() != ' ' && !trecho.empty() && trecho.front() != ' ') texto += ' ';
        texto += trecho;
    }
    return texto;
}

std::string InstrucoesInstalacaoTrelix(const InstalacaoTrelix& instalacao) {
    std::string texto;
    if (!instalacao.erro.empty()) texto += instalacao.erro + "\n";
    texto +=
        "Neste sistema o programa de transmissão é encontrado pelo arquivo tre-lo.ini (seção Tre-Lo, chave Path, "
        "a pasta da biblioteca libkorvo21.so) na pasta de configuração do usuário (~/.config) ou em /etc. "
        "Para instalar o substituto do Trelix que acompanha o ZOT, execute platform/korvo21/instala.sh "
        "(após compilar o programa).";
    return texto;
}

std::string MostraMensagemPadraoTrelix(const InstalacaoTrelix& instalacao) {
    const auto paragrafos = ParagrafosMsgTrelix();
    // The address follows the second paragraph after a space, and a blank line separates the text
    // from the installation instructions.
    return JuntaTrechosMsgTrelix(paragrafos[0]) + "\n" + JuntaTrechosMsgTrelix(paragrafos[1]) + " " +
           kEnderecoTrelix + "\n" + JuntaTrechosMsgTrelix(paragrafos[2]) + "\n\n" +
           InstrucoesInstalacaoTrelix(instalacao);
}

RespostaEnvio EnviarDeclaracaoEx(const fs::path& biblioteca, const fs::path& arquivo) {
    RespostaEnvio resposta;
    const std::string bytes = arquivo.string();
    // A path of 1024 bytes or more would leave no room for the terminating NUL, so it is refused
    // before loading. chamada is set so the caller does not report a missing library.
    if (bytes.size() >= kTamanhoCaminho) {
        resposta.chamada = true;
        resposta.mensagem = "O caminho do arquivo tem mais de " + std::to_string(kTamanhoCaminho - 1) +
                            " caracteres e não pode ser enviado: " + bytes;
        return resposta;
    }
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here
    // rather than mid-send.
    void* handle = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Returning with chamada still false tells the caller the library itself could not be loaded.
    if (handle == nullptr) return resposta;
    auto envia = reinterpret_cast<FuncaoEnvio>(dlsym(handle, "EnviarDeclaracaoEx"));
    if (envia == nullptr) {
        dlclose(handle);
        return resposta;
    }
    // The program's buffers: the path in 1024 characters, a message of 1024
    // and a reply of 128, all Windows-1252.
    std::array<char, kTamanhoCaminho> caminho{};
    // The buffer was zero-filled, so a path shorter than 1024 bytes stays NUL-terminated after the
    // copy.
    std::memcpy(caminho.data(), bytes.data(), bytes.size());
    std::array<char, kTamanhoMensagem> mensagem{};
    std::array<char, kTamanhoRetorno> retorno{};
    resposta.chamada = true;
    resposta.resultado = envia(nullptr, caminho.data(), 1, mensagem.data(), retorno.data(), nullptr);
    // Forcing the last byte to NUL bounds the conversion even if the program filled the whole
    // message buffer.
    mensagem.back() = '\0';
    resposta.mensagem = Cp1252ParaUtf8(mensagem.data());
    // Only the first successful send keeps its handle. Every other handle is closed, and because
    // dlopen counts references, the library stays loaded through the kept one.
    if (resposta.resultado == 0 && gBibliotecaCarregada == nullptr) gBibliotecaCarregada = handle;
    else dlclose(handle);
    return resposta;
}

}  // namespace zot
