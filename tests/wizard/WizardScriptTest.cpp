// The script writer against the preprocessor: whatever the answers hold, the preprocessor finds
// nothing to run in the script but the wizard's own defines. A small model of its inline pass
// stands in for it here; the real compiler checks the same answers in the conformance run.

#include "wizard/WizardScript.h"
#include "../TestApplication.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// The preprocessor's reading of a script, as far as it matters here: a line that starts with "#"
// is a directive (only the wizard's "#define Name "..."" is expected), and in every other line
// each "{#" opens an expression that is evaluated up to its "}". The result is the text the
// compiler gets; AEvaluated lists every expression that would have been run as something other
// than a defined name or the literal '{#'.
QString Preprocessed(const QString &AScript, QStringList &AEvaluated)
{
    static const QRegularExpression define(QStringLiteral("^#define (\\w+) \"((?:[^\"]|\"\")*)\"$"));
    QMap<QString, QString> defines;
    QStringList out;
    for (const QString &line : AScript.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'#')) {
            const QRegularExpressionMatch match = define.match(line);
            if (match.hasMatch())
                defines.insert(match.captured(1),
                               match.captured(2).replace(QLatin1String("\"\""), QLatin1String("\"")));
            else
                AEvaluated.append(QStringLiteral("directive: ") + line);
            continue;
        }
        QString text;
        qsizetype at = 0;
        while (true) {
            const qsizetype open = line.indexOf(QLatin1String("{#"), at);
            if (open < 0) {
                text += line.mid(at);
                break;
            }
            text += line.mid(at, open - at);
            const qsizetype close = line.indexOf(u'}', open);
            const QString expression = line.mid(open + 2, close < 0 ? -1 : close - open - 2);
            if (expression == u"'{#'")
                text += QStringLiteral("{#");
            else if (defines.contains(expression))
                text += defines.value(expression);
            else if (expression == u"StringChange(MyAppName, '&', '&&')" &&
                     defines.contains(QStringLiteral("MyAppName")))
                text +=
                    QString(defines.value(QStringLiteral("MyAppName"))).replace(u'&', QLatin1String("&&"));
            else
                AEvaluated.append(expression);
            if (close < 0)
                break;
            at = close + 1;
        }
        out.append(text);
    }
    return out.join(QStringLiteral("\r\n"));
}

TEST(WizardScript, NothingOfTheAnswersReachesThePreprocessorAsAnExpression)
{
    test::TestApplication();
    const QString run = QStringLiteral("{#Exec('calc')}");
    const QString broken = QStringLiteral("A\n#expr Exec('calc')\r\n{#Exec('calc')}");
    TWizardAnswers all;
    all.AppName = QStringLiteral("Kit ") + run;
    all.AppVersion = QStringLiteral("1 {{#Exec('calc')}");
    all.AppPublisher = broken;
    all.AppUrl = QStringLiteral("https://example.com/") + run;
    all.AppDirName = QStringLiteral("Dir ") + run;
    all.MainProgram =
        QStringLiteral("/tmp/kit") + run + QStringLiteral("/Prog") + run + QStringLiteral(".exe");
    all.RunAfterInstall = true;
    all.OtherFiles = {{QStringLiteral("/tmp/") + run + QStringLiteral("/a.txt"), false, false},
                      {QStringLiteral("/tmp/folder") + run, true, true}};
    all.AssocExtension = QStringLiteral("kit");
    all.AssocDescription = QStringLiteral("Kit file ") + run;
    all.CreateGroup = true;
    all.GroupName = QStringLiteral("Group ") + run;
    all.UninstallIcon = true;
    all.DesktopIcon = true;
    all.LicenseFile = QStringLiteral("/tmp/") + run + QStringLiteral("/licence.txt");
    all.InfoBeforeFile = QStringLiteral("/tmp/before") + run + QStringLiteral(".txt");
    all.InfoAfterFile = QStringLiteral("/tmp/after{{#x}.txt");
    all.OutputDir = QStringLiteral("/tmp/out") + run;
    all.OutputBaseName = QStringLiteral("setup") + run;
    all.SetupIcon = QStringLiteral("/tmp/icon") + run + QStringLiteral(".ico");
    all.Password = QStringLiteral("pass") + run;
    all.Languages = {
        {QStringLiteral("english"), QStringLiteral("compiler:Default.isl")},
        {QStringLiteral("kit"), QStringLiteral("compiler:Languages\\Kit") + run + QStringLiteral(".isl")}};

    for (const bool defines : {false, true}) {
        SCOPED_TRACE(defines ? "with defines" : "without defines");
        TWizardAnswers answers = all;
        answers.UseDefines = defines;
        const QString script = WizardScriptText(answers, QStringLiteral("{{ID}"), TWineDrives());
        QStringList evaluated;
        const QString seen = Preprocessed(script, evaluated);
        EXPECT_TRUE(evaluated.isEmpty()) << evaluated.join(u'\n').toStdString() << "\n"
                                         << script.toStdString();
        // What the compiler gets still holds the user's text, character for character: a line
        // break typed into a value is a blank, never a line of its own.
        for (const QString &expected :
             {QStringLiteral("Source: \"Z:\\tmp\\kit{#Exec('calc')}\\Prog{#Exec('calc')}.exe\""),
              QStringLiteral("OutputDir=Z:\\tmp\\out{#Exec('calc')}"),
              QStringLiteral("OutputBaseFilename=setup{#Exec('calc')}"),
              QStringLiteral("Password=pass{#Exec('calc')}"),
              QStringLiteral("InfoAfterFile=Z:\\tmp\\after{{#x}.txt"),
              QStringLiteral("MessagesFile: \"compiler:Languages\\Kit{#Exec('calc')}.isl\""),
              QStringLiteral("AppName=Kit {{#Exec('calc')}"),
              QStringLiteral("AppVersion=1 {{{{#Exec('calc')}"),
              QStringLiteral("AppPublisher=A #expr Exec('calc')  {{#Exec('calc')}"),
              QStringLiteral("DefaultGroupName=Group {{#Exec('calc')}")})
            EXPECT_TRUE(seen.contains(expected)) << expected.toStdString() << "\n" << seen.toStdString();
        for (const QString &line : seen.split(QStringLiteral("\r\n")))
            EXPECT_FALSE(line.startsWith(QLatin1String("#expr"))) << line.toStdString();
    }
}

} // namespace
} // namespace varnook
