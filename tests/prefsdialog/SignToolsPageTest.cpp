/*
 * Tests the sign-tools page of the preferences dialog and the sign-tool details dialog. Each page
 * test seeds the fixture's registry file, either with raw numbered values or through
 * WriteSignTools, and calls FillSignTools. It then queues prompt answers in PromptAnswers before
 * clicking a button, so the click takes the next answer and an empty queue acts as a cancel.
 * Results are checked twice: through ReadSignTools for what reached the store, and through the
 * tree rows for what the user sees. The last test runs the real modal details dialog and answers
 * it from a zero-delay timer.
 */
#include "PrefsDialogTestSupport.h"

#include "compile/SignTools.h"
#include "prefs/dialog/SignToolDetails.h"
#include "prefs/dialog/SignToolsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace varnook::test {
namespace {

struct SignToolsPageTest : TPrefsDialogFixture
{
    SignToolsPageTest()
    {
        // Only the prompt is taken from Services, so the page's prompt records into Prompted and
        // pops PromptAnswers exactly as the full dialog's would.
        auto s = Services();
        Page = std::make_unique<TSignToolsPage>(Registry, Messages, s.SignToolPrompt);
    }

    // A failed write is a fatal failure, but ASSERT_TRUE only returns from this helper, not from
    // the calling test.
    void Store(const QStringList &tools) { ASSERT_TRUE(WriteSignTools(Registry, tools)); }
    // Reads back through ReadSignTools rather than the page, so it shows what is actually in the
    // registry file.
    QStringList Stored() const
    {
        QStringList tools;
        ReadSignTools(Registry, tools);
        return tools;
    }
    // Name and command of each row, as the user reads them.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < Page->ListView1()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = Page->ListView1()->topLevelItem(i);
            rows.append(row->text(1) + u'|' + row->text(2));
        }
        return rows;
    }
    void SelectRow(int row)
    {
        // Clearing first leaves exactly one row selected, and the selection change is what enables
        // Edit and Delete on the page.
        Page->ListView1()->clearSelection();
        Page->ListView1()->topLevelItem(row)->setSelected(true);
    }

    std::unique_ptr<TSignToolsPage> Page;
};

TEST_F(SignToolsPageTest, FillShowsTheStoredToolsAndEnablesEditAndDeleteOnlyWithASelection)
{
    ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, QStringLiteral("SignTool0"),
                                     QStringLiteral("Std=signtool sign $f")));
    ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, QStringLiteral("SignTool1"),
                                     QStringLiteral("Osl=osslsigncode -in $f")));
    // SignTool2 is missing, so reading stops after SignTool1 and this entry gets no row.
    ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, QStringLiteral("SignTool3"),
                                     QStringLiteral("Lost=after a gap")));
    Page->FillSignTools();
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("Std|signtool sign $f"),
                                   QStringLiteral("Osl|osslsigncode -in $f")}));
    EXPECT_FALSE(Page->ListView1()->topLevelItem(0)->icon(0).isNull());
    // Add is enabled with no selection; Edit and Delete follow the selection both ways.
    EXPECT_TRUE(Page->btnAddSignTool()->isEnabled());
    EXPECT_FALSE(Page->btnEditSignTool()->isEnabled());
    EXPECT_FALSE(Page->btnDeleteSignTool()->isEnabled());
    SelectRow(1);
    EXPECT_TRUE(Page->btnEditSignTool()->isEnabled());
    EXPECT_TRUE(Page->btnDeleteSignTool()->isEnabled());
    Page->ListView1()->clearSelection();
    EXPECT_FALSE(Page->btnEditSignTool()->isEnabled());
}

