/*
 * Tests TLookupCombo, a field whose drop-down is a menu of items laid out in columns. Tests set
 * items, MaxItems and DropDownCount, call BuildItemMenu and inspect MenuColumns, and use
 * ChooseMenuItem in place of a click. Item strings may carry a hidden <recid> part or a prefix
 * before "|", and "-" makes a separator; each item can also hold an object. The key tests show the
 * host window and send real key clicks to whichever widget has focus while the menu is open.
 */
#include "controls/LookupCombo.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupMenuItem.h"

#include "../TestApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Gives "item1" to "item<count>", so a column's first entry shows its position in the list.
QStringList Numbered(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral("item%1").arg(i);
    return items;
}

QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << action->text();
    return texts;
}

// Searches every column for the first action with this text. It returns nullptr when none matches,
// and callers use the result unchecked.
QAction *MenuAction(const TLookupCombo &combo, const QString &text)
{
    for (const QList<QAction *> &column : combo.MenuColumns())
        for (QAction *action : column)
            if (action->text() == text)
                return action;
    return nullptr;
}

// Sends only key presses, each with key code 0 and the character as its text, straight to the
// widget, to see whether typed characters reach the field.
void Type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// The QApplication is made before host because members are initialized in the order declared; the
// combo is owned by host.
class LookupComboTest : public ::testing::Test
{
protected:
    QApplication &app = TestApplication(); // before any widget
    QWidget host;
    TLookupCombo *combo = new TLookupCombo(&host);
};

TEST_F(LookupComboTest, MenuOffersUpToMaxItemsInColumnsOfDropDownCount)
{
    const struct
    {
        int items, maxItems, dropDownCount;
        QList<int> columns;
    } cases[] = {
        {25, 100, 17, {17, 8}},  {25, 10, 10, {10}}, {25, 100, 10, {10, 10, 5}},
        {20, 100, 10, {10, 10}}, {5, 10, 0, {5}},    {3, 0, 10, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.items << " items, max " << c.maxItems << ", per column " << c.dropDownCount);
        combo->SetItems(Numbered(c.items));
        combo->SetMaxItems(c.maxItems);
        combo->SetDropDownCount(c.dropDownCount);
        combo->BuildItemMenu();
        QList<int> sizes;
        for (const QList<QAction *> &column : combo->MenuColumns())
            sizes << int(column.size());
        EXPECT_EQ(sizes, c.columns);
        // Column col starts at item col*dropDownCount+1; with 10 per column, the third column (col
        // 2) starts at item21.
        for (qsizetype col = 1; col < combo->MenuColumns().size(); ++col)
            EXPECT_EQ(combo->MenuColumns()[col].first()->text(),
                      QStringLiteral("item%1").arg(col * c.dropDownCount + 1));
    }
}

TEST_F(LookupComboTest, DefaultsOfferTenItemsInOneColumn)
{
    EXPECT_FALSE(combo->AllowInput());
    EXPECT_TRUE(combo->AutoPopulate());
    EXPECT_EQ(combo->DropDownCount(), 10);
    EXPECT_EQ(combo->MaxItems(), 10);
    combo->SetItems(Numbered(25));
    combo->BuildItemMenu();
    ASSERT_EQ(combo->MenuColumns().size(), 1);
    EXPECT_EQ(Texts(combo->MenuColumns().first()), Numbered(10));
    // Without Configure or Lookup entries there is no config item.
    EXPECT_EQ(combo->ConfigItem(), nullptr);
}

