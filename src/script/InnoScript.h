#pragma once
// One Inno Setup script in memory: its lines, which are the master copy, and one section list
// per section the program edits through pages and dialogs.

#include "script/IncludePaths.h"
#include "script/ScriptLines.h"
#include "script/SectionLists.h"
#include "script/TextCodec.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace varnook {

// A report of the compile job; text reports carry -1 in both numbers.
using TCompileProgress =
    std::function<void(const void *Sender, const QString &AMsg, int AProgress, int AMax)>;

class TInnoScript
{
public:
    using ChangeHandler = std::function<void(TInnoScript *)>;
    using ClipboardReader = std::function<QString()>;

    TInnoScript();
    ~TInnoScript();
    TInnoScript(const TInnoScript &) = delete;
    TInnoScript &operator=(const TInnoScript &) = delete;

    // Life and file. Errors reach the caller through the result and errorString; on failure
    // nothing of the document changes.
    void New();
    // AOnTextRead, when given, is called with the file's decoded text before the document takes
    // its lines, for a caller that shows the text (its line breaks may differ from those of Text
    // when the file mixes them). It is not called when the file cannot be read.
    using TextReader = std::function<void(const QString &)>;
    bool LoadFromFile(const QString &AFileName, QString *errorString = nullptr,
                      const TextReader &AOnTextRead = {});
    bool SaveToFile(const QString &AFilename, QString *errorString = nullptr);
    bool Save(QString *errorString = nullptr) { return SaveToFile(FFilename, errorString); }
    bool ModifiedSinceLoad() const;
    // The encoding the next save writes; a script read from a file keeps the file's.
    TextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TextEncoding e) { FEncoding = e; }

    bool Changed() const { return FChanged; }
    void SetChanged(bool changed) { FChanged = changed; }
    const QString &Filename() const { return FFilename; }
    void SetFilename(const QString &name) { FFilename = name; }
    QString FilePath() const;
    QString OutputFilename() const { return {}; }
    const QString &InnoSetupDir() const { return FInnoSetupDir; }
    void SetInnoSetupDir(const QString &dir) { FInnoSetupDir = dir; }
    TScriptLines &Script() { return FScript; }
    const TScriptLines &Script() const { return FScript; }

    void SetOnChange(ChangeHandler handler) { FOnChange = std::move(handler); }
    const TCompileProgress &OnCompileProgress() const { return FOnCompileProgress; }
    void SetOnCompileProgress(TCompileProgress handler) { FOnCompileProgress = std::move(handler); }
    void DoCompileProgress(const void *Sender, const QString &AMsg, int AProgress, int AMax);

    // Sections and lines.
    int SectionStrings(QStringView ASection, TNumberedLines &AStrings) const;
    bool SectionExists(QStringView ASection) const;
    void GetSections(TNumberedLines &ASections) const;
    int SectionIndexOfLine(int ALine) const;
    bool LineInSection(int ALineNum, QStringView ASection) const;
    void ReplaceSection(QStringView ASection, QStringList ANewSection);
    void RemoveEmptySections();

    // Entries.
    void AddItem(const TInnoSectionListItem *AItem);
    // Adds several entries with one pass over the script, as AddItem one after the other would.
    void AddItems(const QList<const TInnoSectionListItem *> &AItems);
    void AddItems(const std::vector<TItemPtr> &AItems);
    void UpdateItem(const TInnoSectionListItem *AItem);
    void DeleteItems(const QList<TInnoSectionListItem *> &AList);
    // False, with nothing changed, when either entry is not linked to a line.
    bool SwapItems(TInnoSectionListItem *AItem1, TInnoSectionListItem *AItem2);
    int LineFromScriptObj(const TInnoSectionListItem *AScriptObj) const;
    void PasteFromClipboard(QStringView ASection);
    // Pastes entry lines given as text; the page key selects which lines are taken.
    void PasteFromText(QStringView ASection, const QString &AText);
    void SetClipboardReader(ClipboardReader reader) { FClipboardReader = std::move(reader); }
    void RefreshAll();
    void ConvertFilePaths(bool AAbsolute);

    // Include directives with their resolved paths, and the one on a one-based line (empty if none).
    void GetIncludes(QList<TIncludeLine> &AIncludes) const;
    QString IncludesFileFromLine(int ALine) const;

    // Program settings and preprocessor definitions.
    void SetSetupValue(QStringView ASection, const QString &AName, const QString &AValue);
    int CountSetupValues(QStringView AName) const;
    QString GetScriptValue(QStringView AName) const;
    QString GetProgramSetting(QStringView AName) const;
    void RefreshISPPDefines();
    const TNameValueList &ISPP_Defines();
    QString ParseStrConstants(const QString &AStr);
    // Moves the settings of an old "[_Varnook]" section into the settings section; true when it did.
    bool ImportLegacySettings();

    TInnoScriptStandardMessages &Messages() { return FMessages; }
    TInnoScriptCustomMessages &CustomMessages() { return FCustomMessages; }
    TInnoScriptFiles &ScriptFiles() { return FScriptFiles; }
    TInnoScriptLanguages &Languages() { return FLanguages; }
    TInnoScriptTypes &Types() { return FTypes; }
    TInnoScriptComponents &Components() { return FComponents; }
    TInnoScriptTasks &Tasks() { return FTasks; }
    TInnoScriptIcons &Icons() { return FIcons; }
    TInnoScriptIniEntries &IniEntries() { return FIniEntries; }
    TInnoScriptRegistryEntries &RegistryEntries() { return FRegistryEntries; }
    TInnoScriptDirs &ScriptDirs() { return FScriptDirs; }
    TInnoScriptInstallDeleteActions &InstallDeleteActions() { return FInstallDeleteActions; }
    TInnoScriptUninstallDeleteActions &UninstallDeleteActions() { return FUninstallDeleteActions; }
    TInnoScriptInstallRunActions &InstallRunActions() { return FInstallRunActions; }
    TInnoScriptUninstallRunActions &UninstallRunActions() { return FUninstallRunActions; }
    TInnoScriptPreCompileActions &PreCompileActions() { return FPreCompileActions; }
    TInnoScriptPostCompileActions &PostCompileActions() { return FPostCompileActions; }

