// Script file bytes: whatever decodes without a refusal encodes back to the same bytes, and the
// lines joined with the line ends read from the text give the text again (or, for a text that
// mixes kinds of break, the same lines).

#include "script/ScriptLines.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

using namespace varnook;

namespace {

// Whether every break of the text is of one kind: CR LF throughout, or LF throughout.
bool OneKindOfBreak(QStringView text)
{
    bool crlf = false;
    bool lf = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return false;
            crlf = true;
            ++i;
        } else if (text[i] == u'\n') {
            lf = true;
        }
    }
    return !(crlf && lf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText decoded = DecodeText(bytes);
    if (decoded.BadByte >= 0) {
        if (decoded.BadByte >= bytes.size() || UndecodableReason(decoded, bytes).isEmpty())
            std::abort();
        return 0;
    }
    if (EncodeText(decoded.Text, decoded.Encoding) != bytes)
        std::abort();

    TLineEnds ends;
    const QStringList lines = SplitLines(decoded.Text, ends);
    TScriptLines script;
    script.Assign(lines);
    script.SetLineEnds(ends);
    const QString written = script.Text();
    if (OneKindOfBreak(decoded.Text) ? written != decoded.Text : SplitLines(written) != lines)
        std::abort();
    return 0;
}
