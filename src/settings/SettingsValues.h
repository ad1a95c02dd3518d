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
QString BoolToValue(bool AValue);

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

// "Compression": the method, and its level text ("Max", "7"); none for "none".
struct TCompressionValue
{
    QString Method;
    QString Level;
};
const QStringList &CompressionMethods();
const QStringList &CompressionLevels();
// The method as one of CompressionMethods (empty when unknown) and a level that suits it.
TCompressionValue CompressionFromValue(const QString &AValue);
QString CompressionToValue(const TCompressionValue &AValue);
// The level a method starts with when it is chosen.
QString DefaultCompressionLevel(const QString &AMethod);

// "MinVersion" and "OnlyBelowVersion": the Windows part before the first "," and the Windows NT
// part after it.
struct TVersionPair
{
    QString Windows;
    QString WindowsNT;
};
TVersionPair VersionPairFromValue(const QString &AValue);
QString VersionPairToValue(const TVersionPair &AValue);

// "UninstallDisplayIcon": the file, and the icon index after a final "," when there is one.
struct TDisplayIcon
{
    QString File;
    int Index = 0;
};
TDisplayIcon DisplayIconFromValue(const QString &AValue);
QString DisplayIconToValue(const TDisplayIcon &AValue);

// Applies the dialog's directive lines to the lines of a section. A line equal to a default
// (ignoring case) whose directive the section lacks is skipped; otherwise an empty value removes
// the directive's first line, and a value replaces that line in place or is appended.
void ApplySettingLines(const QStringList &ASettings, const QStringList &ADefaults, QStringList &ALines);

} // namespace varnook
