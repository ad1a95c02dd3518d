#pragma once
// The live checker of a script and the include files it reaches: each file's lines are checked
// against what Inno Setup 6.4 accepts, and names declared in one file (components, tasks,
// languages, types) count for all of them. Qt Core only; the editor shows what it finds.

#include "check/Problem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace varnook {

class TProjectChecker
{
public:
    // Reads a file that is not open in the editor (an include reached from the script); nullopt
    // when it cannot be read. The default reads it from disk as the program reads scripts.
    using TFileReader = std::function<std::optional<QStringList>(const QString &APath)>;

    explicit TProjectChecker(TFileReader AReader = {});
    ~TProjectChecker();
    TProjectChecker(const TProjectChecker &) = delete;
    TProjectChecker &operator=(const TProjectChecker &) = delete;

    // The compiler folder, for "compiler:" paths; empty when none is known.
    void SetCompilerDir(const QString &ADir);
    // The main script's absolute path; empty while it is untitled (relative paths then resolve
    // against nothing and are not judged).
    void SetMainFile(const QString &APath);
    // The main script's current lines. Cheap when few lines changed since the last call: only
    // the changed lines and what depends on them are checked again.
    void UpdateMain(const QStringList &ALines);
    // An include file open in the editor: its lines as typed are checked in place of the file
    // on disk, until CloseFile.
    void UpdateOpenFile(const QString &APath, const QStringList &ALines);
    void CloseFile(const QString &APath);
    // Forgets what the file system said (source files, include files) and checks everything
    // again: for when files may have changed on disk.
    void Refresh();
    // Checks again what depends on files that changed on disk since they were last asked about
    // (a source file made by a build, an include rewritten outside).
    void RefreshChangedFiles();

    // What was found, sorted by file (the main script first) and line.
    TProblemList Problems() const;
    // The problems of one file (empty path: the untitled main script).
    TProblemList ProblemsOf(const QString &APath) const;

private:
    struct TState;
    void ReloadInclude(const QString &APath);
    std::unique_ptr<TState> m_state;
};

} // namespace varnook
