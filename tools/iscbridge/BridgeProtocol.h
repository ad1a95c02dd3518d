#pragma once
// The line protocol between the editor and iscbridge, the Win32 helper that runs the Windows
// compiler library (ISCmplr.dll) under Wine. Both sides include this header; it needs only the
// C++17 standard library, so it builds with the host compiler and the mingw-w64 ones alike.
//
// Start: wine iscbridge<32|64>.exe <Windows path of ISCmplr.dll>
//        (or "--ping": the helper prints "pong <version>" and ends, which times Wine's start-up)
//
// Every message is one line: a word, and for most a blank and fields separated by tabs, ended
// by "\n". Fields are UTF-8 and escaped (see Escape), so a field never holds a tab or a line
// break and a whole message always fits one line.
//
// Helper -> editor, once after start:
//   ready <protocol version>\t<W|A>\t<title>\t<version>   the library is loaded; W when it has
//                                                        the UTF-16 entry point
//   fail <text>                                          it is not; the helper ends
// Editor -> helper, one compile job:
//   source <source path>        the folder of the script, Windows form, ending in "\"
//   option <text>               one per compile option, in order
//   line <text>                 one per script line, in order: the editor hands over its whole
//                               copy before the compile starts, so reading a line never waits
//                               for the pipe
//   compile                     starts the compile with what was sent since the last job
// Helper -> editor, during the compile, one per compiler notification:
//   status <text>
//   idle <progress>\t<max>
//   success <output file>
//   error <line>\t<file>\t<text>
// Each one waits for the editor's answer:
//   answer <code>               0 to go on, 1 to ask the compiler to abort (the callback's
//                               return value)
// Editor -> helper, at any time during a compile:
//   abort                       the user cancelled: the compiler's next callback, reading a
//                               line included, asks the compiler to abort
// Helper -> editor, at the end of the compile:
//   result <code>               the compile entry point's return value
// The helper then waits for the next job; end of input ends it.

#include <string>
#include <string_view>
#include <vector>

namespace iscbridge {

inline constexpr int kProtocolVersion = 1;

inline constexpr std::string_view kReady = "ready";
inline constexpr std::string_view kFail = "fail";
inline constexpr std::string_view kPong = "pong";
inline constexpr std::string_view kSource = "source";
inline constexpr std::string_view kOption = "option";
inline constexpr std::string_view kLine = "line";
inline constexpr std::string_view kCompile = "compile";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kIdle = "idle";
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kAnswer = "answer";
inline constexpr std::string_view kAbort = "abort";
inline constexpr std::string_view kResult = "result";

// "\" becomes "\\", tab "\t", line feed "\n", carriage return "\r".
inline void AppendEscaped(std::string &out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
}

inline std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += text[i]; break;
        }
    }
    return out;
}

// One whole message line, "\n" included.
inline std::string Message(std::string_view word, const std::vector<std::string_view> &fields = {})
{
    std::string out(word);
    for (size_t i = 0; i < fields.size(); ++i) {
        out += i == 0 ? ' ' : '\t';
        AppendEscaped(out, fields[i]);
    }
    out += '\n';
    return out;
}

struct ParsedMessage
{
    std::string_view Word;
    std::vector<std::string> Fields; // unescaped
};

// ALine without its "\n".
inline ParsedMessage ParseMessage(std::string_view line)
{
    ParsedMessage parsed;
    const size_t blank = line.find(' ');
    parsed.Word = line.substr(0, blank);
    if (blank == std::string_view::npos)
        return parsed;
    std::string_view rest = line.substr(blank + 1);
    for (;;) {
        const size_t tab = rest.find('\t');
        parsed.Fields.push_back(Unescape(rest.substr(0, tab)));
        if (tab == std::string_view::npos)
            break;
        rest = rest.substr(tab + 1);
    }
    return parsed;
}

} // namespace iscbridge
