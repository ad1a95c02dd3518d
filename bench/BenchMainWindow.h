/*
 * TBenchWindow builds the services a TfrmMain takes and then builds the window. Both data paths
 * and the secret store's key file are inside its temporary folder, and prompts and file dialogs go
 * to its own TNoMessages and TNoDialogs. It shows the window once and finds the script pane by
 * object name. Home, Messages and Dialogs are declared before Window, so they are built before it
 * and destroyed after it, while the window holds pointers to them.
 */
#pragma once
// The main window over a temporary data folder for the benchmarks: no message box and no file
// dialog ever waits for an answer.

#include "BenchWidgets.h"

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/MessageService.h"
#include "platform/FileKeySecretStore.h"

#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <memory>

namespace varnook::bench {

class TNoMessages final : public IMessageService
{
public:
    QMessageBox::StandardButton Show(TMsgIcon, const QString &, QMessageBox::StandardButtons) override
    {
        // Every prompt is answered No at once.
        return QMessageBox::No;
    }
};

class TNoDialogs final : public IFileDialogs
{
public:
    QString GetOpenFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString GetSaveFileName(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
};

struct TBenchWindow
{
    TBenchWindow()
    {
        EnsureApplication();
        TMainWindowServices services;
        services.Paths.UserDataRoot = Home.filePath(QStringLiteral("data"));
        services.Paths.TempRoot = Home.path();
        services.Messages = &Messages;
        services.Dialogs = &Dialogs;
        services.Secrets = std::make_shared<TFileKeySecretStore>(Home.filePath(QStringLiteral("key")));
        Window = std::make_unique<TfrmMain>(std::move(services));
        Window->FirstShow();
        // Null if no child has that name.
        Pane = Window->findChild<QsciScintilla *>(QStringLiteral("SynEditInno"));
    }
    QTemporaryDir Home;
    TNoMessages Messages;
    TNoDialogs Dialogs;
    std::unique_ptr<TfrmMain> Window;
    QsciScintilla *Pane = nullptr;
};

} // namespace varnook::bench
