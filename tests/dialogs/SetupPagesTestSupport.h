#pragma once
// A document with the sections of the type, component, task, language and message pages, those
// pages, and runners that drive a dialog as a user does and end it with its own buttons.

#include "DialogsTestSupport.h"

#include "dialogs/MessageDialogFrame.h"
#include "dialogs/SetupPagesDialogs.h"

namespace varnook::test {

inline const QString kMessagesData = QStringLiteral(VARNOOK_TEST_DATA "/messages");

class SetupPagesTest : public PageCommandTest
{
protected:
    // Parses the sections these dialogs edit, then sets the modified flag.
    void LoadSections(const QStringList &ALines, bool AChanged = false)
    {
        LoadParsed(ALines,
                   {&Doc().Types(), &Doc().Components(), &Doc().Tasks(), &Doc().Languages(),
                    &Doc().Messages(), &Doc().CustomMessages()},
                   AChanged);
    }

    // Loads the message dialog, lets the test act on it, then presses OK or Cancel.
    template <class T> TMessageDialogRunner MessageRunner(std::function<void(T &)> AAct, bool AOk = true)
    {
        return [this, AAct, AOk](QDialog &ADialog) {
            ++m_dialogs;
            auto *typed = dynamic_cast<T *>(&ADialog);
            EXPECT_NE(typed, nullptr);
            if (!typed)
                return int(QDialog::Rejected);
            typed->Initialize();
            AAct(*typed);
            (AOk ? typed->OkButton() : typed->CancelButton())->click();
            return ADialog.result();
        };
    }
};

} // namespace varnook::test
