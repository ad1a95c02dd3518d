/*
 * Tests the language dialog over [Languages] lines. It covers loading its five fields, keeping an
 * untouched line as written, rewriting edited lines and refusing a missing name or messages file.
 * It also covers filling fields from the browse buttons and handling Enter and Esc. Each test
 * loads its own sections into the fixture document and opens the dialog over chosen entries or
 * over none.
 */
#include "SetupPagesTestSupport.h"

#include "dialogs/LanguageEdit.h"
#include "script/WineDrivePaths.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace varnook;
using namespace varnook::test;

namespace {

using LanguageEdit = SetupPagesTest;

TEST_F(LanguageEdit, LoadsTheFiveFieldsAndLeavesAnUntouchedLineAlone)
{
    const QString line = "Name: \"de\"; MessagesFile: \"compiler:Languages\\German.isl\"; LicenseFile: "
                         "\"docs\\Lizenz Deutsch.txt\"; InfoBeforeFile: before.txt; InfoAfterFile: after.txt";
    LoadSections({"[Languages]", line});
    auto dialog = Open<TfrmLanguageEdit>(Entries(Doc().Languages(), {0}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Language"));
    ASSERT_EQ(dialog->PageControl2()->count(), 1);
    EXPECT_EQ(dialog->PageControl2()->tabText(0), QStringLiteral("Details"));
    EXPECT_EQ(dialog->edtLanguageName()->text(), QStringLiteral("de"));
    EXPECT_EQ(dialog->edtMessagesFile()->text(), QStringLiteral("compiler:Languages\\German.isl"));
    EXPECT_EQ(dialog->edtLicenseFile()->text(), QStringLiteral("docs\\Lizenz Deutsch.txt"));
    EXPECT_EQ(dialog->edtInnoBeforeFile()->text(), QStringLiteral("before.txt"));
    EXPECT_EQ(dialog->edtInnoAfterFile()->text(), QStringLiteral("after.txt"));
    // An untouched OK leaves both the line and the changed flag as they were.
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1], line);
    EXPECT_FALSE(Doc().Changed());

    dialog = Open<TfrmLanguageEdit>(Entries(Doc().Languages(), {0}));
    // The cleared InfoBeforeFile is dropped from the line, the path with a blank is quoted, and
    // the rewritten line ends in "; ".
    dialog->edtInnoBeforeFile()->clear();
    dialog->edtInnoAfterFile()->setText("docs\\after de.txt");
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1],
              QStringLiteral("Name: \"de\"; MessagesFile: \"compiler:Languages\\German.isl\"; "
                             "LicenseFile: \"docs\\Lizenz Deutsch.txt\"; InfoAfterFile: \"docs\\after "
                             "de.txt\"; "));
}

TEST_F(LanguageEdit, RequiresANameAndAMessagesFile)
{
    struct
    {
        const char *Name;
        const char *MessagesFile;
        const char *Message;
    } cases[] = {
        {"", "compiler:Default.isl", "You must enter a language name"},
        {"   ", "", "You must enter a language name"},
        {"en", "", "You must enter a messages file"},
        {"en", "  ", "You must enter a messages file"},
    };
    // Each case opens a fresh dialog. Blank-only fields count as empty, and the name is checked
    // first, so the second case records only the name message.
    LoadSections({});
    for (const auto &c : cases) {
        m_messages.Texts.clear();
        auto dialog = Open<TfrmLanguageEdit>({});
        dialog->edtLanguageName()->setText(c.Name);
        dialog->edtMessagesFile()->setText(c.MessagesFile);
        EXPECT_FALSE(dialog->PressOK()) << c.Message;
        EXPECT_EQ(m_messages.Texts, QStringList{c.Message});
    }
    auto dialog = Open<TfrmLanguageEdit>({});
    dialog->edtLanguageName()->setText("en");
    dialog->edtMessagesFile()->setText("compiler:Default.isl");
    EXPECT_TRUE(dialog->PressOK());
    // TakeNewEntry hands over the entry built by a dialog opened over no entries.
    EXPECT_EQ(dialog->TakeNewEntry()->AsText(),
              QStringLiteral("Name: en; MessagesFile: compiler:Default.isl; "));
}

TEST_F(LanguageEdit, BrowseButtonsPutTheChosenFileInScriptSyntax)
{
    LoadSections({});
    const QString chosen = QDir::tempPath() + "/license files/License.txt";
    // The browse service is stubbed to return one path, and each field expects that path converted
    // to script form by TWineDrives::ForUser().
    m_services.BrowseFile = [&](QWidget *) { return chosen; };
    auto dialog = Open<TfrmLanguageEdit>({});
    for (QLineEdit *edit : {dialog->edtMessagesFile(), dialog->edtLicenseFile(), dialog->edtInnoBeforeFile(),
                            dialog->edtInnoAfterFile()}) {
        // Each browse button is found by its field's object name with "Browse" appended.
        auto *browse = dialog->findChild<QToolButton *>(edit->objectName() + "Browse");
        ASSERT_NE(browse, nullptr) << edit->objectName().toStdString();
        browse->click();
        EXPECT_EQ(edit->text(), TWineDrives::ForUser().ToScript(chosen));
    }
    // A cancelled choice keeps the field.
    m_services.BrowseFile = [](QWidget *) { return QString(); };
    dialog = Open<TfrmLanguageEdit>({});
    dialog->edtLicenseFile()->setText("keep.txt");
    dialog->findChild<QToolButton *>("edtLicenseFileBrowse")->click();
    EXPECT_EQ(dialog->edtLicenseFile()->text(), QStringLiteral("keep.txt"));
}

TEST_F(LanguageEdit, EnterPressesOkAndEscCancels)
{
    LoadSections({"[Languages]", "Name: en; MessagesFile: compiler:Default.isl"});
    auto dialog = Open<TfrmLanguageEdit>(Entries(Doc().Languages(), {0}));
    dialog->show();
    dialog->edtLanguageName()->setText("english");
    // Esc rejects even after typing, and the stored line is left unchanged.
    QTest::keyClick(dialog->edtLanguageName(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: en; MessagesFile: compiler:Default.isl"));

    dialog = Open<TfrmLanguageEdit>(Entries(Doc().Languages(), {0}));
    dialog->show();
    dialog->edtLanguageName()->setText("english");
    // Return from the same field accepts, and the rewritten line carries the new name and ends in
    // "; ".
    QTest::keyClick(dialog->edtLanguageName(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: english; MessagesFile: compiler:Default.isl; "));
}

} // namespace
