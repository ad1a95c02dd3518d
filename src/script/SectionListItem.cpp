#include "script/SectionListItem.h"

#include "script/TextHelpers.h"
#include "script/TextUtils.h"

#include <array>

namespace varnook {

namespace {

constexpr std::array<QStringView, kParamNameCount + 1> kParamNames = {
    u"",               u"Source",         u"DestDir",      u"Flags",        u"MinVersion",
    u"OnlyBelowVersion", u"BeforeInstall", u"AfterInstall", u"Check",        u"Components",
    u"Tasks",          u"Languages",      u"Name",         u"MessagesFile", u"LicenseFile",
    u"InfoBeforeFile", u"InfoAfterFile",  u"Description",  u"ExtraDiskSpaceRequired", u"Types",
    u"GroupDescription", u"Parameters",   u"WorkingDir",   u"IconFilename", u"IconIndex",
    u"Comment",        u"HotKey",         u"Filename",     u"Section",      u"Key",
    u"String",         u"Attribs",        u"Root",         u"SubKey",       u"ValueType",
    u"ValueName",      u"ValueData",      u"Permissions",  u"Type",         u"StatusMsg",
    u"RunOnceId",      u"Verb",           u"Encryption",   u"DestName"};

bool HasOpenQuote(QStringView s)
{
    bool open = false;
    for (QChar c : s)
        if (c == u'"')
            open = !open;
    return open;
}

// Whether a plain value must be quoted to be read back as it is.
bool NeedsQuotes(QStringView AValue)
{
    // The compiler ends an unquoted value at ";" and trims blanks and control characters off its
    // ends, and a value that starts with a quote is read as a quoted one; a quote anywhere else
    // would be read back by this program as the end of a quoted value. Every such value is quoted.
    if (AValue.isEmpty())
        return false;
    if (AValue.front() <= u' ' || AValue.back() <= u' ')
        return true;
    for (const QChar c : AValue)
        if (c == u';' || c == u'"' || c == u' ')
            return true;
    return false;
}

} // namespace

QStringView ParamNames(int index)
{
    return (index >= 1 && index <= kParamNameCount) ? kParamNames[size_t(index)] : QStringView();
}

int TInnoSectionListItem::IndexOfName(QStringView name) const
{
    for (qsizetype i = 0; i < m_params.size(); ++i)
        if (SameText(NameOf(m_params[i]), name))
            return int(i);
    return -1;
}

QString TInnoSectionListItem::ParamNameAt(int i) const
{
    return NameOf(m_params.at(i)).toString();
}

QString TInnoSectionListItem::ParamValueAt(int i) const
{
    return ValueOf(m_params.at(i)).toString();
}

QStringView TInnoSectionListItem::ParamView(QStringView AName) const
{
    const int i = IndexOfName(AName);
    return i < 0 ? QStringView() : ValueOf(m_params[i]);
}

QString TInnoSectionListItem::ParamText(QStringView AName) const
{
    return ParamView(AName).toString();
}

void TInnoSectionListItem::SetAsText(const QString &text)
{
    m_text = text;
    m_params.clear();
    const QStringView t(m_text);
    const qsizetype n = t.size();
    bool inQuotes = false;
    qsizetype start = 0;
    auto takePiece = [&](qsizetype end) {
        const QStringView piece = t.mid(start, end - start);
        if (TrimView(piece).isEmpty())
            return; // nothing between two separators
        const qsizetype colon = piece.indexOf(u':');
        const QStringView name = TrimView(colon < 0 ? piece : piece.left(colon));
        const QStringView value = colon < 0 ? QStringView() : TrimView(piece.mid(colon + 1));
        const int i = IndexOfName(name);
        if (value.isEmpty()) {
            if (i >= 0)
                m_params.remove(i);
            return;
        }
        const Span span{int(name.data() - t.data()), int(name.size()), int(value.data() - t.data()),
                        int(value.size())};
        if (i >= 0)
            m_params[i] = span;
        else
            m_params.append(span);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if ((c == u';' && !inQuotes) || c == u'\r' || c == u'\n') {
            takePiece(i);
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        takePiece(n);
}

QString TInnoSectionListItem::AsText() const
{
    QString text;
    // A value that leaves a quote open swallows everything after it when the line is read back,
    // so such a value (which only a malformed line can give) is written last.
    for (const bool openQuote : {false, true}) {
        for (const Span &s : m_params) {
            const QStringView value = TrimView(ValueOf(s));
            if (value.isEmpty() || (HasOpenQuote(NameOf(s)) != HasOpenQuote(value)) != openQuote)
                continue;
            text += TrimView(NameOf(s));
            text += QLatin1String(": ");
            text += value;
            text += QLatin1String("; ");
        }
    }
    // The closing separator would be read back as part of an open value; leaving it off keeps
    // the line stable.
    if (HasOpenQuote(text))
        text.chop(2);
    return text;
}

void TInnoSectionListItem::AssignParam(QStringView AName, QStringView AWrittenValue)
{
    const int at = IndexOfName(AName);
    if (AWrittenValue.isEmpty() && at < 0)
        return;
    // Rebuild the text as "name value name value ..." so every span points into one string.
    QString text;
    QVarLengthArray<Span, 4> params;
    auto add = [&](QStringView name, QStringView value) {
        Span s{int(text.size()), int(name.size()), 0, int(value.size())};
        text += name;
        s.ValueStart = int(text.size());
        text += value;
        params.append(s);
    };
    for (qsizetype i = 0; i < m_params.size(); ++i) {
        if (int(i) != at)
            add(NameOf(m_params[i]), ValueOf(m_params[i]));
        else if (!AWrittenValue.isEmpty())
            add(AName, AWrittenValue);
    }
    if (at < 0)
        add(AName, AWrittenValue);
    m_text = std::move(text);
    m_params = params;
}

void TInnoSectionListItem::SetParam(QStringView AName, const QString &AValue)
{
    // A line break would split the entry line in two; a value cannot hold one.
    QString written = AValue;
    written.replace(QLatin1String("\r\n"), QLatin1String(" "));
    written.replace(u'\r', u' ');
    written.replace(u'\n', u' ');
    if (NeedsQuotes(written))
        written = QuotedParamValue(written);
    if (written == ParamView(AName))
        return;
    AssignParam(AName, written);
    DoChange();
}

QString TInnoSectionListItem::GetIndexedParam(int AIndex) const
{
    return UnquoteValue(ParamView(ParamNames(AIndex)));
}

void TInnoSectionListItem::SetIndexedParam(int AIndex, const QString &AValue)
{
    SetParam(ParamNames(AIndex), AValue);
}

void TInnoSectionListItem::EndUpdate()
{
    m_updating = false;
    DoChange();
}

void TInnoSectionListItem::DoChange()
{
    if (!m_updating && m_onChange)
        m_onChange(this);
}

} // namespace varnook
