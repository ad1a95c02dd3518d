/*
 * Tests the text helpers used when reading scripts and their files. ExtractSection collects the
 * lines under a section header, and the entry predicates recognise each section's lines by their
 * parameter names. The small list, quoting and check-state helpers are covered, along with default
 * message lookup in an .isl file and the codec's detection of encodings with byte-exact round
 * trips and reporting of the first bad byte. Binary files are told apart from texts, and TIniFile
 * must keep lines it does not change. Files are written into QTemporaryDir folders through
 * WriteTestFile.
 */
#include "script/IniFile.h"
#include "script/TextCodec.h"
#include "script/TextHelpers.h"

#include "../TestFiles.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

TEST(ExtractSection, CollectsEveryOccurrenceUnderTheFirstHeader)
{
    const QStringList script = {
        "; before", "Source: x", "[FILES]",           "Source: a", "; note",       "",
        "[Setup]",  "AppName=x", "  [files] ; again", "Source: b", "[FilesExtra]", "Source: c"};
    TNumberedLines lines;
    // The result is 2, the index of the first matching header "[FILES]". Headers match ignoring
    // case, leading blanks and a trailing comment, while "[FilesExtra]" does not match and lines
    // before any header are ignored.
    EXPECT_EQ(ExtractSection(u"[Files]", script, lines), 2);
    // The four lines are "Source: a", "; note", the blank and "Source: b"; comments and blanks are
    // kept.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].Text, QStringLiteral("Source: a"));
    // Line is one more than the index: "Source: a" sits at index 3, and "Source: b" at index 9
    // gives 10.
    EXPECT_EQ(lines[0].Line, 4);
    EXPECT_EQ(lines[1].Text, QStringLiteral("; note"));
    EXPECT_EQ(lines[3].Text, QStringLiteral("Source: b"));
    EXPECT_EQ(lines[3].Line, 10);

    TNumberedLines none;
    // -1 means no such header, and the output stays empty.
    EXPECT_EQ(ExtractSection(u"[Icons]", script, none), -1);
    EXPECT_TRUE(none.isEmpty());
}

TEST(ExtractSection, AnyBracketLineEndsTheSection)
{
    // The indented "  [Setup]" ends the code section, so "end." is not collected.
    const QStringList script = {"[code]", "begin", "  [Setup]", "end."};
    TNumberedLines lines;
    ExtractSection(u"[Code]", script, lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Text, QStringLiteral("begin"));
}

TEST(EntryTests, Table)
{
    struct Case
    {
        // Each predicate takes one line and reports whether it is an entry of its section.
        bool (*test)(QStringView);
        const char *line;
        bool expected;
    } cases[] = {
        {IsFileLine, "Source: a; DestDir: b", true},
        {IsFileLine, "DestDir: b; source: a", true},
        {IsFileLine, "; Source: a", false},
        {IsFileLine, "Source : a", false},             // the name must touch its colon
        {IsFileLine, "DestDir: \"x;Source:y\"", true}, // the test splits inside quotes too
        {IsIconLine, "Name: a", false},
        {IsIconLine, "Name: a; Filename: b", true},
        {IsRegistryLine, "Root: HKLM; Subkey: S", true},
        {IsIniLine, "Filename: a; Section: s", true},
        {IsDeleteActionLine, "Name: a; Type: files", true},
        {IsDeleteActionLine, "Name: a", false},
        {IsRunActionLine, "Filename: a", true},
        {IsLanguageLine, "Name: en; MessagesFile: x", true},
        {IsCompileActionLine, "Name: a", true},
        {IsMessageLine, "a=b", true},
        {IsMessageLine, "; a=b", false},
        {IsMessageLine, "ab", false},
    };
    // Each section's test needs its own parameters: an icon line needs Filename as well as Name, a
    // delete line needs Type, and a message line needs '='.
    for (const Case &c : cases)
        EXPECT_EQ(c.test(QString::fromUtf8(c.line)), c.expected) << c.line;
}

