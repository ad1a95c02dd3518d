#pragma once
// A document with the sections of the type, component, task, language and message pages, those
// pages, and runners that drive a dialog as a user does and end it with its own buttons.

#include "DialogsTestSupport.h"

#include "dialogs/MessageDialogFrame.h"
#include "dialogs/SetupPagesDialogs.h"
#include "pages/SectionPage.h"
#include "pages/SectionPages.h"

#include <QPushButton>

#include <functional>
#include <memory>

namespace varnook::test {

inline const QString kMessagesData = QStringLiteral(VARNOOK_TEST_DATA "/messages");

class SetupPagesTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pages = std::make_unique<TSectionPages>([this] { return &Doc(); });
    }

    // Parses the sections these dialogs edit, then sets the modified flag.
    void LoadSections(const QStringList &ALines, bool AChanged = false)
    {
        Load(ALines, AChanged);
        Doc().Types().Refresh();
        Doc().Components().Refresh();
        Doc().Tasks().Refresh();
        Doc().Languages().Refresh();
        Doc().Messages().Refresh();
        Doc().CustomMessages().Refresh();
        Doc().SetChanged(AChanged);
    }

    TSectionPage &Page(int AIndex)
    {
        TSectionPage &page = *m_pages->Page(AIndex);
        page.RefreshPage();
        return page;
    }

    template <class TList>
    static QList<TInnoSectionListItem *> Entries(TList &AList, const QList<int> &AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(AList.Items(i));
        return entries;
    }

    // Loads the dialog, lets the test act on it, then presses OK or Cancel.
    template <class T> TDialogRunner Runner(std::function<void(T &)> AAct, bool AOk = true)
    {
        return [this, AAct, AOk](TfrmBaseEdit &ADialog) {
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
    template <class T> TMessageDialogRunner MessageRunner(std::function<void(T &)> AAct, bool AOk = true)
    {
        return [this, AAct, AOk](QDialog &ADialog) {
            ++m_dialogs;
            auto *typed = dynamic_cast<T *>(&ADialog);
            EXPECT_NE(typed, nullptr);
            if (!typed)
                return int(QDialog::Rejected);
            typed->Initialize();
            AAct(*typed);
            (AOk ? typed->OkButton() : typed->CancelButton())->click();
            return ADialog.result();
        };
    }

    std::unique_ptr<TSectionPages> m_pages;
    int m_dialogs = 0;
};

} // namespace varnook::test
