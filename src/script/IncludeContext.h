#pragma once
// What include-path evaluation needs to know about the script being edited, handed in by the
// caller (the document) instead of being looked up globally.

#include <QString>

#include <utility>

namespace varnook {

class IIncludeContext
{
public:
    virtual ~IIncludeContext() = default;

    // The script's file name; empty for a script that was never saved.
    virtual QString ScriptFileName() const = 0;
    // The Inno Setup compiler folder as stored in the preferences.
    virtual QString CompilerDir() const = 0;
    // The folder relative include paths are taken against. Loading a script makes its folder the
    // process's current folder, so that is the default.
    virtual QString CurrentDir() const;
};

// A file's own context: its include arguments resolve against its folder; an untitled file's
// against AUntitledDir (empty: relative paths resolve against nothing).
class TFileIncludeContext : public IIncludeContext
{
public:
    TFileIncludeContext(QString AFile, QString ACompilerDir, QString AUntitledDir)
        : m_file(std::move(AFile)), m_compilerDir(std::move(ACompilerDir)),
          m_untitledDir(std::move(AUntitledDir))
    {
    }
    QString ScriptFileName() const override { return m_file; }
    QString CompilerDir() const override { return m_compilerDir; }
    QString CurrentDir() const override;

private:
    QString m_file;
    QString m_compilerDir;
    QString m_untitledDir;
};

// The folder of the script's file without a trailing separator; for an unsaved script the
// context's current folder.
QString ScriptFolder(const IIncludeContext &context);

// The compiler folder as stored, without one trailing "\" or "/".
QString CompilerFolder(const IIncludeContext &context);

} // namespace varnook
