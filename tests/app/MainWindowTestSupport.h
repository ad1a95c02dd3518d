#pragma once
// A main window over temporary folders, with message boxes and file dialogs answered by the test.

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/MessageService.h"

#include "platform/FileKeySecretStore.h"

#include "../TestApplication.h"

#include <QApplication>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace varnook::test {

inline void EnsureApplication()
{
    TestApplication();
}

class TScriptedMessages final : public IMessageService
{
public:
    QMessageBox::StandardButton Show(TMsgIcon, const QString &AText, QMessageBox::StandardButtons) override
    {
        Texts.push_back(AText);
        if (Answers.empty())
            return QMessageBox::Cancel;
        const auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<QMessageBox::StandardButton> Answers;
    QStringList Texts;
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
        Window = std::make_unique<TfrmMain>(std::move(services));
        Window->FirstShow();
    }
    QString Path(const QString &name) const { return Home.filePath(name); }

    QTemporaryDir Home;
    TScriptedMessages Messages;
    TScriptedDialogs Dialogs;
    QStringList Opened; // what the window asked the desktop to open or run
    QString TextAnswer;  // what the input boxes answer
    bool TextConfirmed = true;
    std::unique_ptr<TfrmMain> Window;
};

} // namespace varnook::test
