#pragma once
// The paths a script installs its files to, offered by the Filename drop-downs of the run and
// delete action dialogs.

#include <QList>
#include <QString>
#include <QStringList>

namespace varnook {

class TInnoScript;
class TLookupCombo;

struct TInstalledFile
{
    QString Path;   // where setup puts it, "{app}\x.exe"
    QString Source; // the entry's Source as written
};

// For every [Files] entry in order: where it installs to and its Source. Read from a copy of the
// section: the document's entries, their line links and its modified flag stay as they are.
QList<TInstalledFile> InstalledFiles(const TInnoScript *AScript);

// For every [Files] entry in order: DestDir, a backslash, and DestName or else the source's file
// name. Read from a copy of the section: the document's entries, their line links and its
// modified flag stay as they are.
QStringList InstalledFilePaths(const TInnoScript *AScript);

// At most this many are offered in the drop-down, the first ones in script order.
inline constexpr int kMaxOfferedFiles = 200;

// Makes AItems the lookup's items and offers the first kMaxOfferedFiles, twenty to a column.
void OfferItems(TLookupCombo *ALookup, const QStringList &AItems);
// Makes them the lookup's items and offers the first kMaxOfferedFiles.
void OfferInstalledFiles(TLookupCombo *ALookup, const TInnoScript *AScript);

} // namespace varnook
