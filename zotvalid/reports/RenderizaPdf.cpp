/*
 * Renders report documents into one PDF file through a QPdfWriter on a QFile, using the shared
 * drawing so the file matches the preview and the printer. GeraPdf refuses to run without a
 * QGuiApplication, which AmbienteRenderizacao creates for windowless callers on the offscreen
 * platform, only when none exists yet. While that application lives, platform notices are silenced
 * and only critical and fatal messages reach standard error.
 */
#include "reports/RenderizaPdf.h"

#include "common/ErroSistema.h"
#include "reports/DesenhaRelatorio.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace zot {

namespace {

// Passes the explicit length, so the conversion does not depend on a terminating zero.
QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

// The platform's notices (no runtime folder, no display) mean nothing to the
// command line's user; only failures get through, on standard error.
void SoFalhas(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

// Installs SoFalhas on construction and restores the previous handler on destruction, so the
// silencing lasts exactly as long as its owner.
struct SilenciaAvisos {
    SilenciaAvisos() : anterior(qInstallMessageHandler(SoFalhas)) {}
    ~SilenciaAvisos() { qInstallMessageHandler(anterior); }
    QtMessageHandler anterior;
};
}  // namespace

// Member order matters: silencio is built before the application, so its start-up notices are
// already filtered, and argc and argv are declared before aplicacao, so they outlive it.
struct AmbienteRenderizacao::Impl {
    SilenciaAvisos silencio;
    int argc = 3;
    char programa[9] = "zotvalid";
    char opcao[10] = "-platform";
    char plataforma[10] = "offscreen";
    char* argv[4] = {programa, opcao, plataforma, nullptr};
    QGuiApplication aplicacao{argc, argv};
};

AmbienteRenderizacao::AmbienteRenderizacao() {
    // When an application already exists, impl_ stays null and the destructor has nothing to undo.
    if (!QGuiApplication::instance()) impl_ = std::make_unique<Impl>();
}

AmbienteRenderizacao::~AmbienteRenderizacao() = default;

Resultado GeraPdf(const std::vector<DocumentoRelatorio>& documentos, const std::filesystem::path& arquivo) {
    const std::string nome = arquivo.string();
    if (!QGuiApplication::instance())
        return Resultado::Falha("Não foi possível gerar o relatório " + nome + ": a renderização não foi iniciada.");
    if (documentos.empty()) return Resultado::Falha("Nenhum relatório a gerar em " + nome + ".");
    QFile saida(Q(nome));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Resultado::Falha("Não foi possível criar o arquivo " + nome + ": " +
                                TextoErroSistema(std::error_code(errno, std::generic_category())));
    {
        // The block destroys the painter and the writer before the file is closed, so the file is
        // closed only after they stop using it.
        QPdfWriter escritor(&saida);
        escritor.setResolution(kResolucaoRelatorio);
        ConfiguraPaginaRelatorio(escritor);
        // The first document's title and version name the whole file.
        escritor.setTitle(Q(documentos.front().titulo));
        escritor.setCreator(Q("ZOT " + documentos.front().versao));

        QPainter pintor;
        if (!pintor.begin(&escritor))
            return Resultado::Falha("Não foi possível gerar o relatório " + nome + ".");
        DesenhaRelatorio(documentos, escritor, pintor);
        pintor.end();
    }
    saida.close();
    // Write errors are checked only after close, so a failed final write is reported instead of
    // success.
    if (saida.error() != QFileDevice::NoError)
        return Resultado::Falha("Não foi possível gravar o arquivo " + nome + ": " + saida.errorString().toStdString());
    return Resultado::Sucesso();
}

}  // namespace zot
