#pragma once
// A document behind a fake main window, message boxes answered by the test, and dialogs opened
// over entries of the document without showing them, directly or through the page commands.

#include "../FakeMainWindow.h"
#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../script/QStringPrinter.h"

#include "controls/LookupCombo.h"
#include "controls/MainWindowServices.h"
#include "dialogs/BaseEdit.h"
#include "pages/SectionPage.h"
#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace varnook::test {

// The item of a menu or its submenus whose caption (without "&") or data is AText.
inline QAction *FindMenuAction(QMenu *AMenu, const QString &AText)
{
    for (QAction *action : AMenu->actions()) {
        if (action->menu())
            if (QAction *found = FindMenuAction(action->menu(), AText))
                return found;
        if (action->text().remove(u'&') == AText || action->data().toString() == AText)
            return action;
    }
    return nullptr;
}

// Where ExpectEscCloses presses the key: in the control itself, in it after typing into it when
// it is a line edit (so that there is something to lose), or in the edit inside a lookup or an
// editable combo box, which sees the key first.
enum class TEscFrom
{
    Control,
    ControlAfterTyping,
    InnerEdit
};

// Esc pressed in the named control of a shown dialog closes it unsaved.
inline void ExpectEscCloses(QDialog &ADialog, const char *AName, TEscFrom AFrom = TEscFrom::Control)
{
    SCOPED_TRACE(AName);
    auto *control = ADialog.findChild<QWidget *>(AName);
    ASSERT_NE(control, nullptr);
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && AFrom == TEscFrom::ControlAfterTyping)
        edit->setText("typed");
    if (AFrom == TEscFrom::InnerEdit) {
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            control = combo->lineEdit();
        if (auto *lookup = qobject_cast<TLookupCombo *>(control))
            control = lookup->Edit();
    }
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_EQ(ADialog.result(), QDialog::Rejected);
    EXPECT_FALSE(ADialog.isVisible());
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        m_services.Main = &m_main;
        m_services.Messages = &m_messages;
    }

    TInnoScript &Doc() { return m_main.Doc; }
    void Load(const QStringList &ALines, bool AChanged = false)
    {
        Doc().Script().SetText(ALines.join(u"\r\n"));
        Doc().ScriptFiles().Refresh();
        Doc().ScriptDirs().Refresh();
        // Parsing links the lines, which counts as a change: done before the flag is set.
        Doc().ScriptFiles().Count();
        Doc().ScriptDirs().Count();
        Doc().SetChanged(AChanged);
    }
    // Loads the script, then parses ALists as well before the modified flag is set: parsing links
    // the lines, which counts as a change.
    void LoadParsed(const QStringList &ALines, std::initializer_list<TInnoSectionList *> ALists,
                    bool AChanged = false)
    {
        Load(ALines, AChanged);
        for (TInnoSectionList *list : ALists) {
            list->Refresh();
            list->Count();
        }
        Doc().SetChanged(AChanged);
    }
    QStringList Lines() const { return m_main.Doc.Script().Lines(); }

    template <class TList>
    static QList<TInnoSectionListItem *> Entries(TList &AList, const QList<int> &AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(AList.Items(i));
        return entries;
    }

    QList<TInnoSectionListItem *> Files(const QList<int> &AIndices)
    {
        return Entries(Doc().ScriptFiles(), AIndices);
    }
    QList<TInnoSectionListItem *> Dirs(const QList<int> &AIndices)
    {
        return Entries(Doc().ScriptDirs(), AIndices);
    }

    // A dialog over the entries, loaded as showing would load it.
    template <class T> std::unique_ptr<T> Open(const QList<TInnoSectionListItem *> &AEntries)
    {
        auto dialog = std::make_unique<T>(AEntries, m_services);
        dialog->Initialize();
        return dialog;
    }

    TFakeMainWindow m_main;
    TScriptedMessages m_messages;
    TEntryDialogServices m_services;
};

// The section pages over the document, and dialogs run by the page commands without showing them.
class PageCommandTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pages = std::make_unique<TSectionPages>([this] { return &Doc(); });
    }

    // The page, rebuilt from the text as showing it does.
    TSectionPage &Page(int AIndex)
    {
        TSectionPage &page = *m_pages->Page(AIndex);
        page.RefreshPage();
        return page;
    }

public:
    // Loads the dialog, lets the test act on it, then presses OK or Cancel as a click does.
    // Counts the dialogs opened and records the class of each.
    template <class T> TDialogRunner Runner(std::function<void(T &)> AAct = {}, bool AOk = true)
    {
        return [this, AAct, AOk](TfrmBaseEdit &ADialog) {
            if (m_beforeLoad)
                m_beforeLoad(ADialog);
            ADialog.Initialize();
            ++m_dialogs;
            m_opened.append(ADialog.metaObject()->className());
            auto *typed = dynamic_cast<T *>(&ADialog);
            EXPECT_NE(typed, nullptr) << ADialog.metaObject()->className();
            if (typed && AAct)
                AAct(*typed);
            (AOk ? ADialog.OkButton() : ADialog.CancelButton())->click();
            return ADialog.result();
        };
    }

protected:
    std::unique_ptr<TSectionPages> m_pages;
    // Called on each dialog before it loads, when set.
    std::function<void(TfrmBaseEdit &)> m_beforeLoad;
    int m_dialogs = 0;
    QStringList m_opened;
};

} // namespace varnook::test
