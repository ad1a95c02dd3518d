/*
 * Shows the program's modal message boxes through QMessageBox. Show is ShowWithCaptions with no
 * captions. ShowWithCaptions maps the program's icon kinds onto Qt's, builds a box titled
 * "Varnook" over the stored parent, renames any buttons the captions name, and returns the button
 * the user pressed.
 */
#include "app/MessageService.h"

#include <QAbstractButton>

namespace varnook {

QMessageBox::StandardButton TQtMessageService::Show(TMsgIcon AIcon, const QString &AText,
                                                    QMessageBox::StandardButtons AButtons)
{
    return ShowWithCaptions(AIcon, AText, AButtons, {});
}

QMessageBox::StandardButton TQtMessageService::ShowWithCaptions(TMsgIcon AIcon, const QString &AText,
                                                                QMessageBox::StandardButtons AButtons,
                                                                const TButtonCaptions &ACaptions)
{
    // Any icon value the switch does not match leaves Information.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (AIcon) {
    case TMsgIcon::Error:
        icon = QMessageBox::Critical;
        break;
    case TMsgIcon::Warning:
        icon = QMessageBox::Warning;
        break;
    case TMsgIcon::Information:
        icon = QMessageBox::Information;
        break;
    case TMsgIcon::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, QStringLiteral("Varnook"), AText, AButtons, m_parent);
    for (const auto &[button, caption] : ACaptions)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(caption);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace varnook
