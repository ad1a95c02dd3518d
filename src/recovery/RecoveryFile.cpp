/*
 * Turns a recovery entry into the bytes of a recovery file and back: a fixed first line, one line
 * of compact JSON naming the kind, path, encoding, line breaks, times and sizes, then the UTF-8
 * text and the Pascal text back to back with no separator. The header's byte counts are what split
 * the two texts, and ParseRecoveryFile rejects a body whose length disagrees. CompleteSnapshot
 * makes an entry's texts from a snapshot, and the encoding table translates between TextEncoding
 * and the names in the header.
 */
#include "recovery/RecoveryFile.h"

#include "script/ScriptLines.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace varnook {

namespace {

// The first line names the format; a later format gets another number and is not misread.
constexpr QByteArrayView kMagic = "VARNOOK-RECOVERY 1\n";

// The same table serves both directions; an encoding missing from it is written with an empty
// name, which EncodingFromName rejects, so its file does not parse.
const std::array<std::pair<TextEncoding, const char *>, 5> kEncodings = {{
    {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Utf8Bom, "utf-8-bom"},
    {TextEncoding::Utf16LE, "utf-16le"},
    {TextEncoding::Utf16BE, "utf-16be"},
    {TextEncoding::Windows1252, "windows-1252"},
}};

// Returns false so a failing check can return it directly; the reason is stored only when the
// caller passed somewhere to put it.
bool Fail(QString *AError, const QString &AReason)
{
    if (AError)
        *AError = AReason;
    return false;
}

} // namespace

QString EncodingName(TextEncoding AEncoding)
{
    for (const auto &[encoding, name] : kEncodings) {
        if (encoding == AEncoding)
            return QString::fromLatin1(name);
    }
    return {};
}

bool EncodingFromName(const QString &AName, TextEncoding &AEncoding)
{
    for (const auto &[encoding, name] : kEncodings) {
        if (AName == QLatin1String(name)) {
            AEncoding = encoding;
            return true;
        }
    }
    return false;
}

TRecoveryEntry CompleteSnapshot(const TRecoverySnapshot &ASnapshot)
{
    TRecoveryEntry entry = ASnapshot.Entry;
    if (ASnapshot.Entry.Kind == TRecoveryKind::Script) {
        // Joined exactly as a save joins them, so the text restored is the text that would have
        // been saved.
        TScriptLines lines;
        lines.Assign(ASnapshot.Lines);
        lines.SetLineEnds(ASnapshot.Entry.LineEnds);
        entry.Text = lines.Text();
    } else {
        entry.Text = QString::fromUtf8(ASnapshot.PaneBytes);
    }
    // A null PascalText is what marks no Pascal text, written as pascalBytes -1.
    entry.PascalText = ASnapshot.HasPascal ? QString::fromUtf8(ASnapshot.PascalBytes) : QString();
    if (ASnapshot.HasPascal && entry.PascalText.isNull())
        entry.PascalText = QStringLiteral(""); // an emptied pane is still an edit
    return entry;
}

QByteArray FormatRecoveryFile(const TRecoveryEntry &AEntry)
{
    // Both texts are measured as UTF-8 bytes, the units the header's sizes count.
    const QByteArray text = AEntry.Text.toUtf8();
    const QByteArray pascal = AEntry.PascalText.toUtf8();
    QJsonObject header;
    header.insert(QStringLiteral("kind"), AEntry.Kind == TRecoveryKind::Script ? QStringLiteral("script")
                                                                               : QStringLiteral("include"));
    header.insert(QStringLiteral("path"), AEntry.Path);
    header.insert(QStringLiteral("encoding"), EncodingName(AEntry.Encoding));
    header.insert(QStringLiteral("crlf"), AEntry.LineEnds.CrLf);
    header.insert(QStringLiteral("finalBreak"), AEntry.LineEnds.FinalBreak);
    // Times are stored in UTC with milliseconds; a missing fileTime reads back as an invalid time.
    header.insert(QStringLiteral("written"), AEntry.Written.toUTC().toString(Qt::ISODateWithMs));
    if (AEntry.FileTime.isValid())
        header.insert(QStringLiteral("fileTime"), AEntry.FileTime.toUTC().toString(Qt::ISODateWithMs));
    // JSON numbers are doubles, so a size is exact up to 2^53 bytes.
    header.insert(QStringLiteral("fileSize"), double(AEntry.FileSize));
    header.insert(QStringLiteral("textBytes"), double(text.size()));
    header.insert(QStringLiteral("pascalBytes"), AEntry.PascalText.isNull() ? -1.0 : double(pascal.size()));

    QByteArray bytes;
    bytes.reserve(kMagic.size() + 512 + text.size() + pascal.size());
    bytes.append(kMagic);
    // Compact JSON has no line breaks and escapes those inside strings, so the first line break
    // after the magic line always ends the header.
    bytes.append(QJsonDocument(header).toJson(QJsonDocument::Compact));
    bytes.append('\n');
    bytes.append(text);
    bytes.append(pascal);
    return bytes;
}

