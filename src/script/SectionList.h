#pragma once
// The entries of one section, each parsed from one script line and linked to it. The list keeps
// no text of its own: a changed entry rewrites its line in the script at once.

#include "script/CommonSectionItems.h"
#include "script/ScriptLines.h"
#include "script/TextHelpers.h"

#include <memory>
#include <optional>
#include <vector>

namespace varnook {

using TItemPtr = std::unique_ptr<TInnoSectionListItem>;

class TInnoSectionList
{
public:
    explicit TInnoSectionList(TScriptLines *AScript) : m_script(AScript) {}
    virtual ~TInnoSectionList();
    TInnoSectionList(const TInnoSectionList &) = delete;
    TInnoSectionList &operator=(const TInnoSectionList &) = delete;

    virtual TItemPtr CreateItem() const = 0;
    virtual QString GetSectionHeader() const = 0;
    virtual void ParseItems(const TNumberedLines &ALines);

    int Count() const
    {
        EnsureParsed();
        return int(m_items.size());
    }
    TInnoSectionListItem *Items(int i) const
    {
        EnsureParsed();
        return m_items.at(size_t(i)).get();
    }
    int IndexOf(const TInnoSectionListItem *AItem) const;
    int StartLine() const
    {
        EnsureParsed();
        return m_startLine;
    }
    TScriptLines *Script() const { return m_script; }

    // Drops the entries (their line links first) and parses the section again. The parse itself
    // waits until the entries are first asked for, so that loading a script costs no parsing of
    // sections nobody looks at; it reads the text as it is then.
    void Refresh();
    void Clear();
    int SectionStrings(QStringView ASection, TNumberedLines &AStrings) const;
    TInnoSectionListItem *AddItem(int ALine);
    // A fresh entry of the list's class for the caller to fill and hand to the document.
    TItemPtr NewItem() const { return CreateItem(); }
    void ItemChanged(TInnoSectionListItem *Sender);
    void MoveItemDown(TInnoSectionListItem *AItem);
    // Exchanges the entries at two positions of the list; the script text is not touched.
    void ExchangeItems(int i, int j);
    void Assign(std::vector<TItemPtr> AItems);

    bool IsCommonProperty(QStringView AName) const;
    QString GetCommonValue(QStringView AName) const;
    void SetCommonValue(QStringView AName, const QString &AValue);
    void SetIfCommonProperty(QStringView AName, const QString &AValue);
    void PopulateStrings(QStringList &AStrings, QStringView AName, bool AUnique,
                         Qt::CaseSensitivity ACase = Qt::CaseInsensitive) const;

protected:
    virtual bool AcceptsLine(QStringView ALine) const = 0;
    void Adopt(TInnoSectionListItem *AItem);

private:
    bool IsUpToDate() const;
    bool SectionPresent() const;
    void EnsureParsed() const
    {
        if (m_parsePending)
            const_cast<TInnoSectionList *>(this)->Parse();
    }
    void Parse();

    TScriptLines *m_script;
    std::vector<TItemPtr> m_items;
    int m_startLine = -1;
    bool m_parsePending = false;
    // The text generation the entries were parsed from; unset when entries may differ from it.
    std::optional<quint64> m_parsedGeneration;
};

class TInnoCommonSectionList : public TInnoSectionList
{
public:
    using TInnoSectionList::TInnoSectionList;
    TInnoCommonSectionItem *Items(int i) const
    {
        return static_cast<TInnoCommonSectionItem *>(TInnoSectionList::Items(i));
    }

    bool IsCommonDelimitedProperty(QStringView AName, QStringView AValue, QStringView ADelimiter) const;
    TInnoPropertyState CommonDelimitedPropertyState(QStringView AName, QStringView AValue,
                                                    QStringView ADelimiter) const;
    void AddDelimitedProperty(QStringView AName, const QString &AValue, QStringView ADelimiter);
    void RemoveDelimitedProperty(QStringView AName, QStringView AValue, QStringView ADelimiter);
    void SetDelimitedPoperty(QStringView AName, const QString &AValue, QStringView ADelimiter,
                             TInnoPropertyState AState);
};

class TInnoCommonSectionComponentList : public TInnoCommonSectionList
{
public:
    using TInnoCommonSectionList::TInnoCommonSectionList;
};

class TInnoCommonSectionComponentTaskList : public TInnoCommonSectionComponentList
{
public:
    using TInnoCommonSectionComponentList::TInnoCommonSectionComponentList;
};

// Gives a concrete list its entry class: creation, header, line test and typed access.
template <class Base, class Item, bool (*Test)(QStringView)> class TTypedSectionList : public Base
{
public:
    using Base::Base;
    using ItemType = Item;
    TItemPtr CreateItem() const override { return std::make_unique<Item>(); }
    QString GetSectionHeader() const override { return Item::SectionHeader(); }
    Item *Items(int i) const { return static_cast<Item *>(TInnoSectionList::Items(i)); }

protected:
    bool AcceptsLine(QStringView ALine) const override { return Test(ALine); }
};

} // namespace varnook
