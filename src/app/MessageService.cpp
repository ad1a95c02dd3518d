#include "app/MessageService.h"

namespace varnook {

QMessageBox::StandardButton TQtMessageService::Show(TMsgIcon AIcon, const QString &AText,
                                                    QMessageBox::StandardButtons AButtons)
{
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
    return QMessageBox::StandardButton(box.exec());
}

} // namespace varnook
