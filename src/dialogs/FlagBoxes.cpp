/*
 * Keeps a table of check boxes, each tied to one word of a blank-separated parameter, and moves
 * their states between the boxes and the edited entries. Add wires each box's click to BoxClicked,
 * which applies the removed-word and exclusion rules before emitting Clicked. Load records each
 * box's Loaded state, and Save writes only the boxes whose state now differs from it, so Load has
 * to run first.
 */
#include "dialogs/FlagBoxes.h"

#include "script/TextUtils.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QHash>

namespace varnook {

void TFlagBoxes::Add(QCheckBox *ABox, const QString &AParam, const QString &AWord, const QString &ASummary)
{
    // Without a section there is no vocabulary to ask, so word stays null and the box is never
    // marked removed.
    const TWordDef *word = FSection ? FSection->Word(AParam, AWord) : nullptr;
    Q_ASSERT_X(!FSection || word, "TFlagBoxes::Add", "a word the section's vocabulary does not know");
    TFlagBox item{ABox, AParam, AWord, ASummary};
    item.Removed = word && word->State == TWordState::Removed;
    if (item.Removed)
        ABox->setToolTip(QStringLiteral("Not supported by Inno Setup 6"));
    const qsizetype index = FItems.size();
    FItems.append(item);
    // The captured index stays valid because FItems is only ever appended to.
    connect(ABox, &QCheckBox::clicked, this, [this, index] { BoxClicked(index); });
}

void TFlagBoxes::BoxClicked(qsizetype AIndex)
{
    TFlagBox &item = FItems[AIndex];
    QCheckBox *box = item.Box;
    // Shown still holds the state before this click. Example: a box that loaded grayed and shows
    // grayed goes to unchecked; the next click, from unchecked, goes back to grayed.
    if (item.Removed) {
        // Only back to what the entries had, or off: the compiler would refuse it on any other.
        const Qt::CheckState state = item.Shown == Qt::Unchecked ? item.Loaded : Qt::Unchecked;
        box->setTristate(state == Qt::PartiallyChecked);
        box->setCheckState(state);
    } else if (box->isTristate() && box->checkState() != Qt::PartiallyChecked) {
        // Once a grayed box is clicked past grayed, it drops the third state, so later clicks only
        // toggle on and off.
        box->setTristate(false);
    }
    item.Shown = box->checkState();
    // Checking a word clears every other box of the same parameter whose word the section says it
    // excludes; unchecking clears nothing.
    if (FSection && item.Shown == Qt::Checked)
        for (TFlagBox &other : FItems)
            if (other.Box != box && other.Param == item.Param &&
                FSection->Excludes(item.Param, item.Word, other.Word)) {
                other.Box->setTristate(false);
                other.Box->setCheckState(Qt::Unchecked);
                other.Shown = Qt::Unchecked;
            }
    emit Clicked(box);
}

QCheckBox *TFlagBoxes::Box(const QString &AWord) const
{
    for (const TFlagBox &item : FItems)
        if (SameText(item.Word, AWord))
            return item.Box;
    return nullptr;
}

void TFlagBoxes::Load(const TEntryRecords &ARecords)
{
    // One pass over the entries per parameter, for all its words.
    QHash<QString, QList<qsizetype>> byParam;
    QStringList params;
    // Parameters keep the order of their first box. Example: boxes Flags:a, Attribs:b, Flags:c
    // give params Flags, Attribs, and give byParam Flags → 0, 2.
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        if (!byParam.contains(FItems[i].Param))
            params.append(FItems[i].Param);
        byParam[FItems[i].Param].append(i);
    }
    for (const QString &param : std::as_const(params)) {
        const QList<qsizetype> &indices = byParam[param];
        QStringList words;
        for (qsizetype i : indices)
            words.append(FItems[i].Word);
        // The states come back in the order of words, so states[k] belongs to the box at
        // indices[k].
        const QList<TInnoPropertyState> states = ARecords.CommonDelimitedStates(param, words);
        for (qsizetype k = 0; k < indices.size(); ++k) {
            TFlagBox &item = FItems[indices[k]];
            const Qt::CheckState state = PropertyStateToCheckState(states[k]);
            item.Box->setTristate(state == Qt::PartiallyChecked);
            item.Box->setCheckState(state);
            item.Loaded = state;
            item.Shown = state;
            // A word 6.4 refuses can be taken off the entries that have it, never put on.
            if (item.Removed)
                item.Box->setEnabled(state != Qt::Unchecked);
        }
    }
}

void TFlagBoxes::Save(TEntryRecords &ARecords, const QStringList &AWords) const
{
    auto store = [&ARecords](const TFlagBox &item) {
        const Qt::CheckState state = item.Box->checkState();
        // A box still in its loaded state writes nothing, so a grayed box left grayed keeps each
        // entry's own value.
        if (state != item.Loaded)
            ARecords.SetDelimitedProperty(item.Param, item.Word, CheckStateToPropertyState(state));
    };
    if (AWords.isEmpty()) {
        for (const TFlagBox &item : FItems)
            store(item);
        return;
    }
    for (const QString &word : AWords)
        for (const TFlagBox &item : FItems)
            if (item.Word == word)
                store(item);
}

QString TFlagBoxes::Summary(const QStringList &ASummaryOrder) const
{
    QStringList checked;
    // The outer loop over ASummaryOrder sets the order of the summary, whatever order the boxes
    // were added in. Grayed boxes count as unchecked.
    for (const QString &summary : ASummaryOrder)
        for (const TFlagBox &item : FItems)
            if (item.Summary == summary && item.Box->checkState() == Qt::Checked)
                checked.append(summary);
    return checked.join(QStringLiteral(", "));
}

} // namespace varnook