// The 12 items at the default 10 per column give columns of 10 and 2. Configure and Lookup follow
// in the last column, each after a separator, and the config item is the last of them.
TEST_F(LookupComboTest, ConfigureAndLookupEntriesCloseTheLastColumn)
{
    combo->SetItems(Numbered(12));
    combo->SetMaxItems(12);
    combo->SetAddConfigure(true);
    combo->SetAddLookup(true);
    int configure = 0, lookup = 0, selected = 0;
    QObject::connect(combo, &TLookupCombo::OnConfigureClicked, combo, [&] { ++configure; });
    QObject::connect(combo, &TLookupCombo::OnLookupClicked, combo, [&] { ++lookup; });
    QObject::connect(combo, &TLookupCombo::OnItemSelected, combo, [&] { ++selected; });
    combo->BuildItemMenu();
    ASSERT_EQ(combo->MenuColumns().size(), 2);
    EXPECT_EQ(Texts(combo->MenuColumns()[1]),
              QStringList({"item11", "item12", "-", "Configure...", "-", "Lookup..."}));
    ASSERT_NE(combo->ConfigItem(), nullptr);
    EXPECT_EQ(combo->ConfigItem()->text(), QStringLiteral("Lookup..."));

    combo->SetText(QStringLiteral("kept"));
    // Configure is reached through its action and Lookup through ChooseMenuItem; each emits only
    // its own signal, never OnItemSelected, and the field keeps "kept".
    MenuAction(*combo, "Configure...")->trigger();
    combo->ChooseMenuItem(combo->ConfigItem());
    EXPECT_EQ(configure, 1);
    EXPECT_EQ(lookup, 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(combo->Text(), QStringLiteral("kept"));

    combo->SetAddLookup(false);
    combo->BuildItemMenu();
    // Without a Lookup entry, Configure becomes the config item.
    EXPECT_EQ(combo->ConfigItem()->text(), QStringLiteral("Configure..."));
}

TEST_F(LookupComboTest, RecordIdsStayHiddenAndSelect)
{
    combo->SetItems({"Dirs<recid>3</recid>", "Files<recid>7</recid>", "Icons"});
    combo->BuildItemMenu();
    // The <recid> part is removed from the shown text and kept as the item's id.
    EXPECT_EQ(Texts(combo->MenuColumns().first()), QStringList({"Dirs", "Files", "Icons"}));

    combo->ChooseMenuItem(MenuAction(*combo, "Files"));
    EXPECT_EQ(combo->Text(), QStringLiteral("Files"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->SelectedRecID(), QStringLiteral("7"));

    // SetSelectedRecID selects the item with that id; an id no item has leaves the field alone.
    combo->SetSelectedRecID(QStringLiteral("3"));
    EXPECT_EQ(combo->Text(), QStringLiteral("Dirs"));
    combo->SetSelectedRecID(QStringLiteral("99"));
    EXPECT_EQ(combo->Text(), QStringLiteral("Dirs")) << "an unknown id changes nothing";
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->SelectedRecID(), QString()) << "an item without an id";
    combo->SetText(QStringLiteral("files"));
    // "files" differs from "Files" only by case, yet the index becomes -1 and the id empty.
    EXPECT_EQ(combo->ItemIndex(), -1) << "the field must match exactly";
    EXPECT_EQ(combo->SelectedRecID(), QString());
}

TEST_F(LookupComboTest, MarkedSeparatorAndDisabledItems)
{
    // The part before "|" is not shown: choosing this item gives "Missing" with id "1".
    combo->AddItem(QStringLiteral("RED|Missing<recid>1</recid>"));
    combo->AddItem(QStringLiteral("-"));
    combo->AddItem(QStringLiteral("R&D"));
    combo->AddItem(QStringLiteral("Gone"));
    combo->DisableLastAdded();
    combo->BuildItemMenu();
    const QList<QAction *> column = combo->MenuColumns().first();
    ASSERT_EQ(column.size(), 4);
    EXPECT_TRUE(column[1]->isSeparator());
    EXPECT_FALSE(column[3]->isEnabled());

    int selected = 0;
    QObject::connect(combo, &TLookupCombo::OnItemSelected, combo, [&] { ++selected; });
    combo->ChooseMenuItem(column[0]);
    EXPECT_EQ(combo->Text(), QStringLiteral("Missing"));
    EXPECT_EQ(combo->SelectedRecID(), QStringLiteral("1"));
    combo->ChooseMenuItem(column[2]);
    EXPECT_EQ(combo->Text(), QStringLiteral("R&D")) << "an & in an item is text";
    EXPECT_EQ(combo->ItemIndex(), 2);
    // Neither of these changes the field or emits OnItemSelected, so the count stays at the two
    // real choices.
    combo->ChooseMenuItem(column[1]);
    combo->ChooseMenuItem(column[3]);
    EXPECT_EQ(combo->Text(), QStringLiteral("R&D")) << "separators and disabled items choose nothing";
    EXPECT_EQ(selected, 2);
}

TEST_F(LookupComboTest, ChoosingPassesTheTextThroughOnGetText)
{
    combo->SetItems({"alpha", "beta"});
    // The handler can rewrite the chosen text before it is written, so choosing "beta" gives
    // "BETA".
    combo->SetOnGetText([](TLookupCombo *, QString &text) { text = text.toUpper(); });
    int selected = 0;
    QObject::connect(combo, &TLookupCombo::OnItemSelected, combo, [&] { ++selected; });
    combo->BuildItemMenu();
    combo->ChooseMenuItem(MenuAction(*combo, "beta"));
    EXPECT_EQ(combo->Text(), QStringLiteral("BETA"));

    // With AutoPopulate off, choosing still emits OnItemSelected but writes nothing to the field.
    combo->SetAutoPopulate(false);
    combo->ChooseMenuItem(MenuAction(*combo, "alpha"));
    EXPECT_EQ(combo->Text(), QStringLiteral("BETA")) << "without AutoPopulate the field stays";
    EXPECT_EQ(selected, 2);

    // SelectItem writes the given text as it is, without OnGetText; a text matching no item clears
    // the field.
    combo->SelectItem(QStringLiteral("Alpha"));
    EXPECT_EQ(combo->Text(), QStringLiteral("Alpha"));
    combo->SelectItem(QStringLiteral("gamma"));
    EXPECT_EQ(combo->Text(), QString());

    // A field holding "" or "-" counts as blank, and the first item is then chosen through
    // OnGetText, giving "ALPHA"; typed text is kept.
    for (const char *blank : {"", "-"}) {
        combo->SetText(QString::fromLatin1(blank));
        combo->SelectFirstIfBlank();
        EXPECT_EQ(combo->Text(), QStringLiteral("ALPHA")) << '"' << blank << '"';
    }
    combo->SetText(QStringLiteral("typed"));
    combo->SelectFirstIfBlank();
    EXPECT_EQ(combo->Text(), QStringLiteral("typed"));
}

TEST_F(LookupComboTest, ItemIndexAndSelectedObject)
{
    // Objects: a holds 1, b holds 2, c holds 1.
    combo->AddItem(QStringLiteral("a"), 1);
    combo->AddItem(QStringLiteral("b"), 2);
    combo->AddItem(QStringLiteral("c"), 1);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), QStringLiteral("b"));
    EXPECT_EQ(combo->SelectedObject(), QVariant(2));
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->Text(), QStringLiteral("b")) << "an index past the items changes nothing";
    // Two items hold 1 and the later one, c, is chosen. An object no item holds clears the index,
    // the text and the selected object.
    combo->SetSelectedObject(1);
    EXPECT_EQ(combo->Text(), QStringLiteral("c")) << "the last item holding the object";
    combo->SetSelectedObject(5);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
    EXPECT_FALSE(combo->SelectedObject().isValid());

    combo->SetItems({"x", "y"});
    EXPECT_FALSE(combo->ItemObject(0).isValid()) << "writing the items drops the objects";
}

