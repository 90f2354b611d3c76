/*
 * Edits a company's identification over `EdicaoIdentificacao`, whose record is the only truth:
 * widgets are redrawn from it, never read back later. Every user change first calls `Altera` to
 * start an edit, then hands the value to the edition, then runs `DesenhaEstado` to recompute
 * enabling and visibility. Free texts are handed over on each keystroke; the CNPJ, CPF and
 * event-date fields only when their editor is finished, through `Termina`, which may refuse and
 * then redraws the stored value. `Salva` finishes those fields first and then asks the edition to
 * save. `editores_` maps each field to its widget and is filled by `NovoEditor` and for the two
 * combos.
 */
#include "gui/identification/FormIdentificacaoEmpresa.h"

#include "app/Interacao.h"
#include "common/Maiusculas.h"
#include "common/SiglasUF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zot {

namespace {

// Names go upper case as they are typed, accents included.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Each change is rewritten in upper case and always accepted, so no keystroke is refused.
    State validate(QString& texto, int&) const override {
        texto = QString::fromStdString(MaiusculasComAcentos(texto.toStdString()));
        return Acceptable;
    }
};

// A CNPJ/CPF as typed: digits, letters (upper-cased) in the first twelve
// positions only, and the punctuation of the printed forms. Every partial
// value is acceptable: the record checks the finished one.
class ValidadorCnpj : public QValidator {
public:
    ValidadorCnpj(int posicoes, bool letras, QObject* pai) : QValidator(pai), posicoes_(posicoes), letras_(letras) {}
    // Only non-punctuation characters are counted, and letters are allowed while fewer than 12
    // have been counted. With 14 positions and letters, "AB.CDE" passes but a letter as the 13th
    // counted character is refused. With 11 and no letters, a 12th digit returns Invalid and Qt
    // drops the keystroke.
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        int posicao = 0;
        for (QChar c : texto) {
            if (c == '.' || c == '/' || c == '-') continue;
            const bool letra = c >= 'A' && c <= 'Z';
            if (!(c >= '0' && c <= '9') && !(letra && letras_ && posicao < 12)) return Invalid;
            if (++posicao > posicoes_) return Invalid;
        }
        return Acceptable;
    }

private:
    int posicoes_;
    bool letras_;
};

// The fields whose value goes to the edition only when the editor is finished: the two CNPJ
// editors, the two CPF editors and the event date.
bool EhCnpjCpf(CampoIdentificacao c) {
    return c == CampoIdentificacao::CNPJ || c == CampoIdentificacao::QUALTO_CnpjSucessora ||
           c == CampoIdentificacao::Contato_Cpf || c == CampoIdentificacao::Tecnico_Cpf ||
           c == CampoIdentificacao::QUALTO_DataEvento;
}

QString Texto(const std::string& s) { return QString::fromStdString(s); }

// The responsible person's and the technician's editors: a company's only.
const std::vector<CampoIdentificacao> kCamposEmpresa = {
    CampoIdentificacao::Contato_Nome, CampoIdentificacao::Contato_Cpf,  CampoIdentificacao::Contato_Telefones,
    CampoIdentificacao::Tecnico_Nome, CampoIdentificacao::Tecnico_Cpf, CampoIdentificacao::Tecnico_Telefones};

}  // namespace

