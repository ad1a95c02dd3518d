// iscbridge: runs the Windows compiler library (ISCmplr.dll) for the editor, which talks to it
// over standard input and output with the protocol of BridgeProtocol.h. Built with mingw-w64,
// as a 32-bit program for the real library and a 64-bit one for the tests, and run under Wine.

#include "BridgeProtocol.h"
#include "compile/CompInt.h"

#include <windows.h>

#include <cwchar>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace iscbridge;

// Set first thing in wmain, before any Send.
HANDLE g_output = nullptr;

// WriteFile on a pipe may write only part of the buffer, so this loops until every byte is out. A
// failure or a zero-byte write ends the process with code 3.
void Send(const std::string &message)
{
    const char *data = message.data();
    size_t left = message.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(g_output, data, DWORD(left), &written, nullptr) || written == 0)
            ExitProcess(3); // the editor is gone: nobody is left to report to
        data += written;
        left -= written;
    }
}

// The first call sizes the result and the second fills it. Empty text returns early, so the sizing
// call never gets a zero length.
std::wstring Widen(const std::string &text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), out.data(), size);
    return out;
}

std::string Narrow(const wchar_t *text, UINT codePage)
{
    if (!text || !*text)
        return {};
    // With length -1 the size counts the terminating zero. For "ab" it is 3, and the resize at the
    // end trims the buffer back to "ab".
    const int size = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1); // the terminating zero
    return out;
}

// Texts of the library's character form and UTF-8 for the pipe.
std::string ToUtf8(const char16_t *text)
{
    // On Windows, wchar_t and char16_t are both 16-bit UTF-16 units, so the text is read in place.
    return Narrow(reinterpret_cast<const wchar_t *>(text), CP_UTF8);
}
std::string ToUtf8(const char *text)
{
    // ANSI text goes through UTF-16, since both conversions pass through wide characters.
    return text ? Narrow(Widen(text, CP_ACP).c_str(), CP_UTF8) : std::string();
}

template <typename Char> std::basic_string<Char> FromUtf8(const std::string &text);
template <> std::u16string FromUtf8<char16_t>(const std::string &text)
{
    // The wide string is copied unit by unit into a u16string, because the compiler's wide form
    // uses char16_t.
    const std::wstring wide = Widen(text, CP_UTF8);
    return std::u16string(wide.begin(), wide.end());
}
template <> std::string FromUtf8<char>(const std::string &text)
{
    // Characters that the ANSI code page lacks cannot come through this conversion unchanged.
    return Narrow(Widen(text, CP_UTF8).c_str(), CP_ACP);
}

// Standard input, split into lines by a thread of its own, so that an "abort" is seen while the
// compiler works without waiting for the pipe.
class Input
{
public:
    Input()
    {
        InitializeCriticalSection(&m_lock);
        // A manual-reset event, unset at first. Next resets it itself, and only under the lock.
        m_available = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }

    // Must be called once, before the first Next; until then nothing fills m_lines.
    void Start() { CreateThread(nullptr, 0, &Input::ThreadProc, this, 0, nullptr); }

    // False at the end of input.
    bool Next(std::string &line)
    {
        // The event is reset under the same lock that Read holds when it queues lines and sets it.
        // A batch that arrives after the empty check can't be missed, and the wait cannot hang.
        for (;;) {
            EnterCriticalSection(&m_lock);
            if (!m_lines.empty()) {
                line = std::move(m_lines.front());
                m_lines.pop_front();
                LeaveCriticalSection(&m_lock);
                return true;
            }
            const bool ended = m_ended;
            if (!ended)
                ResetEvent(m_available);
            LeaveCriticalSection(&m_lock);
            if (ended)
                return false;
            WaitForSingleObject(m_available, INFINITE);
        }
    }

    // A compare-exchange of 0 with 0 changes nothing and serves as an atomic read.
    bool AbortRequested() const { return InterlockedCompareExchange(&m_abort, 0, 0) != 0; }

private:
    static DWORD WINAPI ThreadProc(void *self)
    {
        static_cast<Input *>(self)->Read();
        return 0;
    }

