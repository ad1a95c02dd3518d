#pragma once
// The start-up offer of text a run did not save before it ended: one row per file (name, folder,
// when it was written aside, a note), "Restore", "Discard", a look at the differences from the
// file, and "Later", which keeps what is left for the next start.

#include "recovery/RecoveryClaim.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace varnook {

struct TRecoveryOfferHooks
{
    // Puts the text into the window; false when it was not restored (the user cancelled, or the
    // file could not be opened) and the text is kept.
    std::function<bool(const TRecoveryEntry &)> Restore;
    // Asks a yes/no question; true for yes.
    std::function<bool(const QString &)> Confirm;
};

class TRecoveryOfferDialog : public QDialog
{
    Q_OBJECT
public:
    TRecoveryOfferDialog(std::vector<std::unique_ptr<TAbandonedRecovery>> ARecoveries,
                         TRecoveryOfferHooks AHooks, QWidget *parent = nullptr);
    ~TRecoveryOfferDialog() override;

    // The rows still offered.
    int Count() const;
    QTreeWidget *Files() const { return lvFiles; }
    // The commands of the buttons, on the selected row.
    void RestoreSelected();
    void DiscardSelected();
    void ShowDifferences();
    // The unified diff of the selected row's text against its file (an untitled text against
    // nothing), as the differences window shows it.
    QString SelectedDifferences() const;

private:
    struct TRow
    {
        TAbandonedRecovery *Owner;
        TRecoveredFile File;
    };
    int SelectedRow() const;
    void RemoveRow(int ARow, bool AForget);
    void RefreshButtons();

    std::vector<std::unique_ptr<TAbandonedRecovery>> FRecoveries;
    TRecoveryOfferHooks FHooks;
    QList<TRow> FRows;
    QTreeWidget *lvFiles = nullptr;
    QPushButton *btnRestore = nullptr;
    QPushButton *btnDiscard = nullptr;
    QPushButton *btnDifferences = nullptr;
};

// The read-only window that shows a diff.
class TRecoveryDiffDialog : public QDialog
{
    Q_OBJECT
public:
    TRecoveryDiffDialog(const QString &ATitle, const QString &ADiff, QWidget *parent = nullptr);
};

} // namespace varnook
