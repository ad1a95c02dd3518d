/*
 * Styles the editor's text line by line with the script tokenizers. When the editor asks for a
 * byte range, styleText starts at the beginning of the line that holds the range's start. It reads
 * each line's bytes and decodes them into UTF-16 through m_line. The subclass's StyleLine then
 * runs one or more tokenizers over the line, and RunTokenizer writes each token's style over that
 * token's bytes in m_styles. The state each line returns is stored as the editor's line state and
 * seeds the next line. AddTokenizer numbers the styles, and color, paper, font and description
 * look up the attribute behind a style number.
 */
#include "editor/TokenizerLexer.h"

#include "editor/EditorColors.h"
#include "script/SectionScheme.h"

#include <algorithm>
#include <cstring>

namespace varnook {

namespace {

using Sci = QsciScintillaBase;

// Styles 32 to 39 are Scintilla's own (default, line numbers, braces ...).
int StyleNumber(int attributeIndex)
{
    // Index 0 becomes style 1, since style 0 is plain text. Numbers from STYLE_DEFAULT on are
    // moved past the predefined block. For example, index 30 gives style 31, while index 31 gives
    // n = 32 and so style 40.
    const int n = attributeIndex + 1;
    return n < Sci::STYLE_DEFAULT ? n : n + (Sci::STYLE_LASTPREDEFINED - Sci::STYLE_DEFAULT + 1);
}

// The buffer is only checked after a whole line is added, so one long line can push a chunk past
// this size.
constexpr std::size_t FlushBytes = 1 << 16;

} // namespace

TTokenizerLexer::TTokenizerLexer(QObject *parent) : QsciLexerCustom(parent)
{
    // Slot 0 holds no attribute, so AttributeOf(PlainStyle) returns null and the editor's default
    // look applies.
    m_styleAttributes.push_back(nullptr); // PlainStyle
}

void TTokenizerLexer::AddTokenizer(TSynCustomHighlighter &t)
{
    TTokenizerStyles block;
    block.Tokenizer = &t;
    // Blocks are laid end to end in registration order. For example, a first tokenizer with 10
    // attributes takes indices 0 to 9 (styles 1 to 10), and the next one starts at index 10. This
    // relies on a tokenizer's AttrCount not changing after it is added.
    block.FirstIndex = int(m_tokenizers.empty()
                               ? 0
                               : m_tokenizers.back().FirstIndex + m_tokenizers.back().Tokenizer->AttrCount());
    for (int i = 0; i < t.AttrCount(); ++i) {
        const auto style = std::size_t(StyleNumber(block.FirstIndex + i));
        Q_ASSERT(style <= std::size_t(Sci::STYLE_MAX));
        if (m_styleAttributes.size() <= style)
            m_styleAttributes.resize(style + 1, nullptr);
        m_styleAttributes[style] = t.Attribute(i);
    }
    m_tokenizers.push_back(std::move(block));
}

const TTokenizerLexer::TTokenizerStyles &TTokenizerLexer::BlockOf(const TSynCustomHighlighter &t) const
{
    for (const TTokenizerStyles &b : m_tokenizers)
        if (b.Tokenizer == &t)
            return b;
    // An unregistered tokenizer falls back to the first block outside debug builds; that needs at
    // least one AddTokenizer call first.
    Q_ASSERT(false && "tokenizer not registered");
    return m_tokenizers.front();
}

int TTokenizerLexer::StyleForToken(const TTokenizerStyles &block, int kind,
                                   const THighlightAttribute *attribute) const
{
    if (!attribute)
        return PlainStyle;
    // Kinds outside 0 to 255 are searched for on every token, which keeps the cache at no more
    // than 256 entries.
    const bool cacheable = kind >= 0 && kind < 256;
    // A hit needs the very same attribute pointer, so a kind that now maps to another attribute is
    // looked up again.
    if (cacheable && std::size_t(kind) < block.KindCache.size() &&
        block.KindCache[std::size_t(kind)].first == attribute)
        return block.KindCache[std::size_t(kind)].second;
    const QList<THighlightAttribute *> &attributes = block.Tokenizer->Attributes();
    const auto it = std::find(attributes.begin(), attributes.end(), attribute);
    const int style =
        it == attributes.end() ? PlainStyle : StyleNumber(block.FirstIndex + int(it - attributes.begin()));
    if (cacheable) {
        if (block.KindCache.size() <= std::size_t(kind))
            block.KindCache.resize(std::size_t(kind) + 1, {nullptr, PlainStyle});
        block.KindCache[std::size_t(kind)] = {attribute, style};
    }
    return style;
}

int TTokenizerLexer::StyleOf(const THighlightAttribute *attribute) const
{
    if (!attribute)
        return -1;
    // This is a linear search over all styles, and it returns the lowest style that carries the
    // attribute.
    const auto it = std::find(m_styleAttributes.begin(), m_styleAttributes.end(), attribute);
    return it == m_styleAttributes.end() ? -1 : int(it - m_styleAttributes.begin());
}

const THighlightAttribute *TTokenizerLexer::AttributeOf(int style) const
{
    return style >= 0 && std::size_t(style) < m_styleAttributes.size() ? m_styleAttributes[std::size_t(style)]
                                                                       : nullptr;
}

void TTokenizerLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    const long lineCount = ed->SendScintilla(Sci::SCI_GETLINECOUNT);
    // The range is clamped into the document, and end is kept at or after start.
    start = int(std::clamp<long>(start, 0, length));
    end = int(std::clamp<long>(end, start, length));
    long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)start);
    // Uses the line of the last byte in the range; an empty range uses the line of start.
    const long lastLine =
        ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)(end > start ? end - 1 : start));
    const bool utf8 = ed->SendScintilla(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8;

    // The first line starts in state 0; any other line starts from the state stored on the line
    // before it.
    int state = line > 0 ? int(ed->SendScintilla(Sci::SCI_GETLINESTATE, (unsigned long)(line - 1))) : 0;
    long pos = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    // Styling restarts at the line's start rather than at start, because tokenizers only work on
    // whole lines.
    startStyling(int(pos));
    m_styles.clear();
    for (; line < lineCount; ++line) {
        const long lineEnd = ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)line);
        // next is where the following line begins, so the span up to it includes the line-end
        // bytes. The last line runs to the end of the document.
        const long next = line + 1 < lineCount
                              ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)(line + 1))
                              : length;
        const long textLength = lineEnd - pos;
        // An empty line needs no range pointer and is decoded from an empty string.
        const char *bytes = "";
        if (textLength > 0)
            bytes = reinterpret_cast<const char *>(
                ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, (unsigned long)pos, textLength));
        m_line.Assign(bytes, int(textLength), utf8);
        m_lineBase = m_styles.size();
        // Every byte of the line, line end included, starts as PlainStyle. The line-end bytes keep
        // that style because tokens never reach them.
        m_styles.resize(m_lineBase + std::size_t(next - pos), char(PlainStyle));

        const int after = StyleLine(m_line.Text(), state);
        const int before = int(ed->SendScintilla(Sci::SCI_GETLINESTATE, (unsigned long)line));
        // The line state is only written back when it changed, which also drives the stop test
        // below.
        if (before != after)
            ed->SendScintilla(Sci::SCI_SETLINESTATE, (unsigned long)line, long(after));
        state = after;
        pos = next;
        // Flushing only between lines keeps each chunk made of whole lines and resets m_lineBase
        // for the next line.
        if (m_styles.size() >= FlushBytes)
            Flush();
        // Past the asked range only while the next line would start in another state.
        if (line >= lastLine && before == after)
            break;
    }
    // Sends whatever is left, including a last line reached at the end of the document.
    Flush();
}

