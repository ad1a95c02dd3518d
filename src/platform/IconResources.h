#pragma once
// The icons inside a Windows file, read without Windows: the icon groups of a program or library
// (PE files, 32- and 64-bit) in resource order, or the one icon of an .ico file. Every read is
// bounded by the file: a malformed or truncated file has no icons, it never crashes.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace varnook {

class TIconResources
{
public:
    TIconResources() = default;
    // Reads the file; one that cannot be read or is not a PE or .ico file has no icons.
    static TIconResources FromFile(const QString &AFileName);
    static TIconResources FromData(const QByteArray &AData);

    // The number of icons, counted as Windows numbers them for an icon index.
    int Count() const { return int(FIcons.size()); }
    // Icon AIndex drawn from its image closest to ASize pixels square; a null image when the
    // index is out of range or no image of the icon can be decoded.
    QImage Image(int AIndex, int ASize = 32) const;

private:
    // One icon: the .ico-format bytes (header, directory and images) of all its sizes.
    std::vector<QByteArray> FIcons;
};

} // namespace varnook
