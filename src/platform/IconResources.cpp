#include "platform/IconResources.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace varnook {

namespace {

// Far beyond any real file; they only bound the work a hostile one can ask for.
constexpr qint64 MaxFileSize = qint64(512) * 1024 * 1024;
// Enough for the headers and section table of any ordinary program.
constexpr qint64 HeaderReadSize = 64 * 1024;
constexpr int MaxSections = 96 * 4;
constexpr int MaxDirectoryEntries = 65536;
constexpr int MaxGroups = 10000;
constexpr int MaxImagesPerIcon = 256;
// Groups may share images: the copies they make are bounded as a whole.
constexpr qint64 MaxIconBytes = qint64(256) * 1024 * 1024;

constexpr quint32 RtIcon = 3;
constexpr quint32 RtGroupIcon = 14;
constexpr quint32 HighBit = 0x80000000u;

constexpr int IcoHeaderSize = 6;
constexpr int IcoEntrySize = 16;
constexpr int GroupEntrySize = 14;
constexpr qint64 MaxGroupSize = IcoHeaderSize + GroupEntrySize * 65535;

// Little-endian reads that fail instead of reading past the end.
class TBytes
{
public:
    explicit TBytes(const QByteArray &AData) : m_data(AData) {}
    qint64 Size() const { return m_data.size(); }
    bool Has(qint64 AOffset, qint64 ALength) const
    {
        return AOffset >= 0 && ALength >= 0 && ALength <= Size() && AOffset <= Size() - ALength;
    }
    std::optional<quint16> U16(qint64 AOffset) const
    {
        if (!Has(AOffset, 2))
            return std::nullopt;
        return quint16(Byte(AOffset) | (Byte(AOffset + 1) << 8));
    }
    std::optional<quint32> U32(qint64 AOffset) const
    {
        if (!Has(AOffset, 4))
            return std::nullopt;
        return quint32(Byte(AOffset)) | (quint32(Byte(AOffset + 1)) << 8) |
               (quint32(Byte(AOffset + 2)) << 16) | (quint32(Byte(AOffset + 3)) << 24);
    }
    QByteArray Mid(qint64 AOffset, qint64 ALength) const { return m_data.mid(AOffset, ALength); }

private:
    quint32 Byte(qint64 AOffset) const { return quint8(m_data[AOffset]); }
    const QByteArray &m_data;
};

void PutU16(QByteArray &AOut, quint32 AValue)
{
    AOut.append(char(AValue & 0xff));
    AOut.append(char((AValue >> 8) & 0xff));
}

void PutU32(QByteArray &AOut, quint32 AValue)
{
    PutU16(AOut, AValue & 0xffff);
    PutU16(AOut, AValue >> 16);
}

// One image of an icon: its directory fields as an .ico file stores them, and its bytes.
struct TIconImage
{
    quint8 Width = 0; // 0 stands for 256
    quint8 Height = 0;
    quint8 ColorCount = 0;
    quint16 Planes = 0;
    quint16 BitCount = 0;
    QByteArray Data;
};

QByteArray BuildIco(const std::vector<TIconImage> &AImages)
{
    QByteArray out;
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, quint32(AImages.size()));
    quint32 offset = IcoHeaderSize + IcoEntrySize * quint32(AImages.size());
    for (const TIconImage &image : AImages) {
        out.append(char(image.Width));
        out.append(char(image.Height));
        out.append(char(image.ColorCount));
        out.append(char(0));
        PutU16(out, image.Planes);
        PutU16(out, image.BitCount);
        PutU32(out, quint32(image.Data.size()));
        PutU32(out, offset);
        offset += quint32(image.Data.size());
    }
    for (const TIconImage &image : AImages)
        out.append(image.Data);
    return out;
}

