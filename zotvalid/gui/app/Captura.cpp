#include "gui/app/Captura.h"

#include "gui/app/InteracaoQt.h"
#include "gui/app/ProgramaJanelas.h"
#include "gui/identification/FormIdentificacaoEmpresa.h"
#include "gui/layouts/FormProgressoValidacao.h"
#include "gui/layouts/FormSobre.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaTipos.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace zot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTipoNorva = "NORVA004$CTB";

// The company of the example NORVA file, with its responsible people and a
// succession, so that the identification window shows every editor.
Empresa EmpresaDoExemplo() {
    Empresa e;
    e.CNPJ = "12345678000195";
    e.Nome = "PAPELARIA BOA ESPERANÇA LTDA";
    e.UF = "RS";
    e.Contato_Nome = "FERNANDA PEREIRA FERREIRA";
    e.Contato_Cpf = "74749616524";
    e.Contato_Telefones = "(61) 3344-5566";
    e.Tecnico_Nome = "JOSÉ CARLOS ANDRADE";
    e.Tecnico_Cpf = "52998224725";
    e.Tecnico_Telefones = "(11) 3222-1000";
    e.QUALTO_EstabIndustrial = true;
    e.QUALTO_Sucedida = true;
    e.QUALTO_CnpjSucessora = "11444777000161";
    e.QUALTO_DataEvento = std::chrono::year{2013} / 12 / 31;
    e.QUALTO_Ind_Situacao = "03";
    return e;
}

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
    // The identification window is grabbed as it opens and closed unchanged.
    int ExecutaDialogo(QDialog& dialogo) override {
        if (!qobject_cast<TFormIdentificacaoEmpresa*>(&dialogo)) return InteracaoQt::ExecutaDialogo(dialogo);
        QTimer::singleShot(0, &dialogo, [this, &dialogo] {
            Grava(dialogo, pasta_ / "identificacao.png");
            dialogo.reject();
        });
        return dialogo.exec();
    }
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

    programa.Form().empresa() = EmpresaDoExemplo();
    janela.Atualiza();
    janela.BotaoEditar()->click();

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
    return ok && fs::exists(pasta_ / "progresso.png") && fs::exists(pasta_ / "identificacao.png") ? 0 : 2;
}

}  // namespace zot
