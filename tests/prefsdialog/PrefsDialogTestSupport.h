#pragma once
// A preferences dialog over temporary files: settings, colour files, the registry of sign tools
// and a secret key, with message boxes and the sign-tool prompt answered by the test.

#include "app/MessageService.h"
#include "platform/FileKeySecretStore.h"
#include "platform/IniRegistryStore.h"
#include "prefs/Preferences.h"
#include "prefs/dialog/PreferencesDialog.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"

#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace varnook::test {


// What the sign-tool prompt answers: the texts it puts in, or a cancel.
struct TPromptAnswer
{
    QString Name;
    QString Command;
    bool Ok = true;
};

struct TPrefsDialogFixture : ::testing::Test
{
    TPrefsDialogFixture() { TestApplication(); }

    QString Path(const char *name) const { return Home.filePath(QString::fromLatin1(name)); }

    TPreferencesDialogServices Services()
    {
        TPreferencesDialogServices s;
        s.Preferences = &Prefs;
        s.Registry = &Registry;
        s.Messages = &Messages;
        s.HighlightInnoFile = Path("highlight_inno.ini");
        s.HighlightPasFile = Path("highlight_pas.ini");
        s.SignToolPrompt = [this](QString &AName, QString &ACommand) {
            Prompted.append({AName, ACommand});
            if (PromptAnswers.empty())
                return false;
            const TPromptAnswer answer = PromptAnswers.front();
            PromptAnswers.pop_front();
            if (answer.Ok) {
                AName = answer.Name;
                ACommand = answer.Command;
            }
            return answer.Ok;
        };
        s.ChooseFolder = [this](QWidget *, const QString &) { return ChosenFolder; };
        return s;
    }

    // A dialog that has run its show steps, as the user first sees it.
    std::unique_ptr<TfrmPreferences> OpenDialog(const QString &page = {})
    {
        auto dialog = std::make_unique<TfrmPreferences>(Services());
        dialog->SelectCategory(page);
        dialog->FormShow();
        return dialog;
    }

    template <typename T> static T *Find(const QWidget &dialog, const char *name)
    {
        T *w = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    QTemporaryDir Home;
    TFileKeySecretStore Secrets{Home.filePath(QStringLiteral("secret.key"))};
    TInnoPreferences Prefs{Secrets};
    TIniRegistryStore Registry{Home.filePath(QStringLiteral("registry.ini"))};
    TScriptedMessages Messages;
    std::deque<TPromptAnswer> PromptAnswers;
    QList<QPair<QString, QString>> Prompted; // what each prompt was opened with
    QString ChosenFolder;
};

} // namespace varnook::test

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
