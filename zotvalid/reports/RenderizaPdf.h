#pragma once
// Reports as PDF files, drawn by reports/DesenhaRelatorio. Needs a
// QGuiApplication (the offscreen platform serves).
#include "common/Resultado.h"
#include "delivery/DocumentoRelatorio.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace zot {

// The documents one after the other, each from a new page, in one file;
// the pages are numbered across the whole file.
// For a program without windows (the command line): while it lives there is
// a QGuiApplication on the offscreen platform, so nothing needs a display.
// Does nothing when the program already has one.
class AmbienteRenderizacao {
public:
    AmbienteRenderizacao();
    ~AmbienteRenderizacao();
    AmbienteRenderizacao(const AmbienteRenderizacao&) = delete;
    AmbienteRenderizacao& operator=(const AmbienteRenderizacao&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

Resultado GeraPdf(const std::vector<DocumentoRelatorio>& documentos, const std::filesystem::path& arquivo);

}  // namespace zot
