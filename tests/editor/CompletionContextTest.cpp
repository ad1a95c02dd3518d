/*
 * Tests completion and word help for one script line and the vocabulary tables behind them.
 * CompletionContextAt takes a line, a caret, the enclosing section and whether the pane holds
 * Pascal code only, and returns a kind and a prefix. CompletionItems turns that into candidates,
 * asking a callback for names declared in the script, and FilterCompletionItems narrows them by
 * the prefix. WordHelpAt gives a help text and topic for the word at a position. SectionOfLine
 * finds the enclosing section through a line-reading callback, and CollectDeclaredNames gathers
 * entry names. The vocabulary tests require every word to have a description and every section a
 * help topic.
 */
#include "editor/completion/CompletionContext.h"
#include "editor/completion/WordHelp.h"

#include "script/CodeTokenizer.h"
#include "script/vocabulary/Descriptions.h"
#include "script/vocabulary/HelpTopics.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/SupportFunctions.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// "|" marks the caret in a line.
struct TCase
{
    // The enclosing section name without brackets, or "" when the line is above any header.
    const char *Section;
    const char *Line;
    TCompletionKind Kind;
    // The expected prefix, which is the part before the caret that the offered items are filtered
    // by. It can include "{" or "/", as in "{autop" and "lzma2/u".
    const char *Prefix;
    const char *Head;        // the first items offered, blank-separated; "" for none
    const char *Absent = ""; // items that must not be offered, blank-separated
};

// Strips the "|" marker and uses its index as the caret. For example, "AppN|" becomes "AppN" with
// the caret at 4, after the last letter.
TCompletionContext ContextOf(const TCase &c, bool pascal = false)
{
    QString line = QString::fromUtf8(c.Line);
    const int caret = int(line.indexOf(u'|'));
    line.remove(caret, 1);
    return CompletionContextAt(line, caret, QString::fromUtf8(c.Section), pascal);
}

// Keeps only each item's display text, in the order it was offered.
QStringList Texts(const QList<TCompletionItem> &items)
{
    QStringList texts;
    for (const TCompletionItem &item : items)
        texts.append(item.Text);
    return texts;
}