TEST_F(SignToolsPageTest, AddRefusesANameTakenInAnyCaseAndWritesNothing)
{
    Store({QStringLiteral("Sign=old.exe")});
    Page->FillSignTools();
    for (const char *name : {"Sign", "SIGN", "sign"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so the check below sees only this attempt's message.
        Messages.Texts.clear();
        // One answer is queued per click, so each click is refused and the queue is empty again
        // afterwards.
        PromptAnswers.push_back({QString::fromLatin1(name), QStringLiteral("new.exe")});
        Page->btnAddSignTool()->click();
        EXPECT_EQ(Messages.Texts, QStringList{QStringLiteral("A Sign Tool with that name already exists.")});
        EXPECT_EQ(Messages.Icons.back(), TMsgIcon::Confirmation);
        EXPECT_EQ(Stored(), QStringList{QStringLiteral("Sign=old.exe")});
        EXPECT_EQ(Rows(), QStringList{QStringLiteral("Sign|old.exe")});
    }
    // Opened with empty texts every time.
    for (const auto &opened : Prompted)
        EXPECT_EQ(opened, qMakePair(QString(), QString()));
}

TEST_F(SignToolsPageTest, AddWritesAtOnceSortedAndSelectsTheNewRow)
{
    // Stored out of order and with a gap: the write puts them in order, numbered from 0.
    ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, QStringLiteral("SignTool0"),
                                     QStringLiteral("zeta=z.exe")));
    ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, QStringLiteral("SignTool1"),
                                     QStringLiteral("Alpha=a.exe")));
    Page->FillSignTools();
    PromptAnswers.push_back({QStringLiteral("mid"), QStringLiteral("m.exe $f")});
    // The new entry sorts between the stored two, so the store ends as Alpha, mid, zeta.
    Page->btnAddSignTool()->click();
    const QStringList sorted = {QStringLiteral("Alpha=a.exe"), QStringLiteral("mid=m.exe $f"),
                                QStringLiteral("zeta=z.exe")};
    EXPECT_EQ(Stored(), sorted);
    EXPECT_EQ(Page->SignTools(), sorted);
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("Alpha|a.exe"), QStringLiteral("mid|m.exe $f"),
                                   QStringLiteral("zeta|z.exe")}));
    // The added row, now at index 1, is the selected one.
    EXPECT_EQ(Page->ListView1()->selectedItems().value(0), Page->ListView1()->topLevelItem(1));
    EXPECT_TRUE(Messages.Texts.isEmpty());

    // An empty command adds nothing, yet the list is written again sorted.
    Store({QStringLiteral("b=2"), QStringLiteral("A=1")});
    Page->FillSignTools();
    PromptAnswers.push_back({QStringLiteral("c"), QString()});
    Page->btnAddSignTool()->click();
    // The stored b=2, A=1 comes back as A=1, b=2, even though the empty command added no entry.
    EXPECT_EQ(Stored(), QStringList({QStringLiteral("A=1"), QStringLiteral("b=2")}));
}

TEST_F(SignToolsPageTest, EditReplacesInPlaceWithoutADuplicateCheckAndDeleteRemoves)
{
    Store({QStringLiteral("A=a.exe"), QStringLiteral("B=b.exe"), QStringLiteral("C=c.exe")});
    Page->FillSignTools();
    SelectRow(2);
    // "a" differs from the stored "A" only by case; Edit accepts it, whereas Add refuses such
    // names.
    PromptAnswers.push_back({QStringLiteral("a"), QStringLiteral("changed.exe")});
    Page->btnEditSignTool()->click();
    // Edit opens the prompt filled with the selected row's name and command.
    EXPECT_EQ(Prompted.back(), qMakePair(QStringLiteral("C"), QStringLiteral("c.exe")));
    EXPECT_EQ(Stored(), QStringList({QStringLiteral("A=a.exe"), QStringLiteral("B=b.exe"),
                                     QStringLiteral("a=changed.exe")}));
    EXPECT_TRUE(Messages.Texts.isEmpty());

    // A double-click edits too; cancelling it changes nothing.
    PromptAnswers.push_back({{}, {}, false});
    // The page must be shown and exposed so that visualItemRect gives real coordinates and mouse
    // events reach the viewport.
    Page->resize(400, 300);
    Page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
    QTreeWidget *list = Page->ListView1();
    const QRect rowRect = list->visualItemRect(list->topLevelItem(1));
    // The single click selects row 1 first, and the double-click then edits that row with the
    // queued cancel answer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    EXPECT_EQ(Prompted.back(), qMakePair(QStringLiteral("B"), QStringLiteral("b.exe")));
    EXPECT_EQ(Stored().size(), 3);

    // Deleting row 0 removes "A" and leaves no row selected, so Delete is disabled again.
    SelectRow(0);
    Page->btnDeleteSignTool()->click();
    EXPECT_EQ(Stored(), QStringList({QStringLiteral("B=b.exe"), QStringLiteral("a=changed.exe")}));
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("B|b.exe"), QStringLiteral("a|changed.exe")}));
    EXPECT_FALSE(Page->btnDeleteSignTool()->isEnabled());
}

