/*
 * Splits one line of Inno Setup script into highlighting tokens and keeps the display attributes
 * for each kind of token. SetLine points the scanner at a line and reads the first token. Each
 * later Next call classifies the text from fTokenPos up to Run and moves Run past it, handing
 * braces, semicolons and words to ConstantProc, SemiColonProc and IdentProc. Words are looked up
 * in a keyword table that is built once from the three comma-separated word lists. The constructor
 * registers the attributes and maps each token kind to one of them, and ApplyScriptEditorLook then
 * changes their colours and styles for the script editor.
 */
#include "script/InnoTokenizer.h"

#include "script/KeywordTable.h"

namespace varnook {

// Comma-separated words that the keyword table marks as tkKey, the names written before a colon or
// an equals sign.
const char *const InnoKeyWords =
    "adminprivilegesrequired,allownoicons,allowrootdirectory,allowuncpath,alwayscreateuninstallicon,"
    "alwaysrestart,alwaysshowcomponentslist,alwaysshowdironreadypage,alwaysshowgrouponreadypage,"
    "alwaysusepersonalgroup,appcopyright,appid,appmutex,appname,apppublisher,apppublisherurl,"
    "appsupporturl,appupdatesurl,appvername,appversion,attribs,backcolor,backcolor2,backcolordirection,"
    "backsolid,bits,changesassociations,check,codefile,comment,components,compression,compresslevel,"
    "copymode,createappdir,createuninstallregkey,defaultdirname,defaultgroupname,description,destdir,"
    "destname,direxistswarning,disableappenddir,disabledirexistswarning,disabledirpage,"
    "disablefinishedpage,disableprogramgrouppage,disablereadymemo,disablereadypage,"
    "disablestartupprompt,diskclustersize,disksize,diskspacemblabel,diskspanning,"
    "dontmergeduplicatefiles,enabledirdoesntexistwarning,extradiskspacerequired,filename,flags,"
    "flatcomponentslist,fontinstall,groupdescription,hotkey,iconfilename,iconindex,infoafterfile,"
    "infobeforefile,installmode,internalcompresslevel,key,licensefile,messagesfile,minversion,name,"
    "onlybelowversion,outputbasefilename,outputdir,overwriteuninstregentries,parameters,password,"
    "reservebytes,root,runonceid,section,showcomponentsizes,source,sourcedir,statusmsg,subkey,tasks,"
    "type,types,uninstalldisplayicon,uninstalldisplayname,uninstallfilesdir,uninstalliconname,"
    "uninstalllogmode,uninstallstyle,uninstallable,updateuninstalllogappname,usepreviousappdir,"
    "usepreviousgroup,useprevioustasks,useprevioussetuptype,usesetupldr,valuedata,valuename,valuetype,"
    "windowresizable,windowshowcaption,windowstartmaximized,windowvisible,wizardimagebackcolor,"
    "wizardimagefile,wizardsmallimagefile,wizardstyle,workingdir,solidcompression,showlanguagedialog,"
    "versioninfoversion,versioninfocompany,versioninfodescription,versioninfocopyright,"
    "privilegesrequired,wizardimagestretch,setupiconfile,restartifneededbyrun,allowcancelduringinstall,"
    "timestampsinutc,timestamprounding,touchdate,touchtime,changesenvironment,appenddefaultdirname,"
    "encryption,mergeduplicatefiles,outputmanifestfile,setuplogging,signtool,compressionthreads,"
    "diskslicesize,slicesperdisk,languagedetectionmethod,showtaskstreelines,terminalservicesaware,"
    "showundisplayablelanguages,AppendDefaultGroupName,UninstallRestartComputer,AppModifyPath,"
    "AppComments,AppContact,AppReadmeFile,AppSupportPhone,UserInfoPage,UsePreviousUserInfo,"
    "DefaultUserInfoName,DefaultUserInfoOrg,DefaultUserInfoSerial,VersionInfoTextVersion,"
    "VersionInfoProductName,VersionInfoProductVersion,SignedUninstaller,permissions,logfile,"
    "logfileoverwrite,architecturesallowed,architecturesinstallin64bitmode,disablewelcomepage";

// Comma-separated words that the keyword table marks as tkParameter, such as registry roots and
// flag values.
const char *const InnoParamWords =
    "hkcc,hkcr,hkcu,hklm,hku,alwaysoverwrite,alwaysskipifsameorolder,append,binary,classic,closeonexit,"
    "comparetimestampalso,confirmoverwrite,createkeyifdoesntexist,createonlyiffileexists,"
    "createvalueifdoesntexist,deleteafterinstall,deletekey,deletevalue,dirifempty,dontcloseonexit,"
    "dontcreatekey,disablenouninstallwarning,dword,exclusive,expandsz,external,files,filesandordirs,"
    "fixed,fontisnttruetype,iscustom,isreadme,modern,multisz,new,noerror,none,normal,nowait,"
    "onlyifdestfileexists,onlyifdoesntexist,overwrite,overwritereadonly,postinstall,preservestringtype,"
    "regserver,regtypelib,restart,restartreplace,runmaximized,runminimized,sharedfile,shellexec,"
    "showcheckbox,skipifnotsilent,skipifsilent,silent,skipifdoesntexist,skipifsourcedoesntexist,"
    "unchecked,uninsalwaysuninstall,uninsclearvalue,uninsdeleteentry,uninsdeletekey,"
    "uninsdeletekeyifempty,uninsdeletesection,uninsdeletesectionifempty,uninsdeletevalue,"
    "uninsneveruninstall,useapppaths,verysilent,waituntilidle,promptifolder,comparetimestamp,"
    "IgnoreVersion,recursesubdirs,noregerror,uninsrestartdelete,dontcopy,uninsremovereadonly,"
    "sortfilesbyextension,touch,replacesameversion,noencryption,nocompression,dontverifychecksum,"
    "uninsnosharedfileprompt,createallsubdirs,32bit,64bit";

// A word whose kind depends on what follows it; IdentProc resolves it, so tkKeyOrParameter never
// becomes a token's final kind.
const char *const InnoKeyOrParamWords = "string";

namespace {

const TKeywordTable &InnoKeywordTable()
{
    // A function-local static, so the table is built on the first lookup and shared by every
    // highlighter after that.
    static const TKeywordTable table{{InnoKeyWords, TSynInnoSyn::tkKey},
                                     {InnoParamWords, TSynInnoSyn::tkParameter},
                                     {InnoKeyOrParamWords, TSynInnoSyn::tkKeyOrParameter}};
    return table;
}

// ASCII only: a letter outside A–Z or a–z does not start a word and becomes a one-character
// tkUnknown token.
inline bool IsIdentStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

inline bool IsIdentChar(char16_t c)
{
    return IsIdentStart(c) || (c >= u'0' && c <= u'9');
}

// Unlike IsIdentChar, this rejects '_', so an ISPP token such as "#my_def" stops at the
// underscore.
inline bool IsLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

TSynInnoSyn::TSynInnoSyn()
    : fCommentAttri(QStringLiteral("Comment"), QStringLiteral("Comment"), clGray, clNone, fsItalic),
      fIdentifierAttri(QStringLiteral("Identifier"), QStringLiteral("Identifier")),
      fInvalidAttri(QStringLiteral("IllegalChar"), QStringLiteral("Illegal Char")),
      fKeyAttri(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), clNavy, clNone, fsBold),
      fNumberAttri(QStringLiteral("Number"), QStringLiteral("Number"), clMaroon),
      fSpaceAttri(QStringLiteral("Space"), QStringLiteral("Space")),
      fStringAttri(QStringLiteral("String"), QStringLiteral("String"), clBlue),
      fConstantAttri(QStringLiteral("Directive"), QStringLiteral("Directive"), clTeal, clNone,
                     fsBold | fsItalic),
      fSymbolAttri(QStringLiteral("Symbol"), QStringLiteral("Symbol")),
      fISPPAttri(QStringLiteral("ISPP"), QStringLiteral("Inno Setup Preprocessor"), RGBToColor(0, 128, 255)),
      fCompilerDirectiveAttri(QStringLiteral("CompilerDirective"), QStringLiteral("Compiler Directive"),
                              clGreen),
      fParameterAttri(QStringLiteral("Parameter"), QStringLiteral("Parameter"), clOlive, clNone, fsBold),
      fSectionAttri(QStringLiteral("Section"), QStringLiteral("Section"), clRed, clNone, fsBold)
{
    for (THighlightAttribute *a : {&fCommentAttri, &fIdentifierAttri, &fInvalidAttri, &fKeyAttri,
                                   &fNumberAttri, &fSpaceAttri, &fStringAttri, &fConstantAttri, &fSymbolAttri,
                                   &fISPPAttri, &fCompilerDirectiveAttri, &fParameterAttri, &fSectionAttri})
        AddAttribute(a);
    // The constructor above registers all thirteen attributes; these six are passed on as the
    // defaults.
    SetDefaultAttributes(&fCommentAttri, &fIdentifierAttri, &fKeyAttri, &fStringAttri, &fSpaceAttri, &fSymbolAttri);

    // A kind mapped to nullptr has no attribute; tkNull marks the end of the line, and tkUnknown
    // is drawn like an identifier.
    fKindAttributes[tkComment] = &fCommentAttri;
    fKindAttributes[tkConstant] = &fConstantAttri;
    fKindAttributes[tkIdentifier] = &fIdentifierAttri;
    fKindAttributes[tkKey] = &fKeyAttri;
    fKindAttributes[tkKeyOrParameter] = nullptr;
    fKindAttributes[tkNull] = nullptr;
    fKindAttributes[tkNumber] = &fNumberAttri;
    fKindAttributes[tkParameter] = &fParameterAttri;
    fKindAttributes[tkSection] = &fSectionAttri;
    fKindAttributes[tkSpace] = &fSpaceAttri;
    fKindAttributes[tkString] = &fStringAttri;
    fKindAttributes[tkSymbol] = &fSymbolAttri;
    fKindAttributes[tkUnknown] = &fIdentifierAttri;
    fKindAttributes[tkISPP] = &fISPPAttri;
    fKindAttributes[tkCompilerDirective] = &fCompilerDirectiveAttri;
}

// A negative result from Find means the word is in no list; any other value is used directly as
// the token kind.
TSynInnoSyn::TtkTokenKind TSynInnoSyn::IdentKind(QStringView word)
{
    const int v = InnoKeywordTable().Find(word);
    return v < 0 ? tkIdentifier : TtkTokenKind(v);
}

void TSynInnoSyn::SetLine(QStringView line, int /*range*/)
{
    fLine = line;
    Run = 0;
    Next();
}

void TSynInnoSyn::Next()
{
    // Each token covers [fTokenPos, Run). At the end of the line Run stays put, so further calls
    // keep returning tkNull.
    fTokenPos = Run;
    const qsizetype n = fLine.size();
    if (Run >= n) {
        fTokenID = tkNull;
        return;
    }
    const char16_t *s = fLine.utf16();
    const char16_t c = s[Run];
    switch (c) {
    // CR LF is read as one space token, and a lone CR is also accepted.
    case u'\r':
        fTokenID = tkSpace;
        ++Run;
        if (Run < n && s[Run] == u'\n')
            ++Run;
        return;
    case u'\n':
        fTokenID = tkSpace;
        ++Run;
        return;
    // A doubled quote is an escaped quote: "a""b" is one 6-character token. A string with no
    // closing quote runs to the end of the line.
    case u'"':
        fTokenID = tkString;
        ++Run;
        while (Run < n) {
            if (s[Run] == u'"') {
                if (Run + 1 < n && s[Run + 1] == u'"') {
                    Run += 2;
                    continue;
                }
                ++Run;
                break;
            }
            ++Run;
        }
        return;
    // Only letters and digits follow '#': in "#include \"x\"" the token is "#include", followed by
    // a space token and a string token.
    case u'#':
        fTokenID = tkISPP;
        ++Run;
        while (Run < n && IsLetterOrDigit(s[Run]))
            ++Run;
        return;
    case u'(':
    case u')':
    case u',':
    case u':':
        fTokenID = tkSymbol;
        ++Run;
        return;
    // A lone '}' is one constant character, such as the closing brace left after ConstantProc
    // stopped at an embedded '#'.
    case u'}':
        fTokenID = tkConstant;
        ++Run;
        return;
    case u'/':
        if (Run + 1 < n && s[Run + 1] == u'*') {
            fTokenID = tkComment;
            const qsizetype close = fLine.indexOf(u"*/", Run + 2);
            Run = close < 0 ? n : close + 2;
        } else {
            fTokenID = tkSymbol;
            ++Run;
        }
        return;
    case u';':
        SemiColonProc();
        return;
    // The value after '=' is one string token. It includes the first ';' it reaches but stops just
    // before a '{'. For "DefaultDirName={pf}\x" this token is only "=", so the constant gets a
    // token of its own and the text after it is scanned as ordinary tokens.
    case u'=':
        fTokenID = tkString;
        ++Run;
        while (Run < n) {
            const char16_t d = s[Run];
            if (d == u'{')
                break;
            ++Run;
            if (d == u';')
                break;
        }
        return;
    case u'[':
        // Only a '[' in the first column opens a section header, which runs through the first ']'
        // or to the end of the line.
        if (Run == 0) {
            fTokenID = tkSection;
            const qsizetype close = fLine.indexOf(u']', 1);
            Run = close < 0 ? n : close + 1;
        } else {
            fTokenID = tkUnknown;
            ++Run;
        }
        return;
    case u'{':
        ConstantProc();
        return;
    default:
        break;
    }
    // Any character up to U+0020, apart from the CR and LF handled above, belongs to a run of
    // spaces that forms one token.
    if (c <= u' ') {
        fTokenID = tkSpace;
        ++Run;
        while (Run < n && s[Run] <= u' ')
            ++Run;
    } else if (c >= u'0' && c <= u'9') {
        // Only digits are read, so "1.5" becomes a number, an unknown '.', and another number.
        fTokenID = tkNumber;
        ++Run;
        while (Run < n && s[Run] >= u'0' && s[Run] <= u'9')
            ++Run;
    } else if (IsIdentStart(c)) {
        IdentProc();
    } else {
        fTokenID = tkUnknown;
        ++Run;
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(c) && Run < n && QChar::isLowSurrogate(s[Run]))
            ++Run;
    }
}