TFormIdentificacaoEmpresa::TFormIdentificacaoEmpresa(EdicaoIdentificacao& edicao, Interacao& ui,
                                                     std::function<bool(const std::string&)> verificaCompatibilidade,
                                                     QWidget* pai)
    : QDialog(pai), edicao_(edicao), ui_(ui), verificaCompatibilidade_(std::move(verificaCompatibilidade)) {
    setWindowTitle("Empresa/Estabelecimento");
    setObjectName("FormIdentificacao");

    // The contributor.
    auto* grupoContribuinte =
        new QGroupBox("Identificação do Contribuinte (Empresa/Estabelecimento/Pessoa Física)", this);
    auto* contribuinte = new QFormLayout(grupoContribuinte);
    auto* cnpj = NovoEditor(CampoIdentificacao::CNPJ, grupoContribuinte);
    cnpj->setMaximumWidth(180);
    contribuinte->addRow("CNPJ/CPF", cnpj);
    contribuinte->addRow("Razão Social/Nome", NovoEditor(CampoIdentificacao::Nome, grupoContribuinte));
    uf_ = new QComboBox(grupoContribuinte);
    // The blank first item stands for no UF, and `DesenhaOpcoes` falls back to it when the stored
    // UF is not in the list.
    uf_->addItem(QString());
    for (auto sigla : kSiglasUF) uf_->addItem(QString::fromUtf8(sigla.data(), static_cast<int>(sigla.size())));
    uf_->setMaximumWidth(80);
    // The combos share `editores_` with the line edits; loops over the map skip them through
    // `qobject_cast`.
    editores_[CampoIdentificacao::UF] = uf_;
    contribuinte->addRow("UF", uf_);
    contribuinte->addRow("Nome do Responsável ou Preposto",
                         NovoEditor(CampoIdentificacao::Contato_Nome, grupoContribuinte));
    auto* linhaContato = new QHBoxLayout;
    linhaContato->addWidget(NovoEditor(CampoIdentificacao::Contato_Cpf, grupoContribuinte));
    linhaContato->addWidget(new QLabel("Telefone(s)", grupoContribuinte));
    linhaContato->addWidget(NovoEditor(CampoIdentificacao::Contato_Telefones, grupoContribuinte), 1);
    contribuinte->addRow("CPF", linhaContato);

    // The technician.
    auto* grupoTecnico = new QGroupBox("Responsável Técnico pela Geração do(s) Arquivo(s)", this);
    auto* tecnico = new QFormLayout(grupoTecnico);
    tecnico->addRow("Nome do Responsável  Técnico", NovoEditor(CampoIdentificacao::Tecnico_Nome, grupoTecnico));
    auto* linhaTecnico = new QHBoxLayout;
    linhaTecnico->addWidget(NovoEditor(CampoIdentificacao::Tecnico_Cpf, grupoTecnico));
    linhaTecnico->addWidget(new QLabel("Telefone(s)", grupoTecnico));
    linhaTecnico->addWidget(NovoEditor(CampoIdentificacao::Tecnico_Telefones, grupoTecnico), 1);
    tecnico->addRow("CPF", linhaTecnico);

    // The QUALTO data and the succession box.
    grupoQualto_ =
        new QGroupBox("Informações exclusivas para transmissão de arquivos de notas fiscais (QUALTO)", this);
    auto* qualto = new QVBoxLayout(grupoQualto_);
    variasIE_ = new QCheckBox("O ESTABELECIMENTO identificado pelo CNPJ acima possui mais de uma Inscrição "
                              "Estadual com movimentação",
                              grupoQualto_);
    estabIndustrial_ = new QCheckBox(
        "O ESTABELECIMENTO identificado pelo CNPJ acima é Industrial ou Equiparado", grupoQualto_);
    sucedida_ = new QCheckBox(
        "O ESTABELECIMENTO identificado pelo CNPJ acima foi sucedido por outra empresa ou é FAPI", grupoQualto_);
    qualto->addWidget(variasIE_);
    qualto->addWidget(estabIndustrial_);
    qualto->addWidget(sucedida_);
    caixaSucessao_ = new QWidget(grupoQualto_);
    auto* sucessao = new QHBoxLayout(caixaSucessao_);
    sucessao->setContentsMargins(0, 0, 0, 0);
    sucessao->addWidget(new QLabel("CNPJ da Sucessora/Adm. FAPI", caixaSucessao_));
    sucessao->addWidget(NovoEditor(CampoIdentificacao::QUALTO_CnpjSucessora, caixaSucessao_));
    sucessao->addWidget(new QLabel("Data do Evento", caixaSucessao_));
    sucessao->addWidget(NovoEditor(CampoIdentificacao::QUALTO_DataEvento, caixaSucessao_));
    sucessao->addWidget(new QLabel("Tipo de Evento", caixaSucessao_));
    situacao_ = new QComboBox(caixaSucessao_);
    situacao_->addItem(QString());
    for (const char* texto : kTextosSituacao) situacao_->addItem(QString::fromUtf8(texto));
    editores_[CampoIdentificacao::QUALTO_Ind_Situacao] = situacao_;
    sucessao->addWidget(situacao_, 1);
    qualto->addWidget(caixaSucessao_);

    // Save and cancel.
    salvar_ = new QPushButton("Salvar", this);
    cancelar_ = new QPushButton("Cancelar", this);
    // With auto-default off, Enter in an editor does not press Salvar or Cancelar.
    salvar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(salvar_);
    botoes->addWidget(cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupoContribuinte);
    layout->addWidget(grupoTecnico);
    layout->addWidget(grupoQualto_);
    layout->addLayout(botoes);
    // A fixed size lets the dialog shrink and grow as the succession box is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The CNPJ/CPF and date editors act when finished; the texts at once.
    for (auto [campo, editor] : editores_) {
        auto* linha = qobject_cast<QLineEdit*>(editor);
        if (!linha) continue;
        connect(linha, &QLineEdit::textEdited, this, [this, campo](const QString& texto) {
            Altera();
            if (!EhCnpjCpf(campo)) edicao_.DefineTexto(campo, texto.toStdString());
            DesenhaEstado();
        });
        if (EhCnpjCpf(campo)) connect(linha, &QLineEdit::editingFinished, this, [this, campo] { Termina(campo); });
    }
    // `activated` comes only from the user, not from `setCurrentIndex` in `DesenhaOpcoes`, so a
    // redraw does not feed back into the edition.
    connect(uf_, &QComboBox::activated, this, [this] {
        Altera();
        edicao_.DefineTexto(CampoIdentificacao::UF, uf_->currentText().toStdString());
        DesenhaEstado();
    });
    connect(situacao_, &QComboBox::activated, this, [this] {
        Altera();
        edicao_.DefineSituacao(situacao_->currentText().toStdString());
        DesenhaEstado();
    });
    // `clicked`, unlike `toggled`, is not emitted by `setChecked` in `DesenhaOpcoes`, so redrawing
    // the boxes does not call the setters again.
    connect(variasIE_, &QCheckBox::clicked, this, [this](bool marcada) {
        Altera();
        edicao_.DefineVariasIE(marcada);
        DesenhaEstado();
    });
    connect(estabIndustrial_, &QCheckBox::clicked, this, [this](bool marcada) {
        Altera();
        edicao_.DefineEstabIndustrial(marcada);
        DesenhaEstado();
    });
    connect(sucedida_, &QCheckBox::clicked, this, [this](bool marcada) {
        Altera();
        edicao_.DefineSucedida(marcada);
        DesenhaEstado();
    });
    connect(salvar_, &QPushButton::clicked, this, &TFormIdentificacaoEmpresa::Salva);
    connect(cancelar_, &QPushButton::clicked, this, &TFormIdentificacaoEmpresa::Cancela);

    Desenha();
}

