#pragma once
// What each list page shows: its widgets' names, title, the section lists behind its rows, its
// columns and the key its paste hands to the document.

#include <QList>
#include <QString>

namespace varnook {

class TInnoScript;
class TInnoSectionList;

// Page indexes in the order of the main window's page area; Script and Code are editor pages.
namespace PageIndex {
enum TPageIndex : int
{
    Script,
    Files,
    Icons,
    IniFiles,
    Registry,
    Messages,
    CustomMessages,
    Types,
    Components,
    Tasks,
    Languages,
    InstallActions,
    UninstallActions,
    Code,
    PreCompile,
    PostCompile,
    Count
};
}

// How the columns of a row are filled; one per entry class the pages show.
enum class TRowKind
{
    Dir,
    File,
    Icon,
    Ini,
    Registry,
    Message,
    Type,
    Component,
    Task,
    Language,
    DeleteAction,
    RunAction,
    CompileAction
};

// The pictures of rows other than files and directories, shared by several pages.
enum class TRowImage
{
    Files, // by file type, see TRowIconCache
    Icon,
    Ini,
    Registry,
    Message,
    TypeComponent,
    Task,
    Language,
    Delete,
    Run
};

struct TPageList
{
    TInnoSectionList &(*List)(TInnoScript &);
    TRowKind Kind;
    TRowImage Image;
};

struct TPageColumn
{
    const char *Caption;
    int Width;
};

struct TPageDefinition
{
    int Index;
    const char *PageName;
    const char *ListName;
    const char *Title;
    const char *PasteKey;
    bool MultiSelect;
    QList<TPageList> Lists;     // rows of the first list come first
    QList<TPageColumn> Columns; // after the image column
    // The page toolbar's action names in order; an empty name is a separator.
    QList<const char *> ToolbarActions;
};

// The definition of a list page, or null for the editor pages and indexes out of range.
const TPageDefinition *PageDefinition(int APageIndex);
// The list pages in page order.
const QList<TPageDefinition> &PageDefinitions();

} // namespace varnook
