#pragma once
// QScintilla lexers over the script tokenizers. The editor asks for styling of a range of lines;
// the lexer tokenizes exactly those lines, starting each from the state carried out of the line
// before (kept per line in the editor's line state), and goes on past the range only while the
// state carried into a following line differs from what it was. Each attribute of the
// tokenizers is one style; style 0 is plain text (line ends).

#include "editor/Qsci.h"
#include "editor/Utf8Line.h"
#include "script/CodeTokenizer.h"
#include "script/InnoTokenizer.h"
#include "script/PascalTokenizer.h"

#include <QColor>
#include <QFont>

#include <utility>
#include <vector>

namespace varnook {

class TTokenizerLexer : public QsciLexerCustom
{
public:
    static constexpr int PlainStyle = 0;

    void styleText(int start, int end) override;

    QString description(int style) const override;
    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;

    // Pushes every style's colours and font to the editor again: after a colour file was
    // loaded, a look applied or the default font or paper changed.
    void RefreshStyles();

    // The style of a tokenizer attribute; -1 when it is not one of this lexer's.
    int StyleOf(const THighlightAttribute *attribute) const;
    // The attribute behind a style; null for plain text and unused styles.
    const THighlightAttribute *AttributeOf(int style) const;

protected:
    explicit TTokenizerLexer(QObject *parent);

    // Gives every attribute of t a style. Call in the constructor, before any styling.
    void AddTokenizer(TSynCustomHighlighter &t);
    // Styles one line (without its line end) that starts in state; returns the state after it.
    virtual int StyleLine(QStringView line, int state) = 0;
    // Runs t over the line from range, writing the styles of its tokens; returns t's range after.
    int RunTokenizer(TSynCustomHighlighter &t, QStringView line, int range);

private:
    void Flush();

    struct TTokenizerStyles
    {
        const TSynCustomHighlighter *Tokenizer = nullptr;
        int FirstIndex = 0; // index of its first attribute among all of the lexer's attributes
        // Token kind -> (attribute, style), filled as kinds turn up; checked against the
        // token's attribute, so a tokenizer may change which attribute a kind has.
        mutable std::vector<std::pair<const THighlightAttribute *, int>> KindCache;
    };

    int StyleForToken(const TTokenizerStyles &block, int kind, const THighlightAttribute *attribute) const;
    const TTokenizerStyles &BlockOf(const TSynCustomHighlighter &t) const;

    std::vector<TTokenizerStyles> m_tokenizers;
    std::vector<const THighlightAttribute *> m_styleAttributes; // by style number
    TUtf8Line m_line;
    std::vector<char> m_styles; // styles of the bytes from the styling position on
    std::size_t m_lineBase = 0; // where the current line's bytes start in m_styles
};

// The script pane's lexer: the Inno tokenizer, and the [code] tokenizer for the lines between a
// "[code]" header and the next section header. Header lines themselves are Inno lines.
class TInnoScriptLexer final : public TTokenizerLexer
{
public:
    explicit TInnoScriptLexer(QObject *parent = nullptr);

    const char *language() const override { return "Inno Setup Script"; }

    TSynInnoSyn &Inno() { return m_inno; }
    const TSynInnoSyn &Inno() const { return m_inno; }
    TSynInnoCodeSyn &Code() { return m_code; }
    const TSynInnoCodeSyn &Code() const { return m_code; }

    // The line state: bit InCodeBit when the next line is inside [code], with the Pascal range
    // carried into it in the low bits.
    static constexpr int InCodeBit = 1 << 8;
    static constexpr int RangeMask = InCodeBit - 1;

protected:
    int StyleLine(QStringView line, int state) override;

private:
    TSynInnoSyn m_inno;
    TSynInnoCodeSyn m_code;
};

// The Pascal Scripting pane's lexer.
class TPascalLexer final : public TTokenizerLexer
{
public:
    explicit TPascalLexer(QObject *parent = nullptr);

    const char *language() const override { return "Pascal"; }

    TSynPasSyn &Pascal() { return m_pascal; }
    const TSynPasSyn &Pascal() const { return m_pascal; }

protected:
    int StyleLine(QStringView line, int state) override;

private:
    TSynPasSyn m_pascal;
};

} // namespace varnook