// The CNPJ forms allow 18 characters, 14 positions plus the four marks of "00.000.000/0000-00".
// The CPF forms allow 14, 11 plus three marks. The date mask takes digits with '_' as the blank.
QLineEdit* TFormIdentificacaoEmpresa::NovoEditor(CampoIdentificacao campo, QWidget* pai) {
    auto* editor = new QLineEdit(pai);
    switch (campo) {
        case CampoIdentificacao::CNPJ:
        case CampoIdentificacao::QUALTO_CnpjSucessora:
            editor->setValidator(new ValidadorCnpj(14, true, editor));
            editor->setMaxLength(18);
            editor->setMinimumWidth(150);
            break;
        case CampoIdentificacao::Contato_Cpf:
        case CampoIdentificacao::Tecnico_Cpf:
            editor->setValidator(new ValidadorCnpj(11, false, editor));
            editor->setMaxLength(14);
            editor->setMaximumWidth(130);
            break;
        case CampoIdentificacao::QUALTO_DataEvento:
            editor->setInputMask("99/99/9999;_");
            editor->setMaximumWidth(100);
            break;
        case CampoIdentificacao::Nome: editor->setMaxLength(60); break;
        case CampoIdentificacao::Contato_Nome:
        case CampoIdentificacao::Tecnico_Nome: editor->setMaxLength(50); break;
        default: editor->setMaxLength(30); break;
    }
    // Name fields get the upper-case validator on top of their length from the switch.
    if (campo == CampoIdentificacao::Nome || campo == CampoIdentificacao::Contato_Nome ||
        campo == CampoIdentificacao::Tecnico_Nome)
        editor->setValidator(new ValidadorMaiusculas(editor));
    editores_[campo] = editor;
    return editor;
}

