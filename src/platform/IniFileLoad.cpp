/*
 * Loads an INI file into a TIniFile and reports why it could not. LoadIniFileChecked checks that
 * the file exists and can be read, then passes all of its bytes to LoadIniBytesChecked. That
 * function decodes the bytes, rejects binary text and fills the object.
 */
#include "platform/IniFileLoad.h"

#include "script/TextUtils.h"

#include <QFile>
#include <QFileInfo>

namespace varnook {

TIniLoadStatus LoadIniFileChecked(TIniFile &ini, const QString &fileName)
{
    // The object is reset first, so every early return leaves it empty.
    ini = TIniFile();
    const QFileInfo info(fileName);
    // A dangling symlink passes this test, so it reports Unreadable rather than Missing.
    if (!info.exists() && !info.isSymLink())
        return TIniLoadStatus::Missing;
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return TIniLoadStatus::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TIniLoadStatus::Unreadable;
    return LoadIniBytesChecked(ini, bytes);
}

TIniLoadStatus LoadIniBytesChecked(TIniFile &ini, const QByteArray &bytes)
{
    ini = TIniFile();
    DecodedText decoded = DecodeText(bytes);
    if (LooksBinary(decoded.Text))
        return TIniLoadStatus::Binary;
    ini.LoadFromLines(SplitLines(decoded.Text));
    ini.SetEncoding(decoded.Encoding);
    return TIniLoadStatus::Loaded;
}

} // namespace varnook