// Splits on single spaces and drops empty parts, so "" yields an empty list and checks nothing.
QStringList Split(const char *text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// Gives CompletionItems fixed declared names for four sections. Any other section yields none. The
// Components names come back as help, help\extra, main in the cases, so offered names are sorted.
QStringList DeclaredNamesOf(const QString &section)
{
    if (section == u"Components")
        return {QStringLiteral("main"), QStringLiteral("help"), QStringLiteral("help\\extra")};
    if (section == u"Tasks")
        return {QStringLiteral("desktopicon"), QStringLiteral("quicklaunch")};
    if (section == u"Types")
        return {QStringLiteral("full"), QStringLiteral("compact")};
    if (section == u"Languages")
        return {QStringLiteral("english"), QStringLiteral("german")};
    return {};
}

// Checks the kind and the prefix, then that the filtered list begins with the Head items in order.
// It also checks that no Absent item is offered, in any letter case, and that a None context
// offers nothing.
void Check(const TCase &c, bool pascal = false)
{
    SCOPED_TRACE(std::string(c.Section) + " / " + c.Line);
    const TCompletionContext context = ContextOf(c, pascal);
    EXPECT_EQ(int(context.Kind), int(c.Kind));
    EXPECT_EQ(context.Prefix, QString::fromUtf8(c.Prefix));
    const QStringList offered =
        Texts(FilterCompletionItems(CompletionItems(context, DeclaredNamesOf), context.Prefix));
    const QStringList head = Split(c.Head);
    // ASSERT guards the mid() comparison that follows. The full offered list goes into the message
    // so a failure shows what was offered.
    ASSERT_GE(offered.size(), head.size()) << offered.join(u' ').toStdString();
    EXPECT_EQ(offered.mid(0, head.size()), head) << offered.join(u' ').toStdString();
    for (const QString &absent : Split(c.Absent))
        EXPECT_FALSE(offered.contains(absent, Qt::CaseInsensitive)) << absent.toStdString();
    if (c.Kind == TCompletionKind::None) {
        EXPECT_TRUE(offered.isEmpty());
    }
}

using K = TCompletionKind;

TEST(CompletionContext, OffersWhatIsValidWhereTheCaretStands)
{
    // Each row gives the section, the line with its caret, the expected kind and prefix, the head
    // of the list and words that must be absent. An empty head with an Absent word, as in
    // "Window|" or "{pf|", only checks that the word is left out. A doubled "{{" and a position
    // after a comment or inside a Pascal string give no completion.
    const TCase cases[] = {
        // Section names after "[" at the start of a line, in any section.
        {"Files", "[Fi|", K::Section, "Fi", "Files"},
        {"", "  [|", K::Section, "", "Code Components CustomMessages"},
        {"Setup", "[Setup] ; x|", K::None, "", ""},
        // [Setup] directive names, current ones only.
        {"Setup", "AppN|", K::Directive, "AppN", "AppName"},
        {"Setup", "  Compr|", K::Directive, "Compr", "Compression CompressionThreads"},
        {"Setup", "Window|", K::Directive, "Window", "", "WindowVisible"},
        {"Setup", "; AppN|", K::None, "", ""},
        // What a directive accepts after "=".
        {"Setup", "SolidCompression=|", K::DirectiveValue, "", "no yes"},
        {"Setup", "WizardStyle=mo|", K::DirectiveValue, "mo", "modern"},
        {"Setup", "Compression=lzma2/u|", K::DirectiveValue, "lzma2/u", "lzma2/ultra lzma2/ultra64"},
        {"Setup", "Compression=z|", K::DirectiveValue, "z", "zip zip/1"},
        {"Setup", "ArchitecturesAllowed=x6|", K::DirectiveValue, "x6", "x64compatible x64os"},
        {"Setup", "PrivilegesRequiredOverridesAllowed=dialog |", K::DirectiveValue, "", "commandline",
         "dialog"},
        {"Setup", "DiskSliceSize=m|", K::DirectiveValue, "m", "max"},
        {"Setup", "AppName=My|", K::DirectiveValue, "My", ""},
        // Constants after "{" where the value takes them; 6.4's current ones only.
        {"Setup", "DefaultDirName={autop|", K::Constant, "{autop",
         "{autopf} {autopf32} {autopf64} {autoprograms}"},
        {"Setup", "OutputDir={|", K::None, "", ""},
        {"Files", "Source: x; DestDir: \"{a|", K::Constant, "{a", "{app}"},
        {"Files", "Source: {a|", K::None, "", ""},
        {"Files", "Source: x; DestDir: {{a|", K::None, "", ""},
        {"Icons", "Name: \"{group}\\{cm:|", K::Constant, "{cm:", "{cm:MessageName}"},
        {"Icons", "Name: {pf|", K::Constant, "{pf", "", "{pf}"},
        {"Run", "Filename: {|", K::Constant, "{", "", "{olddata} {break}"},
        // Parameter names, not ones already on the line.
        {"Files", "Source: a.exe; De|", K::Parameter, "De", "DestDir DestName"},
        {"Files", "Source: a.exe; DestDir: {app}; |", K::Parameter, "", "AfterInstall Attribs BeforeInstall",
         "Source DestDir"},
        {"Registry", "Ro|", K::Parameter, "Ro", "Root"},
        {"Files", "; Sou|", K::None, "", ""},
        {"Messages", "Wel|", K::None, "", ""},
        // Flags and the other word parameters, not words already given.
        {"Files", "Source: a; Flags: ign|", K::Word, "ign", "ignoreversion"},
        {"Files", "Source: a; Flags: ignoreversion re|", K::Word, "re",
         "recursesubdirs regserver regtypelib replacesameversion restartreplace"},
        {"Files", "Source: a; Flags: ignoreversion |", K::Word, "", "32bit 64bit", "ignoreversion"},
        {"Files", "Source: a; Attribs: |", K::Word, "", "hidden notcontentindexed readonly system"},
        {"Files", "Source: a; CopyMode: |", K::Word, "", "", "normal"},
        {"Icons", "Name: a; Flags: fo|", K::Word, "fo", "", "foldershortcut"},
        {"Run", "Filename: a; Flags: show|", K::Word, "show", "", "showcheckbox"},
        {"UninstallRun", "Filename: a; Flags: post|", K::Word, "post", "", "postinstall"},
        {"InstallDelete", "Type: |", K::Word, "", "dirifempty files filesandordirs"},
        {"InstallDelete", "Type: files |", K::None, "", ""},
        {"Registry", "Root: HKL|", K::Word, "HKL", "HKLM HKLM32 HKLM64"},
        {"Registry", "Root: HKLM; ValueType: q|", K::Word, "q", "qword"},
        {"Registry", "Root: HKLM; ValueData: \"{reg|", K::Constant, "{reg",
         "{reg:HKxx\\SubkeyName,ValueName|DefaultValue}"},
        {"Registry", "Root: HKLM; ValueData: \"a{break}{o|", K::Constant, "{o", "{olddata}"},
        // Declared names after Components:, Tasks:, Languages:, Types:.
        {"Files", "Source: a; Components: |", K::DeclaredName, "", "help help\\extra main"},
        {"Files", "Source: a; Components: main |", K::DeclaredName, "", "help help\\extra", "main"},
        {"Icons", "Name: a; Tasks: desk|", K::DeclaredName, "desk", "desktopicon"},
        {"Run", "Filename: a; Languages: g|", K::DeclaredName, "g", "german"},
        {"Components", "Name: main; Types: full |", K::DeclaredName, "", "compact", "full"},
        // [Code] of the script: event and support functions.
        {"Code", "  ExpandCo|", K::CodeFunction, "ExpandCo", "ExpandConstant ExpandConstantEx"},
        {"Code", "function Initialize|", K::CodeFunction, "Initialize",
         "InitializeBitmapImageFromIcon InitializeSetup InitializeUninstall InitializeUninstallProgressForm"},
        {"Code", "  WizardForm.Next|", K::None, "", ""},
        {"Code", "  s := 'MsgB|", K::None, "", ""},
        {"Code", "  // MsgB|", K::None, "", ""},
    };
    for (const TCase &c : cases)
        Check(c);
}

TEST(CompletionContext, PascalPaneHoldsCodeOnly)
{
    // In a Pascal-only pane the section argument is ignored, and a plain word completes to support
    // functions.
    Check({"", "  MsgB|", K::CodeFunction, "MsgB", "MsgBox"}, true);
    // Even "[Fi" completes as code, so FileExists comes first and the section name Files is not
    // offered.
    Check({"", "[Fi|", K::CodeFunction, "Fi", "FileExists", "Files"}, true);
}

TEST(CompletionContext, SectionOfLineWalksBackToTheNearestHeaderOnly)
{
    const QStringList lines = {QStringLiteral("; top"),     QStringLiteral("[Setup]"),
                               QStringLiteral("AppName=x"), QStringLiteral(" [Files] ; the files"),
                               QStringLiteral("Source: a"), QStringLiteral("")};
    // Records each line index that the callback is asked for, to show how far back the search
    // reads.
    QList<int> asked;
    const auto lineText = [&](int line) {
        asked.append(line);
        return lines[line];
    };
    EXPECT_EQ(SectionOfLine(lineText, 0), QString());
    EXPECT_EQ(SectionOfLine(lineText, 2), QStringLiteral("Setup"));
    // The record is cleared so that only the next call's reads are compared.
    asked.clear();
    EXPECT_EQ(SectionOfLine(lineText, 5), QStringLiteral("Files"));
    EXPECT_EQ(asked, (QList<int>{5, 4, 3}));
}

TEST(CompletionContext, AcceptedTextsCarryWhatTheLineNeedsNext)
{
    // Returns the Insert text of the item whose display text matches, or "<missing>" so that an
    // absent item fails the comparison visibly.
    const auto insertOf = [](const TCase &c, const QString &text) {
        const TCompletionContext context = ContextOf(c);
        for (const TCompletionItem &item : CompletionItems(context, DeclaredNamesOf))
            if (item.Text == text)
                return item.Insert;
        return QStringLiteral("<missing>");
    };
    // A directive inserts its trailing "=", a parameter inserts ": " and a section name inserts
    // its closing "]".
    EXPECT_EQ(insertOf({"Setup", "AppN|", K::Directive, "", ""}, QStringLiteral("AppName")),
              QStringLiteral("AppName="));
    EXPECT_EQ(insertOf({"Files", "Sou|", K::Parameter, "", ""}, QStringLiteral("Source")),
              QStringLiteral("Source: "));
    EXPECT_EQ(insertOf({"Files", "[Fi|", K::Section, "", ""}, QStringLiteral("Files")),
              QStringLiteral("Files]"));
    // Constants with a placeholder part insert only up to that part, such as "{cm:" or "{%", while
    // a complete constant such as "{app}" is inserted whole.
    EXPECT_EQ(insertOf({"Icons", "Name: {c|", K::Constant, "", ""}, QStringLiteral("{cm:MessageName}")),
              QStringLiteral("{cm:"));
    EXPECT_EQ(insertOf({"Icons", "Name: {%|", K::Constant, "", ""}, QStringLiteral("{%NAME|DefaultValue}")),
              QStringLiteral("{%"));
    EXPECT_EQ(insertOf({"Icons", "Name: {a|", K::Constant, "", ""}, QStringLiteral("{app}")),
              QStringLiteral("{app}"));
}

TEST(CompletionContext, ListedWordsCarryTheirDescriptions)
{
    const TCompletionContext constants =
        ContextOf({"Files", "Source: a; DestDir: {ap|", K::Constant, "", ""});
    // The description is read from the first filtered item, which for the prefix "{ap" is expected
    // to be {app}.
    const QList<TCompletionItem> items = FilterCompletionItems(CompletionItems(constants), constants.Prefix);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().Description, QStringLiteral("The application directory"));
    const TCompletionContext flags = ContextOf({"Files", "Source: a; Flags: ignorev|", K::Word, "", ""});
    EXPECT_FALSE(FilterCompletionItems(CompletionItems(flags), flags.Prefix).first().Description.isEmpty());
}

