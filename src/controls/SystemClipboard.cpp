/*
 * Connects documents and the paste command to the Qt clipboard, and works as well in programs that
 * run without a GUI application.
 */
#include "controls/SystemClipboard.h"

#include "script/InnoScript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace varnook {

void UseSystemClipboard(TInnoScript &AScript)
{
    // The application type is checked on each read, not once here, so a reader installed before
    // the GUI application exists still works later.
    AScript.SetClipboardReader([] {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return QString();
        return QGuiApplication::clipboard()->text();
    });
}

bool ClipboardHasText()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace varnook
