// The settings dialog over the 100,000-line benchmark script with a [Setup] of 60 directives in
// the dialog's own form: opening it (the uninstall icon list holds every [Files] entry) and OK
// without a change, which must leave the text as it was.

#include "BenchScript.h"
#include "BenchWidgets.h"

#include "script/InnoScript.h"
#include "settings/SettingsDialog.h"
#include "settings/ShowSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

// Directives as OK writes them, so that an unchanged OK rewrites each line to itself.
const char *const kSetupDirectives[] = {"AppID={{6B8E0F4C-2C7A-4C64-9A3B-8E2E4D2F7B10}",
                                        "AppName={#MyAppName}",
                                        "AppVersion=1.0",
                                        "AppVerName=Bench 1.0",
                                        "AppPublisher=Bench Software",
                                        "AppPublisherURL=https://example.com/",
                                        "AppSupportURL=https://example.com/support",
                                        "AppUpdatesURL=https://example.com/updates",
                                        "AppCopyright=Copyright (C) Bench",
                                        "AppComments=Benchmark",
                                        "AppContact=bench@example.com",
                                        "AppSupportPhone=555-0100",
                                        "AppReadmeFile={app}\\readme.txt",
                                        "AppMutex=BenchMutex",
                                        "DefaultDirName={autopf}\\Bench",
                                        "DefaultGroupName=Bench",
                                        "OutputBaseFilename=benchsetup",
                                        "OutputDir=out",
                                        "Compression=lzma2/Max",
                                        "SolidCompression=true",
                                        "InternalCompressLevel=Max",
                                        "CompressionThreads=2",
                                        "UseSetupLdr=true",
                                        "MergeDuplicateFiles=true",
                                        "SetupLogging=true",
                                        "PrivilegesRequired=admin",
                                        "AllowCancelDuringInstall=true",
                                        "TimeStampsInUTC=true",
                                        "TimeStampRounding=2",
                                        "TouchDate=current",
                                        "TouchTime=current",
                                        "ChangesAssociations=true",
                                        "ChangesEnvironment=true",
                                        "ExtraDiskSpaceRequired=1048576",
                                        "RestartIfNeededByRun=true",
                                        "AlwaysRestart=false",
                                        "CreateAppDir=true",
                                        "UsePreviousAppDir=true",
                                        "DisableDirPage=auto",
                                        "DirExistsWarning=auto",
                                        "AllowUNCPath=true",
                                        "AppendDefaultDirName=true",
                                        "DisableProgramGroupPage=auto",
                                        "UsePreviousGroup=true",
                                        "AllowNoIcons=true",
                                        "ShowLanguageDialog=auto",
                                        "LanguageDetectionMethod=uilanguage",
                                        "DisableWelcomePage=true",
                                        "DisableFinishedPage=false",
                                        "DisableReadyPage=false",
                                        "DisableReadyMemo=false",
                                        "UsePreviousSetupType=true",
                                        "UsePreviousTasks=true",
                                        "Uninstallable=true",
                                        "CreateUninstallRegKey=true",
                                        "UninstallDisplayName=Bench",
                                        "UninstallDisplayIcon={app}\\bin\\0\\file0.dll",
                                        "VersionInfoVersion=1.0.0.0",
                                        "VersionInfoCompany=Bench Software",
                                        "VersionInfoProductName=Bench"};
// The settings benchmarks rely on exactly sixty directives, so adding or dropping an entry without
// changing this count stops the build.
static_assert(std::size(kSetupDirectives) == 60);

// Replaces the body of [Setup] with the directives above and keeps the total line count where it
// can. For example, if the generated block held 10 directives, added is 60 - 10 = 50, and up to 50
// trailing "; padding" lines are dropped. If the old block was longer than 60 lines, added is
// negative, no padding is dropped, and the script comes out shorter.
QStringList SettingsBenchLines()
{
    QStringList lines = bench::GenerateBenchScriptLines(100000);
    // The generated lines are expected to contain a "[Setup]" header; only its first occurrence is
    // used.
    const qsizetype header = lines.indexOf(QStringLiteral("[Setup]"));
    qsizetype end = header + 1;
    // The body ends at the first empty line or at the end of the list, so directives after a blank
    // line inside [Setup] are kept.
    while (end < lines.size() && !lines[end].isEmpty())
        ++end;
    QStringList setup;
    for (const char *d : kSetupDirectives)
        setup.append(QString::fromUtf8(d));
    const qsizetype added = setup.size() - (end - header - 1);
    // The old body is removed first; inserting at header + 1 + i then keeps the directives in list
    // order right after the header.
    lines.remove(header + 1, end - header - 1);
    for (qsizetype i = 0; i < setup.size(); ++i)
        lines.insert(header + 1 + i, setup[i]);
    // The same number of lines as the other benchmarks see: drop that much padding.
    for (qsizetype i = 0; i < added && lines.last() == QLatin1String("; padding"); ++i)
        lines.removeLast();
    return lines;
}