void TSynInnoSyn::IdentProc()
{
    const qsizetype n = fLine.size();
    const char16_t *s = fLine.utf16();
    // The first character has already passed IsIdentStart, so the scan starts one character after
    // it.
    qsizetype end = Run + 1;
    while (end < n && IsIdentChar(s[end]))
        ++end;
    TtkTokenKind kind = IdentKind(fLine.sliced(Run, end - Run));
    // After the word, spaces and tabs are skipped. "string :" makes it a key; "string;" or the end
    // of the line makes it a parameter.
    if (kind == tkKeyOrParameter) {
        qsizetype j = end;
        while (j < n && (s[j] == u' ' || s[j] == u'\t'))
            ++j;
        kind = (j < n && s[j] == u':') ? tkKey : tkParameter;
    }
    fTokenID = kind;
    Run = end;
}

void TSynInnoSyn::SemiColonProc()
{
    const char16_t *s = fLine.utf16();
    // A ';' starts a comment that runs to the end of the line when the line begins with '#', or
    // when only characters up to U+0020 come before it. Next has already checked that Run is
    // inside the line, so s[0] exists.
    bool comment = s[0] == u'#';
    if (!comment) {
        comment = true;
        for (qsizetype i = Run - 1; i >= 0; --i) {
            if (s[i] > u' ') {
                comment = false;
                break;
            }
        }
    }
    if (comment) {
        fTokenID = tkComment;
        Run = fLine.size();
    } else {
        // Elsewhere a ';' separates parameters, as in "Source: a; DestDir", and is one tkUnknown
        // character.
        fTokenID = tkUnknown;
        ++Run;
    }
}