TEST_F(LookupComboTest, AllowInputDecidesWhetherTypingCounts)
{
    // AllowInput is off by default, so typing changes neither an empty field nor one set to an
    // item.
    Type(combo->Edit(), QStringLiteral("abc"));
    EXPECT_EQ(combo->Text(), QString());
    combo->SetItems({"one"});
    combo->SetItemIndex(0);
    Type(combo->Edit(), QStringLiteral("x"));
    EXPECT_EQ(combo->Text(), QStringLiteral("one")) << "only choices and code change it";

    combo->SetAllowInput(true);
    combo->SetText(QString());
    Type(combo->Edit(), QStringLiteral("abc"));
    EXPECT_EQ(combo->Text(), QStringLiteral("abc"));
}

TEST_F(LookupComboTest, DropDownRefillsBeforeBuilding)
{
    QObject::connect(combo, &TLookupCombo::OnDropDown, combo, [this] { combo->SetItems({"fresh"}); });
    // OnDropDown is emitted before the menu is built, so the items its handler sets are the ones
    // shown; the menu returned is the item menu.
    QMenu *menu = combo->PrepareDropDown();
    EXPECT_EQ(menu, combo->ItemMenu());
    EXPECT_EQ(Texts(combo->MenuColumns().first()), QStringList({"fresh"}));
}

// Both combos share the form's edit popup. The combo that prepared the drop-down last becomes the
// form's target, so a constant chosen there reaches it alone.
TEST_F(LookupComboTest, CustomMenuActsOnTheCombo)
{
    auto *base = new TfrmInnoBase(&host);
    auto *other = new TLookupCombo(&host);
    combo->SetCustomMenu(base->popupEditWithDirs());
    other->SetCustomMenu(base->popupEditWithDirs());
    int dropDowns = 0;
    QObject::connect(combo, &TLookupCombo::OnDropDown, combo, [&] { ++dropDowns; });

    EXPECT_EQ(other->PrepareDropDown(), base->popupEditWithDirs());
    EXPECT_EQ(combo->PrepareDropDown(), base->popupEditWithDirs());
    EXPECT_EQ(dropDowns, 0) << "a custom menu has no items to refill";
    EXPECT_EQ(base->Target(), combo);

    QMenu *directories = base->popupEditWithDirs()->findChild<QMenu *>("mnuDirectoryConstants");
    ASSERT_NE(directories, nullptr);
    QAction *app = directories->actions().first();
    ASSERT_EQ(app->data().toString(), QStringLiteral("{app} The application directory"));
    app->trigger();
    EXPECT_EQ(combo->Text(), QStringLiteral("{app}"));
    EXPECT_EQ(other->Text(), QString());
}