// Holds one script that is shared by every iteration of a benchmark, while Open builds a fresh
// dialog over it each time, so any change a store makes carries into later iterations.
struct TSettingsBench
{
    TSettingsBench()
    {
        // The application object must exist before any widget is created.
        bench::EnsureApplication();
        Script.Script().Assign(SettingsBenchLines());
    }
    // The script is set before the section lines, and both before show. processEvents handles the
    // events that show posted, so work they trigger counts toward whoever times Open.
    std::unique_ptr<TfrmSettings> Open()
    {
        auto dialog = std::make_unique<TfrmSettings>();
        dialog->SetScript(&Script);
        dialog->SetCurrentSettings(SectionLines(Script, QStringLiteral("[Setup]")));
        dialog->SetVarnookSettings(SectionLines(Script, QStringLiteral("[Varnook_Settings]")));
        dialog->show(); // fills the icon list, loads the controls, disables duplicates
        QCoreApplication::processEvents();
        return dialog;
    }
    TInnoScript Script;
};

// Times construction, showing and event handling in Open, plus the count lookup. Destroying the
// dialog runs with the timer paused.
void BM_OpenSettingsDialog(benchmark::State &state)
{
    TSettingsBench b;
    int icons = 0;
    for (auto _ : state) {
        std::unique_ptr<TfrmSettings> dialog = b.Open();
        // The dialog must have a combo box with this object name. Its item count from the last
        // iteration is reported as the icons counter.
        icons = dialog->findChild<QComboBox *>(QStringLiteral("edtUninsIcon"))->count();
        state.PauseTiming();
        // Destroying the dialog and handling the events that follow stay outside the timing, so
        // they do not count toward the next iteration.
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = b.Script.Script().Count();
    state.counters["icons"] = icons;
}
BENCHMARK(BM_OpenSettingsDialog)->Unit(benchmark::kMillisecond);

// Only the store step is timed: StoreSettings reads the controls back, then StoreSettingsInScript
// writes the collected changes into the script. Opening and destroying the dialog are paused.
void BM_SettingsOkWithoutChange(benchmark::State &state)
{
    TSettingsBench b;
    // The text is captured once, and every iteration compares against it. Because the script is
    // shared, a change made by any iteration stays visible to the later checks.
    const QString before = b.Script.Script().Text();
    bool unchanged = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TfrmSettings> dialog = b.Open();
        state.ResumeTiming();
        dialog->StoreSettings();
        StoreSettingsInScript(b.Script, {dialog->SetupChanges(), dialog->ProgramChanges()});
        state.PauseTiming();
        // Once any iteration alters the text, unchanged stays false for the rest of the run.
        unchanged = unchanged && b.Script.Script().Text() == before;
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["unchanged"] = unchanged ? 1 : 0;
    if (!unchanged)
        state.SkipWithError("OK without a change altered the script");
}
BENCHMARK(BM_SettingsOkWithoutChange)->Unit(benchmark::kMillisecond)->Iterations(10);

// One changed field in a script of 100,000 lines: the one line is edited in place.
void BM_SettingsOkChangingOneField(benchmark::State &state)
{
    TSettingsBench b;
    const int lines = b.Script.Script().Count();
    int name = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TfrmSettings> dialog = b.Open();
        dialog->findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))
            ->setText(QStringLiteral("Bench %1").arg(++name));
        state.ResumeTiming();
        dialog->StoreSettings();
        StoreSettingsInScript(b.Script, {dialog->SetupChanges(), dialog->ProgramChanges()});
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    // The line count is checked once, after all iterations, against the count taken before them.
    // Edits made in place keep the two equal.
    if (b.Script.Script().Count() != lines)
        state.SkipWithError("changing one field added or removed lines");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_SettingsOkChangingOneField)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