// The images of .ico bytes whose data lie inside the file; none when the header is not an icon's.
std::vector<TIconImage> ReadIco(const QByteArray &AData)
{
    std::vector<TIconImage> images;
    const TBytes bytes(AData);
    const auto reserved = bytes.U16(0);
    const auto type = bytes.U16(2);
    const auto count = bytes.U16(4);
    if (!reserved || !type || !count || *reserved != 0 || *type != 1)
        return images;
    for (int i = 0; i < std::min<int>(*count, MaxImagesPerIcon); ++i) {
        const qint64 entry = IcoHeaderSize + qint64(i) * IcoEntrySize;
        if (!bytes.Has(entry, IcoEntrySize))
            break;
        const quint32 size = *bytes.U32(entry + 8);
        const quint32 offset = *bytes.U32(entry + 12);
        if (size == 0 || !bytes.Has(offset, size))
            continue;
        TIconImage image;
        image.Width = quint8(AData[entry]);
        image.Height = quint8(AData[entry + 1]);
        image.ColorCount = quint8(AData[entry + 2]);
        image.Planes = *bytes.U16(entry + 4);
        image.BitCount = *bytes.U16(entry + 6);
        image.Data = bytes.Mid(offset, size);
        images.push_back(std::move(image));
    }
    return images;
}

// A PE file's resource tree, read through its section table.
class TPeResources
{
public:
    explicit TPeResources(const QByteArray &AData) : m_bytes(AData) {}

    // False when the file is not a PE file with a resource directory.
    bool Open()
    {
        const auto mz = m_bytes.U16(0);
        const auto peOffset = m_bytes.U32(0x3c);
        if (!mz || *mz != 0x5a4d || !peOffset)
            return false;
        const qint64 pe = *peOffset;
        const auto signature = m_bytes.U32(pe);
        if (!signature || *signature != 0x00004550)
            return false;
        const qint64 coff = pe + 4;
        const auto sectionCount = m_bytes.U16(coff + 2);
        const auto optionalSize = m_bytes.U16(coff + 16);
        if (!sectionCount || !optionalSize)
            return false;
        const qint64 optional = coff + 20;
        const auto magic = m_bytes.U16(optional);
        if (!magic)
            return false;
        qint64 directories = 0;
        qint64 directoryCountAt = 0;
        if (*magic == 0x10b) {
            directoryCountAt = optional + 92;
            directories = optional + 96;
        } else if (*magic == 0x20b) {
            directoryCountAt = optional + 108;
            directories = optional + 112;
        } else {
            return false;
        }
        const auto directoryCount = m_bytes.U32(directoryCountAt);
        // The resource directory is the third one and must lie inside the optional header.
        if (!directoryCount || *directoryCount < 3 || directories + qint64(3 * 8) > optional + *optionalSize)
            return false;
        const auto resourceRva = m_bytes.U32(directories + qint64(2 * 8));
        if (!resourceRva || *resourceRva == 0)
            return false;
        const qint64 sections = optional + *optionalSize;
        m_sectionTableEnd = sections + qint64(std::min<int>(*sectionCount, MaxSections)) * 40;
        for (int i = 0; i < std::min<int>(*sectionCount, MaxSections); ++i) {
            const qint64 at = sections + qint64(i) * 40;
            const auto virtualSize = m_bytes.U32(at + 8);
            const auto virtualAddress = m_bytes.U32(at + 12);
            const auto rawSize = m_bytes.U32(at + 16);
            const auto rawOffset = m_bytes.U32(at + 20);
            if (!virtualSize || !virtualAddress || !rawSize || !rawOffset)
                break;
            m_sections.push_back({*virtualAddress, std::max(*virtualSize, *rawSize), *rawSize, *rawOffset});
        }
        m_resourceRva = *resourceRva;
        return !m_sections.empty();
    }

    // How far into the file the sections' data reaches, or nullopt when the section table is not
    // wholly in the bytes given. Icons are never read from beyond it.
    std::optional<qint64> SectionsEnd() const
    {
        if (!m_bytes.Has(0, m_sectionTableEnd))
            return std::nullopt;
        qint64 end = 0;
        for (const TSection &s : m_sections)
            end = std::max(end, qint64(s.RawOffset) + qint64(s.RawSize));
        return end;
    }