void TFormIdentificacaoEmpresa::Altera() {
    // A warning from starting the edit is shown, but the change still proceeds.
    const std::string aviso = edicao_.IniciaAlteracao();
    if (!aviso.empty()) ui_.MostraMensagem(aviso);
}

bool TFormIdentificacaoEmpresa::Termina(CampoIdentificacao campo) {
    // A message box taking the focus finishes the editor again: once is enough.
    if (terminando_) return true;
    terminando_ = true;
    // Only called for line-edit fields; the two CPF fields fall to `DefineCpf`, which is told
    // which one it is.
    const std::string texto = qobject_cast<QLineEdit*>(Editor(campo))->text().toStdString();
    Resultado r = Resultado::Sucesso();
    switch (campo) {
        case CampoIdentificacao::CNPJ: r = edicao_.DefineCnpj(texto); break;
        case CampoIdentificacao::QUALTO_CnpjSucessora: r = edicao_.DefineCnpjSucessora(texto); break;
        case CampoIdentificacao::QUALTO_DataEvento: r = edicao_.DefineDataEvento(texto); break;
        default: r = edicao_.DefineCpf(campo, texto); break;
    }
    if (!r) ui_.MostraMensagem(r.mensagem());
    // The record's value, refused or not; a person empties the company's fields.
    DesenhaTextos(campo == CampoIdentificacao::CNPJ ? kCamposEmpresa : std::vector<CampoIdentificacao>{});
    // Redrawing the field itself replaces what was typed by the stored form of the value.
    DesenhaTextos({campo});
    // UF and the check boxes may change with the CNPJ, so they are redrawn from the record too.
    if (campo == CampoIdentificacao::CNPJ) DesenhaOpcoes();
    DesenhaEstado();
    terminando_ = false;
    // The result lets `TerminaTodos` stop at the first refusal.
    return r.ok();
}

bool TFormIdentificacaoEmpresa::TerminaTodos() {
    // Disabled or hidden editors, such as the succession fields while their box is hidden, are not
    // finished. The first refusal gets the focus and stops the save.
    for (auto campo : {CampoIdentificacao::CNPJ, CampoIdentificacao::Contato_Cpf, CampoIdentificacao::Tecnico_Cpf,
                       CampoIdentificacao::QUALTO_CnpjSucessora, CampoIdentificacao::QUALTO_DataEvento})
        if (Editor(campo)->isEnabled() && Editor(campo)->isVisibleTo(this) && !Termina(campo)) {
            Editor(campo)->setFocus();
            return false;
        }
    return true;
}

void TFormIdentificacaoEmpresa::Salva() {
    if (!TerminaTodos()) return;
    const auto recusa = edicao_.Salva(verificaCompatibilidade_);
    // Redrawn whether or not the save succeeded, so the widgets show the record as the edition now
    // holds it.
    Desenha();
    if (!recusa) {
        accept();
        return;
    }
    // A refusal may name a field to focus, a message, or both.
    if (recusa->campo != CampoIdentificacao::Nenhum) Editor(recusa->campo)->setFocus();
    if (!recusa->mensagem.empty()) ui_.MostraMensagem(recusa->mensagem);
}

void TFormIdentificacaoEmpresa::Cancela() {
    // The edit is discarded and the dialog closes through `QDialog::reject` directly, skipping the
    // `PodeFechar` check of `reject`.
    edicao_.Cancela();
    Desenha();
    QDialog::reject();
}

