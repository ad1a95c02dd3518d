#pragma once
// The compiler library as the compile job sees it, independent of how it is reached (loaded
// into this process, or through a helper) and of its character form.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace varnook {

// One callback of the compiler; which fields are meaningful depends on Code (iscb* of CompInt.h).
struct TCompilerCallbackData
{
    int Code = 0;
    QString Text;          // status text, output file path or error text
    QString ErrorFilename; // empty for the main script
    int ErrorLine = 0;
    std::uint32_t CompressProgress = 0;
    std::uint32_t CompressProgressMax = 0;
    // Answer to iscbReadScript: the next line, or none at the end of the script.
    std::optional<QString> LineRead;
};

// Returns iscrContinue or iscrRequestAbort.
using TCompilerCallback = std::function<int(TCompilerCallbackData &AData)>;

struct TCompilerVersion
{
    QString Title;
    QString Version;
};

class ICompilerLibrary
{
public:
    virtual ~ICompilerLibrary() = default;

    // True when the library takes UTF-16 texts, false for the ANSI entry point.
    virtual bool Unicode() const = 0;
    virtual TCompilerVersion GetVersion() = 0;
    // ASourcePath ends with a separator; every option becomes one text of the option list.
    virtual int CompileScript(const QString &ASourcePath, const QStringList &AOptions,
                              const TCompilerCallback &ACallback) = 0;
};

// One line for the user about a slow step, made before its wait so nobody stares at an empty log.
using TLoadReport = std::function<void(const QString &AText)>;

// Finds and loads the compiler library in ACompilerDir. On failure returns null and one text
// for the user that names the folder and how to fix it.
using TCompilerLibraryLoader = std::function<std::unique_ptr<ICompilerLibrary>(
    const QString &ACompilerDir, QString *AError, const TLoadReport &AReport)>;

std::unique_ptr<ICompilerLibrary> LoadCompilerLibrary(const QString &ACompilerDir, QString *AError,
                                                      const TLoadReport &AReport = {});

// The file name of a library this build can load in-process ("ISCmplr.dll" on Windows).
QString NativeCompilerLibraryName();
// Whether the folder holds a library LoadCompilerLibrary would try (the native one, or the
// Windows one for the helper); it says nothing about whether that library then loads.
bool HoldsCompilerLibrary(const QString &ACompilerDir);

} // namespace varnook
