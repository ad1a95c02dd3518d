#include "settings/SettingsValues.h"

#include "script/TextUtils.h"

#include <QSet>

namespace varnook {

QString DirectiveName(const QString &ALine)
{
    const qsizetype eq = ALine.indexOf(u'=');
    return eq < 0 ? QString() : ALine.left(eq);
}

QString DirectiveValue(const QString &ALine)
{
    const qsizetype eq = ALine.indexOf(u'=');
    return eq < 0 ? QString() : ALine.mid(eq + 1);
}

bool IsDirectiveLine(const QString &ALine, const QString &ADirective)
{
    const qsizetype eq = ALine.indexOf(u'=');
    return eq >= 0 && QStringView(ALine).left(eq).compare(ADirective, Qt::CaseInsensitive) == 0;
}

std::optional<bool> BoolFromValue(const QString &AValue)
{
    const QStringView v = TrimView(AValue);
    for (const char *on : {"true", "yes", "1"})
        if (v.compare(QLatin1String(on), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *off : {"false", "no", "0"})
        if (v.compare(QLatin1String(off), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

QString BoolToValue(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

const QList<TNamedColour> &NamedColours()
{
    static const QList<TNamedColour> colours = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    };
    return colours;
}

std::optional<quint32> ColourFromValue(const QString &AValue)
{
    const QStringView v = TrimView(AValue);
    if (v.isEmpty())
        return std::nullopt;
    for (const TNamedColour &c : NamedColours())
        if (v.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return c.Value;
    bool ok = false;
    qlonglong number = 0;
    if (v.startsWith(u'$'))
        number = v.mid(1).toLongLong(&ok, 16);
    else
        number = v.toLongLong(&ok, 10);
    // Colours are 32-bit; a longer number is no colour.
    if (!ok || number < INT32_MIN || number > qlonglong(UINT32_MAX))
        return std::nullopt;
    return quint32(number);
}

QString ColourToValue(quint32 AColour)
{
    for (const TNamedColour &c : NamedColours())
        if (c.Value == AColour)
            return QLatin1String(c.Name);
    return QStringLiteral("$%1").arg(AColour, 8, 16, QLatin1Char('0')).toUpper();
}

const QStringList &CompressionMethods()
{
    static const QStringList methods = {QStringLiteral("zip"), QStringLiteral("bzip"), QStringLiteral("lzma"),
                                        QStringLiteral("lzma2"), QStringLiteral("none")};
    return methods;
}

const QStringList &CompressionLevels()
{
    static const QStringList levels = {QStringLiteral("Fast"), QStringLiteral("Normal"),
                                       QStringLiteral("Max"), QStringLiteral("Ultra"),
                                       QStringLiteral("Ultra64")};
    return levels;
}

namespace {
bool IsNumberedMethod(const QString &AMethod)
{
    return AMethod == QLatin1String("zip") || AMethod == QLatin1String("bzip");
}
} // namespace

QString DefaultCompressionLevel(const QString &AMethod)
{
    if (AMethod == QLatin1String("zip"))
        return QStringLiteral("7");
    if (AMethod == QLatin1String("bzip"))
        return QStringLiteral("9");
    if (AMethod == QLatin1String("none"))
        return {};
    return QStringLiteral("Max");
}

TCompressionValue CompressionFromValue(const QString &AValue)
{
    const qsizetype slash = AValue.indexOf(u'/');
    const QString method = slash < 0 ? AValue : AValue.left(slash);
    const QString level = slash < 0 ? QString() : AValue.mid(slash + 1);
    TCompressionValue result;
    for (const QString &m : CompressionMethods())
        if (method.compare(m, Qt::CaseInsensitive) == 0)
            result.Method = m;
    if (result.Method.isEmpty() || result.Method == QLatin1String("none"))
        return result;
    result.Level = DefaultCompressionLevel(result.Method);
    if (IsNumberedMethod(result.Method)) {
        bool ok = false;
        const int number = level.toInt(&ok);
        if (ok && number >= 1 && number <= 10)
            result.Level = QString::number(number);
    } else {
        for (const QString &l : CompressionLevels())
            if (level.compare(l, Qt::CaseInsensitive) == 0)
                result.Level = l;
    }
    return result;
}

QString CompressionToValue(const TCompressionValue &AValue)
{
    if (AValue.Method.isEmpty() || AValue.Method == QLatin1String("none") || AValue.Level.isEmpty())
        return AValue.Method;
    return AValue.Method + u'/' + AValue.Level;
}

TVersionPair VersionPairFromValue(const QString &AValue)
{
    const qsizetype comma = AValue.indexOf(u',');
    if (comma < 0)
        return {AValue, {}};
    return {AValue.left(comma), AValue.mid(comma + 1)};
}

QString VersionPairToValue(const TVersionPair &AValue)
{
    return AValue.Windows + u',' + AValue.WindowsNT;
}

TDisplayIcon DisplayIconFromValue(const QString &AValue)
{
    const qsizetype comma = AValue.lastIndexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        const int index = TrimView(QStringView(AValue).mid(comma + 1)).toInt(&ok);
        if (ok && index >= 0)
            return {AValue.left(comma), index};
    }
    return {AValue, 0};
}

QString DisplayIconToValue(const TDisplayIcon &AValue)
{
    if (AValue.File.isEmpty() || AValue.Index <= 0)
        return AValue.File;
    return AValue.File + u',' + QString::number(AValue.Index);
}

void ApplySettingLines(const QStringList &ASettings, const QStringList &ADefaults, QStringList &ALines)
{
    QSet<QString> defaults;
    for (const QString &d : ADefaults)
        defaults.insert(d.toLower());
    auto firstLine = [&ALines](const QString &AName) -> qsizetype {
        for (qsizetype i = 0; i < ALines.size(); ++i)
            if (IsDirectiveLine(ALines[i], AName))
                return i;
        return -1;
    };
    for (const QString &setting : ASettings) {
        const QString name = DirectiveName(setting);
        const qsizetype at = firstLine(name);
        if (at < 0 && defaults.contains(setting.toLower()))
            continue;
        if (DirectiveValue(setting).isEmpty()) {
            if (at >= 0)
                ALines.removeAt(at);
        } else if (at >= 0) {
            ALines[at] = setting;
        } else {
            ALines.append(setting);
        }
    }
}

} // namespace varnook
