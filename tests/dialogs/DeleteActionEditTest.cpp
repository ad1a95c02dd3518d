/*
 * Drives the install- and uninstall-delete dialogs. Each test loads a script, opens a dialog over
 * chosen delete entries (or none, to create one), changes its type combo, name lookup or tasks,
 * and checks the script lines, the new entry or the messages. TDeleteCase rows run through one
 * parameterised body that picks the dialog variant from Uninstall. Other tests check captions,
 * tabs and the name drop-down, when a filename is demanded, that Esc discards edits, and that the
 * type can be picked and confirmed from the keyboard.
 */
#include "ActionDialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/DeleteActionEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// A script, the delete actions edited, what the user does, and the script after OK.
struct TDeleteCase
{
    // Also the gtest parameter name, so it must be a valid identifier and unique within the suite.
    const char *Name;
    // True selects TfrmUninstallDeleteActionEdit and UninstallDeletes, so Script must then hold an
    // [UninstallDelete] section; false needs [InstallDelete].
    bool Uninstall;
    QStringList Script;
    // Indices into that section; two indices put the dialog into its mixed-values state.
    QList<int> Entries;
    // May be empty, in which case OK is pressed on the dialog as loaded.
    std::function<void(TfrmBaseDeleteActionEdit &)> Act;
    QStringList Expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TDeleteCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class DeleteActionOk : public ActionDialogTest, public ::testing::WithParamInterface<TDeleteCase>
{
};

TEST_P(DeleteActionOk, WritesExactlyTheseLines)
{
    const TDeleteCase &c = GetParam();
    LoadActions(c.Script);
    // Held through the base type so that the same Act and checks serve both variants.
    std::unique_ptr<TfrmBaseDeleteActionEdit> dialog;
    if (c.Uninstall)
        dialog = Open<TfrmUninstallDeleteActionEdit>(UninstallDeletes(c.Entries));
    else
        dialog = Open<TfrmInstallDeleteActionEdit>(InstallDeletes(c.Entries));
    if (c.Act)
        c.Act(*dialog);
    EXPECT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(Lines(), c.Expected);
}

// Compares the caption the combo shows, not the stored word. For example, the script's
// FilesAndOrDirs shows as "Files and/or directories".
void ExpectType(TfrmBaseDeleteActionEdit &ADialog, const char *AShown)
{
    EXPECT_EQ(ADialog.edtType()->currentText(), QString::fromLatin1(AShown));
}

// Combo indices 0, 1 and 2 are written as files, filesandordirs and dirifempty, as these rows and
// the new-entry test show.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteActionOk,
    ::testing::Values(TDeleteCase{"UntouchedTypeAndNameStayAsWritten",
                                  false,
                                  {"[InstallDelete]", "Type: FilesAndOrDirs; Name: \"{app}\\old cache\""},
                                  {0},
                                  [](TfrmBaseDeleteActionEdit &d) {
                                      // The mixed-case FilesAndOrDirs is recognised. With nothing
                                      // changed, OK leaves the line exactly as written, quotes and
                                      // the missing trailing "; " included.
                                      ExpectType(d, "Files and/or directories");
                                      EXPECT_EQ(d.edtFilename()->Text(), QStringLiteral("{app}\\old cache"));
                                  },
                                  {"[InstallDelete]", "Type: FilesAndOrDirs; Name: \"{app}\\old cache\""}},
                      TDeleteCase{"ChosenTypeIsWrittenInLowerCase",
                                  true,
                                  {"[UninstallDelete]", "Type: files; Name: {app}\\logs"},
                                  {0},
                                  [](TfrmBaseDeleteActionEdit &d) { d.edtType()->setCurrentIndex(2); },
                                  {"[UninstallDelete]", "Type: dirifempty; Name: {app}\\logs; "}},
                      TDeleteCase{"DifferingTypesStayUnlessOneIsChosen",
                                  true,
                                  {"[UninstallDelete]", "Type: files; Name: {app}\\a.log",
                                   "Type: dirifempty; Name: {app}\\data"},
                                  {0, 1},
                                  [](TfrmBaseDeleteActionEdit &d) {
                                      // The two entries differ in type, so the combo shows no
                                      // choice (index -1) and the name is empty. Setting only
                                      // Tasks writes it to both lines, while each keeps its type
                                      // and name.
                                      EXPECT_EQ(d.edtType()->currentIndex(), -1);
                                      EXPECT_EQ(d.edtFilename()->Text(), QString());
                                      d.edtTasks()->setText("cleanup");
                                  },
                                  {"[UninstallDelete]", "Type: files; Name: {app}\\a.log; Tasks: cleanup; ",
                                   "Type: dirifempty; Name: {app}\\data; Tasks: cleanup; "}},
                      TDeleteCase{"AChosenTypeGoesOnAllEntries",
                                  false,
                                  {"[InstallDelete]", "Type: files; Name: {app}\\a.log",
                                   "Type: dirifempty; Name: {app}\\data"},
                                  {0, 1},
                                  [](TfrmBaseDeleteActionEdit &d) { d.edtType()->setCurrentIndex(1); },
                                  {"[InstallDelete]", "Type: filesandordirs; Name: {app}\\a.log; ",
                                   "Type: filesandordirs; Name: {app}\\data; "}},
                      TDeleteCase{"AnUnknownTypeIsKept",
                                  false,
                                  {"[InstallDelete]", "Type: {#DeleteKind}; Name: {app}\\a.log"},
                                  {0},
                                  [](TfrmBaseDeleteActionEdit &d) {
                                      // {#DeleteKind} matches no combo item, so the index is -1.
                                      // Leaving the type unchosen keeps that text while the name
                                      // change rewrites the line.
                                      EXPECT_EQ(d.edtType()->currentIndex(), -1);
                                      d.edtFilename()->SetText("{app}\\b.log");
                                  },
                                  {"[InstallDelete]", "Type: {#DeleteKind}; Name: {app}\\b.log; "}}),
    [](const ::testing::TestParamInfo<TDeleteCase> &info) { return std::string(info.param.Name); });

