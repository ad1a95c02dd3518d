#include "dialogs/FlagBoxes.h"

#include "script/TextUtils.h"

#include <QCheckBox>
#include <QHash>

namespace varnook {

void TFlagBoxes::Add(QCheckBox *ABox, const QString &AParam, const QString &AWord, const QString &ASummary)
{
    FItems.append({ABox, AParam, AWord, ASummary, Qt::Unchecked});
    connect(ABox, &QCheckBox::clicked, this, [this, ABox] {
        if (ABox->isTristate() && ABox->checkState() != Qt::PartiallyChecked)
            ABox->setTristate(false);
        emit Clicked(ABox);
    });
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
        const QList<TInnoPropertyState> states = ARecords.CommonDelimitedStates(param, words);
        for (qsizetype k = 0; k < indices.size(); ++k) {
            TFlagBox &item = FItems[indices[k]];
            const Qt::CheckState state = PropertyStateToCheckState(states[k]);
            item.Box->setTristate(state == Qt::PartiallyChecked);
            item.Box->setCheckState(state);
            item.Loaded = state;
        }
    }
}

void TFlagBoxes::Save(TEntryRecords &ARecords, const QStringList &AWords) const
{
    auto store = [&ARecords](const TFlagBox &item) {
        const Qt::CheckState state = item.Box->checkState();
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
    for (const QString &summary : ASummaryOrder)
        for (const TFlagBox &item : FItems)
            if (item.Summary == summary && item.Box->checkState() == Qt::Checked)
                checked.append(summary);
    return checked.join(QStringLiteral(", "));
}

} // namespace varnook
