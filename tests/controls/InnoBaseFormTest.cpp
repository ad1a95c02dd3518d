/*
 * Tests TfrmInnoBase, the form base whose edit popup holds edit commands and tables of constants,
 * plus a setup-directories menu and Windows version menus. A fresh form is parented to a host
 * widget for each test. Tests point the form at a control with SetTarget, trigger menu actions,
 * and then check the control's text, its selection or the commands' enabled states. Constant items
 * carry their full caption, constant plus description, as data, so the helpers find items by title
 * or by data rather than by shown text.
 */
#include "controls/InnoBaseForm.h"

#include "controls/ColumnMenuStyle.h"
#include "controls/LookupCombo.h"
#include "controls/MainWindowServices.h"
#include "script/InnoScript.h"
#include "script/vocabulary/Constants.h"

#include "../FakeMainWindow.h"
#include "../TestApplication.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// A top-level window that answers as the main window, holding a document.
class FakeMainWindow : public QWidget, public TFakeMainWindow
{
};

// Looks only at the menu's direct actions and matches the title exactly, & marks included; returns
// nullptr when no submenu has that title.
QMenu *Submenu(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// Depth-first: an action on this level is checked before the search goes into its submenu, so the
// first match in menu order is returned, or nullptr.
QAction *ItemWithData(QMenu *menu, const QString &data)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == data)
            return action;
        if (action->menu())
            if (QAction *found = ItemWithData(action->menu(), data))
                return found;
    }
    return nullptr;
}

// Separators are skipped, while submenu actions count by their titles, so a whole menu's layout
// can be compared as one list.
QStringList Titles(QMenu *menu)
{
    QStringList titles;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            titles << action->text();
    return titles;
}

// Members are initialized in the order declared, so the QApplication exists before host and base
// are built; base is owned by host and goes with it. Constant looks an item up by its full caption
// data, and Command finds an action by object name anywhere under the edit popup.
class InnoBaseFormTest : public ::testing::Test
{
protected:
    QAction *Constant(const QString &caption) { return ItemWithData(base->popupEditWithDirs(), caption); }
    QAction *Command(const char *name) { return base->popupEditWithDirs()->findChild<QAction *>(name); }

    QApplication &app = TestApplication(); // before any widget
    QWidget host;
    TfrmInnoBase *base = new TfrmInnoBase(&host);
};

