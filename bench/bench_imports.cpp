// The imports into a script: a regedit export of 10,000 values in 1,000 keys (UTF-16 LE) up to
// the Registry page showing the new rows, and an INI file of 5,000 keys up to its entries.

#include "BenchWidgets.h"

#include "dialogs/IniImport.h"
#include "dialogs/RegistryImport.h"
#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace varnook;

namespace {

// Writes AData to AName inside ADir and returns its path. The process aborts if the file cannot be
// opened or fewer bytes than AData.size() are written, so no benchmark runs against a partial
// file. The path stays valid only while ADir exists.
QString WriteFile(const QTemporaryDir &ADir, const QString &AName, const QByteArray &AData)
{
    const QString path = ADir.filePath(AName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(AData) != AData.size())
        std::abort();
    return path;
}

// Values of every common kind, hex ones continued over lines as regedit writes them.
QByteArray RegExport(int AKeys, int AValuesPerKey)
{
    // Each key below is a bracketed HKEY_CURRENT_USER path and its values, written with CRLF line
    // ends.
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    for (int k = 0; k < AKeys; ++k) {
        text += QStringLiteral("[HKEY_CURRENT_USER\\Software\\Bench Vendor\\Product\\Key %1]\r\n").arg(k);
        for (int v = 0; v < AValuesPerKey; ++v) {
            // Value kinds cycle with v % 4: string, dword, hex binary, hex(2). With 10 values per
            // key, kinds 0 and 1 get three values each (v 0,4,8 and 1,5,9) and kinds 2 and 3 get
            // two each.
            switch (v % 4) {
            case 0:
                text +=
                    QStringLiteral("\"Path %1\"=\"C:\\\\Program Files\\\\Bench\\\\file%1.dat\"\r\n").arg(v);
                break;
            case 1:
                // The dword is k * 100 + v as 8 zero-padded hex digits; for example k 2, v 5 gives
                // 205, written "000000cd".
                text += QStringLiteral("\"Count %1\"=dword:%2\r\n")
                            .arg(v)
                            .arg(k * 100 + v, 8, 16, QLatin1Char('0'));
                break;
            case 2:
                text += QStringLiteral(
                            "\"Data %1\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,"
                            "14,15,16,\\\r\n  17,18,19,1a,1b,1c,1d,1e,1f\r\n")
                            .arg(v);
                break;
            default:
                text += QStringLiteral(
                            "\"Expand %1\"=hex(2):25,00,41,00,50,00,50,00,44,00,41,00,54,00,41,00,25,00,"
                            "5c,00,\\\r\n  42,00,00,00\r\n")
                            .arg(v);
                break;
            }
        }
        // The blank line closes the key before the next bracketed path.
        text += QStringLiteral("\r\n");
    }
    // The FF FE byte order mark comes first. It is followed by the QString's UTF-16 code units
    // copied as they lie in memory, at two bytes per unit, hence size() * 2.
    QByteArray bytes("\xff\xfe");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// A section header opens every 50 keys, so 5,000 keys fill Sections 0 to 99. For example, key 123
// lands in Section 2 as "Key123=Some value 123".
QByteArray IniFile(int AKeys)
{
    QByteArray text;
    for (int k = 0; k < AKeys; ++k) {
        if (k % 50 == 0)
            text += "[Section " + QByteArray::number(k / 50) + "]\r\n";
        text += "Key" + QByteArray::number(k) + "=Some value " + QByteArray::number(k) + "\r\n";
    }
    return text;
}

// The small script each iteration starts from, so imported entries land on the same known base
// every time.
const QStringList SmallScript = {"[Setup]", "AppName=Bench", "AppVersion=1.0",
                                 "",        "[Files]",       "Source: \"app.exe\"; DestDir: \"{app}\""};

void BM_ImportRegExportToRegistryPage(benchmark::State &state)
{
    bench::EnsureApplication();
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("export.reg"), RegExport(1000, 10));
    int rows = 0;
    for (auto _ : state) {
        // Building the script and pages, showing the Registry page and letting it paint all stay
        // outside the timed part.
        state.PauseTiming();
        TInnoScript script;
        script.Script().Assign(SmallScript);
        // The pages reach the script through a reference capture. Pages is declared after script,
        // so it is destroyed first.
        TSectionPages pages([&script] { return &script; });
        TSectionPage *page = pages.Page(PageIndex::Registry);
        page->resize(800, 600);
        page->show();
        pages.RefreshPage(PageIndex::Registry);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        // A false return reports the run as an error instead of timing an empty import.
        if (!ImportRegFiles(script, {path}, nullptr))
            state.SkipWithError("nothing imported");
        pages.RefreshPage(PageIndex::Registry);
        QCoreApplication::processEvents(); // lay out and paint the visible rows

        state.PauseTiming();
        // Rows are counted with timing paused, and the last iteration's count is reported.
        rows = page->Model()->rowCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ImportRegExportToRegistryPage)->Unit(benchmark::kMillisecond);

void BM_ImportIniFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("settings.ini"), IniFile(5000));
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TInnoScript script;
        script.Script().Assign(SmallScript);
        state.ResumeTiming();

        if (!ImportIniFile(script, path, nullptr))
            state.SkipWithError("nothing imported");
        // This Refresh is timed, so bringing IniEntries up to date with the imported text counts
        // toward the import.
        script.IniEntries().Refresh();

        state.PauseTiming();
        entries = script.IniEntries().Count();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_ImportIniFile)->Unit(benchmark::kMillisecond);

} // namespace
