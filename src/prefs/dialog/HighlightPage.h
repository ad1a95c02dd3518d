#pragma once
// A highlighting page of the preferences dialog: the list of a highlighter's elements, the
// colour and font style of the chosen one, and a sample editor that shows every change at once.

#include "script/HighlightAttribute.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QsciScintilla;

namespace varnook {

class TColorList;
class TInnoPreferences;
class TTokenizerLexer;

// The object names of one page's controls.
struct THighlightPageNames
{
    const char *Elements;
    const char *FontColor;
    const char *Bold;
    const char *Italic;
    const char *Underline;
    const char *Sample;
};

class THighlightPage : public QWidget
{
    Q_OBJECT
public:
    // lexer: the sample's lexer, owned by the page from here on; elements: the attributes the
    // list offers, in list order, owned by the lexer's tokenizers.
    THighlightPage(TTokenizerLexer *lexer, QList<THighlightAttribute *> elements,
                   const THighlightPageNames &names, QWidget *parent = nullptr);

    // Fills the element list, selects the first element and puts the sample text into the
    // editor with the preferences' font and tabs.
    void Fill(const QString &sampleText, const TInnoPreferences &prefs, bool pascal);
    // The sample's background and active-line colours.
    void SetEditorColors(TColor background, TColor active);

    void SelectElement(int index);
    THighlightAttribute *SelectedElement() const;

    QListWidget *Elements() const { return m_elements; }
    TColorList *FontColor() const { return m_color; }
    QCheckBox *Bold() const { return m_bold; }
    QCheckBox *Italic() const { return m_italic; }
    QCheckBox *Underline() const { return m_underline; }
    QsciScintilla *Sample() const { return m_sample; }
    TTokenizerLexer *Lexer() const { return m_lexer; }

private:
    void ShowElement();
    void ColorChosen(TColor color);
    void StyleToggled(int bit, bool on);

    TTokenizerLexer *m_lexer;
    QList<THighlightAttribute *> m_attributes;
    QListWidget *m_elements;
    TColorList *m_color;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QsciScintilla *m_sample;
    bool m_showing = false;
};

} // namespace varnook
