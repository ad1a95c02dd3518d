/*
 * Tests for how a section entry line is parsed into named parameters and written back, using
 * Probe, a minimal list item that counts change notifications. SetAsText splits a line into
 * name/value pairs and keeps each value's raw text; AsText writes them back out. The setters quote
 * values as needed and notify only on a real change, while BeginUpdate/EndUpdate group several
 * changes into one notification. The later tests run the same machinery through the concrete entry
 * types: TInnoScriptFile's delimited-word and version helpers, and the values that directory,
 * file, icon and custom message entries derive from their parameters.
 */
#include "script/Entries.h"
#include "script/VersionPairs.h"

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Only the section header is overridden, so what the tests see is the base class's parsing and
// writing; the constructor hooks the change callback so every notification increments changes.
struct Probe : TInnoSectionListItem
{
    QString GetSectionHeader() const override { return QStringLiteral("[Files]"); }
    int changes = 0;
    Probe()
    {
        SetOnChange([this](TInnoSectionListItem *) { ++changes; });
    }
    // Lists each stored parameter as name=value in stored order, with raw values (quotes
    // included), so two items can be compared by their parsed content.
    QStringList Names() const
    {
        QStringList n;
        for (int i = 0; i < ParamCount(); ++i)
            n << ParamNameAt(i) + u'=' + ParamValueAt(i);
        return n;
    }
};

struct ParseCase
{
    const char *line;
    // The written text is what AsText returns; every parameter there is followed by "; ".
    QStringList params; // name=value as stored
    const char *written;
};

class EntryLineParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(EntryLineParse, ParsesAndWrites)
{
    const ParseCase &c = GetParam();
    Probe e;
    // Each case starts from a fresh Probe, so changes is 0 before parsing.
    e.SetAsText(QString::fromUtf8(c.line));
    EXPECT_EQ(e.Names(), c.params);
    EXPECT_EQ(e.AsText(), QString::fromUtf8(c.written));
    EXPECT_EQ(e.changes, 0) << "parsing notifies nobody";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EntryLineParse,
    ::testing::Values(
        ParseCase{"Source: Readme.txt; DestDir: {app}; Flags: isreadme",
                  {"Source=Readme.txt", "DestDir={app}", "Flags=isreadme"},
                  "Source: Readme.txt; DestDir: {app}; Flags: isreadme; "},
        ParseCase{"", {}, ""}, ParseCase{"   \t ", {}, ""},
        // A quoted value keeps its semicolon and its quotes.
        ParseCase{"Source: \"a;b.txt\"; DestDir: x",
                  {"Source=\"a;b.txt\"", "DestDir=x"},
                  "Source: \"a;b.txt\"; DestDir: x; "},
        // The later value wins in the earlier place, spelled as written later.
        ParseCase{"Flags: a; Source: s; FLAGS: b", {"FLAGS=b", "Source=s"}, "FLAGS: b; Source: s; "},
        // An empty later value removes the parameter.
        ParseCase{"Flags: a; Source: s; Flags:", {"Source=s"}, "Source: s; "},
        // A word standing alone between semicolons is dropped.
        ParseCase{"Source: s; isreadme; DestDir: d", {"Source=s", "DestDir=d"}, "Source: s; DestDir: d; "},
        // An unbalanced quote makes the rest of the line one value; the writer keeps it stable.
        ParseCase{"Source: \"a; DestDir: d", {"Source=\"a; DestDir: d"}, "Source: \"a; DestDir: d"},
        // Line breaks cut pieces too.
        ParseCase{"Source: s\r\nDestDir: d\n", {"Source=s", "DestDir=d"}, "Source: s; DestDir: d; "},
        ParseCase{"Name: x: y", {"Name=x: y"}, "Name: x: y; "}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return "Line" + std::to_string(info.index); });