TEST_F(InnoBaseFormTest, EditMenuHoldsCommandsAndConstantTables)
{
    QMenu *menu = base->popupEditWithDirs();
    EXPECT_EQ(menu->objectName(), QStringLiteral("popupEditWithDirs"));
    // The six edit commands come first, followed by the six submenu titles in this order.
    EXPECT_EQ(Titles(menu), QStringList({"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All",
                                         "Directory constants", "Shell folder constants", "Auto constants",
                                         ".NET folder constants", "Other constants", "Setup directories"}));
    // For each constant table, the expected number of items and the data captions of its first and
    // last items.
    const struct
    {
        const char *title;
        int count;
        const char *first;
        const char *last;
    } tables[] = {
        {"Directory constants", 16, "{app} The application directory", "{dao} DAO directory"},
        {"Shell folder constants", 22, "{group} The Start Menu folder chosen in the wizard",
         "{commontemplates} The path to the Templates folder"},
        {"Auto constants", 14, "{autoappdata} Application Data folder", "{autotemplates} Templates folder"},
        {".NET folder constants", 7, "{dotnet11} 32-bit .NET Framework 1.1 root directory",
         "{dotnet4064} 64-bit .NET Framework version 4.0 root directory"},
        {"Other constants", 23, "{\\} A backslash character", "{log} The log file name"},
    };
    for (const auto &table : tables) {
        SCOPED_TRACE(table.title);
        QMenu *submenu = Submenu(menu, QString::fromLatin1(table.title));
        ASSERT_NE(submenu, nullptr);
        const QList<QAction *> items = submenu->actions();
        ASSERT_EQ(items.size(), table.count);
        EXPECT_EQ(items.first()->data().toString(), QString::fromLatin1(table.first));
        EXPECT_EQ(items.last()->data().toString(), QString::fromLatin1(table.last));
    }
    // Only what Inno Setup 6.4 takes, under the names it asks for: no typo, nothing it removed,
    // no name it renamed.
    QStringList offered;
    // ConstantValue strips each caption down to its constant, so the vocabulary can be asked about
    // the name alone.
    for (const char *title : {"Directory constants", "Shell folder constants", "Auto constants",
                              ".NET folder constants", "Other constants"})
        for (QAction *item : Submenu(menu, QString::fromLatin1(title))->actions())
            offered.append(TfrmInnoBase::ConstantValue(item->data().toString()));
    for (const QString &constant : std::as_const(offered)) {
        // The vocabulary returns nullptr for a name it does not know; the ASSERT stops at the
        // first unknown name and reports it.
        const TConstantDef *known = vocabulary::Constant(constant);
        ASSERT_NE(known, nullptr) << constant.toStdString();
        EXPECT_EQ(known->State, TConstantState::Current) << constant.toStdString();
    }
    EXPECT_TRUE(offered.contains(QStringLiteral("{dotnet4064}")));
    EXPECT_TRUE(offered.contains(QStringLiteral("{commonpf}")));
    for (const char *gone : {"{dotne4064}", "{commonfavorites}", "{hwnd}", "{pf}", "{cf}", "{sendto}"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(gone))) << gone;
    EXPECT_NE(Constant("{uninstallexe} The full pathname of the uninstall program"), nullptr);
    // The constant and its description show in two columns.
    QAction *app = Constant("{app} The application directory");
    EXPECT_EQ(app->text(), QStringLiteral("{app}"));
    // The submenu's style is cast to TColumnMenuStyle and used without a null check, so this line
    // also requires that the style is of that type; given the shown text "{app}", the style
    // returns the description column.
    EXPECT_EQ(qobject_cast<TColumnMenuStyle *>(Submenu(menu, QStringLiteral("Directory constants"))->style())
                  ->Description(app->text()),
              QStringLiteral("The application directory"));
}

// Each constant submenu is expected to have its own description offset, and a width from its
// designed width up to 40 pixels more.
TEST_F(InnoBaseFormTest, ConstantMenusHaveTheirFixedWidthAndDescriptionColumn)
{
    const struct
    {
        const char *title;
        int offset;
        int width;
    } menus[] = {{"Directory constants", 100, 360},
                 {"Shell folder constants", 150, 400},
                 {"Auto constants", 120, 360},
                 {".NET folder constants", 100, 350},
                 {"Other constants", 230, 550}};
    for (const auto &m : menus) {
        SCOPED_TRACE(m.title);
        QMenu *submenu = Submenu(base->popupEditWithDirs(), QString::fromLatin1(m.title));
        ASSERT_NE(submenu, nullptr);
        auto *style = qobject_cast<TColumnMenuStyle *>(submenu->style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->DescriptionOffset(), m.offset);
        // The long descriptions of a menu no longer widen it beyond its designed width.
        const int width = submenu->sizeHint().width();
        EXPECT_GE(width, m.width);
        EXPECT_LE(width, m.width + 40);
    }
}

