// The values the program reads and writes as "name=value" lines: [Setup] directives, the
// program's own settings section and the preprocessor definitions.

#include "script/IniFile.h"
#include "script/InnoScript.h"
#include "script/ScriptPaths.h"
#include "script/TextUtils.h"
#include "script/vocabulary/SetupDirectives.h"

#include <QFileInfo>

namespace varnook {

namespace {

const QString kSettingsSection = QStringLiteral("[Varnook_Settings]");

// The text before the first equals sign, taken exactly; a line without one has no name.
bool NameOf(QStringView line, QStringView &name)
{
    // Because the name is not trimmed, "Name = value" gives "Name " as its name.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    name = line.left(eq);
    return true;
}

bool HasName(QStringView line, QStringView name)
{
    QStringView n;
    return NameOf(line, n) && SameText(n, name);
}

} // namespace

// Reads the section, drops blank lines and then writes the whole section back through
// ReplaceSection. Only the first line carrying the name is changed or removed; any later
// duplicates stay.
void TInnoScript::SetSetupValue(QStringView ASection, const QString &AName, const QString &AValue)
{
    TNumberedLines collected;
    SectionStrings(ASection, collected);
    QStringList lines;
    lines.reserve(collected.size());
    for (const TNumberedLine &l : collected)
        lines.append(l.Text);
    TrimBlankLines(lines);
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
        if (HasName(lines[i], AName))
            at = i;
    // An empty value deletes the directive rather than writing "Name=". For example, AppName with
    // "" removes "AppName=X".
    if (AValue.isEmpty()) {
        if (at >= 0)
            lines.removeAt(at);
    } else if (at >= 0) {
        lines[at] = AName + u'=' + AValue;
    } else {
        lines.append(AName + u'=' + AValue);
    }
    ReplaceSection(ASection, lines);
}

int TInnoScript::CountSetupValues(QStringView AName) const
{
    TNumberedLines collected;
    // IsSetupDirectiveLine is used instead of HasName, so lines that SetSetupValue would not find
    // by name are still counted.
    SectionStrings(u"[setup]", collected);
    int count = 0;
    // As the compiler reads them: "Name = value" and indented lines count too.
    for (const TNumberedLine &l : collected)
        if (IsSetupDirectiveLine(l.Text, AName))
            ++count;
    return count;
}

QString TInnoScript::GetScriptValue(QStringView AName) const
{
    // Searches every script line regardless of section and takes the first line with that name.
    // Its value is trimmed, unlike the one GetProgramSetting returns.
    for (const QString &line : FScript.Lines())
        if (HasName(line, AName))
            return Trim(QStringView(line).mid(line.indexOf(u'=') + 1));
    return {};
}

QString TInnoScript::GetProgramSetting(QStringView AName) const
{
    TNumberedLines collected;
    SectionStrings(kSettingsSection, collected);
    for (const TNumberedLine &l : collected)
        if (HasName(l.Text, AName))
            return l.Text.mid(l.Text.indexOf(u'=') + 1);
    return {};
}

void TInnoScript::RefreshISPPDefines()
{
    // The list is rebuilt from scratch on every call, so it always reflects the current file name,
    // compiler folder and script text.
    FISPP_Defines.clear();
    // SourcePath is added only for a script that has a file name. It and CompilerPath are stored
    // without quotes, unlike script defines.
    if (!FFilename.isEmpty()) {
        const QString source = WithoutTrailingSeparator(QFileInfo(FFilename).absolutePath());
        if (!source.isEmpty())
            FISPP_Defines.append({QStringLiteral("SourcePath"), source});
    }
    const QString compiler = WithoutTrailingSeparator(FInnoSetupDir);
    if (!compiler.isEmpty())
        FISPP_Defines.append({QStringLiteral("CompilerPath"), compiler});
    for (const QString &line : FScript.Lines()) {
        const QStringView t = TrimView(line);
        // Only "#define" followed by a space is recognised, after the line is trimmed.
        if (!t.startsWith(u"#define "))
            continue;
        // The text after the first blank is parsed. For '#define MyApp "Foo Bar"', the name is
        // "MyApp" and the value '"Foo Bar"' is reduced to "Foo Bar".
        const QStringView rest = TrimView(t.mid(t.indexOf(u' ') + 1));
        const qsizetype blank = rest.indexOf(u' ');
        const QStringView name = TrimView(blank < 0 ? rest : rest.left(blank));
        QStringView value = blank < 0 ? QStringView() : TrimView(rest.mid(blank + 1));
        if (value.startsWith(u'"'))
            value = value.mid(1);
        const qsizetype quote = value.indexOf(u'"');
        if (quote >= 0)
            value = value.left(quote);
        // Each value is stored wrapped in quotes: "#define Ver 1.0" gives '"1.0"', and a define
        // with no value gives '""'.
        FISPP_Defines.append({name.toString(), u'"' + value.toString() + u'"'});
    }
}

// The returned reference points at a member that the next refresh rebuilds.
const TNameValueList &TInnoScript::ISPP_Defines()
{
    RefreshISPPDefines();
    return FISPP_Defines;
}

QString TInnoScript::ParseStrConstants(const QString &AStr)
{
    RefreshISPPDefines();
    QString result = AStr;
    // Defines are applied in list order, so once SourcePath or the first define of a name has
    // replaced "{#Name}", later defines of the same name find nothing left to replace.
    for (const TNameValue &define : std::as_const(FISPP_Defines)) {
        QStringView value = define.Value;
        // The quotes added by RefreshISPPDefines are stripped, so "{#MyApp} Setup" becomes "Foo
        // Bar Setup".
        if (value.startsWith(u'"'))
            value = value.mid(1);
        if (value.endsWith(u'"'))
            value.chop(1);
        result = ReplaceText(result, QString(QStringLiteral("{#") + define.Name + u'}'), value, false);
    }
    return result;
}

bool TInnoScript::ImportLegacySettings()
{
    // The import runs only while the old section exists and the new one does not; the old section
    // is left in place.
    if (!SectionExists(u"[_Varnook]") || SectionExists(kSettingsSection))
        return false;
    TIniFile ini;
    ini.LoadFromLines(FScript.Lines());
    QStringList lines;
    const QString logFile = ini.ReadString(u"_Varnook", u"LogFile");
    if (!logFile.isEmpty())
        lines.append(QStringLiteral("LogFile=") + logFile);
    // The old "append" flag has the opposite meaning of the new "overwrite" flag. The default of
    // true gives LogFileOverwrite=false.
    const bool append = ini.ReadBool(u"_Varnook", u"LogFileAppend", true);
    lines.append(QStringLiteral("LogFileOverwrite=") +
                 (append ? QStringLiteral("false") : QStringLiteral("true")));
    ReplaceSection(kSettingsSection, lines);
    return true;
}

} // namespace varnook
