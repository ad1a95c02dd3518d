#pragma once
// One recovery file: the unsaved text of one open file, with what it takes to save that text as
// its file would have been saved (path, encoding, line breaks) and when it was written aside.

#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace varnook {

enum class TRecoveryKind
{
    Script,
    Include
};

struct TRecoveryEntry
{
    TRecoveryKind Kind = TRecoveryKind::Script;
    QString Path; // the file the text belongs to; empty for an untitled script
    TextEncoding Encoding = TextEncoding::Utf8Bom;
    TLineEnds LineEnds;   // how the script's text breaks its lines when saved
    QDateTime Written;    // when the text was written aside
    QDateTime FileTime;   // the file's last-write time and size when its editor last read or saved
    qint64 FileSize = -1; // it; invalid and -1 when unknown
    QString Text;         // the whole text, line breaks included
    // [Code] typed in the Pascal pane and not yet taken into Text; null when there is none.
    QString PascalText;
};

// What the window hands over on its own thread: copies that cost nothing to take (the document's
// lines are shared, the panes' bytes copied in one piece). The text is made from them elsewhere.
struct TRecoverySnapshot
{
    TRecoveryEntry Entry;   // everything but Text and PascalText
    QStringList Lines;      // a script's lines, joined with Entry.LineEnds
    QByteArray PaneBytes;   // or a pane's UTF-8 text as it stands (an include)
    QByteArray PascalBytes; // the Pascal pane's UTF-8 text, when HasPascal
    bool HasPascal = false;
};

// The entry with its text, made from the snapshot off the window's thread.
TRecoveryEntry CompleteSnapshot(const TRecoverySnapshot &ASnapshot);

QByteArray FormatRecoveryFile(const TRecoveryEntry &AEntry);
// False with the reason when the bytes are not a whole recovery file.
bool ParseRecoveryFile(const QByteArray &ABytes, TRecoveryEntry &AEntry, QString *AError = nullptr);

// The names the files are stored under, for the encodings a script or include may have.
QString EncodingName(TextEncoding AEncoding);
bool EncodingFromName(const QString &AName, TextEncoding &AEncoding);

} // namespace varnook
