/*
 * Adapts a compiler library loaded with QLibrary to ICompilerLibrary. Load resolves the version
 * entry and the UTF-16 or ANSI compile entry. CompileScript prefers the UTF-16 entry and converts
 * the path and options to that character form. It passes a context through AppData, so
 * CompilerCallback can turn each library callback into a TCompilerCallbackData, hand it to the
 * caller's callback and copy a read line back. The context and the converted texts live on
 * Compile's stack and last for the whole compile call.
 */
#include "compile/InProcessCompilerLibrary.h"

#include <QFileInfo>

#include <string>

namespace varnook {
namespace {

// Texts in the library's character form.
template <typename Char> std::basic_string<Char> ToLibrary(const QString &s);

template <> std::u16string ToLibrary<char16_t>(const QString &s)
{
    // Copies the QString's UTF-16 units as they are; size() counts units, so no terminator is
    // copied here, and c_str() supplies one later.
    return std::u16string(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

template <> std::string ToLibrary<char>(const QString &s)
{
    // The ANSI entry point gets texts in the locale's 8-bit encoding.
    return s.toLocal8Bit().toStdString();
}

QString FromLibrary(const char16_t *s)
{
    // A null pointer from the library becomes an empty text.
    return s ? QString::fromUtf16(s) : QString();
}
QString FromLibrary(const char *s)
{
    return s ? QString::fromLocal8Bit(s) : QString();
}

template <typename Char> struct TCallContext
{
    const TCompilerCallback *Callback;
    std::basic_string<Char> Line; // the library may read the last line until the next callback
};

template <typename Char>
std::int32_t ISCMPLR_CALL CompilerCallback(std::int32_t Code, TCompilerCallbackDataT<Char> *Data,
                                           std::intptr_t AppData)
{
    // AppData is the address of the TCallContext that Compile set up; a null context or null data
    // aborts the compile.
    auto *context = reinterpret_cast<TCallContext<Char> *>(AppData);
    if (!context || !Data)
        return iscrRequestAbort;
    TCompilerCallbackData data;
    data.Code = Code;
    switch (Code) {
    case iscbNotifyStatus:
        data.Text = FromLibrary(Data->NotifyStatus.StatusMsg);
        break;
    case iscbNotifyIdle:
        data.CompressProgress = Data->NotifyIdle.CompressProgress;
        data.CompressProgressMax = Data->NotifyIdle.CompressProgressMax;
        break;
    case iscbNotifySuccess:
        data.Text = FromLibrary(Data->NotifySuccess.OutputExeFilename);
        break;
    case iscbNotifyError:
        data.Text = FromLibrary(Data->NotifyError.ErrorMsg);
        data.ErrorFilename = FromLibrary(Data->NotifyError.ErrorFilename);
        data.ErrorLine = Data->NotifyError.ErrorLine;
        break;
    default:
        break;
    }
    // The caller's callback runs for every code, including iscbReadScript, where it fills LineRead
    // instead of reading fields.
    const int result = (*context->Callback)(data);
    if (Code == iscbReadScript) {
        if (data.LineRead) {
            // Storing the line in the context keeps the returned pointer valid after this function
            // returns; the next read overwrites it.
            context->Line = ToLibrary<Char>(*data.LineRead);
            Data->ReadScript.LineRead = context->Line.c_str();
        } else {
            // A null line tells the library the script has ended.
            Data->ReadScript.LineRead = nullptr;
        }
    }
    return result;
}

template <typename Char, typename Entry>
int Compile(Entry entry, const QString &ASourcePath, const QStringList &AOptions,
            const TCompilerCallback &ACallback)
{
    const std::basic_string<Char> sourcePath = ToLibrary<Char>(ASourcePath);
    std::basic_string<Char> options;
    // Options form one block: each text followed by a zero, then one more zero; for "A" and "B"
    // the block is A\0B\0\0, and with no options it holds a lone zero.
    for (const QString &option : AOptions) {
        options += ToLibrary<Char>(option);
        options += Char(0);
    }
    options += Char(0);
    TCallContext<Char> context{&ACallback, {}};
    TCompileScriptParamsExT<Char> params{};
    params.Size = sizeof(params);
    params.CompilerPath = nullptr;
    params.SourcePath = sourcePath.c_str();
    params.CallbackProc = &CompilerCallback<Char>;
    params.AppData = reinterpret_cast<std::intptr_t>(&context);
    params.Options = options.c_str();
    // Every pointer in params points into locals of this function, which stay alive until entry
    // returns.
    return entry(&params);
}

} // namespace

std::unique_ptr<TInProcessCompilerLibrary> TInProcessCompilerLibrary::Load(const QString &AFileName,
                                                                           QString *AError)
{
    // The constructor is private, so Load is the only way to get an instance.
    std::unique_ptr<TInProcessCompilerLibrary> lib(new TInProcessCompilerLibrary);
    lib->m_library.setFileName(AFileName);
    // On failure the QLibrary's error text goes into AError, and the never-loaded object is freed
    // on return.
    if (!lib->m_library.load()) {
        if (AError)
            *AError = QStringLiteral("The compiler library %1 could not be loaded: %2")
                          .arg(AFileName, lib->m_library.errorString());
        return nullptr;
    }
    lib->m_getVersion = reinterpret_cast<TISDllGetVersion>(lib->m_library.resolve("ISDllGetVersion"));
    lib->m_compileW = reinterpret_cast<TISDllCompileScriptW>(lib->m_library.resolve("ISDllCompileScriptW"));
    // The ANSI entry point is exported under the name without a suffix.
    lib->m_compileA = reinterpret_cast<TISDllCompileScriptA>(lib->m_library.resolve("ISDllCompileScript"));
    // The version entry and at least one compile entry are required; otherwise lib is freed on
    // return, and its destructor unloads the library.
    if (!lib->m_getVersion || (!lib->m_compileW && !lib->m_compileA)) {
        if (AError)
            *AError = QStringLiteral("The file %1 is not an Inno Setup compiler library: it lacks the entry "
                                     "points ISDllGetVersion and ISDllCompileScriptW or ISDllCompileScript.")
                          .arg(AFileName);
        return nullptr;
    }
    return lib;
}

TInProcessCompilerLibrary::~TInProcessCompilerLibrary()
{
    if (m_library.isLoaded())
        m_library.unload();
}

TCompilerVersion TInProcessCompilerLibrary::GetVersion()
{
    const TCompilerVersionInfo *info = m_getVersion();
    // A null version record yields an empty title and version.
    if (!info)
        return {};
    return {FromLibrary(info->Title), FromLibrary(info->Version)};
}

int TInProcessCompilerLibrary::CompileScript(const QString &ASourcePath, const QStringList &AOptions,
                                             const TCompilerCallback &ACallback)
{
    // The UTF-16 entry wins when both are present; Load ensures at least one of the two is set.
    if (m_compileW)
        return Compile<char16_t>(m_compileW, ASourcePath, AOptions, ACallback);
    return Compile<char>(m_compileA, ASourcePath, AOptions, ACallback);
}

} // namespace varnook