TEST_F(ActionDialogTest, NewDeleteActionStartsAsFilesAndTakesTheChosenType)
{
    // The existing entry gives the script its section, and the checks after the loop show it is
    // never touched.
    LoadActions({"[InstallDelete]", "Type: files; Name: {app}\\a.log"});
    const struct
    {
        // -1 leaves the combo on its starting item, which shows Files and is written as files.
        int Type;
        const char *Line;
    } cases[] = {{-1, "Name: {app}\\x; Type: files; "},
                 {1, "Name: {app}\\x; Type: filesandordirs; "},
                 {2, "Name: {app}\\x; Type: dirifempty; "}};
    // In new entries Name comes before Type, unlike the loaded line.
    for (const auto &c : cases) {
        auto dialog = Open<TfrmInstallDeleteActionEdit>({});
        ExpectType(*dialog, "Files");
        dialog->edtFilename()->SetText("{app}\\x");
        if (c.Type >= 0)
            dialog->edtType()->setCurrentIndex(c.Type);
        ASSERT_TRUE(dialog->PressOK());
        const auto entry = dialog->TakeNewEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AsText(), QString::fromLatin1(c.Line));
        EXPECT_EQ(entry->GetSectionHeader(), QStringLiteral("[InstallDelete]"));
    }
    // Creating entries this way leaves the loaded lines and the changed flag as they were.
    EXPECT_EQ(Lines(), QStringList({"[InstallDelete]", "Type: files; Name: {app}\\a.log"}));
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(ActionDialogTest, DeleteVariantsCaptionsAndControls)
{
    // The [Files] entry supplies the single item the name drop-down offers.
    LoadActions({"[Files]", "Source: C:\\Build\\setup.exe; DestDir: {app}"});
    for (bool uninstall : {false, true}) {
        std::unique_ptr<TfrmBaseDeleteActionEdit> dialog;
        if (uninstall)
            dialog = Open<TfrmUninstallDeleteActionEdit>({});
        else
            dialog = Open<TfrmInstallDeleteActionEdit>({});
        const QString kind = uninstall ? QStringLiteral("Uninstall") : QStringLiteral("Install");
        EXPECT_EQ(dialog->windowTitle(), kind + " Delete");
        EXPECT_EQ(dialog->findChild<QLabel *>("lblTitle")->text(), kind + " Delete");
        EXPECT_EQ(dialog->findChild<QLabel *>("lblSubTitle")->text(), "Add/Edit " + kind + " Delete Details");
        QStringList tabs;
        for (int i = 0; i < dialog->PageControl2()->count(); ++i)
            tabs << dialog->PageControl2()->tabText(i);
        EXPECT_EQ(tabs, QStringList({"Details", "Common", "Language", "Component", "Task"}));
        QStringList types;
        for (int i = 0; i < dialog->edtType()->count(); ++i)
            types << dialog->edtType()->itemText(i);
        EXPECT_EQ(types, QStringList({"Files", "Files and/or directories", "Directory if empty"}));
        // Not editable, so only the three listed types can be chosen.
        EXPECT_FALSE(dialog->edtType()->isEditable());

        // The drop-down offers what the script installs.
        TLookupCombo *filename = dialog->edtFilename();
        // For the name, the menu to show is the item menu built from the script's Files. Here
        // DestDir {app} plus the source's file name gives {app}\setup.exe.
        EXPECT_EQ(filename->PrepareDropDown(), filename->ItemMenu());
        EXPECT_EQ(filename->Items(), QStringList({"{app}\\setup.exe"}));
        // Picking the first item of the first column fills the name but does not mark the document
        // changed.
        filename->ChooseMenuItem(filename->MenuColumns().at(0).at(0));
        EXPECT_EQ(filename->Text(), QStringLiteral("{app}\\setup.exe"));
        EXPECT_FALSE(Doc().Changed());
    }
}

