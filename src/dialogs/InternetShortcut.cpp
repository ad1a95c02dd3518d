/*
 * Asks for the file name and the address of an internet shortcut, prefilled with an {app} path and
 * the product web site. OK goes through PressOK, which validates both fields and keeps the dialog
 * open with a message while one is blank; Cancel rejects at once. Callers read the answers through
 * ShortcutFilename and Url.
 */
#include "dialogs/InternetShortcut.h"

#include "dialogs/DialogMessages.h"
#include "dialogs/TitleStrip.h"

#include "controls/InnoBaseForm.h"
#include "controls/MainWindowServices.h"
#include "update/WebAddresses.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnook {

// FBase takes this dialog as its parent and is used below to install the edit menus.
TfrmInternetShortcut::TfrmInternetShortcut(QWidget *AParent) : QDialog(AParent), FBase(new TfrmInnoBase(this))
{
    setObjectName(QStringLiteral("frmInternetShortcut"));
    setWindowTitle(QStringLiteral("Internet Shortcut"));
    auto *layout = new QVBoxLayout(this);
    AddTitleStrip(*this, *layout, QStringLiteral("Create Internet Shortcut"),
                  QStringLiteral("Specify the project setup options"));

    auto *group = new QGroupBox(QStringLiteral("Details"), this);
    auto *form = new QFormLayout(group);
    FEdit1 = new QLineEdit(QStringLiteral("{app}\\Varnook.url"), group);
    FEdit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(QStringLiteral("Filename:"), FEdit1);
    FEdit2 = new QLineEdit(ProductWebSite(), group);
    FEdit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("URL:"), FEdit2);
    layout->addWidget(group);
    layout->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    FOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    FOk->setObjectName(QStringLiteral("btnOK"));
    FCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FOk->setDefault(true);
    // OK is routed to PressOK rather than accept, so validation can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { PressOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Called once both line edits exist.
    FBase->InstallEditMenus();
    resize(460, 220);
}

QString TfrmInternetShortcut::ShortcutFilename() const
{
    // Returned untrimmed; only validation ignores surrounding blanks.
    return FEdit1->text();
}

QString TfrmInternetShortcut::Url() const
{
    return FEdit2->text();
}

QString TfrmInternetShortcut::ValidateForm() const
{
    // Without either value the compiler would reject both entries the shortcut becomes.
    if (FEdit1->text().trimmed().isEmpty())
        return QStringLiteral("Please enter a \"Filename\" value");
    // Whitespace-only counts as missing, and the filename is checked first, so at most one message
    // is returned.
    if (FEdit2->text().trimmed().isEmpty())
        return QStringLiteral("Please enter a \"URL\" value");
    return {};
}

bool TfrmInternetShortcut::PressOK()
{
    const QString message = ValidateForm();
    if (!message.isEmpty()) {
        ShowOkMessage(FMessages, TMsgIcon::Information, message, this);
        return false;
    }
    // Reached only when ValidateForm returned an empty string.
    accept();
    return true;
}

} // namespace varnook
