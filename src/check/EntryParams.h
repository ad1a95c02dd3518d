#pragma once
// An entry line split into its "Name: value" parameters the way Inno Setup 6.4 reads it, keeping
// where each name and value stands so a problem can point at it. Unlike the entry model, which
// keeps only the last of two parameters of one name, every parameter written is kept here.

#include <QList>
#include <QString>
#include <QStringView>

namespace varnook {

struct TEntryParam
{
    QStringView Name;  // trimmed, as written
    QString Value;     // unquoted, inner "" made one quote
    int NameStart = 0; // columns in the line, end exclusive
    int NameEnd = 0;
    int ValueStart = 0;
    int ValueEnd = 0;
    bool HasColon = true;   // false: a piece without ":"
    bool BadQuotes = false; // a quoted value not closed, or text after its closing quote
};

// The parameters of ALine in order; empty pieces between two ";" are skipped.
QList<TEntryParam> SplitEntryParams(QStringView ALine);

} // namespace varnook
