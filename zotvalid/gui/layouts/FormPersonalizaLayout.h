#pragma once
// The layout window "Leiaute do(s) arquivo(s)", drawn from
// `TFormPersonalizaLayout`: the record type, the layout chooser with its
// buttons, the field grid (bands "Identificação", "Posição", "Decimais")
// with its buttons, and the preview of the file: a character ruler over the
// raw lines, marking the chosen field, and the grid of the lines cut by the
// layout. OK closes it as confirmed once the state took it.
//
// Two ways in: the add-files dialog's layout button (`AjustaLeiauteArquivo`)
// and the findings viewer with a list of lines (`MostraRegistros`).
#include "layouts/UnitPersonalizaLayout.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;

namespace zot {

class CabecalhoBandas;
class InteracaoQt;

class FormPersonalizaLayout : public QDialog {
    Q_OBJECT
public:
    // The state is set up by the caller before the window is built.
    FormPersonalizaLayout(TFormPersonalizaLayout& form, InteracaoQt& ui, QWidget* pai = nullptr);

    TFormPersonalizaLayout& Estado() { return form_; }
    QLineEdit* TipoArquivo() const { return tipoArquivo_; }
    QWidget* PainelCampos() const { return painelCampos_; }
    QComboBox* EscolhaLeiaute() const { return escolha_; }
    QPushButton* BotaoNovoLeiaute() const { return novo_; }
    QPushButton* BotaoSalvarLeiaute() const { return salvarLeiaute_; }
    QPushButton* BotaoCancelarLeiaute() const { return cancelarLeiaute_; }
    QTableWidget* GradeCampos() const { return campos_; }
    CabecalhoBandas* BandasCampos() const { return bandasCampos_; }
    QPushButton* BotaoIncluir() const { return incluir_; }
    QPushButton* BotaoExcluir() const { return excluir_; }
    QPushButton* BotaoSalvarCampo() const { return salvarCampo_; }
    QPushButton* BotaoCancelarCampo() const { return cancelarCampo_; }
    QPlainTextEdit* LinhasBrutas() const { return brutas_; }
    QTableWidget* GradeVisualizacao() const { return previa_; }
    CabecalhoBandas* BandasVisualizacao() const { return bandasPrevia_; }
    QPushButton* BotaoOk() const { return ok_; }
    QPushButton* BotaoFechar() const { return fechar_; }

    // Types a value into a cell of the field grid, as its editor does.
    void EditaCelula(int linha, int coluna, const QString& texto);

private:
    void Desenha();
    void DesenhaCampos();
    void DesenhaVisualizacao();
    void DesenhaRegua();
    void SegueCampo();
    void CelulaEditada(QTableWidgetItem* item);
    void SalvaLeiaute();

    TFormPersonalizaLayout& form_;
    InteracaoQt& ui_;
    bool desenhando_ = false;
    int margemRegua_ = 0;  // characters of the line numbers before the raw lines

    QLineEdit* tipoArquivo_;
    QWidget* painelCampos_;
    QComboBox* escolha_;
    QPushButton* novo_;
    QPushButton* salvarLeiaute_;
    QPushButton* cancelarLeiaute_;
    QTableWidget* campos_;
    CabecalhoBandas* bandasCampos_;
    QPushButton* incluir_;
    QPushButton* excluir_;
    QPushButton* salvarCampo_;
    QPushButton* cancelarCampo_;
    QPlainTextEdit* brutas_;
    QTableWidget* previa_;
    CabecalhoBandas* bandasPrevia_;
    QPushButton* ok_;
    QPushButton* fechar_;
};

// The layout button of a line of the add-files dialog: the window in mode
// "2" on the record type, its chosen file and its layout. What OK handed
// back, or nothing when the window was closed.
struct LeiauteEscolhido {
    std::string nome;
    std::int32_t tamanhoLinha = 0;
    std::int32_t posicaoData = 0;
};
std::optional<LeiauteEscolhido> AjustaLeiauteArquivo(InteracaoQt& ui, Transacao& regras, Transacao& leiautes,
                                                     const std::string& idRegistro,
                                                     const std::filesystem::path& arquivo,
                                                     const std::string& leiaute, QWidget* pai);

// The findings viewer's full records: the window on the lines `linhas` of
// `arquivo`, cut by the layout of the record type. `modo` is the validation
// kind ('2', '9' fixed width, '8' delimited with `separadorCSV`, '1'
// NORVA); `leiaute` the layout's name, or in mode '1' the NORVA record
// identifier (the file's record type + "$" + the record code).
void MostraRegistros(InteracaoQt& ui, Transacao& regras, Transacao& leiautes, char modo,
                     const std::string& idRegistro, const std::string& leiaute, const std::filesystem::path& arquivo,
                     const std::set<std::int64_t>& linhas, const std::string& separadorCSV, QWidget* pai);

}  // namespace zot
