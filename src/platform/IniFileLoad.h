#pragma once
// Loads an INI file the program owns, telling a missing file from one that cannot be used.

#include "script/IniFile.h"

namespace varnook {

enum class TIniLoadStatus
{
    Loaded,
    Missing,
    Unreadable, // exists but cannot be opened (a folder, no permission)
    Binary,     // holds NUL characters: not an INI file
};

// On any status but Loaded the object is left empty, ready to be written as a new UTF-8 file.
TIniLoadStatus LoadIniFileChecked(TIniFile &ini, const QString &fileName);
// The same for the file's bytes, already read: Loaded or Binary.
TIniLoadStatus LoadIniBytesChecked(TIniFile &ini, const QByteArray &bytes);

} // namespace varnook
