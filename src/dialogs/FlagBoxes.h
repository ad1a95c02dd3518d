#pragma once
// The flag boxes of a dialog: each stands for one word of a blank-separated parameter (Flags,
// Attribs). They load three-state across the edited entries, store only what the user changed,
// and give the summary of the checked ones.
//
// Boxes of an Inno Setup section stand for words of its vocabulary: checking one clears the boxes
// of the words the compiler refuses beside it, and a word 6.4 no longer takes can be dropped from
// the entries that have it but never added.

#include "dialogs/EntryRecords.h"

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;

namespace varnook {

struct TSectionDef;

struct TFlagBox
{
    QCheckBox *Box = nullptr;
    QString Param;
    QString Word;    // as written into the entry
    QString Summary; // as the summary shows it; empty for a box the summary leaves out
    Qt::CheckState Loaded = Qt::Unchecked;
    Qt::CheckState Shown = Qt::Unchecked; // before the click being handled
    bool Removed = false;                 // a word 6.4 refuses
};

class TFlagBoxes : public QObject
{
    Q_OBJECT
public:
    // Boxes of words no Inno Setup section knows (the program's own options).
    explicit TFlagBoxes(QObject *AParent = nullptr) : QObject(AParent) {}
    // Boxes of ASection's words; each added word must be one of them.
    TFlagBoxes(const TSectionDef &ASection, QObject *AParent) : QObject(AParent), FSection(&ASection) {}

    const TSectionDef *Section() const { return FSection; }

    // The box's clicks rewrite the summary; a box that loaded grayed leaves the grayed state
    // behind once clicked.
    void Add(QCheckBox *ABox, const QString &AParam, const QString &AWord, const QString &ASummary);
    const QList<TFlagBox> &Items() const { return FItems; }
    QCheckBox *Box(const QString &AWord) const;

    void Load(const TEntryRecords &ARecords);
    // In the order of AWords (all boxes, in table order, when empty). A box left as it loaded
    // changes nothing.
    void Save(TEntryRecords &ARecords, const QStringList &AWords = {}) const;
    // The summary words of the checked boxes in the given order, joined by ", ".
    QString Summary(const QStringList &ASummaryOrder) const;

Q_SIGNALS:
    void Clicked(QCheckBox *ABox);

private:
    void BoxClicked(qsizetype AIndex);

    const TSectionDef *FSection = nullptr;
    QList<TFlagBox> FItems;
};

} // namespace varnook
