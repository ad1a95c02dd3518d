/*
 * Extends the Pascal tokenizer with three token kinds. Next looks at the character at Run and
 * claims a "#" directive, a "{#...}" inline reference or a whole event function name; anything
 * else falls through to PasNext. The choice is recorded in fCodeTokenID, which GetTokenKind,
 * GetEol and GetTokenAttribute read, so an added token gets its own attribute and a Pascal token
 * keeps the base one. The event-name string feeds both the shared lookup table behind
 * IsEventFunction and the lower-cased list the constructor builds.
 */
#include "script/CodeTokenizer.h"

#include "script/KeywordTable.h"

namespace varnook {

// Read by both the lookup table and the constructor's list, so a name added here reaches both.
const char *const EventFunctions =
    "InitializeSetup,DeinitializeSetup,CurStepChanged,NextButtonClick,BackButtonClick,ShouldSkipPage,"
    "CurPageChanged,CheckPassword,NeedRestart,UpdateReadyMemo,RegisterPreviousData,CheckSerial,"
    "InitializeWizard,GetCustomSetupExitCode,InitializeUninstall,DeinitializeUninstall,"
    "CurUninstallStepChanged,UninstallNeedRestart,CancelButtonClick,InitializeUninstallProgressForm,"
    "PrepareToInstall";

namespace {

const TKeywordTable &EventFunctionTable()
{
    // Built once on first call and shared by every tokenizer instance.
    static const TKeywordTable table{{EventFunctions, 1}};
    return table;
}

// ASCII only: a word starting with any other character is left to PasNext.
inline bool IsIdentStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// Used for the word after "#", which therefore stops at "_": "#define_x" gives the directive
// "#define" and leaves "_x" to the next call.
inline bool IsLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

inline bool IsIdentChar(char16_t c)
{
    return IsLetterOrDigit(c) || c == u'_';
}

} // namespace

TSynInnoCodeSyn::TSynInnoCodeSyn()
    : fConstantAttri(QStringLiteral("Constant"), QStringLiteral("Constant"), RGBToColor(0, 128, 255)),
      fDirectiveAttri(QStringLiteral("Directive"), QStringLiteral("Inno Setup Preprocessor"),
                      RGBToColor(0, 128, 255)),
      fEventFunctionAttri(QStringLiteral("Event function"), QStringLiteral("Event function"), clNone, clNone,
                          fsBold)
{
    for (std::string_view name : SplitWordList(EventFunctions))
        fEventFunctionsList.append(QString::fromLatin1(name.data(), qsizetype(name.size())).toLower());
    AddAttribute(&fConstantAttri);
    AddAttribute(&fDirectiveAttri);
    AddAttribute(&fEventFunctionAttri);
}

bool TSynInnoCodeSyn::IsEventFunction(QStringView word) const
{
    return EventFunctionTable().Contains(word);
}

// Each call reads one token starting at Run and leaves Run just past it; at the end of the line
// the Pascal path reports the end.
void TSynInnoCodeSyn::Next()
{
    const qsizetype n = fLine.size();
    if (Run < n) {
        const char16_t *s = fLine.utf16();
        const char16_t c = s[Run];
        // Taken at any position in the line, not only at its start: for "#define Limit 10" the
        // token is "#define" and Run stops at 7, before the space.
        if (c == u'#') {
            fTokenPos = Run;
            fCodeTokenID = tkDirective;
            ++Run;
            while (Run < n && IsLetterOrDigit(s[Run]))
                ++Run;
            return;
        }
        // An identifier that is not an event function leaves Run where it was, so PasNext reads
        // the same word again as a Pascal identifier or keyword.
        if (IsIdentStart(c)) {
            qsizetype end = Run + 1;
            while (end < n && IsIdentChar(s[end]))
                ++end;
            // The whole word is tested, so "InitializeSetupX" is not an event function while
            // "initializesetup" is.
            if (IsEventFunction(fLine.sliced(Run, end - Run))) {
                fTokenPos = Run;
                fCodeTokenID = tkEventFunction;
                Run = end;
                return;
            }
        } else if (c == u'{' && Run + 1 < n && s[Run + 1] == u'#') {
            fTokenPos = Run;
            fCodeTokenID = tkConstant;
            // Without a closing brace the token runs to the end of the line. In "Result :=
            // GetWindowsVersion > {#Limit};" the brace at 30 closes at 37, so Run becomes 38.
            const qsizetype close = fLine.indexOf(u'}', Run + 2);
            Run = close < 0 ? n : close + 1;
            return;
        }
    }
    // Set before PasNext so that GetEol and GetTokenKind report the Pascal tokenizer's own state
    // for this token.
    fCodeTokenID = tkSynPasSyn;
    PasNext();
}

const THighlightAttribute *TSynInnoCodeSyn::GetTokenAttribute() const
{
    // The three added kinds use their own attributes; tkSynPasSyn falls through to the base
    // attribute of the current Pascal token.
    switch (fCodeTokenID) {
    case tkConstant:
        return &fConstantAttri;
    case tkDirective:
        return &fDirectiveAttri;
    case tkEventFunction:
        return &fEventFunctionAttri;
    case tkSynPasSyn:
        break;
    }
    return TSynPasSyn::GetTokenAttribute();
}

QString TSynInnoCodeSyn::GetSampleSource() const
{
    // The sample holds each added kind, a directive, inline references and an event function name,
    // next to Pascal comments, strings and a hex number.
    return QStringLiteral("#define Limit 10\r\n"
                          "{ Check the version }\r\n"
                          "function InitializeSetup(): Boolean;\r\n"
                          "var\r\n"
                          "  S: String;\r\n"
                          "begin\r\n"
                          "  S := 'Version ' + '{#SetupSetting(\"AppVersion\")}';\r\n"
                          "  (* compare with the limit *)\r\n"
                          "  Result := GetWindowsVersion > {#Limit}; // $0A\r\n"
                          "end;\r\n");
}

// Changes one instance only; the constant and directive colours repeat the constructor's values,
// so applying this also undoes earlier changes to them.
void ApplyScriptEditorLook(TSynInnoCodeSyn &syn)
{
    syn.CommentAttri()->SetForeground(clOlive);
    syn.DirectiveAttri()->SetForeground(RGBToColor(0, 128, 255));
    syn.DirectiveAttri()->SetBackground(clNone);
    syn.KeyAttri()->SetForeground(clRed);
    SetNumberAndStringColors(syn, clBlue, clFuchsia);
    syn.ConstantAttri()->SetForeground(RGBToColor(0, 128, 255));
    syn.ConstantAttri()->SetBackground(clNone);
    syn.EventFunctionAttri()->SetStyle(fsBold);
    syn.EventFunctionAttri()->SetForeground(clNone);
    syn.EventFunctionAttri()->SetBackground(clNone);
}

} // namespace varnook
