/*
 * Holds the fixed table of list pages. For each page it records the index, the page and list
 * widget names, a caption, a bracketed section key and a flag. It also records the section sources
 * shown with their row kind and image, the columns with widths, and the toolbar action names.
 * BuildDefinitions assembles the table; PageDefinitions builds it on first use and keeps it, and
 * PageDefinition finds a page by its index. Pages that show two sections list both sources in
 * order, for example ScriptDirs before ScriptFiles on the Files page, and InstallDeleteActions
 * before InstallRunActions on the install actions page.
 */
#include "pages/PageDefinitions.h"

#include "script/InnoScript.h"

namespace varnook {

namespace {

// Each source is a lambda from the document to one of its section lists, so the table stores how
// to reach a list rather than a list itself. The macro is undefined right after the table is
// built.
#define VARNOOK_LIST(Accessor) [](TInnoScript &d) -> TInnoSectionList & { return d.Accessor(); }

// The entry actions every page ends its toolbar with.
QList<const char *> WithEntryActions(QList<const char *> own)
{
    // Empty names sit between the groups of the shared tail: delete, then cut, copy and paste,
    // then the two moves. They come after whatever actions the page supplied.
    own << ""
        << "actDeleteItem"
        << ""
        << "actCut"
        << "actCopy"
        << "actPaste"
        << ""
        << "actMoveUp"
        << "actMoveDown";
    return own;
}

QList<TPageDefinition> BuildDefinitions()
{
    using K = TRowKind;
    using I = TRowImage;
    // Column sets shared by pages that show the same fields: both action pages, both message pages
    // and both compile-step pages.
    const QList<TPageColumn> actionColumns = {
        {"Filename", 200}, {"Action", 81}, {"Parameters", 150}, {"Working Dir", 100}, {"Flags", 150}};
    const QList<TPageColumn> messageColumns = {{"Name", 100}, {"Language", 120}, {"Message", 300}};
    const QList<TPageColumn> compileColumns = {{"Name", 150}, {"Parameters", 200}, {"Flags", 200}};
    // Each entry gives, in order: page index, page widget name, list widget name, caption, section
    // key, flag, sources, columns as title and width, and toolbar actions. In Qt labels "&&" shows
    // one ampersand. The flag is set for Files, Icons, Ini Files, Registry and both action pages.
    // Ini Files appends one more group after the shared tail, so its import action comes last.
    return {
        {PageIndex::Files,
         "pageFiles",
         "listFiles",
         "Files && Directories",
         "[files]",
         true,
         {{VARNOOK_LIST(ScriptDirs), K::Dir, I::Files}, {VARNOOK_LIST(ScriptFiles), K::File, I::Files}},
         {{"Source Filename", 140},
          {"Dest Filename", 140},
          {"File Type", 120},
          {"Source Folder", 200},
          {"Destination Folder", 120},
          {"Flags", 300}},
         WithEntryActions({"actAddFiles", "", "actCreateDirectory", "", "actEditFiles"})},
        {PageIndex::Icons,
         "pageIconsGroups",
         "listIcons",
         "Icons",
         "[icons]",
         true,
         {{VARNOOK_LIST(Icons), K::Icon, I::Icon}},
         {{"Name", 200}, {"Filename", 150}, {"Working Directory", 150}, {"Flags", 300}},
         WithEntryActions({"actNewIcon", "", "actEditIcons"})},
        {PageIndex::IniFiles,
         "pageIniFiles",
         "listIniFiles",
         "Ini Files",
         "[ini]",
         true,
         {{VARNOOK_LIST(IniEntries), K::Ini, I::Ini}},
         {{"Filename", 150}, {"Section", 130}, {"Key", 120}, {"Value", 130}, {"Flags", 300}},
         WithEntryActions({"actNewIniEntry", "actEditIniEntry"}) << ""
                                                                 << "actImportIniFromFile"},
        {PageIndex::Registry,
         "pageRegistry",
         "listRegistry",
         "Registry",
         "[registry]",
         true,
         {{VARNOOK_LIST(RegistryEntries), K::Registry, I::Registry}},
         {{"Root", 100},
          {"Subkey", 250},
          {"Value Type", 100},
          {"Value Name", 100},
          {"Value Data", 100},
          {"Flags", 300}},
         WithEntryActions({"actNewRegisteyEntry", "actEditRegistryEntry"})},
        {PageIndex::Messages,
         "pageMessages",
         "listMessages",
         "Standard Installation Messages",
         "[messages]",
         false,
         {{VARNOOK_LIST(Messages), K::Message, I::Message}},
         messageColumns,
         WithEntryActions({"actMessageNew", "actMessageEdit"})},
        {PageIndex::CustomMessages,
         "pageCustomMessages",
         "listCustomMessages",
         "Custom Installation Messages",
         "[custommessages]",
         false,
         {{VARNOOK_LIST(CustomMessages), K::Message, I::Message}},
         messageColumns,
         WithEntryActions({"actCustomMessageNew", "actCustomMessageEdit"})},
        {PageIndex::Types,
         "pageTypes",
         "listTypes",
         "Installation Types",
         "[types]",
         false,
         {{VARNOOK_LIST(Types), K::Type, I::TypeComponent}},
         {{"Name", 175}, {"Description", 300}, {"Flags", 150}},
         WithEntryActions({"actNewType", "actEditType"})},
        {PageIndex::Components,
         "pageComponents",
         "listComponents",
         "Installation Components",
         "[components]",
         false,
         {{VARNOOK_LIST(Components), K::Component, I::TypeComponent}},
         {{"Name", 150}, {"Description", 175}, {"Space Required", 130}, {"Types", 150}, {"Flags", 200}},
         WithEntryActions({"actComponentNew", "actComponentEdit"})},
        {PageIndex::Tasks,
         "pageTasks",
         "listTasks",
         "Installation Tasks",
         "[tasks]",
         false,
         {{VARNOOK_LIST(Tasks), K::Task, I::Task}},
         {{"Name", 150},
          {"Description", 175},
          {"Group Description", 130},
          {"Flags", 150},
          {"Components", 200}},
         WithEntryActions({"actNewTask", "actEditTasks"})},
        {PageIndex::Languages,
         "pageLanguages",
         "listLanguage",
         "Languages",
         "[languages]",
         false,
         {{VARNOOK_LIST(Languages), K::Language, I::Language}},
         {{"Name", 150},
          {"Messages File", 150},
          {"License File", 150},
          {"Inno Before File", 150},
          {"Inno After File", 150}},
         WithEntryActions({"actLanguageAdd", "actLanguageEdit"})},
        {PageIndex::InstallActions,
         "pageInstallActions",
         "listInstallActions",
         "Installation Actions",
         "[installactions]",
         true,
         {{VARNOOK_LIST(InstallDeleteActions), K::DeleteAction, I::Delete},
          {VARNOOK_LIST(InstallRunActions), K::RunAction, I::Run}},
         actionColumns,
         WithEntryActions({"actInstallRunAction", "actEditInstallAction"})},
        {PageIndex::UninstallActions,
         "pageUninstallActions",
         "listUninstallActions",
         "Uninstallation Actions",
         "[uninstallactions]",
         true,
         {{VARNOOK_LIST(UninstallDeleteActions), K::DeleteAction, I::Delete},
          {VARNOOK_LIST(UninstallRunActions), K::RunAction, I::Run}},
         actionColumns,
         WithEntryActions({"actNewUninstallRun", "actEditUninstallDelete"})},
        {PageIndex::PreCompile,
         "pagePreCompile",
         "listPreCompile",
         "Pre-Compile Steps",
         "[varnook_precompile]",
         false,
         {{VARNOOK_LIST(PreCompileActions), K::CompileAction, I::Run}},
         compileColumns,
         WithEntryActions({"actNewPreCompileAction", "actEditPreCompileAction"})},
        {PageIndex::PostCompile,
         "pagePostCompile",
         "listPostCompile",
         "Post-Compile Steps",
         "[varnook_postcompile]",
         false,
         {{VARNOOK_LIST(PostCompileActions), K::CompileAction, I::Run}},
         compileColumns,
         WithEntryActions({"actNewPostCompileAction", "actEditPostCompileAction"})},
    };
}

#undef VARNOOK_LIST

} // namespace

// The function-local static is initialised once, on first call, with thread-safe initialisation
// guaranteed by C++11. The references and pointers handed out therefore stay valid for the rest of
// the program.
const QList<TPageDefinition> &PageDefinitions()
{
    // Built once and never changed afterwards.
    static const QList<TPageDefinition> definitions = BuildDefinitions();
    return definitions;
}

const TPageDefinition *PageDefinition(int APageIndex)
{
    // A linear scan over the table matches on the Index field, not on the position in the list;
    // the first match is returned.
    for (const TPageDefinition &d : PageDefinitions())
        if (d.Index == APageIndex)
            return &d;
    // An index that no page uses gives null, so callers must check before dereferencing.
    return nullptr;
}

} // namespace varnook
