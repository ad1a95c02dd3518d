#pragma once
// The [Setup] directives Inno Setup 6.4 knows: the kind of value each takes, the range or words it
// accepts, the value the compiler uses when the directive is absent, and whether it is obsolete.
// Written once from the Inno Setup 6.4 documentation; dialogs and checks read it instead of
// keeping literals of their own. Also how the 6.4 compiler reads a [Setup] line.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace varnook {

enum class TSetupValueKind
{
    YesNo,             // yes or no (true/false/1/0 too)
    YesNoOrExpression, // yes, no, or a scripted boolean expression
    Number,            // a whole number in [Minimum, Maximum], or one of Words
    Words,             // exactly one of Words
    WordList,          // several of Words, space separated
    Text,              // any text, constants allowed
    File,              // a file name
    Folder,            // a folder name
    WindowsVersion,    // MinVersion, OnlyBelowVersion: a Windows NT version such as 6.1sp1
    FileVersion,       // up to four numbers separated by dots
    Compression,       // method, optionally "/" and level
    Architectures,     // architecture identifiers, or a boolean expression of them
    SizePair,          // "a,b" (or one size for both), each in [Minimum, Maximum]
    Colour,            // a colour name or number (only obsolete directives)
};

enum class TSetupDirectiveStatus
{
    Current,
    // Accepted by 6.4 with the warning "is obsolete and ignored in this version of Inno Setup".
    Obsolete,
};

struct TSetupDirective
{
    const char *Name; // as the documentation spells it
    TSetupValueKind Kind;
    // The value 6.4 uses when the directive is absent; empty when it has none of its own (required,
    // blank, or derived from other directives).
    const char *Default = "";
    qint64 Minimum = 0;
    qint64 Maximum = 0;
    // Accepted words, space separated: the choices of Words and WordList, the words a Number takes
    // besides numbers ("max", "auto").
    const char *Words = "";
    TSetupDirectiveStatus Status = TSetupDirectiveStatus::Current;
    // May stand several times, each line counting (SignTool: dual signing).
    bool MayRepeat = false;
    // The compiler expands constants in the value, so "{" must start a known constant or be
    // doubled; other values (OutputBaseFilename, Password ...) take braces as they stand.
    bool ExpandsConstants = false;

    QString NameText() const { return QString::fromLatin1(Name); }
    QString DefaultText() const { return QString::fromLatin1(Default); }
    QStringList WordsList() const;
    bool IsObsolete() const { return Status == TSetupDirectiveStatus::Obsolete; }
    // True when AValue (trimmed, any case) is a number in range or one of the words.
    bool AcceptsNumber(QStringView AValue) const;
};

// Every directive, current ones first in the documentation's order, then the obsolete ones.
const QList<TSetupDirective> &SetupDirectives();
// The directive named AName (any case, no trimming); null when 6.4 does not know it.
const TSetupDirective *FindSetupDirective(QStringView AName);
// Like FindSetupDirective, but a name the table lacks is a programming error.
const TSetupDirective &SetupDirective(QStringView AName);

// The Compression levels of lzma and lzma2 (and of InternalCompressLevel), as 6.4 spells them.
const QStringList &LzmaCompressionLevels();
// zip and bzip take a number level in this range; without one, zip uses 7 and bzip 9.
inline constexpr int NumberedCompressionLevelMinimum = 1;
inline constexpr int NumberedCompressionLevelMaximum = 9;
// The level a method uses when the value names none ("7", "9", "max"; empty for none).
QString DefaultCompressionLevelOf(QStringView AMethod);

// The architecture identifiers 6.4 accepts in ArchitecturesAllowed and
// ArchitecturesInstallIn64BitMode.
const QStringList &ArchitectureIdentifiers();

// How 6.4 reads a line of [Setup]: blank lines, comments (";") and preprocessor lines ("#") are no
// directives; otherwise the name is the trimmed text before the first "=" and the value the
// trimmed text after it, with one pair of enclosing double quotes removed. A line without "=" has
// no name (empty).
QStringView SetupDirectiveName(QStringView ALine);
QString SetupDirectiveValue(QStringView ALine);
// True when ALine sets the directive AName (any case).
bool IsSetupDirectiveLine(QStringView ALine, QStringView AName);
// ALine with its value replaced by AValue: the indentation, the name as written and the blanks
// around "=" stay, so the one changed line is the only difference.
QString WithSetupDirectiveValue(const QString &ALine, const QString &AValue);
// The text to write after "=" so that 6.4 reads AValue back: quoted when its blanks at either end
// would otherwise be stripped, or when it is itself enclosed in double quotes.
QString SetupDirectiveValueText(const QString &AValue);

} // namespace varnook