TEST(TextHelpers, BlankLinesQuotesAndWords)
{
    QStringList l = {" ", "", "a", "", "b", " "};
    // With true only the leading blank or whitespace-only lines go, so the trailing " " stays;
    // with false every blank line is removed.
    RemoveBlankLines(l, true);
    EXPECT_EQ(l, QStringList({"a", "", "b", " "}));
    RemoveBlankLines(l, false);
    EXPECT_EQ(l, QStringList({"a", "b"}));
    QStringList blank = {" ", "\t"};
    RemoveBlankLines(blank, true);
    EXPECT_TRUE(blank.isEmpty());

    // An empty quoted pair gives empty text, an unclosed quote just loses the opening one, and
    // doubled quotes inside become single quotes.
    EXPECT_EQ(UnquoteValue(u"\"\""), QString());
    EXPECT_EQ(UnquoteValue(u"\"abc"), QStringLiteral("abc"));
    EXPECT_EQ(UnquoteValue(u"\"a \"\"b\"\"\""), QStringLiteral("a \"b\""));

    // Two blanks in a row leave an empty word, while the trailing blank adds none. Joining skips
    // the empty word, giving "a b".
    QStringList words = SplitDelimited(u"a  b ", u' ');
    EXPECT_EQ(words, QStringList({"a", "", "b"}));
    EXPECT_EQ(JoinDelimited(words, u' '), QStringLiteral("a b"));

    EXPECT_EQ(PropertyStateToCheckState(TInnoPropertyState::psBoth), Qt::PartiallyChecked);
    EXPECT_EQ(CheckStateToPropertyState(Qt::Checked), TInnoPropertyState::psSelected);
}

TEST(TextHelpers, DefaultMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Default.isl");
    WriteTestFile(path, "[LangOptions]\r\nLanguageName=English\r\n[Messages]\r\nExitSetupMessage=Setup is "
                        "not complete.%n%nExit?\r\n");
    // Keys match ignoring case, and each %n becomes CRLF. A missing key or a missing file gives
    // empty text.
    EXPECT_EQ(GetDefaultMessage("exitsetupmessage", path),
              QStringLiteral("Setup is not complete.\r\n\r\nExit?"));
    EXPECT_EQ(GetDefaultMessage("Missing", path), QString());
    EXPECT_EQ(GetDefaultMessage("ExitSetupMessage", dir.filePath("none.isl")), QString());
}

TEST(TextCodec, DetectsAndKeepsEncodings)
{
    struct Case
    {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         TextEncoding::Utf8Bom, QString::fromUtf8("café")},
        {"caf\xC3\xA9", TextEncoding::Utf8, QString::fromUtf8("café")},
        {"caf\xE9 \x80", TextEncoding::Windows1252, QString::fromUtf8("café €")},
        {QByteArray("\xFF\xFE"
                    "a\0\xE9\0",
                    6),
         TextEncoding::Utf16LE, QString::fromUtf8("aé")},
        {QByteArray("\xFE\xFF\0a\0\xE9", 6), TextEncoding::Utf16BE, QString::fromUtf8("aé")},
        {"\x81\x8D\x8F\x90\x9D", TextEncoding::Windows1252, QString()}, // unassigned bytes survive
        // A second mark is text, and a replacement character written in the file is one too.
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         TextEncoding::Utf8Bom, QChar(0xFEFF) + QStringLiteral("a")},
        {QByteArray("\xFF\xFE\xFF\xFE"
                    "a\0",
                    6),
         TextEncoding::Utf16LE, QChar(0xFEFF) + QStringLiteral("a")},
        {QByteArray("\xFF\xFE\x00\xD8"
                    "a\0",
                    6),
         TextEncoding::Utf16LE, QString()}, // a lone surrogate
        {"\xEF\xBB\xBF\xEF\xBF\xBD", TextEncoding::Utf8Bom, QString::fromUtf8("\uFFFD")},
    };
    for (const Case &c : cases) {
        const DecodedText d = DecodeText(c.bytes);
        EXPECT_EQ(d.Encoding, c.encoding);
        // None of these inputs has a byte that breaks its encoding.
        EXPECT_EQ(d.BadByte, -1) << c.bytes.toHex().toStdString();
        // A null expected text means only the encoding and the round trip are checked, as for the
        // unassigned bytes and the lone surrogate.
        if (!c.text.isNull()) {
            EXPECT_EQ(d.Text, c.text);
        }
        EXPECT_EQ(EncodeText(d.Text, d.Encoding), c.bytes) << "round trip";
    }
    // Characters outside Windows-1252 make CanEncode false.
    EXPECT_FALSE(CanEncode(QString::fromUtf8("日本"), TextEncoding::Windows1252));
    EXPECT_TRUE(CanEncode(QString::fromUtf8("€é"), TextEncoding::Windows1252));
}

