#pragma once
// The steps that the window tests of validation, saving and transmission
// share on the NTX15$DOCFIS example: its tables and January 2023 added
// through the windows, each dialog answered by a script.
#include "InteracaoTeste.h"
#include "gui/workflow/JanelaAdicionaArquivos.h"
#include "gui/workflow/JanelaPeriodo.h"
#include "gui/workflow/JanelaValidacao.h"
#include "gui/workflow/PaginaArquivos.h"
#include "gui/workflow/PaginaTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <set>
#include <string>

namespace zot::teste {

inline const std::filesystem::path kDocfis = std::filesystem::path(ZOT_EXEMPLOS) / "2-ntx15-documentos-fiscais/limpo";

inline JanelaAdicionaArquivos& Adiciona(QDialog& d) { return static_cast<JanelaAdicionaArquivos&>(d); }

// The period dialog given January 2023.
inline void EscolheJaneiro(QDialog& p) {
    auto& periodo = static_cast<JanelaPeriodo&>(p);
    periodo.Ano()->setCurrentIndex(periodo.Ano()->findText("2023"));
    emit periodo.Ano()->activated(periodo.Ano()->currentIndex());
    periodo.Mes()->setCurrentIndex(periodo.Mes()->findText("Janeiro"));
    emit periodo.Mes()->activated(periodo.Mes()->currentIndex());
    QTest::mouseClick(periodo.BotaoOk(), Qt::LeftButton);
}

// A file given to a line of the add-files dialog through its button; the
// automatic identification finds the others of the folder.
inline void EscolheArquivo(InteracaoTeste& ui, JanelaAdicionaArquivos& d, const char* registro,
                           const std::filesystem::path& arquivo) {
    ui.arquivos = {{arquivo}};
    QTest::mouseClick(d.BotaoArquivo(*d.Linha(registro)), Qt::LeftButton);
}

// The example's tables, then January 2023 with its files or without
// movement, with the type already chosen. False when a dialog the script
// expected did not open.
inline bool AdicionaTabelasEJaneiro(InteracaoTeste& ui, JanelaValidacao& janela, bool semMovimento = false) {
    ui.roteiros.push_back([&ui](QDialog& d) {
        EscolheArquivo(ui, Adiciona(d), "NTX15$PART", kDocfis / "tabelas/participantes.txt");
        QTest::mouseClick(Adiciona(d).BotaoOk(), Qt::LeftButton);
    });
    QTest::mouseClick(janela.Arquivos()->BotaoTabelas(), Qt::LeftButton);
    ui.roteiros.push_back([&ui, semMovimento](QDialog& janelaArquivos) {
        JanelaAdicionaArquivos& d = Adiciona(janelaArquivos);
        ui.roteiros.push_front(EscolheJaneiro);
        QTest::mouseClick(d.BotaoPeriodo(), Qt::LeftButton);
        if (semMovimento)
            d.SemMovimento()->click();
        else
            EscolheArquivo(ui, d, "NTX15$NFCB", kDocfis / "202301/documentos.txt");
        QTest::mouseClick(d.BotaoOk(), Qt::LeftButton);
    });
    QTest::mouseClick(janela.Arquivos()->BotaoPeriodo(), Qt::LeftButton);
    return ui.roteiros.empty();
}

// The type NTX15$DOCFIS chosen, then its tables and January 2023.
inline bool AdicionaJaneiroDocfis(InteracaoTeste& ui, JanelaValidacao& janela, bool semMovimento = false) {
    if (!janela.Tipos()->Seleciona("NTX15$DOCFIS")) return false;
    QTest::mouseClick(janela.Tipos()->BotaoAvancar(), Qt::LeftButton);
    return AdicionaTabelasEJaneiro(ui, janela, semMovimento);
}

inline std::set<std::string> NomesEm(const std::filesystem::path& pasta) {
    std::set<std::string> nomes;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator(pasta, erro)) nomes.insert(e.path().filename().string());
    return nomes;
}

}  // namespace zot::teste
