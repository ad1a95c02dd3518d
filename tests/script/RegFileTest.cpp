// Registry export files turned into [Registry] entries: every value form regedit writes, the
// constants and quoting Inno Setup applies to what it reads, and files that are refused whole.

#include "script/RegFile.h"

#include "script/InnoScript.h"
#include "script/TextCodec.h"

#include "../TestFiles.h"
#include "QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// The version line of a 5.00 export plus the blank line after it. ParseValue uses it by default;
// passing "REGEDIT4" instead switches the test to the older format.
const QString Header = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");

// Renders each imported entry with AsText in import order, so one comparison checks both the
// entries and their count. An import with no entries gives an empty list.
QStringList EntryLines(const TRegFileImport &AImport)
{
    QStringList lines;
    for (const TItemPtr &entry : AImport.Entries)
        lines.append(entry->AsText());
    return lines;
}

// The entry lines of one value line under a key of the current user.
TRegFileImport ParseValue(const QString &AValueLine, const QString &AHeader = Header)
{
    // Every value is placed under HKEY_CURRENT_USER\Software\App, which is why each expected entry
    // begins "Root: HKCU; SubKey: Software\App".
    return ParseRegText(AHeader + QStringLiteral("[HKEY_CURRENT_USER\\Software\\App]\r\n") + AValueLine +
                        "\r\n");
}