void TTokenizerLexer::Flush()
{
    if (!m_styles.empty() && editor())
        editor()->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(m_styles.size()), m_styles.data());
    m_styles.clear();
    m_lineBase = 0;
}

int TTokenizerLexer::RunTokenizer(TSynCustomHighlighter &t, QStringView line, int range)
{
    const TTokenizerStyles &block = BlockOf(t);
    // The pointer stays valid while RunTokenizer runs, because m_styles is resized only in
    // styleText, before StyleLine is called.
    char *styles = m_styles.data() + m_lineBase;
    const int n = int(line.size());
    t.SetLine(line, range);
    // Tokens are never empty, so a line has at most n of them; the bound guards against a
    // tokenizer that breaks the rule.
    for (int guard = n; !t.GetEol() && guard > 0; t.Next(), --guard) {
        const int p = t.GetTokenPos();
        const int len = int(t.GetToken().size());
        // Stops at the first token that lies outside the line, leaving the rest of the line plain.
        if (p < 0 || len <= 0 || p + len > n)
            break;
        const int style = StyleForToken(block, t.GetTokenKind(), t.GetTokenAttribute());
        const int from = m_line.ByteOffset(p);
        // Maps UTF-16 positions to bytes. For example, a one-unit token "é" at position 0 covers
        // bytes 0 to 2 in UTF-8.
        const int to = m_line.ByteOffset(p + len);
        std::memset(styles + from, style, std::size_t(to - from));
    }
    // Returns the tokenizer's range even when the loop stopped early.
    return t.GetRange();
}

