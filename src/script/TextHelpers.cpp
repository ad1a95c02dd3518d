/*
 * Works on script text line by line. Both ExtractSection variants gather the body lines under
 * every header that matches a section: one scans all the lines, the other jumps between the header
 * positions TScriptLines keeps. The Is...Line tests classify a line by the parameter keys its
 * semicolon-separated parts begin with. The remaining functions quote and unquote values, split
 * and join delimited lists, drop blank lines, map three-state properties to check states and read
 * default messages from a messages file, all with TextUtils' ASCII-insensitive comparison and
 * control-character trimming.
 */
#include "script/TextHelpers.h"

#include "script/IniFile.h"
#include "script/ScriptLines.h"
#include "script/TextUtils.h"

#include <initializer_list>

namespace varnook {

int ExtractSection(QStringView ASection, const QStringList &AScript, TNumberedLines &AStrings)
{
    bool collecting = false;
    int result = -1;
    for (int i = 0; i < AScript.size(); ++i) {
        const QStringView line = TrimLeftView(AScript[i]);
        if (line.startsWith(u'[')) {
            // Every header switches collection on or off, so a section that appears several times
            // contributes all its parts in order, and the result is the index of its first header;
            // the match is a case-insensitive prefix, so text after "[Files]" on the header line
            // still matches.
            collecting = StartsText(ASection, line);
            if (collecting && result == -1)
                result = i;
        } else if (collecting) {
            // The untrimmed line is kept, so it can be written back exactly as it was.
            AStrings.append({AScript[i], i + 1});
        }
    }
    return result;
}

int ExtractSection(QStringView ASection, const TScriptLines &AScript, TNumberedLines &AStrings)
{
    const QList<int> &headers = AScript.HeaderLines();
    int result = -1;
    for (qsizetype h = 0; h < headers.size(); ++h) {
        const int header = headers[h];
        if (!StartsText(ASection, TrimLeftView(AScript[header])))
            continue;
        if (result == -1)
            result = header;
        // A header's body runs up to the next cached header or the end: headers at indexes 3 and
        // 10 in 15 lines give indexes 4 to 9 and 11 to 14.
        const int end = h + 1 < headers.size() ? headers[h + 1] : AScript.Count();
        for (int i = header + 1; i < end; ++i)
            AStrings.append({AScript[i], i + 1});
    }
    return result;
}

bool IsSectionHeader(QStringView ALine)
{
    return TrimLeftView(ALine).startsWith(u'[');
}

bool IsCommentLine(QStringView ALine)
{
    return TrimLeftView(ALine).startsWith(u';');
}

// True when every key begins some non-blank semicolon-separated part of the line.
static bool HasAllKeys(QStringView line, std::initializer_list<QStringView> keys)
{
    if (IsCommentLine(line))
        return false;
    for (QStringView key : keys) {
        bool found = false;
        qsizetype start = 0;
        // Allowing start to equal the size means a line without semicolons is still tested once,
        // and the loop ends when start passes the end; for key "type:" in "Name: a; Type: b", the
        // first part fails and " Type: b" is trimmed and matches.
        while (!found && start <= line.size()) {
            qsizetype end = line.indexOf(u';', start);
            if (end < 0)
                end = line.size();
            const QStringView part = TrimLeftView(line.mid(start, end - start));
            found = !part.isEmpty() && StartsText(key, part);
            start = end + 1;
        }
        if (!found)
            return false;
    }
    return true;
}

bool IsMessageLine(QStringView ALine)
{
    return !IsCommentLine(ALine) && ALine.contains(u'=');
}

// Several kinds share the single key "name:", so those tests give the same answer for any line.
bool IsDirLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:"}); }
bool IsFileLine(QStringView ALine) { return HasAllKeys(ALine, {u"source:"}); }
bool IsIconLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:", u"filename:"}); }
bool IsIniLine(QStringView ALine) { return HasAllKeys(ALine, {u"filename:", u"section:"}); }
bool IsRegistryLine(QStringView ALine) { return HasAllKeys(ALine, {u"root:", u"subkey:"}); }
bool IsLanguageLine(QStringView ALine) { return HasAllKeys(ALine, {u"messagesfile:"}); }
bool IsTypeLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:"}); }
bool IsComponentLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:"}); }
bool IsTaskLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:"}); }
bool IsDeleteActionLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:", u"type:"}); }
bool IsRunActionLine(QStringView ALine) { return HasAllKeys(ALine, {u"filename:"}); }
bool IsCompileActionLine(QStringView ALine) { return HasAllKeys(ALine, {u"name:"}); }

// Blank means only characters at or below the space, as TrimView counts them.
static bool IsBlank(const QString &s)
{
    return TrimView(s).isEmpty();
}

void RemoveBlankLines(QStringList &AStrings, bool ALeadingOnly)
{
    if (ALeadingOnly) {
        qsizetype n = 0;
        while (n < AStrings.size() && IsBlank(AStrings[n]))
            ++n;
        // When every line is blank, n equals the size and the list ends up empty.
        AStrings.remove(0, n);
    } else {
        AStrings.removeIf(IsBlank);
    }
}

void TrimBlankLines(QStringList &AStrings)
{
    RemoveBlankLines(AStrings, true);
    // An all-blank list is already empty here, so only trailing blanks are left to pop.
    while (!AStrings.isEmpty() && IsBlank(AStrings.last()))
        AStrings.removeLast();
}

QString QuotedParamValue(QStringView AValue)
{
    QString quoted;
    quoted.reserve(AValue.size() + 2);
    quoted += u'"';
    for (const QChar c : AValue) {
        // Doubling makes He said "hi" into "He said ""hi""".
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString UnquoteValue(QStringView AValue)
{
    QStringView v = AValue;
    // At most one quote goes from each end, independently, so an unbalanced value such as "abc
    // loses only its opening quote; then each doubled quote collapses, reversing QuotedParamValue:
    // "a""b" gives a"b.
    if (v.startsWith(u'"'))
        v = v.mid(1);
    if (v.endsWith(u'"'))
        v.chop(1);
    QString r = v.toString();
    r.replace(QLatin1String("\"\""), QLatin1String("\""));
    return r;
}

QStringList SplitDelimited(QStringView AText, QChar ADelimiter)
{
    QString text = AText.toString();
    // Turning the delimiter into a line feed lets SplitLines do the cutting: items are not
    // trimmed, "a,,b" gives "a", "" and "b", but "a," gives only "a", since an empty piece after
    // the last break is not a line.
    text.replace(ADelimiter, u'\n');
    return SplitLines(text);
}

QString JoinDelimited(QStringList &AList, QChar ADelimiter)
{
    // The caller's list loses its blank items too.
    AList.removeIf(IsBlank);
    return AList.join(ADelimiter);
}

Qt::CheckState PropertyStateToCheckState(TInnoPropertyState AState)
{
    switch (AState) {
    case TInnoPropertyState::psSelected:
        return Qt::Checked;
    case TInnoPropertyState::psUnselected:
        return Qt::Unchecked;
    case TInnoPropertyState::psBoth:
        break;
    }
    // psBoth, and any value outside the three, comes out partly checked.
    return Qt::PartiallyChecked;
}

TInnoPropertyState CheckStateToPropertyState(Qt::CheckState AState)
{
    switch (AState) {
    case Qt::Checked:
        return TInnoPropertyState::psSelected;
    case Qt::Unchecked:
        return TInnoPropertyState::psUnselected;
    case Qt::PartiallyChecked:
        break;
    }
    return TInnoPropertyState::psBoth;
}

QString GetDefaultMessage(const QString &AMessageID, const QString &AMessagesFile)
{
    TIniFile ini;
    if (!ini.LoadFromFile(AMessagesFile))
        return {};
    QString text = ini.ReadString(QStringLiteral("Messages"), AMessageID);
    // "Line1%nLine2" comes back as two lines separated by CR LF.
    text.replace(QLatin1String("%n"), QLatin1String("\r\n"));
    return text;
}

} // namespace varnook
