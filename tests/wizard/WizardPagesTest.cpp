// What the pages refuse, keep and ask, driven by keys as a user drives them.

#include "WizardFixture.h"

#include "wizard/WizardScript.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

namespace varnook {
namespace {

using WizardPages = TWizardFixture;

// The wizard opens on the application page, so this Next, pressed while the button is disabled,
// must leave it there; only a typed name enables it.
TEST_F(WizardPages, NextWaitsForTheApplicationsNameAndBackKeepsWhatWasTyped)
{
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    Show(wizard);
    QAbstractButton *next = wizard.button(QWizard::NextButton);
    EXPECT_FALSE(next->isEnabled());
    Walk(wizard, {"next"});
    EXPECT_EQ(wizard.currentId(), wpApplication);
    // The tab moves from the name field to the version field, so the version lands in AppVersion
    // rather than in the name.
    Walk(wizard, {"type:Kept", "tab", "type:3.0"});
    EXPECT_TRUE(next->isEnabled());
    Walk(wizard, {"next"});
    ASSERT_EQ(wizard.currentId(), wpFolder);
    // The folder is named after the application until the user names it otherwise.
    EXPECT_EQ(wizard.findChild<QLineEdit *>(QStringLiteral("edtAppDirName"))->text(), QStringLiteral("Kept"));
    // processEvents lets the events queued by the page change run before the page and answers are
    // checked.
    wizard.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(wizard.currentId(), wpApplication);
    // Going back keeps both typed values instead of clearing the page.
    EXPECT_EQ(wizard.Answers().AppName, QStringLiteral("Kept"));
    EXPECT_EQ(wizard.Answers().AppVersion, QStringLiteral("3.0"));
}

// Every refusal adds one entry to messages.Texts and leaves the wizard on the page it was on.
TEST_F(WizardPages, AFileThatDoesNotExistIsRefusedWithItsName)
{
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    Show(wizard);
    const QString missing = Path(QStringLiteral("app/Gone.exe"));
    // The two Nexts go from the application page past the folder page to the files page, where the
    // missing main program is typed and refused.
    Walk(wizard, {"type:Refusing", "next", "next", "type:" + missing, "next"});
    EXPECT_EQ(wizard.currentId(), wpFiles);
    ASSERT_EQ(messages.Texts.size(), 1);
    // The path is compared in native-separator form, as the message shows it.
    EXPECT_TRUE(messages.Texts[0].contains(QDir::toNativeSeparators(missing)))
        << messages.Texts[0].toStdString();

    // The same for a path added to the other files, and for a file name Windows cannot hold.
    // The compiler takes no Source with a double quote anywhere in it.
    const QString quoted = Path(QStringLiteral("odd/bad \"name\".txt"));
    // Both quoted paths really exist, so any refusal comes from the double quote and not from a
    // missing file.
    test::WriteTestFile(quoted, "x");
    const QString quotedFolder = Path(QStringLiteral("odd/q \"dir\""));
    test::WriteTestFile(quotedFolder + QStringLiteral("/fine.txt"), "x");
    // Three paths, each typed and added with space: a missing folder, the quoted file and the
    // quoted folder, each expected to give one message.
    Walk(wizard, {"tab", "tab", "tab", "type:%D/nowhere", "tab", "tab", "space", "type:" + quoted, "tab",
                  "tab", "space", "type:" + quotedFolder, "tab", "tab", "space"});
    // One message from the missing main program, then one for each of the three refused paths.
    ASSERT_EQ(messages.Texts.size(), 4);
    // The message names the path with "%D" expanded to the fixture's folder.
    EXPECT_TRUE(messages.Texts[1].contains(QDir::toNativeSeparators(Path(QStringLiteral("nowhere")))));
    EXPECT_TRUE(messages.Texts[2].contains(QStringLiteral("bad \"name\".txt")));
    EXPECT_TRUE(messages.Texts[3].contains(QStringLiteral("q \"dir\"")));
    // No refused path may reach either the list or the answers.
    EXPECT_EQ(wizard.findChild<QListWidget *>(QStringLiteral("lstOtherFiles"))->count(), 0);
    EXPECT_TRUE(wizard.Answers().OtherFiles.isEmpty());
}

TEST_F(WizardPages, DroppedFilesAndFoldersJoinTheOtherFiles)
{
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    Show(wizard);
    Walk(wizard, {"type:Dropping", "next", "next"});
    auto *list = wizard.findChild<QListWidget *>(QStringLiteral("lstOtherFiles"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path(QStringLiteral("app/readme.txt"))),
                  QUrl::fromLocalFile(Path(QStringLiteral("app/data")))});
    // The drag enter comes first, as in a real drag, so the list can accept the drag before the
    // drop arrives.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    // Entries keep the order of the URLs: the file first, then the folder, which starts with its
    // sub-folders included.
    const QList<TWizardSourceItem> files = wizard.Answers().OtherFiles;
    // On failure, the joined message texts show why a dropped path was refused.
    ASSERT_EQ(files.size(), 2) << messages.Texts.join(u'|').toStdString();
    EXPECT_FALSE(files[0].IsFolder);
    EXPECT_TRUE(files[1].IsFolder);
    EXPECT_TRUE(files[1].SubFolders);
    // Space on a folder switches its sub-folders off.
    list->setFocus();
    // Row 1 is the dropped folder, the only entry that has sub-folders to switch.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(wizard.Answers().OtherFiles[1].SubFolders);
    // Enter on the list moves on, as Enter does in every other field.
    wizard.findChild<QLineEdit *>(QStringLiteral("edtMainProgram"))
        ->setText(Path(QStringLiteral("app/MyProg.exe")));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wizard.currentId(), wpAssociation);
}