TEST(TextCodec, BytesTheMarkDoesNotAllowAreFound)
{
    const struct
    {
        QByteArray bytes;
        qsizetype badByte;
        const char *reason;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xE9!",
         6, "offset 6 (0xe9) is not valid UTF-8"},
        {"\xEF\xBB\xBF"
         "ab\xC3",
         5, "offset 5 (0xc3)"}, // cut sequence at the end
        {"\xEF\xBB\xBF"
         "\xC3\xA9\xEF\x41",
         5, "offset 5 (0xef)"}, // lead byte without its tail
        {"\xEF\xBB\xBF"
         "a\xC0\xAF",
         4, "offset 4 (0xc0)"}, // overlong
        {"\xEF\xBB\xBF"
         "\xED\xA0\x80",
         3, "offset 3 (0xed)"}, // encoded surrogate
        {QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         4, "odd byte"},
        {QByteArray("\xFE\xFF\0a\0", 5), 4, "odd byte"},
        // No mark promises nothing: such bytes are Windows-1252.
        {"caf\xE9", -1, ""},
    };
    for (const auto &c : cases) {
        const DecodedText d = DecodeText(c.bytes);
        EXPECT_EQ(d.BadByte, c.badByte) << c.bytes.toHex().toStdString();
        // The reason names the offset and the byte in hex.
        EXPECT_TRUE(UndecodableReason(d, c.bytes).contains(QLatin1String(c.reason)))
            << UndecodableReason(d, c.bytes).toStdString();
    }
}

TEST(TextCodec, BinaryFilesAreToldFromTexts)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool binary;
    } cases[] = {
        {"prog.exe", QByteArray("MZ\x90\0\x03\0", 6), true},
        {"utf16.iss", QByteArray("\xFF\xFE[\0S\0]\0", 8), false},
        {"ansi.iss", "[Setup]\r\nAppName=Caf\xE9\r\n", false},
        {"empty.iss", QByteArray(), false},
    };
    for (const auto &c : cases) {
        WriteTestFile(dir.filePath(c.name), c.bytes);
        EXPECT_EQ(FileLooksBinary(dir.filePath(c.name)), c.binary) << c.name;
    }
    // A missing file is reported as not binary.
    EXPECT_FALSE(FileLooksBinary(dir.filePath("missing.iss")));
}

TEST(IniFile, KeepsWhatItDoesNotTouch)
{
    TIniFile ini;
    // The lines are kept exactly as loaded, including comments and blanks.
    ini.LoadFromLines({"; top", "[Settings]", "Font = Mono ", "Size=x", "", "[Other]", "keep=1"});
    // Section and key match ignoring case, and the value is trimmed while the stored line keeps
    // its blanks.
    EXPECT_EQ(ini.ReadString(u"settings", u"FONT"), QStringLiteral("Mono"));
    // "x" is not an integer, so the default 9 comes back.
    EXPECT_EQ(ini.ReadInteger(u"settings", u"size", 9), 9);
    EXPECT_TRUE(ini.ReadBool(u"Other", u"keep", false));
    // Only the Size line is rewritten. The new key goes after the section's last key, before its
    // blank line, and a new section is appended at the end without a blank in front.
    ini.WriteInteger(u"Settings", u"Size", 12);
    ini.WriteBool(u"Settings", u"New", false);
    ini.WriteString(u"Fresh", u"k", QStringLiteral("v"));
    EXPECT_EQ(ini.ToLines(), QStringList({"; top", "[Settings]", "Font = Mono ", "Size=12", "New=0", "",
                                          "[Other]", "keep=1", "[Fresh]", "k=v"}));
}

} // namespace
