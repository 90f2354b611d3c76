#pragma once
// The Qt interaction of the window tests: answers from a script, runs a
// script on each dialog the program opens, and clicks the progress window's
// "Cancelar" at the first progress calls of a run, as many times as asked.
#include "gui/app/InteracaoQt.h"
#include "gui/identification/FormIdentificacaoEmpresa.h"
#include "gui/layouts/FormProgressoValidacao.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace zot::teste {

class InteracaoTeste : public InteracaoQt {
public:
    std::vector<std::string> mensagens;
    std::vector<std::string> perguntas;
    std::deque<bool> respostas;
    std::deque<std::vector<std::filesystem::path>> arquivos;
    // The answers of the save chooser (an empty path gives up), and what it
    // was asked: the title and the suggested file.
    std::deque<std::filesystem::path> salvarComo;
    std::vector<std::pair<std::string, std::filesystem::path>> pedidosSalvar;
    // The folders the folder choosers give (none: cancelled), and where each
    // was asked to start.
    std::deque<std::filesystem::path> pastas;
    std::vector<std::filesystem::path> pastasIniciais;
    // One script per dialog, in order; it runs once the dialog is shown and
    // should close it. A dialog without a script, or left open, is rejected.
    std::deque<std::function<void(QDialog&)>> roteiros;
    int dialogosSemRoteiro = 0;
    int cliquesCancelar = 0;
    // What the progress window was like while shown.
    bool progressoNoTopo = false;
    bool progressoModal = true;
    QString tituloProgresso;
    QString grupoProgresso;
    bool progressoComAvisos = true;
    // Whether a modal dialog open at the time (the one that started the
    // job) left the window's "Cancelar" within the user's reach.
    bool progressoAcessivel = true;

    void MostraMensagem(const std::string& texto) override { mensagens.push_back(texto); }
    bool Pergunta(const std::string& texto) override {
        perguntas.push_back(texto);
        if (respostas.empty()) return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    std::vector<std::filesystem::path> EscolheArquivos(const std::string&, const std::string&, bool) override {
        if (arquivos.empty()) return {};
        auto r = arquivos.front();
        arquivos.pop_front();
        return r;
    }
    std::optional<std::filesystem::path> EscolheArquivoSalvar(const std::string& titulo,
                                                              const std::filesystem::path& sugerido,
                                                              const std::string&) override {
        pedidosSalvar.emplace_back(titulo, sugerido);
        if (salvarComo.empty() || salvarComo.front().empty()) {
            if (!salvarComo.empty()) salvarComo.pop_front();
            return std::nullopt;
        }
        auto r = salvarComo.front();
        salvarComo.pop_front();
        return r;
    }
    std::optional<std::filesystem::path> EscolhePasta(const std::string& titulo) override {
        return EscolhePastaEm(titulo, {});
    }
    std::optional<std::filesystem::path> EscolhePastaEm(const std::string&,
                                                        const std::filesystem::path& inicial) override {
        pastasIniciais.push_back(inicial);
        if (pastas.empty()) return std::nullopt;
        auto r = pastas.front();
        pastas.pop_front();
        return r;
    }
    void MostraProgressoValidacao(const ProgressoValidacao& p) override {
        InteracaoQt::MostraProgressoValidacao(p);
        TFormProgressoValidacao* janela = Progresso();
        if (!janela) return;
        progressoNoTopo = janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        progressoModal = janela->isModal();
        tituloProgresso = janela->windowTitle();
        grupoProgresso = janela->TextoCampo("Grupo");
        progressoComAvisos = janela->CampoVisivel("Avisos / Erros");
        QWidget* modal = QApplication::activeModalWidget();
        progressoAcessivel = !modal;
        for (QWidget* w = janela; w && !progressoAcessivel; w = w->parentWidget()) progressoAcessivel = w == modal;
        if (p.tipo != EtapaProgresso::Cria && cliquesCancelar > 0 && !janela->Cancelado()) {
            --cliquesCancelar;
            QTest::mouseClick(janela->BotaoCancelar(), Qt::LeftButton);
        }
    }

    long Quantas(const std::vector<std::string>& textos, const std::string& texto) const {
        return std::count(textos.begin(), textos.end(), texto);
    }

    int ExecutaDialogo(QDialog& dialogo) override {
        if (roteiros.empty()) {
            ++dialogosSemRoteiro;
            return QDialog::Rejected;
        }
        auto roteiro = std::move(roteiros.front());
        roteiros.pop_front();
        QTimer::singleShot(0, &dialogo, [&dialogo, roteiro] {
            roteiro(dialogo);
            if (dialogo.isVisible()) dialogo.done(-1);
        });
        return dialogo.exec();
    }
};

// The identification window's editor of a field, as a line edit.
inline QLineEdit* EditorTexto(QDialog& dialogo, CampoIdentificacao campo) {
    return qobject_cast<QLineEdit*>(static_cast<TFormIdentificacaoEmpresa&>(dialogo).Editor(campo));
}

// Types a text key by key, accented letters too.
inline void Escreve(QWidget* editor, const QString& texto) {
    for (QChar c : texto) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into an editor key by key over what it held and finishes it with Enter.
inline void Digita(QLineEdit* editor, const QString& texto) {
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    Escreve(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

// A script for the identification window: the responsible person of a
// company, then "Salvar".
inline void PreencheResponsavelESalva(QDialog& dialogo) {
    Digita(EditorTexto(dialogo, CampoIdentificacao::Contato_Nome), "fernanda");
    Digita(EditorTexto(dialogo, CampoIdentificacao::Contato_Cpf), "529.982.247-25");
    QTest::mouseClick(static_cast<TFormIdentificacaoEmpresa&>(dialogo).BotaoSalvar(), Qt::LeftButton);
}

}  // namespace zot::teste
