/*
 * Builds a small modal dialog for one sign tool's name and command, where OK accepts and Cancel
 * rejects. ShowSignToolDialog fills the two fields from its in/out arguments and runs the dialog.
 * It writes the fields back into the arguments only when the dialog is accepted, so a cancel
 * leaves the caller's strings as they were.
 */
#include "prefs/dialog/SignToolDetails.h"

#include "prefs/dialog/DialogTitle.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnook {

// The fields and buttons are created in the initializer list; the layouts below reparent them to
// this dialog.
TfrmSignToolDetails::TfrmSignToolDetails(QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit), m_command(new QLineEdit),
      m_ok(new QPushButton(QStringLiteral("&Ok"))), m_cancel(new QPushButton(QStringLiteral("&Cancel")))
{
    setObjectName(QStringLiteral("frmSignToolDetails"));
    setWindowTitle(QStringLiteral("Sign Tool"));
    m_name->setObjectName(QStringLiteral("edtSignToolName"));
    m_command->setObjectName(QStringLiteral("edtSignToolCmd"));
    m_ok->setObjectName(QStringLiteral("Button3"));
    m_cancel->setObjectName(QStringLiteral("Button2"));

    auto *details = new QWidget;
    details->setObjectName(QStringLiteral("tabDetails"));
    auto *form = new QFormLayout(details);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto *nameLabel = new QLabel(QStringLiteral("Name:"));
    nameLabel->setBuddy(m_name);
    auto *commandLabel = new QLabel(QStringLiteral("Command:"));
    commandLabel->setBuddy(m_command);
    form->addRow(nameLabel, m_name);
    form->addRow(commandLabel, m_command);

    // A single tab holds the form.
    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(details, QStringLiteral("  Details  "));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new TDialogTitle(QStringLiteral("Sign Tool Details"),
                                       QStringLiteral("Enter Sign Tool Name & Command")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(pages, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The size is fixed, then the dialog is centred on the primary screen's available area when
    // there is one.
    setFixedSize(324, 233);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus starts in the name field, so the user can type at once.
    m_name->setFocus();
}

int ShowSignToolDialog(QWidget *parent, QString &AName, QString &ACommand)
{
    TfrmSignToolDetails dialog(parent);
    dialog.edtSignToolName()->setText(AName);
    dialog.edtSignToolCmd()->setText(ACommand);
    // exec blocks until OK, Cancel or closing; only an Accepted result copies the edits back.
    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        AName = dialog.edtSignToolName()->text();
        ACommand = dialog.edtSignToolCmd()->text();
    }
    return result;
}

} // namespace varnook
