/*
 * Tests how TInnoScript reads and rewrites name=value settings held in its line list. Each test
 * loads lines with Script().Assign, calls one operation and compares the whole line list through
 * Lines. Covered are setting and removing a value in a named section, reading [Setup] values as
 * the compiler reads them, collecting "#define" lines into a name/value list that expands
 * "{#name}" constants, and copying an older settings section into the current one.
 */
#include "script/InnoScript.h"

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Copies the script's lines so whole-script results compare as one QStringList.
QStringList Lines(const TInnoScript &s)
{
    return s.Script().Lines();
}

TEST(ScriptSettings, SetSetupValue)
{
    TInnoScript s;
    s.Script().Assign({"[Setup]", "AppName=x"});
    // Without the section, a blank line, the header, the value and a closing blank are appended
    // after the existing lines.
    s.SetSetupValue(u"[Varnook_Settings]", QStringLiteral("UseRelativePaths"), QStringLiteral("true"));
    EXPECT_EQ(Lines(s),
              QStringList({"[Setup]", "AppName=x", "", "[Varnook_Settings]", "UseRelativePaths=true", ""}));

    // The header and the name are found ignoring case, and the matched line is rewritten with the
    // spelling passed in. The two trailing blanks in the input end up as the single one in the
    // result.
    s.Script().Assign({"[varnook_settings]", "LogFile=a.log", "userelativepaths=true", "", ""});
    s.SetSetupValue(u"[Varnook_Settings]", QStringLiteral("UseRelativePaths"), QStringLiteral("false"));
    EXPECT_EQ(Lines(s), QStringList({"[varnook_settings]", "LogFile=a.log", "UseRelativePaths=false", ""}));
    // An empty value removes the setting's line instead of writing "LogFile=".
    s.SetSetupValue(u"[Varnook_Settings]", QStringLiteral("LogFile"), QString());
    EXPECT_EQ(Lines(s), QStringList({"[varnook_settings]", "UseRelativePaths=false", ""}));

    // A blank before the equals sign makes another name.
    s.Script().Assign({"[Varnook_Settings]", "UseRelativePaths =true"});
    s.SetSetupValue(u"[Varnook_Settings]", QStringLiteral("UseRelativePaths"), QStringLiteral("false"));
    EXPECT_EQ(Lines(s),
              QStringList({"[Varnook_Settings]", "UseRelativePaths =true", "UseRelativePaths=false", ""}));
    // The lookup ignores case and finds the line just appended, not the one with a blank before
    // '='.
    EXPECT_EQ(s.GetScriptValue(u"userelativepaths"), QStringLiteral("false"));
}

TEST(ScriptSettings, ReadingValues)
{
    TInnoScript s;
    // The [Setup] section holds both branches of an "#if", and "[Other]" holds a third AppName
    // with blanks around '='.
    s.Script().Assign({"; AppName=comment has no name", "[Other]", "AppName = Outside ", "[Setup]", "#if X",
                       "AppName=One", "#else", "appname=Two", "#endif", "[Varnook_Settings]",
                       "LogFile= \"c:\\log.txt\" "});
    // Both "AppName=One" and "appname=Two" are counted: preprocessor lines are skipped but the
    // lines between them are not, while the comment and the [Other] line are not counted.
    EXPECT_EQ(s.CountSetupValues(u"AppName"), 2);
    EXPECT_EQ(s.GetScriptValue(u"APPNAME"), QStringLiteral("One")) << "a blank before '=' makes another name";
    // Index 2 is "AppName = Outside "; removing the blank before '=' makes it the first match in
    // the whole script, and its value is trimmed.
    s.Script().SetStrings(2, QStringLiteral("AppName= Outside "));
    EXPECT_EQ(s.GetScriptValue(u"APPNAME"), QStringLiteral("Outside"))
        << "the first line of the whole script";
    // Program settings come back as written after '=', with blanks and quotes kept.
    EXPECT_EQ(s.GetProgramSetting(u"logfile"), QStringLiteral(" \"c:\\log.txt\" "));
    EXPECT_EQ(s.GetProgramSetting(u"missing"), QString());
}

