// Every entry dialog opens with the focus in its first field, and Tab walks the fields of the open
// tab as they read (down, or right into the next column), then OK, then Cancel, then starts over.

#include "DialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/CompileActionEdit.h"
#include "dialogs/ComponentDetails.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/IconDetails.h"
#include "dialogs/IniEdit.h"
#include "dialogs/LanguageEdit.h"
#include "dialogs/RegistryEdit.h"
#include "dialogs/RunActionEdit.h"
#include "dialogs/TaskDetails.h"
#include "dialogs/TypeDetails.h"

#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

using namespace varnook;
using namespace varnook::test;

namespace {

using TMake = std::function<std::unique_ptr<TfrmBaseEdit>(const TEntryDialogServices &)>;

// One row of the parameterized suite: the name used as the test suffix, a factory for the dialog,
// and the object name of the control that must hold the focus when the dialog opens.
struct TTabCase
{
    const char *Name;
    TMake Make;
    const char *FirstField;
};

// Builds a factory that opens T over an empty entry list, the same list that makes the file dialog
// a new entry, so no entry's values are loaded into it.
template <class T> TMake Make()
{
    return [](const TEntryDialogServices &AServices) -> std::unique_ptr<TfrmBaseEdit> {
        return std::make_unique<T>(QList<TInnoSectionListItem *>{}, AServices);
    };
}

// The widget a field is seen as: the lookup around its edit, the combo around its line edit.
QWidget *FieldOf(QWidget *AWidget)
{
    // Walks up from the widget itself, so a combo's inner line edit, a lookup's edit and the outer
    // control all map to the same field; the nearest lookup or combo is returned.
    for (QWidget *w = AWidget; w; w = w->parentWidget())
        if (qobject_cast<TLookupCombo *>(w) || qobject_cast<QComboBox *>(w))
            return w;
    // A widget with no combo or lookup at or above it stands for itself.
    return AWidget;
}

// Follows the chain of focus proxies to the widget that actually receives focus, so a control that
// forwards its focus is judged by the widget at the end of the chain.
QWidget *FocusTarget(QWidget *AWidget)
{
    while (AWidget->focusProxy())
        AWidget = AWidget->focusProxy();
    return AWidget;
}

// Where Tab can stop on a tab page: shown, enabled, taking Tab focus.
QSet<QWidget *> StopsOn(QWidget *APage)
{
    QSet<QWidget *> stops;
    // findChildren is recursive, so widgets inside group boxes and the inner edits of combos are
    // visited too; several of them can map through FieldOf to one control, which the set keeps
    // only once.
    for (QWidget *w : APage->findChildren<QWidget *>()) {
        QWidget *target = FocusTarget(w);
        // Masking with Qt::TabFocus accepts both the TabFocus and the StrongFocus policies;
        // widgets hidden on their own, or disabled, are left out.
        if (target->isVisible() && target->isEnabled() &&
            (target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.insert(FieldOf(target));
    }
    return stops;
}

// B comes after A when it starts below A, or right of A (the next column).
bool ReadsAfter(QWidget *ADialog, QWidget *A, QWidget *B)
{
    // Both rectangles are placed in dialog coordinates, so widgets in different group boxes can be
    // compared.
    const QRect a(A->mapTo(ADialog, QPoint(0, 0)), A->size());
    const QRect b(B->mapTo(ADialog, QPoint(0, 0)), B->size());
    // The 3-pixel slack lets slightly overlapping rows count; QRect::bottom() is top + height - 1,
    // so for A at y 10 with height 20, bottom is 29 and any B whose top is 26 or more is below it.
    // Anything starting right of A passes as well, even if it starts higher, which covers a next
    // column.
    return b.top() >= a.bottom() - 3 || b.left() >= a.right() - 3;
}

class EntryDialogTabOrder : public DialogTest, public ::testing::WithParamInterface<TTabCase>
{
};

TEST_P(EntryDialogTabOrder, FirstFieldHasTheFocusAndTabEndsOnOkThenCancel)
{
    // Languages, types, components and tasks are loaded, so any dialog that lists them has entries
    // to show.
    Load({"[Languages]", "Name: en; MessagesFile: compiler:Default.isl", "", "[Types]", "Name: full",
          "[Components]", "Name: main; Description: Main", "", "[Tasks]", "Name: icons; Description: Icons"});
    std::unique_ptr<TfrmBaseEdit> dialog = GetParam().Make(m_services);
    dialog->show();
    dialog->activateWindow();
    // Focus settles only once the window is active; without this wait, focusWidget could still be
    // null or belong to another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWidget *page = dialog->PageControl2()->currentWidget();
    // Only the first tab is walked, and the dialog must open on it.
    ASSERT_EQ(dialog->PageControl2()->currentIndex(), 0);

    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Object names are compared rather than pointers, so a failure names the control that took the
    // focus.
    EXPECT_EQ(FieldOf(focus)->objectName().toStdString(), GetParam().FirstField);

    // The walk starts at the first field, so it is counted among the walked fields.
    QList<QWidget *> fields{FieldOf(focus)};
    // The cap of 100 steps stops a tab order that cycles without reaching OK from hanging the
    // test; the assertion after the loop then fails.
    for (int step = 0; step < 100 && QApplication::focusWidget() != dialog->OkButton(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now != dialog->OkButton())
            fields.append(FieldOf(now));
    }
    ASSERT_EQ(QApplication::focusWidget(), dialog->OkButton());
    QTest::keyClick(dialog->OkButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->CancelButton());
    QTest::keyClick(dialog->CancelButton(), Qt::Key_Tab);
    // Tab from Cancel must return to the field that held the focus on opening, closing the cycle.
    EXPECT_EQ(QApplication::focusWidget(), focus)
        << "Cancel is the last stop; Tab starts over, not at "
        << QApplication::focusWidget()->objectName().toStdString() << " "
        << QApplication::focusWidget()->parentWidget()->objectName().toStdString();

    // Every field of the tab once, each one after the one before it.
    const QSet<QWidget *> walked(fields.begin(), fields.end());
    // The walked set and the reachable stops are compared both ways: a stop Tab never visits
    // fails, and so does a visited field that is not a stop on this tab.
    const QSet<QWidget *> stops = StopsOn(page);
    for (QWidget *missed : stops - walked)
        ADD_FAILURE() << "Tab never reaches " << missed->metaObject()->className() << ' '
                      << missed->objectName().toStdString();
    for (QWidget *extra : walked - stops)
        ADD_FAILURE() << "Tab stops at " << extra->metaObject()->className() << ' '
                      << extra->objectName().toStdString() << " outside the tab";
    // A repeated field means Tab passed it twice before OK, which the set comparisons above would
    // hide.
    EXPECT_EQ(QSet<QWidget *>(fields.begin(), fields.end()).size(), fields.size());
    // Consecutive pairs are checked, so each field must lie below or right of the one before it.
    for (qsizetype i = 1; i < fields.size(); ++i)
        EXPECT_TRUE(ReadsAfter(dialog.get(), fields[i - 1], fields[i]))
            << fields[i - 1]->objectName().toStdString() << " then " << fields[i]->objectName().toStdString();
    // The tab bar takes no Tab stop; Ctrl+Tab turns the page.
    if (dialog->PageControl2()->count() > 1) {
        // Sent to the first field, which holds the focus after the wrap; the page must move from
        // index 0 to 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(dialog->PageControl2()->currentIndex(), 1);
    }
    // Closes the dialog before the unique_ptr destroys it.
    dialog->CancelButton()->click();
}

// One test per dialog, named after the row's Name, such as
// EveryEntryDialog/EntryDialogTabOrder.FirstFieldHasTheFocusAndTabEndsOnOkThenCancel/File.
INSTANTIATE_TEST_SUITE_P(
    EveryEntryDialog, EntryDialogTabOrder,
    ::testing::Values(TTabCase{"File", Make<TfrmFileEdit>(), "edtSource"},
                      TTabCase{"Directory", Make<TfrmDirectoryEdit>(), "edtName"},
                      TTabCase{"Icon", Make<TfrmIconDetails>(), "edtName"},
                      TTabCase{"Ini", Make<TfrmIniEdit>(), "edtIniFile"},
                      TTabCase{"Registry", Make<TfrmRegistryEdit>(), "edtRoot"},
                      TTabCase{"InstallRun", Make<TfrmInstallRunActionEdit>(), "edtFilename"},
                      TTabCase{"UninstallRun", Make<TfrmUninstallRunActionEdit>(), "edtFilename"},
                      TTabCase{"InstallDelete", Make<TfrmInstallDeleteActionEdit>(), "edtFilename"},
                      TTabCase{"UninstallDelete", Make<TfrmUninstallDeleteActionEdit>(), "edtFilename"},
                      TTabCase{"PreCompile", Make<TfrmPreCompileAction>(), "edtFilename"},
                      TTabCase{"PostCompile", Make<TfrmPostCompileAction>(), "edtFilename"},
                      TTabCase{"Type", Make<TfrmTypeDetails>(), "edtName"},
                      TTabCase{"Component", Make<TfrmComponentDetails>(), "edtName"},
                      TTabCase{"Task", Make<TfrmTaskDetails>(), "edtName"},
                      TTabCase{"Language", Make<TfrmLanguageEdit>(), "edtLanguageName"}),
    [](const ::testing::TestParamInfo<TTabCase> &info) { return std::string(info.param.Name); });

} // namespace
