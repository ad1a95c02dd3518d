#pragma once
// Laying out the flag boxes of the entry dialogs from their tables: a grid filled column by
// column, tabs of such grids, the grey summary of the checked flags.

#include <QString>

#include <span>

class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace varnook {

class TFlagBoxes;

struct TFlagDef
{
    const char *Caption;
    const char *Word;         // as written into the entry
    const char *Name;         // the box's objectName
    const char *Summary = ""; // as the summary shows it; "" leaves the box out of it
    const char *Param = "Flags";
    const char *Tab = ""; // the flag tab the box stands on, in dialogs with tabs
};

// The boxes of AFlags in AGrid, column by column with ARows to a column, registered with ABoxes.
void AddFlagGrid(QWidget *AParent, QGridLayout &AGrid, TFlagBoxes &ABoxes, std::span<const TFlagDef> AFlags,
                 int ARows);
// "grpFlags": a group box captioned ACaption holding such a grid.
QGroupBox *NewFlagGroup(QWidget *AParent, const QString &ACaption, TFlagBoxes &ABoxes,
                        std::span<const TFlagDef> AFlags, int ARows);
// "PageControlFlags": a tab for each of ATabs holding the flags that name it, ARows to a column.
QTabWidget *NewFlagTabs(QWidget *AParent, TFlagBoxes &ABoxes, std::span<const char *const> ATabs,
                        std::span<const TFlagDef> AFlags, int ARows);
// "lblSelectedFlags", the grey line that sums up the checked flags, as AForm's "Flags:" row.
QLabel *AddFlagSummaryRow(QWidget *AParent, QFormLayout &AForm);
// A box that loaded grayed (the entries disagree) keeps the grayed state within reach once
// clicked, so the user can go back to leaving every entry as it is.
void KeepGrayedReachable(TFlagBoxes &ABoxes);

} // namespace varnook
