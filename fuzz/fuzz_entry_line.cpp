// Entry lines: writing, reading back and writing again gives the same line, and the section and
// entry-line tests never fail on any text.

#include "script/Entries.h"
#include "script/ScriptLines.h"
#include "script/TextHelpers.h"
#include "script/TextUtils.h"

#include <QString>

#include <cstdlib>

using namespace varnook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // Entry lines come from script lines, which never hold a line break.
    const QStringList textLines = SplitLines(text);
    const QString line = textLines.isEmpty() ? QString() : textLines.first();
    TInnoScriptFile entry;
    entry.SetAsText(line);
    const QString written = entry.AsText();
    TInnoScriptFile again;
    again.SetAsText(written);
    if (again.AsText() != written)
        std::abort();

    // A value stored through the setter reads back and keeps the other parameters.
    TInnoScriptFile stored;
    stored.SetAsText(QStringLiteral("Source: a; Flags: x"));
    stored.SetIndexedParam(piDescription, text);
    TInnoScriptFile reread;
    reread.SetAsText(stored.AsText());
    // Writing trims blanks and control characters around a value, as reading does.
    const QStringView expected = TrimView(stored.ParamText(u"Description"));
    if (reread.ParamText(u"Description") != expected || reread.Flags() != QLatin1String("x"))
        std::abort();

    TInnoScriptMessage *message = nullptr;
    TInnoScriptCustomMessage custom;
    message = &custom;
    message->SetAsText(text);
    (void)message->AsText();

    TScriptLines lines;
    lines.SetText(text);
    TNumberedLines section;
    const int header = ExtractSection(u"[Files]", lines.Lines(), section);
    TNumberedLines cached;
    if (ExtractSection(u"[Files]", lines, cached) != header || cached.size() != section.size())
        std::abort();
    for (qsizetype i = 0; i < section.size(); ++i)
        if (section[i].Line != cached[i].Line || section[i].Text != cached[i].Text)
            std::abort();
    for (const QString &line : lines.Lines()) {
        (void)IsFileLine(line);
        (void)IsIconLine(line);
        (void)IsRegistryLine(line);
        (void)IsDeleteActionLine(line);
        (void)IsMessageLine(line);
    }
    return 0;
}
