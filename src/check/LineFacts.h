#pragma once
// What checking one line found: its own problems, and what it adds to the whole project (names
// it declares or uses, the directive it sets, the file it includes), kept so that a change of the
// line can take its part back out again without a full pass.

#include "check/Problem.h"

#include <QList>
#include <QString>

namespace varnook {

// The kinds of names entries declare and refer to.
enum class TNameKind : quint8
{
    Component,
    Task,
    Language,
    Type,
};
inline constexpr int NameKindCount = 4;

struct TNameRef
{
    TNameKind Kind;
    QString Name; // lower case
    QString Written;
    int StartColumn = 0;
    int EndColumn = 0;
};

struct TNameDecl
{
    TNameKind Kind;
    QString Name; // lower case; empty when the preprocessor decides it
};

struct TLineFacts
{
    // File left empty: the owner fills it in. Line is relative to the line these facts belong to
    // (negative for an earlier line the preprocessor joined to it).
    TProblemList Problems;
    QList<TNameDecl> Declarations;
    QList<TNameRef> References;
    int Directive = -1;     // index into SetupDirectives() when the line sets one unconditionally
    int DirectiveStart = 0; // where its name stands
    int DirectiveEnd = 0;
    QString Include;            // the argument of an #include line
    bool IncludeUnread = false; // and the file it names could not be found or read
    QString SourceDirValue;     // the value of a SourceDir line

    bool IsEmpty() const
    {
        return Problems.isEmpty() && Declarations.isEmpty() && References.isEmpty() && Directive < 0 &&
               Include.isEmpty() && SourceDirValue.isEmpty();
    }
};

} // namespace varnook