// GetIndexedParam strips the outer quotes and turns each doubled quote into one, while ParamText
// returns the stored raw text and finds the name regardless of letter case ("description" finds
// Description); a parameter that is absent reads as an empty string.
TEST(EntryLine, IndexedParamsUnquote)
{
    Probe e;
    e.SetAsText(QStringLiteral("Source: \"a;b.txt\"; Description: \"say \"\"hi\"\"\""));
    EXPECT_EQ(e.GetIndexedParam(piSource), QStringLiteral("a;b.txt"));
    EXPECT_EQ(e.GetIndexedParam(piDescription), QStringLiteral("say \"hi\""));
    EXPECT_EQ(e.ParamText(u"description"), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(e.GetIndexedParam(piDestDir), QString());
}

// The Name and Flags parameters exist so the new Description is added among others; the cases show
// that a value is quoted when it holds a blank, a semicolon, a quote or a leading control
// character, that tab and colon alone leave it bare, and that "\r\n" and "\n" each become one
// blank.
TEST(EntryLine, SetParamQuotesAndNotifies)
{
    struct Case
    {
        const char *value;
        const char *written;
        const char *readBack;
    } cases[] = {
        {"two words", "\"two words\"", "two words"},
        {"a;b", "\"a;b\"", "a;b"},
        // Any quote makes the value quoted, inner quotes doubled: it reads back as typed.
        {"say\"hi\"", "\"say\"\"hi\"\"\"", "say\"hi\""},
        {"/LOG=\"{app}\\x.log\"", "\"/LOG=\"\"{app}\\x.log\"\"\"", "/LOG=\"{app}\\x.log\""},
        {"\"word\"", "\"\"\"word\"\"\"", "\"word\""},
        {"\"", "\"\"\"\"", "\""},
        {"\x01lead", "\"\x01lead\"", "\x01lead"}, // the compiler trims control characters off the ends
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"open", "\"\"\"open\"", "\"open"}, // an odd quote would swallow the rest of the line
        {"tab\tcolon:", "tab\tcolon:", "tab\tcolon:"},
        {"two\r\nlines\n", "\"two lines \"", "two lines "}, // a break would split the entry's line
    };
    for (const Case &c : cases) {
        Probe e;
        e.SetAsText(QStringLiteral("Name: n; Flags: f"));
        e.SetIndexedParam(piDescription, QString::fromUtf8(c.value));
        EXPECT_EQ(e.ParamText(u"Description"), QString::fromUtf8(c.written)) << c.value;
        EXPECT_EQ(e.GetIndexedParam(piDescription), QString::fromUtf8(c.readBack)) << c.value;
        // The initial SetAsText notifies nobody, so 1 here means the single SetIndexedParam
        // notified exactly once.
        EXPECT_EQ(e.changes, 1);
        // The line reads back to the same parameters.
        Probe again;
        // Parsing the written line again must give the same raw parameters, which shows that the
        // quoting survives the parser.
        again.SetAsText(e.AsText());
        EXPECT_EQ(again.Names(), e.Names()) << c.value;
    }
}

TEST(EntryLine, SetParamOnlyNotifiesRealChanges)
{
    Probe e;
    e.SetAsText(QStringLiteral("Source: s; Flags: a"));
    // The name matches regardless of letter case and the value is unchanged, so nothing is
    // notified.
    e.SetParam(u"source", QStringLiteral("s"));
    EXPECT_EQ(e.changes, 0);
    // Setting an empty value removes the parameter, as parsing an empty value does.
    e.SetParam(u"Flags", QString());
    EXPECT_EQ(e.changes, 1);
    EXPECT_EQ(e.AsText(), QStringLiteral("Source: s; "));
    e.SetParam(u"Flags", QString());
    EXPECT_EQ(e.changes, 1) << "removing an absent parameter changes nothing";
    e.SetParam(u"DestDir", QStringLiteral("{app}"));
    // A new parameter goes to the end of the line.
    EXPECT_EQ(e.AsText(), QStringLiteral("Source: s; DestDir: {app}; "));
}

TEST(EntryLine, UpdateBracketNotifiesOnce)
{
    Probe e;
    e.BeginUpdate();
    e.SetParam(u"Source", QStringLiteral("a"));
    e.SetParam(u"DestDir", QStringLiteral("b"));
    // Inside the bracket neither SetParam notifies, although both change the line.
    EXPECT_EQ(e.changes, 0);
    e.EndUpdate();
    EXPECT_EQ(e.changes, 1);
    e.BeginUpdate();
    e.EndUpdate();
    EXPECT_EQ(e.changes, 2) << "EndUpdate notifies even without a change";
}

