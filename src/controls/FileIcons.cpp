#include "controls/FileIcons.h"

#include "platform/IconResources.h"

#include "script/Entries.h"
#include "script/TextUtils.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>

namespace varnook {

namespace {

QString UpperExtension(const QString &fileName)
{
    const QString name = QFileInfo(QString(fileName).replace(u'\\', u'/')).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : AsciiUpperCase(QStringView(name).mid(dot));
}

QIcon ThemeIcon(const QString &name)
{
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

} // namespace

QString FallbackIconName(const QString &AUpperExtension)
{
    struct Entry
    {
        const char *extensions;
        const char *icon;
    };
    static constexpr Entry kTable[] = {
        {".DOC", "x-office-document"},
        {".EXE .COM", "application-x-executable"},
        {".HLP", "help-contents"},
        {".INI .INF", "text-x-generic-template"},
        {".TXT .SQL", "text-x-generic"},
        {".BAT", "text-x-script"},
        {".DLL .SYS .VBX .OCX .VXD", "application-x-sharedlib"},
        {".FON .TTF .FOT", "font-x-generic"},
    };
    if (!AUpperExtension.isEmpty())
        for (const Entry &e : kTable)
            if (QString::fromLatin1(e.extensions).split(u' ').contains(AUpperExtension))
                return QString::fromLatin1(e.icon);
    return QStringLiteral("unknown");
}

QIcon GetAssociatedIcon(const QString &AFileName, int AIconIndex)
{
    QString ext = UpperExtension(AFileName);
    const QString hostName = QString(AFileName).replace(u'\\', u'/');
    // Icon files and programs show their own icon, as the desktop of the setup's users would;
    // libraries keep the icon of their kind, since list rows share one per extension.
    if ((ext == QLatin1String(".ICO") || ext == QLatin1String(".EXE")) && QFileInfo::exists(hostName)) {
        const TIconResources icons = TIconResources::FromFile(hostName);
        if (AIconIndex >= 0 && AIconIndex < icons.Count()) {
            QIcon icon;
            for (const int size : {16, 32}) {
                const QImage image = icons.Image(AIconIndex, size);
                if (!image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            }
            if (!icon.isNull())
                return icon;
        }
    }
    if (ext == QLatin1String(".SQL"))
        ext = QStringLiteral(".TXT");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(hostName, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault()) {
        QIcon icon = ThemeIcon(type.iconName());
        if (icon.isNull())
            icon = ThemeIcon(type.genericIconName());
        if (!icon.isNull())
            return icon;
    }
    return ThemeIcon(FallbackIconName(ext));
}

QIcon GetFileIcon(const QString &AFileName, int AIconIndex)
{
    QIcon icon = GetAssociatedIcon(AFileName, AIconIndex);
    if (icon.isNull())
        icon = GetAssociatedIcon(QStringLiteral("default.file"), 0);
    // Without a desktop theme the style's own file icon still shows a row as a file.
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    return icon;
}

void LoadIcon(const TInnoScriptBaseFileDir &AEntry, QPixmap &ABmp)
{
    const bool isFile = dynamic_cast<const TInnoScriptFile *>(&AEntry) != nullptr;
    if (isFile || ABmp.isNull())
        ABmp = QPixmap(20, 20);
    ABmp.fill(Qt::transparent);
    const QIcon icon = GetFileIcon(AEntry.GetIconFile());
    QPainter painter(&ABmp);
    icon.paint(&painter, QRect(2, 2, 16, 16));
}

QList<QPixmap> LoadIconsFromFile(const QString &AFileName)
{
    // One picture per icon, so that a picture's position is the icon's index; an icon that
    // cannot be drawn keeps its place as an empty picture.
    const TIconResources icons = TIconResources::FromFile(AFileName);
    QList<QPixmap> images;
    images.reserve(icons.Count());
    for (int i = 0; i < icons.Count(); ++i)
        images.append(QPixmap::fromImage(icons.Image(i, 32)));
    return images;
}

} // namespace varnook
