#include "TextoMarkdown.h"

#include <sstream>

namespace zot::documentos {

namespace {

// Paragraphs of one entry are drawn on lines of their own.
constexpr const char* kSeparadorParagrafos = "\u2028\u2028";

// True when `linha` begins with `prefixo`; rfind starting at position 0 can only match at that
// spot.
bool Comeca(const std::string& linha, const std::string& prefixo) { return linha.rfind(prefixo, 0) == 0; }

std::string SemEspacosNasPontas(const std::string& s) {
    const auto inicio = s.find_first_not_of(" \t\r");
    if (inicio == std::string::npos) return {};
    return s.substr(inicio, s.find_last_not_of(" \t\r") - inicio + 1);
}

}  // namespace

DocumentoRelatorio DocumentoDoTexto(const std::string& texto, const std::string& nome, const std::string& versao) {
    DocumentoRelatorio d;
    d.versao = versao;
    std::istringstream entrada(texto);
    std::string bruta;
    int numero = 0;
    bool paragrafoAberto = false;  // the entry's last paragraph takes the next line
    auto falha = [&](const std::string& motivo) { throw ErroTexto(nome + ":" + std::to_string(numero) + ": " + motivo); };
    auto entrada_atual = [&]() -> CampoDocumento* {
        if (d.blocos.empty() || d.blocos.back().campos.empty()) return nullptr;
        return &d.blocos.back().campos.back();
    };
    auto fecha_entrada = [&] {
        if (CampoDocumento* e = entrada_atual(); e && e->valor.empty())
            falha("o item \"" + e->rotulo + "\" não tem texto");
    };

    while (std::getline(entrada, bruta)) {
        ++numero;
        const std::string linha = SemEspacosNasPontas(bruta);
        if (numero == 1) {
            if (!Comeca(linha, "# ")) falha("o texto deve começar pelo título (\"# \")");
            d.titulo = SemEspacosNasPontas(linha.substr(2));
            continue;
        }
        // A blank line closes the paragraph, so the next text line starts a new one.
        if (linha.empty()) {
            paragrafoAberto = false;
            continue;
        }
        // Prefixes are tested from longest to shortest so "### " is not taken as "## "; lines like
        // "####" or "#x" fall through to the refusal below.
        if (Comeca(linha, "### ")) {
            fecha_entrada();
            if (d.blocos.empty()) falha("item fora de uma seção (\"## \")");
            d.blocos.back().campos.push_back({SemEspacosNasPontas(linha.substr(4)), "", false});
            paragrafoAberto = false;
        } else if (Comeca(linha, "## ")) {
            fecha_entrada();
            d.blocos.push_back({SemEspacosNasPontas(linha.substr(3)), {}});
            paragrafoAberto = false;
        } else if (Comeca(linha, "#")) {
            falha("título de nível não previsto: " + linha);
        } else if (d.blocos.empty()) {
            if (numero != 2) falha("texto fora de um item");
            d.subtitulo = linha;
        } else if (CampoDocumento* e = entrada_atual()) {
            if (e->valor.empty())
                e->valor = linha;
            else
                e->valor += (paragrafoAberto ? " " : kSeparadorParagrafos) + linha;
            paragrafoAberto = true;
        } else {
            falha("texto fora de um item (\"### \")");
        }
    }
    fecha_entrada();
    if (d.titulo.empty()) falha("texto sem título");
    // A section with no entries fails. This message carries no line number because the check runs
    // after the whole text is read.
    for (const auto& b : d.blocos)
        if (b.campos.empty()) throw ErroTexto(nome + ": a seção \"" + b.titulo + "\" não tem itens");
    return d;
}

}  // namespace zot::documentos
