#pragma once
// The compiler library loaded into this process with QLibrary.

#include "compile/CompInt.h"
#include "compile/CompilerLibrary.h"

#include <QLibrary>

namespace varnook {

class TInProcessCompilerLibrary final : public ICompilerLibrary
{
public:
    // Null, with AError set, when the file cannot be loaded or lacks the entry points; nothing
    // of the library is called then.
    static std::unique_ptr<TInProcessCompilerLibrary> Load(const QString &AFileName, QString *AError);
    ~TInProcessCompilerLibrary() override;

    bool Unicode() const override { return m_compileW != nullptr; }
    TCompilerVersion GetVersion() override;
    int CompileScript(const QString &ASourcePath, const QStringList &AOptions,
                      const TCompilerCallback &ACallback) override;

private:
    TInProcessCompilerLibrary() = default;

    QLibrary m_library;
    TISDllGetVersion m_getVersion = nullptr;
    TISDllCompileScriptW m_compileW = nullptr;
    TISDllCompileScriptA m_compileA = nullptr;
};

} // namespace varnook
