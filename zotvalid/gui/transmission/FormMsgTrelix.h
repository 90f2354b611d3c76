#pragma once
// The message window "Transmitir via Internet" (`TFormMsgTrelix`), shown
// when the transmission program cannot be found: where to get it (the link
// opens in the browser), how the sent files are kept, and how the stand-in
// is installed on this system.
#include "transmission/ProgramaTrelix.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zot {

class FormMsgTrelix : public QDialog {
    Q_OBJECT
public:
    explicit FormMsgTrelix(const InstalacaoTrelix& instalacao, QWidget* pai = nullptr);

    // The text as read, without its stresses.
    QString Texto() const;
    QLabel* Link() const { return link_; }
    QPushButton* BotaoOk() const { return ok_; }

private:
    std::vector<QLabel*> paragrafos_;
    QLabel* link_;
    QPushButton* ok_;
};

}  // namespace zot