bool ParseRecoveryFile(const QByteArray &ABytes, TRecoveryEntry &AEntry, QString *AError)
{
    if (!ABytes.startsWith(kMagic))
        return Fail(AError, QStringLiteral("The file is not a recovery file."));
    const qsizetype headerEnd = ABytes.indexOf('\n', kMagic.size());
    if (headerEnd < 0)
        return Fail(AError, QStringLiteral("The recovery file ends inside its header."));
    QJsonParseError jsonError;
    const QJsonDocument json =
        QJsonDocument::fromJson(ABytes.mid(kMagic.size(), headerEnd - kMagic.size()), &jsonError);
    if (jsonError.error != QJsonParseError::NoError || !json.isObject())
        return Fail(AError, QStringLiteral("The recovery file's header is damaged."));
    const QJsonObject header = json.object();

    TRecoveryEntry entry;
    const QString kind = header.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("script"))
        entry.Kind = TRecoveryKind::Script;
    else if (kind == QLatin1String("include"))
        entry.Kind = TRecoveryKind::Include;
    else
        return Fail(AError, QStringLiteral("The recovery file names no kind of file."));
    entry.Path = header.value(QStringLiteral("path")).toString();
    // A script may be untitled and so have no path; an include must name its file.
    if (entry.Kind == TRecoveryKind::Include && entry.Path.isEmpty())
        return Fail(AError, QStringLiteral("The recovery file of an include names no file."));
    if (!EncodingFromName(header.value(QStringLiteral("encoding")).toString(), entry.Encoding))
        return Fail(AError, QStringLiteral("The recovery file names an unknown encoding."));
    // A missing crlf or finalBreak flag reads as true; a missing written time or fileSize reads as
    // an invalid time and -1.
    entry.LineEnds.CrLf = header.value(QStringLiteral("crlf")).toBool(true);
    entry.LineEnds.FinalBreak = header.value(QStringLiteral("finalBreak")).toBool(true);
    entry.Written =
        QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    entry.FileTime =
        QDateTime::fromString(header.value(QStringLiteral("fileTime")).toString(), Qt::ISODateWithMs);
    entry.FileSize = qint64(header.value(QStringLiteral("fileSize")).toDouble(-1));

    // The sizes say where the text ends: a file cut short by a full disk is not taken for a
    // shorter text.
    const qint64 textBytes = qint64(header.value(QStringLiteral("textBytes")).toDouble(-1));
    const qint64 pascalBytes = qint64(header.value(QStringLiteral("pascalBytes")).toDouble(-1));
    const qint64 body = ABytes.size() - headerEnd - 1;
    // With textBytes 10, the body must be exactly 10 bytes when pascalBytes is -1 and 14 when it
    // is 4; a cut or lengthened file fails.
    if (textBytes < 0 || textBytes + qMax<qint64>(pascalBytes, 0) != body)
        return Fail(AError, QStringLiteral("The recovery file's text is incomplete."));
    entry.Text = QString::fromUtf8(ABytes.constData() + headerEnd + 1, textBytes);
    if (pascalBytes >= 0) {
        entry.PascalText = QString::fromUtf8(ABytes.constData() + headerEnd + 1 + textBytes, pascalBytes);
        // A zero pascalBytes still means an emptied pane, so the text is kept non-null.
        if (entry.PascalText.isNull())
            entry.PascalText = QStringLiteral("");
    }
    // AEntry is only changed once every check has passed.
    AEntry = std::move(entry);
    return true;
}

} // namespace varnook
