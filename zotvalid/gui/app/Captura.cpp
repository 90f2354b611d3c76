#include "gui/app/Captura.h"

#include "gui/app/InteracaoQt.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/layouts/FormProgressoValidacao.h"
#include "gui/layouts/FormSobre.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaTipos.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace zot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTipoNorva = "NORVA004$CTB";

bool Grava(QWidget& janela, const fs::path& arquivo) {
    QApplication::processEvents();
    const bool ok = janela.grab().save(QString::fromStdString(arquivo.string()), "PNG");
    std::fprintf(stderr, "captura: %s %s\n", arquivo.c_str(), ok ? "gravada" : "NÃO gravada");
    return ok;
}

// The user of the capture: says Yes, chooses the NORVA file and grabs the
// progress window once the run advances.
class InteracaoCaptura : public InteracaoQt {
public:
    InteracaoCaptura(fs::path pasta, fs::path norva) : pasta_(std::move(pasta)), norva_(std::move(norva)) {}

    void MostraMensagem(const std::string& texto) override { std::fprintf(stderr, "mensagem: %s\n", texto.c_str()); }
    bool Pergunta(const std::string& texto) override {
        std::fprintf(stderr, "pergunta: %s [Sim]\n", texto.c_str());
        return true;
    }
    std::vector<fs::path> EscolheArquivos(const std::string&, const std::string&, bool) override { return {norva_}; }
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        InteracaoQt::MostraProgressoValidacao(p);
        // Some way into the example's 91 lines, so that the bar shows its advance.
        if (p.tipo == EtapaProgresso::Avanca && p.numero >= 40 && !gravado_ && Progresso()) {
            gravado_ = true;
            Grava(*Progresso(), pasta_ / "progresso.png");
        }
    }

private:
    fs::path pasta_;
    fs::path norva_;
    bool gravado_ = false;
};

}  // namespace

std::optional<CenarioCaptura> CenarioCaptura::DoAmbiente() {
    const char* pasta = std::getenv("ZOT_CAPTURA");
    if (!pasta || !*pasta) return std::nullopt;
    CenarioCaptura c;
    c.pasta_ = pasta;
    if (const char* norva = std::getenv("ZOT_CAPTURA_NORVA")) c.norva_ = fs::absolute(norva);
    return c;
}

std::unique_ptr<InteracaoQt> CenarioCaptura::CriaInteracao() const {
    return std::make_unique<InteracaoCaptura>(pasta_, norva_);
}

int CenarioCaptura::Executa(ProgramaJanelas& programa) const {
    std::error_code erro;
    fs::create_directories(pasta_, erro);
    JanelaValidacao& janela = programa.Janela();
    bool ok = true;

    if (!janela.Tipos()->Seleciona(kTipoNorva)) {
        std::fprintf(stderr, "captura: tipo %s não encontrado\n", kTipoNorva);
        return 2;
    }
    ok = Grava(janela, pasta_ / "tipos.png") && ok;

    janela.Tipos()->BotaoAvancar()->click();
    janela.Arquivos()->BotaoTabelas()->click();
    ok = Grava(janela, pasta_ / "arquivos.png") && ok;

    janela.Arquivos()->BotaoValidar()->click();
    ok = Grava(janela, pasta_ / "resumo.png") && ok;

    {
        TFormSobre sobre(&janela);
        sobre.show();
        ok = Grava(sobre, pasta_ / "sobre.png") && ok;
    }
    janela.close();
    return ok && fs::exists(pasta_ / "progresso.png") ? 0 : 2;
}

}  // namespace zot
