#pragma once
// The strip a first start shows above the page area: the two ways into a script and whether the
// Inno Setup compiler is there. It is closed for the run by its close button or Esc.

#include <QFrame>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;

namespace varnook {

// "Inno Setup 6.4.1 found", "Inno Setup found in FOLDER" when the folder does not tell its
// version, or empty when the folder holds no compiler.
QString InnoSetupStateText(const QString &ACompilerDir);
// The version the installer script wrote beside the compiler ("6.4.1"), or empty.
QString InstalledInnoSetupVersion(const QString &ACompilerDir);

class TWelcomeStrip : public QFrame
{
    Q_OBJECT
public:
    // The buttons trigger the actions as a click on their menu items does; the strip owns
    // neither action.
    TWelcomeStrip(QAction *AWizard, QAction *AOpen, const QString &ACompilerDir, QWidget *parent = nullptr);

    QString CompilerText() const;
    // Hides the strip for the rest of the run.
    void Dismiss();

signals:
    void Dismissed();
    // No compiler was found and the user asked to install one.
    void InstallInnoSetupRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *FCompilerLabel = nullptr;
};

// Where the program cannot run the installer itself (its script is missing): how to run it.
QString InstallInnoSetupText();

// Puts a strip above the window's central widget; "Install Inno Setup..." calls AInstall. The
// window owns the strip.
TWelcomeStrip *AddWelcomeStrip(QMainWindow *AWindow, QAction *AWizard, QAction *AOpen,
                               const QString &ACompilerDir, std::function<void()> AInstall);

} // namespace varnook
