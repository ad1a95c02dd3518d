/*
 * Builds the start-up offer of unsaved text. The constructor takes ownership of the abandoned
 * recoveries and adds one tree row per recovered file, keeping FRows in step with the tree, so a
 * row's index in FRows is its top-level item index. Each button command reads the current row and
 * calls a hook. When the hook succeeds, the row's entry and tree item are removed together and its
 * owner's Forget is called. Once no rows are left, the dialog accepts. "Later" rejects and leaves
 * the remaining rows untouched. The differences command compares the file on disk with the
 * recovered text and shows the result in a read-only TRecoveryDiffDialog.
 */
#include "recovery/dialog/RecoveryOfferDialog.h"

#include "recovery/LineDiff.h"
#include "script/TextFile.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace varnook {

namespace {

QString DisplayName(const TRecoveryEntry &AEntry)
{
    // A text that was never saved has no path, so it is shown under a fixed untitled name.
    // Otherwise only the file name is shown, because the folder has its own column.
    return AEntry.Path.isEmpty() ? QStringLiteral("untitled.iss") : QFileInfo(AEntry.Path).fileName();
}

// Whether the file was written by someone else after the text's editor last read or saved it.
bool ChangedOnDiskSince(const TRecoveryEntry &AEntry)
{
    // With no path or no recorded time there is nothing to compare against, so no change is
    // reported.
    if (AEntry.Path.isEmpty() || !AEntry.FileTime.isValid())
        return false;
    const QFileInfo info(AEntry.Path);
    // A missing file counts as unchanged here. A time difference under one millisecond is ignored,
    // but a size mismatch alone is enough: for example, 1200 bytes on disk against 1180 recorded
    // is reported as a change even when the times agree.
    return info.exists() &&
           (qAbs(info.lastModified().msecsTo(AEntry.FileTime)) >= 1 || info.size() != AEntry.FileSize);
}

QString Note(const TRecoveryEntry &AEntry)
{
    // The notes are joined with "; ", so an included file that was never saved reads "#include
    // file; never saved".
    QStringList notes;
    if (AEntry.Kind == TRecoveryKind::Include)
        notes << QStringLiteral("#include file");
    // The three file states are checked in this order and exclude one another, so at most one of
    // them appears.
    if (AEntry.Path.isEmpty())
        notes << QStringLiteral("never saved");
    else if (!QFileInfo::exists(AEntry.Path))
        notes << QStringLiteral("the file no longer exists");
    else if (ChangedOnDiskSince(AEntry))
        notes << QStringLiteral("the file was changed since");
    // The test is isNull, not isEmpty: a Pascal text that was recorded but is empty still gets the
    // note.
    if (!AEntry.PascalText.isNull())
        notes << QStringLiteral("with [Code] typed in the Pascal pane");
    return notes.join(QStringLiteral("; "));
}

} // namespace

TRecoveryOfferDialog::TRecoveryOfferDialog(std::vector<std::unique_ptr<TAbandonedRecovery>> ARecoveries,
                                           TRecoveryOfferHooks AHooks, QWidget *parent)
    : QDialog(parent), FRecoveries(std::move(ARecoveries)), FHooks(std::move(AHooks))
{
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(QStringLiteral("Recover Unsaved Changes"));
    auto *layout = new QVBoxLayout(this);
    auto *intro =
        new QLabel(QStringLiteral("Varnook ended without saving these files. Restore the text you typed, "
                                  "or discard it."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    lvFiles = new QTreeWidget(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setRootIsDecorated(false);
    lvFiles->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Folder"), QStringLiteral("Written"),
                              QStringLiteral("Note")});
    // Files that could not be read have no row; their names from all recoveries are gathered for a
    // label under the tree.
    QStringList unreadable;
    for (const auto &recovery : FRecoveries) {
        unreadable << recovery->Unreadable();
        for (const TRecoveredFile &file : recovery->Files()) {
            // Rows are appended in the same order as tree items, which SelectedRow and RemoveRow
            // rely on. The Owner pointer stays valid because FRecoveries keeps every recovery for
            // the dialog's lifetime.
            FRows.append({recovery.get(), file});
            const TRecoveryEntry &entry = file.Entry;
            auto *item = new QTreeWidgetItem(lvFiles);
            item->setText(0, DisplayName(entry));
            item->setText(1, entry.Path.isEmpty() ? QString()
                                                  : QDir::toNativeSeparators(QFileInfo(entry.Path).path()));
            // The write time is converted to local time and shown in the locale's short format.
            item->setText(2, QLocale().toString(entry.Written.toLocalTime(), QLocale::ShortFormat));
            item->setText(3, Note(entry));
            item->setToolTip(1, entry.Path);
        }
    }
    lvFiles->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(lvFiles);
    if (!unreadable.isEmpty()) {
        auto *damaged =
            new QLabel(QStringLiteral("These recovery files could not be read; they were left where they "
                                      "are:\n") +
                           QDir::toNativeSeparators(unreadable.join(u'\n')),
                       this);
        // The label is made selectable so its paths can be copied.
        damaged->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(damaged);
    }

    auto *buttons = new QDialogButtonBox(this);
    btnRestore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::ActionRole);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnDiscard = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::ActionRole);
    btnDiscard->setObjectName(QStringLiteral("btnDiscard"));
    btnDifferences = buttons->addButton(QStringLiteral("Show &Differences..."), QDialogButtonBox::ActionRole);
    btnDifferences->setObjectName(QStringLiteral("btnDifferences"));
    // "Later" has the reject role, so it, like closing the window, ends the dialog through reject.
    QPushButton *later = buttons->addButton(QStringLiteral("&Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("btnLater"));
    later->setToolTip(QStringLiteral("Keeps the files left in the list for the next start"));
    // Enter restores: the keys most likely pressed without reading must not lose the text.
    btnRestore->setDefault(true);
    layout->addWidget(buttons);
    connect(btnRestore, &QPushButton::clicked, this, &TRecoveryOfferDialog::RestoreSelected);
    connect(btnDiscard, &QPushButton::clicked, this, &TRecoveryOfferDialog::DiscardSelected);
    connect(btnDifferences, &QPushButton::clicked, this, &TRecoveryOfferDialog::ShowDifferences);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvFiles, &QTreeWidget::itemDoubleClicked, this, &TRecoveryOfferDialog::ShowDifferences);
    connect(lvFiles, &QTreeWidget::currentItemChanged, this, &TRecoveryOfferDialog::RefreshButtons);
    // The first row is selected so the commands start enabled. With no rows at all, RefreshButtons
    // leaves them disabled and only "Later" can close the dialog.
    if (lvFiles->topLevelItemCount() > 0)
        lvFiles->setCurrentItem(lvFiles->topLevelItem(0));
    RefreshButtons();
    resize(760, 320);
}

