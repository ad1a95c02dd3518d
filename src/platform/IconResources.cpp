#include "platform/IconResources.h"

// Placeholder until the reader lands: no file has icons yet.

namespace varnook {

TIconResources TIconResources::FromFile(const QString &)
{
    return {};
}

TIconResources TIconResources::FromData(const QByteArray &)
{
    return {};
}

QImage TIconResources::Image(int, int) const
{
    return {};
}

} // namespace varnook
