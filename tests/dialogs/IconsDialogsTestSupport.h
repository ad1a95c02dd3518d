#pragma once
// The Icons, Ini Files and Registry pages over the test document, every section parsed before
// the modified flag is set, dialogs run by the page commands without showing them.

#include "DialogsTestSupport.h"

#include "controls/LookupCombo.h"

namespace varnook::test {

// Chooses an item of a lookup combo's drop-down as a click on it does.
inline bool ChooseLookupItem(TLookupCombo *ACombo, const QString &AText)
{
    ACombo->PrepareDropDown();
    for (const QList<QAction *> &column : ACombo->MenuColumns())
        for (QAction *action : column)
            if (TLookupCombo::DisplayText(action->text()) == AText) {
                ACombo->ChooseMenuItem(action);
                return true;
            }
    return false;
}

class PageDialogTest : public PageCommandTest
{
protected:
    // The script with the lists of these pages parsed.
    void LoadAll(const QStringList &ALines, bool AChanged = false)
    {
        LoadParsed(
            ALines,
            {&Doc().Icons(), &Doc().IniEntries(), &Doc().RegistryEntries(), &Doc().UninstallDeleteActions()},
            AChanged);
    }
};

} // namespace varnook::test
