#pragma once
// Shared helpers of the editor tests: the application object and reading styles back.

#include "editor/TokenizerLexer.h"

#include "../TestApplication.h"

#include <QApplication>
#include <QString>

#include <ostream>

namespace varnook::test {

inline QApplication &App()
{
    return TestApplication();
}

inline long Sci(const QsciScintilla &pane, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return pane.SendScintilla(msg, w, l);
}

// What QScintilla does before painting: style from where styling stopped up to pos.
inline void StyleTo(QsciScintilla &pane, long pos)
{
    const long from = Sci(pane, QsciScintillaBase::SCI_GETENDSTYLED);
    if (pos > from)
        Sci(pane, QsciScintillaBase::SCI_COLOURISE, (unsigned long)from, pos);
}

inline void StyleAll(QsciScintilla &pane)
{
    StyleTo(pane, Sci(pane, QsciScintillaBase::SCI_GETLENGTH));
}

inline long LineEnd(const QsciScintilla &pane, int line)
{
    return Sci(pane, QsciScintillaBase::SCI_GETLINEENDPOSITION, (unsigned long)line);
}

inline int StyleAt(const QsciScintilla &pane, long bytePos)
{
    return int(Sci(pane, QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)bytePos));
}

// The style at a character (not byte) of a line.
inline int StyleAt(const QsciScintilla &pane, int line, int index)
{
    return StyleAt(pane, pane.positionFromLineIndex(line, index));
}

// "inno/ReservedWord", "code/Comment", "pas/Number", "plain" for style 0: which tokenizer's
// attribute a style stands for, readable in failure messages.
inline QString StyleName(const TTokenizerLexer &lexer, int style)
{
    const THighlightAttribute *a = lexer.AttributeOf(style);
    if (!a)
        return style == TTokenizerLexer::PlainStyle ? QStringLiteral("plain")
                                                    : QStringLiteral("?%1").arg(style);
    auto owns = [a](const TSynCustomHighlighter &t) { return t.Attributes().contains(a); };
    QString owner = QStringLiteral("pas");
    if (auto *script = dynamic_cast<const TInnoScriptLexer *>(&lexer))
        owner = owns(script->Inno()) ? QStringLiteral("inno") : QStringLiteral("code");
    return owner + u'/' + a->StorageName();
}

} // namespace varnook::test

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