TEST(CompletionContext, DeclaredNamesAreReadFromEntryLines)
{
    QStringList names;
    // The comment line, the #define line and the second "main" are skipped. The quotes around
    // help\extra are removed, and names are appended to the given list in first-seen order.
    for (const char *line :
         {"Name: main; Description: Main files; Types: full", "; Name: old",
          "Name: \"help\\extra\"; Description: x", "#define Name x", "Name: main; Description: again"})
        CollectDeclaredNames(QString::fromUtf8(line), names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("main"), QStringLiteral("help\\extra")}));
}

// "|" marks where the word is.
struct THelpCase
{
    const char *Section;
    const char *Line;
    const char *TextStart; // "" when no help
    // The expected help topic file, or "" when no help is expected. It is compared in every case.
    const char *Topic;
};

TEST(WordHelp, ExplainsTheWordAndNamesItsHelpPage)
{
    // Help on a directive's value is given only when the directive has fixed values. So "My
    // Prog|ram" gets nothing, while "y|es" gets SolidCompression help. Unknown words, unknown Root
    // values and words in comment lines also get nothing, and BackColor falls back to the [Setup]
    // section topic.
    const THelpCase cases[] = {
        {"Setup", "App|Name=My Program", "AppName: ", "topic_setup_appname.htm"},
        {"Setup", "Solid|Compression=yes", "SolidCompression: ", "topic_setup_solidcompression.htm"},
        {"Setup", "BackCo|lor=clBlue", "BackColor: ", "topic_setupsection.htm"},
        {"Setup", "AppName=My Prog|ram", "", ""},
        {"Setup", "SolidCompression=y|es", "SolidCompression: ", "topic_setup_solidcompression.htm"},
        {"Registry", "Root: HKLM6|4; Subkey: x", "HKLM64 (Root): HKEY_LOCAL_MACHINE, its 64-bit view",
         "topic_registrysection.htm"},
        {"Registry", "Root: H|KA; Subkey: x", "HKA (Root): HKEY_LOCAL_MACHINE in administrative",
         "topic_registrysection.htm"},
        {"Registry", "Root: HKXX|; Subkey: x", "", ""},
        {"Setup", "Nonsense|=1", "", ""},
        {"Files", "Source: a; Flags: ignore|version", "ignoreversion (Flags): ", "topic_filessection.htm"},
        {"Files", "Sou|rce: a; DestDir: {app}", "Source: ", "topic_filessection.htm"},
        {"Icons", "Name: a; Filename: b; Tas|ks: x", "Tasks: ", "topic_componentstasksparams.htm"},
        {"Files", "Source: a; DestDir: {a|pp}\\bin", "{app}: The application directory", "topic_consts.htm"},
        {"Files", "Source: a; DestDir: {p|f}", "{pf}: ", "topic_consts.htm"},
        {"Code", "  S := Expand|Constant('{app}');", "function ExpandConstant(const S: String): String;",
         "topic_isxfunc_expandconstant.htm"},
        {"Code", "function Initialize|Setup(): Boolean;", "Event function: function InitializeSetup",
         "topic_scriptevents.htm"},
        {"Files", "[Re|gistry]", "[Registry]: ", "topic_registrysection.htm"},
        {"Files", "; Flags: ignore|version", "", ""},
    };
    for (const THelpCase &c : cases) {
        SCOPED_TRACE(c.Line);
        QString line = QString::fromUtf8(c.Line);
        const int at = int(line.indexOf(u'|'));
        line.remove(at, 1);
        const TWordHelp help = WordHelpAt(line, at, QString::fromUtf8(c.Section));
        // A non-empty TextStart means only the beginning of the help text is checked, since full
        // texts are long.
        if (*c.TextStart) {
            EXPECT_TRUE(help.Text.startsWith(QString::fromUtf8(c.TextStart))) << help.Text.toStdString();
        } else {
            EXPECT_TRUE(help.Text.isEmpty()) << help.Text.toStdString();
        }
        EXPECT_EQ(help.Topic, QString::fromUtf8(c.Topic));
    }
}

