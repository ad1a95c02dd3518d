// What the compiler takes, or what the checker cannot be sure of, gets no error: preprocessor
// parts, [Code], escaped braces, both arms of an #if, sections the compiler skips.

#include "CheckerTestSupport.h"

namespace varnook::test {
namespace {

constexpr const char *Head = "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n";

class NoFalseErrors : public ::testing::TestWithParam<const char *>
{
};

TEST_P(NoFalseErrors, FindsNothing)
{
    const QString text = QString::fromLatin1(Head) + QString::fromUtf8(GetParam());
    const TProblemList problems = CheckText(text.toUtf8().constData());
    EXPECT_TRUE(problems.isEmpty()) << Describe(problems).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Checker, NoFalseErrors,
    ::testing::Values(
        // The preprocessor decides these values and names.
        "AppPublisher={#Publisher}\nCompression={#Method}/max\n{#Directive}=yes",
        "[Files]\nSource: \"{#Bin}\\a.dll\"; DestDir: \"{app}\"; Flags: {#Flags}", "[Files]\n{#Entry}",
        "[Files]\nSource: \"a.dll\"; {#DestPart}",
        "[Components]\nName: {#Comp}; Description: X\n[Files]\nSource: a; DestDir: \"{app}\"; Components: "
        "other",
        // Two arms of one #if set a directive once each.
        "#ifdef Big\nAppPublisher=A\n#elif defined(Small)\nAppPublisher=B\n#else\nAppPublisher=C\n#endif",
        // Values taken as they stand: braces are no constants there.
        "OutputBaseFilename={foo}\nPassword={x}\nVersionInfoCompany={c}\nCloseApplicationsFilter={y}",
        // SignTool may repeat.
        "SignTool=one\nSignTool=two",
        // Escaped braces, constants with arguments, nested constants.
        "AppId={{8C5B1D6E-1A2B-4C3D-9E8F-0123456789AB}\n[Run]\nFilename: \"{code:GetPath|{app}}\"; "
        "Parameters: \"{{x} /LOG={cm:LogName,{app}} {param:x|y} {%TEMP|c:\\} {reg:HKLM\\S,V|d} "
        "{ini:a,b,c|d}\"\n[Code]\nfunction GetPath(P: String): String; begin end;",
        "[Icons]\nName: \"{group}\\{cm:UninstallProgram,My}\"; Filename: \"{uninstallexe}\"",
        // [Code] is Pascal.
        "[Code]\nfunction X: Boolean;\nbegin\n  Result := {not a constant} True;\nend;",
        // Sections the compiler skips without a word: other tools' and this program's own.
        "[_ISTool]\nWhatever=1\n[Varnook_PreCompile]\nName: x; Flags: y",
        // Messages are free text.
        "[Messages]\nWelcomeLabel1={foo} is fine here\n[CustomMessages]\nen.X=Value {bar}",
        // Words, roots and expressions 6.4 takes.
        "[Registry]\nRoot: HKLM64; Subkey: \"S\"; ValueType: dword; ValueName: \"V\"; ValueData: \"$1\"; "
        "Flags: uninsdeletevalue",
        "[Types]\nName: full; Description: Full\nName: custom; Description: Custom; Flags: iscustom\n"
        "[Components]\nName: main; Description: Main; Types: full custom\nName: main\\sub; Description: Sub\n"
        "[Tasks]\nName: icons; Description: Icons\nName: icons\\desk; Description: Desk\n"
        "[Files]\nSource: a; DestDir: \"{app}\"; Components: main\\sub and not (main or main\\sub); "
        "Tasks: !icons\\desk",
        "ArchitecturesAllowed=x64compatible and not arm64\nArchitecturesInstallIn64BitMode=x64compatible",
        "MinVersion=6.1sp1\nOnlyBelowVersion=6,10.0.22000\nCompression=lzma2/ultra64\nWizardSizePercent=120",
        "PrivilegesRequiredOverridesAllowed=commandline dialog\nVersionInfoVersion=1.2.3.4",
        "MinVersion=0.0,6.1",
        // A line joined to the next by the preprocessor.
        "[Files]\nSource: \"a\"; DestDir: \"{app}\"; \\\n  Flags: ignoreversion",
        // Without [Languages] the compiler has its own default language.
        "[Files]\nSource: \"a\"; DestDir: \"{app}\"; Languages: default",
        // dontcopy: the file only goes into the setup.
        "[Files]\nSource: \"compiler:WizClassicSmallImage.bmp\"; Flags: dontcopy noencryption",
        // An include that cannot be read may declare anything.
        "#include \"parts.iss\"\n[Files]\nSource: \"a\"; DestDir: \"{app}\"; Components: main"));

TEST(NoFalseErrorsRegistry, ObsoleteAndRenamedAreWarningsOnly)
{
    const TProblemList problems =
        CheckText("[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={pf}\\My\nBackColor=clBlue\n"
                  "[Files]\nSource: a; DestDir: \"{app}\"; CopyMode: alwaysoverwrite\n[Run]\nFilename: a; "
                  "Flags: showcheckbox");
    EXPECT_EQ(problems.size(), 4) << Describe(problems).toStdString();
    EXPECT_EQ(ErrorCount(problems), 0) << Describe(problems).toStdString();
}

} // namespace
} // namespace varnook::test
