#pragma once
// A main window over temporary folders, with message boxes and file dialogs answered by the test.

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/MessageService.h"

#include "platform/FileKeySecretStore.h"
#include "platform/Shell.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <deque>
#include <memory>

namespace varnook::test {

inline void EnsureApplication()
{
    TestApplication();
}


// Records what the window asks the desktop to open instead of opening it.
class TRecordingShell final : public IShell
{
public:
    bool Open(const QString &ATarget, const QStringList &AParameters) override
    {
        Calls.append(QStringLiteral("open ") + ATarget + u' ' + AParameters.join(u'|'));
        return true;
    }
    bool RunAndWait(const QString &ATarget, const QStringList &AParameters) override
    {
        Calls.append(QStringLiteral("wait ") + ATarget + u' ' + AParameters.join(u'|'));
        return RunThroughShellAndWait(ATarget, AParameters);
    }
    bool OpenHelp(const QString &AFileName) override
    {
        Calls.append(QStringLiteral("help ") + AFileName);
        return true;
    }
    QStringList Calls;
};

class TScriptedDialogs final : public IFileDialogs
{
public:
    QString GetOpenFileName(const QString &, const QString &, const QString &) override { return OpenName; }
    QString GetSaveFileName(const QString &, const QString &, const QString &, const QString &) override
    {
        ++SaveDialogs;
        return SaveName;
    }
    QString OpenName;
    QString SaveName;
    int SaveDialogs = 0;
};

inline QAction *Act(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromLatin1(name));
}

inline QsciScintilla *Pane(TfrmMain &w, const char *name)
{
    return w.findChild<QsciScintilla *>(QString::fromLatin1(name));
}

// Lets posted work run, as after a keystroke or a click.
inline void Flush()
{
    QCoreApplication::processEvents();
}

struct TWindowFixture
{
    explicit TWindowFixture(QStringList arguments = {})
    {
        EnsureApplication();
        TMainWindowServices services;
        services.Paths.UserDataRoot = Home.filePath(QStringLiteral("data"));
        services.Paths.TempRoot = Home.filePath(QStringLiteral("tmp"));
        services.Messages = &Messages;
        services.Dialogs = &Dialogs;
        services.Secrets = std::make_shared<TFileKeySecretStore>(Home.filePath(QStringLiteral("secret.key")));
        services.Arguments = std::move(arguments);
        services.ShellOpen = [this](const QString &path) { Opened.append(path); };
        services.FinishPause = 0;
        services.AskText = [this](const QString &, const QString &, const QString &, bool *ok) {
            *ok = TextConfirmed;
            return TextAnswer;
        };
        services.Shell = &Shell;
        services.MessageBoxExpert = [this] {
            ++ExpertShown;
            return ExpertCode;
        };
        Window = std::make_unique<TfrmMain>(std::move(services));
        Window->FirstShow();
    }
    QString Path(const QString &name) const { return Home.filePath(name); }

    QTemporaryDir Home;
    TScriptedMessages Messages{QMessageBox::Cancel}; // unasked questions are cancelled
    TScriptedDialogs Dialogs;
    QStringList Opened; // what the window asked the desktop to open or run
    QString TextAnswer;  // what the input boxes answer
    bool TextConfirmed = true;
    TRecordingShell Shell;
    TMsgBoxCode ExpertCode; // what the message box expert answers; empty: cancelled
    int ExpertShown = 0;
    std::unique_ptr<TfrmMain> Window;
};

} // namespace varnook::test
