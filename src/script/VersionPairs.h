#pragma once
// MinVersion and OnlyBelowVersion as Inno Setup 6 reads them: a value without a comma is the
// Windows NT version; with a comma, the part before it is the Windows 95 family's version, which
// must be 0, and neither side may be empty.

#include <QString>
#include <QStringView>

namespace varnook {

// A variable without its part keeps the value it had.
void SplitVersionPair(QStringView AValue, QString &AWindows, QString &AWindowsNT);
// The value for a Windows and an NT version, both trimmed: the NT version alone when the Windows
// one is empty or 0 (empty when both are); both, comma-separated, otherwise.
QString JoinVersionPair(const QString &AWindows, const QString &AWindowsNT);
// "0", "0.0", "0.00.0000": a version the compiler takes as none.
bool IsZeroVersion(QStringView AVersion);

} // namespace varnook