// The compiler reads "Name = value" and indented lines as directives: they count as it counts them,
// in every [Setup] section; comments, preprocessor lines and other sections do not.
TEST(ScriptSettings, CountSetupValuesAsTheCompilerReadsLines)
{
    // Unlike GetScriptValue, counting accepts blanks and tabs around '='. A name without '=' does
    // not count, and every [Setup] section is searched while other sections are not.
    const struct
    {
        QStringList Script;
        int Count;
    } cases[] = {
        {{"[Setup]", "AppName=A", "AppName = B"}, 2},
        {{"[Setup]", "  AppName=A", "\tappname\t=\tB"}, 2},
        {{"[Setup]", "AppName=A", "; AppName=B", "#define AppName=C", "AppNameX=D"}, 1},
        {{"[Setup]", "AppName=A", "[Files]", "AppName=B", "[Setup]", " AppName =C"}, 2},
        {{"[Setup]", "AppName"}, 0},
    };
    for (const auto &c : cases) {
        TInnoScript s;
        s.Script().Assign(c.Script);
        EXPECT_EQ(s.CountSetupValues(u"AppName"), c.Count) << c.Script.join(u'|').toStdString();
    }
}

TEST(ScriptSettings, DefinesAndExpansion)
{
    TInnoScript s;
    // These give the first two defines: SourcePath is the script's folder and CompilerPath is the
    // Inno Setup folder without its trailing slash.
    s.SetFilename(QStringLiteral("/work/proj/setup.iss"));
    s.SetInnoSetupDir(QStringLiteral("/opt/inno/"));
    s.Script().Assign({"#define MyApp \"My Program\"", "  #define Ver 1.5", "#DEFINE Upper \"x\"",
                       "#define\tTabbed 1", "#define Joined \"a\" + \"b\"", "#define Ref \"{#Ver}-r\""});
    const TNameValueList &defines = s.ISPP_Defines();
    QStringList flat;
    for (const TNameValue &d : defines)
        flat << d.Name + u'=' + d.Value;
    // The expected list shows which lines are read. An indented "#define" followed by a space
    // counts, but "#DEFINE" and a tab after the keyword do not. A bare value such as 1.5 gains
    // quotes, and for "a" + "b" only the first quoted literal is kept.
    EXPECT_EQ(flat, QStringList({"SourcePath=/work/proj", "CompilerPath=/opt/inno", "MyApp=\"My Program\"",
                                 "Ver=\"1.5\"", "Joined=\"a\"", "Ref=\"{#Ver}-r\""}));
    // Names match ignoring case, the surrounding quotes are dropped on expansion, and an unknown
    // name stays as written.
    EXPECT_EQ(s.ParseStrConstants(QStringLiteral("{#myapp} {#VER} {#Missing} {#sourcepath}")),
              QStringLiteral("My Program 1.5 {#Missing} /work/proj"));
    // A definition is expanded in another only when the other comes earlier in the list.
    EXPECT_EQ(s.ParseStrConstants(QStringLiteral("{#Ref}")), QStringLiteral("{#Ver}-r"));
}

TEST(ScriptSettings, ImportLegacySettings)
{
    TInnoScript s;
    // The legacy section is "[_Varnook]"; it is left in place and the new section is appended
    // after it.
    s.Script().Assign({"[Setup]", "AppName=x", "[_Varnook]", "LogFile = out.log", "LogFileAppend=0"});
    ASSERT_TRUE(s.ImportLegacySettings());
    // mid(3) skips "[Setup]", "AppName=x" and the old header. The copied LogFile loses its blanks
    // around '=', and LogFileAppend=0 turns into LogFileOverwrite=true.
    EXPECT_EQ(Lines(s).mid(3), QStringList({"LogFile = out.log", "LogFileAppend=0", "", "[Varnook_Settings]",
                                            "LogFile=out.log", "LogFileOverwrite=true", ""}));
    EXPECT_FALSE(s.ImportLegacySettings()) << "the settings section exists now";

    TInnoScript other;
    // Any LogFileAppend other than the 0 above, here "maybe", gives LogFileOverwrite=false.
    other.Script().Assign({"[_Varnook]", "LogFileAppend=maybe"});
    ASSERT_TRUE(other.ImportLegacySettings());
    EXPECT_EQ(other.GetProgramSetting(u"LogFileOverwrite"), QStringLiteral("false"));

    TInnoScript none;
    none.Script().Assign({"[Setup]"});
    // With no legacy section there is nothing to import and the script is left as it is.
    EXPECT_FALSE(none.ImportLegacySettings());
}

} // namespace
