/*
 * Works on a parameter whose value is a list of words separated by one delimiter character. The
 * membership test compares each word with SameText, adding appends a word only when it is missing,
 * and removing drops the first match. Both write through StoreDelimited, which assigns and calls
 * DoChange only when the joined text differs from the stored one. The version getters and setters
 * split and join two-part version values through the VersionPairs helpers.
 */
#include "script/CommonSectionItems.h"
#include "script/VersionPairs.h"

#include "script/TextUtils.h"

namespace varnook {

// Only the first character of the delimiter counts, and an empty one means a space: ", " splits on
// ",".
static QChar DelimiterChar(QStringView ADelimiter)
{
    return ADelimiter.isEmpty() ? QChar(u' ') : ADelimiter[0];
}

bool TInnoCommonSectionItem::HasDelimitedProperty(QStringView AName, QStringView AValue,
                                                  QStringView ADelimiter) const
{
    const QStringList words = SplitDelimited(ParamView(AName), DelimiterChar(ADelimiter));
    for (const QString &w : words)
        if (SameText(w, AValue))
            return true;
    return false;
}

void TInnoCommonSectionItem::StoreDelimited(QStringView AName, const QString &AJoined)
{
    // An unchanged value is neither assigned nor reported, so DoChange fires only for a real edit.
    if (AJoined == ParamView(AName))
        return;
    AssignParam(AName, AJoined);
    DoChange();
}

void TInnoCommonSectionItem::AddDelimitedProperty(QStringView AName, const QString &AValue,
                                                  QStringView ADelimiter)
{
    // Keeps each word at most once, so adding a word already present changes nothing.
    if (HasDelimitedProperty(AName, AValue, ADelimiter))
        return;
    const QChar d = DelimiterChar(ADelimiter);
    QStringList words = SplitDelimited(ParamView(AName), d);
    words.append(AValue);
    StoreDelimited(AName, JoinDelimited(words, d));
}

void TInnoCommonSectionItem::RemoveDelimitedProperty(QStringView AName, QStringView AValue,
                                                     QStringView ADelimiter)
{
    const QChar d = DelimiterChar(ADelimiter);
    QStringList words = SplitDelimited(ParamView(AName), d);
    // Only the first matching word is removed; a later duplicate stays.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (SameText(words[i], AValue)) {
            words.removeAt(i);
            break;
        }
    }
    // The list is always rejoined; StoreDelimited drops the write when the text comes out the
    // same.
    StoreDelimited(AName, JoinDelimited(words, d));
}

void TInnoCommonSectionItem::GetMinVersion(QString &AWindows, QString &AWindowsNT) const
{
    SplitVersionPair(MinVersion(), AWindows, AWindowsNT);
}

void TInnoCommonSectionItem::GetOnlyBelowVersion(QString &AWindows, QString &AWindowsNT) const
{
    SplitVersionPair(OnlyBelowVersion(), AWindows, AWindowsNT);
}

void TInnoCommonSectionItem::SetMinVersion(const QString &AWindows, const QString &AWindowsNT)
{
    SetIndexedParam(piMinVersion, JoinVersionPair(AWindows, AWindowsNT));
}

void TInnoCommonSectionItem::SetOnlyBelowVersion(const QString &AWindows, const QString &AWindowsNT)
{
    SetIndexedParam(piOnlyBelowVersion, JoinVersionPair(AWindows, AWindowsNT));
}

} // namespace varnook
