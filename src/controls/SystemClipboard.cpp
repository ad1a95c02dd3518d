#include "controls/SystemClipboard.h"

#include "script/InnoScript.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnook {

void UseSystemClipboard(TInnoScript &AScript)
{
    AScript.SetClipboardReader([] {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return QString();
        return QGuiApplication::clipboard()->text();
    });
}

} // namespace varnook
