#pragma once
// The binary interface of the Inno Setup compiler library (ISCmplr): plain records and stdcall
// entry points. Pointers have the platform's size, which gives the 24-byte records on 32-bit
// Windows; a native library on another platform uses the same layout with its own sizes.

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define ISCMPLR_CALL __stdcall
#else
#define ISCMPLR_CALL
#endif

enum : std::int32_t
{
    iscbReadScript = 1,
    iscbNotifyStatus = 2,
    iscbNotifyIdle = 3,
    iscbNotifySuccess = 4,
    iscbNotifyError = 5
};

enum : std::int32_t
{
    iscrContinue = 0,
    iscrRequestAbort = 1
};

// Char is char16_t for the UTF-16 entry point and char for the ANSI one.
template <typename Char> union TCompilerCallbackDataT {
    struct
    {
        std::int32_t Reset; // not used
        const Char *LineRead;
    } ReadScript;
    struct
    {
        const Char *StatusMsg;
    } NotifyStatus;
    struct
    {
        std::uint32_t CompressProgress;
        std::uint32_t CompressProgressMax;
    } NotifyIdle;
    struct
    {
        const Char *OutputExeFilename;
    } NotifySuccess;
    struct
    {
        const Char *ErrorMsg;
        const Char *ErrorFilename;
        std::int32_t ErrorLine;
    } NotifyError;
};

template <typename Char>
using TCompilerCallbackProcT = std::int32_t(ISCMPLR_CALL *)(std::int32_t Code,
                                                            TCompilerCallbackDataT<Char> *Data,
                                                            std::intptr_t AppData);

template <typename Char> struct TCompileScriptParamsExT
{
    std::uint32_t Size;
    const Char *CompilerPath;
    const Char *SourcePath;
    TCompilerCallbackProcT<Char> CallbackProc;
    std::intptr_t AppData;
    const Char *Options; // zero-terminated texts, ended by an empty one
};

struct TCompilerVersionInfo
{
    const char *Title;
    const char *Version;
    std::uint32_t BinVersion;
};

using TISDllGetVersion = const TCompilerVersionInfo *(ISCMPLR_CALL *)();
using TISDllCompileScriptW = std::int32_t(ISCMPLR_CALL *)(const TCompileScriptParamsExT<char16_t> *Params);
using TISDllCompileScriptA = std::int32_t(ISCMPLR_CALL *)(const TCompileScriptParamsExT<char> *Params);
