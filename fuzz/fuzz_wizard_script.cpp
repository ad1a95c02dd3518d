// The New Script wizard's script from random answers. Answers the wizard's pages refuse never
// reach the writer; for every other set, each line of the script is blank, a comment, a section
// header, one of the wizard's own #define lines, a directive or an entry, the preprocessor finds
// nothing to run outside the wizard's own references to its defines (a "{#" the user typed would
// run at compile time, doubled brace or not), and the live checker finds nothing wrong in the text.
//
// VARNOOK_FUZZ_WIZARD_UNFILTERED=1 lets answers holding "{#" through, to show what the writer does
// with them.

#include "check/ProjectChecker.h"
#include "script/TextUtils.h"
#include "wizard/WizardScript.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace varnook;

namespace {

const bool kUnfiltered = qEnvironmentVariableIntValue("VARNOOK_FUZZ_WIZARD_UNFILTERED") == 1;

// A line edit's text as the pages take it: one line, trimmed.
QString Typed(FuzzedDataProvider &AInput, size_t AMax = 40)
{
    const std::string s = AInput.ConsumeRandomLengthString(AMax);
    QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    text.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return text.trimmed();
}

// A host path as the file dialogs give it: absolute, any bytes in its names.
QString HostPath(FuzzedDataProvider &AInput)
{
    const std::string s = AInput.ConsumeRandomLengthString(60);
    return QStringLiteral("/fuzz-varnook/") + QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool OneLine(const QString &AText)
{
    return !AText.contains(u'\r') && !AText.contains(u'\n');
}

// What the pages refuse, as they refuse it.
bool PagesRefuse(const TWizardAnswers &A)
{
    if (A.AppName.isEmpty())
        return true;
    static const QRegularExpression folderName(QStringLiteral("^[^/:*?\"<>|]*$"));
    static const QRegularExpression baseName(QStringLiteral("^[^\\\\/:*?\"<>|]*$"));
    static const QRegularExpression extension(QStringLiteral("^\\.?[A-Za-z0-9_-]*$"));
    if (A.CreateAppDir &&
        (A.AppDirName.isEmpty() || !folderName.match(A.AppDirName).hasMatch() || A.MainProgram.isEmpty()))
        return true;
    if (!baseName.match(A.OutputBaseName).hasMatch() || !extension.match(A.AssocExtension).hasMatch() ||
        A.AssocExtension == u".")
        return true;
    if ((A.CreateGroup && A.GroupName.isEmpty()) || !folderName.match(A.GroupName).hasMatch())
        return true;
    if (A.Password != A.Password.trimmed() || !OneLine(A.Password))
        return true;
    QStringList paths = {A.MainProgram,   A.LicenseFile, A.InfoBeforeFile,
                         A.InfoAfterFile, A.OutputDir,   A.SetupIcon};
    for (const TWizardSourceItem &item : A.OtherFiles)
        paths.append(item.HostPath);
    for (const QString &path : paths)
        if (!path.isEmpty() && HasForbiddenPathCharacter(path))
            return true;
    if (kUnfiltered)
        return false;
    // What reaches the preprocessor is refused before it is written.
    QStringList texts = paths;
    texts << A.AppName << A.AppVersion << A.AppPublisher << A.AppUrl << A.AppDirName << A.AssocExtension
          << A.AssocDescription << A.GroupName << A.OutputBaseName << A.Password;
    for (const QString &text : texts)
        if (text.contains(QStringLiteral("{#")))
            return true;
    return false;
}

[[noreturn]] void Fail(const QString &AWhy, const QString &AText)
{
    fprintf(stderr, "%s\n----\n%s\n----\n", qPrintable(AWhy), qPrintable(AText));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TWizardAnswers a;
    a.AppName = Typed(input);
    a.AppVersion = Typed(input);
    a.AppPublisher = Typed(input);
    a.AppUrl = Typed(input);
    a.CreateAppDir = input.ConsumeBool();
    a.AppDirName = input.ConsumeBool() ? a.AppName : Typed(input);
    a.AllowDirChange = input.ConsumeBool();
    if (a.CreateAppDir)
        a.MainProgram = HostPath(input);
    a.RunAfterInstall = input.ConsumeBool();
    const int others = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < others; ++i)
        a.OtherFiles.append({HostPath(input), input.ConsumeBool(), input.ConsumeBool()});
    a.AssocExtension = Typed(input, 8);
    a.AssocDescription = Typed(input);
    a.CreateGroup = input.ConsumeBool();
    a.GroupName = input.ConsumeBool() ? a.AppName : Typed(input);
    a.DesktopIcon = input.ConsumeBool();
    a.UninstallIcon = input.ConsumeBool();
    a.AllowNoIcons = input.ConsumeBool();
    if (input.ConsumeBool())
        a.LicenseFile = HostPath(input);
    if (input.ConsumeBool())
        a.InfoBeforeFile = HostPath(input);
    if (input.ConsumeBool())
        a.InfoAfterFile = HostPath(input);
    a.InstallMode = input.PickValueInArray(
        {TWizardInstallMode::Administrative, TWizardInstallMode::PerUser, TWizardInstallMode::Ask});
    a.Use64BitMode = input.ConsumeBool();
    if (input.ConsumeBool())
        a.Languages = {{QStringLiteral("english"), QStringLiteral("compiler:Default.isl")},
                       {QStringLiteral("german"), QStringLiteral("compiler:Languages\\German.isl")}};
    if (input.ConsumeBool())
        a.OutputDir = HostPath(input);
    a.OutputBaseName = Typed(input);
    if (input.ConsumeBool())
        a.SetupIcon = HostPath(input);
    a.Password = Typed(input);
    a.UseDefines = input.ConsumeBool();
    if (PagesRefuse(a))
        return 0;

    const QString text = WizardScriptText(a, NewWizardAppId(), TWineDrives());
    if (!text.endsWith(QStringLiteral("\r\n")))
        Fail(QStringLiteral("no final line break"), text);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    if (SplitLines(text) != lines)
        Fail(QStringLiteral("a value broke its line"), text);

    static const QRegularExpression ownDefine(
        QStringLiteral("^#define (MyAppName|MyAppVersion|MyAppPublisher|MyAppURL|MyAppExeName) \".*\"$"));
    static const QRegularExpression directive(QStringLiteral("^[A-Za-z0-9]+=\\S"));
    static const QRegularExpression entry(QStringLiteral("^[A-Za-z]+: "));
    static const QRegularExpression ownReference(
        QStringLiteral("\\{#(MyAppName|MyAppVersion|MyAppPublisher|MyAppURL|MyAppExeName|"
                       "StringChange\\(MyAppName, '&', '&&'\\))\\}"));
    QString section;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            section = line;
            continue;
        }
        if (line.startsWith(u'#')) {
            if (!a.UseDefines || !ownDefine.match(line).hasMatch())
                Fail(QStringLiteral("not one of the wizard's defines: ") + line, text);
            continue;
        }
        if (!(section == u"[Setup]" ? directive : entry).match(line).hasMatch())
            Fail(QStringLiteral("neither a directive nor an entry: ") + line, text);
        if (QString(line).remove(ownReference).contains(QStringLiteral("{#")))
            Fail(QStringLiteral("the preprocessor would run what the user typed: ") + line, text);
    }

    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(lines);
    for (const TProblem &problem : checker.Problems())
        if (problem.Severity == TProblemSeverity::Error && problem.Kind == TProblemKind::Text)
            Fail(QStringLiteral("line %1: %2").arg(problem.Line + 1).arg(problem.Message), text);
    return 0;
}
