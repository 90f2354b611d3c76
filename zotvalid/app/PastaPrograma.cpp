#include "app/PastaPrograma.h"

#include <cstdlib>
#include <system_error>

namespace zot {

namespace fs = std::filesystem;

Caminhos MontaCaminhos(const fs::path& pastaPrograma) {
    Caminhos c;
    c.pasta = pastaPrograma;
    c.regras = pastaPrograma / "regras30.dat";
    c.layout = pastaPrograma / "Config" / "layout.dat";
    c.ini = pastaPrograma / "ZOT.INI";
    c.empresa = pastaPrograma / "Empresa.cds";
    c.servidor = pastaPrograma / "Servidor.cds";
    c.trelix = pastaPrograma / "Trelix";
    c.gravadas = c.trelix / "Gravadas";
    c.transmitidas = c.trelix / "Transmitidas";
    c.gravados = pastaPrograma / "Gravados";
    c.temp = pastaPrograma / "temp";
    c.documentos = pastaPrograma / "Documentos";
    c.marcadorTrace = pastaPrograma / "salva_mensagens_zot.txt";
    c.logTrace = pastaPrograma / "zot_log_sql.txt";
    return c;
}

fs::path LocalizaPastaPrograma(const std::optional<fs::path>& opcao) {
    std::error_code erro;
    if (opcao && !opcao->empty()) return fs::absolute(*opcao, erro);
    if (const char* home = std::getenv("ZOT_HOME"); home && *home) return fs::absolute(home, erro);
    const fs::path executavel = fs::read_symlink("/proc/self/exe", erro);
    return executavel.parent_path() / "home";
}

}  // namespace zot
