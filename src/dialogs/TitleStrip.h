#pragma once
// The light strip across the top of the entry dialogs: a bold title with a subtitle below it.

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

namespace varnook {

struct TTitleStrip
{
    QWidget *Panel = nullptr;   // "pnlTitle"
    QLabel *Title = nullptr;    // "lblTitle"
    QLabel *SubTitle = nullptr; // "lblSubTitle"
};

// Builds the strip as a child of ADialog and adds it to ALayout.
TTitleStrip AddTitleStrip(QWidget &ADialog, QBoxLayout &ALayout, const QString &ATitle = {},
                          const QString &ASubTitle = {});

} // namespace varnook
