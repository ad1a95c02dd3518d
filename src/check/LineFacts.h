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
    Function, // declared in [Code], named by Check:, {code:...} and the like
};
inline constexpr int NameKindCount = 5;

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
    // The preprocessor may drop the line: what it refers to is only likely wrong.
    bool Uncertain = false;
    QString DirectiveValue;        // the value of the directive the line sets
    int MaybeDirective = -1;       // a directive the line sets if the preprocessor keeps it
    bool UnknownDirective = false; // sets a directive the preprocessor names, or an unknown one
    bool SetupHeader = false;      // the line is a [Setup] header
    bool AskedDisk = false;        // what the line found depends on files on the disk

    bool IsEmpty() const
    {
        return Problems.isEmpty() && Declarations.isEmpty() && References.isEmpty() && Directive < 0 &&
               Include.isEmpty() && SourceDirValue.isEmpty() && MaybeDirective < 0 && !UnknownDirective &&
               !SetupHeader && !AskedDisk;
    }
};

} // namespace varnook
