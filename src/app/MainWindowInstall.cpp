// Compile without a compiler: the offer to install Inno Setup, and the compile that follows it.

#include "app/InstallCompilerWindow.h"
#include "app/MainWindow.h"
#include "app/WelcomeStrip.h"

#include "compile/CompilerLibrary.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QTimer>

namespace varnook {

bool TfrmMain::CompilerReadyOrOffered(std::function<void()> ACompile)
{
    if (HoldsCompilerLibrary(FPreferences->CompilerDir()))
        return true;
    const auto answer = FServices.Messages->ShowWithCaptions(
        TMsgIcon::Confirmation,
        QStringLiteral("No Inno Setup compiler was found.\n\n"
                       "Varnook can download the compiler, install Wine, and then compile the script."),
        QMessageBox::Yes | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("Install Inno Setup...")}});
    if (answer == QMessageBox::Yes)
        ShowInstallCompiler(std::move(ACompile));
    return false;
}

void TfrmMain::ShowInstallCompiler(std::function<void()> AThen)
{
    const QString script =
        FServices.InstallerScript.isEmpty() ? FindInstallerScript() : FServices.InstallerScript;
    if (script.isEmpty()) {
        FServices.Messages->Show(TMsgIcon::Information, InstallInnoSetupText(), QMessageBox::Ok);
        return;
    }
    auto *window = new TfrmInstallCompiler(script, FFolders.BundledInnoSetupDir(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    connect(window, &TfrmInstallCompiler::Installed, this, [this, window, AThen](const QString &ADir) {
        // Found at once, without a restart; a folder chosen by hand that holds a compiler stays.
        if (!HoldsCompilerLibrary(FPreferences->CompilerDir())) {
            FPreferences->SetCompilerDir(ADir + u'/');
            Doc().SetInnoSetupDir(FPreferences->CompilerDir());
        }
        if (AThen) {
            window->close();
            // After the window has gone, so the compile window is not stacked on it.
            QTimer::singleShot(0, this, AThen);
        }
    });
    window->show();
    window->Start();
}

} // namespace varnook
