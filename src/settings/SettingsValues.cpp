/*
 * Converts setting text to and from typed values (booleans, colours, compression, version pairs,
 * display icons) and edits a list of "name=value" lines. PlanSettingEdits finds the first line of
 * each named directive and turns each change into a Replace, Remove or Insert edit. ApplyLineEdits
 * then rebuilds the list from those edits in one pass. Edit indices refer to the lines the plan
 * was made from, so a plan must be applied to that same, unchanged list. SettingsInsertPoint gives
 * a place for new lines that is outside any "#if" block.
 */
#include "settings/SettingsValues.h"

#include "script/TextUtils.h"
#include "script/VersionPairs.h"
#include "script/vocabulary/SetupDirectives.h"

#include <QHash>

#include <algorithm>

namespace varnook {

// The name is the untrimmed text before the first '=', so "a=b=c" gives "a"; a line without '='
// gives an empty name.
QString DirectiveName(const QString &ALine)
{
    const qsizetype eq = ALine.indexOf(u'=');
    return eq < 0 ? QString() : ALine.left(eq);
}

// Everything after the first '=' is the value, so "a=b=c" gives "b=c"; it is not trimmed.
QString DirectiveValue(const QString &ALine)
{
    const qsizetype eq = ALine.indexOf(u'=');
    return eq < 0 ? QString() : ALine.mid(eq + 1);
}

bool IsDirectiveLine(const QString &ALine, const QString &ADirective)
{
    const qsizetype eq = ALine.indexOf(u'=');
    // The name part is compared untrimmed, so " Name=1" does not match "Name".
    return eq >= 0 && QStringView(ALine).left(eq).compare(ADirective, Qt::CaseInsensitive) == 0;
}

// Only the six listed words count, trimmed and case-insensitive; anything else gives no value, so
// callers can tell unreadable text from "false".
std::optional<bool> BoolFromValue(const QString &AValue)
{
    const QStringView v = TrimView(AValue);
    for (const char *on : {"true", "yes", "1"})
        if (v.compare(QLatin1String(on), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *off : {"false", "no", "0"})
        if (v.compare(QLatin1String(off), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

QString BoolToValue(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString YesNoValue(bool AValue)
{
    return AValue ? QStringLiteral("yes") : QStringLiteral("no");
}

const QList<TNamedColour> &NamedColours()
{
    // ColourToValue returns the first entry whose value matches; the sixteen values are distinct,
    // so each named value maps back to one name.
    static const QList<TNamedColour> colours = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    };
    return colours;
}

std::optional<quint32> ColourFromValue(const QString &AValue)
{
    const QStringView v = TrimView(AValue);
    if (v.isEmpty())
        return std::nullopt;
    for (const TNamedColour &c : NamedColours())
        if (v.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return c.Value;
    bool ok = false;
    qlonglong number = 0;
    // A leading '$' means hexadecimal, otherwise decimal: "$10" gives 16, and "-1" passes the
    // range check and becomes 4294967295.
    if (v.startsWith(u'$'))
        number = v.mid(1).toLongLong(&ok, 16);
    else
        number = v.toLongLong(&ok, 10);
    // Colours are 32-bit; a longer number is no colour.
    if (!ok || number < INT32_MIN || number > qlonglong(UINT32_MAX))
        return std::nullopt;
    return quint32(number);
}

QString ColourToValue(quint32 AColour)
{
    for (const TNamedColour &c : NamedColours())
        if (c.Value == AColour)
            return QLatin1String(c.Name);
    // Unnamed colours are written as '$' and eight uppercase hex digits, e.g. 1 gives "$00000001",
    // which ColourFromValue reads back.
    return QStringLiteral("$%1").arg(AColour, 8, 16, QLatin1Char('0')).toUpper();
}

QStringList CompressionMethods()
{
    return SetupDirective(u"Compression").WordsList();
}

const QStringList &CompressionLevels()
{
    return LzmaCompressionLevels();
}

bool IsNumberedCompression(const QString &AMethod)
{
    // The match is case-sensitive, so it expects the method spelling that CompressionFromValue
    // copies from the method list.
    return AMethod == QLatin1String("zip") || AMethod == QLatin1String("bzip");
}

QString DefaultCompressionLevel(const QString &AMethod)
{
    return DefaultCompressionLevelOf(AMethod);
}

TCompressionValue CompressionFromValue(const QString &AValue)
{
    // E.g. "Zip/abc" gives the listed spelling of "zip" with its default level, since "abc" is no
    // number; an unknown method leaves both parts empty.
    const QString value = AValue.trimmed();
    const qsizetype slash = value.indexOf(u'/');
    const QString method = slash < 0 ? value : value.left(slash);
    const QString level = slash < 0 ? QString() : value.mid(slash + 1);
    TCompressionValue result;
    for (const QString &m : CompressionMethods())
        if (method.compare(m, Qt::CaseInsensitive) == 0)
            result.Method = m;
    if (result.Method.isEmpty() || result.Method == QLatin1String("none"))
        return result;
    // A level that is not one of the method's shows as the method's own level.
    result.Level = DefaultCompressionLevel(result.Method);
    if (IsNumberedCompression(result.Method)) {
        bool ok = false;
        const int number = level.toInt(&ok);
        if (ok && number >= NumberedCompressionLevelMinimum && number <= NumberedCompressionLevelMaximum)
            result.Level = QString::number(number);
    } else if (const qsizetype found = CompressionLevels().indexOf(level.toLower()); found >= 0) {
        result.Level = CompressionLevels()[found];
    }
    return result;
}

QString CompressionToValue(const TCompressionValue &AValue)
{
    // A method with no level, or with "none", is written without a slash.
    if (AValue.Method.isEmpty() || AValue.Method == QLatin1String("none") || AValue.Level.isEmpty())
        return AValue.Method;
    return AValue.Method + u'/' + AValue.Level;
}

// "a, b" splits into "a" and "b"; with no comma the whole text becomes the second part and the
// first stays empty.
TVersionPair VersionPairFromValue(const QString &AValue)
{
    const QString value = AValue.trimmed();
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return {{}, value};
    return {value.left(comma).trimmed(), value.mid(comma + 1).trimmed()};
}

QString VersionPairToValue(const TVersionPair &AValue)
{
    // Never an empty side: a Windows part without a Windows NT one gets "0" there (not on NT).
    if (!AValue.Windows.trimmed().isEmpty() && !IsZeroVersion(AValue.Windows) &&
        AValue.WindowsNT.trimmed().isEmpty())
        return AValue.Windows.trimmed() + QStringLiteral(",0");
    return JoinVersionPair(AValue.Windows, AValue.WindowsNT);
}

TDisplayIcon DisplayIconFromValue(const QString &AValue)
{
    // The last comma is used, so commas inside the file path stay in the path; only a trailing
    // non-negative integer counts as an index. "app.exe, 2" gives "app.exe" and 2, while "a,b"
    // stays whole with index 0.
    const qsizetype comma = AValue.lastIndexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        const int index = TrimView(QStringView(AValue).mid(comma + 1)).toInt(&ok);
        if (ok && index >= 0)
            return {AValue.left(comma), index};
    }
    return {AValue, 0};
}

QString DisplayIconToValue(const TDisplayIcon &AValue)
{
    // Index 0 is left out, so "app.exe,0" is written back as "app.exe".
    if (AValue.File.isEmpty() || AValue.Index <= 0)
        return AValue.File;
    return AValue.File + u',' + QString::number(AValue.Index);
}

namespace {
bool IsConditionStart(QStringView ALine)
{
    // "#if", "#ifdef", "#ifndef", "#ifexist", "#ifnexist", with or without a blank after "#".
    const QStringView t = TrimView(TrimView(ALine).mid(1));
    return t.startsWith(u"if", Qt::CaseInsensitive);
}

bool IsConditionEnd(QStringView ALine)
{
    return TrimView(TrimView(ALine).mid(1)).startsWith(u"endif", Qt::CaseInsensitive);
}

// The index of the first line of each directive, by lower-cased name.
QHash<QString, qsizetype> FirstLines(const QStringList &ALines, TSettingRules ARules)
{
    QHash<QString, qsizetype> first;
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        const QString name = (ARules == TSettingRules::Setup ? SetupDirectiveName(ALines[i]).toString()
                                                             : DirectiveName(ALines[i]))
                                 .toLower();
        // Lines without a name are skipped, and a repeated directive keeps its first index, so
        // only its first line is ever edited.
        if (!name.isEmpty() && !first.contains(name))
            first.insert(name, i);
    }
    return first;
}
} // namespace

// E.g. ["A=1", "#if X", "B=2", "#endif", ""] gives 4: the point moves to 1 after "A=1", stays
// there while inside the block, moves to 4 at "#endif", and the blank line is skipped. An empty
// list gives 0.
qsizetype SettingsInsertPoint(const QStringList &ALines)
{
    qsizetype point = 0;
    int depth = 0;
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        const QStringView line = TrimView(ALines[i]);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // An unmatched "#endif" at depth 0 is ignored, so depth never goes below zero.
            if (IsConditionStart(line))
                ++depth;
            else if (IsConditionEnd(line) && depth > 0)
                --depth;
        }
        // An "#endif" that closes the block is already back at depth 0, so the point lands after
        // it; an opening "#if" is at depth 1, so the point stays before it.
        if (depth == 0)
            point = i + 1;
    }
    return point;
}

TLineEdits PlanSettingEdits(const QStringList &ALines, qsizetype AInsertAt, const TSettingChanges &AChanges,
                            TSettingRules ARules)
{
    TLineEdits edits;
    const QHash<QString, qsizetype> first = FirstLines(ALines, ARules);
    for (const TSettingChange &change : AChanges) {
        // Names are matched case-insensitively, as FirstLines stores them lower-cased.
        const qsizetype at = first.value(change.Name.toLower(), -1);
        if (at >= 0) {
            // An earlier change of the same line gives way to this one.
            edits.removeIf([at](const TLineEdit &AEdit) {
                // Inserts are kept because they all share AInsertAt and are not tied to an
                // existing line.
                return AEdit.Kind != TLineEdit::TKind::Insert && AEdit.Index == at;
            });
            // An empty value removes the directive's line.
            if (change.Value.isEmpty())
                edits.append({TLineEdit::TKind::Remove, at, {}});
            else if (ARules == TSettingRules::Setup)
                edits.append(
                    {TLineEdit::TKind::Replace, at, WithSetupDirectiveValue(ALines[at], change.Value)});
            else
                edits.append(
                    {TLineEdit::TKind::Replace, at, DirectiveName(ALines[at]) + u'=' + change.Value});
        } else if (!change.Value.isEmpty()) {
            const QString value =
                ARules == TSettingRules::Setup ? SetupDirectiveValueText(change.Value) : change.Value;
            // A new line uses the change's name exactly as given.
            edits.append({TLineEdit::TKind::Insert, AInsertAt, change.Name + u'=' + value});
        }
    }
    return edits;
}

void ApplyLineEdits(const TLineEdits &AEdits, QStringList &ALines)
{
    if (AEdits.isEmpty())
        return;
    QMultiHash<qsizetype, const TLineEdit *> inserts;
    // QHash::insert overwrites, so at one index only the last Replace or Remove takes effect; a
    // Remove simply never appends its line.
    QHash<qsizetype, const TLineEdit *> changes;
    for (const TLineEdit &edit : AEdits)
        if (edit.Kind == TLineEdit::TKind::Insert)
            inserts.insert(edit.Index, &edit);
        else
            changes.insert(edit.Index, &edit);
    QStringList result;
    result.reserve(ALines.size() + AEdits.size());
    // An index equal to the list size is handled after the loop, so those inserts go at the end.
    auto insertBefore = [&](qsizetype AIndex) {
        // In the order of the changes: a multi-hash returns the last inserted first.
        QList<const TLineEdit *> here = inserts.values(AIndex);
        std::reverse(here.begin(), here.end());
        for (const TLineEdit *edit : here)
            result.append(edit->Text);
    };
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        insertBefore(i);
        const TLineEdit *edit = changes.value(i);
        if (!edit)
            result.append(ALines[i]);
        else if (edit->Kind == TLineEdit::TKind::Replace)
            result.append(edit->Text);
    }
    insertBefore(ALines.size());
    // The rebuilt list replaces the input only after every original line has been read.
    ALines = std::move(result);
}

} // namespace varnook