TEST_F(InnoBaseFormTest, ConstantsReplaceTheWholeTextOfEditsAndCombos)
{
    auto *edit = new QLineEdit(QStringLiteral("abc"), &host);
    auto *lookup = new TLookupCombo(&host);
    lookup->SetText(QStringLiteral("abc"));
    auto *combo = new QComboBox(&host);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("abc"));

    const struct
    {
        const char *caption;
        const char *value;
    } cases[] = {
        {"{commoncf} Common Files directory", "{commoncf}"},
        {"{reg:HKxx\\SubkeyName,ValueName|DefaultValue} Embeds a registry value",
         "{reg:HKxx\\SubkeyName,ValueName|DefaultValue}"},
        {"{\\} A backslash character", "{\\}"},
        {"{%NAME|DefaultValue} Embeds an environment variable", "{%NAME|DefaultValue}"},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        QAction *action = Constant(QString::fromLatin1(c.caption));
        ASSERT_NE(action, nullptr) << c.caption;
        // Before each case, every field is reset to "abc" with the cursor after the "a". Inserting
        // "{\}" at the cursor would give "a{\}bc", so the expected result shows that the whole
        // text is replaced.
        for (QLineEdit *field : {edit, lookup->Edit(), combo->lineEdit()}) {
            field->setText(QStringLiteral("abc"));
            field->setCursorPosition(1);
        }
        base->SetTarget(edit);
        action->trigger();
        EXPECT_EQ(edit->text(), value);
        EXPECT_EQ(edit->selectedText(), value) << "all of it selected";
        base->SetTarget(lookup);
        action->trigger();
        EXPECT_EQ(lookup->Text(), value) << "even though the lookup takes no typing";
        EXPECT_EQ(lookup->Edit()->selectedText(), value);
        base->SetTarget(combo);
        action->trigger();
        EXPECT_EQ(combo->currentText(), value);
        EXPECT_EQ(combo->lineEdit()->selectedText(), value);
    }
    // Accelerator & marks and everything after the constant are dropped, so "{a&pp} The
    // &application" gives "{app}"; a bare constant comes back unchanged.
    EXPECT_EQ(TfrmInnoBase::ConstantValue(QStringLiteral("{a&pp} The &application")),
              QStringLiteral("{app}"));
    EXPECT_EQ(TfrmInnoBase::ConstantValue(QStringLiteral("{app}")), QStringLiteral("{app}"));
}

TEST_F(InnoBaseFormTest, ConstantsLeaveOtherControlsAlone)
{
    auto *list = new QComboBox(&host);
    list->addItems({"one", "two"});
    list->setCurrentIndex(1);
    auto *button = new QPushButton(QStringLiteral("abc"), &host);
    QAction *app = Constant(QStringLiteral("{app} The application directory"));

    base->SetTarget(list);
    app->trigger();
    // A combo that is not editable keeps its chosen item, and a button keeps its caption.
    EXPECT_EQ(list->currentText(), QStringLiteral("two"));
    base->SetTarget(button);
    app->trigger();
    EXPECT_EQ(button->text(), QStringLiteral("abc"));

    // A control destroyed after the menu opened on it is no target any more.
    auto *edit = new QLineEdit(&host);
    base->SetTarget(edit);
    delete edit;
    // After the delete, Target reports nullptr. Triggering a constant and updating the commands
    // then must not touch the deleted edit, and Copy is disabled.
    EXPECT_EQ(base->Target(), nullptr);
    app->trigger();
    base->UpdateEditCommands();
    EXPECT_FALSE(Command("mnuCopy")->isEnabled());
}

