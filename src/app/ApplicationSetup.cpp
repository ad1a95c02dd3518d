/*
 * Sets the application name and the version from the VARNOOK_VERSION build macro.
 */
#include "app/ApplicationSetup.h"

#include <QCoreApplication>

namespace varnook {

void SetUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Varnook"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARNOOK_VERSION));
}

} // namespace varnook