void TFormIdentificacaoEmpresa::reject() {
    // Esc and the title bar come here; while `PodeFechar` refuses, the message is shown and the
    // dialog stays open.
    if (auto r = edicao_.PodeFechar(); !r) {
        ui_.MostraMensagem(r.mensagem());
        return;
    }
    QDialog::reject();
}

void TFormIdentificacaoEmpresa::Desenha() {
    // The contact and technician texts come from `kCamposEmpresa`, and UF and the event type from
    // `DesenhaOpcoes`.
    DesenhaTextos({CampoIdentificacao::CNPJ, CampoIdentificacao::Nome, CampoIdentificacao::QUALTO_CnpjSucessora,
                   CampoIdentificacao::QUALTO_DataEvento});
    DesenhaTextos(kCamposEmpresa);
    DesenhaOpcoes();
    DesenhaEstado();
}

// `setText` emits neither `textEdited` nor `editingFinished`, so redrawing never hands values back
// to the edition.
void TFormIdentificacaoEmpresa::DesenhaTextos(const std::vector<CampoIdentificacao>& campos) {
    const Empresa& e = edicao_.Registro();
    for (auto campo : campos) {
        std::string valor;
        switch (campo) {
            case CampoIdentificacao::CNPJ: valor = e.CNPJ; break;
            case CampoIdentificacao::Nome: valor = e.Nome; break;
            case CampoIdentificacao::Contato_Nome: valor = e.Contato_Nome; break;
            case CampoIdentificacao::Contato_Cpf: valor = e.Contato_Cpf; break;
            case CampoIdentificacao::Contato_Telefones: valor = e.Contato_Telefones; break;
            case CampoIdentificacao::Tecnico_Nome: valor = e.Tecnico_Nome; break;
            case CampoIdentificacao::Tecnico_Cpf: valor = e.Tecnico_Cpf; break;
            case CampoIdentificacao::Tecnico_Telefones: valor = e.Tecnico_Telefones; break;
            case CampoIdentificacao::QUALTO_CnpjSucessora: valor = e.QUALTO_CnpjSucessora; break;
            case CampoIdentificacao::QUALTO_DataEvento: valor = TextoData(e.QUALTO_DataEvento); break;
            // UF and the event type have no line edit and are skipped here.
            default: continue;
        }
        auto* editor = qobject_cast<QLineEdit*>(Editor(campo));
        editor->setText(Texto(valor));
        // An empty date is typed from its first position.
        if (valor.empty()) editor->setCursorPosition(0);
    }
}

void TFormIdentificacaoEmpresa::DesenhaOpcoes() {
    const Empresa& e = edicao_.Registro();
    // A value not in the list gives -1, which becomes 0, the blank item.
    uf_->setCurrentIndex(std::max(0, uf_->findText(Texto(e.UF))));
    situacao_->setCurrentIndex(std::max(0, situacao_->findText(Texto(TextoSituacao(e.QUALTO_Ind_Situacao)))));
    variasIE_->setChecked(e.Varias_IE);
    estabIndustrial_->setChecked(e.QUALTO_EstabIndustrial);
    sucedida_->setChecked(e.QUALTO_Sucedida);
}

void TFormIdentificacaoEmpresa::DesenhaEstado() {
    const bool empresa = edicao_.CamposEmpresaHabilitados();
    // These and the QUALTO group follow one flag, which `CamposEmpresaHabilitados` gives.
    for (auto campo : kCamposEmpresa) Editor(campo)->setEnabled(empresa);
    grupoQualto_->setEnabled(empresa);
    // After files were added these may no longer change.
    const bool completa = edicao_.EdicaoCompleta();
    for (QWidget* w : {Editor(CampoIdentificacao::CNPJ), Editor(CampoIdentificacao::Nome), static_cast<QWidget*>(uf_),
                       static_cast<QWidget*>(variasIE_)})
        w->setEnabled(completa);
    caixaSucessao_->setVisible(edicao_.SucessaoVisivel());
    // Both buttons work only while an edit is open.
    salvar_->setEnabled(edicao_.Editando());
    cancelar_->setEnabled(edicao_.Editando());
}

}  // namespace zot