TEST_F(WizardPages, EscAsksBeforeThrowingAwayAFilledWizard)
{
    {
        // The empty wizard lives in its own scope and is destroyed before the filled one is made.
        TScriptWizard empty(Compiler(), &messages, TWineDrives());
        Show(empty);
        Walk(empty, {"escape"});
        EXPECT_FALSE(empty.isVisible());
        EXPECT_TRUE(messages.Texts.isEmpty());
    }
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    Show(wizard);
    // messages.Answers holds the replies the fake message box gives in turn; No keeps the wizard
    // open with the typed name.
    messages.Answers = {QMessageBox::No};
    Walk(wizard, {"type:Precious", "escape"});
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.Answers().AppName, QStringLiteral("Precious"));
    // Yes asks a second time, closes the wizard and leaves it rejected.
    messages.Answers = {QMessageBox::Yes};
    Walk(wizard, {"escape"});
    EXPECT_EQ(messages.Texts.size(), 2);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(WizardPages, ThePasswordIsWrittenOnlyAsTypedAndHiddenOnTheSummary)
{
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    Show(wizard);
    // The password holds a semicolon and a blank, so the script must write it exactly as typed and
    // unquoted.
    Walk(wizard, {"type:Secret", "next", "next", "type:%D/app/MyProg.exe", "next", "next", "next", "next",
                  "next", "next", "tab", "tab", "tab", "type:p4ss; word", "next", "next"});
    ASSERT_EQ(wizard.currentId(), wpSummary);
    const QString summary = wizard.findChild<QPlainTextEdit *>(QStringLiteral("memSummary"))->toPlainText();
    EXPECT_FALSE(summary.contains(QStringLiteral("p4ss"))) << summary.toStdString();
    // The summary shows only the masked line, never the typed text.
    EXPECT_TRUE(summary.contains(QStringLiteral("Password=**********")));
    EXPECT_TRUE(
        wizard.ScriptText().contains(QStringLiteral("\r\nPassword=p4ss; word\r\nEncryption=yes\r\n")));
}

TEST(WizardLanguages, EnglishAlwaysAndTheCompilersLanguagesWhenItHasAFolder)
{
    QTemporaryDir dir;
    // The files are written out of order, and one is not an .isl file, so the expected list checks
    // both sorting and filtering.
    for (const char *name : {"Languages/Dutch.isl", "Languages/Danish.isl", "Languages/readme.txt"})
        test::WriteTestFile(dir.filePath(QString::fromUtf8(name)), "x");
    const auto names = [](const QList<TWizardLanguage> &ALanguages) {
        QStringList list;
        for (const TWizardLanguage &language : ALanguages)
            list.append(language.Name + u'=' + language.MessagesFile);
        return list;
    };
    EXPECT_EQ(names(AvailableWizardLanguages(QString())),
              QStringList{QStringLiteral("english=compiler:Default.isl")});
    EXPECT_EQ(names(AvailableWizardLanguages(dir.filePath(QStringLiteral("missing")))),
              QStringList{QStringLiteral("english=compiler:Default.isl")});
    // English always comes first. Then come the .isl files of the Languages folder in alphabetical
    // order, named in lowercase and written with a backslash after "compiler:".
    EXPECT_EQ(names(AvailableWizardLanguages(dir.path())),
              (QStringList{QStringLiteral("english=compiler:Default.isl"),
                           QStringLiteral("danish=compiler:Languages\\Danish.isl"),
                           QStringLiteral("dutch=compiler:Languages\\Dutch.isl")}));
}

} // namespace
} // namespace varnook
