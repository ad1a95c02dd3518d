/*
 * Sends OK-only messages to the message service when one is given, otherwise to a QMessageBox
 * captioned with the application's display name.
 */
#include "dialogs/DialogMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace varnook {

void ShowOkMessage(IMessageService *AMessages, TMsgIcon AIcon, const QString &AText, QWidget *AParent)
{
    if (AMessages) {
        AMessages->Show(AIcon, AText, QMessageBox::Ok);
        return;
    }
    const QString caption = QApplication::applicationDisplayName();
    switch (AIcon) {
    case TMsgIcon::Error:
        QMessageBox::critical(AParent, caption, AText);
        break;
    case TMsgIcon::Warning:
        QMessageBox::warning(AParent, caption, AText);
        break;
    // Information and any other icon get an information box.
    default:
        QMessageBox::information(AParent, caption, AText);
        break;
    }
}

} // namespace varnook