TEST(EntryLine, ParamNamesTable)
{
    // Indices 1 and 43 have names and 0 and 44 give empty strings, which pins both ends of the
    // table.
    EXPECT_EQ(ParamNames(1), u"Source");
    EXPECT_EQ(ParamNames(18), u"ExtraDiskSpaceRequired");
    EXPECT_EQ(ParamNames(30), u"String");
    EXPECT_EQ(ParamNames(40), u"RunOnceId");
    EXPECT_EQ(ParamNames(43), u"DestName");
    EXPECT_TRUE(ParamNames(0).isEmpty());
    EXPECT_TRUE(ParamNames(44).isEmpty());
}

TEST(CommonEntry, DelimitedWords)
{
    TInnoScriptFile e;
    int changes = 0;
    e.SetOnChange([&](TInnoSectionListItem *) { ++changes; });
    e.SetAsText(QStringLiteral("Source: s; Flags: isreadme"));

    // The separator argument joins the words; an existing word, compared regardless of letter
    // case, is not added again and causes no notification.
    e.AddDelimitedProperty(u"Flags", QStringLiteral("ISREADME"), u" ");
    EXPECT_EQ(changes, 0) << "words match ignoring case";
    e.AddDelimitedProperty(u"Flags", QStringLiteral("ignoreversion"), u" ");
    EXPECT_EQ(e.Flags(), QStringLiteral("isreadme ignoreversion"));
    EXPECT_EQ(changes, 1);
    e.RemoveDelimitedProperty(u"Flags", u"missing", u" ");
    EXPECT_EQ(changes, 1);
    // Removal also ignores letter case; once the last word is removed the Flags parameter
    // disappears from the line, and the count of 3 is one add plus two removals.
    e.RemoveDelimitedProperty(u"Flags", u"IsReadMe", u" ");
    e.RemoveDelimitedProperty(u"Flags", u"ignoreversion", u" ");
    EXPECT_EQ(e.AsText(), QStringLiteral("Source: s; "));
    EXPECT_EQ(changes, 3);

    e.SetAsText(QStringLiteral("Source: s; Flags: a  b"));
    // Nothing is removed here, yet the value is still rebuilt from its words joined by single
    // blanks.
    e.RemoveDelimitedProperty(u"Flags", u"zzz", u" ");
    EXPECT_EQ(e.ParamText(u"Flags"), QStringLiteral("a b")) << "a doubled blank is rewritten";
}

TEST(CommonEntry, VersionsAsInnoSetup6ReadsThem)
{
    // A value without a comma is the NT version; with one, the Windows part comes first.
    const struct
    {
        const char *value;
        const char *windows;
        const char *windowsNT;
    } reads[] = {{"0,6.1", "0", "6.1"},
                 {"6.1sp1", "keep", "6.1sp1"},
                 {"4.1,5.0", "4.1", "5.0"},
                 {",6.1", "", "6.1"},
                 {"", "keep", "keep"}};
    for (const auto &r : reads) {
        TInnoScriptFile e;
        // Both placeholders are %1, so one arg call fills MinVersion and OnlyBelowVersion with the
        // same text and both getters are checked against one row.
        e.SetAsText(QStringLiteral("Source: s; MinVersion: %1; OnlyBelowVersion: %1")
                        .arg(QString::fromUtf8(r.value)));
        // The "keep" seed shows which outputs a getter leaves untouched: without a comma only the
        // NT side is written, and an empty value writes neither side.
        QString w = QStringLiteral("keep"), nt = QStringLiteral("keep");
        e.GetMinVersion(w, nt);
        EXPECT_EQ(w, QString::fromUtf8(r.windows)) << r.value;
        EXPECT_EQ(nt, QString::fromUtf8(r.windowsNT)) << r.value;
        w = nt = QStringLiteral("keep");
        e.GetOnlyBelowVersion(w, nt);
        EXPECT_EQ(w + u'|' + nt, QString::fromUtf8(r.windows) + u'|' + QString::fromUtf8(r.windowsNT))
            << r.value;
    }
}

