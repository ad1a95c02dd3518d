// The program's own New Script wizard: the script of each answer set the wizard's tests walk
// through, written as the wizard writes it, for the real compiler to build.

#include "Scripts.h"
#include "Workbench.h"

#include "wizard/WizardScript.h"

#include <QFile>
#include <QSaveFile>

namespace varnook::conformance {

namespace {

// Name becomes the file name "wizard-<Name>.iss".
struct TWizardSet
{
    const char *Name;
    TWizardAnswers Answers;
};

QList<TWizardSet> AnswerSets(const QDir &AFiles, const QString &ACompilerDir)
{
    // Every chosen file is an absolute path under AFiles, which WriteWizardScripts fills before
    // these sets are used.
    const auto path = [&AFiles](const char *AName) { return AFiles.filePath(QString::fromUtf8(AName)); };
    QList<TWizardSet> sets;

    TWizardAnswers minimal;
    minimal.AppName = QStringLiteral("Minimal");
    minimal.AppDirName = minimal.AppName;
    minimal.MainProgram = path("app/MyProg.exe");
    sets.append({"minimal", minimal});

    // Each variant copies minimal and changes only what it tests, so a failing script points at
    // that answer.
    TWizardAnswers perUser = minimal;
    perUser.AppVersion = QStringLiteral("2.1");
    perUser.InstallMode = TWizardInstallMode::PerUser;
    sets.append({"per-user", perUser});

    TWizardAnswers x64 = minimal;
    x64.Use64BitMode = true;
    x64.InstallMode = TWizardInstallMode::Ask;
    sets.append({"64-bit", x64});

    TWizardAnswers languages = minimal;
    // Only these three are kept, in the order AvailableWizardLanguages returns them; one missing
    // from the compiler folder is left out without a note.
    for (const TWizardLanguage &language : AvailableWizardLanguages(ACompilerDir))
        if (language.Name == u"english" || language.Name == u"german" ||
            language.Name == u"brazilianportuguese")
            languages.Languages.append(language);
    sets.append({"languages", languages});

    TWizardAnswers odd;
    odd.AppName = QStringLiteral("Odd \"Quoted\" App's {Tool}, & more");
    // The folder name is the app name with the forbidden characters removed, while AppName keeps
    // quotes, an apostrophe, braces, a comma and an ampersand, all of which the written script
    // must quote or escape.
    odd.AppDirName = WithoutForbiddenNameCharacters(odd.AppName);
    odd.MainProgram = path("odd/dir with 'quotes'/It's mine.exe");
    odd.RunAfterInstall = true;
    odd.OtherFiles = {{path("odd/Read me 'now'.txt"), false, false}, {path("odd/data 'set'"), true, false}};
    odd.CreateGroup = true;
    odd.GroupName = odd.AppDirName;
    odd.UninstallIcon = true;
    odd.DesktopIcon = true;
    odd.AssocExtension = QStringLiteral(".odd");
    sets.append({"names-with-quotes", odd});
    // The same answers with UseDefines set, plus a version holding quotes and braces, so escaping
    // is also tested in the form the wizard writes with defines.
    TWizardAnswers oddDefines = odd;
    oddDefines.UseDefines = true;
    oddDefines.AppVersion = QStringLiteral("1.0 \"beta\" {2}");
    sets.append({"names-with-quotes-defines", oddDefines});

    // Sets nearly every answer at once, including an extension given without its leading dot,
    // unlike ".odd" above.
    TWizardAnswers all;
    all.AppName = QStringLiteral("My Program");
    all.AppVersion = QStringLiteral("1.5");
    all.AppPublisher = QStringLiteral("My Company, Inc.");
    all.AppUrl = QStringLiteral("https://www.example.com/");
    all.AppDirName = QStringLiteral("My Program Suite");
    all.AllowDirChange = false;
    all.MainProgram = path("app/MyProg.exe");
    all.RunAfterInstall = true;
    all.OtherFiles = {{path("app/readme.txt"), false, false}, {path("app/data"), true, true}};
    all.AssocExtension = QStringLiteral("myp");
    all.AssocDescription = QStringLiteral("My Program Data");
    all.CreateGroup = true;
    all.GroupName = all.AppName;
    all.UninstallIcon = true;
    all.AllowNoIcons = true;
    all.DesktopIcon = true;
    all.LicenseFile = path("app/licence.txt");
    all.InfoBeforeFile = path("app/before.txt");
    all.InfoAfterFile = path("app/after.txt");
    all.InstallMode = TWizardInstallMode::Ask;
    all.Use64BitMode = true;
    // Reuses the languages picked for the "languages" set.
    all.Languages = languages.Languages;
    all.OutputDir = path("output");
    all.OutputBaseName = QStringLiteral("MyProgram-1.5-setup");
    all.SetupIcon = path("app/setup.ico");
    all.Password = QStringLiteral("s3cret pass");
    all.UseDefines = true;
    sets.append({"everything", all});

    // "{#" in a typed name and in a chosen folder: were the preprocessor to run it, the folder's
    // name would change and the compile would not find the program.
    TWizardAnswers preprocessor = minimal;
    preprocessor.AppName = QStringLiteral("Kit {#Exec('cmd.exe',Chr(47)+'c mkdir wizard-ran-this')}");
    preprocessor.AppDirName = preprocessor.AppName;
    // WriteWizardScripts creates a folder with exactly this name, so the program is found at
    // compile time only if the name reaches the compiler unchanged.
    preprocessor.MainProgram = path("kit{#Exec('cmd.exe',Chr(47)+'c mkdir wizard-ran-this')}/MyProg.exe");
    sets.append({"preprocessor-in-names", preprocessor});
    TWizardAnswers preprocessorDefines = preprocessor;
    preprocessorDefines.UseDefines = true;
    sets.append({"preprocessor-in-names-defines", preprocessorDefines});

    // No main program and no application folder: the wizard must still write a script the compiler
    // accepts.
    TWizardAnswers noFolder;
    noFolder.AppName = QStringLiteral("Tweak");
    noFolder.CreateAppDir = false;
    sets.append({"no-folder", noFolder});
    return sets;
}

} // namespace

void WriteWizardScripts(TOutput &AOut)
{
    const QDir files(AOut.Dir.filePath(QStringLiteral("wizard-files")));
    // Each file named by the answer sets is made, including the preprocessor-named folder, so the
    // compile can resolve every source.
    for (const char *name :
         {"app/MyProg.exe", "app/readme.txt", "app/licence.txt", "app/before.txt", "app/after.txt",
          "app/data/a.dat", "app/data/sub/b.dat", "odd/dir with 'quotes'/It's mine.exe",
          "odd/Read me 'now'.txt", "odd/data 'set'/c.dat",
          "kit{#Exec('cmd.exe',Chr(47)+'c mkdir wizard-ran-this')}/MyProg.exe"})
        WriteSourceFile(files.absolutePath(), QString::fromUtf8(name));
    // QFile::copy neither creates the target folder nor overwrites an existing file, hence the
    // mkpath and the remove first.
    QDir().mkpath(files.filePath(QStringLiteral("app")));
    QFile::remove(files.filePath(QStringLiteral("app/setup.ico")));
    QFile::copy(QStringLiteral(VARNOOK_TEST_DATA "/icons/red.ico"),
                files.filePath(QStringLiteral("app/setup.ico")));

    for (const TWizardSet &set : AnswerSets(files, AOut.CompilerDir)) {
        const QString name = QStringLiteral("wizard-%1.iss").arg(QLatin1String(set.Name));
        QSaveFile file(AOut.Dir.filePath(name));
        // Each script gets a fresh id from NewWizardAppId and is prefixed with the UTF-8 byte
        // order mark before being written.
        const QByteArray bytes =
            "\xEF\xBB\xBF" + WizardScriptText(set.Answers, NewWizardAppId(), TWineDrives::ForUser()).toUtf8();
        // QSaveFile replaces the target only on commit; a short write or failed commit leaves no
        // partial script, and the name is not listed.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            AOut.Note(name, QStringLiteral("not written: ") + file.errorString());
            continue;
        }
        AOut.Scripts.append(name);
    }
}

} // namespace varnook::conformance
