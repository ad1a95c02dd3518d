/*
 * Tokenizes Object Pascal one token per Next call, carrying state across lines in fRange. One set
 * of its bits says which comment or directive is still open, another whether the text is in an asm
 * block, a property declaration or an exports clause. PasNext picks a token by its first character
 * and hands words to IdentProc, numbers to NumberProc and open comments to CommentOrDirectiveProc.
 * Words are looked up in one shared keyword table whose values mark where a word is reserved and
 * which context it starts.
 */
#include "script/PascalTokenizer.h"

#include "script/KeywordTable.h"

namespace varnook {

const char *const PascalKeyWords =
    // reserved words
    "and,array,as,asm,begin,case,class,const,constructor,destructor,dispinterface,div,do,downto,"
    "else,end,except,exports,file,finalization,finally,for,function,goto,if,implementation,in,"
    "inherited,initialization,inline,interface,is,label,library,mod,nil,not,object,of,or,out,packed,"
    "procedure,program,property,raise,record,repeat,resourcestring,set,shl,shr,string,then,"
    "threadvar,to,try,type,unit,until,uses,var,while,with,xor,"
    // directives that are reserved wherever they stand
    "absolute,abstract,assembler,at,automated,cdecl,contains,deprecated,dispid,dynamic,export,"
    "external,far,forward,message,near,on,overload,override,package,pascal,platform,private,"
    "protected,public,published,register,reintroduce,requires,safecall,stdcall,varargs,virtual";

// Words reserved only inside a property declaration.
const char *const PascalPropertyWords =
    "read,write,default,stored,nodefault,index,implements,readonly,writeonly";
// Words reserved only inside an exports clause.
const char *const PascalExportsWords = "name,index,resident";

namespace {

enum : int
{
    // Flag values of the keyword table: kw bits say where a word is reserved, act bits which
    // context it switches to.
    kwAlways = 1,
    kwProperty = 2,
    kwExports = 4,
    actAsm = 8,
    actEnd = 16,
    actProperty = 32,
    actExports = 64,
};

const TKeywordTable &PascalKeywordTable()
{
    // Built once on first use; a local static's initialisation runs once even when threads race.
    static const TKeywordTable table = [] {
        TKeywordTable t;
        // Words with an effect on the context first: the first value of a word wins.
        t.Add("asm", kwAlways | actAsm);
        t.Add("end", kwAlways | actEnd);
        t.Add("property", kwAlways | actProperty);
        t.Add("exports", kwAlways | actExports);
        t.AddList(PascalKeyWords, kwAlways);
        // "index" is in both lists below; added first, it gets both flags instead of only
        // kwProperty from the property list.
        t.Add("index", kwProperty | kwExports);
        t.AddList(PascalPropertyWords, kwProperty);
        t.AddList(PascalExportsWords, kwExports);
        return t;
    }();
    return table;
}

inline bool IsIdentStart(char16_t c)
{
    // Only ASCII letters start a name; other letters become tkUnknown tokens.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

inline bool IsIdentChar(char16_t c)
{
    return IsIdentStart(c) || (c >= u'0' && c <= u'9');
}

inline bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool IsHexDigit(char16_t c)
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

TSynPasSyn::TSynPasSyn()
    : fAsmAttri(QStringLiteral("Assembler"), QStringLiteral("Assembler")),
      fCommentAttri(QStringLiteral("Comment"), QStringLiteral("Comment"), clNone, clNone, fsItalic),
      fDirecAttri(QStringLiteral("Preprocessor"), QStringLiteral("Preprocessor"), clGreen),
      fIdentifierAttri(QStringLiteral("Identifier"), QStringLiteral("Identifier")),
      fKeyAttri(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), clNone, clNone, fsBold),
      fNumberAttri(QStringLiteral("Number"), QStringLiteral("Number")),
      fFloatAttri(QStringLiteral("Float"), QStringLiteral("Float")),
      fHexAttri(QStringLiteral("Hex"), QStringLiteral("Hexadecimal")),
      fSpaceAttri(QStringLiteral("Space"), QStringLiteral("Space")),
      fStringAttri(QStringLiteral("String"), QStringLiteral("String")),
      fCharAttri(QStringLiteral("Char"), QStringLiteral("Character")),
      fSymbolAttri(QStringLiteral("Symbol"), QStringLiteral("Symbol"))
{
    for (THighlightAttribute *a :
         {&fAsmAttri, &fCommentAttri, &fDirecAttri, &fIdentifierAttri, &fKeyAttri, &fNumberAttri,
          &fFloatAttri, &fHexAttri, &fSpaceAttri, &fStringAttri, &fCharAttri, &fSymbolAttri})
        AddAttribute(a);
    SetDefaultAttributes(&fCommentAttri, &fIdentifierAttri, &fKeyAttri, &fStringAttri, &fSpaceAttri,
                         &fSymbolAttri);

    fKindAttributes[tkAsm] = &fAsmAttri;
    fKindAttributes[tkComment] = &fCommentAttri;
    fKindAttributes[tkIdentifier] = &fIdentifierAttri;
    fKindAttributes[tkKey] = &fKeyAttri;
    // The end-of-line kind has no attribute; tkUnknown shares the identifier look.
    fKindAttributes[tkNull] = nullptr;
    fKindAttributes[tkNumber] = &fNumberAttri;
    fKindAttributes[tkSpace] = &fSpaceAttri;
    fKindAttributes[tkString] = &fStringAttri;
    fKindAttributes[tkSymbol] = &fSymbolAttri;
    fKindAttributes[tkUnknown] = &fIdentifierAttri;
    fKindAttributes[tkFloat] = &fFloatAttri;
    fKindAttributes[tkHex] = &fHexAttri;
    fKindAttributes[tkDirec] = &fDirecAttri;
    fKindAttributes[tkChar] = &fCharAttri;
}

bool TSynPasSyn::IsKeyword(QStringView word)
{
    const int v = PascalKeywordTable().Find(word);
    // Only always-reserved words count; property and exports words such as "read" do not.
    return v >= 0 && (v & kwAlways);
}

void TSynPasSyn::SetLine(QStringView line, int range)
{
    fLine = line;
    Run = 0;
    // A range that IsValidPasRange rejects restarts the line outside any comment or context.
    fRange = IsValidPasRange(range) ? range : 0;
    Next();
}

void TSynPasSyn::Next()
{
    PasNext();
}

void TSynPasSyn::PasNext()
{
    fTokenPos = Run;
    const qsizetype n = fLine.size();
    // Past the end the token is an empty tkNull and Run stays put.
    if (Run >= n) {
        fTokenID = tkNull;
        return;
    }
    // A comment or directive left open by an earlier line or token is continued before anything
    // else.
    if (fRange & RangeCommentMask) {
        CommentOrDirectiveProc();
        return;
    }
    const char16_t *s = fLine.utf16();
    const char16_t c = s[Run];
    const char16_t next = Run + 1 < n ? s[Run + 1] : u'\0';
    switch (c) {
    case u'\r':
        fTokenID = tkSpace;
        ++Run;
        if (Run < n && s[Run] == u'\n')
            ++Run;
        return; // spaces stay spaces in asm blocks
    case u'\n':
        fTokenID = tkSpace;
        ++Run;
        return;
    case u'{':
        // The |= keeps the context bits; "{$" opens a directive, any other brace a comment.
        fRange |= next == u'$' ? rsDirective : rsBor;
        ++Run;
        CommentOrDirectiveProc();
        return;
    case u'(':
        if (next == u'*') {
            // "(*$" is a directive; Run skips both opening characters so "(*)" does not close
            // itself.
            fRange |= (Run + 2 < n && s[Run + 2] == u'$') ? rsDirectiveAnsi : rsAnsi;
            Run += 2;
            CommentOrDirectiveProc();
            return;
        }
        fTokenID = tkSymbol;
        // "(." is one two-character symbol.
        Run += next == u'.' ? 2 : 1;
        break;
    case u'/':
        if (next == u'/') {
            fTokenID = tkComment;
            // A line comment takes the rest of the line and, by returning, keeps its kind inside
            // asm.
            Run = n;
            return;
        }
        fTokenID = tkSymbol;
        ++Run;
        break;
    case u'\'':
        fTokenID = tkString;
        ++Run;
        while (Run < n) {
            if (s[Run] == u'\'') {
                // A doubled quote is an escaped quote inside the string; an unclosed string runs
                // to the end of the line.
                if (Run + 1 < n && s[Run + 1] == u'\'') {
                    Run += 2;
                    continue;
                }
                ++Run;
                break;
            }
            ++Run;
        }
        break;
    case u'#':
        fTokenID = tkChar;
        ++Run;
        // #$0D reads hex digits, #13 decimal ones; a bare # is a one-character tkChar token.
        if (Run < n && s[Run] == u'$') {
            ++Run;
            while (Run < n && IsHexDigit(s[Run]))
                ++Run;
        } else {
            while (Run < n && IsDigit(s[Run]))
                ++Run;
        }
        break;
    case u'$':
        fTokenID = tkHex;
        ++Run;
        while (Run < n && IsHexDigit(s[Run]))
            ++Run;
        break;
    case u':':
    case u'>':
        fTokenID = tkSymbol;
        Run += next == u'=' ? 2 : 1; // ":=" and ">="
        break;
    case u'<':
        fTokenID = tkSymbol;
        Run += (next == u'=' || next == u'>') ? 2 : 1;
        break;
    case u'.':
        fTokenID = tkSymbol;
        // "..", and ".)" which pairs with "(.", are two-character symbols.
        Run += (next == u'.' || next == u')') ? 2 : 1;
        break;
    case u';':
        fTokenID = tkSymbol;
        ++Run;
        // A semicolon ends a property declaration or exports clause, but not an asm block.
        if ((fRange & RangeContextMask) == cxProperty || (fRange & RangeContextMask) == cxExports)
            fRange &= ~RangeContextMask;
        break;
    case u'+':
    case u'-':
    case u'*':
    case u'=':
    case u',':
    case u'[':
    case u']':
    case u')':
    case u'^':
    case u'@':
        fTokenID = tkSymbol;
        ++Run;
        break;
    case u'&':
        if (IsIdentStart(next)) {
            // An escaped name ("&begin") is an identifier.
            fTokenID = tkIdentifier;
            Run += 2;
            while (Run < n && IsIdentChar(s[Run]))
                ++Run;
        } else {
            fTokenID = tkUnknown;
            ++Run;
        }
        break;
    default:
        if (c <= u' ') {
            fTokenID = tkSpace;
            ++Run;
            // Every control character counts as space, and returning here keeps spaces tkSpace in
            // asm.
            while (Run < n && s[Run] <= u' ')
                ++Run;
            return;
        }
        if (IsDigit(c)) {
            NumberProc();
        } else if (IsIdentStart(c)) {
            IdentProc();
            return; // IdentProc settles asm tokens itself
        } else {
            fTokenID = tkUnknown;
            ++Run;
            // A surrogate pair is one character.
            if (QChar::isHighSurrogate(c) && Run < n && QChar::isLowSurrogate(s[Run]))
                ++Run;
        }
        break;
    }
    // Inside asm every token that breaks out of the switch, symbols, numbers and strings included,
    // becomes tkAsm; comments and spaces returned earlier.
    if ((fRange & RangeContextMask) == cxAsm)
        fTokenID = tkAsm;
}

void TSynPasSyn::CommentOrDirectiveProc()
{
    const int comment = fRange & RangeCommentMask;
    const bool brace = comment == rsBor || comment == rsDirective;
    fTokenID = (comment == rsDirective || comment == rsDirectiveAnsi) ? tkDirec : tkComment;
    // The search starts after the opener. Example: "{ a } x" opens at 0, Run is 1, '}' is found at
    // 4 and the token ends at 5.
    const qsizetype close = brace ? fLine.indexOf(u'}', Run) : fLine.indexOf(u"*)", Run);
    // Unclosed, the token takes the rest of the line and the comment bits stay set, so the next
    // line continues it.
    if (close < 0) {
        Run = fLine.size();
    } else {
        Run = close + (brace ? 1 : 2);
        fRange &= ~RangeCommentMask;
    }
}

void TSynPasSyn::IdentProc()
{
    const qsizetype n = fLine.size();
    const char16_t *s = fLine.utf16();
    qsizetype end = Run + 1;
    while (end < n && IsIdentChar(s[end]))
        ++end;
    const int v = PascalKeywordTable().Find(fLine.sliced(Run, end - Run));
    Run = end;
    const int context = fRange & RangeContextMask;
    // In asm only "end" is recognised; it leaves asm as a key, and every other word, keywords
    // included, is tkAsm.
    if (context == cxAsm) {
        if (v >= 0 && (v & actEnd)) {
            fTokenID = tkKey;
            fRange &= ~RangeContextMask;
        } else {
            fTokenID = tkAsm;
        }
        return;
    }
    if (v < 0) {
        fTokenID = tkIdentifier;
        return;
    }
    if (v & kwAlways) {
        fTokenID = tkKey;
        // A starting word replaces any current context; other always-reserved words, "end" among
        // them, leave it unchanged.
        if (v & actAsm)
            fRange = (fRange & ~RangeContextMask) | cxAsm;
        else if (v & actProperty)
            fRange = (fRange & ~RangeContextMask) | cxProperty;
        else if (v & actExports)
            fRange = (fRange & ~RangeContextMask) | cxExports;
        return;
    }
    // Example: in "property Count: Integer read FCount;" the word property sets cxProperty, so
    // read is a key until the semicolon; outside it read is an identifier.
    const bool reserved =
        ((v & kwProperty) && context == cxProperty) || ((v & kwExports) && context == cxExports);
    fTokenID = reserved ? tkKey : tkIdentifier;
}

void TSynPasSyn::NumberProc()
{
    const qsizetype n = fLine.size();
    const char16_t *s = fLine.utf16();
    fTokenID = tkNumber;
    ++Run;
    while (Run < n && IsDigit(s[Run]))
        ++Run;
    // A fraction needs a digit after the point, so "1..9" stays a range.
    if (Run + 1 < n && s[Run] == u'.' && IsDigit(s[Run + 1])) {
        fTokenID = tkFloat;
        Run += 2;
        while (Run < n && IsDigit(s[Run]))
            ++Run;
    }
    // An exponent needs a digit after the e and optional sign; "1e" stays number 1 followed by the
    // identifier e. Example: "3.5e2" is one tkFloat token of 5 characters.
    if (Run < n && (s[Run] == u'e' || s[Run] == u'E')) {
        qsizetype j = Run + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < n && IsDigit(s[j])) {
            fTokenID = tkFloat;
            Run = j + 1;
            while (Run < n && IsDigit(s[Run]))
                ++Run;
        }
    }
}

QString TSynPasSyn::GetLanguageName() const
{
    return QStringLiteral("ObjectPascal");
}

QString TSynPasSyn::GetFriendlyLanguageName() const
{
    return QStringLiteral("Object Pascal");
}

QString TSynPasSyn::GetDefaultFilter() const
{
    // Description and patterns separated by '|'.
    return QStringLiteral("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc");
}

QString TSynPasSyn::GetSampleSource() const
{
    // The sample shows each kind of token: comments, a directive, keys, strings, a character code,
    // hex and a float.
    return QStringLiteral("{ Syntax highlighting }\r\n"
                          "function CheckVersion(const Value: Integer): Boolean;\r\n"
                          "var\r\n"
                          "  S: String;\r\n"
                          "begin\r\n"
                          "  (* build the message *)\r\n"
                          "  S := 'Version ' + IntToStr(Value) + #13#10;\r\n"
                          "  Result := (Value > $10) and (Value < 3.5e2); // check\r\n"
                          "  {$IFDEF DEBUG} Log(S); {$ENDIF}\r\n"
                          "end;\r\n");
}

void ApplyPascalPaneLook(TSynPasSyn &syn)
{
    syn.CommentAttri()->SetForeground(clGreen);
    // Clears the italic set by the constructor while keeping any other style bits.
    syn.CommentAttri()->SetStyle(syn.CommentAttri()->Style() & ~fsItalic);
    syn.DirecAttri()->SetForeground(RGBToColor(0, 128, 255));
    syn.KeyAttri()->SetForeground(clRed);
    SetNumberAndStringColors(syn, clBlue, clFuchsia);
}

void SetNumberAndStringColors(TSynPasSyn &syn, TColor numbers, TColor strings)
{
    // Float and hex numbers share the number colour, and character codes such as #13 share the
    // string colour.
    syn.NumberAttri()->SetForeground(numbers);
    syn.FloatAttri()->SetForeground(numbers);
    syn.HexAttri()->SetForeground(numbers);
    syn.StringAttri()->SetForeground(strings);
    syn.CharAttri()->SetForeground(strings);
}

} // namespace varnook
