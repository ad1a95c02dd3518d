/*
 * Turns clipboard text into script entries for one page. A table maps each page key to at most two
 * rules, each pairing a line test with a factory for an entry type. EntriesFromText finds the
 * table row for the key, then tries each line against the rules in order. The first rule that
 * accepts a line creates an entry, which fills itself from the line and is appended to the list.
 * Lines no rule accepts are skipped.
 */
#include "script/ClipboardEntries.h"

#include "script/Entries.h"
#include "script/TextUtils.h"

#include <array>

namespace varnook {

namespace {

using Factory = TItemPtr (*)();
struct Rule
{
    // The test decides whether a line belongs to this rule. Create makes an empty entry, which
    // later reads the line through SetAsText.
    bool (*Test)(QStringView);
    Factory Create;
};
struct PageRules
{
    const char16_t *Key;
    std::array<Rule, 2> Rules; // a null Test ends the list
};

// Each instantiation for an entry type is a plain function whose pointer fits Factory.
template <class T>
TItemPtr Make()
{
    return std::make_unique<T>();
}

// Rule order matters because the first test that passes wins: in [files], a line accepted by both
// IsDirLine and IsFileLine becomes a directory entry. "[messages]" and "[custommessages]" share
// one test but create different types.
const PageRules kPages[] = {
    {u"[files]", {{{IsDirLine, Make<TInnoScriptDir>}, {IsFileLine, Make<TInnoScriptFile>}}}},
    {u"[icons]", {{{IsIconLine, Make<TInnoScriptIcon>}, {}}}},
    {u"[ini]", {{{IsIniLine, Make<TInnoScriptIniEntry>}, {}}}},
    {u"[registry]", {{{IsRegistryLine, Make<TInnoScriptRegistryEntry>}, {}}}},
    {u"[messages]", {{{IsMessageLine, Make<TInnoScriptStandardMessage>}, {}}}},
    {u"[custommessages]", {{{IsMessageLine, Make<TInnoScriptCustomMessage>}, {}}}},
    {u"[languages]", {{{IsLanguageLine, Make<TInnoScriptLanguage>}, {}}}},
    {u"[types]", {{{IsTypeLine, Make<TInnoScriptType>}, {}}}},
    {u"[components]", {{{IsComponentLine, Make<TInnoScriptComponent>}, {}}}},
    {u"[tasks]", {{{IsTaskLine, Make<TInnoScriptTask>}, {}}}},
    {u"[installactions]",
     {{{IsDeleteActionLine, Make<TInnoScriptInstallDeleteAction>}, {IsRunActionLine, Make<TInnoScriptInstallRunAction>}}}},
    {u"[uninstallactions]",
     {{{IsDeleteActionLine, Make<TInnoScriptUninstallDeleteAction>},
       {IsRunActionLine, Make<TInnoScriptUninstallRunAction>}}}},
    {u"[varnook_precompile]", {{{IsCompileActionLine, Make<TInnoScriptPreCompileAction>}, {}}}},
    {u"[varnook_postcompile]", {{{IsCompileActionLine, Make<TInnoScriptPostCompileAction>}, {}}}},
};

} // namespace

void EntriesFromText(QStringView APageKey, const QString &AText, std::vector<TItemPtr> &AList)
{
    const PageRules *page = nullptr;
    for (const PageRules &p : kPages)
        if (SameText(APageKey, QStringView(p.Key)))
            page = &p;
    if (!page)
        return;
    for (const QString &line : SplitLines(AText)) {
        for (const Rule &rule : page->Rules) {
            // Padding rules {} have a null Test and are passed over. The break means each line
            // yields at most one entry.
            if (rule.Test && rule.Test(line)) {
                TItemPtr entry = rule.Create();
                entry->SetAsText(line);
                AList.push_back(std::move(entry));
                break;
            }
        }
    }
}

} // namespace varnook
