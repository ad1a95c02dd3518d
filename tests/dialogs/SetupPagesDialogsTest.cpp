/*
 * Drives the New and Edit commands of the type, component, task, language, message and
 * custom-message pages from start to finish. Each test loads script sections into the shared
 * document and selects rows on a page. It then runs a command whose dialog a runner fills in and
 * closes with OK or Cancel, and compares the document's lines, the page's row count and the
 * document's changed flag. The tests expect a command to return true only when it wrote the
 * document. Message commands also take the folder that holds the messages file, and their runners
 * come from MessageRunner.
 */
#include "SetupPagesTestSupport.h"

#include "dialogs/CheckBoxList.h"
#include "dialogs/ComponentDetails.h"
#include "dialogs/CustomMessageDetails.h"
#include "dialogs/LanguageEdit.h"
#include "dialogs/MessageDetails.h"
#include "dialogs/TaskDetails.h"
#include "dialogs/TypeDetails.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

using namespace varnook;
using namespace varnook::test;

namespace {

using SetupPagesDialogs = SetupPagesTest;

TEST_F(SetupPagesDialogs, NewComponentWithOneTypeCheckedGetsThatTypeOnly)
{
    // Two types exist and there is no [Components] section yet, so the new component has to create
    // that section.
    LoadSections({"[Types]", "Name: full; Description: Full", "Name: compact; Description: Compact"});
    TSectionPage &page = Page(PageIndex::Components);
    // NewComponent always opens an empty entry, so IsNewEntry holds even though nothing is
    // selected.
    EXPECT_TRUE(NewComponent(page, m_services, Runner<TfrmComponentDetails>([](TfrmComponentDetails &d) {
                                 EXPECT_TRUE(d.IsNewEntry());
                                 d.edtName()->setText("main");
                                 d.edtDescription()->setText("Main files");
                                 // One click checks "full". The next line shows that the other
                                 // type box is unaffected by it.
                                 d.Types()->Box("full")->click();
                                 EXPECT_EQ(d.Types()->Box("compact")->checkState(), Qt::Unchecked);
                             })));
    // The new section is appended after a blank separator line. The description is quoted because
    // it contains a space, and only the checked type is listed.
    EXPECT_EQ(Lines(),
              QStringList({"[Types]", "Name: full; Description: Full", "Name: compact; Description: Compact",
                           "", "[Components]", "Name: main; Description: \"Main files\"; Types: full;"}));
    // The components page counts only [Components] entries, so the two types do not appear among
    // its rows.
    EXPECT_EQ(page.Model()->rowCount(), 1);
    EXPECT_TRUE(Doc().Changed());
}

TEST_F(SetupPagesDialogs, EditWithNothingSelectedAddsAndCancelChangesNothing)
{
    // There are three sections, each with one entry, so rows 0 of the types, tasks and languages
    // pages each point at a real entry.
    LoadSections({"[Types]", "Name: full; Description: Full", "[Tasks]", "Name: icon; Description: Icon",
                  "[Languages]", "Name: en; MessagesFile: compiler:Default.isl"});
    TSectionPage &types = Page(PageIndex::Types);
    // No row is selected on the types page, so EditTypes behaves like New and the dialog reports a
    // new entry.
    EXPECT_TRUE(EditTypes(types, m_services, Runner<TfrmTypeDetails>([](TfrmTypeDetails &d) {
                              EXPECT_TRUE(d.IsNewEntry());
                              d.edtName()->setText("custom");
                              d.edtDescription()->setText("Custom");
                              d.cbIsCustom()->click();
                          })));
    // Index 2 is the line right after "Name: full", so the new type goes into the existing [Types]
    // section before [Tasks] rather than at the end of the file.
    EXPECT_EQ(Lines()[2], QStringLiteral("Name: custom; Description: Custom; Flags: IsCustom; "));
    EXPECT_EQ(types.Model()->rowCount(), 2);

    // The flag is cleared so that the checks at the end reflect only the three dialogs that
    // follow.
    Doc().SetChanged(false);
    const QStringList before = Lines();
    types.SelectRowList({0});
    EXPECT_FALSE(
        EditTypes(types, m_services,
                  Runner<TfrmTypeDetails>([](TfrmTypeDetails &d) { d.edtName()->setText("x"); }, false)));
    TSectionPage &tasks = Page(PageIndex::Tasks);
    tasks.SelectRowList({0});
    // Clicking a flag box in a cancelled task dialog must not write the flag either.
    EXPECT_FALSE(EditTasks(
        tasks, m_services,
        Runner<TfrmTaskDetails>([](TfrmTaskDetails &d) { d.FlagBox("unchecked")->click(); }, false)));
    TSectionPage &languages = Page(PageIndex::Languages);
    languages.SelectRowList({0});
    // OK without a change: accepted, but nothing to write.
    EXPECT_FALSE(EditLanguages(languages, m_services, Runner<TfrmLanguageEdit>([](TfrmLanguageEdit &) {})));
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(Doc().Changed());
    // Four dialogs ran: the new type, the two cancelled edits and the unchanged language edit.
    // Each one counts even when it writes nothing.
    EXPECT_EQ(m_dialogs, 4);
}

TEST_F(SetupPagesDialogs, EditCommandsWriteTheSelectedEntry)
{
    LoadSections({"[Components]", "Name: a; Description: A", "Name: b; Description: B", "[Tasks]",
                  "Name: t; Description: T", "[Languages]", "Name: en; MessagesFile: compiler:Default.isl"});
    TSectionPage &components = Page(PageIndex::Components);
    // Row 1 is entry "b", and the dialog's name field confirms that this is the row that was
    // opened.
    components.SelectRowList({1});
    EXPECT_TRUE(
        EditComponents(components, m_services, Runner<TfrmComponentDetails>([](TfrmComponentDetails &d) {
                           EXPECT_EQ(d.edtName()->text(), QStringLiteral("b"));
                           d.FlagBox("fixed")->click();
                       })));
    TSectionPage &tasks = Page(PageIndex::Tasks);
    tasks.SelectRowList({0});
    EXPECT_TRUE(EditTasks(tasks, m_services, Runner<TfrmTaskDetails>([](TfrmTaskDetails &d) {
                              d.edtGroupDescription()->setText("Icons:");
                          })));
    TSectionPage &languages = Page(PageIndex::Languages);
    // NewLanguage ignores the selection and appends "de" after "en" inside the existing
    // [Languages] section.
    EXPECT_TRUE(NewLanguage(languages, m_services, Runner<TfrmLanguageEdit>([](TfrmLanguageEdit &d) {
                                d.edtLanguageName()->setText("de");
                                d.edtMessagesFile()->setText("compiler:Languages\\German.isl");
                            })));
    // Row 0 is still "en" after "de" was added, because new entries go after the existing ones.
    languages.SelectRowList({0});
    EXPECT_TRUE(EditLanguages(languages, m_services, Runner<TfrmLanguageEdit>([](TfrmLanguageEdit &d) {
                                  d.edtLicenseFile()->setText("license.txt");
                              })));
    // The new task lands after "t" in [Tasks], while the types page has no section, so NewType
    // appends a blank line, the header and the entry at the end of the file.
    EXPECT_TRUE(NewTask(tasks, m_services, Runner<TfrmTaskDetails>([](TfrmTaskDetails &d) {
                            d.edtName()->setText("quick");
                            d.edtDescription()->setText("Quick launch");
                        })));
    EXPECT_TRUE(NewType(Page(PageIndex::Types), m_services, Runner<TfrmTypeDetails>([](TfrmTypeDetails &d) {
                            d.edtName()->setText("full");
                            d.edtDescription()->setText("Full");
                        })));
    // Edited lines keep their original parameters and add the new ones after them. For example,
    // LicenseFile follows MessagesFile, and Flags follows Description.
    EXPECT_EQ(
        Lines(),
        QStringList({"[Components]", "Name: a; Description: A", "Name: b; Description: B; Flags: fixed; ",
                     "[Tasks]", "Name: t; Description: T; GroupDescription: Icons:; ",
                     "Name: quick; Description: \"Quick launch\"; ", "[Languages]",
                     "Name: en; MessagesFile: compiler:Default.isl; LicenseFile: license.txt; ",
                     "Name: de; MessagesFile: compiler:Languages\\German.isl;", "", "[Types]",
                     "Name: full; Description: Full;"}));
}

TEST_F(SetupPagesDialogs, MessagesAreAppendedOrWrittenBackWithTheirLine)
{
    // The section holds one message without a language and one with the "en." prefix, which gives
    // the page two rows before the new one.
    LoadSections({"[Languages]", "Name: en; MessagesFile: compiler:Default.isl", "", "[Messages]",
                  "ButtonNext=Go", "en.SetupAppTitle=Install"});
    TSectionPage &page = Page(PageIndex::Messages);
    EXPECT_TRUE(NewMessage(page, m_services, kMessagesData,
                           MessageRunner<TfrmMessageDetails>([](TfrmMessageDetails &d) {
                               // A new message starts with no ID chosen (index -1), so the test
                               // has to pick one.
                               EXPECT_EQ(d.cbMessageID()->currentIndex(), -1);
                               d.cbMessageID()->setCurrentText("ExitSetupTitle");
                               // The line break is stored as %n, and choosing language "en" gives
                               // the line the "en." prefix, as the next check shows.
                               d.edtCustomMessage()->setPlainText("Leave\nnow?");
                               d.cbLanguages()->setCurrentText("en");
                           })));
    // Index 6 follows the two existing message lines at indices 4 and 5, so the new message is
    // appended to the end of [Messages].
    EXPECT_EQ(Lines()[6], QStringLiteral("en.ExitSetupTitle=Leave%nnow?"));
    EXPECT_EQ(page.Model()->rowCount(), 3);

    // Rows 1 and 0 are selected, and the dialog opens "ButtonNext", the row 0 entry. The order in
    // which rows were selected does not choose the entry.
    page.SelectRowList({1, 0});
    EXPECT_TRUE(EditMessage(page, m_services, kMessagesData,
                            MessageRunner<TfrmMessageDetails>([](TfrmMessageDetails &d) {
                                EXPECT_EQ(d.cbMessageID()->currentText(), QStringLiteral("ButtonNext"));
                                d.edtCustomMessage()->setPlainText("Onward");
                            })));
    // Only the edited line is replaced in place. The other messages keep their order.
    EXPECT_EQ(Lines().mid(3), QStringList({"[Messages]", "ButtonNext=Onward", "en.SetupAppTitle=Install",
                                           "en.ExitSetupTitle=Leave%nnow?"}));

    // Unchanged or cancelled: the line stays and the document keeps its flag.
    Doc().SetChanged(false);
    page.SelectRowList({1});
    // OK with no change returns false, and a cancelled edit also returns false.
    EXPECT_FALSE(
        EditMessage(page, m_services, kMessagesData, MessageRunner<TfrmMessageDetails>([](auto &) {})));
    EXPECT_FALSE(
        EditMessage(page, m_services, kMessagesData,
                    MessageRunner<TfrmMessageDetails>(
                        [](TfrmMessageDetails &d) { d.edtCustomMessage()->setPlainText("x"); }, false)));
    // Both dialogs above opened row 1, whose line must still read as it was loaded, with the flag
    // cleared.
    EXPECT_EQ(Lines()[5], QStringLiteral("en.SetupAppTitle=Install"));
    EXPECT_FALSE(Doc().Changed());

    // Nothing selected: a new message.
    page.SelectRowList({});
    // Without a selection, EditMessage creates a new message. No language is chosen, so the line
    // has no prefix and goes last.
    EXPECT_TRUE(EditMessage(page, m_services, kMessagesData,
                            MessageRunner<TfrmMessageDetails>([](TfrmMessageDetails &d) {
                                d.cbMessageID()->setCurrentText("SetupAppTitle");
                                d.edtCustomMessage()->setPlainText("Setup!");
                            })));
    EXPECT_EQ(Lines().last(), QStringLiteral("SetupAppTitle=Setup!"));
}

TEST_F(SetupPagesDialogs, TheMessagesFileComesFromTheCompilerFolder)
{
    LoadSections({});
    // An explicit folder gives the path of Default.isl inside it.
    EXPECT_EQ(MessagesFileFor(m_services, kMessagesData), kMessagesData + "/Default.isl");
    Doc().SetInnoSetupDir(kMessagesData + "/ansi");
    // With an empty folder argument, the lookup falls back to the folder stored in the document.
    EXPECT_EQ(MessagesFileFor(m_services, QString()), kMessagesData + "/ansi/Default.isl");
    TSectionPage &page = Page(PageIndex::Messages);
    EXPECT_TRUE(
        NewMessage(page, m_services, QString(), MessageRunner<TfrmMessageDetails>([](TfrmMessageDetails &d) {
                       // The ID list has two entries, which shows that the dialog used the
                       // messages file found through the document's folder.
                       EXPECT_EQ(d.cbMessageID()->count(), 2);
                       d.cbMessageID()->setCurrentText("PriceLabel");
                       d.edtCustomMessage()->setPlainText("Free");
                   })));
    EXPECT_EQ(Lines().last(), QStringLiteral("PriceLabel=Free"));

    // No messages file: a new standard message cannot be confirmed.
    Doc().SetInnoSetupDir(QString());
    Doc().SetChanged(false);
    const QStringList before = Lines();
    // The text is filled in but no ID is chosen, so OK shows a prompt and the dialog is not
    // accepted. The command returns false.
    EXPECT_FALSE(NewMessage(page, m_services, kMessagesData + "/none",
                            MessageRunner<TfrmMessageDetails>(
                                [](TfrmMessageDetails &d) { d.edtCustomMessage()->setPlainText("text"); })));
    // m_messages records the texts of the message boxes that were shown. Exactly one prompt was
    // expected.
    EXPECT_EQ(m_messages.Texts, QStringList{"Please select a \"Message ID\""});
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(SetupPagesDialogs, CustomMessageEditTakesTheFocusedRowOrTheFirstSelected)
{
    LoadSections({"[CustomMessages]", "One=1", "Two=2", "Three=3"});
    TSectionPage &page = Page(PageIndex::CustomMessages);
    // Builds a dialog action that appends a suffix to the message text, so the finished lines show
    // which row each command edited.
    const auto append = [](const char *ASuffix) {
        return [ASuffix](TfrmCustomMessageDetails &d) {
            d.edtCustomMessage()->setPlainText(d.edtCustomMessage()->toPlainText() + ASuffix);
        };
    };
    // Rows 0 and 2 selected, the focus moved to row 2 as Ctrl+click leaves it.
    const auto focusLast = [&page] {
        page.SelectRowList({0, 2});
        // NoUpdate moves the current index to row 2 without changing the selection of rows 0 and
        // 2.
        page.List()->selectionModel()->setCurrentIndex(page.Model()->index(2, 0),
                                                       QItemSelectionModel::NoUpdate);
    };
    focusLast();
    // Editing at the focus changes row 2, which gives "Three=3f".
    EXPECT_TRUE(
        EditCustomMessageAtFocus(page, m_services, MessageRunner<TfrmCustomMessageDetails>(append("f"))));
    // Rows 2 and 0 are selected, but EditCustomMessageSelected edits row 0, the first row in model
    // order, which gives "One=1s".
    page.SelectRowList({2, 0});
    EXPECT_TRUE(
        EditCustomMessageSelected(page, m_services, MessageRunner<TfrmCustomMessageDetails>(append("s"))));
    EXPECT_EQ(Lines(), QStringList({"[CustomMessages]", "One=1s", "Two=2", "Three=3f"}));

    // No focused row: the action does nothing; a double click on nothing makes a new message.
    page.SelectRowList({});
    // Clearing the current index leaves no focused row, even though the selection is already
    // empty.
    page.List()->selectionModel()->clearCurrentIndex();
    // The counter is reset so the next check proves that no dialog was opened at all.
    m_dialogs = 0;
    EXPECT_FALSE(
        EditCustomMessageAtFocus(page, m_services, MessageRunner<TfrmCustomMessageDetails>(append("x"))));
    EXPECT_EQ(m_dialogs, 0);
    // With nothing selected, the Selected variant opens a new message instead of doing nothing.
    // The line break is written as %n.
    EXPECT_TRUE(EditCustomMessageSelected(
        page, m_services, MessageRunner<TfrmCustomMessageDetails>([](TfrmCustomMessageDetails &d) {
            d.edtMessageID()->setText("Four");
            d.edtCustomMessage()->setPlainText("4\n4");
        })));
    EXPECT_TRUE(NewCustomMessage(page, m_services,
                                 MessageRunner<TfrmCustomMessageDetails>([](TfrmCustomMessageDetails &d) {
                                     d.edtMessageID()->setText("Five");
                                     d.edtCustomMessage()->setPlainText("5");
                                 })));
    // Both new messages are appended after "Three=3" in the order they were made, which brings the
    // page to five rows.
    EXPECT_EQ(Lines().mid(4), QStringList({"Four=4%n4", "Five=5"}));
    EXPECT_EQ(page.Model()->rowCount(), 5);
}

} // namespace
