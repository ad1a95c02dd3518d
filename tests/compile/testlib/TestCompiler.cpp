// A compiler library for the tests, with the entry points of ISCmplr. It reads the whole
// script through the callback, then follows the directives in the script's lines:
//   ; status <text>              status callback
//   ; idle <amount> <max>        idle callback
//   ; success <path>             success callback
//   ; error <line>|<file>|<text> error callback; "\n" in the text is a line break
//   ; source                     status "source:<source path>"
//   ; options                    status "option:<text>" for each option, then "options:<count>"
//   ; lines                      status "lines:<number of lines read>"
//   ; keepgoing                  later callbacks go on after an abort answer
//   ; sleep <ms>                 waits without calling back
//   ; read                       reads once more past the end; an abort answer ends the compile
//   ; exit <code>                ends the whole process at once, as a crashing compiler would
// Texts are ASCII, so the character forms convert by widening.

#include "compile/CompInt.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#define TESTLIB_EXPORT extern "C" __declspec(dllexport)
#else
#define TESTLIB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

template <typename Char> std::string Narrow(const Char *s)
{
    std::string out;
    for (; s && *s; ++s)
        out += char(*s);
    return out;
}

template <typename Char> std::basic_string<Char> Widen(const std::string &s)
{
    return std::basic_string<Char>(s.begin(), s.end());
}

template <typename Char> int Run(const TCompileScriptParamsExT<Char> *params)
{
    std::vector<std::string> lines;
    for (;;) {
        TCompilerCallbackDataT<Char> data{};
        data.ReadScript.LineRead = reinterpret_cast<const Char *>(1); // must be overwritten
        if (params->CallbackProc(iscbReadScript, &data, params->AppData) == iscrRequestAbort)
            return 1;
        if (!data.ReadScript.LineRead)
            break;
        lines.push_back(Narrow(data.ReadScript.LineRead));
    }
    bool keepGoing = false;
    const auto call = [&](int code, TCompilerCallbackDataT<Char> &data) {
        return params->CallbackProc(code, &data, params->AppData) == iscrRequestAbort && !keepGoing;
    };
    const auto status = [&](const std::string &text) {
        const std::basic_string<Char> wide = Widen<Char>(text);
        TCompilerCallbackDataT<Char> data{};
        data.NotifyStatus.StatusMsg = wide.c_str();
        return call(iscbNotifyStatus, data);
    };
    for (const std::string &line : lines) {
        if (line.rfind("; ", 0) != 0)
            continue;
        const std::string directive = line.substr(2, line.find(' ', 2) - 2);
        const std::string arg = line.size() > directive.size() + 3 ? line.substr(directive.size() + 3) : "";
        bool stop = false;
        if (directive == "status") {
            stop = status(arg);
        } else if (directive == "idle") {
            TCompilerCallbackDataT<Char> data{};
            char *end = nullptr;
            data.NotifyIdle.CompressProgress = std::uint32_t(std::strtoul(arg.c_str(), &end, 10));
            data.NotifyIdle.CompressProgressMax = std::uint32_t(std::strtoul(end, nullptr, 10));
            stop = call(iscbNotifyIdle, data);
        } else if (directive == "success") {
            const std::basic_string<Char> path = Widen<Char>(arg);
            TCompilerCallbackDataT<Char> data{};
            data.NotifySuccess.OutputExeFilename = path.c_str();
            stop = call(iscbNotifySuccess, data);
        } else if (directive == "error") {
            const size_t bar1 = arg.find('|');
            const size_t bar2 = arg.find('|', bar1 + 1);
            std::string text = arg.substr(bar2 + 1);
            for (size_t at; (at = text.find("\\n")) != std::string::npos;)
                text.replace(at, 2, "\r\n");
            const std::basic_string<Char> file = Widen<Char>(arg.substr(bar1 + 1, bar2 - bar1 - 1));
            const std::basic_string<Char> message = Widen<Char>(text);
            TCompilerCallbackDataT<Char> data{};
            data.NotifyError.ErrorMsg = message.c_str();
            data.NotifyError.ErrorFilename = file.empty() ? nullptr : file.c_str();
            data.NotifyError.ErrorLine = std::atoi(arg.substr(0, bar1).c_str());
            stop = call(iscbNotifyError, data);
        } else if (directive == "source") {
            stop = status("source:" + Narrow(params->SourcePath));
        } else if (directive == "options") {
            int count = 0;
            for (const Char *option = params->Options; *option && !stop; ++count) {
                stop = status("option:" + Narrow(option));
                while (*option)
                    ++option;
                ++option;
            }
            stop = stop || status("options:" + std::to_string(count));
        } else if (directive == "lines") {
            stop = status("lines:" + std::to_string(lines.size()));
        } else if (directive == "keepgoing") {
            keepGoing = true;
        } else if (directive == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg.c_str())));
        } else if (directive == "read") {
            TCompilerCallbackDataT<Char> data{};
            stop = params->CallbackProc(iscbReadScript, &data, params->AppData) == iscrRequestAbort;
        } else if (directive == "exit") {
            std::_Exit(std::atoi(arg.c_str()));
        }
        if (stop)
            return 1;
    }
    return 0;
}

#if !defined(TESTLIB_ANSI_ONLY)
const TCompilerVersionInfo kVersion{"Test Compiler", "6.9.1", 0x06090100};
#else
const TCompilerVersionInfo kVersion{"Test Compiler (ANSI)", "5.0.0", 0x05000000};
#endif

} // namespace

TESTLIB_EXPORT const TCompilerVersionInfo *ISCMPLR_CALL ISDllGetVersion()
{
    return &kVersion;
}

#if !defined(TESTLIB_ANSI_ONLY)
TESTLIB_EXPORT std::int32_t ISCMPLR_CALL ISDllCompileScriptW(const TCompileScriptParamsExT<char16_t> *params)
{
    return params && params->Size == sizeof(*params) ? Run(params) : 2;
}
#endif

TESTLIB_EXPORT std::int32_t ISCMPLR_CALL ISDllCompileScript(const TCompileScriptParamsExT<char> *params)
{
    return params && params->Size == sizeof(*params) ? Run(params) : 2;
}
