#pragma once
// Windows registry export files (".reg", as regedit writes them) turned into [Registry] entries
// that recreate the same keys and values when the setup runs.

#include "script/SectionList.h"

#include <QString>

#include <vector>

namespace varnook {

struct TRegFileImport
{
    std::vector<TItemPtr> Entries; // new [Registry] entries, in file order; owned by the caller
    int SkippedLines = 0;          // malformed lines skipped
    QString Error;                 // non-empty: nothing is imported, this says why
};

// Text that a registry export file decoded to.
TRegFileImport ParseRegText(const QString &AText);
// Decodes the file (UTF-16 LE or UTF-8 by their mark, else Windows-1252), then ParseRegText.
TRegFileImport ReadRegFile(const QString &AFileName);
// The same for the file's bytes.
TRegFileImport ParseRegData(const QByteArray &AData);

} // namespace varnook