TEST(WordHelp, DirectiveHelpGivesValuesAndTheDefault)
{
    // Position 3 lies inside "WizardStyle", so the help is for the directive rather than its
    // value.
    const TWordHelp help = WordHelpAt(QStringLiteral("WizardStyle=modern"), 3, QStringLiteral("Setup"));
    EXPECT_TRUE(help.Text.contains(QStringLiteral("classic or modern"))) << help.Text.toStdString();
    EXPECT_TRUE(help.Text.contains(QStringLiteral("Default: classic"))) << help.Text.toStdString();
    // At most one line break, so the values and the default fit in two lines.
    EXPECT_LE(help.Text.count(u'\n'), 1);
}

TEST(Vocabulary, EveryCurrentWordHasADescription)
{
    // Every directive that the directive table lists must have a description.
    for (const TSetupDirective &directive : SetupDirectives())
        EXPECT_FALSE(vocabulary::DirectiveDescription(directive.NameText()).isEmpty()) << directive.Name;
    for (const TSectionDef &section : vocabulary::Sections()) {
        const QString name = QString::fromLatin1(section.Name);
        // Each section's parameters and words are looked up under that section's name, and each
        // one must have a description. The section itself must have a help topic.
        for (const TParamDef &param : section.Params)
            EXPECT_FALSE(vocabulary::ParameterDescription(name, QString::fromLatin1(param.Name)).isEmpty())
                << section.Name << " " << param.Name;
        for (const TWordDef &word : section.Words)
            EXPECT_FALSE(vocabulary::WordDescription(name, QString::fromLatin1(word.Param),
                                                     QString::fromLatin1(word.Word))
                             .isEmpty())
                << section.Name << " " << word.Param << " " << word.Word;
        EXPECT_FALSE(vocabulary::SectionHelpTopic(name).isEmpty()) << section.Name;
    }
}

