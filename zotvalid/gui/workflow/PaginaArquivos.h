#pragma once
// The second page of the main window: the file list of the chosen type as a
// tree, the two add buttons whose captions change with the kind, "Remover",
// "Voltar" and "Validar arquivo(s)" / "Prosseguir".
#include "workflow/UnitValidacao.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace zot {

class InteracaoQt;

class PaginaArquivos : public QWidget {
    Q_OBJECT
public:
    PaginaArquivos(TFormValidacao& form, InteracaoQt& ui, QWidget* pai = nullptr);

    void Atualiza();

    QTreeWidget* Arvore() const { return arvore_; }
    QPushButton* BotaoTabelas() const { return tabelas_; }
    QPushButton* BotaoPeriodo() const { return periodo_; }
    QPushButton* BotaoValidar() const { return validar_; }

signals:
    void Alterado();
    // "Validar arquivo(s)": the window runs the validation.
    void ValidacaoPedida();

private:
    void CarregaArvore();
    void Adiciona(bool segundoBotao);

    TFormValidacao& form_;
    InteracaoQt& ui_;
    QGroupBox* grupo_;
    QTreeWidget* arvore_;
    QPushButton* tabelas_;
    QPushButton* periodo_;
    QPushButton* remover_;
    QPushButton* voltar_;
    QPushButton* validar_;
    bool carregando_ = false;
};

}  // namespace zot
