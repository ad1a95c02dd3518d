// What completion offers at a caret, for any line, caret, section and pane: the word it would
// replace lies before the caret and is what the line holds there, filtering keeps only items
// that start with the typed word, and nothing the declared names hold can break it.

#include "editor/completion/CompletionContext.h"
#include "script/TextUtils.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace varnook;

namespace {

const char *const kSections[] = {"Setup",
                                 "Files",
                                 "Dirs",
                                 "Icons",
                                 "INI",
                                 "Registry",
                                 "Run",
                                 "UninstallRun",
                                 "Tasks",
                                 "Components",
                                 "Types",
                                 "Languages",
                                 "Messages",
                                 "CustomMessages",
                                 "Code",
                                 "InstallDelete",
                                 "UninstallDelete",
                                 "LangOptions",
                                 "",
                                 "files "};

QString Text(FuzzedDataProvider &AInput, size_t AMax)
{
    const std::string s = AInput.ConsumeRandomLengthString(AMax);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool pascal = input.ConsumeBool();
    const QString section =
        input.ConsumeBool() ? QString::fromLatin1(input.PickValueInArray(kSections)) : Text(input, 16);
    QStringList names;
    const int nameCount = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < nameCount; ++i)
        CollectDeclaredNames(Text(input, 64), names);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QStringList lines = SplitLines(QString::fromUtf8(rest.data(), qsizetype(rest.size())));
    if (lines.isEmpty())
        return 0;
    const QString &line = lines.last();
    const int caret = int(size % (line.size() + 3)) - 1; // before, inside and past the line

    const TCompletionContext context = CompletionContextAt(line, caret, section, pascal);
    const int end = std::clamp(caret, 0, int(line.size()));
    if (context.Kind == TCompletionKind::None) {
        if (!context.Prefix.isEmpty() || context.WordStart != 0)
            std::abort();
    } else if (context.WordStart < 0 || context.WordStart > end ||
               context.Prefix != QStringView(line).mid(context.WordStart, end - context.WordStart)) {
        std::abort();
    }

    const QList<TCompletionItem> items = CompletionItems(context, [&](const QString &) { return names; });
    const QList<TCompletionItem> shown = FilterCompletionItems(items, context.Prefix);
    if (shown.size() > items.size())
        std::abort();
    for (const TCompletionItem &item : shown)
        if (!item.Text.startsWith(context.Prefix, Qt::CaseInsensitive))
            std::abort();

    // The section of the last line, found by walking back over the others.
    const QString found = SectionOfLine(
        [&](int ALine) { return ALine >= 0 && ALine < lines.size() ? lines[ALine] : QString(); },
        int(lines.size()) - 1);
    (void)found;
    return 0;
}
