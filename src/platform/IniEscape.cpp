/*
 * Percent-escapes the characters an INI reader would mangle in names, section-name segments and
 * data values, and undoes that escaping. Escaping writes %XX with two upper-case hex digits.
 * Unescaping gathers runs of %XX into bytes and decodes each run as UTF-8.
 */
#include "platform/IniEscape.h"

namespace varnook {

namespace {

bool IsControl(char16_t u)
{
    return u < 0x20 || u == 0x7F;
}

bool NeedsEscape(QChar c, qsizetype at, qsizetype size, TIniEscapeKind kind)
{
    const char16_t u = c.unicode();
    if (IsControl(u) || u == u'%')
        return true;
    // Blanks at either end would be trimmed away by the INI reader; data follows a tag of its own.
    if (u == u' ' && (at == size - 1 || (at == 0 && kind != TIniEscapeKind::Data)))
        return true;
    switch (kind) {
    case TIniEscapeKind::Name:
        return u == u'=' || (at == 0 && (u == u';' || u == u'#' || u == u'['));
    case TIniEscapeKind::Segment:
        return u == u']' || u == u'\\';
    case TIniEscapeKind::Data:
        return false;
    }
    return false;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString EscapeIniText(QStringView AText, TIniEscapeKind AKind)
{
    QString out;
    out.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (!NeedsEscape(AText[i], i, AText.size(), AKind)) {
            out += AText[i];
            continue;
        }
        // Only ASCII characters are ever escaped.
        out += u'%' + QString::number(AText[i].unicode(), 16).rightJustified(2, u'0').toUpper();
    }
    return out;
}

QString UnescapeIniText(QStringView AText)
{
    QByteArray bytes;
    QString out;
    auto flush = [&] {
        out += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // A '%' not followed by two hex digits, as in "%zz" or a trailing "%4", is kept as literal
        // text.
        if (AText[i] == u'%' && i + 2 < AText.size() && HexDigit(AText[i + 1]) >= 0 &&
            HexDigit(AText[i + 2]) >= 0) {
            // Consecutive escaped bytes build up here, so "%C3%A9" decodes as the single character
            // é.
            bytes.append(char(HexDigit(AText[i + 1]) * 16 + HexDigit(AText[i + 2])));
            i += 2;
            continue;
        }
        flush();
        out += AText[i];
    }
    flush();
    return out;
}

bool HasIniControlCharacter(QStringView AText)
{
    for (const QChar c : AText)
        if (IsControl(c.unicode()))
            return true;
    return false;
}

} // namespace varnook
