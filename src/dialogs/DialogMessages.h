#pragma once
// Messages the dialogs and page commands show with an OK button only.

#include "controls/MainWindowServices.h"

#include <QString>

class QWidget;

namespace varnook {

// Shows AText through AMessages; without the service, in a plain message box over AParent.
void ShowOkMessage(IMessageService *AMessages, TMsgIcon AIcon, const QString &AText,
                   QWidget *AParent = nullptr);

} // namespace varnook