TEST_F(LookupComboTest, DisabledFieldTakesTheButtonColour)
{
    const QColor button = combo->Edit()->palette().color(QPalette::Button);
    const QColor window = combo->Edit()->palette().color(QPalette::Base);
    // The two palette colours must differ, or the checks below could not tell the states apart.
    ASSERT_NE(button, window);
    combo->SetEnabled(false);
    EXPECT_FALSE(combo->Enabled());
    EXPECT_EQ(combo->Edit()->palette().color(QPalette::Active, QPalette::Base), button);
    combo->SetEnabled(true);
    EXPECT_EQ(combo->Edit()->palette().color(QPalette::Active, QPalette::Base), window);
}

} // namespace

namespace {

// The focused entry of the open item menu, as the keyboard sees it.
QString FocusedEntry()
{
    // While the menu is open, focus rests on a TLookupMenuItem; any other focus widget gives an
    // empty string.
    auto *item = qobject_cast<TLookupMenuItem *>(QApplication::focusWidget());
    return item ? item->DisplayText() : QString();
}

class LookupComboKeysTest : public LookupComboTest
{
protected:
    // With 3 per column the items form two columns: alpha, beta, separator, then gamma, delta,
    // epsilon. The object -1 disables delta. The window must be shown and active for focus and key
    // clicks to work, and the ASSERT ends the test if it never becomes active.
    void SetUp() override
    {
        combo->SetItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("-"),
                         QStringLiteral("gamma"), QStringLiteral("delta"), QStringLiteral("epsilon")});
        combo->SetItemObject(4, -1); // delta is offered disabled
        combo->SetDropDownCount(3);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        combo->Edit()->setFocus();
    }
    // Keys go to whatever has focus, which is a menu item while the menu is open, and events are
    // then processed so that the menu can open or close before the next check.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : combo->Edit();
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
};

TEST_F(LookupComboKeysTest, ArrowsMoveAndEnterChooses)
{
    // From beta, Down passes the separator to gamma at the top of the second column, and Down
    // again passes the disabled delta to epsilon. Up goes back past delta to gamma, and Left goes
    // to alpha, the same row one column over.
    combo->SetText(QStringLiteral("beta"));
    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ItemMenu()->isVisible());
    EXPECT_EQ(FocusedEntry(), QStringLiteral("beta")) << "starts on the field's item";
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusedEntry(), QStringLiteral("gamma")) << "skips the separator";
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusedEntry(), QStringLiteral("epsilon")) << "skips the disabled item";
    Press(Qt::Key_Up);
    Press(Qt::Key_Left);
    EXPECT_EQ(FocusedEntry(), QStringLiteral("alpha")) << "same row of the column before";
    Press(Qt::Key_Return);
    EXPECT_FALSE(combo->ItemMenu()->isVisible());
    EXPECT_EQ(combo->Text(), QStringLiteral("alpha"));
}

TEST_F(LookupComboKeysTest, SpaceChoosesAndEscapeLeavesTheField)
{
    combo->SetText(QString());
    // F4 opens the menu as Alt+Down does. End goes to epsilon, Space chooses it, and Escape later
    // closes the menu without changing the field.
    Press(Qt::Key_F4);
    ASSERT_TRUE(combo->ItemMenu()->isVisible());
    EXPECT_EQ(FocusedEntry(), QStringLiteral("alpha")) << "an empty field starts on the first item";
    Press(Qt::Key_End);
    EXPECT_EQ(FocusedEntry(), QStringLiteral("epsilon"));
    Press(Qt::Key_Space);
    EXPECT_EQ(combo->Text(), QStringLiteral("epsilon"));

    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ItemMenu()->isVisible());
    Press(Qt::Key_Home);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(combo->ItemMenu()->isVisible());
    EXPECT_EQ(combo->Text(), QStringLiteral("epsilon"));
}

} // namespace
