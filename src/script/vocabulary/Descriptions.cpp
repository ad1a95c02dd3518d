/*
 * Looks up short help texts for script sections, [Setup] directives, the parameters of entries and
 * the words those parameters take, such as flags, attributes, value types and delete types. Four
 * static tables hold the texts under keys made of names joined by slashes. Each public lookup
 * builds a hash of its own table on its first call, with lower-case keys, and queries it with a
 * lower-case key, so matching ignores case. Parameter and word lookups try the section's own key
 * first and then a "*" key that all sections share. Every lookup returns an empty string when
 * nothing matches.
 */
#include "script/vocabulary/Descriptions.h"

#include <QHash>

namespace varnook::vocabulary {

namespace {

// One help text and the key it is found under. The key is a section name, a directive name,
// "Section/Param" or "Section/Param/Word", with "*" in place of the section for a text every
// section shares.
struct TDescription
{
    const char
        *Key; // "Setup/AppName", "Files/Source", "*/Tasks", "Files/Flags/ignoreversion", "*/Flags/32bit"
    // Read with fromLatin1 when it is found, so the literal is taken byte by byte as Latin-1.
    const char *Text;
};

// Keys are section names without brackets. ScriptSectionNames returns them in this order and in
// this case, and SectionDescription matches them without regard to case.
const TDescription Sections[] = {
    {"Setup", "Global settings of the installer and of the compile."},
    {"Files", "The files Setup installs."},
    {"Dirs", "Folders Setup creates besides those files need."},
    {"Icons", "Shortcuts Setup creates on the Start Menu, the desktop or elsewhere."},
    {"INI", "Entries Setup writes to INI files."},
    {"InstallDelete", "Files and folders Setup deletes before it installs."},
    {"UninstallDelete", "Files and folders Uninstall deletes besides those Setup installed."},
    {"Registry", "Registry keys and values Setup creates, changes or deletes."},
    {"Run", "Programs Setup runs after the install, and the checkboxes of the finished page."},
    {"UninstallRun", "Programs Uninstall runs before it removes anything."},
    {"Tasks", "The choices of the Select Additional Tasks page."},
    {"Types", "The setup types of the Select Components page."},
    {"Components", "The components the user can choose on the Select Components page."},
    {"Languages", "The languages Setup can show."},
    {"Messages", "Replacements for Setup's own messages."},
    {"CustomMessages", "Messages of the script's own, read with {cm:Name}."},
    {"LangOptions", "Language options such as the dialog font."},
    {"Code", "Pascal Script that extends Setup and Uninstall."},
};

// Keys are bare directive names, matched without regard to case after trimming. Obsolete
// directives are listed too, with a text that says so and, where there is one, what to use
// instead, so an old script still gets an answer.
const TDescription Directives[] = {
    {"ASLRCompatible", "Marks Setup and Uninstall as compatible with address space layout randomisation."},
    {"Compression", "How the files are compressed: method, then optionally \"/\" and level."},
    {"CompressionThreads", "How many threads compress with LZMA2 at once."},
    {"DEPCompatible", "Marks Setup and Uninstall as compatible with data execution prevention."},
    {"DiskClusterSize", "Cluster size of the disks when the output spans several disks."},
    {"DiskSliceSize", "Largest size in bytes of one disk slice when DiskSpanning is on."},
    {"DiskSpanning", "Splits the setup into a Setup program and slice files."},
    {"Encryption", "Encrypts the files with the Password."},
    {"EncryptionKeyDerivation", "How the encryption key is derived from the Password."},
    {"InternalCompressLevel", "How Setup's own internal data is compressed."},
    {"LZMAAlgorithm", "LZMA: 0 for the fast algorithm, 1 for the normal one."},
    {"LZMABlockSize", "LZMA2: size in KB of the blocks compressed on separate threads."},
    {"LZMADictionarySize", "LZMA: dictionary size in KB."},
    {"LZMAMatchFinder", "LZMA: match finder, HC (hash chain) or BT (binary tree)."},
    {"LZMANumBlockThreads", "LZMA2: how many threads compress blocks at once."},
    {"LZMANumFastBytes", "LZMA: number of fast bytes."},
    {"LZMAUseSeparateProcess", "Compresses with LZMA in a separate process."},
    {"MergeDuplicateFiles", "Stores a file used by several entries only once."},
    {"MissingMessagesWarning", "Warns when a language file lacks messages."},
    {"MissingRunOnceIdsWarning", "Warns about [UninstallRun] entries without a RunOnceId."},
    {"NotRecognizedMessagesWarning", "Warns about messages the compiler does not know."},
    {"Output", "Whether the compile writes a setup at all."},
    {"OutputBaseFilename", "File name of the setup program, without \".exe\"."},
    {"OutputDir", "Folder the setup is written to, relative to the source folder."},
    {"OutputManifestFile", "Writes a list of the files compiled into the setup."},
    {"ReserveBytes", "Bytes kept free on the first disk when spanning disks."},
    {"SignedUninstaller", "Signs the uninstaller with the SignTool."},
    {"SignedUninstallerDir", "Folder of the signed uninstallers kept between compiles."},
    {"SignTool", "Name and parameters of the sign tool that signs Setup and Uninstall."},
    {"SignToolMinimumTimeBetween", "Milliseconds to wait between two sign tool runs."},
    {"SignToolRetryCount", "How often a failed sign tool run is tried again."},
    {"SignToolRetryDelay", "Milliseconds to wait before a retry of the sign tool."},
    {"SignToolRunMinimized", "Runs the sign tool minimised."},
    {"SlicesPerDisk", "Number of slices on one disk when spanning disks."},
    {"SolidCompression", "Compresses all files as one stream: smaller, slower to extract one."},
    {"SourceDir", "Folder the relative source paths start from."},
    {"TerminalServicesAware", "Marks Setup as aware of Terminal Services."},
    {"UsedUserAreasWarning", "Warns when an administrative install writes to per-user areas."},
    {"UseSetupLdr", "Builds one Setup program instead of Setup.exe with separate data files."},
    {"VersionInfoCompany", "Company name in Setup's version information."},
    {"VersionInfoCopyright", "Copyright in Setup's version information."},
    {"VersionInfoDescription", "File description in Setup's version information."},
    {"VersionInfoOriginalFileName", "Original file name in Setup's version information."},
    {"VersionInfoProductName", "Product name in Setup's version information."},
    {"VersionInfoProductTextVersion", "Product version text in Setup's version information."},
    {"VersionInfoProductVersion", "Product version number in Setup's version information."},
    {"VersionInfoTextVersion", "File version text in Setup's version information."},
    {"VersionInfoVersion", "File version number of Setup, up to four numbers."},
    {"AllowCancelDuringInstall", "Lets the user cancel while files are installed."},
    {"AllowNetworkDrive", "Lets the user install to a network drive."},
    {"AllowNoIcons", "Offers \"Don't create a Start Menu folder\"."},
    {"AllowRootDirectory", "Lets the user install to the root of a drive."},
    {"AllowUNCPath", "Lets the user install to a UNC path."},
    {"AlwaysRestart", "Always asks to restart the computer after the install."},
    {"AlwaysShowComponentsList", "Shows the components list even with only one setup type."},
    {"AlwaysShowDirOnReadyPage",
     "Shows the install folder on the Ready page even when the user did not choose it."},
    {"AlwaysShowGroupOnReadyPage",
     "Shows the Start Menu folder on the Ready page even when the user did not choose it."},
    {"AlwaysUsePersonalGroup", "Puts shortcuts on the user's Start Menu even in administrative installs."},
    {"AppendDefaultDirName", "Appends the default folder name when the user browses for a folder."},
    {"AppendDefaultGroupName",
     "Appends the default group name when the user browses for a Start Menu folder."},
    {"AppComments", "Comments shown in Apps & Features."},
    {"AppContact", "Contact shown in Apps & Features."},
    {"AppId", "Identifies the application across installs; keep it the same for every version."},
    {"AppModifyPath", "Command line of the Modify button in Apps & Features."},
    {"AppMutex", "Mutex names Setup checks to find a running copy of the application."},
    {"AppName", "Name of the application, shown throughout Setup. Required."},
    {"AppPublisher", "Publisher shown in Apps & Features."},
    {"AppPublisherURL", "Publisher's web page, linked from Apps & Features."},
    {"AppReadmeFile", "Readme file linked from Apps & Features."},
    {"AppSupportPhone", "Support phone number shown in Apps & Features."},
    {"AppSupportURL", "Support web page linked from Apps & Features."},
    {"AppUpdatesURL", "Updates web page linked from Apps & Features."},
    {"AppVerName", "Name and version shown by Setup; required unless AppVersion is set."},
    {"AppVersion", "Version of the application."},
    {"ArchitecturesAllowed", "Architectures Setup may run on: identifiers or an expression of them."},
    {"ArchitecturesInstallIn64BitMode", "Architectures on which Setup installs in 64-bit mode."},
    {"ChangesAssociations", "Tells Windows at the end that file associations changed."},
    {"ChangesEnvironment", "Tells Windows at the end that environment variables changed."},
    {"CloseApplications", "Closes programs that use files Setup must replace."},
    {"CloseApplicationsFilter", "Which files are checked for programs using them."},
    {"CreateAppDir", "Creates the application folder; no means Setup has no folder page."},
    {"CreateUninstallRegKey", "Registers the application in Apps & Features."},
    {"DefaultDialogFontName", "Font of Setup's dialogs when a language names none."},
    {"DefaultDirName", "Default install folder shown on the folder page."},
    {"DefaultGroupName", "Default Start Menu folder name."},
    {"DefaultUserInfoName", "Default name on the user information page."},
    {"DefaultUserInfoOrg", "Default organisation on the user information page."},
    {"DefaultUserInfoSerial", "Default serial number on the user information page."},
    {"DirExistsWarning", "Warns when the chosen folder already exists."},
    {"DisableDirPage", "Skips the page that asks for the install folder."},
    {"DisableFinishedPage", "Skips the finished page."},
    {"DisableProgramGroupPage", "Skips the page that asks for the Start Menu folder."},
    {"DisableReadyMemo", "Leaves the summary off the Ready page."},
    {"DisableReadyPage", "Skips the Ready to Install page."},
    {"DisableStartupPrompt", "Skips the \"This will install...\" question at start."},
    {"DisableWelcomePage", "Skips the welcome page."},
    {"EnableDirDoesntExistWarning", "Warns when the chosen folder does not exist yet."},
    {"ExtraDiskSpaceRequired", "Bytes of disk space needed besides the files."},
    {"InfoAfterFile", "Text or RTF file shown after the install."},
    {"InfoBeforeFile", "Text or RTF file shown before the install."},
    {"LanguageDetectionMethod", "How Setup picks the language it starts with."},
    {"LicenseFile", "License text the user must accept."},
    {"MinVersion", "Oldest Windows version Setup runs on."},
    {"OnlyBelowVersion", "Windows version from which Setup no longer runs; 0 for none."},
    {"Password", "Password the user must type to install."},
    {"PrivilegesRequired", "Whether Setup runs with administrative rights or the lowest ones."},
    {"PrivilegesRequiredOverridesAllowed", "How the user may override PrivilegesRequired."},
    {"RestartApplications", "Restarts the programs closed by CloseApplications."},
    {"RestartIfNeededByRun", "Asks to restart when a [Run] program needs it."},
    {"SetupLogging", "Writes a log of the install to the temporary folder."},
    {"SetupMutex", "Mutex Setup creates while it runs."},
    {"ShowLanguageDialog", "Shows the language dialog at start."},
    {"TimeStampRounding", "Seconds file time stamps are rounded to."},
    {"TimeStampsInUTC", "Stores file time stamps in UTC instead of local time."},
    {"TouchDate", "Date given to files with the touch flag."},
    {"TouchTime", "Time given to files with the touch flag."},
    {"Uninstallable", "Whether Setup installs an uninstaller."},
    {"UninstallDisplayIcon", "Icon shown in Apps & Features."},
    {"UninstallDisplayName", "Name shown in Apps & Features."},
    {"UninstallDisplaySize", "Size in bytes shown in Apps & Features."},
    {"UninstallFilesDir", "Folder of the uninstaller and its log."},
    {"UninstallLogging", "Writes a log of the uninstall to the temporary folder."},
    {"UninstallLogMode", "How a new uninstall log treats an existing one."},
    {"UninstallRestartComputer", "Asks to restart after the uninstall."},
    {"UpdateUninstallLogAppName", "Updates the application name in an existing uninstall log."},
    {"UsePreviousAppDir", "Proposes the folder of an earlier install."},
    {"UsePreviousGroup", "Proposes the Start Menu folder of an earlier install."},
    {"UsePreviousLanguage", "Proposes the language of an earlier install."},
    {"UsePreviousPrivileges", "Proposes the install mode of an earlier install."},
    {"UsePreviousSetupType", "Proposes the setup type and components of an earlier install."},
    {"UsePreviousTasks", "Proposes the tasks of an earlier install."},
    {"UsePreviousUserInfo", "Proposes the user information of an earlier install."},
    {"UserInfoPage", "Shows the user information page."},
    {"AppCopyright", "Copyright shown on Setup's version information and About box."},
    {"FlatComponentsList", "Shows the components list with flat check boxes."},
    {"SetupIconFile", "Icon of the setup program."},
    {"ShowComponentSizes", "Shows the size of each component."},
    {"ShowTasksTreeLines", "Shows tree lines in the tasks list."},
    {"WizardImageAlphaFormat", "How the alpha channel of 32-bit wizard images is read."},
    {"WizardImageFile", "Large image on the welcome and finished pages."},
    {"WizardImageStretch", "Stretches the wizard images to fit."},
    {"WizardResizable", "Lets the user resize the wizard."},
    {"WizardSizePercent", "Size of the wizard in percent of its base size, width and height."},
    {"WizardSmallImageFile", "Small image at the top right of the inner pages."},
    {"WizardStyle", "Look of the wizard, classic or modern."},
    {"AlwaysCreateUninstallIcon", "Obsolete: ignored by 6.4."},
    {"BackColor", "Obsolete: ignored by 6.4."},
    {"BackColor2", "Obsolete: ignored by 6.4."},
    {"BackColorDirection", "Obsolete: ignored by 6.4."},
    {"BackSolid", "Obsolete: ignored by 6.4."},
    {"DisableAppendDir", "Obsolete: ignored by 6.4."},
    {"DontMergeDuplicateFiles", "Obsolete: use MergeDuplicateFiles."},
    {"MessagesFile", "Obsolete: use the [Languages] section."},
    {"ShowUndisplayableLanguages", "Obsolete: ignored by 6.4."},
    {"UninstallIconFile", "Obsolete: ignored by 6.4."},
    {"UninstallIconName", "Obsolete: ignored by 6.4."},
    {"UninstallStyle", "Obsolete: ignored by 6.4."},
    {"WindowResizable", "Obsolete: ignored by 6.4."},
    {"WindowShowCaption", "Obsolete: ignored by 6.4."},
    {"WindowStartMaximized", "Obsolete: ignored by 6.4."},
    {"WindowVisible", "Obsolete: ignored by 6.4."},
    {"WizardImageBackColor", "Obsolete: ignored by 6.4."},
    {"WizardSmallImageBackColor", "Obsolete: ignored by 6.4."},
};

const TDescription Parameters[] = {
    {"*/Components", "The components this entry belongs to: names, or an expression with and, or, not."},
    {"*/Tasks", "The tasks this entry belongs to: names, or an expression with and, or, not."},
    {"*/Languages", "The languages this entry applies to."},
    {"*/Check", "A [Code] function deciding whether the entry is processed."},
    {"*/BeforeInstall", "A [Code] procedure called before the entry is processed."},
    {"*/AfterInstall", "A [Code] procedure called after the entry is processed."},
    {"*/MinVersion", "Oldest Windows version the entry is processed on."},
    {"*/OnlyBelowVersion", "Windows version from which the entry is skipped."},
    {"*/Flags", "Words that change how the entry is processed."},
    {"*/Attribs", "File attributes to set."},
    {"*/Permissions", "Extra access rights: user-or-group identifier, \"-\", access type."},
    {"*/Parameters", "Command-line parameters for the program."},
    {"*/WorkingDir", "Folder the program starts in."},
    {"*/Verb", "Shell verb used to open the file, with the shellexec flag."},
    {"*/Description", "Text shown for the entry."},
    {"Files/Source", "File or wildcard to install, relative to the source folder. Required."},
    {"Files/DestDir", "Folder the file is installed to. Required."},
    {"Files/DestName", "Name the file gets when installed."},
    {"Files/CopyMode", "Obsolete: use Flags."},
    {"Files/FontInstall", "Registers the file as a font with this name."},
    {"Files/Excludes", "Wildcards of files a wildcard Source leaves out."},
    {"Files/ExternalSize", "Size of an external file, for the disk space needed."},
    {"Files/StrongAssemblyName", "Strong name of an assembly for the gacinstall flag."},
    {"Dirs/Name", "Folder to create. Required."},
    {"Icons/Name", "Name and place of the shortcut. Required."},
    {"Icons/Filename", "What the shortcut starts. Required."},
    {"Icons/HotKey", "Key combination that starts the shortcut."},
    {"Icons/IconFilename", "File holding the shortcut's icon."},
    {"Icons/IconIndex", "Index of the icon in IconFilename."},
    {"Icons/Comment", "Tip text of the shortcut."},
    {"Icons/AppUserModelID", "Application user model ID of the shortcut."},
    {"Icons/AppUserModelToastActivatorCLSID", "CLSID of the toast activator for notifications."},
    {"INI/Filename", "INI file to write. Required."},
    {"INI/Section", "Section of the INI file. Required."},
    {"INI/Key", "Key in that section."},
    {"INI/String", "Value written to the key."},
    {"InstallDelete/Type", "What Name deletes: files, filesandordirs or dirifempty. Required."},
    {"InstallDelete/Name", "File, folder or wildcard to delete. Required."},
    {"UninstallDelete/Type", "What Name deletes: files, filesandordirs or dirifempty. Required."},
    {"UninstallDelete/Name", "File, folder or wildcard to delete. Required."},
    {"Registry/Root", "Root key. Required."},
    {"Registry/Subkey", "Key below the root. Required."},
    {"Registry/ValueType", "Type of the value written."},
    {"Registry/ValueName", "Name of the value; empty for the key's default value."},
    {"Registry/ValueData", "Data of the value."},
    {"Run/Filename", "Program or file to run or open. Required."},
    {"Run/Description", "Text of the checkbox on the finished page (postinstall)."},
    {"Run/StatusMsg", "Text shown while the program runs."},
    {"UninstallRun/Filename", "Program or file to run or open. Required."},
    {"UninstallRun/RunOnceId", "Keeps the entry from running twice when several installs share it."},
    {"Tasks/Name", "Internal name of the task. Required."},
    {"Tasks/Description", "Text shown for the task. Required."},
    {"Tasks/GroupDescription", "Heading of the group the task is shown in."},
    {"Types/Name", "Internal name of the type. Required."},
    {"Types/Description", "Text shown for the type. Required."},
    {"Components/Name", "Internal name of the component; \"\\\" nests it. Required."},
    {"Components/Description", "Text shown for the component. Required."},
    {"Components/Types", "The setup types that include the component."},
    {"Components/ExtraDiskSpaceRequired", "Bytes of disk space needed besides the files."},
    {"Languages/Name", "Internal name of the language. Required."},
    {"Languages/MessagesFile", "Messages file(s) of the language. Required."},
    {"Languages/LicenseFile", "License file shown in this language."},
    {"Languages/InfoBeforeFile", "Information file shown before the install in this language."},
    {"Languages/InfoAfterFile", "Information file shown after the install in this language."},
};

const TDescription Words[] = {
    {"*/Attribs/readonly", "Read-only."},
    {"*/Attribs/hidden", "Hidden."},
    {"*/Attribs/system", "System file."},
    {"*/Attribs/notcontentindexed", "Not indexed by the search service."},
    {"*/Flags/32bit", "Uses the 32-bit view of the file system or registry."},
    {"*/Flags/64bit", "Uses the 64-bit view of the file system or registry."},
    {"*/Flags/uninsneveruninstall", "Uninstall leaves it in place."},
    {"*/Flags/setntfscompression", "Turns on NTFS compression."},
    {"*/Flags/unsetntfscompression", "Turns off NTFS compression."},
    {"*/Flags/deleteafterinstall", "Deletes it once the install has finished."},
    {"*/Flags/runmaximized", "Starts the program maximised."},
    {"*/Flags/runminimized", "Starts the program minimised."},
    {"Files/CopyMode/normal", "Obsolete: use the promptifolder flag."},
    {"Files/CopyMode/onlyifdoesntexist", "Obsolete: use the onlyifdoesntexist flag."},
    {"Files/CopyMode/alwaysoverwrite", "Obsolete: use the ignoreversion flag."},
    {"Files/CopyMode/alwaysskipifsameorolder", "Obsolete: now the default behaviour."},
    {"Files/CopyMode/dontcopy", "Obsolete: use the dontcopy flag."},
    {"Files/Flags/allowunsafefiles", "Allows installing system files Windows protects."},
    {"Files/Flags/comparetimestamp", "Replaces a file of the same version only when its time stamp differs."},
    {"Files/Flags/confirmoverwrite", "Asks before replacing an existing file."},
    {"Files/Flags/createallsubdirs", "Creates empty subfolders too (with recursesubdirs)."},
    {"Files/Flags/dontcopy", "Stores the file in the setup without installing it (for [Code])."},
    {"Files/Flags/dontverifychecksum", "Skips the checksum check (with nocompression)."},
    {"Files/Flags/external", "Copies the file from the source media or disk instead of the setup."},
    {"Files/Flags/fontisnttruetype", "Registers a font that is not TrueType."},
    {"Files/Flags/gacinstall", "Installs the assembly into the global assembly cache."},
    {"Files/Flags/ignoreversion", "Replaces the file whatever its version."},
    {"Files/Flags/isreadme", "Offers to open the file as the readme at the end."},
    {"Files/Flags/nocompression", "Stores the file uncompressed."},
    {"Files/Flags/noencryption", "Stores the file unencrypted."},
    {"Files/Flags/noregerror", "Shows no error when registering fails."},
    {"Files/Flags/onlyifdestfileexists", "Installs only over an existing file."},
    {"Files/Flags/onlyifdoesntexist", "Installs only when the file does not exist yet."},
    {"Files/Flags/overwritereadonly", "Replaces read-only files without asking."},
    {"Files/Flags/promptifolder", "Asks before replacing a newer file with an older one."},
    {"Files/Flags/recursesubdirs", "Takes files matching Source from subfolders too."},
    {"Files/Flags/regserver", "Registers the file as a COM server."},
    {"Files/Flags/regtypelib", "Registers the file as a type library."},
    {"Files/Flags/replacesameversion", "Replaces a file of the same version."},
    {"Files/Flags/restartreplace", "Replaces a file in use at the next restart."},
    {"Files/Flags/sharedfile", "Counts users of a shared file so it is removed only with the last."},
    {"Files/Flags/sign", "Signs the file with the SignTool at compile time."},
    {"Files/Flags/signcheck", "Refuses to compile unless the file is signed."},
    {"Files/Flags/signonce", "Signs the file only when it is not signed yet."},
    {"Files/Flags/skipifsourcedoesntexist", "Compiles on when Source does not exist."},
    {"Files/Flags/solidbreak", "Starts a new solid block before this file."},
    {"Files/Flags/sortfilesbyextension", "Compresses files sorted by extension."},
    {"Files/Flags/sortfilesbyname", "Compresses files sorted by name."},
    {"Files/Flags/touch", "Sets the file's time stamp to TouchDate and TouchTime."},
    {"Files/Flags/uninsnosharedfileprompt", "Removes an unused shared file without asking."},
    {"Files/Flags/uninsremovereadonly", "Removes the read-only attribute before uninstalling."},
    {"Files/Flags/uninsrestartdelete", "Deletes a file in use at the next restart on uninstall."},
    {"Dirs/Flags/uninsalwaysuninstall", "Uninstall removes the folder when it is empty."},
    {"Icons/Flags/closeonexit", "Closes the console window when the program ends."},
    {"Icons/Flags/createonlyiffileexists", "Creates the shortcut only when its target exists."},
    {"Icons/Flags/dontcloseonexit", "Keeps the console window open when the program ends."},
    {"Icons/Flags/excludefromshowinnewinstall", "Keeps the shortcut from being highlighted as new."},
    {"Icons/Flags/preventpinning", "Keeps the shortcut from being pinned."},
    {"Icons/Flags/useapppaths", "Looks up Filename under the App Paths registry key."},
    {"Icons/Flags/foldershortcut", "Removed in 6.x: no longer accepted."},
    {"INI/Flags/createkeyifdoesntexist", "Writes the key only when it does not exist."},
    {"INI/Flags/uninsdeleteentry", "Uninstall deletes the key."},
    {"INI/Flags/uninsdeletesection", "Uninstall deletes the whole section."},
    {"INI/Flags/uninsdeletesectionifempty", "Uninstall deletes the section when it is empty."},
    {"*/Type/files", "Deletes the files Name matches."},
    {"*/Type/filesandordirs", "Deletes files and folders Name matches, with their contents."},
    {"*/Type/dirifempty", "Deletes the folder when it is empty."},
    {"Registry/ValueType/none", "Creates the key only, no value."},
    {"Registry/ValueType/string", "A string value (REG_SZ)."},
    {"Registry/ValueType/expandsz", "A string with environment variables (REG_EXPAND_SZ)."},
    {"Registry/ValueType/multisz", "A list of strings (REG_MULTI_SZ), separated by {break}."},
    {"Registry/ValueType/dword", "A 32-bit number (REG_DWORD)."},
    {"Registry/ValueType/qword", "A 64-bit number (REG_QWORD)."},
    {"Registry/ValueType/binary", "Bytes written as hexadecimal pairs (REG_BINARY)."},
    {"Registry/Flags/createvalueifdoesntexist", "Writes the value only when it does not exist."},
    {"Registry/Flags/deletekey", "Deletes the key before writing."},
    {"Registry/Flags/deletevalue", "Deletes the value before writing."},
    {"Registry/Flags/dontcreatekey", "Writes only when the key exists."},
    {"Registry/Flags/noerror", "Shows no error when writing fails."},
    {"Registry/Flags/preservestringtype", "Keeps the string type of an existing value."},
    {"Registry/Flags/uninsclearvalue", "Uninstall clears the value."},
    {"Registry/Flags/uninsdeletekey", "Uninstall deletes the key and everything below it."},
    {"Registry/Flags/uninsdeletekeyifempty", "Uninstall deletes the key when it is empty."},
    {"Registry/Flags/uninsdeletevalue", "Uninstall deletes the value."},
    {"*/Flags/dontlogparameters", "Leaves the parameters out of the log."},
    {"*/Flags/hidewizard", "Hides the wizard while the program runs."},
    {"*/Flags/logoutput", "Logs the program's output."},
    {"*/Flags/nowait", "Does not wait for the program to end."},
    {"*/Flags/runascurrentuser", "Runs with the rights Setup has."},
    {"*/Flags/runhidden", "Runs the program hidden."},
    {"*/Flags/shellexec", "Opens Filename through the shell, so it may be a document."},
    {"*/Flags/skipifdoesntexist", "Skips the entry when Filename does not exist."},
    {"*/Flags/waituntilidle", "Waits until the program waits for input."},
    {"*/Flags/waituntilterminated", "Waits until the program ends."},
    {"Run/Flags/postinstall", "Shows the entry as a checkbox on the finished page."},
    {"Run/Flags/runasoriginaluser", "Runs with the rights of the user who started Setup."},
    {"Run/Flags/skipifnotsilent", "Runs only in silent installs."},
    {"Run/Flags/skipifsilent", "Skips the entry in silent installs."},
    {"Run/Flags/unchecked", "Leaves the finished page's checkbox unchecked."},
    {"Run/Flags/showcheckbox", "Obsolete: use postinstall."},
    {"Tasks/Flags/checkablealone", "Lets a task with children be checked alone."},
    {"Tasks/Flags/checkedonce", "Unchecked by default after the first install."},
    {"Tasks/Flags/dontinheritcheck", "Does not follow the check of its parent."},
    {"Tasks/Flags/exclusive", "Only one of its siblings can be checked."},
    {"Tasks/Flags/restart", "Asks to restart when the task was chosen."},
    {"Tasks/Flags/unchecked", "Unchecked by default."},
    {"Types/Flags/iscustom", "The custom type: the user chooses components."},
    {"Components/Flags/checkablealone", "Lets a component with children be checked alone."},
    {"Components/Flags/dontinheritcheck", "Does not follow the check of its parent."},
    {"Components/Flags/exclusive", "Only one of its siblings can be checked."},
    {"Components/Flags/disablenouninstallwarning", "No warning when the user unchecks it on an update."},
    {"Components/Flags/fixed", "The user cannot uncheck it."},
    {"Components/Flags/restart", "Asks to restart when the component was chosen."},
};

using TIndex = QHash<QString, const char *>;

// Builds a hash from the lower-case form of each key to its text. N comes from the array's type,
// so each table's size follows its contents with nothing to update. QHash::insert replaces an
// existing key, so if a key appeared twice the later text would win.
template <std::size_t N> TIndex IndexOf(const TDescription (&ATable)[N])
{
    TIndex index;
    // Reserving room for every entry up front avoids rehashing while the index fills.
    index.reserve(qsizetype(N));
    // Only the keys are converted. The texts stay as pointers into the static tables and become
    // QStrings only when a lookup finds them.
    for (const TDescription &d : ATable)
        index.insert(QString::fromLatin1(d.Key).toLower(), d.Text);
    return index;
}

// Lowercases AKey to match the keys IndexOf stored. A key that is not in the index gives a null
// QString, which every caller treats as having no text.
QString Find(const TIndex &AIndex, const QString &AKey)
{
    const auto it = AIndex.constFind(AKey.toLower());
    // The stored pointer is converted only when found, so a lookup of "setup" gives the text of
    // the Setup entry.
    return it == AIndex.constEnd() ? QString() : QString::fromLatin1(*it);
}

// Accepts "[Files]", " Files " or "Files": it trims, then removes at most one '[' at the front and
// one ']' at the end. Case is left alone because Find lowercases afterwards.
QString SectionKey(QStringView ASection)
{
    QStringView name = ASection.trimmed();
    if (name.startsWith(u'['))
        name = name.mid(1);
    if (name.endsWith(u']'))
        name.chop(1);
    // Copied out as a QString because callers look it up directly or join it with "/" and a rest.
    return name.toString();
}

// A section's own text first, then the one all sections share.
QString FindShared(const TIndex &AIndex, QStringView ASection, const QString &ARest)
{
    const QString own = Find(AIndex, SectionKey(ASection) + u'/' + ARest);
    // An empty own text counts as missing, so the shared key is tried next. When both are missing
    // the result is empty.
    return own.isEmpty() ? Find(AIndex, QStringLiteral("*/") + ARest) : own;
}

} // namespace

// Returns the section names in table order and in the table's own case, without brackets. The list
// is built anew on each call, straight from the table, with no index.
QStringList ScriptSectionNames()
{
    QStringList names;
    // Keys go out as written, not lowercased as in the indexes.
    for (const TDescription &d : Sections)
        names.append(QString::fromLatin1(d.Key));
    return names;
}

QString SectionDescription(QStringView ASection)
{
    // Each lookup function has its own index, built on its first call only. Later calls reuse it,
    // and C++ makes that one-time initialisation thread-safe.
    static const TIndex index = IndexOf(Sections);
    // Brackets and surrounding spaces are both tolerated, so "[registry]" finds the text of
    // Registry.
    return Find(index, SectionKey(ASection));
}

QString DirectiveDescription(QStringView ADirective)
{
    static const TIndex index = IndexOf(Directives);
    // Only surrounding whitespace is removed, so a directive with "=value" still attached, like
    // "AppName=Foo", finds nothing.
    return Find(index, ADirective.trimmed().toString());
}

QString ParameterDescription(QStringView ASection, QStringView AParam)
{
    // Built from the Parameters table alone, so a directive name passed here never matches a
    // [Setup] text.
    static const TIndex index = IndexOf(Parameters);
    // ASection may carry brackets and AParam is trimmed. "Description" for [Tasks] gives the text
    // for Tasks, and for [Icons] the shared text.
    return FindShared(index, ASection, AParam.trimmed().toString());
}

QString WordDescription(QStringView ASection, QStringView AParam, QStringView AWord)
{
    // Built from the Words table alone, and kept apart from the parameter index because word keys
    // have one more part.
    static const TIndex index = IndexOf(Words);
    return FindShared(index, ASection, AParam.trimmed().toString() + u'/' + AWord.trimmed().toString());
}

} // namespace varnook::vocabulary
