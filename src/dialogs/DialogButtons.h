#pragma once
// The OK and Cancel buttons at the foot of the entry and message dialogs.

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace varnook {

struct TOkCancelButtons
{
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr;
};

// Adds them to ALayout under the given objectNames. OK is the default button and runs AOnOk,
// which decides whether the dialog closes; Cancel rejects. Enter on a focused Cancel still
// means OK.
TOkCancelButtons AddOkCancelButtons(QDialog &ADialog, QBoxLayout &ALayout, const QString &AOkName,
                                    const QString &ACancelName, std::function<void()> AOnOk);

} // namespace varnook
