#pragma once
// Writing a whole file so that a failure never leaves it half written unannounced.
//
// A file with one name is replaced through QSaveFile: the new bytes go to a temporary file that
// takes the old one's place only once it is complete. A file with more names (hard links) cannot
// be replaced that way: the new file would take only the name written to, and every other name
// would keep the old text. Such a file is written in place, into the inode all its names share:
//  1. the new bytes are first written and flushed to disk in a temporary copy beside the file,
//     which proves they fit on that file system and keeps them whole whatever happens next;
//  2. a file that grows reserves its new length before any of its bytes change;
//  3. the bytes are written over the old ones, the file cut to its new length and flushed.
// A failure before step 3 leaves the file as it was. A failure during step 3 (an I/O error) may
// leave the file part old, part new: the message then says so and names the temporary copy,
// which is kept, so the user has the whole text both in that copy and in the editor.

#include <QByteArray>
#include <QString>

namespace varnook {

// False with the reason in AError when the bytes could not be written.
bool WriteWholeFile(const QString &AFileName, const QByteArray &ABytes, QString *AError = nullptr);

} // namespace varnook
