/*
 * One class per script section. Each derives from the common item, or from its component or task
 * variant, for the conditional parameters. VARNOOK_PARAM_PROPERTY gives named parameter accessors
 * and VARNOOK_SECTION the section header. Base classes without a header group the parameters
 * shared by related sections: the file and folder base, and the delete, run and compile actions.
 * Message entries do not use the parameter list and keep their own three strings.
 */
#pragma once
// Every entry kind of the script: the section it belongs to and its named properties.

#include "script/CommonSectionItems.h"
#include "script/WineDrivePaths.h"

namespace varnook {

// Gives both a static SectionHeader, usable without an entry, and its virtual override, so the
// header is known from the type and from a base pointer alike.
#define VARNOOK_SECTION(Header)                                                                              \
    static QString SectionHeader() { return QStringLiteral(Header); }                                        \
    QString GetSectionHeader() const override { return SectionHeader(); }

class TInnoScriptType : public TInnoCommonSectionItem
{
public:
    VARNOOK_SECTION("[Types]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Description, piDescription)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

class TInnoScriptComponent : public TInnoCommonSectionItem
{
public:
    VARNOOK_SECTION("[Components]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Description, piDescription)
    VARNOOK_PARAM_PROPERTY(ExtraDiskSpace, piExtraDiskSpaceRequired)
    VARNOOK_PARAM_PROPERTY(Types, piTypes)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

// Derives from the component item, so a task gets Components but no Tasks property.
class TInnoScriptTask : public TInnoCommonSectionComponentItem
{
public:
    VARNOOK_SECTION("[Tasks]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Description, piDescription)
    VARNOOK_PARAM_PROPERTY(GroupDescription, piGroupDescription)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

// Derives from the plain list item, so language entries have none of the conditional properties
// such as Check or MinVersion.
class TInnoScriptLanguage : public TInnoSectionListItem
{
public:
    VARNOOK_SECTION("[Languages]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(MessagesFile, piMessagesFile)
    VARNOOK_PARAM_PROPERTY(LicenseFile, piLicenseFile)
    VARNOOK_PARAM_PROPERTY(InfoBeforeFile, piInfoBeforeFile)
    VARNOOK_PARAM_PROPERTY(InfoAfterFile, piInfoAfterFile)
};

// "[Language.]ID=Text" lines; they do not use the parameter list.
class TInnoScriptMessage : public TInnoSectionListItem
{
public:
    // These replace the list item's text form with the "[Language.]ID=Text" line.
    QString AsText() const override;
    void SetAsText(const QString &text) override;
    // Each concrete message class returns its kind: "Standard" or "Custom".
    virtual QString MessageType() const = 0;

    const QString &MessageID() const { return FMessageID; }
    void SetMessageID(const QString &v) { FMessageID = v; }
    const QString &MessageText() const { return FMessageText; }
    void SetMessageText(const QString &v) { FMessageText = v; }
    const QString &Language() const { return FLanguage; }
    void SetLanguage(const QString &v) { FLanguage = v; }

private:
    // The setters of these three strings only assign; they call nothing else.
    QString FMessageID;
    QString FMessageText;
    QString FLanguage;
};

class TInnoScriptStandardMessage : public TInnoScriptMessage
{
public:
    VARNOOK_SECTION("[Messages]")
    QString MessageType() const override { return QStringLiteral("Standard"); }
};

class TInnoScriptCustomMessage : public TInnoScriptMessage
{
public:
    VARNOOK_SECTION("[CustomMessages]")
    QString MessageType() const override { return QStringLiteral("Custom"); }
};

// Entries that stand for a file or folder and show its icon in their list row.
class TInnoScriptBaseFileDir : public TInnoCommonSectionTaskItem
{
public:
    // The path whose icon the row shows: Name for a folder, Source for a file, Filename for a
    // shortcut.
    virtual QString GetIconFile() const = 0;
};

// Folder entries hold the whole destination path in Name; DestDir and DirName split it.
class TInnoScriptDir : public TInnoScriptBaseFileDir
{
public:
    VARNOOK_SECTION("[Dirs]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
    VARNOOK_PARAM_PROPERTY(Attributes, piAttribs)
    // The plain Name up to its last backslash, and the part after it.
    QString DestDir() const;
    QString DirName() const;
    QString GetIconFile() const override { return Name(); }
};

// The DestDir property here reads the parameter, unlike the folder entry's DestDir, which splits
// Name.
class TInnoScriptFile : public TInnoScriptBaseFileDir
{
public:
    VARNOOK_SECTION("[Files]")
    VARNOOK_PARAM_PROPERTY(Source, piSource)
    VARNOOK_PARAM_PROPERTY(DestName, piDestName)
    VARNOOK_PARAM_PROPERTY(DestDir, piDestDir)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
    VARNOOK_PARAM_PROPERTY(Attributes, piAttribs)
    QString FileName() const;
    QString FileExt() const;
    QString FileType() const;
    // DestDir with its quotes removed.
    QString DisplayDir() const;
    QString GetIconFile() const override { return Source(); }
    // Rewrites Source relative to the script folder, or absolute from it.
    void ConvertFilePath(bool AAbsolute, const QString &AScriptDir);
    // Takes the drive mapping explicitly; the two-argument form passes the user's.
    void ConvertFilePath(bool AAbsolute, const QString &AScriptDir, const TWineDrives &ADrives);
};

class TInnoScriptIcon : public TInnoScriptBaseFileDir
{
public:
    // Presets Name so a new entry starts in the group folder.
    TInnoScriptIcon();
    VARNOOK_SECTION("[Icons]")
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Filename, piFilename)
    VARNOOK_PARAM_PROPERTY(Parameters, piParameters)
    VARNOOK_PARAM_PROPERTY(WorkingDir, piWorkingDir)
    VARNOOK_PARAM_PROPERTY(IconFilename, piIconFilename)
    VARNOOK_PARAM_PROPERTY(IconIndex, piIconIndex)
    VARNOOK_PARAM_PROPERTY(Comment, piComment)
    VARNOOK_PARAM_PROPERTY(HotKey, piHotKey)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
    QString GetIconFile() const override { return Filename(); }
};

// StringValue reads and writes piString.
class TInnoScriptIniEntry : public TInnoCommonSectionTaskItem
{
public:
    VARNOOK_SECTION("[Ini]")
    VARNOOK_PARAM_PROPERTY(Filename, piFilename)
    VARNOOK_PARAM_PROPERTY(Section, piSection)
    VARNOOK_PARAM_PROPERTY(Key, piKey)
    VARNOOK_PARAM_PROPERTY(StringValue, piString)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

class TInnoScriptRegistryEntry : public TInnoCommonSectionTaskItem
{
public:
    VARNOOK_SECTION("[Registry]")
    VARNOOK_PARAM_PROPERTY(Root, piRoot)
    VARNOOK_PARAM_PROPERTY(SubKey, piSubKey)
    VARNOOK_PARAM_PROPERTY(ValueType, piValueType)
    VARNOOK_PARAM_PROPERTY(ValueName, piValueName)
    VARNOOK_PARAM_PROPERTY(ValueData, piValueData)
    VARNOOK_PARAM_PROPERTY(Permissions, piPermissions)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

// The two delete sections share all their properties and differ only in their header; DeleteType
// reads piType.
class TInnoScriptBaseDeleteAction : public TInnoCommonSectionTaskItem
{
public:
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(DeleteType, piType)
};

class TInnoScriptInstallDeleteAction : public TInnoScriptBaseDeleteAction
{
public:
    VARNOOK_SECTION("[InstallDelete]")
};

class TInnoScriptUninstallDeleteAction : public TInnoScriptBaseDeleteAction
{
public:
    VARNOOK_SECTION("[UninstallDelete]")
};

// Shared by the install and uninstall run sections; only the uninstall one adds RunOnceID.
class TInnoScriptBaseRunAction : public TInnoCommonSectionTaskItem
{
public:
    VARNOOK_PARAM_PROPERTY(Filename, piFilename)
    VARNOOK_PARAM_PROPERTY(Parameters, piParameters)
    VARNOOK_PARAM_PROPERTY(WorkingDir, piWorkingDir)
    VARNOOK_PARAM_PROPERTY(Description, piDescription)
    VARNOOK_PARAM_PROPERTY(StatusMsg, piStatusMsg)
    VARNOOK_PARAM_PROPERTY(Verb, piVerb)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

class TInnoScriptInstallRunAction : public TInnoScriptBaseRunAction
{
public:
    VARNOOK_SECTION("[Run]")
};

class TInnoScriptUninstallRunAction : public TInnoScriptBaseRunAction
{
public:
    // RunOnceID reads piRunOnceId.
    VARNOOK_SECTION("[UninstallRun]")
    VARNOOK_PARAM_PROPERTY(RunOnceID, piRunOnceId)
};

// Programs or documents run before or after a compile; the compiler ignores these sections.
class TInnoScriptBaseCompileAction : public TInnoCommonSectionItem
{
public:
    // Derives from the common item, so these entries have the conditional properties but neither
    // Tasks nor Components.
    VARNOOK_PARAM_PROPERTY(Name, piName)
    VARNOOK_PARAM_PROPERTY(Parameters, piParameters)
    VARNOOK_PARAM_PROPERTY(Flags, piFlags)
};

class TInnoScriptPreCompileAction : public TInnoScriptBaseCompileAction
{
public:
    // A program-specific header naming a section the compiler ignores.
    VARNOOK_SECTION("[Varnook_PreCompile]")
};

class TInnoScriptPostCompileAction : public TInnoScriptBaseCompileAction
{
public:
    VARNOOK_SECTION("[Varnook_PostCompile]")
};

} // namespace varnook