TEST(RegFile, EveryValueFormBecomesItsInnoForm)
{
    struct Case
    {
        // The value line as regedit writes it.
        const char *ValueLine;
        // The single [Registry] line expected, including the "; " that ends each entry's text.
        const char *EntryLine;
    };
    // A few traced cases. hex(4) is little-endian, so bytes 0a,00,00,01 give $0100000a, while
    // hex(5) reads them big-endian as $0a000001. hex(b) reads eight bytes low-first into
    // $8000000000000001. hex(2) bytes 25,00,41,00,25,00,00,00 are UTF-16 for "%A%" followed by the
    // dropped terminator. Binary bytes come out lowercased and space-separated, and empty data
    // leaves out ValueData.
    const Case cases[] = {
        // Escapes undone; the entry quotes what needs quoting.
        {R"("Path"="C:\\Apps")",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: Path; ValueData: C:\Apps; )"},
        {R"("Say"="a \"quoted\" word")",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: Say; ValueData: "a ""quoted"" word"; )"},
        {R"("Cmd"="\"C:\\x.exe\"")",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: Cmd; ValueData: """C:\x.exe"""; )"},
        // A control character at either end would be trimmed off an unquoted value.
        {"\"Bell\x07\"=\"\tx\"", "Root: HKCU; SubKey: Software\\App; ValueType: string; ValueName: "
                                 "\"Bell\x07\"; ValueData: \"\tx\"; "},
        // Braces reach the registry as written, not as Inno constants.
        {R"("{Name}"="{app}\\x")",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: {{Name}; ValueData: {{app}\x; )"},
        // The default value has no name.
        {R"(@="text")", R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueData: text; )"},
        {R"("Empty"="")", R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: Empty; )"},
        // Numbers are hexadecimal for Inno too.
        {R"("N"=dword:0000000a)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: dword; ValueName: N; ValueData: $0000000a; )"},
        {R"("N"=DWORD:FFFFFFFF)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: dword; ValueName: N; ValueData: $FFFFFFFF; )"},
        {R"("Q"=qword:0000000100000002)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: qword; ValueName: Q; ValueData: $0000000100000002; )"},
        {R"("B"=hex:01,ab,FF)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: binary; ValueName: B; ValueData: "01 ab ff"; )"},
        {R"("B"=hex:)", R"(Root: HKCU; SubKey: Software\App; ValueType: binary; ValueName: B; )"},
        {R"("E"=hex(2):25,00,41,00,25,00,00,00)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: expandsz; ValueName: E; ValueData: %A%; )"},
        {R"("S"=hex(1):7b,00,78,00,00,00)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: S; ValueData: {{x; )"},
        {R"("M"=hex(7):61,00,00,00,62,00,20,00,63,00,00,00,00,00)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: multisz; ValueName: M; ValueData: "a{break}b c"; )"},
        {R"("Z"=hex(0):)", R"(Root: HKCU; SubKey: Software\App; ValueType: none; ValueName: Z; )"},
        {R"("R"=hex(3):0a,0b)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: binary; ValueName: R; ValueData: "0a 0b"; )"},
        {R"("L"=hex(4):0a,00,00,01)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: dword; ValueName: L; ValueData: $0100000a; )"},
        {R"("G"=hex(5):0a,00,00,01)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: dword; ValueName: G; ValueData: $0a000001; )"},
        {R"("W"=hex(b):01,00,00,00,00,00,00,80)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: qword; ValueName: W; ValueData: $8000000000000001; )"},
        // Deletions in Inno's form.
        {R"("Old"=-)",
         R"(Root: HKCU; SubKey: Software\App; ValueType: none; ValueName: Old; Flags: deletevalue; )"},
        {R"( "Spaced" = "x" )",
         R"(Root: HKCU; SubKey: Software\App; ValueType: string; ValueName: Spaced; ValueData: x; )"},
    };
    for (const Case &c : cases) {
        // fromUtf8 keeps the embedded bell and tab bytes of the control-character case as they
        // are.
        const TRegFileImport result = ParseValue(QString::fromUtf8(c.ValueLine));
        EXPECT_TRUE(result.Error.isEmpty()) << c.ValueLine;
        // Each line here is valid, so nothing counts as skipped. The header, key line and line
        // ends add nothing to the count.
        EXPECT_EQ(result.SkippedLines, 0) << c.ValueLine;
        EXPECT_EQ(EntryLines(result), QStringList(QString::fromUtf8(c.EntryLine))) << c.ValueLine;
        // The line reads back as the value it was made from.
        if (result.Entries.size() == 1) {
            TInnoScriptRegistryEntry reread;
            // Reparses the rendered text into a fresh entry. This proves that the quoting, doubled
            // quotes and doubled braces AsText adds undo back to the same name and data.
            reread.SetAsText(result.Entries.front()->AsText());
            // The cast assumes each entry of a registry import is a TInnoScriptRegistryEntry.
            const auto *entry = static_cast<const TInnoScriptRegistryEntry *>(result.Entries.front().get());
            EXPECT_EQ(reread.ValueName(), entry->ValueName()) << c.ValueLine;
            EXPECT_EQ(reread.ValueData(), entry->ValueData()) << c.ValueLine;
        }
    }
}

TEST(RegFile, MalformedValueLinesAreSkippedAndCounted)
{
    // Each is one broken line. Examples: an unquoted name, a dword with one or nine digits, a
    // qword with two, hex bytes that are empty, three digits or not hex, type numbers 6, a or x, a
    // four-byte type given two bytes, one byte for UTF-16 text, one byte for a qword, an unknown
    // word, and an empty value.
    const char *lines[] = {
        "Name=\"unquoted name\"", "\"NoEquals\"",    "\"Open=\"x\"",         "\"A\"=\"open",
        "\"A\"=\"x\" trailing",   "\"A\"=dword:1",   "\"A\"=dword:0000000g", "\"A\"=dword:000000001",
        "\"A\"=qword:01",         "\"A\"=hex:1,,2",  "\"A\"=hex:123",        "\"A\"=hex:zz",
        "\"A\"=hex(6):00",        "\"A\"=hex(a):00", "\"A\"=hex(x):00",      "\"A\"=hex(4):00,00",
        "\"A\"=hex(2):41",        "\"A\"=hex(b):00", "\"A\"=something",      "\"A\"=",
    };
    for (const char *line : lines) {
        const TRegFileImport result = ParseValue(QString::fromUtf8(line));
        // A bad value line does not fail the import. Error stays empty and the line is only
        // counted.
        EXPECT_TRUE(result.Error.isEmpty()) << line;
        EXPECT_EQ(result.SkippedLines, 1) << line;
        EXPECT_EQ(EntryLines(result), QStringList()) << line;
    }
}

TEST(RegFile, KeysRootsAndDeletions)
{
    // Six lines are skipped: the value under the deleted key, the HKEY_DYN_DATA key and its value,
    // the bare HKEY_USERS, the unclosed "{x}" key line, and the value beneath it. The comment line
    // is neither an entry nor skipped.
    const TRegFileImport result =
        ParseRegText(Header + QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty Key]\r\n"
                                             "\r\n"
                                             "[-HKEY_CLASSES_ROOT\\.old]\r\n"
                                             "\"IgnoredUnderDeletion\"=\"x\"\r\n"
                                             "[HKEY_DYN_DATA\\Stats]\r\n"
                                             "\"Hits\"=dword:00000001\r\n"
                                             "[HKEY_USERS]\r\n"
                                             "[HKEY_CURRENT_CONFIG\\{x}\r\n"
                                             "\"Orphan\"=\"x\"\r\n"
                                             "; a comment\r\n"
                                             "[hkey_users\\.DEFAULT\\App]\r\n"
                                             "@=-\r\n"));
    EXPECT_TRUE(result.Error.isEmpty());
    // A key with no values still gives a "none" entry. "[-" becomes deletekey. The lowercase root
    // is accepted, and @=- deletes the default value without a ValueName. The subkey with a space
    // is quoted.
    EXPECT_EQ(EntryLines(result),
              QStringList({R"(Root: HKLM; SubKey: "SOFTWARE\Empty Key"; ValueType: none; )",
                           R"(Root: HKCR; SubKey: .old; ValueType: none; Flags: deletekey; )",
                           R"(Root: HKU; SubKey: .DEFAULT\App; ValueType: none; Flags: deletevalue; )"}));
    // The value under the deleted key, the unknown root's two lines, the key without a subkey, the
    // unclosed key line and the value below it.
    EXPECT_EQ(result.SkippedLines, 6);
}

TEST(RegFile, ContinuedLinesAreJoinedWithAnyLineEnd)
{
    // Runs the same text once with CR LF and once with LF endings, so neither ending is treated as
    // part of a line.
    for (const char *end : {"\r\n", "\n"}) {
        const QString eol = QString::fromLatin1(end);
        // A trailing backslash joins the next line, and that line's leading spaces or tab are
        // dropped. For the string, "line one \" plus "    two" becomes "line one two": the space
        // before the backslash stays.
        const TRegFileImport result = ParseRegText(
            QStringLiteral("REGEDIT4") + eol + "[HKEY_CURRENT_USER\\A]" + eol + "\"B\"=hex:01,02,\\" + eol +
            "  03,04,\\" + eol + "\t05" + eol + "\"Text\"=\"line one \\" + eol + "    two\"" + eol);
        EXPECT_EQ(
            EntryLines(result),
            QStringList(
                {R"(Root: HKCU; SubKey: A; ValueType: binary; ValueName: B; ValueData: "01 02 03 04 05"; )",
                 R"(Root: HKCU; SubKey: A; ValueType: string; ValueName: Text; ValueData: "line one two"; )"}))
            << (eol == "\n" ? "LF" : "CR LF");
    }
}

TEST(RegFile, Regedit4StringBytesAreAnsi)
{
    // Under REGEDIT4, hex(2) bytes are single-byte ANSI text, not UTF-16. The bytes 25,41,80,25,00
    // give four characters and a terminator, and byte 80 must come out as U+20AC.
    const TRegFileImport result =
        ParseValue(QStringLiteral("\"E\"=hex(2):25,41,80,25,00"), QStringLiteral("REGEDIT4\r\n"));
    EXPECT_EQ(EntryLines(result), QStringList(QStringLiteral(
                                      "Root: HKCU; SubKey: Software\\App; ValueType: expandsz; ValueName: E; "
                                      "ValueData: %A\u20ac%; ")));
}

TEST(RegFile, FilesThatAreNotRegistryExportsAreRefusedWhole)
{
    // A minimal accepted file, checked first so that each refused case below differs from an
    // accepted input only in the way it names.
    const QByteArray valid = "REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"B\"=\"c\"\r\n";
    ASSERT_EQ(ParseRegData(valid).Entries.size(), 1u);
    struct Case
    {
        const char *Why;
        QByteArray Data;
    };
    // The header must be the exact first line. NUL characters are refused in either encoding.
    // UTF-16 needs its FF FE mark and an even byte count: 20 bytes are ten UTF-16 units, and 16 +
    // 1 bytes is odd. After the UTF-8 mark, C3 followed by 28 is not valid UTF-8.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"blank", QByteArray("\r\n  \r\n")},
        {"other first line", QByteArray("[HKEY_CURRENT_USER\\A]\r\n\"B\"=\"c\"\r\n")},
        {"header later", QByteArray("x\r\nREGEDIT4\r\n")},
        {"header with a tail", QByteArray("REGEDIT4 and more\r\n")},
        {"NUL in ANSI text", QByteArray(valid).append('\0').append("x")},
        {"UTF-16 without its mark", QByteArray(reinterpret_cast<const char *>(u"REGEDIT4\r\n"), 20)},
        {"odd UTF-16 byte count",
         QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(u"REGEDIT4"), 16) + "x"},
        {"NUL in UTF-16 text",
         QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(u"REGEDIT4\r\n\0"), 22)},
        {"bad UTF-8", QByteArray("\xef\xbb\xbfREGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"B\"=\"\xc3\x28\"\r\n")},
    };
    for (const Case &c : cases) {
        const TRegFileImport result = ParseRegData(c.Data);
        // A refused file carries an Error and no entries at all. Nothing is half-imported.
        EXPECT_FALSE(result.Error.isEmpty()) << c.Why;
        EXPECT_TRUE(result.Entries.empty()) << c.Why;
    }
    // The same UTF-8 file with the valid pair C3 A9 is accepted, so only the bad sequence caused
    // the refusal above.
    EXPECT_EQ(ParseRegData("\xef\xbb\xbfREGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"B\"=\"\xc3\xa9\"\r\n")
                  .Entries.size(),
              1u);
}

TEST(RegFile, AHugeLineIsOneResult)
{
    // Ten megabytes of hex bytes continued over lines, and one of garbage.
    QString text = QStringLiteral("REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"Big\"=hex:");
    // 10485760 / 75 gives 139810 continued lines of 24 bytes each.
    const int lines = 10 * 1024 * 1024 / 75;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral(
            "00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\\r\n  ");
    // The closing "ff" adds one more byte, ending the value.
    text += QStringLiteral("ff\r\n");
    // A single ten-million-character line of garbage, expected to count as exactly one skipped
    // line.
    text += QString(10 * 1024 * 1024, u'x') + QStringLiteral("\r\n");
    const TRegFileImport result = ParseRegText(text);
    ASSERT_EQ(result.Entries.size(), 1u);
    EXPECT_EQ(result.SkippedLines, 1);
    auto *entry = static_cast<TInnoScriptRegistryEntry *>(result.Entries.front().get());
    // Each byte is shown as two digits with a space between bytes, so n bytes take 3n - 1
    // characters. Here n = 139810 * 24 + 1 = 3355441, giving 10066322 characters.
    EXPECT_EQ(entry->ValueData().size(), (qsizetype(lines) * 24 + 1) * 3 - 1);
}

TEST(RegFile, RegeditExportIntoAScript)
{
    // The file holds one key under a root the import does not accept, plus one value of that key;
    // those are the two skipped lines.
    const TRegFileImport result = ReadRegFile(QStringLiteral(VARNOOK_TEST_DATA "/reg/regedit-export.reg"));
    ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    // The key under an unknown root and its value.
    EXPECT_EQ(result.SkippedLines, 2);

    TInnoScript script;
    script.Script().Assign(
        {"[Setup]", "AppName=Test", "", "[Registry]", "Root: HKCU; SubKey: Software\\Kept"});
    // These are plain pointers into result.Entries, which stays alive through AddItems.
    QList<const TInnoSectionListItem *> items;
    for (const TItemPtr &entry : result.Entries)
        items.append(entry.get());
    script.AddItems(items);
    // The new entries follow the existing [Registry] line in file order, each ending at its ";"
    // without the space that AsText leaves. A key without values becomes a "none" entry, and the
    // default value's braces are doubled.
    EXPECT_EQ(
        script.Script().Lines(),
        QStringList({
            "[Setup]",
            "AppName=Test",
            "",
            "[Registry]",
            "Root: HKCU; SubKey: Software\\Kept",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: string; ValueData: "Default {{value}";)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: string; ValueName: Path; ValueData: C:\Apps;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: string; ValueName: Quote; ValueData: "say ""hi""";)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: dword; ValueName: Count; ValueData: $0000000a;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: qword; ValueName: Big; ValueData: $0000000000000100;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: binary; ValueName: Blob; ValueData: "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19 1a";)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: expandsz; ValueName: Expand; ValueData: %APPDATA%\V;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: multisz; ValueName: Multi; ValueData: one{break}two;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Test"; ValueType: none; ValueName: Old; Flags: deletevalue;)",
            R"(Root: HKLM; SubKey: SOFTWARE\Classes\.vnk; ValueType: none;)",
            R"(Root: HKCU; SubKey: "Software\Varnook Old"; ValueType: none; Flags: deletekey;)",
        }));
}

} // namespace
} // namespace varnook
