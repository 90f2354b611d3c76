#pragma once
// The text of a PDF the program wrote, as pdftotext reads it back.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace zot::teste {

// As `pdftotext -layout` extracts it; each page ends with a form feed.
inline std::string TextoPdf(const std::filesystem::path& pdf) {
    const std::string comando = "pdftotext -layout '" + pdf.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> saida(popen(comando.c_str(), "r"), pclose);
    std::string texto;
    char bloco[4096];
    for (std::size_t n; saida && (n = std::fread(bloco, 1, sizeof bloco, saida.get())) > 0;) texto.append(bloco, n);
    return texto;
}

// The same with every run of blanks, line ends and page ends made one space
// between words, so that a sentence cut across lines reads whole.
inline std::string TextoPdfCorrido(const std::filesystem::path& pdf) {
    std::string texto;
    bool espaco = false;
    for (const char c : TextoPdf(pdf)) {
        if (c == ' ' || c == '\n' || c == '\f') {
            espaco = true;
            continue;
        }
        if (espaco && !texto.empty()) texto += ' ';
        espaco = false;
        texto += c;
    }
    return texto;
}

}  // namespace zot::teste
