/*
 * Builds the check boxes of a flag table into grid layouts, either inside one group box or spread
 * over tabs by each flag's Tab. Every box is registered with a TFlagBoxes, so its clicks, loading
 * and saving go through that object. KeepGrayedReachable hooks into the Clicked signal that
 * TFlagBoxes emits after its own click handling.
 */
#include "dialogs/FlagLayout.h"

#include "dialogs/FlagBoxes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace varnook {

void AddFlagGrid(QWidget *AParent, QGridLayout &AGrid, TFlagBoxes &ABoxes, std::span<const TFlagDef> AFlags,
                 int ARows)
{
    int n = 0;
    for (const TFlagDef &flag : AFlags) {
        auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), AParent);
        box->setObjectName(QString::fromLatin1(flag.Name));
        // The grid fills column by column: with ARows 4, the sixth box (n 5) lands at row 1,
        // column 1.
        AGrid.addWidget(box, n % ARows, n / ARows);
        ++n;
        ABoxes.Add(box, QString::fromLatin1(flag.Param), QString::fromLatin1(flag.Word),
                   QString::fromLatin1(flag.Summary));
    }
}

QGroupBox *NewFlagGroup(QWidget *AParent, const QString &ACaption, TFlagBoxes &ABoxes,
                        std::span<const TFlagDef> AFlags, int ARows)
{
    auto *group = new QGroupBox(ACaption, AParent);
    group->setObjectName(QStringLiteral("grpFlags"));
    // Built on the group, the grid becomes the group's layout, and AddFlagGrid then fills it.
    AddFlagGrid(group, *new QGridLayout(group), ABoxes, AFlags, ARows);
    return group;
}

QTabWidget *NewFlagTabs(QWidget *AParent, TFlagBoxes &ABoxes, std::span<const char *const> ATabs,
                        std::span<const TFlagDef> AFlags, int ARows)
{
    auto *tabs = new QTabWidget(AParent);
    tabs->setObjectName(QStringLiteral("PageControlFlags"));
    for (const char *tabName : ATabs) {
        auto *tab = new QWidget(tabs);
        auto *grid = new QGridLayout(tab);
        std::vector<TFlagDef> own;
        for (const TFlagDef &flag : AFlags)
            if (qstrcmp(flag.Tab, tabName) == 0)
                own.push_back(flag);
        AddFlagGrid(tab, *grid, ABoxes, own, ARows);
        // The boxes keep to the top left corner however large the dialog grows.
        grid->setRowStretch(ARows, 1);
        grid->setColumnStretch(2, 1);
        tabs->addTab(tab, QString::fromLatin1(tabName));
    }
    return tabs;
}

QLabel *AddFlagSummaryRow(QWidget *AParent, QFormLayout &AForm)
{
    auto *summary = new QLabel(AParent);
    summary->setObjectName(QStringLiteral("lblSelectedFlags"));
    summary->setWordWrap(true);
    summary->setEnabled(false); // grey
    AForm.addRow(QStringLiteral("Flags:"), summary);
    return summary;
}

void KeepGrayedReachable(TFlagBoxes &ABoxes)
{
    // BoxClicked emits Clicked after it has turned off the third state, so this runs later and
    // turns it back on for a box that loaded grayed; the box is found by pointer.
    QObject::connect(&ABoxes, &TFlagBoxes::Clicked, &ABoxes, [&ABoxes](QCheckBox *ABox) {
        for (const TFlagBox &item : ABoxes.Items())
            if (item.Box == ABox && item.Loaded == Qt::PartiallyChecked)
                ABox->setTristate(true);
    });
}

} // namespace varnook