    void Read()
    {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        std::string pending;
        std::vector<char> buffer(1 << 16);
        for (;;) {
            DWORD read = 0;
            // A failed read or a zero-byte read means the editor closed the pipe.
            if (!ReadFile(input, buffer.data(), DWORD(buffer.size()), &read, nullptr) || read == 0)
                break;
            pending.append(buffer.data(), read);
            size_t start = 0;
            std::deque<std::string> lines;
            // Only complete lines are taken. A trailing piece without "\n" stays in pending until
            // the next read finishes it.
            for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
                std::string line = pending.substr(start, end - start);
                // Taken in the order sent: an abort right behind "compile" belongs to that job.
                if (line == kAbort) {
                    InterlockedExchange(&m_abort, 1);
                    continue;
                }
                if (line == kCompile)
                    InterlockedExchange(&m_abort, 0);
                lines.push_back(std::move(line));
            }
            // Drops the consumed lines and keeps only the unfinished tail.
            pending.erase(0, start);
            if (lines.empty())
                continue;
            // The whole batch is queued under one lock and one SetEvent.
            EnterCriticalSection(&m_lock);
            for (std::string &line : lines)
                m_lines.push_back(std::move(line));
            SetEvent(m_available);
            LeaveCriticalSection(&m_lock);
        }
        // Without the editor nobody can answer: the compiler stops at its next callback.
        InterlockedExchange(&m_abort, 1);
        EnterCriticalSection(&m_lock);
        m_ended = true;
        SetEvent(m_available);
        LeaveCriticalSection(&m_lock);
    }

    CRITICAL_SECTION m_lock;
    HANDLE m_available;
    std::deque<std::string> m_lines;
    bool m_ended = false;
    // It is mutable because the const AbortRequested passes its address to an Interlocked call.
    mutable LONG m_abort = 0;
};

Input g_input;

// Collects source, options and lines from one "compile" to the next.
struct Job
{
    std::string Source;
    std::vector<std::string> Options;
    std::vector<std::string> Lines;
};

template <typename Char> struct CallContext
{
    const Job *Work;
    size_t NextLine = 0;
    // LineRead points into this string, so it must live until the compiler's next callback
    // replaces it.
    std::basic_string<Char> Line; // the compiler may read the last line until the next callback
};

// Relays one notification and returns the editor's answer.
std::int32_t Relay(const std::string &message)
{
    Send(message);
    std::string line;
    // The end of input or a pending abort turns every notification into an abort request.
    if (!g_input.Next(line) || g_input.AbortRequested())
        return iscrRequestAbort;
    const ParsedMessage answer = ParseMessage(line);
    // Only exactly "answer 0" continues. For example, "answer 1", a different word or an extra
    // field all ask the compiler to abort.
    if (answer.Word != kAnswer || answer.Fields.size() != 1 || answer.Fields[0] != "0")
        return iscrRequestAbort;
    return iscrContinue;
}

template <typename Char>
std::int32_t ISCMPLR_CALL Callback(std::int32_t code, TCompilerCallbackDataT<Char> *data, std::intptr_t appData)
{
    // appData carries the address of the CallContext that Compile set up on its stack.
    auto *context = reinterpret_cast<CallContext<Char> *>(appData);
    if (!context || !data)
        return iscrRequestAbort;
    switch (code) {
    case iscbReadScript:
        if (g_input.AbortRequested())
            return iscrRequestAbort;
        // Lines are handed over one per callback in order. A null LineRead tells the compiler the
        // script has ended.
        if (context->NextLine < context->Work->Lines.size()) {
            context->Line = FromUtf8<Char>(context->Work->Lines[context->NextLine++]);
            data->ReadScript.LineRead = context->Line.c_str();
        } else {
            data->ReadScript.LineRead = nullptr;
        }
        return iscrContinue;
    case iscbNotifyStatus:
        return Relay(Message(kStatus, {ToUtf8(data->NotifyStatus.StatusMsg)}));
    case iscbNotifyIdle:
        return Relay(Message(kIdle, {std::to_string(data->NotifyIdle.CompressProgress),
                                     std::to_string(data->NotifyIdle.CompressProgressMax)}));
    case iscbNotifySuccess:
        return Relay(Message(kSuccess, {ToUtf8(data->NotifySuccess.OutputExeFilename)}));
    case iscbNotifyError:
        return Relay(Message(kError, {std::to_string(data->NotifyError.ErrorLine),
                                      ToUtf8(data->NotifyError.ErrorFilename),
                                      ToUtf8(data->NotifyError.ErrorMsg)}));
    default:
        // Other callbacks are not relayed. They only check for the abort flag.
        return g_input.AbortRequested() ? iscrRequestAbort : iscrContinue;
    }
}

