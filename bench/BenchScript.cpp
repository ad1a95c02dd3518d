/*
 * Builds the benchmark script in memory and writes it to the temp folder. GenerateBenchScriptLines
 * starts with a seven-line [Setup] head. It then gives 60, 20, 10 and 5 percent of the requested
 * total to [Files], [Registry], [Icons] and [Code], and pads or trims with comment lines toward
 * that total. WriteBenchScript names its file after the count, so equal counts share and overwrite
 * one file.
 */
#include "BenchScript.h"

#include <QDir>
#include <QFile>

namespace varnook::bench {

QStringList GenerateBenchScriptLines(int totalLines)
{
    const int files = totalLines * 60 / 100;
    const int registry = totalLines * 20 / 100;
    const int icons = totalLines * 10 / 100;
    const int code = totalLines * 5 / 100;
    QStringList s;
    s.reserve(totalLines + 16);
    s << QStringLiteral("; Benchmark script") << QStringLiteral("#define MyAppName \"Bench\"")
      << QStringLiteral("[Setup]") << QStringLiteral("AppName={#MyAppName}")
      << QStringLiteral("AppVersion=1.0") << QStringLiteral("DefaultDirName={autopf}\\Bench") << QString();
    // Sections end with a comment every 40 entries and a blank line every 100, which fills the
    // remaining share of lines.
    auto section = [&](const QString &header, int count, auto &&entry) {
        s << header;
        for (int i = 0; i < count; ++i) {
            // A comment goes before entries 39, 79 and so on, and a blank line before 99, 199 and
            // so on; entry 199 gets both.
            if (i % 40 == 39)
                s << QStringLiteral("; group %1").arg(i / 40);
            if (i % 100 == 99)
                s << QString();
            s << entry(i);
        }
        s << QString();
    };
    section(QStringLiteral("[Files]"), files, [](int i) {
        return QStringLiteral(
                   "Source: \"src\\dir%1\\file%2.dll\"; DestDir: \"{app}\\bin\\%1\"; Flags: ignoreversion")
            .arg(i / 100)
            .arg(i);
    });
    section(QStringLiteral("[Registry]"), registry, [](int i) {
        return QStringLiteral("Root: HKLM; Subkey: \"Software\\Bench\\Key%1\"; ValueType: string; "
                              "ValueName: \"Value%1\"; ValueData: \"{app}\"")
            .arg(i);
    });
    section(QStringLiteral("[Icons]"), icons, [](int i) {
        return QStringLiteral(
                   "Name: \"{group}\\Tool %1\"; Filename: \"{app}\\tool%1.exe\"; WorkingDir: \"{app}\"")
            .arg(i);
    });
    s << QStringLiteral("[Code]");
    for (int i = 0; i < code; ++i) {
        // A five-line cycle, so a count that is not a multiple of five stops partway through one.
        switch (i % 5) {
        case 0:
            s << QStringLiteral("function Check%1(const Value: Integer): Boolean;").arg(i);
            break;
        case 1:
            s << QStringLiteral("begin");
            break;
        case 2:
            s << QStringLiteral("  { compare with the limit } Result := Value > %1;").arg(i);
            break;
        case 3:
            s << QStringLiteral("  Log('checked ' + IntToStr(Value)); // trace");
            break;
        default:
            s << QStringLiteral("end;");
            break;
        }
    }
    // For 1,000 lines the sections come to 7 + 623 + 209 + 105 + 51 = 995 lines, so five padding
    // lines follow.
    while (s.size() < totalLines)
        s << QStringLiteral("; padding");
    // Trimming stops at the first line that is not a comment, so the result can stay longer than
    // asked.
    while (s.size() > totalLines && s.last().startsWith(u';'))
        s.removeLast();
    return s;
}

QString WriteBenchScript(int totalLines)
{
    const QString path = QDir::temp().filePath(QStringLiteral("varnook-bench-%1.iss").arg(totalLines));
    QFile f(path);
    // If the file cannot be opened nothing is written, yet the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(GenerateBenchScriptLines(totalLines)
                    .join(QStringLiteral("\r\n"))
                    .append(QStringLiteral("\r\n"))
                    .toUtf8());
    return path;
}

} // namespace varnook::bench