void TSynInnoSyn::ConstantProc()
{
    const qsizetype n = fLine.size();
    const char16_t *s = fLine.utf16();
    if (Run + 1 < n && s[Run + 1] == u'{') {
        // "{{" is an escaped brace, not a constant.
        fTokenID = tkUnknown;
        Run += 2;
        return;
    }
    // "{$IFDEF DEBUG}" is a compiler directive; every other brace group is a constant, and both
    // kinds use the same nesting scan.
    fTokenID = (Run + 1 < n && s[Run + 1] == u'$') ? tkCompilerDirective : tkConstant;
    // Nested braces are counted: for "{a{b}}" the level goes 1, 2, 1, 0 and the token covers all
    // six characters. An unclosed group runs to the end of the line.
    int braceLevel = 1;
    qsizetype lastOpenBrace = Run;
    ++Run;
    while (Run < n) {
        const char16_t c = s[Run];
        if (c == u'{') {
            // A '{' right after the last counted '{' undoes that count. In "{a{{b}" the level goes
            // 1, 2, 1, 0 and the token ends at the final '}'.
            if (lastOpenBrace != Run - 1) {
                ++braceLevel;
                lastOpenBrace = Run;
            } else {
                // "{{" inside an embedded constant is an escaped brace.
                --braceLevel;
            }
        } else if (c == u'}') {
            if (--braceLevel <= 0) {
                ++Run;
                return;
            }
        } else if (c == u'#') {
            // A preprocessor reference: the ISPP token starts here.
            return;
        }
        ++Run;
    }
}

