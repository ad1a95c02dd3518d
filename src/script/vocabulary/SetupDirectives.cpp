/*
 * Builds the table of [Setup] directives once, on first use, from small helper functions that each
 * fill one kind of entry. It also indexes that table by lower-cased name for lookups that ignore
 * case, and checks number values against each entry's range and extra words. The line helpers read
 * one [Setup] line into a name and value, and write a value back. SetupDirectiveValueText quotes
 * exactly the values that SetupDirectiveValue would otherwise change, so a value written by
 * WithSetupDirectiveValue reads back unchanged.
 */
#include "script/vocabulary/SetupDirectives.h"

#include "script/TextUtils.h"

#include <QHash>

#include <limits>

namespace varnook {

namespace {

using K = TSetupValueKind;
// Shorthand for Old below, which marks an entry obsolete after one of the other helpers has built
// it.
constexpr TSetupDirectiveStatus Obsolete = TSetupDirectiveStatus::Obsolete;
// The largest qint64, used as Maximum where a number has no upper limit. AcceptsNumber can never
// reject a value for being above it, because a number too large for qint64 already fails
// toLongLong.
constexpr qint64 Unbounded = std::numeric_limits<qint64>::max();

// Each helper fills Name, Kind and Default, and Number also fills the range and words. Every field
// it leaves out keeps its default member initializer: a Minimum and Maximum of 0, no Words,
// Current status, MayRepeat false and ExpandsConstants false.
TSetupDirective YesNo(const char *AName, const char *ADefault)
{
    return {AName, K::YesNo, ADefault};
}

TSetupDirective Expression(const char *AName, const char *ADefault)
{
    return {AName, K::YesNoOrExpression, ADefault};
}

TSetupDirective Text(const char *AName, const char *ADefault = "")
{
    return {AName, K::Text, ADefault};
}

// AWords holds the words accepted besides numbers, such as "auto" for CompressionThreads.
// AcceptsNumber tries these words before it tries to parse the value as a number.
TSetupDirective Number(const char *AName, const char *ADefault, qint64 AMinimum, qint64 AMaximum,
                       const char *AWords = "")
{
    return {AName, K::Number, ADefault, AMinimum, AMaximum, AWords};
}

// Minimum and Maximum stay 0 here. Calling AcceptsNumber on such an entry therefore accepts one of
// its words or the number 0, and nothing else.
TSetupDirective Words(const char *AName, const char *ADefault, const char *AWords)
{
    return {AName, K::Words, ADefault, 0, 0, AWords};
}

// A text directive whose value the compiler expands constants in.
TSetupDirective Expanded(const char *AName, const char *ADefault = "")
{
    // Expanded is the only helper that sets ExpandsConstants, so an App*, Default*Name or
    // Uninstall* directive must be built through it to get that flag.
    TSetupDirective directive{AName, K::Text, ADefault};
    directive.ExpandsConstants = true;
    return directive;
}

// Used for the kinds that take no range or words of their own: files, folders, versions,
// architectures and colours.
TSetupDirective Of(const char *AName, TSetupValueKind AKind, const char *ADefault = "")
{
    return {AName, AKind, ADefault};
}

// ADirective is taken by value, so the helper changes its own copy and returns it. This lets it
// wrap any other helper, as in Old(YesNo(...)).
TSetupDirective Old(TSetupDirective ADirective)
{
    ADirective.Status = Obsolete;
    return ADirective;
}

// Inno Setup 6.4's [Setup] section topic and the topic of each directive.
QList<TSetupDirective> BuildDirectives()
{
    // None of the helpers sets MayRepeat, so the SignTool entry is built beforehand and then
    // placed in the list at its place in the documentation's order.
    TSetupDirective signTool = Text("SignTool");
    signTool.MayRepeat = true;
    // The order of this list is the order SetupDirectives() returns: the current directives first,
    // then the obsolete ones wrapped in Old. The Compression and
    // PrivilegesRequiredOverridesAllowed entries are written as braced initialisers because no
    // helper builds their kinds. An empty Default, as for SignedUninstaller or WizardResizable,
    // means the compiler derives the value from other directives.
    return {
        // Compiler-related.
        YesNo("ASLRCompatible", "yes"),
        // The methods; the levels are LzmaCompressionLevels and the numbered ones below.
        {"Compression", K::Compression, "lzma2/max", 0, 0, "zip bzip lzma lzma2 none"},
        Number("CompressionThreads", "auto", 1, Unbounded, "auto"),
        YesNo("DEPCompatible", "yes"),
        Number("DiskClusterSize", "512", 1, 32768),
        Number("DiskSliceSize", "max", 262144, 2100000000, "max"),
        YesNo("DiskSpanning", "no"),
        YesNo("Encryption", "no"),
        Text("EncryptionKeyDerivation", "pbkdf2/200000"),
        Words("InternalCompressLevel", "normal", "none fast normal max ultra ultra64"),
        Number("LZMAAlgorithm", "", 0, 1),
        Number("LZMABlockSize", "", 1024, 262144),
        Number("LZMADictionarySize", "", 4, 1048576),
        Words("LZMAMatchFinder", "", "HC BT"),
        Number("LZMANumBlockThreads", "1", 1, 32),
        Number("LZMANumFastBytes", "", 5, 273),
        Words("LZMAUseSeparateProcess", "no", "yes no x86"),
        YesNo("MergeDuplicateFiles", "yes"),
        YesNo("MissingMessagesWarning", "yes"),
        YesNo("MissingRunOnceIdsWarning", "yes"),
        YesNo("NotRecognizedMessagesWarning", "yes"),
        YesNo("Output", "yes"),
        Text("OutputBaseFilename", "mysetup"),
        Of("OutputDir", K::Folder, "Output"),
        Of("OutputManifestFile", K::File),
        Number("ReserveBytes", "0", 0, Unbounded),
        // Yes when a SignTool is set, no otherwise.
        YesNo("SignedUninstaller", ""),
        Of("SignedUninstallerDir", K::Folder),
        signTool,
        Number("SignToolMinimumTimeBetween", "0", 0, Unbounded),
        Number("SignToolRetryCount", "2", 0, Unbounded),
        Number("SignToolRetryDelay", "500", 0, Unbounded),
        YesNo("SignToolRunMinimized", "no"),
        Number("SlicesPerDisk", "1", 1, 26),
        YesNo("SolidCompression", "no"),
        Of("SourceDir", K::Folder),
        YesNo("TerminalServicesAware", "yes"),
        YesNo("UsedUserAreasWarning", "yes"),
        YesNo("UseSetupLdr", "yes"),
        Text("VersionInfoCompany"),
        Text("VersionInfoCopyright"),
        Text("VersionInfoDescription"),
        Text("VersionInfoOriginalFileName"),
        Text("VersionInfoProductName"),
        Text("VersionInfoProductTextVersion"),
        Of("VersionInfoProductVersion", K::FileVersion),
        Text("VersionInfoTextVersion"),
        Of("VersionInfoVersion", K::FileVersion, "0.0.0.0"),
        // Installer-related.
        YesNo("AllowCancelDuringInstall", "yes"),
        YesNo("AllowNetworkDrive", "yes"),
        YesNo("AllowNoIcons", "no"),
        YesNo("AllowRootDirectory", "no"),
        YesNo("AllowUNCPath", "yes"),
        YesNo("AlwaysRestart", "no"),
        YesNo("AlwaysShowComponentsList", "yes"),
        YesNo("AlwaysShowDirOnReadyPage", "no"),
        YesNo("AlwaysShowGroupOnReadyPage", "no"),
        YesNo("AlwaysUsePersonalGroup", "no"),
        YesNo("AppendDefaultDirName", "yes"),
        YesNo("AppendDefaultGroupName", "yes"),
        Expanded("AppComments"),
        Expanded("AppContact"),
        Expanded("AppId"),
        Expanded("AppModifyPath"),
        Expanded("AppMutex"),
        Expanded("AppName"),
        Expanded("AppPublisher"),
        Expanded("AppPublisherURL"),
        Expanded("AppReadmeFile"),
        Expanded("AppSupportPhone"),
        Expanded("AppSupportURL"),
        Expanded("AppUpdatesURL"),
        Expanded("AppVerName"),
        Expanded("AppVersion"),
        Of("ArchitecturesAllowed", K::Architectures, "x86compatible"),
        Of("ArchitecturesInstallIn64BitMode", K::Architectures),
        Expression("ChangesAssociations", "no"),
        Expression("ChangesEnvironment", "no"),
        Words("CloseApplications", "yes", "force yes no"),
        Text("CloseApplicationsFilter", "*.exe,*.dll,*.chm"),
        YesNo("CreateAppDir", "yes"),
        Expression("CreateUninstallRegKey", "yes"),
        Text("DefaultDialogFontName", "Tahoma"),
        Expanded("DefaultDirName"),
        Expanded("DefaultGroupName"),
        Expanded("DefaultUserInfoName", "{sysuserinfoname}"),
        Expanded("DefaultUserInfoOrg", "{sysuserinfoorg}"),
        Expanded("DefaultUserInfoSerial"),
        Words("DirExistsWarning", "auto", "auto yes no"),
        Words("DisableDirPage", "auto", "auto yes no"),
        YesNo("DisableFinishedPage", "no"),
        Words("DisableProgramGroupPage", "auto", "auto yes no"),
        YesNo("DisableReadyMemo", "no"),
        YesNo("DisableReadyPage", "no"),
        YesNo("DisableStartupPrompt", "yes"),
        YesNo("DisableWelcomePage", "yes"),
        YesNo("EnableDirDoesntExistWarning", "no"),
        Number("ExtraDiskSpaceRequired", "0", 0, Unbounded),
        Of("InfoAfterFile", K::File),
        Of("InfoBeforeFile", K::File),
        Words("LanguageDetectionMethod", "uilanguage", "uilanguage locale none"),
        Of("LicenseFile", K::File),
        Of("MinVersion", K::WindowsVersion, "6.1sp1"),
        Of("OnlyBelowVersion", K::WindowsVersion, "0"),
        Text("Password"),
        Words("PrivilegesRequired", "admin", "admin lowest"),
        {"PrivilegesRequiredOverridesAllowed", K::WordList, "", 0, 0, "commandline dialog"},
        YesNo("RestartApplications", "yes"),
        YesNo("RestartIfNeededByRun", "yes"),
        YesNo("SetupLogging", "no"),
        Expanded("SetupMutex"),
        Words("ShowLanguageDialog", "yes", "yes no auto"),
        Number("TimeStampRounding", "2", 0, 60),
        YesNo("TimeStampsInUTC", "no"),
        Text("TouchDate", "current"),
        Text("TouchTime", "current"),
        Expression("Uninstallable", "yes"),
        Expanded("UninstallDisplayIcon"),
        Expanded("UninstallDisplayName"),
        Number("UninstallDisplaySize", "", 0, Unbounded),
        Expanded("UninstallFilesDir", "{app}"),
        YesNo("UninstallLogging", "no"),
        Words("UninstallLogMode", "append", "append new overwrite"),
        YesNo("UninstallRestartComputer", "no"),
        YesNo("UpdateUninstallLogAppName", "yes"),
        YesNo("UsePreviousAppDir", "yes"),
        YesNo("UsePreviousGroup", "yes"),
        YesNo("UsePreviousLanguage", "yes"),
        YesNo("UsePreviousPrivileges", "yes"),
        YesNo("UsePreviousSetupType", "yes"),
        YesNo("UsePreviousTasks", "yes"),
        YesNo("UsePreviousUserInfo", "yes"),
        YesNo("UserInfoPage", "no"),
        // Cosmetic.
        Expanded("AppCopyright"),
        YesNo("FlatComponentsList", "yes"),
        Of("SetupIconFile", K::File),
        YesNo("ShowComponentSizes", "yes"),
        YesNo("ShowTasksTreeLines", "no"),
        Words("WizardImageAlphaFormat", "none", "none defined premultiplied"),
        Of("WizardImageFile", K::File),
        YesNo("WizardImageStretch", "yes"),
        // Yes for the modern style, no for the classic one.
        Words("WizardResizable", "", "yes no"),
        // 120,120 for the modern style, 100,100 for the classic one.
        {"WizardSizePercent", K::SizePair, "", 100, 150},
        Of("WizardSmallImageFile", K::File),
        Words("WizardStyle", "classic", "classic modern"),
        // Obsolete: ignored with a warning.
        Old(YesNo("AlwaysCreateUninstallIcon", "")),
        Old(Of("BackColor", K::Colour, "clBlue")),
        Old(Of("BackColor2", K::Colour, "clBlack")),
        Old(Words("BackColorDirection", "toptobottom", "toptobottom lefttoright")),
        Old(YesNo("BackSolid", "no")),
        Old(YesNo("DisableAppendDir", "no")),
        Old(YesNo("DontMergeDuplicateFiles", "no")),
        Old(Of("MessagesFile", K::File)),
        Old(YesNo("ShowUndisplayableLanguages", "no")),
        Old(Of("UninstallIconFile", K::File)),
        Old(Text("UninstallIconName")),
        Old(Text("UninstallStyle")),
        Old(YesNo("WindowResizable", "yes")),
        Old(YesNo("WindowShowCaption", "yes")),
        Old(YesNo("WindowStartMaximized", "yes")),
        Old(YesNo("WindowVisible", "no")),
        Old(Of("WizardImageBackColor", K::Colour, "$00400000")),
        Old(Of("WizardSmallImageBackColor", K::Colour, "clWhite")),
    };
}

// Folds a lookup name the same way the index folds the table's names (toLower), so "OUTPUTDIR" and
// "OutputDir" reach the same entry. Blanks are not trimmed.
QString KeyOf(QStringView AName)
{
    return AName.toString().toLower();
}

} // namespace

QStringList TSetupDirective::WordsList() const
{
    // Splits on single spaces and drops empty pieces. An empty Words gives an empty list, and
    // "auto  max" gives two words. A new list is built on every call.
    return QString::fromLatin1(Words).split(u' ', Qt::SkipEmptyParts);
}

bool TSetupDirective::AcceptsNumber(QStringView AValue) const
{
    // Trims first, so " 4 " counts as 4. Example: for CompressionThreads, "AUTO" matches the word
    // "auto"; "0" parses but is below Minimum 1 and is refused; "8" is accepted.
    const QStringView v = TrimView(AValue);
    for (const QString &word : WordsList())
        if (v.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    bool ok = false;
    // ok is false for text that is not a base-ten whole number and for numbers that do not fit in
    // qint64. Such a value is refused unless it matched a word above.
    const qint64 number = v.toLongLong(&ok);
    return ok && number >= Minimum && number <= Maximum;
}

const QList<TSetupDirective> &SetupDirectives()
{
    // A function-local static is built once, at the first call, and that initialisation is
    // thread-safe in C++11. The list is never changed afterwards, so references and pointers into
    // it stay valid for the rest of the program.
    static const QList<TSetupDirective> directives = BuildDirectives();
    return directives;
}

const TSetupDirective *FindSetupDirective(QStringView AName)
{
    // The index maps each lower-cased name to a position in SetupDirectives() and is built once,
    // at the first lookup. If a name appeared twice, insert would keep the later position.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> byName;
        const QList<TSetupDirective> &all = SetupDirectives();
        for (qsizetype i = 0; i < all.size(); ++i)
            byName.insert(all[i].NameText().toLower(), i);
        return byName;
    }();
    // The lookup costs one hash probe. The pointer it returns aims into the static list, and is
    // null when the folded name has no entry.
    const auto it = index.constFind(KeyOf(AName));
    return it == index.constEnd() ? nullptr : &SetupDirectives()[*it];
}

const TSetupDirective &SetupDirective(QStringView AName)
{
    const TSetupDirective *found = FindSetupDirective(AName);
    // In a debug build an unknown name stops the program here. In a release build the function
    // falls back to the first directive, so the reference it returns always refers to a real
    // entry.
    Q_ASSERT_X(found, "SetupDirective", "a name the vocabulary lacks");
    return found ? *found : SetupDirectives().first();
}

const QStringList &LzmaCompressionLevels()
{
    // The same five words serve as lzma and lzma2 levels in Compression and as most of the words
    // of InternalCompressLevel.
    static const QStringList levels = {QStringLiteral("fast"), QStringLiteral("normal"),
                                       QStringLiteral("max"), QStringLiteral("ultra"),
                                       QStringLiteral("ultra64")};
    return levels;
}

QString DefaultCompressionLevelOf(QStringView AMethod)
{
    // Methods are matched ignoring case but not trimmed. "ZIP" gives "7", while " zip", "none" and
    // unknown methods give an empty string.
    if (AMethod.compare(u"zip", Qt::CaseInsensitive) == 0)
        return QStringLiteral("7");
    if (AMethod.compare(u"bzip", Qt::CaseInsensitive) == 0)
        return QStringLiteral("9");
    if (AMethod.compare(u"lzma", Qt::CaseInsensitive) == 0 ||
        AMethod.compare(u"lzma2", Qt::CaseInsensitive) == 0)
        return QStringLiteral("max");
    return {};
}

const QStringList &ArchitectureIdentifiers()
{
    // The identifiers of 6.4's architecture topic. The compiler also takes "x64" and "x86", the
    // names of x64os and x86os before 6.3, with a deprecation warning: they are not offered.
    static const QStringList identifiers = {QStringLiteral("x86compatible"),  QStringLiteral("x64compatible"),
                                            QStringLiteral("arm64"),          QStringLiteral("x64os"),
                                            QStringLiteral("x86os"),          QStringLiteral("win64"),
                                            QStringLiteral("arm32compatible")};
    // Kept as a static list, so callers can hold the reference it returns.
    return identifiers;
}

QStringView SetupDirectiveName(QStringView ALine)
{
    const QStringView line = TrimView(ALine);
    // Blank lines, comments, preprocessor lines and section headers such as "[Setup]" have no
    // name.
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'['))
        return {};
    const qsizetype eq = line.indexOf(u'=');
    // Example: "  AppName = My App" gives "AppName". "=x" gives an empty name, and so does a line
    // with no "=". The view points into ALine's text, so ALine must outlive it.
    return eq < 0 ? QStringView() : TrimView(line.left(eq));
}

