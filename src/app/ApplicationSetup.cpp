#include "app/ApplicationSetup.h"

#include <QApplication>

namespace varnook {

void SetUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Varnook"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARNOOK_VERSION));
    QApplication::setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon()
{
    // Pictures rendered at build time rather than the SVG itself: reading SVG would need Qt's
    // SVG image plugin at run time, and the small sizes are drawn on whole pixels already.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/varnook-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace varnook