private:
    void ScriptChanged();

    bool FChanged = false;
    QString FFilename;
    QDateTime FFileDateTime;
    qint64 FFileSize = -1; // the file's size when it was loaded or saved
    TScriptLines FScript;
    TNameValueList FISPP_Defines;
    TInnoScriptStandardMessages FMessages{&FScript};
    TInnoScriptCustomMessages FCustomMessages{&FScript};
    TInnoScriptDirs FScriptDirs{&FScript};
    TInnoScriptFiles FScriptFiles{&FScript};
    TInnoScriptIcons FIcons{&FScript};
    TInnoScriptIniEntries FIniEntries{&FScript};
    TInnoScriptRegistryEntries FRegistryEntries{&FScript};
    TInnoScriptLanguages FLanguages{&FScript};
    TInnoScriptTypes FTypes{&FScript};
    TInnoScriptComponents FComponents{&FScript};
    TInnoScriptTasks FTasks{&FScript};
    TInnoScriptInstallDeleteActions FInstallDeleteActions{&FScript};
    TInnoScriptInstallRunActions FInstallRunActions{&FScript};
    TInnoScriptUninstallDeleteActions FUninstallDeleteActions{&FScript};
    TInnoScriptUninstallRunActions FUninstallRunActions{&FScript};
    TInnoScriptPreCompileActions FPreCompileActions{&FScript};
    TInnoScriptPostCompileActions FPostCompileActions{&FScript};
    TCompileProgress FOnCompileProgress;
    ChangeHandler FOnChange;
    ClipboardReader FClipboardReader;
    bool FUpdating = false;
    QString FInnoSetupDir;
    TextEncoding FEncoding = TextEncoding::Utf8Bom;
};

} // namespace varnook
