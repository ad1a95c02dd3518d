// Icon reader on any bytes: no crash, no read outside the data, no endless loop, and every icon
// it counts can be asked for its image at the sizes a picker uses.

#include "platform/IconResources.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdlib>

using namespace varnook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Image decoding looks for its format plugins through the application.
    static int argc = 1;
    static char name[] = "fuzz_icon_resources";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TIconResources icons = TIconResources::FromData(bytes);
    if (icons.Count() < 0)
        std::abort();
    for (int i = 0; i < icons.Count() && i < 8; ++i)
        for (int sizeWanted : {16, 32, 256}) {
            const QImage image = icons.Image(i, sizeWanted);
            if (!image.isNull() && (image.width() <= 0 || image.height() <= 0))
                std::abort();
        }
    if (!icons.Image(icons.Count()).isNull() || !icons.Image(-1).isNull())
        std::abort();
    return 0;
}
