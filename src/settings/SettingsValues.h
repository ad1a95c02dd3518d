#pragma once
// The text forms of [Setup] directive values as the settings dialog reads and writes them, and
// the rule by which the dialog's lines replace those of the section. No widgets here.

#include <QString>
#include <QStringList>

#include <optional>

namespace varnook {

// The name of a directive line: the text before its first "=", untrimmed; empty for a line
// without "=".
QString DirectiveName(const QString &ALine);
// The text after the first "=", untrimmed.
QString DirectiveValue(const QString &ALine);
// True when ALine names ADirective (ignoring case, without trimming).
bool IsDirectiveLine(const QString &ALine, const QString &ADirective);

// A check box value: true/yes/1 and false/no/0 (trimmed, any case); none for anything else, such
// as a preprocessor expansion, which the dialog must not turn into "false".
std::optional<bool> BoolFromValue(const QString &AValue);
// [Setup] takes "yes" and "no", as 6.4 documents them; the program's own settings "true" and
// "false".
QString BoolToValue(bool AValue);
QString YesNoValue(bool AValue);

// Colours as Inno Setup reads them: a $00BBGGRR number. The named colours are the sixteen Inno
// Setup knows.
struct TNamedColour
{
    const char *Name;
    quint32 Value;
};
const QList<TNamedColour> &NamedColours();
// A colour name (any case), a decimal number or "$" followed by hexadecimal digits.
std::optional<quint32> ColourFromValue(const QString &AValue);
// The colour's name when it has one, else "$" and eight hexadecimal digits.
QString ColourToValue(quint32 AColour);

// "Compression": the method, and its level text ("max", "7"); none for "none".
struct TCompressionValue
{
    QString Method;
    QString Level;
};
// The methods and lzma levels 6.4 accepts, as it spells them.
QStringList CompressionMethods();
const QStringList &CompressionLevels();
// The method as one of CompressionMethods (empty when unknown) and a level that suits it.
TCompressionValue CompressionFromValue(const QString &AValue);
QString CompressionToValue(const TCompressionValue &AValue);
// The level a method starts with when it is chosen.
QString DefaultCompressionLevel(const QString &AMethod);
bool IsNumberedCompression(const QString &AMethod);

// "MinVersion" and "OnlyBelowVersion": the Windows part before the first "," and the Windows NT
// part after it. A value without a comma is the Windows NT version, the form of Inno Setup 6.
struct TVersionPair
{
    QString Windows;
    QString WindowsNT;
};
TVersionPair VersionPairFromValue(const QString &AValue);
// 6.4 refuses an empty side of the comma: with no Windows part (empty or 0) the Windows NT
// version stands alone; a Windows part without a Windows NT one gets "0" there (not on NT).
QString VersionPairToValue(const TVersionPair &AValue);

// "UninstallDisplayIcon": the file, and the icon index after a final "," when there is one.
struct TDisplayIcon
{
    QString File;
    int Index = 0;
};
TDisplayIcon DisplayIconFromValue(const QString &AValue);
QString DisplayIconToValue(const TDisplayIcon &AValue);

// A directive the user changed, with its new value; an empty value removes the directive.
struct TSettingChange
{
    QString Name;
    QString Value;
};
using TSettingChanges = QList<TSettingChange>;

// How the lines of a section name their directives: [Setup] as the 6.4 compiler reads it
// ("Name = value", indented), the program's own settings by the exact text before "=".
enum class TSettingRules
{
    Setup,
    Program
};

// One change to a section's lines, by the index a line had before any change.
struct TLineEdit
{
    enum class TKind
    {
        Replace,
        Remove,
        Insert
    };
    TKind Kind;
    // Replace, Remove: the line; Insert: the new line goes before this line (the count of lines
    // for the end).
    qsizetype Index;
    QString Text;
};
using TLineEdits = QList<TLineEdit>;

// Where new directives go among ALines: after the last non-blank line that stands outside every
// preprocessor condition the lines open, so that a new line never lands inside an "#if" block the
// section ends with; at the start when there is none.
qsizetype SettingsInsertPoint(const QStringList &ALines);
// The edits that make ALines hold AChanges: the first line of a directive is changed where it
// stands (its value only, or the line removed for an empty value); a directive the lines lack is
// inserted at AInsertAt, in the order of the changes. Nothing else moves.
TLineEdits PlanSettingEdits(const QStringList &ALines, qsizetype AInsertAt, const TSettingChanges &AChanges,
                            TSettingRules ARules);
void ApplyLineEdits(const TLineEdits &AEdits, QStringList &ALines);

} // namespace varnook
