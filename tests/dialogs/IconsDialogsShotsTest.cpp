// Pictures of the icon, internet-shortcut, INI and registry dialogs for a person to look at. Run
// by hand under a real display, with VARNOOK_SHOTS_DIR naming the folder for the pictures:
//   xvfb-run -a ./varnook_dialogs_tests --gtest_also_run_disabled_tests --gtest_filter='*Shots*'

#include "IconsDialogsTestSupport.h"

#include "dialogs/IconDetails.h"
#include "dialogs/IniEdit.h"
#include "dialogs/InternetShortcut.h"
#include "dialogs/RegistryEdit.h"
#include "script/WineDrivePaths.h"

#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTest>

using namespace varnook;
using namespace varnook::test;

namespace {

// Shows the window, waits until the window system has exposed it, then pauses 200 ms so layout and
// painting settle before the grab. The picture is saved as AName plus ".png" in the shots folder.
// ASSERT_TRUE in a void helper returns only from Shoot, so the calling test carries on after a
// window that never appears.
void Shoot(QWidget &AWindow, const QString &AName)
{
    const QString dir = qEnvironmentVariable("VARNOOK_SHOTS_DIR");
    AWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
    QTest::qWait(200);
    EXPECT_TRUE(AWindow.grab().save(QDir(dir).filePath(AName + QStringLiteral(".png"))));
}

TEST_F(PageDialogTest, DISABLED_Shots)
{
    // Stops at once if the folder is unset, because an empty name would make QDir save into the
    // current directory.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("VARNOOK_SHOTS_DIR"));
    // The bundled icon file is named as the script sees it under Wine, so the [Files] line carries
    // a drive path.
    const QString exe =
        TWineDrives::ForUser().ToScript(QStringLiteral(VARNOOK_TEST_DATA "/icons/icons64.exe"));
    LoadAll({"[Languages]", "Name: english; MessagesFile: compiler:Default.isl", "", "[Files]",
             "Source: \"" + exe + "\"; DestDir: {app}; DestName: tools.exe", "", "[Icons]",
             "Name: {group}\\Tools; Filename: {app}\\tools.exe; IconIndex: 1; HotKey: ctrl+alt+t; Flags: "
             "runminimized",
             "", "[Ini]", "Filename: {app}\\app.ini; Section: Main; Key: Path; String: {app}", "",
             "[Registry]",
             "Root: HKLM; Subkey: Software\\Varnook; ValueType: string; ValueName: Path; ValueData: {app}; "
             "Flags: "
             "uninsdeletekey"});
    {
        auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
        Shoot(*dialog, "icon-details");
        dialog->cbIcons()->showPopup();
        QTest::qWait(200);
        // A picture is taken only when Qt reports an active popup, so no popup means no picture
        // rather than a failure.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            EXPECT_TRUE(popup->grab().save(
                QDir(qEnvironmentVariable("VARNOOK_SHOTS_DIR")).filePath("icon-picker-popup.png")));
        }
        dialog->cbIcons()->hidePopup();
        // Switching to the second tab lets the same open dialog give a second picture.
        dialog->PageControl2()->setCurrentIndex(1);
        Shoot(*dialog, "icon-common");
    }
    {
        auto dialog = Open<TfrmIniEdit>(Entries(Doc().IniEntries(), {0}));
        Shoot(*dialog, "ini-edit");
    }
    {
        auto dialog = Open<TfrmRegistryEdit>(Entries(Doc().RegistryEntries(), {0}));
        Shoot(*dialog, "registry-edit");
    }
    {
        // This dialog is built on its own, with no entry from the document.
        TfrmInternetShortcut dialog;
        Shoot(dialog, "internet-shortcut");
    }
}

} // namespace
