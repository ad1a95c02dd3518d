#pragma once
// Documents with run, delete and compile actions, their entries, and the action pages with a
// dialog runner that plays the user's part and ends with a click on OK or Cancel.

#include "DialogsTestSupport.h"

#include "pages/SectionPages.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <functional>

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

class ActionDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pages = std::make_unique<TSectionPages>([this] { return &Doc(); });
    }

    // The script, with every action list parsed before the modified flag is set.
    void LoadActions(const QStringList &ALines, bool AChanged = false)
    {
        Doc().Script().SetText(ALines.join(u"\r\n"));
        for (TInnoSectionList *list : ActionLists()) {
            list->Refresh();
            list->Count();
        }
        Doc().ScriptFiles().Refresh();
        Doc().ScriptFiles().Count();
        Doc().SetChanged(AChanged);
    }

    template <class TList> QList<TInnoSectionListItem *> Entries(TList &AList, const QList<int> &AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(AList.Items(i));
        return entries;
    }
    QList<TInnoSectionListItem *> Runs(const QList<int> &AIndices)
    {
        return Entries(Doc().InstallRunActions(), AIndices);
    }
    QList<TInnoSectionListItem *> UninstallRuns(const QList<int> &AIndices)
    {
        return Entries(Doc().UninstallRunActions(), AIndices);
    }
    QList<TInnoSectionListItem *> InstallDeletes(const QList<int> &AIndices)
    {
        return Entries(Doc().InstallDeleteActions(), AIndices);
    }
    QList<TInnoSectionListItem *> UninstallDeletes(const QList<int> &AIndices)
    {
        return Entries(Doc().UninstallDeleteActions(), AIndices);
    }
    QList<TInnoSectionListItem *> PreCompiles(const QList<int> &AIndices)
    {
        return Entries(Doc().PreCompileActions(), AIndices);
    }
    QList<TInnoSectionListItem *> PostCompiles(const QList<int> &AIndices)
    {
        return Entries(Doc().PostCompileActions(), AIndices);
    }

    // The page, rebuilt from the text as showing it does.
    TSectionPage &Page(int AIndex)
    {
        TSectionPage &page = *m_pages->Page(AIndex);
        page.RefreshPage();
        return page;
    }

public:
    // Runs the dialog without showing it: loads, lets the test act, then OK or Cancel as a click
    // on the buttons does. Records the class of every dialog opened.
    template <class T> TDialogRunner Runner(std::function<void(T &)> AAct = {}, bool AOk = true)
    {
        return [this, AAct, AOk](TfrmBaseEdit &ADialog) {
            ADialog.Initialize();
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
    QStringList m_opened;

private:
    QList<TInnoSectionList *> ActionLists()
    {
        return {&Doc().InstallRunActions(),      &Doc().UninstallRunActions(), &Doc().InstallDeleteActions(),
                &Doc().UninstallDeleteActions(), &Doc().PreCompileActions(),   &Doc().PostCompileActions()};
    }
};

} // namespace varnook::test