    // The icon groups in directory order, each as the bytes of an .ico file.
    std::vector<QByteArray> Icons() const
    {
        std::vector<QByteArray> icons;
        const auto groups = TypeDirectory(RtGroupIcon);
        if (!groups)
            return icons;
        std::unordered_map<quint32, TEntry> images;
        if (const auto imageDirectory = TypeDirectory(RtIcon))
            for (const TEntry &e : Entries(*imageDirectory, MaxDirectoryEntries))
                images.emplace(e.Name, e);
        qint64 budget = MaxIconBytes;
        for (const TEntry &group : Entries(*groups, MaxGroups)) {
            const auto data = FirstLanguageData(group, MaxGroupSize);
            if (!data)
                continue;
            std::vector<TIconImage> parts = GroupImages(*data, images, budget);
            if (parts.empty())
                continue;
            icons.push_back(BuildIco(parts));
        }
        return icons;
    }

private:
    struct TSection
    {
        quint32 VirtualAddress;
        quint32 VirtualSize;
        quint32 RawSize;
        quint32 RawOffset;
    };
    struct TEntry
    {
        quint32 Name;   // an id, or with the high bit set the offset of a name
        quint32 Target; // with the high bit set the offset of a subdirectory, else of a data entry
    };

    // The file offset of ALength bytes at the relative virtual address ARva.
    std::optional<qint64> Offset(quint64 ARva, quint64 ALength) const
    {
        for (const TSection &s : m_sections) {
            if (ARva < s.VirtualAddress || ARva - s.VirtualAddress >= s.VirtualSize)
                continue;
            const quint64 within = ARva - s.VirtualAddress;
            if (within + ALength > s.RawSize)
                return std::nullopt;
            const qint64 offset = qint64(s.RawOffset) + qint64(within);
            if (!m_bytes.Has(offset, qint64(ALength)))
                return std::nullopt;
            return offset;
        }
        return std::nullopt;
    }

    // The entries of the directory at AOffset (relative to the resource directory), named first,
    // then numbered, as stored.
    std::vector<TEntry> Entries(quint32 AOffset, int AMax) const
    {
        std::vector<TEntry> entries;
        const auto header = Offset(quint64(m_resourceRva) + AOffset, 16);
        if (!header)
            return entries;
        const int count = std::min(int(*m_bytes.U16(*header + 12)) + int(*m_bytes.U16(*header + 14)), AMax);
        const auto list = Offset(quint64(m_resourceRva) + AOffset + 16, quint64(count) * 8);
        if (!list)
            return entries;
        entries.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            entries.push_back({*m_bytes.U32(*list + qint64(i) * 8), *m_bytes.U32(*list + qint64(i) * 8 + 4)});
        return entries;
    }

    // The directory offset of a resource type, from the root directory.
    std::optional<quint32> TypeDirectory(quint32 AType) const
    {
        for (const TEntry &e : Entries(0, MaxDirectoryEntries))
            if (e.Name == AType && (e.Target & HighBit))
                return e.Target & ~HighBit;
        return std::nullopt;
    }

    // The bytes of the first language of a named resource: its subdirectory's first data entry;
    // nullopt when they are more than AMaxSize.
    std::optional<QByteArray> FirstLanguageData(const TEntry &AEntry, qint64 AMaxSize) const
    {
        if (!(AEntry.Target & HighBit))
            return std::nullopt;
        const std::vector<TEntry> languages = Entries(AEntry.Target & ~HighBit, 1);
        if (languages.empty() || (languages.front().Target & HighBit))
            return std::nullopt;
        const auto dataEntry = Offset(quint64(m_resourceRva) + languages.front().Target, 16);
        if (!dataEntry)
            return std::nullopt;
        const quint32 rva = *m_bytes.U32(*dataEntry);
        const quint32 size = *m_bytes.U32(*dataEntry + 4);
        const auto data = Offset(rva, size);
        if (!data || size == 0 || size > AMaxSize)
            return std::nullopt;
        return m_bytes.Mid(*data, size);
    }