template <typename Char, typename Entry> std::int32_t Compile(Entry entry, const Job &job)
{
    const std::basic_string<Char> source = FromUtf8<Char>(job.Source);
    // Options are packed as zero-terminated strings with one extra zero ending the list. "a" and
    // "b" become "a\0b\0\0".
    std::basic_string<Char> options;
    for (const std::string &option : job.Options) {
        options += FromUtf8<Char>(option);
        options += Char(0);
    }
    options += Char(0);
    // The context and the converted strings live in this frame for the whole entry call, which
    // runs every callback.
    CallContext<Char> context{&job, 0, {}};
    TCompileScriptParamsExT<Char> params{};
    // The compiler reads Size to know which form of the parameter record it was given.
    params.Size = sizeof(params);
    params.CompilerPath = nullptr;
    params.SourcePath = source.c_str();
    params.CallbackProc = &Callback<Char>;
    params.AppData = reinterpret_cast<std::intptr_t>(&context);
    params.Options = options.c_str();
    return entry(&params);
}

// Must run straight after the failed call, before anything else changes the last error. Trailing
// line breaks and blanks are trimmed, and the numeric code is appended.
std::string LastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string out = text ? Narrow(text, CP_UTF8) : std::string();
    LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out + " (error " + std::to_string(code) + ")";
}

} // namespace

// The wide argv hands the library path to LoadLibraryExW without any conversion.
int wmain(int argc, wchar_t **argv)
{
    g_output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc == 2 && std::wcscmp(argv[1], L"--ping") == 0) {
        Send(Message(kPong, {std::to_string(kProtocolVersion)}));
        return 0;
    }
    if (argc != 2) {
        Send(Message(kFail, {"usage: iscbridge <path of ISCmplr.dll> | --ping"}));
        return 2;
    }
    // A library that cannot be loaded must report, not open a message box nobody sees.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const std::string libraryName = Narrow(argv[1], CP_UTF8);
    // LOAD_WITH_ALTERED_SEARCH_PATH makes Windows look for the library's own dependencies in the
    // library's folder.
    const HMODULE library = LoadLibraryExW(argv[1], nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) {
        Send(Message(kFail, {"Could not load " + libraryName + ": " + LastErrorText()}));
        return 1;
    }
    const auto getVersion = reinterpret_cast<TISDllGetVersion>(
        reinterpret_cast<void *>(GetProcAddress(library, "ISDllGetVersion")));
    const auto compileW = reinterpret_cast<TISDllCompileScriptW>(
        reinterpret_cast<void *>(GetProcAddress(library, "ISDllCompileScriptW")));
    const auto compileA = reinterpret_cast<TISDllCompileScriptA>(
        reinterpret_cast<void *>(GetProcAddress(library, "ISDllCompileScript")));
    // The version entry point is required, plus at least one of the two compile entry points.
    if (!getVersion || (!compileW && !compileA)) {
        Send(Message(kFail, {libraryName + " is not an Inno Setup compiler library: it lacks the entry points "
                                           "ISDllGetVersion and ISDllCompileScriptW or ISDllCompileScript."}));
        return 1;
    }
    // A null version record still sends ready, with empty title and version fields.
    const TCompilerVersionInfo *version = getVersion();
    Send(Message(kReady, {std::to_string(kProtocolVersion), compileW ? "W" : "A",
                          version ? ToUtf8(version->Title) : std::string(),
                          version ? ToUtf8(version->Version) : std::string()}));

    g_input.Start();
    Job job;
    std::string line;
    // A message with no fields gives an empty field, so "line" alone adds an empty script line.
    while (g_input.Next(line)) {
        ParsedMessage message = ParseMessage(line);
        std::string field = message.Fields.empty() ? std::string() : std::move(message.Fields.front());
        if (message.Word == kLine) {
            job.Lines.push_back(std::move(field));
        } else if (message.Word == kOption) {
            job.Options.push_back(std::move(field));
        } else if (message.Word == kSource) {
            job.Source = std::move(field);
        } else if (message.Word == kCompile) {
            // The UTF-16 entry point is used whenever the library has it.
            const std::int32_t result = compileW ? Compile<char16_t>(compileW, job) : Compile<char>(compileA, job);
            Send(Message(kResult, {std::to_string(result)}));
            // Cleared, so the next job starts with no leftover source, options or lines.
            job = Job();
        }
    }
    return 0;
}