TEST(Vocabulary, SupportFunctionsCarryTheirPrototypes)
{
    // More than 250 support functions are listed. The lookup by "msgbox" shows that it ignores
    // letter case.
    EXPECT_GT(vocabulary::SupportFunctions().size(), std::size_t(250));
    const TSupportFunctionDef *msgBox = vocabulary::SupportFunction(u"msgbox");
    ASSERT_NE(msgBox, nullptr);
    // PrototypeParameters returns the text between the prototype's parentheses, which is empty for
    // a function without parameters such as GetCmdTail.
    EXPECT_EQ(vocabulary::PrototypeParameters(msgBox->Prototype),
              QStringLiteral("const Text: String; const Typ: TMsgBoxType; const Buttons: Integer"));
    EXPECT_EQ(vocabulary::PrototypeParameters(vocabulary::SupportFunction(u"GetCmdTail")->Prototype),
              QString());
    EXPECT_EQ(vocabulary::CodeFunctionHelpTopic(u"MsgBox"), QStringLiteral("topic_isxfunc_msgbox.htm"));
    // An unknown function name yields a null pointer rather than an empty entry.
    EXPECT_EQ(vocabulary::SupportFunction(u"NoSuchFunction"), nullptr);
    for (const TSupportFunctionDef &function : vocabulary::SupportFunctions())
        EXPECT_TRUE(*function.Description) << function.Name;
    // Every event name the highlighter knows has a prototype here.
    for (const QString &name : QString::fromLatin1(EventFunctions).split(u','))
        EXPECT_NE(vocabulary::EventFunctionDef(name), nullptr) << name.toStdString();
}

} // namespace
