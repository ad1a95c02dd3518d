/*
 * Shows one check box per name in a scroll area and reads them back. SetNames rebuilds the boxes,
 * LoadStates sets their states, and States and CheckedNames read them. Names, boxes and loaded
 * states share one index: box i belongs to name i. So SetNames must run before LoadStates, and
 * every later SetNames discards the states.
 */
#include "dialogs/CheckBoxList.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace varnook {

TCheckBoxList::TCheckBoxList(QWidget *AParent) : QScrollArea(AParent), FContainer(new QWidget)
{
    FContainer->setObjectName(QStringLiteral("sbxCheckBoxes"));
    FContainer->setAutoFillBackground(true);
    QPalette white = FContainer->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    FContainer->setPalette(white);
    FLayout = new QVBoxLayout(FContainer);
    FLayout->setContentsMargins(6, 6, 6, 6);
    FLayout->setSpacing(4);
    // The stretch stays the last layout item, and boxes are inserted before it, so they pack at
    // the top however tall the scroll area grows.
    FLayout->addStretch(1);
    setWidget(FContainer);
    setWidgetResizable(true);
}

void TCheckBoxList::SetNames(const QStringList &ANames)
{
    // The old boxes and the old states were indexed by the old names, so all three lists start
    // over together.
    qDeleteAll(FBoxes);
    FBoxes.clear();
    FLoaded.clear();
    FNames = ANames;
    for (const QString &name : ANames) {
        auto *box = new QCheckBox(FContainer);
        // Names are plain text: an "&" in one is a character, not a mnemonic.
        box->setText(QString(name).replace(u'&', QStringLiteral("&&")));
        box->setMinimumWidth(200);
        // count() - 1 is the position of the stretch, so each new box lands after the boxes
        // already added and before the stretch.
        FLayout->insertWidget(FLayout->count() - 1, box);
        connect(box, &QCheckBox::clicked, this, &TCheckBoxList::BoxClicked);
        FBoxes.append(box);
    }
}

QCheckBox *TCheckBoxList::Box(const QString &AName) const
{
    // A name's index is its box's index. An absent name gives null, and a repeated name finds only
    // the first of its boxes.
    const qsizetype i = FNames.indexOf(AName);
    return i < 0 ? nullptr : FBoxes.at(i);
}

void TCheckBoxList::LoadStates(const QList<TInnoPropertyState> &AStates)
{
    FLoaded = AStates;
    // Stops at the shorter list. With 3 boxes and 2 states, the third box keeps the state it had.
    // Extra states are ignored.
    for (qsizetype i = 0; i < FBoxes.size() && i < AStates.size(); ++i) {
        const bool mixed = AStates[i] == TInnoPropertyState::psBoth;
        // Only a box whose entries disagree gets a third, grayed state the user can click back to.
        // Reloading turns tristate off again for boxes that now agree.
        FBoxes[i]->setTristate(mixed);
        FBoxes[i]->setCheckState(PropertyStateToCheckState(AStates[i]));
    }
}

QList<TInnoPropertyState> TCheckBoxList::States() const
{
    QList<TInnoPropertyState> states;
    for (const QCheckBox *box : FBoxes)
        states.append(CheckStateToPropertyState(box->checkState()));
    return states;
}

QStringList TCheckBoxList::CheckedNames() const
{
    QStringList names;
    for (qsizetype i = 0; i < FBoxes.size(); ++i)
        if (FBoxes[i]->checkState() == Qt::Checked)
            names.append(FNames[i]);
    return names;
}

} // namespace varnook
