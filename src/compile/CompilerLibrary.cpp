/*
 * Finds and loads the Inno Setup compiler library in a compiler folder. A native library for this
 * platform is loaded in-process. On systems other than Windows, a Windows ISCmplr.dll can instead
 * run through the helper under Wine. LoadCompilerLibrary tries these in that order and turns a
 * failure into one error text. It adds the advice to change the folder only where another folder
 * could help.
 */
#include "compile/CompilerLibrary.h"

#include "compile/BridgedCompilerLibrary.h"
#include "compile/CompileThread.h"
#include "compile/InProcessCompilerLibrary.h"
#include "compile/ProgramStart.h"
#include "platform/WinePrefix.h"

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

bool HoldsCompilerLibrary(const QString &ACompilerDir)
{
    // A blank folder never holds a library; on Windows both names are the same file.
    if (ACompilerDir.trimmed().isEmpty())
        return false;
    const QDir dir(ACompilerDir);
    return QFileInfo::exists(dir.filePath(NativeCompilerLibraryName())) ||
           QFileInfo::exists(dir.filePath(QStringLiteral("ISCmplr.dll")));
}

namespace {

#if !defined(Q_OS_WIN)
// The Windows library through the helper under Wine.
// AFolderAtFault tells a failure that another compiler folder would mend from one of Wine or the
// helper.
std::unique_ptr<ICompilerLibrary> StartBridge(const QString &ALibraryFile, QString *AError,
                                              const TLoadReport &AReport, bool *AFolderAtFault)
{
    const std::optional<quint16> machine = PeMachine(ALibraryFile);
    // Only a library whose PE machine has a helper gets past this check. Anything else is the
    // folder's fault, since a library in another folder could work.
    if (!machine || BridgeHelperName(*machine).isEmpty()) {
        *AError = QStringLiteral("%1 is not a Windows library for x86 or x64.").arg(ALibraryFile);
        *AFolderAtFault = true;
        return nullptr;
    }
    // A missing helper or a missing Wine leaves AFolderAtFault as the caller set it, so no folder
    // advice is added.
    const QString helper = FindBridgeHelper(*machine);
    if (helper.isEmpty()) {
        *AError = QStringLiteral("The helper that runs the Windows compiler library (%1) is not installed "
                                 "with this program; it is built when the mingw-w64 cross compilers are "
                                 "present.")
                      .arg(BridgeHelperName(*machine));
        return nullptr;
    }
    const QString wine = FindWineProgram(*machine);
    if (wine.isEmpty()) {
        *AError =
            QStringLiteral("The compiler library %1 is a Windows library, which needs Wine; Wine is not "
                           "installed (scripts/install-inno-setup installs it).")
                .arg(ALibraryFile);
        return nullptr;
    }
    TBridgeLaunch launch;
    launch.Wine = wine;
    launch.Helper = helper;
    launch.Prefix = DefaultWinePrefix();
    // Preparing a new prefix, or a start through qemu, takes minutes; Abort ends the wait anyway.
    if (*machine == kPeMachineI386 && X86RunsUnderQemu())
        launch.StartTimeoutMs = 15 * 60 * 1000;
    else if (!WinePrefixIsPrepared(launch.Prefix))
        launch.StartTimeoutMs = 10 * 60 * 1000;
    // The start and the compile poll the same process-wide request that CancelCompile sets.
    launch.CancelRequested = CompileCancelRequested;
    launch.Report = AReport;
    return TBridgedCompilerLibrary::Start(launch, ALibraryFile, AError, AFolderAtFault);
}
#endif

} // namespace

std::unique_ptr<ICompilerLibrary> LoadCompilerLibrary(const QString &ACompilerDir, QString *AError,
                                                      const TLoadReport &AReport)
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
    // A native library that exists but fails to load is final; the Windows library beside it is
    // not tried.
    if (QFileInfo::exists(native)) {
        QString error;
        if (auto lib = TInProcessCompilerLibrary::Load(native, &error))
            return lib;
        if (AError)
            *AError = error + howToFix;
        return nullptr;
    }
#if !defined(Q_OS_WIN)
    const QString windowsLibrary = dir.filePath(QStringLiteral("ISCmplr.dll"));
    if (QFileInfo::exists(windowsLibrary)) {
        QString error;
        bool folderAtFault = false;
        if (auto lib = StartBridge(windowsLibrary, &error, AReport, &folderAtFault))
            return lib;
        if (AError)
            *AError = folderAtFault ? error + howToFix : error;
        return nullptr;
    }
#endif
    // Reached when neither library name exists in the folder.
    if (AError)
        *AError = QStringLiteral("No Inno Setup compiler library (%1) in the folder %2.")
                      .arg(NativeCompilerLibraryName(), QDir::toNativeSeparators(ACompilerDir)) +
                  howToFix;
    return nullptr;
}

} // namespace varnook
