#pragma once
// A settings dialog over given [Setup] lines, with message boxes answered by the test.

#include "settings/SettingsDialog.h"

#include "app/MessageService.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace varnook::test {

using TAnsweredMessages = TScriptedMessages;


// Builds the dialog, loads ASetup as showing it would, and lets the test act before OK.
struct TSettingsFixture
{
    explicit TSettingsFixture(const QStringList &ASetup, const QStringList &AProgram = {},
                              TInnoScript *AScript = nullptr)
    {
        TestApplication();
        Dialog = std::make_unique<TfrmSettings>(nullptr, &Messages);
        Dialog->SetScript(AScript);
        Dialog->SetCurrentSettings(ASetup);
        Dialog->SetVarnookSettings(AProgram);
        Dialog->PrepareShow();
    }

    template <typename T> T *Find(const char *AName) const
    {
        T *found = Dialog->findChild<T *>(QString::fromLatin1(AName));
        EXPECT_NE(found, nullptr) << AName;
        return found;
    }
    QWidget *Widget(const char *AName) const { return Find<QWidget>(AName); }
    QLineEdit *Edit(const char *AName) const { return Find<QLineEdit>(AName); }
    QCheckBox *Check(const char *AName) const { return Find<QCheckBox>(AName); }
    QComboBox *Combo(const char *AName) const { return Find<QComboBox>(AName); }

    // Presses OK as a click does and returns the [Setup] lines.
    QStringList Ok()
    {
        Find<QPushButton>("Button3")->click();
        return Dialog->CurrentSettings();
    }

    TAnsweredMessages Messages;
    std::unique_ptr<TfrmSettings> Dialog;
};

inline QStringList Lines(std::initializer_list<const char *> ALines)
{
    QStringList lines;
    for (const char *line : ALines)
        lines.append(QString::fromUtf8(line));
    return lines;
}

} // namespace varnook::test