QString TSynInnoSyn::GetLanguageName() const
{
    return QStringLiteral("InnoSetupScript");
}

QString TSynInnoSyn::GetFriendlyLanguageName() const
{
    return QStringLiteral("Inno Setup Script");
}

QString TSynInnoSyn::GetDefaultFilter() const
{
    // The text has a description and a pattern, separated by '|'.
    return QStringLiteral("Inno Setup Scripts (*.iss)|*.iss");
}

// CRLF-separated sample lines that cover comments, an ISPP include, a section header, key values,
// constants, entry parameters and compiler directives.
QString TSynInnoSyn::GetSampleSource() const
{
    return QStringLiteral("; Script generated by the Inno Setup Script Wizard.\r\n"
                          "; SEE THE DOCUMENTATION FOR DETAILS ON CREATING INNO SETUP SCRIPT FILES!\r\n"
                          "\r\n"
                          "#include \"MyDefines.iss\"\r\n"
                          "\r\n"
                          "[Setup]\r\n"
                          "AppName=My Program\r\n"
                          "AppVerName=My Program version 1.5\r\n"
                          "DefaultDirName={pf}\\My Program\r\n"
                          "DefaultGroupName=My Program\r\n"
                          "Compression=lzma\r\n"
                          "\r\n"
                          "[Files]\r\n"
                          "Source: Readme.txt; DestDir: {app}; Flags: isreadme\r\n"
                          "{$IFDEF DEBUG}\r\n"
                          "Source: \"MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\r\n"
                          "{$ENDIF}\r\n");
}

// This changes the attribute objects owned by syn, so its colours and styles replace those the
// constructor set. A style of 0 clears the bold and italic given to constants, keys and
// parameters.
void ApplyScriptEditorLook(TSynInnoSyn &syn)
{
    syn.ConstantAttri()->SetForeground(clRed);
    syn.ConstantAttri()->SetStyle(0);
    syn.CommentAttri()->SetForeground(clOlive);
    syn.IdentifierAttri()->SetForeground(clBlack);
    syn.KeyAttri()->SetForeground(clBlue);
    syn.KeyAttri()->SetStyle(0);
    syn.NumberAttri()->SetForeground(clBlack);
    syn.ParameterAttri()->SetForeground(clMaroon);
    syn.ParameterAttri()->SetStyle(0);
    syn.SectionAttri()->SetForeground(clBlack);
    syn.StringAttri()->SetForeground(clNone);
}

} // namespace varnook
