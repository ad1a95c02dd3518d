#pragma once
// What completion offers where the caret stands: which section holds the caret line, what the
// line says before the caret, and the words valid there, from the vocabulary. Plain Qt Core code,
// so the decisions are tested without a pane.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace varnook {

enum class TCompletionKind
{
    None,
    Section,        // after "[" at the start of a line
    Directive,      // a [Setup] directive name
    DirectiveValue, // a word after "=" of a [Setup] directive
    Parameter,      // a parameter name of an entry line
    Word,           // a word of Flags, Attribs, Type, ValueType or Root
    Constant,       // after "{"
    DeclaredName,   // a component, task, language or type the script declares
    CodeFunction    // an event or support function in [Code]
};

struct TCompletionItem
{
    QString Text;        // shown and matched against what is typed
    QString Insert;      // replaces the typed word on accept
    QString Description; // one line, may be empty
};

struct TCompletionContext
{
    TCompletionKind Kind = TCompletionKind::None;
    int WordStart = 0; // index in the line of the word that an accepted item replaces
    int WordEnd = 0;   // where that word ends: the caret, or further when the caret stands inside it
    QString Prefix;    // the typed word: the line from WordStart to the caret
    QString Section;   // without brackets; "Code" for Pascal text
    QString Name;      // the directive or parameter whose value holds the caret
    QStringList Given; // parameters or words the line already has, left out of the list
};

// The section the zero-based line belongs to: the caption of the nearest header at or above it,
// found by walking back line by line from it; empty above the first header.
QString SectionOfLine(const std::function<QString(int ALine)> &ALineText, int ALine);

// The context of the caret at index ACaret of ALine, a line of section ASection. APascalPane: the
// line is Pascal text of a pane that holds nothing else, so no section header can start there.
TCompletionContext CompletionContextAt(const QString &ALine, int ACaret, const QString &ASection,
                                       bool APascalPane = false);

// The names the script declares in a section ("Components", "Tasks", "Languages", "Types").
using TDeclaredNames = std::function<QStringList(const QString &ASection)>;

// Everything valid in the context, before any filtering by the typed word.
QList<TCompletionItem> CompletionItems(const TCompletionContext &AContext, const TDeclaredNames &ANames = {});

// The items whose text starts with APrefix, ignoring case, in their order.
QList<TCompletionItem> FilterCompletionItems(const QList<TCompletionItem> &AItems, QStringView APrefix);

// The names of a section's entries, read from lines of text ("Name: x; ...").
void CollectDeclaredNames(QStringView ALine, QStringList &ANames);

// Characters that continue a word of the given kind.
bool IsCompletionWordChar(TCompletionKind AKind, QChar AChar);

// What accepting AItem writes over the word of AContext in ALine: the word, and the closing text
// ("]", "=", ": ", "}") unless the line already has it after the word.
struct TCompletionEdit
{
    int From = 0;       // the word's start in the line
    int To = 0;         // the word's end
    QString Text;       // replaces [From, To)
    int CaretAfter = 0; // the caret's column afterwards, in the line as changed
};
TCompletionEdit CompletionEditFor(const QString &ALine, const TCompletionContext &AContext,
                                  const TCompletionItem &AItem);

// Where a parameter of kind Names or NameList takes its names from: "Components" -> "Components",
// and the Types parameter of [Components] -> "Types"; empty for other parameters.
QString DeclaringSectionOf(const QString &ASection, const QString &AParam);

} // namespace varnook
