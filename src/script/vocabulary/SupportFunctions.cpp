/*
 * Holds two fixed tables taken from the Pascal Script help. The first lists the support functions,
 * each with its name, its prototype as the help declares it, and the group it belongs to. The
 * second lists the event functions, each with its name, its prototype and a one-sentence
 * description. Both tables live in static arrays, which the public functions expose as spans, and
 * the name lookups return pointers into them. SupportGroupDescription turns a group into a line of
 * text. PrototypeParameters and SupportFunctionTopic derive parameter text and a help file name
 * from a table entry.
 */
#include "script/vocabulary/SupportFunctions.h"

#include "script/vocabulary/WordMatch.h"

namespace varnook {

namespace {

using G = TSupportGroup;

// The prototypes as the 6.4 help declares them.
const TSupportFunctionDef SupportFunctionDefs[] = {
    {"GetCmdTail", "function GetCmdTail: String;", G::SetupInfo},
    {"ParamCount", "function ParamCount: Integer;", G::SetupInfo},
    {"ParamStr", "function ParamStr(Index: Integer): String;", G::SetupInfo},
    {"ActiveLanguage", "function ActiveLanguage: String;", G::SetupInfo},
    {"CustomMessage", "function CustomMessage(const MsgName: String): String;", G::SetupInfo},
    {"FmtMessage", "function FmtMessage(const S: String; const Args: array of String): String;",
     G::SetupInfo},
    {"SetupMessage", "function SetupMessage(const ID: TSetupMessageID): String;", G::SetupInfo},
    {"WizardDirValue", "function WizardDirValue: String;", G::SetupInfo},
    {"WizardGroupValue", "function WizardGroupValue: String;", G::SetupInfo},
    {"WizardNoIcons", "function WizardNoIcons: Boolean;", G::SetupInfo},
    {"WizardSetupType", "function WizardSetupType(const Description: Boolean): String;", G::SetupInfo},
    {"WizardSelectedComponents", "function WizardSelectedComponents(const Descriptions: Boolean): String;",
     G::SetupInfo},
    {"WizardIsComponentSelected", "function WizardIsComponentSelected(const Components: String): Boolean;",
     G::SetupInfo},
    {"WizardSelectComponents", "procedure WizardSelectComponents(const Components: String);", G::SetupInfo},
    {"WizardSelectedTasks", "function WizardSelectedTasks(const Descriptions: Boolean): String;",
     G::SetupInfo},
    {"WizardIsTaskSelected", "function WizardIsTaskSelected(const Tasks: String): Boolean;", G::SetupInfo},
    {"WizardSelectTasks", "procedure WizardSelectTasks(const Tasks: String);", G::SetupInfo},
    {"WizardSilent", "function WizardSilent: Boolean;", G::SetupInfo},
    {"IsUninstaller", "function IsUninstaller: Boolean;", G::SetupInfo},
    {"UninstallSilent", "function UninstallSilent: Boolean;", G::SetupInfo},
    {"CurrentFilename", "function CurrentFilename: String;", G::SetupInfo},
    {"CurrentSourceFilename", "function CurrentSourceFilename: String;", G::SetupInfo},
    {"ExpandConstant", "function ExpandConstant(const S: String): String;", G::SetupInfo},
    {"ExpandConstantEx",
     "function ExpandConstantEx(const S: String; const CustomConst, CustomValue: String): String;",
     G::SetupInfo},
    {"GetPreviousData", "function GetPreviousData(const ValueName, DefaultValueData: String): String;",
     G::SetupInfo},
    {"SetPreviousData",
     "function SetPreviousData(const PreviousDataKey: Integer; const ValueName, ValueData: String): Boolean;",
     G::SetupInfo},
    {"Terminated", "function Terminated: Boolean;", G::SetupInfo},
    {"Debugging", "function Debugging: Boolean;", G::SetupInfo},
    {"RegisterExtraCloseApplicationsResource",
     "function RegisterExtraCloseApplicationsResource(const DisableFsRedir: Boolean; const AFilename: "
     "String): Boolean;",
     G::SetupInfo},
    {"RmSessionStarted", "function RmSessionStarted: Boolean;", G::SetupInfo},
    {"GetWizardForm", "function GetWizardForm: TWizardForm;", G::SetupInfo},
    {"GetUninstallProgressForm", "function GetUninstallProgressForm: TUninstallProgressForm;", G::SetupInfo},
    {"Abort", "procedure Abort;", G::Exception},
    {"RaiseException", "procedure RaiseException(const Msg: String);", G::Exception},
    {"GetExceptionMessage", "function GetExceptionMessage: String;", G::Exception},
    {"ShowExceptionMessage", "procedure ShowExceptionMessage;", G::Exception},
    {"IsAdmin", "function IsAdmin: Boolean;", G::System},
    {"IsAdminInstallMode", "function IsAdminInstallMode: Boolean;", G::System},
    {"GetWindowsVersion", "function GetWindowsVersion: Cardinal;", G::System},
    {"GetWindowsVersionEx", "procedure GetWindowsVersionEx(var Version: TWindowsVersion);", G::System},
    {"GetWindowsVersionString", "function GetWindowsVersionString: String;", G::System},
    {"IsWin64", "function IsWin64: Boolean;", G::System},
    {"Is64BitInstallMode", "function Is64BitInstallMode: Boolean;", G::System},
    {"ProcessorArchitecture", "function ProcessorArchitecture: TSetupProcessorArchitecture;", G::System},
    {"IsArm32Compatible", "function IsArm32Compatible: Boolean;", G::System},
    {"IsArm64", "function IsArm64: Boolean;", G::System},
    {"IsX64Compatible", "function IsX64Compatible: Boolean;", G::System},
    {"IsX64OS", "function IsX64OS: Boolean;", G::System},
    {"IsX86Compatible", "function IsX86Compatible: Boolean;", G::System},
    {"IsX86OS", "function IsX86OS: Boolean;", G::System},
    {"InstallOnThisVersion",
     "function InstallOnThisVersion(const MinVersion, OnlyBelowVersion: String): Boolean;", G::System},
    {"IsDotNetInstalled",
     "function IsDotNetInstalled(const MinVersion: TDotNetVersion; const MinServicePack: Cardinal): Boolean;",
     G::System},
    {"IsMsiProductInstalled",
     "function IsMsiProductInstalled(const UpgradeCode: String; const PackedMinVersion: Int64): Boolean;",
     G::System},
    {"GetEnv", "function GetEnv(const EnvVar: String): String;", G::System},
    {"GetUserNameString", "function GetUserNameString: String;", G::System},
    {"GetComputerNameString", "function GetComputerNameString: String;", G::System},
    {"GetUILanguage", "function GetUILanguage: Integer;", G::System},
    {"FontExists", "function FontExists(const FaceName: String): Boolean;", G::System},
    {"FindWindowByClassName", "function FindWindowByClassName(const ClassName: String): HWND;", G::System},
    {"FindWindowByWindowName", "function FindWindowByWindowName(const WindowName: String): HWND;", G::System},
    {"SendMessage", "function SendMessage(const Wnd: HWND; const Msg, WParam, LParam: LongInt): LongInt;",
     G::System},
    {"PostMessage", "function PostMessage(const Wnd: HWND; const Msg, WParam, LParam: LongInt): Boolean;",
     G::System},
    {"SendNotifyMessage",
     "function SendNotifyMessage(const Wnd: HWND; const Msg, WParam, LParam: LongInt): Boolean;", G::System},
    {"RegisterWindowMessage", "function RegisterWindowMessage(const Name: String): LongInt;", G::System},
    {"SendBroadcastMessage", "function SendBroadcastMessage(const Msg, WParam, LParam: LongInt): LongInt;",
     G::System},
    {"PostBroadcastMessage", "function PostBroadcastMessage(const Msg, WParam, LParam: LongInt): Boolean;",
     G::System},
    {"SendBroadcastNotifyMessage",
     "function SendBroadcastNotifyMessage(const Msg, WParam, LParam: LongInt): Boolean;", G::System},
    {"CreateMutex", "procedure CreateMutex(const Name: String);", G::System},
    {"CheckForMutexes", "function CheckForMutexes(Mutexes: String): Boolean;", G::System},
    {"MakePendingFileRenameOperationsChecksum", "procedure MakePendingFileRenameOperationsChecksum: String;",
     G::System},
    {"CreateCallback", "function CreateCallback(Method: AnyMethod): Longword;", G::System},
    {"UnloadDLL", "procedure UnloadDLL(Filename: String);", G::System},
    {"DLLGetLastError", "function DLLGetLastError(): LongInt;", G::System},
    {"Chr", "function Chr(B: Byte): Char;", G::String},
    {"Ord", "function Ord(C: Char): Byte;", G::String},
    {"Copy", "function Copy(S: AnyString; Index, Count: Integer): String;", G::String},
    {"Length", "function Length(S: AnyString): LongInt;", G::String},
    {"Lowercase", "function Lowercase(S: AnyString): String;", G::String},
    {"Uppercase", "function Uppercase(S: AnyString): String;", G::String},
    {"AnsiLowercase", "function AnsiLowercase(S: AnyString): String;", G::String},
    {"AnsiUppercase", "function AnsiUppercase(S: AnyString): String;", G::String},
    {"StringOfChar", "function StringOfChar(C: Char; I : LongInt): String;", G::String},
    {"Delete", "procedure Delete(var S: AnyString; Index, Count: Integer);", G::String},
    {"Insert", "procedure Insert(Source: AnyString; var Dest: AnyString; Index: Integer);", G::String},
    {"StringChange", "function StringChange(var S: String; const FromStr, ToStr: String): Integer;",
     G::String},
    {"StringChangeEx",
     "function StringChangeEx(var S: String; const FromStr, ToStr: String; const SupportDBCS: Boolean): "
     "Integer;",
     G::String},
    {"Pos", "function Pos(SubStr, S: AnyString): Integer;", G::String},
    {"AddQuotes", "function AddQuotes(const S: String): String;", G::String},
    {"RemoveQuotes", "function RemoveQuotes(const S: String): String;", G::String},
    {"ConvertPercentStr", "function ConvertPercentStr(var S: String): Boolean;", G::String},
    {"CompareText", "function CompareText(const S1, S2: String): Integer;", G::String},
    {"CompareStr", "function CompareStr(const S1, S2: String): Integer;", G::String},
    {"SameText", "function SameText(const S1, S2: String): Boolean;", G::String},
    {"SameStr", "function SameStr(const S1, S2: String): Boolean;", G::String},
    {"IsWildcard", "function IsWildcard(const Pattern: String): Boolean;", G::String},
    {"WildcardMatch", "function WildcardMatch(const Text, Pattern: String): Boolean;", G::String},
    {"Format", "function Format(const Format: String; const Args: array of const): String;", G::String},
    {"Trim", "function Trim(const S: AnyString): AnyString;", G::String},
    {"TrimLeft", "function TrimLeft(const S: String): String;", G::String},
    {"TrimRight", "function TrimRight(const S: String): String;", G::String},
    {"StringJoin", "function StringJoin(const Separator: String; const Values: TArrayOfString): String;",
     G::String},
    {"StringSplit",
     "function StringSplit(const S: String; const Separators: TArrayOfString; const Typ: TSplitType): "
     "TArrayOfString;",
     G::String},
    {"StringSplitEx",
     "function StringSplitEx(const S: String; const Separators: TArrayOfString; const Quote: Char; const "
     "Typ: TSplitType): TArrayOfString;",
     G::String},
    {"StrToIntDef", "function StrToIntDef(S: String; Def: LongInt): LongInt;", G::String},
    {"StrToInt", "function StrToInt(S: String): LongInt;", G::String},
    {"StrToInt64Def", "function StrToInt64Def(S: String; Def: Int64): Int64;", G::String},
    {"StrToInt64", "function StrToInt64(S: String): Int64;", G::String},
    {"StrToFloat", "function StrToFloat(S: String): Extended;", G::String},
    {"IntToStr", "function IntToStr(I: Int64): String;", G::String},
    {"FloatToStr", "function FloatToStr(E: Extended): String;", G::String},
    {"CharLength", "function CharLength(const S: String; const Index: Integer): Integer;", G::String},
    {"AddBackslash", "function AddBackslash(const S: String): String;", G::String},
    {"RemoveBackslashUnlessRoot", "function RemoveBackslashUnlessRoot(const S: String): String;", G::String},
    {"RemoveBackslash", "function RemoveBackslash(const S: String): String;", G::String},
    {"AddPeriod", "function AddPeriod(const S: String): String;", G::String},
    {"ChangeFileExt", "function ChangeFileExt(const FileName, Extension: String): String;", G::String},
    {"ExtractFileExt", "function ExtractFileExt(const FileName: String): String;", G::String},
    {"ExtractFileDir", "function ExtractFileDir(const FileName: String): String;", G::String},
    {"ExtractFilePath", "function ExtractFilePath(const FileName: String): String;", G::String},
    {"ExtractFileName", "function ExtractFileName(const FileName: String): String;", G::String},
    {"ExtractFileDrive", "function ExtractFileDrive(const FileName: String): String;", G::String},
    {"ExtractRelativePath", "function ExtractRelativePath(const BaseName, DestName: String): String;",
     G::String},
    {"ExpandFileName", "function ExpandFileName(const FileName: String): String;", G::String},
    {"ExpandUNCFileName", "function ExpandUNCFileName(const FileName: String): String;", G::String},
    {"GetDateTimeString",
     "function GetDateTimeString(const DateTimeFormat: String; const DateSeparator, TimeSeparator: Char): "
     "String;",
     G::String},
    {"SetLength", "procedure SetLength(var S: AnyString; L: LongInt);", G::String},
    {"CharToOemBuff", "procedure CharToOemBuff(var S: AnsiString);", G::String},
    {"OemToCharBuff", "procedure OemToCharBuff(var S: AnsiString);", G::String},
    {"Utf8Encode", "function Utf8Encode(const S: String): AnsiString;", G::String},
    {"Utf8Decode", "function Utf8Decode(const S: AnsiString): String;", G::String},
    {"GetMD5OfString", "function GetMD5OfString(const S: AnsiString): String;", G::String},
    {"GetMD5OfUnicodeString", "function GetMD5OfUnicodeString(const S: String): String;", G::String},
    {"GetSHA1OfString", "function GetSHA1OfString(const S: AnsiString): String;", G::String},
    {"GetSHA1OfUnicodeString", "function GetSHA1OfUnicodeString(const S: String): String;", G::String},
    {"GetSHA256OfString", "function GetSHA256OfString(const S: AnsiString): String;", G::String},
    {"GetSHA256OfUnicodeString", "function GetSHA256OfUnicodeString(const S: String): String;", G::String},
    {"SysErrorMessage", "function SysErrorMessage(ErrorCode: Integer): String;", G::String},
    {"MinimizePathName",
     "function MinimizePathName(const Filename: String; const Font: TFont; MaxLen: Integer): String;",
     G::String},
    {"GetArrayLength", "function GetArrayLength(var Arr: Array): LongInt;", G::Array},
    {"SetArrayLength", "procedure SetArrayLength(var Arr: Array; I: LongInt);", G::Array},
    {"Null", "function Null: Variant;", G::Variant},
    {"Unassigned", "function Unassigned: Variant;", G::Variant},
    {"VarIsEmpty", "function VarIsEmpty(const V: Variant): Boolean;", G::Variant},
    {"VarIsClear", "function VarIsClear(const V: Variant): Boolean;", G::Variant},
    {"VarIsNull", "function VarIsNull(const V: Variant): Boolean;", G::Variant},
    {"VarType", "function VarType(const V: Variant): TVarType;", G::Variant},
    {"VarArrayGet", "function VarArrayGet(var S: Variant; I: Integer): Variant;", G::Variant},
    {"VarArraySet", "procedure VarArraySet(C: Variant; I: Integer; var S: Variant);", G::Variant},
    {"DirExists", "function DirExists(const Name: String): Boolean;", G::FileSystem},
    {"FileExists", "function FileExists(const Name: String): Boolean;", G::FileSystem},
    {"FileOrDirExists", "function FileOrDirExists(const Name: String): Boolean;", G::FileSystem},
    {"FileSize", "function FileSize(const Name: String; var Size: Integer): Boolean;", G::FileSystem},
    {"FileSize64", "function FileSize64(const Name: String; var Size: Int64): Boolean;", G::FileSystem},
    {"GetSpaceOnDisk",
     "function GetSpaceOnDisk(const Path: String; const InMegabytes: Boolean; var Free, Total: Cardinal): "
     "Boolean;",
     G::FileSystem},
    {"GetSpaceOnDisk64", "function GetSpaceOnDisk64(const Path: String; var Free, Total: Int64): Boolean;",
     G::FileSystem},
    {"FileSearch", "function FileSearch(const Name, DirList: String): String;", G::FileSystem},
    {"FindFirst", "function FindFirst(const FileName: String; var FindRec: TFindRec): Boolean;",
     G::FileSystem},
    {"FindNext", "function FindNext(var FindRec: TFindRec): Boolean;", G::FileSystem},
    {"FindClose", "procedure FindClose(var FindRec: TFindRec);", G::FileSystem},
    {"GetCurrentDir", "function GetCurrentDir: String;", G::FileSystem},
    {"SetCurrentDir", "function SetCurrentDir(const Dir: String): Boolean;", G::FileSystem},
    {"GetWinDir", "function GetWinDir: String;", G::FileSystem},
    {"GetSystemDir", "function GetSystemDir: String;", G::FileSystem},
    {"GetSysWow64Dir", "function GetSysWow64Dir: String;", G::FileSystem},
    {"GetTempDir", "function GetTempDir: String;", G::FileSystem},
    {"GetShellFolderByCSIDL",
     "function GetShellFolderByCSIDL(const Folder: Integer; const Create: Boolean): String;", G::FileSystem},
    {"GetShortName", "function GetShortName(const LongName: String): String;", G::FileSystem},
    {"GenerateUniqueName", "function GenerateUniqueName(Path: String; const Extension: String): String;",
     G::FileSystem},
    {"IsProtectedSystemFile", "function IsProtectedSystemFile(const Filename: String): Boolean;",
     G::FileSystem},
    {"GetMD5OfFile", "function GetMD5OfFile(const Filename: String): String;", G::FileSystem},
    {"GetSHA1OfFile", "function GetSHA1OfFile(const Filename: String): String;", G::FileSystem},
    {"GetSHA256OfFile", "function GetSHA256OfFile(const Filename: String): String;", G::FileSystem},
    {"EnableFsRedirection", "function EnableFsRedirection(const Enable: Boolean): Boolean;", G::FileSystem},
    {"Exec",
     "function Exec(const Filename, Params, WorkingDir: String; const ShowCmd: Integer; const Wait: "
     "TExecWait; var ResultCode: Integer): Boolean;",
     G::File},
    {"ExecAsOriginalUser",
     "function ExecAsOriginalUser(const Filename, Params, WorkingDir: String; const ShowCmd: Integer; const "
     "Wait: TExecWait; var ResultCode: Integer): Boolean;",
     G::File},
    {"ShellExec",
     "function ShellExec(const Verb, Filename, Params, WorkingDir: String; const ShowCmd: Integer; const "
     "Wait: TExecWait; var ErrorCode: Integer): Boolean;",
     G::File},
    {"ShellExecAsOriginalUser",
     "function ShellExecAsOriginalUser(const Verb, Filename, Params, WorkingDir: String; const ShowCmd: "
     "Integer; const Wait: TExecWait; var ErrorCode: Integer): Boolean;",
     G::File},
    {"ExtractTemporaryFile", "procedure ExtractTemporaryFile(const FileName: String);", G::File},
    {"ExtractTemporaryFiles", "function ExtractTemporaryFiles(const Pattern: String): Integer;", G::File},
    {"DownloadTemporaryFile",
     "function DownloadTemporaryFile(const Url, FileName, RequiredSHA256OfFile: String; const "
     "OnDownloadProgress: TOnDownloadProgress): Int64;",
     G::File},
    {"SetDownloadCredentials", "procedure SetDownloadCredentials(const User, Pass: String);", G::File},
    {"DownloadTemporaryFileSize", "function DownloadTemporaryFileSize(const Url): Int64;", G::File},
    {"DownloadTemporaryFileDate", "function DownloadTemporaryFileDate(const Url): String;", G::File},
    {"Extract7ZipArchive",
     "procedure Extract7ZipArchive(const ArchiveFileName, DestDir: String; const FullPaths: Boolean; const "
     "OnExtractionProgress: TOnExtractionProgress);",
     G::File},
    {"RenameFile", "function RenameFile(const OldName, NewName: String): Boolean;", G::File},
    {"CopyFile",
     "function CopyFile(const ExistingFile, NewFile: String; const FailIfExists: Boolean): Boolean;",
     G::File},
    {"DeleteFile", "function DeleteFile(const FileName: String): Boolean;", G::File},
    {"DelayDeleteFile", "procedure DelayDeleteFile(const Filename: String; const Tries: Integer);", G::File},
    {"SetNTFSCompression",
     "function SetNTFSCompression(const FileOrDir: String; Compress: Boolean): Boolean;", G::File},
    {"LoadStringFromFile", "function LoadStringFromFile(const FileName: String; var S: AnsiString): Boolean;",
     G::File},
    {"LoadStringFromLockedFile",
     "function LoadStringFromLockedFile(const FileName: String; var S: AnsiString): Boolean;", G::File},
    {"LoadStringsFromFile",
     "function LoadStringsFromFile(const FileName: String; var S: TArrayOfString): Boolean;", G::File},
    {"LoadStringsFromLockedFile",
     "function LoadStringsFromLockedFile(const FileName: String; var S: TArrayOfString): Boolean;", G::File},
    {"SaveStringToFile",
     "function SaveStringToFile(const FileName: String; const S: AnsiString; const Append: Boolean): "
     "Boolean;",
     G::File},
    {"SaveStringsToFile",
     "function SaveStringsToFile(const FileName: String; const S: TArrayOfString; const Append: Boolean): "
     "Boolean;",
     G::File},
    {"SaveStringsToUTF8File",
     "function SaveStringsToUTF8File(const FileName: String; const S: TArrayOfString; const Append: "
     "Boolean): Boolean;",
     G::File},
    {"SaveStringsToUTF8FileWithoutBOM",
     "function SaveStringsToUTF8FileWithoutBOM(const FileName: String; const S: TArrayOfString; const "
     "Append: Boolean): Boolean;",
     G::File},
    {"CreateDir", "function CreateDir(const Dir: String): Boolean;", G::File},
    {"ForceDirectories", "function ForceDirectories(Dir: String): Boolean;", G::File},
    {"RemoveDir", "function RemoveDir(const Dir: String): Boolean;", G::File},
    {"DelTree",
     "function DelTree(const Path: String; const IsDir, DeleteFiles, DeleteSubdirsAlso: Boolean): Boolean;",
     G::File},
    {"CreateShellLink",
     "function CreateShellLink(const Filename, Description, ShortcutTo, Parameters, WorkingDir, "
     "IconFilename: String; const IconIndex, ShowCmd: Integer): String;",
     G::File},
    {"UnpinShellLink", "function UnpinShellLink(const Filename: String): Boolean;", G::File},
    {"RegisterServer",
     "procedure RegisterServer(const Is64Bit: Boolean; const Filename: String; const FailCriticalErrors: "
     "Boolean);",
     G::File},
    {"UnregisterServer",
     "function UnregisterServer(const Is64Bit: Boolean; const Filename: String; const FailCriticalErrors: "
     "Boolean): Boolean;",
     G::File},
    {"RegisterTypeLibrary", "procedure RegisterTypeLibrary(const Is64Bit: Boolean; const Filename: String);",
     G::File},
    {"UnregisterTypeLibrary",
     "function UnregisterTypeLibrary(const Is64Bit: Boolean; const Filename: String): Boolean", G::File},
    {"IncrementSharedCount",
     "procedure IncrementSharedCount(const Is64Bit: Boolean; const Filename: String; const AlreadyExisted: "
     "Boolean);",
     G::File},
    {"DecrementSharedCount",
     "function DecrementSharedCount(const Is64Bit: Boolean; const Filename: String): Boolean;", G::File},
    {"RestartReplace", "procedure RestartReplace(const TempFile, DestFile: String);", G::File},
    {"UnregisterFont",
     "procedure UnregisterFont(const FontName, FontFilename: String; const PerUserFont: Boolean);", G::File},
    {"ModifyPifFile", "function ModifyPifFile(const Filename: String; const CloseOnExit: Boolean): Boolean;",
     G::File},
    {"GetVersionNumbers",
     "function GetVersionNumbers(const Filename: String; var VersionMS, VersionLS: Cardinal): Boolean;",
     G::FileVersion},
    {"GetVersionComponents",
     "function GetVersionComponents(const Filename: String; var Major, Minor, Revision, Build: Word): "
     "Boolean;",
     G::FileVersion},
    {"GetVersionNumbersString",
     "function GetVersionNumbersString(const Filename: String; var Version: String): Boolean;",
     G::FileVersion},
    {"GetPackedVersion", "function GetPackedVersion(const Filename: String; var Version: Int64): Boolean;",
     G::FileVersion},
    {"PackVersionNumbers", "function PackVersionNumbers(const VersionMS, VersionLS: Cardinal): Int64;",
     G::FileVersion},
    {"PackVersionComponents",
     "function PackVersionComponents(const Major, Minor, Revision, Build: Word): Int64;", G::FileVersion},
    {"ComparePackedVersion", "function ComparePackedVersion(const Version1, Version2: Int64): Integer;",
     G::FileVersion},
    {"SamePackedVersion", "function SamePackedVersion(const Version1, Version2: Int64): Boolean;",
     G::FileVersion},
    {"UnpackVersionNumbers",
     "procedure UnpackVersionNumbers(const Version: Int64; var VersionMS, VersionLS: Cardinal);",
     G::FileVersion},
    {"UnpackVersionComponents",
     "procedure UnpackVersionComponents(const Version: Int64; var Major, Minor, Revision, Build: Word);",
     G::FileVersion},
    {"VersionToStr", "function VersionToStr(const Version: Int64): String;", G::FileVersion},
    {"StrToVersion", "function StrToVersion(const Version: String; var Version: Int64): Boolean;",
     G::FileVersion},
    {"RegKeyExists", "function RegKeyExists(const RootKey: Integer; const SubKeyName: String): Boolean;",
     G::Registry},
    {"RegValueExists",
     "function RegValueExists(const RootKey: Integer; const SubKeyName, ValueName: String): Boolean;",
     G::Registry},
    {"RegGetSubkeyNames",
     "function RegGetSubkeyNames(const RootKey: Integer; const SubKeyName: String; var Names: "
     "TArrayOfString): Boolean;",
     G::Registry},
    {"RegGetValueNames",
     "function RegGetValueNames(const RootKey: Integer; const SubKeyName: String; var Names: "
     "TArrayOfString): Boolean;",
     G::Registry},
    {"RegQueryStringValue",
     "function RegQueryStringValue(const RootKey: Integer; const SubKeyName, ValueName: String; var "
     "ResultStr: String): Boolean;",
     G::Registry},
    {"RegQueryMultiStringValue",
     "function RegQueryMultiStringValue(const RootKey: Integer; const SubKeyName, ValueName: String; var "
     "ResultStr: String): Boolean;",
     G::Registry},
    {"RegQueryDWordValue",
     "function RegQueryDWordValue(const RootKey: Integer; const SubKeyName, ValueName: String; var "
     "ResultDWord: Cardinal): Boolean;",
     G::Registry},
    {"RegQueryBinaryValue",
     "function RegQueryBinaryValue(const RootKey: Integer; const SubKeyName, ValueName: String; var "
     "ResultStr: AnsiString): Boolean;",
     G::Registry},
    {"RegWriteStringValue",
     "function RegWriteStringValue(const RootKey: Integer; const SubKeyName, ValueName, Data: String): "
     "Boolean;",
     G::Registry},
    {"RegWriteExpandStringValue",
     "function RegWriteExpandStringValue(const RootKey: Integer; const SubKeyName, ValueName, Data: String): "
     "Boolean;",
     G::Registry},
    {"RegWriteMultiStringValue",
     "function RegWriteMultiStringValue(const RootKey: Integer; const SubKeyName, ValueName, Data: String): "
     "Boolean;",
     G::Registry},
    {"RegWriteDWordValue",
     "function RegWriteDWordValue(const RootKey: Integer; const SubKeyName, ValueName: String; const Data: "
     "Cardinal): Boolean;",
     G::Registry},
    {"RegWriteBinaryValue",
     "function RegWriteBinaryValue(const RootKey: Integer; const SubKeyName, ValueName: String; const Data: "
     "AnsiString): Boolean;",
     G::Registry},
    {"RegDeleteKeyIncludingSubkeys",
     "function RegDeleteKeyIncludingSubkeys(const RootKey: Integer; const SubkeyName: String): Boolean;",
     G::Registry},
    {"RegDeleteKeyIfEmpty",
     "function RegDeleteKeyIfEmpty(const RootKey: Integer; const SubkeyName: String): Boolean;", G::Registry},
    {"RegDeleteValue",
     "function RegDeleteValue(const RootKey: Integer; const SubKeyName, ValueName: String): Boolean;",
     G::Registry},
    {"IniKeyExists", "function IniKeyExists(const Section, Key, Filename: String): Boolean;", G::Ini},
    {"IsIniSectionEmpty", "function IsIniSectionEmpty(const Section, Filename: String): Boolean;", G::Ini},
    {"GetIniBool",
     "function GetIniBool(const Section, Key: String; const Default: Boolean; const Filename: String): "
     "Boolean",
     G::Ini},
    {"GetIniInt",
     "function GetIniInt(const Section, Key: String; const Default, Min, Max: LongInt; const Filename: "
     "String): LongInt;",
     G::Ini},
    {"GetIniString", "function GetIniString(const Section, Key, Default, Filename: String): String;", G::Ini},
    {"SetIniBool",
     "function SetIniBool(const Section, Key: String; const Value: Boolean; const Filename: String): "
     "Boolean;",
     G::Ini},
    {"SetIniInt",
     "function SetIniInt(const Section, Key: String; const Value: LongInt; const Filename: String): Boolean;",
     G::Ini},
    {"SetIniString", "function SetIniString(const Section, Key, Value, Filename: String): Boolean;", G::Ini},
    {"DeleteIniSection", "procedure DeleteIniSection(const Section, Filename: String);", G::Ini},
    {"DeleteIniEntry", "procedure DeleteIniEntry(const Section, Key, Filename: String);", G::Ini},
    {"CreateInputQueryPage",
     "function CreateInputQueryPage(const AfterID: Integer; const ACaption, ADescription, ASubCaption: "
     "String): TInputQueryWizardPage;",
     G::WizardPages},
    {"CreateInputOptionPage",
     "function CreateInputOptionPage(const AfterID: Integer; const ACaption, ADescription, ASubCaption: "
     "String; Exclusive, ListBox: Boolean): TInputOptionWizardPage;",
     G::WizardPages},
    {"CreateInputDirPage",
     "function CreateInputDirPage(const AfterID: Integer; const ACaption, ADescription, ASubCaption: String; "
     "AAppendDir: Boolean; ANewFolderName: String): TInputDirWizardPage;",
     G::WizardPages},
    {"CreateInputFilePage",
     "function CreateInputFilePage(const AfterID: Integer; const ACaption, ADescription, ASubCaption: "
     "String): TInputFileWizardPage;",
     G::WizardPages},
    {"CreateOutputMsgPage",
     "function CreateOutputMsgPage(const AfterID: Integer; const ACaption, ADescription, AMsg: String): "
     "TOutputMsgWizardPage;",
     G::WizardPages},
    {"CreateOutputMsgMemoPage",
     "function CreateOutputMsgMemoPage(const AfterID: Integer; const ACaption, ADescription, ASubCaption: "
     "String; const AMsg: AnsiString): TOutputMsgMemoWizardPage;",
     G::WizardPages},
    {"CreateOutputProgressPage",
     "function CreateOutputProgressPage(const ACaption, ADescription: String): TOutputProgressWizardPage;",
     G::WizardPages},
    {"CreateOutputMarqueeProgressPage",
     "function CreateOutputMarqueeProgressPage(const ACaption, ADescription: String): "
     "TOutputMarqueeProgressWizardPage;",
     G::WizardPages},
    {"CreateDownloadPage",
     "function CreateDownloadPage(const ACaption, ADescription: String; const OnDownloadProgress: "
     "TOnDownloadProgress): TDownloadWizardPage;",
     G::WizardPages},
    {"CreateExtractionPage",
     "function CreateExtractionPage(const ACaption, ADescription: String; const OnExtractionProgress: "
     "TOnExtractionProgress): ExtractionWizardPage;",
     G::WizardPages},
    {"CreateCustomPage",
     "function CreateCustomPage(const AfterID: Integer; const ACaption, ADescription: String): TWizardPage;",
     G::WizardPages},
    {"CreateCustomForm", "function CreateCustomForm: TSetupForm;", G::WizardPages},
    {"PageFromID", "function PageFromID(const ID: Integer): TWizardPage;", G::WizardPages},
    {"PageIndexFromID", "function PageIndexFromID(const ID: Integer): Integer;", G::WizardPages},
    {"ScaleX", "function ScaleX(X: Integer): Integer;", G::WizardPages},
    {"ScaleY", "function ScaleY(Y: Integer): Integer;", G::WizardPages},
    {"InitializeBitmapImageFromIcon",
     "function InitializeBitmapImageFromIcon(const BitmapImage: TBitmapImage; const IconFilename: String; "
     "const BkColor: TColor; const AscendingTrySizes: TArrayOfInteger): Boolean;",
     G::WizardPages},
    {"MsgBox",
     "function MsgBox(const Text: String; const Typ: TMsgBoxType; const Buttons: Integer): Integer;",
     G::Dialog},
    {"SuppressibleMsgBox",
     "function SuppressibleMsgBox(const Text: String; const Typ: TMsgBoxType; const Buttons, Default: "
     "Integer): Integer;",
     G::Dialog},
    {"TaskDialogMsgBox",
     "function TaskDialogMsgBox(const Instruction, Text: String; const Typ: TMsgBoxType; const Buttons: "
     "Cardinal; const ButtonLabels: TArrayOfString; const ShieldButton: Integer): Integer;",
     G::Dialog},
    {"SuppressibleTaskDialogMsgBox",
     "function SuppressibleTaskDialogMsgBox(const Instruction, Text: String; const Typ: TMsgBoxType; const "
     "Buttons: Cardinal; const ButtonLabels: TArrayOfString; const ShieldButton: Integer; const Default: "
     "Integer): Integer;",
     G::Dialog},
    {"GetOpenFileName",
     "function GetOpenFileName(const Prompt: String; var FileName: String; const InitialDirectory, Filter, "
     "DefaultExtension: String): Boolean;",
     G::Dialog},
    {"GetOpenFileNameMulti",
     "function GetOpenFileNameMulti(const Prompt: String; var FileNameList: TStrings; const "
     "InitialDirectory, Filter, DefaultExtension: String): Boolean;",
     G::Dialog},
    {"GetSaveFileName",
     "function GetSaveFileName(const Prompt: String; var FileName: String; const InitialDirectory, Filter, "
     "DefaultExtension: String): Boolean;",
     G::Dialog},
    {"BrowseForFolder",
     "function BrowseForFolder(const Prompt: String; var Directory: String; const NewFolderButton: Boolean): "
     "Boolean;",
     G::Dialog},
    {"ExitSetupMsgBox", "function ExitSetupMsgBox: Boolean;", G::Dialog},
    {"SelectDisk",
     "function SelectDisk(const DiskNumber: Integer; const AFilename: String; var Path: String): Boolean;",
     G::Dialog},
    {"CreateOleObject", "function CreateOleObject(const ClassName: String): Variant;", G::Com},
    {"GetActiveOleObject", "function GetActiveOleObject(const ClassName: String): Variant;", G::Com},
    {"IDispatchInvoke",
     "function IDispatchInvoke(Self: IDispatch; PropertySet: Boolean; const Name: String; Par: array of "
     "Variant): Variant;",
     G::Com},
    {"CreateComObject", "function CreateComObject(const ClassID: TGUID): IUnknown;", G::Com},
    {"StringToGUID", "function StringToGUID(const S: String): TGUID;", G::Com},
    {"OleCheck", "procedure OleCheck(Result: HResult);", G::Com},
    {"CoFreeUnusedLibraries", "procedure CoFreeUnusedLibraries;", G::Com},
    {"Log", "procedure Log(const S: String);", G::Logging},
    {"ExecAndCaptureOutput",
     "function ExecAndCaptureOutput(const Filename, Params, WorkingDir: String; const ShowCmd: Integer; "
     "const Wait: TExecWait; var ResultCode: Integer; var Output: TExecOutput): Boolean;",
     G::Logging},
    {"ExecAndLogOutput",
     "function ExecAndLogOutput(const Filename, Params, WorkingDir: String; const ShowCmd: Integer; const "
     "Wait: TExecWait; var ResultCode: Integer; const OnLog: TOnLog): Boolean;",
     G::Logging},
    {"Sleep", "procedure Sleep(const Milliseconds: LongInt);", G::Other},
    {"Random", "function Random(const Range: Integer): Integer;", G::Other},
    {"Beep", "procedure Beep;", G::Other},
    {"Set8087CW", "procedure Set8087CW(NewCW: Word);", G::Other},
    {"Get8087CW", "function Get8087CW: Word;", G::Other},
    {"BringToFrontAndRestore", "procedure BringToFrontAndRestore;", G::Other},
    {"LoadDLL", "function LoadDLL(const DLLName: String; var ErrorCode: Integer): LongInt;", G::Deprecated},
    {"CallDLLProc",
     "function CallDLLProc(const DLLHandle: LongInt; const ProcName: String; const Param1, Param2: LongInt; "
     "var Result: LongInt): Boolean;",
     G::Deprecated},
    {"FreeDLL", "function FreeDLL(const DLLHandle: LongInt): Boolean;", G::Deprecated},
    {"CastStringToInteger", "function CastStringToInteger(var S: String): LongInt;", G::Deprecated},
    {"CastIntegerToString", "function CastIntegerToString(const L: LongInt): String;", G::Deprecated},
};

// Each entry holds a name, the prototype a [Code] script declares to handle the event, and a
// one-sentence description. Lookups take the first entry whose Name matches, so the order of
// entries matters only if a name repeats.
const TEventFunctionDef EventFunctionTable[] = {
    {"InitializeSetup", "function InitializeSetup(): Boolean;",
     "Runs first when Setup starts; return False to end Setup at once."},
    {"InitializeWizard", "procedure InitializeWizard();",
     "Runs once the wizard form exists: the place to add custom pages and controls."},
    {"DeinitializeSetup", "procedure DeinitializeSetup();",
     "Runs last, just before Setup ends, even after a cancel."},
    {"CurStepChanged", "procedure CurStepChanged(CurStep: TSetupStep);",
     "Runs when the install reaches a new step: ssInstall, ssPostInstall, ssDone."},
    {"CurInstallProgressChanged", "procedure CurInstallProgressChanged(CurProgress, MaxProgress: Integer);",
     "Runs while files are installed, with the progress so far."},
    {"NextButtonClick", "function NextButtonClick(CurPageID: Integer): Boolean;",
     "Runs when Next (or Install) is clicked; return False to stay on the page."},
    {"BackButtonClick", "function BackButtonClick(CurPageID: Integer): Boolean;",
     "Runs when Back is clicked; return False to stay on the page."},
    {"CancelButtonClick", "procedure CancelButtonClick(CurPageID: Integer; var Cancel, Confirm: Boolean);",
     "Runs when Cancel is clicked; set Cancel or Confirm to change what happens."},
    {"ShouldSkipPage", "function ShouldSkipPage(PageID: Integer): Boolean;",
     "Asked before a page shows; return True to skip it."},
    {"CurPageChanged", "procedure CurPageChanged(CurPageID: Integer);", "Runs after a new page is shown."},
    {"CheckPassword", "function CheckPassword(Password: String): Boolean;",
     "Checks the password typed on the password page instead of the Password directive."},
    {"NeedRestart", "function NeedRestart(): Boolean;",
     "Return True to ask for a restart at the end of the install."},
    {"UpdateReadyMemo",
     "function UpdateReadyMemo(Space, NewLine, MemoUserInfoInfo, MemoDirInfo, MemoTypeInfo, "
     "MemoComponentsInfo, "
     "MemoGroupInfo, MemoTasksInfo: String): String;",
     "Returns the text the Ready to Install page shows."},
    {"RegisterPreviousData", "procedure RegisterPreviousData(PreviousDataKey: Integer);",
     "Stores custom page values for the next install with SetPreviousData."},
    {"CheckSerial", "function CheckSerial(Serial: String): Boolean;",
     "Checks the serial number on the user information page; makes the page ask for one."},
    {"GetCustomSetupExitCode", "function GetCustomSetupExitCode: Integer;",
     "Returns the exit code Setup ends with after a successful install."},
    {"PrepareToInstall", "function PrepareToInstall(var NeedsRestart: Boolean): String;",
     "Runs before the install starts; a non-empty result stops it with that message."},
    {"RegisterExtraCloseApplicationsResources", "procedure RegisterExtraCloseApplicationsResources;",
     "Names further files for the Restart Manager to check for running programs."},
    {"InitializeUninstall", "function InitializeUninstall(): Boolean;",
     "Runs first when Uninstall starts; return False to end it at once."},
    {"InitializeUninstallProgressForm", "procedure InitializeUninstallProgressForm();",
     "Runs once the uninstall progress form exists."},
    {"DeinitializeUninstall", "procedure DeinitializeUninstall();", "Runs last, just before Uninstall ends."},
    {"CurUninstallStepChanged", "procedure CurUninstallStepChanged(CurUninstallStep: TUninstallStep);",
     "Runs when the uninstall reaches a new step: usUninstall, usPostUninstall, usDone."},
    {"UninstallNeedRestart", "function UninstallNeedRestart(): Boolean;",
     "Return True to ask for a restart at the end of the uninstall."},
};

// A linear scan that returns the first item whose Name SameWord accepts for AName, or null when
// none does. It is shared by both tables through the template, so each lookup costs at most one
// comparison per entry. A returned pointer aims into a static array and stays valid for the rest
// of the program.
template <typename T> const T *FindByName(std::span<const T> AList, QStringView AName)
{
    for (const T &item : AList)
        if (vocabulary::SameWord(item.Name, AName))
            return &item;
    return nullptr;
}

} // namespace

namespace vocabulary {

std::span<const TSupportFunctionDef> SupportFunctions()
{
    // The array converts to a span of fixed length, so the span's size is always the table's entry
    // count and it never copies the entries.
    return SupportFunctionDefs;
}

const TSupportFunctionDef *SupportFunction(QStringView AName)
{
    // Examples: "ParamStr" finds the ParamStr entry with its group, and a name missing from the
    // table gives null.
    return FindByName(SupportFunctions(), AName);
}

QString SupportGroupDescription(TSupportGroup AGroup)
{
    // There is no default label. A compiler with switch warnings enabled therefore flags any group
    // added to TSupportGroup that lacks a case here.
    switch (AGroup) {
    case G::SetupInfo:
        // Each case returns one sentence that describes the whole group. The sentences suit a
        // heading over that group's functions rather than any single function in it.
        return QStringLiteral(
            "Asks Setup or Uninstall about the running install: wizard choices, messages, constants.");
    case G::Exception:
        return QStringLiteral("Raises, reads or shows the current exception.");
    case G::System:
        return QStringLiteral("Asks about the system: Windows version, architecture, rights, environment.");
    case G::String:
        return QStringLiteral("Works on strings.");
    case G::Array:
        return QStringLiteral("Reads or changes the length of an array.");
    case G::Variant:
        return QStringLiteral("Tests and converts Variant values.");
    case G::FileSystem:
        return QStringLiteral("Works on files and folders on disk.");
    case G::File:
        return QStringLiteral("Reads or writes the contents of a file, or runs a program.");
    case G::FileVersion:
        return QStringLiteral("Reads and compares version numbers of files.");
    case G::Registry:
        return QStringLiteral("Reads or changes the Windows registry.");
    case G::Ini:
        return QStringLiteral("Reads or changes INI files.");
    case G::WizardPages:
        return QStringLiteral("Creates custom wizard pages and forms.");
    case G::Dialog:
        return QStringLiteral("Shows a message box or a file or folder dialog.");
    case G::Com:
        return QStringLiteral("Creates and uses COM Automation objects.");
    case G::Logging:
        return QStringLiteral("Writes to Setup's log file.");
    case G::Other:
        // The text for functions that fall into none of the groups above.
        return QStringLiteral("Other support routines: downloads, archives, messages, delays.");
    case G::Deprecated:
        // The group for functions kept only so that older scripts still compile.
        return QStringLiteral("Kept for old scripts; newer routines do this job.");
    }
    // Reached only for a value that matches no case, such as an integer cast to TSupportGroup. The
    // caller then gets an empty string.
    return {};
}

std::span<const TEventFunctionDef> EventFunctionDefs()
{
    // A span over the static event table, in the order written above.
    return EventFunctionTable;
}

const TEventFunctionDef *EventFunctionDef(QStringView AName)
{
    // Null for a name that is not an event, which includes every support function.
    return FindByName(EventFunctionDefs(), AName);
}

QString PrototypeParameters(const char *APrototype)
{
    const QString prototype = QString::fromLatin1(APrototype);
    // Takes the first "(" and the last ")", so parentheses nested inside the parameter text stay
    // inside the result.
    const qsizetype open = prototype.indexOf(u'(');
    const qsizetype close = prototype.lastIndexOf(u')');
    // Example: "function ParamStr(Index: Integer): String;" gives "Index: Integer". "function
    // GetCmdTail: String;" has no "(" and gives an empty string, and "function InitializeSetup():
    // Boolean;" gives an empty string too. A ")" that only comes before the "(" also gives an
    // empty string.
    return open < 0 || close < open ? QString() : prototype.mid(open + 1, close - open - 1);
}

QString SupportFunctionTopic(const TSupportFunctionDef &AFunction)
{
    // Builds the help file name from the function's lower-cased name, so "GetCmdTail" gives
    // "topic_isxfunc_getcmdtail.htm". The group and the prototype play no part in the result.
    return QStringLiteral("topic_isxfunc_") + QString::fromLatin1(AFunction.Name).toLower() +
           QStringLiteral(".htm");
}

} // namespace vocabulary

} // namespace varnook
