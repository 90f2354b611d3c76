/*
 * Builds the Caminhos of either folder arrangement and decides which applies. DoProcesso captures
 * the program file and the environment into AmbientePastas, DecideCaminhos turns that into paths
 * by a fixed order of preference, and LocalizaCaminhos chains the two. Both builders fill the
 * user-data paths from pasta and the shipped paths from distribuicao, which are the same folder in
 * the one-folder arrangement. PreparaPastaUsuario then creates what the installed arrangement
 * needs on first use.
 */
#include "app/PastaPrograma.h"

#include "common/ErroSistema.h"

#include <cstdlib>
#include <system_error>

namespace zot {

namespace fs = std::filesystem;

namespace {

// Every written path hangs off c.pasta; Gravadas and Transmitidas derive from c.trelix, so trelix
// is set before them.
void MontaCaminhosUsuario(Caminhos& c) {
    const fs::path& p = c.pasta;
    c.layout = p / "Config" / "layout.dat";
    c.ini = p / "ZOT.INI";
    c.empresa = p / "Empresa.cds";
    c.servidor = p / "Servidor.cds";
    c.trelix = p / "Trelix";
    c.gravadas = c.trelix / "Gravadas";
    c.transmitidas = c.trelix / "Transmitidas";
    c.gravados = p / "Gravados";
    c.temp = p / "temp";
    c.marcadorTrace = p / "salva_mensagens_zot.txt";
    c.logTrace = p / "zot_log_sql.txt";
}

void MontaCaminhosDistribuidos(Caminhos& c) {
    const fs::path& d = c.distribuicao;
    c.regras = d / "regras30.dat";
    c.documentos = d / "Documentos";
    c.layoutDistribuido = d / "Config" / "layout.dat";
}

std::string Variavel(const char* nome) {
    // An unset variable gives an empty text, the same as one set to empty.
    const char* valor = std::getenv(nome);
    return valor ? valor : "";
}

// The user's data folder of the installed program (the XDG base directory
// rules: a relative XDG_DATA_HOME is ignored).
fs::path PastaUsuario(const AmbientePastas& a) {
    // A relative XDG_DATA_HOME such as "dados" falls through to HOME: "/home/u" gives
    // "/home/u/.local/share/zotvalid". When neither is absolute the path is empty.
    if (fs::path dados = a.xdgDataHome; dados.is_absolute()) return dados / "zotvalid";
    if (fs::path casa = a.home; casa.is_absolute()) return casa / ".local" / "share" / "zotvalid";
    return {};
}

}  // namespace

Caminhos MontaCaminhos(const fs::path& pastaPrograma) {
    Caminhos c;
    c.arranjo = ArranjoPastas::UmaPasta;
    c.pasta = pastaPrograma;
    c.distribuicao = pastaPrograma;
    MontaCaminhosUsuario(c);
    MontaCaminhosDistribuidos(c);
    return c;
}

Caminhos MontaCaminhosInstalado(const fs::path& pastaUsuario, const fs::path& distribuicao) {
    Caminhos c;
    c.arranjo = ArranjoPastas::Instalado;
    c.pasta = pastaUsuario;
    c.distribuicao = distribuicao;
    MontaCaminhosUsuario(c);
    MontaCaminhosDistribuidos(c);
    return c;
}

AmbientePastas AmbientePastas::DoProcesso(const std::optional<fs::path>& opcaoPasta) {
    AmbientePastas a;
    std::error_code erro;
    // On failure the path stays empty, and the decision below then finds no folder beside the
    // program.
    a.executavel = fs::read_symlink("/proc/self/exe", erro);
    a.opcaoPasta = opcaoPasta;
    a.zotHome = Variavel("ZOT_HOME");
    a.xdgDataHome = Variavel("XDG_DATA_HOME");
    a.home = Variavel("HOME");
    return a;
}

// Precedence: a non-empty --pasta, then ZOT_HOME, then "home" beside the program file, then
// ../share/zotvalid (installed), and finally "home" again.
Caminhos DecideCaminhos(const AmbientePastas& a) {
    std::error_code erro;
    if (a.opcaoPasta && !a.opcaoPasta->empty()) return MontaCaminhos(fs::absolute(*a.opcaoPasta, erro));
    if (!a.zotHome.empty()) return MontaCaminhos(fs::absolute(a.zotHome, erro));

    const fs::path pastaExecutavel = a.executavel.parent_path();
    const fs::path construida = pastaExecutavel / "home";
    if (fs::is_directory(construida, erro)) return MontaCaminhos(construida);
    // lexically_normal removes the "..": a program in /opt/z/bin gives /opt/z/share/zotvalid.
    const fs::path distribuicao = (pastaExecutavel.parent_path() / "share" / "zotvalid").lexically_normal();
    // With an empty program folder the path above would be the relative "share/zotvalid", checked
    // against the working folder; the empty test rules that out.
    if (!pastaExecutavel.empty() && fs::is_directory(distribuicao, erro))
        return MontaCaminhosInstalado(PastaUsuario(a), distribuicao);
    // Neither: start-up names the rules database it did not find there.
    return MontaCaminhos(construida);
}

Caminhos LocalizaCaminhos(const std::optional<fs::path>& opcaoPasta) {
    return DecideCaminhos(AmbientePastas::DoProcesso(opcaoPasta));
}

Resultado PreparaPastaUsuario(const Caminhos& c) {
    // One-folder arrangement: nothing is created or copied.
    if (c.arranjo != ArranjoPastas::Instalado) return Resultado::Sucesso();
    if (c.pasta.empty())
        return Resultado::Falha(
            "Não foi possível determinar a pasta de dados do usuário: defina a variável HOME ou XDG_DATA_HOME.");

    std::error_code erro;
    // Permissions are set only on a folder just created; an existing folder keeps its own.
    if (!fs::is_directory(c.pasta, erro)) {
        fs::create_directories(c.pasta, erro);
        if (erro)
            return Resultado::Falha("Não foi possível criar a pasta de dados do usuário " + c.pasta.string() + ": " +
                                    TextoErroSistema(erro));
        // The company's and the officer's records: for the user alone.
        fs::permissions(c.pasta, fs::perms::owner_all, erro);
    }
    // create_directories reports no error for folders that already exist, so this runs at every
    // start.
    for (const fs::path& pasta : {c.temp, c.layout.parent_path()}) {
        fs::create_directories(pasta, erro);
        if (erro)
            return Resultado::Falha("Não foi possível criar a pasta " + pasta.string() + ": " + TextoErroSistema(erro));
    }

    // The layout database holds the user's own layouts: copied once, never
    // replaced. The copy gets its name only when complete, so an interrupted
    // first start leaves no half database behind.
    if (fs::exists(c.layout, erro)) return Resultado::Sucesso();
    if (!fs::is_regular_file(c.layoutDistribuido, erro))
        return Resultado::Falha("Não foi possível localizar o arquivo de informações do usuário (" +
                                c.layoutDistribuido.string() + ")");
    // The copy is made as "layout.dat.novo" and renamed only once complete.
    fs::path novo = c.layout;
    novo += ".novo";
    // overwrite_existing replaces a leftover copy from an interrupted first start.
    fs::copy_file(c.layoutDistribuido, novo, fs::copy_options::overwrite_existing, erro);
    // Adds owner read and write to the copy's bits, so a read-only shipped file still gives a
    // writable user database.
    if (!erro) fs::permissions(novo, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, erro);
    if (!erro) fs::rename(novo, c.layout, erro);
    // Any failed step removes the partial copy, so the next start copies again.
    if (erro) {
        std::error_code ignorado;
        fs::remove(novo, ignorado);
        return Resultado::Falha("Não foi possível copiar " + c.layoutDistribuido.string() + " para " +
                                c.layout.string() + ": " + TextoErroSistema(erro));
    }
    return Resultado::Sucesso();
}

}  // namespace zot
