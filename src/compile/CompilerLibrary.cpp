#include "compile/CompilerLibrary.h"

#include "compile/InProcessCompilerLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

QString NativeCompilerLibraryName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("ISCmplr.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libISCmplr.dylib");
#else
    return QStringLiteral("libISCmplr.so");
#endif
}

std::unique_ptr<ICompilerLibrary> LoadCompilerLibrary(const QString &ACompilerDir, QString *AError)
{
    const QString howToFix =
        QStringLiteral(" Set the Inno Setup folder under Preferences, or install the Inno Setup "
                       "compiler there.");
    if (ACompilerDir.trimmed().isEmpty() || !QFileInfo(ACompilerDir).isDir()) {
        if (AError)
            *AError =
                QStringLiteral("No Inno Setup compiler folder: \"%1\" is not a folder.").arg(ACompilerDir) +
                howToFix;
        return nullptr;
    }
    const QDir dir(ACompilerDir);
    const QString native = dir.filePath(NativeCompilerLibraryName());
    if (QFileInfo::exists(native)) {
        QString error;
        if (auto lib = TInProcessCompilerLibrary::Load(native, &error))
            return lib;
        if (AError)
            *AError = error + howToFix;
        return nullptr;
    }
#if !defined(Q_OS_WIN)
    if (QFileInfo::exists(dir.filePath(QStringLiteral("ISCmplr.dll")))) {
        if (AError)
            *AError = QStringLiteral(
                          "The folder %1 holds the Windows compiler library ISCmplr.dll, which this build "
                          "cannot run directly.")
                          .arg(QDir::toNativeSeparators(ACompilerDir)) +
                      howToFix;
        return nullptr;
    }
#endif
    if (AError)
        *AError = QStringLiteral("No Inno Setup compiler library (%1) in the folder %2.")
                      .arg(NativeCompilerLibraryName(), QDir::toNativeSeparators(ACompilerDir)) +
                  howToFix;
    return nullptr;
}

} // namespace varnook
