#pragma once
// The program's own New Script wizard, used where Inno Setup's cannot run or is not wanted. It
// asks page by page, works from the keyboard alone, and gives back the script text.

#include "script/WineDrivePaths.h"
#include "wizard/WizardAnswers.h"

#include <QWizard>

namespace varnook {

class IMessageService;

class TScriptWizard final : public QWizard
{
    Q_OBJECT
public:
    // ACompilerDir offers its Languages folder; messages (the refusals, the question before
    // answers are thrown away) go through AMessages.
    TScriptWizard(const QString &ACompilerDir, IMessageService *AMessages,
                  TWineDrives ADrives = TWineDrives::ForUser(), QWidget *parent = nullptr);

    TWizardAnswers Answers() const;
    // The script for the answers; the password shown as stars when AMaskPassword.
    QString ScriptText(bool AMaskPassword = false) const;
    // True once the user typed or chose anything that would be lost.
    bool Filled() const;

    int nextId() const override;
    // Esc and Cancel: a filled wizard asks before its answers are thrown away.
    void reject() override;

private:
    void FocusFirstField(int AId);
    IMessageService *FMessages;
    TWineDrives FDrives;
    QString FAppId;
};

} // namespace varnook