    // A group's images found among the RT_ICON resources; images it names that are missing or
    // broken, or that would take more than what is left of ABudget, are left out.
    std::vector<TIconImage> GroupImages(const QByteArray &AGroup,
                                        const std::unordered_map<quint32, TEntry> &AImages,
                                        qint64 &ABudget) const
    {
        std::vector<TIconImage> parts;
        const TBytes group(AGroup);
        const auto reserved = group.U16(0);
        const auto type = group.U16(2);
        const auto count = group.U16(4);
        if (!reserved || !type || !count || *reserved != 0 || *type != 1)
            return parts;
        for (int i = 0; i < std::min<int>(*count, MaxImagesPerIcon); ++i) {
            const qint64 entry = IcoHeaderSize + qint64(i) * GroupEntrySize;
            if (!group.Has(entry, GroupEntrySize))
                break;
            const auto found = AImages.find(*group.U16(entry + 12));
            const auto data =
                found == AImages.end() ? std::nullopt : FirstLanguageData(found->second, ABudget);
            if (!data)
                continue;
            ABudget -= data->size();
            TIconImage image;
            image.Width = quint8(AGroup[entry]);
            image.Height = quint8(AGroup[entry + 1]);
            image.ColorCount = quint8(AGroup[entry + 2]);
            image.Planes = *group.U16(entry + 4);
            image.BitCount = *group.U16(entry + 6);
            image.Data = *data;
            parts.push_back(std::move(image));
        }
        return parts;
    }

    TBytes m_bytes;
    std::vector<TSection> m_sections;
    qint64 m_sectionTableEnd = 0;
    quint32 m_resourceRva = 0;
};

bool IsPng(const QByteArray &AData)
{
    return AData.startsWith("\x89PNG\r\n\x1a\n");
}

// The colour depth of an image: the directory's, or for a bitmap that leaves it empty, the
// bitmap header's; PNG images are taken as full colour.
int BitCount(const TIconImage &AImage)
{
    if (IsPng(AImage.Data))
        return 32;
    if (AImage.BitCount != 0)
        return AImage.BitCount;
    const auto bits = TBytes(AImage.Data).U16(14);
    return bits ? *bits : 0;
}

QImage Decode(const TIconImage &AImage)
{
    QByteArray bytes = IsPng(AImage.Data) ? AImage.Data : BuildIco({AImage});
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, IsPng(AImage.Data) ? "png" : "ico");
    // A bitmap header may claim a size far beyond its bytes; nothing here needs more than this.
    reader.setAllocationLimit(64);
    return reader.read();
}

} // namespace

TIconResources TIconResources::FromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return {};
    // A program's icons lie within its sections: what follows them (a setup program's appended
    // data, often hundreds of megabytes, read again on every list refresh) is left on disk.
    QByteArray data = file.read(HeaderReadSize);
    std::optional<qint64> end;
    if (TPeResources head(data); head.Open())
        end = head.SectionsEnd();
    const qint64 wanted = end ? std::min(*end, file.size()) : file.size();
    if (wanted > data.size())
        data += file.read(wanted - data.size());
    return FromData(data);
}

TIconResources TIconResources::FromData(const QByteArray &AData)
{
    TIconResources result;
    TPeResources pe(AData);
    if (pe.Open()) {
        result.FIcons = pe.Icons();
        return result;
    }
    const std::vector<TIconImage> images = ReadIco(AData);
    if (!images.empty())
        result.FIcons.push_back(BuildIco(images));
    return result;
}

QImage TIconResources::Image(int AIndex, int ASize) const
{
    if (AIndex < 0 || AIndex >= Count())
        return {};
    std::vector<TIconImage> images = ReadIco(FIcons[size_t(AIndex)]);
    // Closest size first; among equal sizes the deepest colour.
    std::stable_sort(images.begin(), images.end(), [ASize](const TIconImage &a, const TIconImage &b) {
        const int da = std::abs((a.Width == 0 ? 256 : a.Width) - ASize);
        const int db = std::abs((b.Width == 0 ? 256 : b.Width) - ASize);
        if (da != db)
            return da < db;
        return BitCount(a) > BitCount(b);
    });
    for (const TIconImage &image : images) {
        QImage decoded = Decode(image);
        if (!decoded.isNull())
            return decoded;
    }
    return {};
}

} // namespace varnook