TEST(CommonEntry, VersionSettersNeverWriteAnEmptySide)
{
    const struct
    {
        const char *windows;
        const char *windowsNT;
        const char *written; // empty: no parameter
    } pairs[] = {
        {"", "", ""},  {"", "6.1", "6.1"},       {"0", "6.1sp1", "6.1sp1"}, {" 0.0 ", " 6.2 ", "6.2"},
        {"0", "", ""}, {"4.1", "5.0", "4.1,5.0"}};
    for (const auto &p : pairs) {
        TInnoScriptFile e;
        e.SetAsText(QStringLiteral("Source: s; MinVersion: 1,2; OnlyBelowVersion: 1,2"));
        e.SetMinVersion(QString::fromUtf8(p.windows), QString::fromUtf8(p.windowsNT));
        e.SetOnlyBelowVersion(QString::fromUtf8(p.windows), QString::fromUtf8(p.windowsNT));
        EXPECT_EQ(e.ParamText(u"MinVersion"), QString::fromUtf8(p.written))
            << p.windows << '|' << p.windowsNT;
        EXPECT_EQ(e.ParamText(u"OnlyBelowVersion"), QString::fromUtf8(p.written));
    }
    // A zero version is made only of zeros and dots once blanks are trimmed, and needs at least
    // one zero, so "" and "." are rejected, as is any letter.
    for (const char *zero : {"0", "0.0", "0.00.0000", " 0 "})
        EXPECT_TRUE(IsZeroVersion(QString::fromLatin1(zero))) << zero;
    for (const char *other : {"", ".", "4.0", "0.1", "0sp1", "x"})
        EXPECT_FALSE(IsZeroVersion(QString::fromLatin1(other))) << other;
}

TEST(Entries, DerivedProperties)
{
    TInnoScriptDir dir;
    dir.SetAsText(QStringLiteral("Name: {app}\\data\\logs"));
    // The directory Name is split at its last backslash; a name with no backslash gives the whole
    // name for both parts.
    EXPECT_EQ(dir.DestDir(), QStringLiteral("{app}\\data"));
    EXPECT_EQ(dir.DirName(), QStringLiteral("logs"));
    dir.SetAsText(QStringLiteral("Name: plain"));
    EXPECT_EQ(dir.DestDir(), QStringLiteral("plain"));
    EXPECT_EQ(dir.DirName(), QStringLiteral("plain"));

    TInnoScriptFile file;
    file.SetAsText(QStringLiteral("Source: \"files\\My App.EXE\"; DestDir: \"{app}\\bin\""));
    // FileName is the part of the unquoted Source after its last backslash; FileExt is its
    // extension in lower case with the dot, and DisplayDir is DestDir unquoted.
    EXPECT_EQ(file.FileName(), QStringLiteral("My App.EXE"));
    EXPECT_EQ(file.FileExt(), QStringLiteral(".exe"));
    EXPECT_EQ(file.DisplayDir(), QStringLiteral("{app}\\bin"));
    file.SetAsText(QStringLiteral("Source: LICENSE"));
    EXPECT_EQ(file.FileType(), QStringLiteral("File"));
    file.SetAsText(QStringLiteral("Source: data.qqzz"));
    // An extension is shown in upper case, without its dot, before " File"; a name with no
    // extension is just "File".
    EXPECT_EQ(file.FileType(), QStringLiteral("QQZZ File"));

    TInnoScriptIcon icon;
    // A new icon entry already has a Name parameter, and SetFilename adds Filename after it.
    EXPECT_EQ(icon.AsText(), QStringLiteral("Name: {group}\\; "));
    icon.SetFilename(QStringLiteral("{app}\\a.exe"));
    EXPECT_EQ(icon.AsText(), QStringLiteral("Name: {group}\\; Filename: {app}\\a.exe; "));
}

TEST(Entries, MessageLines)
{
    TInnoScriptCustomMessage m;
    // The line is split at its first '=', so later '=' signs stay in the text, and the language is
    // the part before the dot.
    m.SetAsText(QStringLiteral("de.Welcome=Hallo = Welt"));
    EXPECT_EQ(m.Language(), QStringLiteral("de"));
    EXPECT_EQ(m.MessageID(), QStringLiteral("Welcome"));
    EXPECT_EQ(m.MessageText(), QStringLiteral("Hallo = Welt"));
    EXPECT_EQ(m.AsText(), QStringLiteral("de.Welcome=Hallo = Welt"));
    EXPECT_EQ(m.MessageType(), QStringLiteral("Custom"));
    m.SetAsText(QStringLiteral("NoEquals"));
    // A line without '=' is still written back with one, as an empty message text.
    EXPECT_EQ(m.AsText(), QStringLiteral("NoEquals="));
}

} // namespace