TEST_F(SignToolsPageTest, AStoreThatCannotBeWrittenIsReportedAndTheRowsShowWhatIsStored)
{
    // The store is empty here, so the page starts with no rows.
    Page->FillSignTools();
    // A folder where the registry file belongs: every write fails.
    ASSERT_TRUE(QDir(Home.path()).mkdir(QStringLiteral("registry.ini")));
    PromptAnswers.push_back({QStringLiteral("New"), QStringLiteral("new.exe")});
    Page->btnAddSignTool()->click();
    // Exactly one message, with an error icon, and no row for "New", since the rows follow the
    // store.
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Icons.front(), TMsgIcon::Error);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST(SignToolDetailsDialog, LayoutAndModalAnswers)
{
    TestApplication();
    TfrmSignToolDetails dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sign Tool"));
    // The dialog has a fixed starting size, checked exactly.
    EXPECT_EQ(dialog.size(), QSize(324, 233));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    auto *pages = dialog.findChild<QTabWidget *>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->count(), 1);
    // The tab text keeps its two padding spaces on each side.
    EXPECT_EQ(pages->tabText(0), QStringLiteral("  Details  "));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    for (const char *text : {"Sign Tool Details", "Enter Sign Tool Name & Command", "Name:", "Command:"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtSignToolName")), dialog.edtSignToolName());
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtSignToolCmd")), dialog.edtSignToolCmd());

    // OK hands back what was typed; Cancel leaves the texts alone.
    struct Case
    {
        bool ok;
        QString name, command;
    };
    // One accepted case and one cancelled case, each starting from different texts.
    for (const Case &c : {Case{true, QStringLiteral("Old Tool"), QStringLiteral("old.exe $f")},
                          Case{false, QStringLiteral("Keep"), QStringLiteral("keep.exe")}}) {
        SCOPED_TRACE(c.ok);
        QString name = c.name;
        QString command = c.command;
        // ShowSignToolDialog blocks in its modal loop, so this zero-delay timer fires once the
        // dialog is open and finds it as the active modal widget. An ASSERT failure here only
        // returns from the lambda.
        QTimer::singleShot(0, [&c] {
            auto *open = qobject_cast<TfrmSignToolDetails *>(QApplication::activeModalWidget());
            ASSERT_TRUE(open);
            EXPECT_EQ(open->edtSignToolName()->text(), c.name);
            EXPECT_EQ(open->edtSignToolCmd()->text(), c.command);
            open->edtSignToolName()->clear();
            // Real key clicks after clearing, so the text arrives through keyboard input, while
            // the command is set directly.
            QTest::keyClicks(open->edtSignToolName(), QStringLiteral("Typed"));
            open->edtSignToolCmd()->setText(QStringLiteral("typed.exe"));
            (c.ok ? open->OkButton() : open->CancelButton())->click();
        });
        // Name and command are passed by reference: on Accepted they take the typed texts, and on
        // Rejected they keep their values.
        const int result = ShowSignToolDialog(nullptr, name, command);
        EXPECT_EQ(result, c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(name, c.ok ? QStringLiteral("Typed") : c.name);
        EXPECT_EQ(command, c.ok ? QStringLiteral("typed.exe") : c.command);
    }
}

} // namespace
} // namespace varnook::test
