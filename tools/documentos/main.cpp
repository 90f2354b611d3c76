// Writes the documents of the program folder's Documentos during the build:
//
//   gerador_documentos REGRAS FONTES DESTINO
//
// REGRAS is the rules database the build made (regras30.dat): the seven
// layout documents of the list "Leiautes" come from its record types and
// fields. FONTES is docs/documentos: faq.md, ajuda.md and alteracoes.md
// become "Faq ZOT.PDF", "Ajuda ZOT.PDF" and "ALTERACOES ZOT.PDF", the
// documents of the main window's buttons. The same inputs always give the
// same bytes. Any failure ends with status 1 and its reason, and fails the
// build.
#include "DocumentosLeiautes.h"
#include "LeiautesBanco.h"
#include "PdfReproduzivel.h"
#include "TextoMarkdown.h"

#include "db/AmbienteFirebird.h"
#include "db/Conexao.h"
#include "delivery/ParametrosRelatorio.h"
#include "layouts/DocumentosLeiaute.h"
#include "reports/RenderizaPdf.h"

#include <QHashSeed>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zot;
using namespace zot::documentos;

namespace {

struct Falha {
    std::string texto;
};

// The guides: source in FONTES, document in DESTINO.
const std::pair<const char*, const char*> kGuias[] = {
    {"faq.md", "Faq ZOT.PDF"},
    {"ajuda.md", "Ajuda ZOT.PDF"},
    {"alteracoes.md", "ALTERACOES ZOT.PDF"},
};

std::string LeArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw Falha{"não foi possível ler " + p.string()};
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Draws the document beside its place, makes it reproducible and then puts
// it in place, so a failure never leaves a half-written document.
void Grava(const DocumentoRelatorio& documento, const fs::path& destino) {
    const fs::path provisorio = destino.string() + ".novo";
    if (auto r = GeraPdf({documento}, provisorio); !r) throw Falha{r.mensagem()};
    if (auto r = TornaReproduzivel(provisorio); !r) throw Falha{r.mensagem()};
    fs::rename(provisorio, destino);
}

void Gera(const fs::path& regras, const fs::path& fontes, const fs::path& destino) {
    if (auto r = IniciaFirebird(); !r) throw Falha{"Firebird: " + r.erro().texto};
    ParametrosConexao parametros;
    parametros.banco = regras.string();
    parametros.usuario = "SYSDBA";
    auto conexao = Conexao::Conecta(parametros);
    if (!conexao) throw Falha{regras.string() + ": " + conexao.erro().texto};
    Transacao transacao(conexao.valor(), kTransacaoLeitura);
    if (auto r = transacao.Inicia(); !r) throw Falha{regras.string() + ": " + r.erro().texto};

    const std::string versao = TextoVersaoZot(ZOT_VERSAO);
    fs::create_directories(destino);
    AmbienteRenderizacao ambiente;

    LeiautesBanco banco(transacao);
    const auto documentos = DocumentosDosLeiautes(banco, versao);
    for (std::size_t i = 0; i < documentos.size(); ++i)
        Grava(documentos[i], destino / DocumentosLeiaute()[i].arquivo);
    for (const auto& [fonte, documento] : kGuias)
        Grava(DocumentoDoTexto(LeArquivo(fontes / fonte), fonte, versao), destino / documento);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: gerador_documentos REGRAS FONTES DESTINO\n");
        return 2;
    }
    // Reproducible bytes: Qt's hashes (which order the glyphs of the
    // embedded fonts) with a fixed seed, and the PDF's date written in UTC,
    // whose stamp is then replaced by a fixed one.
    QHashSeed::setDeterministicGlobalSeed();
    setenv("TZ", "UTC", 1);
    tzset();
    try {
        Gera(argv[1], argv[2], argv[3]);
    } catch (const Falha& f) {
        std::fprintf(stderr, "gerador_documentos: %s\n", f.texto.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gerador_documentos: %s\n", e.what());
        return 1;
    }
    return 0;
}
