#pragma once
// The small dialog that asks for a code-signing tool's name and command.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace varnook {

class TfrmSignToolDetails : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSignToolDetails(QWidget *parent = nullptr);

    QLineEdit *edtSignToolName() const { return m_name; }
    QLineEdit *edtSignToolCmd() const { return m_command; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

private:
    QLineEdit *m_name;
    QLineEdit *m_command;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// Shows the dialog with the two texts filled in; on OK they hold the edited texts. Returns the
// modal result (QDialog::Accepted or QDialog::Rejected).
int ShowSignToolDialog(QWidget *parent, QString &AName, QString &ACommand);

} // namespace varnook
