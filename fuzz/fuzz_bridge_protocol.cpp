// The helper's line protocol: any fields, written as one message, read back the same; any line
// the other side sends parses without harm.

#include "iscbridge/BridgeProtocol.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // Reading a line as it arrives, whatever it holds.
    const iscbridge::ParsedMessage arbitrary = iscbridge::ParseMessage(input);
    if (arbitrary.Word.size() > input.size())
        std::abort();

    // NUL separates the fields of the round trip.
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t end = input.find('\0', start);
        fields.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    const std::string message = iscbridge::Message(iscbridge::kStatus, views);
    if (message.find('\n') != message.size() - 1)
        std::abort(); // a message is exactly one line
    const iscbridge::ParsedMessage parsed =
        iscbridge::ParseMessage(std::string_view(message).substr(0, message.size() - 1));
    if (parsed.Word != iscbridge::kStatus || parsed.Fields != fields)
        std::abort();
    return 0;
}
