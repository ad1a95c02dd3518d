#pragma once
// One check box per name (language, component, task) in a white scrolling box, with the
// three-state rule of multi-entry editing: a box whose entries disagree shows grayed.

#include "script/TextHelpers.h"

#include <QList>
#include <QScrollArea>

class QCheckBox;
class QVBoxLayout;

namespace varnook {

class TCheckBoxList : public QScrollArea
{
    Q_OBJECT
public:
    explicit TCheckBoxList(QWidget *AParent = nullptr);

    void SetNames(const QStringList &ANames);
    QStringList Names() const { return FNames; }
    const QList<QCheckBox *> &Boxes() const { return FBoxes; }
    QCheckBox *Box(const QString &AName) const;

    // Checked for psSelected, unchecked for psUnselected; psBoth shows grayed and keeps the
    // grayed state among the choices.
    void LoadStates(const QList<TInnoPropertyState> &AStates);
    QList<TInnoPropertyState> States() const;
    QList<TInnoPropertyState> LoadedStates() const { return FLoaded; }
    // The names of the checked boxes (grayed ones not included), in order.
    QStringList CheckedNames() const;

Q_SIGNALS:
    void BoxClicked();

private:
    QWidget *FContainer;
    QVBoxLayout *FLayout;
    QStringList FNames;
    QList<QCheckBox *> FBoxes;
    QList<TInnoPropertyState> FLoaded;
};

} // namespace varnook