TEST_F(ActionDialogTest, DeleteValidationAsksForAFilenameOnlyWhereOneIsMissing)
{
    const QStringList script = {"[UninstallDelete]", "Type: files; Name: {app}\\a.log",
                                "Type: files; Name: {app}\\b.log"};
    const struct
    {
        QList<int> Entries;
        const char *Filename;
        bool Refused;
    } cases[] = {
        {{0}, "", true},     {{0}, "  ", true},
        {{}, "", true},      {{0, 1}, "", false}, // each keeps its own name
        {{0, 1}, " ", true},
    };
    // Whitespace-only names are refused even over two entries: only an exactly empty field over
    // several entries means keep each name. No entries means a new entry, which needs a name.
    for (const auto &c : cases) {
        LoadActions(script);
        m_messages.Texts.clear();
        auto dialog = Open<TfrmUninstallDeleteActionEdit>(UninstallDeletes(c.Entries));
        dialog->edtFilename()->SetText(c.Filename);
        EXPECT_EQ(dialog->PressOK(), !c.Refused);
        EXPECT_EQ(m_messages.Texts,
                  c.Refused ? QStringList{"Please enter a \"Filename\" value"} : QStringList());
        // Every row leaves the lines as loaded: a refused OK writes nothing, and an OK that
        // changes no value does not rewrite them.
        EXPECT_EQ(Lines(), script);
    }
}

TEST_F(ActionDialogTest, DeleteDialogEscClosesWithoutSaving)
{
    // Loaded already marked as modified, so the final check shows that Esc neither saves nor
    // clears the changed flag.
    LoadActions({"[InstallDelete]", "Type: files; Name: {app}\\a.log"}, true);
    // Esc comes from the type combo, the tasks field and the tab widget after the name and the
    // type were both changed.
    for (const char *name : {"edtType", "edtTasks", "PageControl2"}) {
        auto dialog = Open<TfrmInstallDeleteActionEdit>(InstallDeletes({0}));
        dialog->show();
        dialog->edtFilename()->SetText("typed");
        dialog->edtType()->setCurrentIndex(2);
        ExpectEscCloses(*dialog, name);
    }
    EXPECT_EQ(Lines(), QStringList({"[InstallDelete]", "Type: files; Name: {app}\\a.log"}));
    EXPECT_TRUE(Doc().Changed());
}

TEST_F(ActionDialogTest, DeleteTypeChosenWithTheKeyboard)
{
    LoadActions({"[UninstallDelete]", "Type: files; Name: {app}\\a.log"});
    auto dialog = Open<TfrmUninstallDeleteActionEdit>(UninstallDeletes({0}));
    dialog->show();
    // The dialog is made the active window so that focus and key clicks reach its widgets.
    QApplication::setActiveWindow(dialog.get());
    dialog->edtFilename()->setFocus();
    // Tab from the name lookup must land on the type combo next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->edtType());
    // Two Down presses move from Files (index 0) to Directory if empty (index 2).
    QTest::keyClick(dialog->edtType(), Qt::Key_Down);
    QTest::keyClick(dialog->edtType(), Qt::Key_Down);
    ExpectType(*dialog, "Directory if empty");
    QTest::keyClick(dialog->edtType(), Qt::Key_Return); // the default button
    // Accepting writes dirifempty and rewrites the line, which now ends in "; ".
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Lines(), QStringList({"[UninstallDelete]", "Type: dirifempty; Name: {app}\\a.log; "}));
}

} // namespace
