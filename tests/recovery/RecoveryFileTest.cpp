// The recovery file keeps a text and how to save it, byte for byte, and refuses a file that is cut
// short or is not one.

#include "recovery/RecoveryFile.h"
#include "script/ScriptLines.h"

#include <gtest/gtest.h>

namespace varnook {
namespace {

// Both timestamps carry milliseconds (250 and 5) and are in UTC, so the round trip below checks
// that the format keeps both. Leaving APascal as its default gives a null string, which stands for
// no Pascal text.
TRecoveryEntry Entry(TRecoveryKind AKind, const QString &APath, TextEncoding AEncoding, TLineEnds AEnds,
                     const QString &AText, const QString &APascal = {})
{
    TRecoveryEntry e;
    e.Kind = AKind;
    e.Path = APath;
    e.Encoding = AEncoding;
    e.LineEnds = AEnds;
    e.Written = QDateTime(QDate(2024, 5, 1), QTime(12, 30, 15, 250), Qt::UTC);
    e.FileTime = QDateTime(QDate(2024, 4, 30), QTime(8, 0, 0, 5), Qt::UTC);
    e.FileSize = 1234;
    e.Text = AText;
    e.PascalText = APascal;
    return e;
}

TEST(RecoveryFile, KeepsTextPathEncodingAndLineEndsThroughARoundTrip)
{
    const QString wide = QStringLiteral("[Setup]\r\nAppName=Grüße 日本語 \U0001F600\r\n");
    // The cases cover a character outside the basic plane (a surrogate pair in UTF-16), a path
    // with spaces, an untitled empty script, a single-byte encoding, UTF-16 with a separate Pascal
    // text, and all four line-end settings between them.
    const TRecoveryEntry cases[] = {
        Entry(TRecoveryKind::Script, QStringLiteral("/home/u/Mein Setup/ä.iss"), TextEncoding::Utf8Bom,
              {true, true}, wide),
        Entry(TRecoveryKind::Script, {}, TextEncoding::Utf8Bom, {true, true}, QString()), // untitled, empty
        Entry(TRecoveryKind::Include, QStringLiteral("/tmp/inc.iss"), TextEncoding::Windows1252,
              {false, false}, QStringLiteral("#define A \"é\"\n[Files]")),
        Entry(TRecoveryKind::Script, QStringLiteral("/s.iss"), TextEncoding::Utf16BE, {false, true},
              QStringLiteral("[Code]\n"), QStringLiteral("procedure X;\nbegin\nend;")),
        // A Pascal pane emptied by the user is an edit, not the absence of one.
        Entry(TRecoveryKind::Script, QStringLiteral("/s.iss"), TextEncoding::Utf16LE, {true, false},
              QStringLiteral("[Code]"), QStringLiteral("")),
    };
    for (const TRecoveryEntry &original : cases) {
        SCOPED_TRACE(original.Path.toStdString() + " / " + EncodingName(original.Encoding).toStdString());
        TRecoveryEntry read;
        QString error;
        // On failure the parser's error message is printed with the assertion.
        ASSERT_TRUE(ParseRecoveryFile(FormatRecoveryFile(original), read, &error)) << error.toStdString();
        EXPECT_EQ(read.Kind, original.Kind);
        EXPECT_EQ(read.Path, original.Path);
        EXPECT_EQ(read.Encoding, original.Encoding);
        EXPECT_EQ(read.LineEnds, original.LineEnds);
        EXPECT_EQ(read.Written, original.Written);
        EXPECT_EQ(read.FileTime, original.FileTime);
        EXPECT_EQ(read.FileSize, original.FileSize);
        EXPECT_EQ(read.Text.toUtf8(), original.Text.toUtf8());
        // A null QString and an empty one compare equal, so nullness is checked on its own.
        // Without this check, the emptied Pascal pane case could come back as no Pascal text and
        // still pass.
        EXPECT_EQ(read.PascalText.isNull(), original.PascalText.isNull());
        EXPECT_EQ(read.PascalText, original.PascalText);
    }
}

TEST(RecoveryFile, RefusesWhatIsNotAWholeRecoveryFile)
{
    const QByteArray good =
        FormatRecoveryFile(Entry(TRecoveryKind::Script, QStringLiteral("/a.iss"), TextEncoding::Utf8,
                                 {true, true}, QStringLiteral("[Setup]\r\n"), QStringLiteral("begin end.")));
    QByteArray unknownEncoding = good;
    // This relies on the header naming UTF-8 as the quoted string utf-8. The name is swapped for
    // one the parser does not accept.
    unknownEncoding.replace("\"utf-8\"", "\"ebcdic\"");
    // An include with no path is still formatted, but parsing refuses it. An untitled entry is
    // accepted only as a script, as the round-trip cases show.
    QByteArray includeWithoutPath =
        FormatRecoveryFile(Entry(TRecoveryKind::Include, {}, TextEncoding::Utf8, {}, QStringLiteral("x")));
    // The header cut keeps the bytes before the first line break found at or after offset 20. The
    // '{' replacement changes every brace, not just the first.
    const QByteArray cases[] = {
        {},
        "VARNOOK-RECOVERY 2\n{}\n",        // a later format
        good.left(good.indexOf('\n', 20)), // cut inside the header
        good.left(good.size() - 1),        // the Pascal text cut short
        good + "x",                        // more than the header announces
        QByteArray(good).replace("\"kind\"", "\"kinx\""),
        QByteArray(good).replace('{', '['), // not JSON
        unknownEncoding,
        includeWithoutPath,
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(80).toStdString());
        TRecoveryEntry entry;
        QString error;
        EXPECT_FALSE(ParseRecoveryFile(bytes, entry, &error));
        // Every refusal must also give a reason in the error text.
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RecoveryFile, SnapshotOfLinesJoinsThemAsTheScriptSavesThem)
{
    const QStringList lines = {QStringLiteral("[Setup]"), QStringLiteral("AppName=ä"), QString()};
    // The last line is empty. Each of the four line-end settings must join it exactly as the
    // script would.
    for (const TLineEnds ends :
         {TLineEnds{true, true}, TLineEnds{false, true}, TLineEnds{true, false}, TLineEnds{false, false}}) {
        TScriptLines script;
        // Assign comes before SetLineEnds, so the ends are applied to the lines just assigned.
        script.Assign(lines);
        script.SetLineEnds(ends);
        TRecoverySnapshot snapshot;
        snapshot.Entry.LineEnds = ends;
        snapshot.Lines = lines;
        const TRecoveryEntry entry = CompleteSnapshot(snapshot);
        // A snapshot built from lines must produce the same text that TScriptLines::Text produces,
        // under the same line ends.
        EXPECT_EQ(entry.Text, script.Text());
        // A snapshot from lines never sets HasPascal here, so the Pascal text stays null.
        EXPECT_TRUE(entry.PascalText.isNull());
    }
}

TEST(RecoveryFile, SnapshotOfPaneBytesKeepsTheTextAsItStands)
{
    TRecoverySnapshot snapshot;
    snapshot.Entry.Kind = TRecoveryKind::Include;
    // The bytes mix all three line breaks and end in a four-byte UTF-8 character. The expected
    // text decodes them with no line-break rewriting.
    snapshot.PaneBytes = QStringLiteral("a\r\nb\nc\r日本語 \U0001F600").toUtf8();
    snapshot.HasPascal = true; // an empty pane
    const TRecoveryEntry entry = CompleteSnapshot(snapshot);
    // Comparing the UTF-8 bytes checks that nothing was normalized or dropped.
    EXPECT_EQ(entry.Text.toUtf8(), snapshot.PaneBytes);
    // HasPascal without any Pascal bytes yields an empty string, not a null one.
    EXPECT_FALSE(entry.PascalText.isNull());
    EXPECT_TRUE(entry.PascalText.isEmpty());
}

} // namespace
} // namespace varnook
