#pragma once
// The Icons, Ini Files and Registry pages over the test document, every section parsed before
// the modified flag is set, dialogs run by the page commands without showing them.

#include "DialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "pages/SectionPages.h"

#include <QPushButton>

#include <functional>

namespace varnook::test {

// Chooses an item of a lookup combo's drop-down as a click on it does.
inline bool ChooseLookupItem(TLookupCombo *ACombo, const QString &AText)
{
    ACombo->PrepareDropDown();
    for (const QList<QAction *> &column : ACombo->MenuColumns())
        for (QAction *action : column)
            if (TLookupCombo::DisplayText(action->text()) == AText) {
                ACombo->ChooseMenuItem(action);
                return true;
            }
    return false;
}

class PageDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pages = std::make_unique<TSectionPages>([this] { return &Doc(); });
    }
    // Parsing links the lines, which counts as a change: every list is parsed before the flag.
    void LoadAll(const QStringList &ALines, bool AChanged = false)
    {
        Load(ALines, AChanged);
        Doc().Icons().Refresh();
        Doc().IniEntries().Refresh();
        Doc().RegistryEntries().Refresh();
        Doc().UninstallDeleteActions().Refresh();
        Doc().Icons().Count();
        Doc().IniEntries().Count();
        Doc().RegistryEntries().Count();
        Doc().UninstallDeleteActions().Count();
        Doc().SetChanged(AChanged);
    }
    TSectionPage &Page(int AIndex)
    {
        TSectionPage &page = *m_pages->Page(AIndex);
        page.RefreshPage();
        return page;
    }
    template <class List> QList<TInnoSectionListItem *> Entries(List &AList, const QList<int> &AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(AList.Items(i));
        return entries;
    }
    // Loads the dialog, lets the test act, then presses OK or Cancel as a click does.
    template <class T> TDialogRunner Runner(std::function<void(T &)> AAct, bool AOk = true)
    {
        return [this, AAct, AOk](TfrmBaseEdit &ADialog) {
            if (m_beforeLoad)
                m_beforeLoad(ADialog);
            ADialog.Initialize();
            ++m_dialogs;
            auto *typed = dynamic_cast<T *>(&ADialog);
            EXPECT_NE(typed, nullptr);
            if (typed)
                AAct(*typed);
            (AOk ? ADialog.OkButton() : ADialog.CancelButton())->click();
            return ADialog.result();
        };
    }
    std::unique_ptr<TSectionPages> m_pages;
    std::function<void(TfrmBaseEdit &)> m_beforeLoad;
    int m_dialogs = 0;
};

} // namespace varnook::test