// The claimed folders let their locks go here; what was not handled stays for the next start.
TRecoveryOfferDialog::~TRecoveryOfferDialog() = default;

int TRecoveryOfferDialog::Count() const
{
    return int(FRows.size());
}

int TRecoveryOfferDialog::SelectedRow() const
{
    QTreeWidgetItem *item = lvFiles->currentItem();
    // Returns -1 when nothing is current. The top-level index doubles as the FRows index.
    return item ? lvFiles->indexOfTopLevelItem(item) : -1;
}

void TRecoveryOfferDialog::RefreshButtons()
{
    const bool selected = SelectedRow() >= 0;
    btnRestore->setEnabled(selected);
    btnDiscard->setEnabled(selected);
    btnDifferences->setEnabled(selected);
}

void TRecoveryOfferDialog::RemoveRow(int ARow, bool AForget)
{
    // AForget decides whether the owning recovery is told to forget the file; both callers pass
    // true.
    if (AForget)
        FRows[ARow].Owner->Forget(FRows[ARow].File.File);
    // The entry and the tree item are removed at the same index so the two lists stay parallel.
    // takeTopLevelItem only detaches the item, so it must be deleted.
    FRows.removeAt(ARow);
    delete lvFiles->takeTopLevelItem(ARow);
    RefreshButtons();
    // Handling the last row closes the dialog as accepted.
    if (FRows.isEmpty())
        accept();
}

void TRecoveryOfferDialog::RestoreSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // If the hook is missing or returns false, for example because the user cancelled opening, the
    // row stays offered.
    if (FHooks.Restore && FHooks.Restore(FRows[row].File.Entry))
        RemoveRow(row, true); // the window now holds the text and writes it aside itself
}

void TRecoveryOfferDialog::DiscardSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString question = QStringLiteral("Discard the unsaved text of \"") +
                             DisplayName(FRows[row].File.Entry) +
                             QStringLiteral("\"?\n\nIt cannot be restored afterwards.");
    // Without a Confirm hook the discard goes ahead unasked; a "no" keeps the row.
    if (FHooks.Confirm && !FHooks.Confirm(question))
        return;
    RemoveRow(row, true);
}

QString TRecoveryOfferDialog::SelectedDifferences() const
{
    const int row = SelectedRow();
    if (row < 0)
        return {};
    const TRecoveryEntry &entry = FRows[row].File.Entry;
    QString disk;
    // The left side of the diff is the file on disk. With no path it stays empty and is labelled
    // "(nothing saved)", so every recovered line shows as added.
    QString diskName = QStringLiteral("(nothing saved)");
    if (!entry.Path.isEmpty()) {
        TTextFileContent content;
        diskName = QDir::toNativeSeparators(entry.Path);
        // If the file cannot be read, the left side stays empty and its label says so.
        if (ReadTextFile(entry.Path, content))
            disk = content.Decoded.Text;
        else
            diskName += QStringLiteral(" (cannot be read)");
    }
    QString diff = UnifiedLineDiff(DiffLines(disk), DiffLines(entry.Text), diskName,
                                   DisplayName(entry) + QStringLiteral(" (recovered)"));
    // An empty diff means the lines are identical, so a sentence is shown instead of a blank
    // window.
    if (diff.isEmpty())
        diff = QStringLiteral("The recovered lines are the lines of the file.\n");
    // The Pascal pane text is appended after the diff as it stands; it is not compared with
    // anything.
    if (!entry.PascalText.isNull())
        diff +=
            QStringLiteral("\nThe [Code] typed in the Pascal pane, taken into the script on restoring:\n\n") +
            entry.PascalText;
    return diff;
}

void TRecoveryOfferDialog::ShowDifferences()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    TRecoveryDiffDialog dialog(QStringLiteral("Differences - ") + DisplayName(FRows[row].File.Entry),
                               SelectedDifferences(), this);
    dialog.exec();
}

TRecoveryDiffDialog::TRecoveryDiffDialog(const QString &ATitle, const QString &ADiff, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecoveryDiff"));
    setWindowTitle(ATitle);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("memoDiff"));
    text->setReadOnly(true);
    // No wrapping and a fixed-width font keep the diff's lines aligned.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(ADiff);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, which closes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(800, 560);
}

} // namespace varnook
