#pragma once
// Plain functions over script text shared by the model and the windows: collecting the lines of
// a section, classifying lines, unquoting values and delimited word lists.

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

namespace varnook {

// A line collected from the script with its one-based line number there.
struct TNumberedLine
{
    QString Text;
    int Line = 0;
};
using TNumberedLines = QList<TNumberedLine>;

// An ordered name/value list, such as the preprocessor definitions of a script.
struct TNameValue
{
    QString Name;
    QString Value;
};
using TNameValueList = QList<TNameValue>;

enum class TInnoPropertyState { psSelected, psUnselected, psBoth };

// Appends the lines of section ASection ("[Files]") of AScript with their one-based line numbers
// and returns the zero-based index of the first header of that section, or -1.
int ExtractSection(QStringView ASection, const QStringList &AScript, TNumberedLines &AStrings);

class TScriptLines;
// The same over the document's lines, using their cached header positions.
int ExtractSection(QStringView ASection, const TScriptLines &AScript, TNumberedLines &AStrings);

bool IsSectionHeader(QStringView ALine);
bool IsCommentLine(QStringView ALine);

bool IsMessageLine(QStringView ALine);
bool IsDirLine(QStringView ALine);
bool IsFileLine(QStringView ALine);
bool IsIconLine(QStringView ALine);
bool IsIniLine(QStringView ALine);
bool IsRegistryLine(QStringView ALine);
bool IsLanguageLine(QStringView ALine);
bool IsTypeLine(QStringView ALine);
bool IsComponentLine(QStringView ALine);
bool IsTaskLine(QStringView ALine);
bool IsDeleteActionLine(QStringView ALine);
bool IsRunActionLine(QStringView ALine);
bool IsCompileActionLine(QStringView ALine);

void RemoveBlankLines(QStringList &AStrings, bool ALeadingOnly);
// Removes blank lines at the start and at the end only.
void TrimBlankLines(QStringList &AStrings);

QString UnquoteValue(QStringView AValue);
// The value in double quotes, each inner quote doubled: "/LOG=""{app}\x.log""".
QString QuotedParamValue(QStringView AValue);
QStringList SplitDelimited(QStringView AText, QChar ADelimiter);
// Drops blank items from AList, then joins the rest with one delimiter between two items.
QString JoinDelimited(QStringList &AList, QChar ADelimiter);

Qt::CheckState PropertyStateToCheckState(TInnoPropertyState AState);
TInnoPropertyState CheckStateToPropertyState(Qt::CheckState AState);

// The text of key AMessageID in section "Messages" of an Inno Setup messages file, with every
// "%n" turned into a line break; empty when the file or the key is missing.
QString GetDefaultMessage(const QString &AMessageID, const QString &AMessagesFile);

} // namespace varnook