QString SetupDirectiveValue(QStringView ALine)
{
    // A non-empty name means the line has an "=". The first "=" of the untrimmed ALine is also the
    // first of the trimmed line, because trimming removes only blanks.
    if (SetupDirectiveName(ALine).isEmpty())
        return {};
    QStringView value = TrimView(ALine.mid(ALine.indexOf(u'=') + 1));
    // Only one pair of enclosing quotes is removed: "\"a\"b\"" gives a"b. A single lone quote has
    // size 1 and stays as it is.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

bool IsSetupDirectiveLine(QStringView ALine, QStringView AName)
{
    const QStringView name = SetupDirectiveName(ALine);
    // Requiring a non-empty name means an empty AName never matches, even on a blank or comment
    // line.
    return !name.isEmpty() && name.compare(AName, Qt::CaseInsensitive) == 0;
}

QString WithSetupDirectiveValue(const QString &ALine, const QString &AValue)
{
    // This does not check that the line is a directive; IsSetupDirectiveLine is the test for that.
    // A line without "=" comes back unchanged.
    const qsizetype eq = ALine.indexOf(u'=');
    if (eq < 0)
        return ALine;
    qsizetype start = eq + 1;
    // Keeps the blanks after "=" and replaces everything after them, trailing text included.
    // Example: "AppName =  Old" with "New" gives "AppName =  New".
    while (start < ALine.size() && (ALine[start] == u' ' || ALine[start] == u'\t'))
        ++start;
    return ALine.left(start) + SetupDirectiveValueText(AValue);
}

QString SetupDirectiveValueText(const QString &AValue)
{
    // Blanks at either end would be trimmed away on reading, and a value already in quotes would
    // lose one pair. Wrapping either case in one more pair of quotes lets SetupDirectiveValue
    // return AValue exactly. Example: " x" is written as "\" x\"", and "\"a\"" as "\"\"a\"\"". An
    // empty value is written as empty.
    const bool blankEnds = !AValue.isEmpty() && (AValue.front().isSpace() || AValue.back().isSpace());
    const bool quoted = AValue.size() >= 2 && AValue.startsWith(u'"') && AValue.endsWith(u'"');
    return blankEnds || quoted ? u'"' + AValue + u'"' : AValue;
}

} // namespace varnook
