#pragma once
// The common interface of the syntax tokenizers. Plain C++ over Qt Core: the editor adapter, the
// preferences dialog and the tests use it without any widget.
//
// Tokenizing, one line at a time:
//
//     hl.SetLine(line, rangeCarriedFromThePreviousLine); // reads the first token
//     for (; !hl.GetEol(); hl.Next())
//         use(hl.GetTokenPos(), hl.GetToken(), hl.GetTokenKind(), hl.GetTokenAttribute());
//     int carry = hl.GetRange(); // the state to hand to SetLine of the next line
//
// Token rule: while GetEol() is false the current token is not empty, starts where the previous
// one ended (the first at 0) and the tokens of a line cover it exactly; the end of the line is
// not a token of its own (GetEol() turns true there; an empty line has no token). GetToken()
// is a view into the line handed to SetLine, which the caller keeps alive while tokenizing.
// The range is a small integer; 0 is the state at the start of a script and IsValidRange tells
// the states a tokenizer can hand out. Restyling a line needs only that line and its carried
// range: the following lines need restyling only while the range after the line changes.
//
// Attributes: every tokenizer owns a fixed set of attributes, enumerable in storage-name order
// (AttrCount, Attribute), and loads and saves them to the colour file.

#include "script/HighlightAttribute.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace varnook {

class TIniFile;

// The editor's generic attribute requests (GetDefaultAttribute).
enum TSynDefaultAttribute : int
{
    SYN_ATTR_COMMENT = 0,
    SYN_ATTR_IDENTIFIER = 1,
    SYN_ATTR_KEYWORD = 2,
    SYN_ATTR_STRING = 3,
    SYN_ATTR_WHITESPACE = 4,
    SYN_ATTR_SYMBOL = 5,
};

class TSynCustomHighlighter
{
public:
    TSynCustomHighlighter() = default;
    virtual ~TSynCustomHighlighter() = default;
    TSynCustomHighlighter(const TSynCustomHighlighter &) = delete;
    TSynCustomHighlighter &operator=(const TSynCustomHighlighter &) = delete;

    // --- Tokenizing -------------------------------------------------------------------------
    // Starts a line with the range carried from the previous line (an invalid range counts as
    // 0) and reads its first token.
    virtual void SetLine(QStringView line, int range) = 0;
    virtual void Next() = 0;
    virtual bool GetEol() const = 0;
    virtual int GetTokenPos() const = 0;
    virtual QStringView GetToken() const = 0;
    virtual int GetTokenKind() const = 0;
    // The attribute of the current token; null at the end of the line.
    virtual const THighlightAttribute *GetTokenAttribute() const = 0;
    // The range after the tokens read so far; after the last token, the range to carry into
    // the next line.
    virtual int GetRange() const { return 0; }
    virtual bool IsValidRange(int range) const { return range == 0; }

    // --- Description --------------------------------------------------------------------------
    // SYN_ATTR_* index to attribute; null for "anything else".
    THighlightAttribute *GetDefaultAttribute(int index) const;
    virtual QString GetLanguageName() const = 0;
    virtual QString GetFriendlyLanguageName() const = 0;
    virtual QString GetDefaultFilter() const { return {}; }
    virtual QString GetSampleSource() const { return {}; }

    // --- Attributes ---------------------------------------------------------------------------
    // In storage-name order (ignoring case), as the editor component keeps them.
    int AttrCount() const { return int(fAttributes.size()); }
    THighlightAttribute *Attribute(int index) const { return fAttributes.at(index); }
    const QList<THighlightAttribute *> &Attributes() const { return fAttributes; }
    THighlightAttribute *FindAttribute(QStringView storageName) const;
    void ResetAttributesToDefaults();

    // The colour file: one section per attribute, named by its storage name, with the
    // integer keys "Background", "Foreground" and "Style" (1 bold, 2 italic, 4 underline,
    // 8 strike-out). Loading changes only the keys present; a missing, unreadable or broken
    // file changes nothing that is not a valid key. LoadFromFile is false when the file cannot
    // be read. Saving writes every key of every attribute and keeps the file's other lines.
    bool LoadFromFile(const QString &fileName);
    bool SaveToFile(const QString &fileName, QString *errorString = nullptr) const;
    void LoadFromIni(const TIniFile &ini);
    void SaveToIni(TIniFile &ini) const;

protected:
    // Registers an attribute the derived class owns; it keeps the list in storage-name order.
    void AddAttribute(THighlightAttribute *attribute);
    // The attributes that answer the editor's generic requests, in SYN_ATTR_* order.
    void SetDefaultAttributes(THighlightAttribute *comment, THighlightAttribute *identifier,
                              THighlightAttribute *keyword, THighlightAttribute *string,
                              THighlightAttribute *whitespace, THighlightAttribute *symbol);

private:
    QList<THighlightAttribute *> fAttributes;
    THighlightAttribute *fDefaultAttributes[SYN_ATTR_SYMBOL + 1] = {};
};

} // namespace varnook