QString TTokenizerLexer::description(int style) const
{
    if (style == PlainStyle)
        return QStringLiteral("Default");
    const THighlightAttribute *a = AttributeOf(style);
    return a ? a->DisplayName() : QString();
}

QColor TTokenizerLexer::color(int style) const
{
    const THighlightAttribute *a = AttributeOf(style);
    // ToQColor falls back to the editor's default when the attribute's colour gives none.
    return a ? ToQColor(a->Foreground(), defaultColor(style)) : defaultColor(style);
}

QColor TTokenizerLexer::paper(int style) const
{
    const THighlightAttribute *a = AttributeOf(style);
    return a ? ToQColor(a->Background(), defaultPaper(style)) : defaultPaper(style);
}

QFont TTokenizerLexer::font(int style) const
{
    QFont f = defaultFont(style);
    // Only the four flags come from the attribute; family and size stay those of the default font.
    if (const THighlightAttribute *a = AttributeOf(style)) {
        f.setBold(a->Bold());
        f.setItalic(a->Italic());
        f.setUnderline(a->Underline());
        f.setStrikeOut(a->StrikeOut());
    }
    return f;
}

void TTokenizerLexer::RefreshStyles()
{
    auto push = [this](int style) {
        Q_EMIT colorChanged(color(style), style);
        Q_EMIT paperChanged(paper(style), style);
        Q_EMIT fontChanged(font(style), style);
    };
    // STYLE_DEFAULT goes first, then plain style 0, then every style that has an attribute. The
    // null gap styles are skipped.
    push(Sci::STYLE_DEFAULT);
    for (std::size_t style = 0; style < m_styleAttributes.size(); ++style)
        if (style == PlainStyle || m_styleAttributes[style])
            push(int(style));
}

// --- TInnoScriptLexer ---------------------------------------------------------------------------

TInnoScriptLexer::TInnoScriptLexer(QObject *parent) : TTokenizerLexer(parent)
{
    // The looks are applied before registration, and the Inno tokenizer is registered first, so
    // its attributes take the lower style numbers.
    ApplyScriptEditorLook(m_inno);
    ApplyScriptEditorLook(m_code);
    AddTokenizer(m_inno);
    AddTokenizer(m_code);
}

int TInnoScriptLexer::StyleLine(QStringView line, int state)
{
    bool inCode = state & InCodeBit;
    // The carried range means something only inside [code]; outside it every line starts the Inno
    // tokenizer from 0.
    int range = inCode ? state & RangeMask : 0;
    const TSectionHeaderKind header = ClassifySectionHeader(line);
    if (header != TSectionHeaderKind::None) {
        // Headers show as Inno lines. A repeated "[code]" inside the section keeps an open
        // comment open, as the compiler joins the parts into one text.
        RunTokenizer(m_inno, line, 0);
        // Entering [code] from outside starts the code tokenizer from range 0.
        if (!inCode)
            range = 0;
        inCode = InCodeSchemeAfterLine(inCode, line);
    } else if (inCode) {
        // Only this branch carries a range from line to line.
        range = RunTokenizer(m_code, line, range);
    } else {
        RunTokenizer(m_inno, line, 0);
    }
    // For example, a line ending inside [code] with range 3 gives 256 | 3 = 259. Any line outside
    // [code] gives 0, and ranges above 255 are cut to their low 8 bits.
    return inCode ? InCodeBit | (range & RangeMask) : 0;
}

// --- TPascalLexer -------------------------------------------------------------------------------

TPascalLexer::TPascalLexer(QObject *parent) : TTokenizerLexer(parent)
{
    ApplyPascalPaneLook(m_pascal);
    AddTokenizer(m_pascal);
}

int TPascalLexer::StyleLine(QStringView line, int state)
{
    // For this lexer the line state is simply the Pascal tokenizer's range.
    return RunTokenizer(m_pascal, line, state);
}

} // namespace varnook
