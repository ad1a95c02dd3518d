#pragma once
// Which Inno Setup a compiler folder holds, read from its files without running them: the
// version resource of ISCmplr.dll (or ISCC.exe), else the version text the compiler library
// carries beside its title. Reads a few megabytes: call it off the window's thread.

#include <QByteArray>
#include <QString>

namespace varnook {

// The version packed as the preprocessor's VER has it (0x06040100 for 6.4.1); 0 when the folder
// holds no compiler whose version can be read.
qint64 ReadCompilerVersion(const QString &ADir);
// The same, from the bytes of one of the compiler's files.
qint64 CompilerVersionFromBytes(const QByteArray &ABytes);

// The version assumed where no compiler is known.
inline constexpr qint64 AssumedCompilerVersion = 0x06040100;

} // namespace varnook
