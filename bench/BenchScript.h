#pragma once
// The benchmark script: for 100,000 lines, 60,000 [Files], 20,000 [Registry] and 10,000 [Icons]
// entries and a 5,000-line [Code] section, with comments and blank lines between; smaller sizes
// keep the same proportions.

#include <QString>
#include <QStringList>

namespace varnook::bench {

QStringList GenerateBenchScriptLines(int totalLines = 100000);
// Writes the script as UTF-8 with CR LF line ends and returns its path (in the temp folder).
QString WriteBenchScript(int totalLines = 100000);

} // namespace varnook::bench