TEST_F(InnoBaseFormTest, EditCommandsFollowSelectionClipboardAndReadOnly)
{
    auto *edit = new QLineEdit(QStringLiteral("hello world"), &host);
    QGuiApplication::clipboard()->clear();
    base->SetTarget(edit);
    base->UpdateEditCommands();
    // With no selection and an empty clipboard, Cut, Copy, Delete and Paste are all disabled.
    for (const char *name : {"mnuCut", "mnuCopy", "mnuDelete", "mnuPaste"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;

    // Selecting "hello " (six characters from 0) and putting "big " on the clipboard enables all
    // four.
    edit->setSelection(0, 6);
    QGuiApplication::clipboard()->setText(QStringLiteral("big "));
    base->UpdateEditCommands();
    for (const char *name : {"mnuCut", "mnuCopy", "mnuDelete", "mnuPaste"})
        EXPECT_TRUE(Command(name)->isEnabled()) << name;

    // Paste replaces the selected "hello " to give "big world". Cutting the five characters from 4
    // then leaves "big " and puts "world" on the clipboard. Select All and Delete empty the field,
    // and Undo brings back "big ".
    Command("mnuPaste")->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("big world"));
    edit->setSelection(4, 5);
    Command("mnuCut")->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("big "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    Command("mnuSelectAll")->trigger();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("big "));
    Command("mnuDelete")->trigger();
    EXPECT_EQ(edit->text(), QString());
    base->UpdateEditCommands();
    ASSERT_TRUE(Command("actEditUndo")->isEnabled());
    Command("actEditUndo")->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("big "));

    // A lookup combo that takes no typing can be copied from, not changed.
    auto *lookup = new TLookupCombo(&host);
    lookup->SetText(QStringLiteral("fixed"));
    lookup->Edit()->selectAll();
    base->SetTarget(lookup);
    base->UpdateEditCommands();
    EXPECT_TRUE(Command("mnuCopy")->isEnabled());
    for (const char *name : {"mnuCut", "mnuDelete", "mnuPaste"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
    Command("mnuCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fixed"));
}

TEST_F(InnoBaseFormTest, SetupDirectoriesComeFromTheMainWindowsDocument)
{
    QMenu *dirs = base->SetupDirectoriesMenu();
    // With no main window in the application, the menu stays empty and the form has no script.
    base->FillSetupDirectories();
    EXPECT_TRUE(dirs->actions().isEmpty()) << "no main window";
    EXPECT_EQ(base->Script(), nullptr);

    // Once this window exists, Script() returns its document, although nothing here hands the
    // document to the form.
    FakeMainWindow main;
    EXPECT_EQ(base->Script(), &main.Doc);
    main.Doc.Script().Assign({"[Setup]", "AppName=x", "[Files]", "Source: a.txt; DestDir: {app}"});
    base->FillSetupDirectories();
    EXPECT_TRUE(dirs->actions().isEmpty()) << "a script without [Dirs]";

    // The line starting with ";" is a comment and gives no item, so two directories are expected.
    // The quoted name loses its quotes, and its Flags are not part of the item.
    main.Doc.Script().Assign({"[Dirs]", "Name: {app}\\data", "; Name: {app}\\comment",
                              "Name: \"{app}\\Tom & Jerry\"; Flags: uninsneveruninstall", "[Files]",
                              "Source: a.txt; DestDir: {app}"});
    // Clearing the changed flag here lets the check below show that filling the menu does not set
    // it.
    main.Doc.SetChanged(false);
    base->FillSetupDirectories();
    // The second fill must not add to the first: still two items.
    base->FillSetupDirectories(); // every show starts afresh
    const QList<QAction *> items = dirs->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->toolTip(), QStringLiteral("{app}\\data"));
    EXPECT_EQ(items[1]->toolTip(), QStringLiteral("{app}\\Tom & Jerry"));
    // The tooltip keeps the real path, and it is that path which a trigger writes into the field;
    // the text doubles the & so that the menu shows it.
    EXPECT_EQ(items[1]->text(), QStringLiteral("{app}\\Tom && Jerry")) << "shows the & itself";
    EXPECT_FALSE(main.Doc.Changed()) << "opening a window changes no document";

    auto *edit = new QLineEdit(QStringLiteral("abc"), &host);
    base->SetTarget(edit);
    items[1]->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("{app}\\Tom & Jerry"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(InnoBaseFormTest, VersionChoicesReachTheFieldOfTheOpeningButton)
{
    EXPECT_EQ(Titles(base->popupWindows()), QStringList({"Windows 95", "Windows 98", "Windows ME"}));
    EXPECT_EQ(Titles(base->popupWindowsNT()),
              QStringList({"Windows NT 4.0", "Windows 2000", "Windows XP", "Windows Vista", "Windows 7",
                           "Windows Server 2003", "Windows Server 2008"}));
    QMenu *xp = Submenu(base->popupWindowsNT(), QStringLiteral("Windows XP"));
    ASSERT_NE(xp, nullptr);
    // The expected title includes its trailing space.
    EXPECT_EQ(Titles(xp).at(3), QStringLiteral("Windows XP 64-Bit Edition Version 2002 (Itanium) "));
    // Version items carry their version number as data, so OSR 2 is found by "4.0.1111".
    QAction *osr2 = ItemWithData(base->popupWindows(), QStringLiteral("4.0.1111"));
    ASSERT_NE(osr2, nullptr);
    EXPECT_EQ(osr2->text(), QStringLiteral("Windows 95 OSR 2 && OSR 2.1")) << "shows the & itself";

    QAction *xpSp1 = xp->actions().at(1);
    EXPECT_EQ(xpSp1->text(), QStringLiteral("Windows XP SP 1"));
    xpSp1->trigger(); // no handler yet: nothing happens

    auto *ntButton = new QToolButton(&host);
    auto *ntField = new QLineEdit(&host);
    auto *button = new QToolButton(&host);
    auto *field = new QLineEdit(&host);
    int windowsCalls = 0;
    base->SetOnWindowsVersionChosen([&](QAction *chosen, QWidget *opener) {
        ++windowsCalls;
        if (opener == button)
            field->setText(chosen->toolTip());
    });
    base->SetOnWindowsNTVersionChosen([&](QAction *chosen, QWidget *opener) {
        if (opener == ntButton)
            ntField->setText(chosen->toolTip());
    });
    // PopupMenuFor records the button the menu opened for. A later trigger calls only the handler
    // of that menu, with the chosen action and that button, so the NT handler writes the tooltip
    // "5.1.2600sp1" and the Windows handler is never called.
    base->PopupMenuFor(base->popupWindowsNT(), ntButton, QPoint(0, 0));
    base->popupWindowsNT()->hide();
    xpSp1->trigger();
    EXPECT_EQ(ntField->text(), QStringLiteral("5.1.2600sp1"));
    EXPECT_EQ(windowsCalls, 0);

    base->PopupMenuFor(base->popupWindows(), button, QPoint(0, 0));
    base->popupWindows()->hide();
    osr2->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("4.0.1111"));
}

TEST_F(InnoBaseFormTest, EditMenuIsInstalledOnEditsAndCombos)
{
    auto *edit = new QLineEdit(&host);
    auto *lookup = new TLookupCombo(&host);
    auto *combo = new QComboBox(&host);
    combo->setEditable(true);
    auto *spin = new QSpinBox(&host);
    base->InstallEditMenus();
    for (QLineEdit *field : {edit, lookup->Edit(), combo->lineEdit()})
        EXPECT_EQ(field->contextMenuPolicy(), Qt::CustomContextMenu);
    // The spin box's inner line edit is left with its own context menu.
    EXPECT_NE(spin->findChild<QLineEdit *>()->contextMenuPolicy(), Qt::CustomContextMenu);

    // The menu opened from the lookup's inner edit acts on the lookup.
    Q_EMIT lookup->Edit()->customContextMenuRequested(QPoint(1, 1));
    base->popupEditWithDirs()->hide();
    EXPECT_EQ(base->Target(), lookup);
}

TEST_F(InnoBaseFormTest, SelectComboTextIgnoresCase)
{
    QComboBox combo(&host);
    combo.addItems({"Alpha", "Beta"});
    // The text matches "Beta" regardless of case; a text that matches no item leaves no item
    // selected (-1).
    TfrmInnoBase::SelectComboText(&combo, QStringLiteral("beta"));
    EXPECT_EQ(combo.currentIndex(), 1);
    TfrmInnoBase::SelectComboText(&combo, QStringLiteral("Gamma"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

// The folders the form reports are derived from the program paths: application data under
// UserDataRoot, the temp folder under TempRoot.
TEST_F(InnoBaseFormTest, FoldersComeFromTheProgramPaths)
{
    QTemporaryDir root;
    TProgramPaths paths;
    paths.UserDataRoot = root.filePath(QStringLiteral("data"));
    paths.TempRoot = root.filePath(QStringLiteral("tmp"));
    base->SetProgramPaths(paths);
    const QString appData = base->CommonAppData();
    EXPECT_TRUE(appData.startsWith(paths.UserDataRoot)) << appData.toStdString();
    // The highlight file names are appended to the application-data folder with nothing added
    // between them.
    EXPECT_EQ(base->HighlightInnoFile(), appData + QStringLiteral("highlight_inno.ini"));
    EXPECT_EQ(base->HighlightPasFile(), appData + QStringLiteral("highlight_pas.ini"));
    EXPECT_TRUE(base->TempDir().startsWith(paths.TempRoot));
    EXPECT_EQ(base->AppBuild(), AppBuild());
}

} // namespace
