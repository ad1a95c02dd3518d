/*
 * Holds the table of script constants and the name-based lookup over it. ConstantName reduces any
 * constant text, with or without braces and argument placeholders, to its bare name. Constant uses
 * ConstantName twice: to build a case-insensitive hash of the table on its first call, and to
 * reduce each query, so table entries and queries meet in the same form. Constants hands out the
 * table itself in its written order. That order puts current entries first, group by group, and
 * renamed and removed ones at the end.
 */
#include "script/vocabulary/Constants.h"

#include "script/TextUtils.h"

#include <QHash>

namespace varnook {

namespace {

using G = TConstantGroup;
using S = TConstantState;

// The order matters twice. Constants returns the table as written, and Constant's index keeps only
// the first entry of each name, so a lookup of "cm" finds "{cm:MessageName}" rather than the form
// with Arguments. Renamed and removed entries carry an empty description and name their
// replacement instead.
const TConstantDef ConstantDefs[] = {
    {"{app}", G::Directory, "The application directory"},
    {"{win}", G::Directory, "The system's Windows directory"},
    {"{sys}", G::Directory, "The system's System32 directory"},
    {"{sysnative}", G::Directory, "The directory of 64-bit system files on 64-bit Windows"},
    {"{syswow64}", G::Directory, "The actual directory in which 32-bit system files reside"},
    {"{src}", G::Directory, "The directory in which the setup files are located"},
    {"{sd}", G::Directory, "System Drive"},
    {"{commonpf}", G::Directory, "Program Files"},
    {"{commonpf32}", G::Directory, "Program Files directory (32-bit)"},
    {"{commonpf64}", G::Directory, "Program Files directory (64-bit)"},
    {"{commoncf}", G::Directory, "Common Files directory"},
    {"{commoncf32}", G::Directory, "Common Files directory (32-bit)"},
    {"{commoncf64}", G::Directory, "Common Files directory (64-bit)"},
    {"{tmp}", G::Directory, "Temporary directory of Setup or Uninstall"},
    {"{commonfonts}", G::Directory, "Fonts directory"},
    {"{dao}", G::Directory, "DAO directory"},

    {"{group}", G::ShellFolder, "The Start Menu folder chosen in the wizard"},
    {"{localappdata}", G::ShellFolder, "The local (non-roaming) Application Data folder"},
    {"{userappdata}", G::ShellFolder, "The path to the Application Data folder"},
    {"{commonappdata}", G::ShellFolder, "The path to the Application Data folder"},
    {"{usercf}", G::ShellFolder, "The current user's Common Files folder"},
    {"{userdesktop}", G::ShellFolder, "The path to the desktop folder"},
    {"{commondesktop}", G::ShellFolder, "The path to the desktop folder"},
    {"{userdocs}", G::ShellFolder, "The path to the My Documents folder"},
    {"{commondocs}", G::ShellFolder, "The path to the My Documents folder"},
    {"{userfavorites}", G::ShellFolder, "The path to the Favorites folder"},
    {"{userfonts}", G::ShellFolder, "The current user's Fonts folder"},
    {"{userpf}", G::ShellFolder, "The current user's Program Files folder"},
    {"{userprograms}", G::ShellFolder, "The path to the Programs folder on the Start Menu"},
    {"{commonprograms}", G::ShellFolder, "The path to the Programs folder on the Start Menu"},
    {"{usersavedgames}", G::ShellFolder, "The current user's Saved Games folder"},
    {"{usersendto}", G::ShellFolder, "The current user's Send To folder"},
    {"{userstartmenu}", G::ShellFolder, "The path to the top level of the Start Menu"},
    {"{commonstartmenu}", G::ShellFolder, "The path to the top level of the Start Menu"},
    {"{userstartup}", G::ShellFolder, "The path to the Startup folder on the Start Menu"},
    {"{commonstartup}", G::ShellFolder, "The path to the Startup folder on the Start Menu"},
    {"{usertemplates}", G::ShellFolder, "The path to the Templates folder"},
    {"{commontemplates}", G::ShellFolder, "The path to the Templates folder"},

    {"{autoappdata}", G::Auto, "Application Data folder"},
    {"{autocf}", G::Auto, "Common Files directory"},
    {"{autocf32}", G::Auto, "Common Files directory (32-bit)"},
    {"{autocf64}", G::Auto, "Common Files directory (64-bit)"},
    {"{autodesktop}", G::Auto, "Desktop folder"},
    {"{autodocs}", G::Auto, "My Documents folder"},
    {"{autofonts}", G::Auto, "Fonts folder"},
    {"{autopf}", G::Auto, "Program Files directory"},
    {"{autopf32}", G::Auto, "Program Files directory (32-bit)"},
    {"{autopf64}", G::Auto, "Program Files directory (64-bit)"},
    {"{autoprograms}", G::Auto, "Programs folder on the Start Menu"},
    {"{autostartmenu}", G::Auto, "Top level of the Start Menu"},
    {"{autostartup}", G::Auto, "Startup folder on the Start Menu"},
    {"{autotemplates}", G::Auto, "Templates folder"},

    {"{dotnet11}", G::DotNet, "32-bit .NET Framework 1.1 root directory"},
    {"{dotnet20}", G::DotNet, ".NET Framework version 2.0 root directory"},
    {"{dotnet2032}", G::DotNet, "32-bit .NET Framework version 2.0 root directory"},
    {"{dotnet2064}", G::DotNet, "64-bit .NET Framework version 2.0 root directory"},
    {"{dotnet40}", G::DotNet, ".NET Framework version 4.0 root directory"},
    {"{dotnet4032}", G::DotNet, "32-bit .NET Framework version 4.0 root directory"},
    {"{dotnet4064}", G::DotNet, "64-bit .NET Framework version 4.0 root directory"},

    {"{\\}", G::Other, "A backslash character"},
    {"{%NAME|DefaultValue}", G::Other, "Embeds an environment variable"},
    {"{cmd}", G::Other, "The full pathname of the system's standard command interpreter"},
    {"{computername}", G::Other, "The name of the computer"},
    {"{drive:Path}", G::Other, "Returns the drive letter and colon from the specified path"},
    {"{groupname}", G::Other, "Group selected on Select Program Group page"},
    {"{reg:HKxx\\SubkeyName,ValueName|DefaultValue}", G::Other, "Embeds a registry value"},
    {"{ini:Filename,Section,Key|DefaultValue}", G::Other, "Embeds an Ini value"},
    {"{language}", G::Other, "The internal name of the selected language"},
    {"{param:ParamName|DefaultValue}", G::Other, "Embeds a Command Line Parameter value"},
    {"{code:FunctionName|Param}", G::Other, "Embeds a Code value"},
    {"{srcexe}", G::Other, "The full pathname of the Setup program file"},
    {"{wizardhwnd}", G::Other, "The window handle of the Setup wizard window"},
    {"{cm:MessageName}", G::Other, "Embeds a custom message"},
    {"{cm:MessageName,Arguments}", G::Other, "Embeds a custom message value based on the active language"},
    {"{uninstallexe}", G::Other, "The full pathname of the uninstall program"},
    {"{sysuserinfoname}", G::Other, "The name that Windows is registered to"},
    {"{sysuserinfoorg}", G::Other, "The organization that Windows is registered to"},
    {"{userinfoname}", G::Other, "The name that the user entered"},
    {"{userinfoorg}", G::Other, "The organization that the user entered"},
    {"{userinfoserial}", G::Other, "The serial number that the user entered"},
    {"{username}", G::Other, "The name of the user who is running the Setup or Uninstall program"},
    {"{log}", G::Other, "The log file name"},

    {"{olddata}", G::RegistryValue, "The previous data of the registry value"},
    {"{break}", G::RegistryValue, "A line break in a multisz value"},

    // Inno Setup 6 renamed these; the old names still compile, with a warning.
    {"{cf}", G::Directory, "", S::Renamed, "{commoncf}"},
    {"{cf32}", G::Directory, "", S::Renamed, "{commoncf32}"},
    {"{cf64}", G::Directory, "", S::Renamed, "{commoncf64}"},
    {"{fonts}", G::Directory, "", S::Renamed, "{commonfonts}"},
    {"{pf}", G::Directory, "", S::Renamed, "{commonpf}"},
    {"{pf32}", G::Directory, "", S::Renamed, "{commonpf32}"},
    {"{pf64}", G::Directory, "", S::Renamed, "{commonpf64}"},
    {"{sendto}", G::ShellFolder, "", S::Renamed, "{usersendto}"},
    // Gone: there is no common Favorites folder, and 6.4 dropped the background window.
    {"{commonfavorites}", G::ShellFolder, "", S::Removed, "{userfavorites}"},
    {"{hwnd}", G::Other, "", S::Removed, "{wizardhwnd}"},
};

} // namespace

namespace vocabulary {

QStringView ConstantName(QStringView AText)
{
    // The result is a view into AText's own characters, so it stays usable only as long as AText's
    // storage does.
    QStringView name = TrimView(AText);
    // One brace is stripped at each end, each on its own, so "app}", "{app" and "{app}" all give
    // "app".
    if (name.startsWith(u'{'))
        name = name.sliced(1);
    if (name.endsWith(u'}'))
        name.chop(1);
    // "{\}" and "{%NAME}" are named by their first character.
    if (name.startsWith(u'\\') || name.startsWith(u'%'))
        return name.first(1);
    // The name ends at the first ':', '|' or ',': "{cm:MessageName,Arguments}" gives "cm",
    // "{code:FunctionName|Param}" gives "code", and "{reg:HKxx\SubkeyName,ValueName|DefaultValue}"
    // gives "reg".
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == u':' || name[i] == u'|' || name[i] == u',')
            return name.first(i);
    // With no separator the whole inner text is the name, so "{app}" gives "app". "{}" and blank
    // text give an empty view.
    return name;
}

std::span<const TConstantDef> Constants()
{
    // The span covers the whole static array, so the span and the entries it points to stay valid
    // for the program's whole run.
    return ConstantDefs;
}

const TConstantDef *Constant(QStringView AName)
{
    // The query is reduced the same way as the table texts below, so "{APP}", "app" and "{app:x}"
    // all reach the entry of "{app}".
    const QStringView name = ConstantName(AName);
    // An empty name never reaches the index: "{}" and blank input return null at once.
    if (name.isEmpty())
        return nullptr;
    // Checking a large script looks up every constant it holds: index the table once.
    static const QHash<QString, const TConstantDef *> index = [] {
        // The lambda runs once, on the first call. C++ makes that initialisation of a
        // function-local static thread-safe, and the pointers it stores stay valid because they
        // point into the static table.
        QHash<QString, const TConstantDef *> byName;
        for (const TConstantDef &constant : ConstantDefs) {
            // The table's texts are narrow literals, read here one byte per character as Latin-1.
            const QString text = QString::fromLatin1(constant.Text);
            // Keys are the bare names in lower case, the same form the lookup below builds from
            // the query.
            const QString key = AsciiLowerCase(ConstantName(text));
            if (!byName.contains(key)) // the first of a name wins
                byName.insert(key, &constant);
        }
        return byName;
    }();
    // A name not in the table, such as a misspelling, gives null. Renamed and removed names are
    // found, and their State tells them apart from current ones.
    return index.value(AsciiLowerCase(name), nullptr);
}

} // namespace vocabulary

} // namespace varnook
