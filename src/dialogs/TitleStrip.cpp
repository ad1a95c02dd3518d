/*
 * Builds the title strip as a panel parented to the dialog, painted with the dialog's Base colour,
 * holding a bold title over an indented subtitle. The panel is appended to the given layout. The
 * returned struct hands the caller all three widgets, so the texts can be changed later.
 */
#include "dialogs/TitleStrip.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

namespace varnook {

TTitleStrip AddTitleStrip(QWidget &ADialog, QBoxLayout &ALayout, const QString &ATitle,
                          const QString &ASubTitle)
{
    TTitleStrip strip;
    strip.Panel = new QWidget(&ADialog);
    strip.Panel->setObjectName(QStringLiteral("pnlTitle"));
    // The page colour sets the strip apart from the dialog's face, as a wizard's header.
    strip.Panel->setAutoFillBackground(true);
    QPalette palette = strip.Panel->palette();
    // The colour is copied from the dialog's palette at the moment the strip is built.
    palette.setColor(QPalette::Window, ADialog.palette().color(QPalette::Base));
    strip.Panel->setPalette(palette);
    auto *layout = new QVBoxLayout(strip.Panel);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(2);
    strip.Title = new QLabel(ATitle, strip.Panel);
    strip.Title->setObjectName(QStringLiteral("lblTitle"));
    // The label's own font is copied and only its weight changed, so the title keeps the dialog's
    // family and size.
    QFont bold = strip.Title->font();
    bold.setBold(true);
    strip.Title->setFont(bold);
    strip.SubTitle = new QLabel(ASubTitle, strip.Panel);
    strip.SubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    strip.SubTitle->setIndent(12);
    layout->addWidget(strip.Title);
    layout->addWidget(strip.SubTitle);
    ALayout.addWidget(strip.Panel);
    return strip;
}

} // namespace varnook
