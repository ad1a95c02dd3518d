/*
 * Creates the OK and Cancel button box shared by the dialogs and wires both buttons.
 */
#include "dialogs/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace varnook {

TOkCancelButtons AddOkCancelButtons(QDialog &ADialog, QBoxLayout &ALayout, const QString &AOkName,
                                    const QString &ACancelName, std::function<void()> AOnOk)
{
    auto *buttons = new QDialogButtonBox(&ADialog);
    TOkCancelButtons result;
    // The roles only place the buttons; the box's accepted and rejected signals are not connected,
    // so OK closes the dialog only if AOnOk does so.
    result.Ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    result.Ok->setObjectName(AOkName);
    result.Cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    result.Cancel->setObjectName(ACancelName);
    result.Ok->setDefault(true);
    result.Ok->setAutoDefault(true);
    result.Cancel->setAutoDefault(false);
    // With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(result.Ok, &QPushButton::clicked, &ADialog, std::move(AOnOk));
    QObject::connect(result.Cancel, &QPushButton::clicked, &ADialog, &QDialog::reject);
    ALayout.addWidget(buttons);
    return result;
}

} // namespace varnook
