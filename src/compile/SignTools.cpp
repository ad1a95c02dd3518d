/*
 * Keeps code-signing tools as "name=command" texts: read from and written to numbered registry
 * values, searched and edited by name, and turned into compiler options. Names compare without
 * regard to case, and the list is put in order only by AddSignTool's sort.
 */
#include "compile/SignTools.h"

#include "platform/RegistryStore.h"

#include <algorithm>

namespace varnook {
namespace {

QString ValueName(int n)
{
    return QStringLiteral("SignTool") + QString::number(n);
}

} // namespace

void ReadSignTools(const TRegistryStore &ARegistry, QStringList &AList)
{
    AList.clear();
    // Stops at the first gap, so values after a missing number are not read.
    for (int n = 0;; ++n) {
        const QString tool =
            ARegistry.ReadString(TRegistryRoot::CurrentUser, kSignToolsKey, ValueName(n)).value_or(QString());
        if (tool.isEmpty())
            break;
        AList.append(tool);
    }
}

bool WriteSignTools(TRegistryStore &ARegistry, const QStringList &AList)
{
    // A missing key is fine to delete; only the writes tell whether the store works.
    ARegistry.DeleteKey(TRegistryRoot::CurrentUser, kSignToolsKey);
    bool ok = true;
    // The key was deleted first so values beyond the new list's length do not survive; every write
    // is still attempted after a failure, and ok stays false once any write fails.
    for (int n = 0; n < AList.size(); ++n)
        ok =
            ARegistry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey, ValueName(n), AList.at(n)) && ok;
    return ok;
}

QString SignToolName(const QString &ATool)
{
    const qsizetype eq = ATool.indexOf(u'=');
    // Only the first '=' splits, so a command may itself contain '='; without one, the whole text
    // is the name and the command is empty.
    return eq < 0 ? ATool : ATool.left(eq);
}

QString SignToolCommand(const QString &ATool)
{
    const qsizetype eq = ATool.indexOf(u'=');
    return eq < 0 ? QString() : ATool.mid(eq + 1);
}

int IndexOfSignTool(const QStringList &AList, const QString &AName)
{
    for (int i = 0; i < AList.size(); ++i)
        if (SignToolName(AList.at(i)).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TAddSignToolResult AddSignTool(QStringList &AList, const QString &AName, const QString &ACommand)
{
    if (IndexOfSignTool(AList, AName) >= 0)
        return TAddSignToolResult::DuplicateName;
    const bool add = !ACommand.isEmpty();
    if (add)
        AList.append(AName + u'=' + ACommand);
    // Whole texts are compared, so "a=x" sorts before "ab=y" because '=' comes before 'b';
    // stable_sort keeps texts that differ only in case in their existing order.
    std::stable_sort(AList.begin(), AList.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return add ? TAddSignToolResult::Added : TAddSignToolResult::EmptyCommand;
}

void ReplaceSignTool(QStringList &AList, int AIndex, const QString &AName, const QString &ACommand)
{
    // AIndex must be a valid index; the list is not sorted again.
    AList[AIndex] = AName + u'=' + ACommand;
}

QStringList SignToolOptions(const QStringList &ASignTools)
{
    QStringList options;
    options.reserve(ASignTools.size());
    for (const QString &tool : ASignTools)
        options.append(QStringLiteral("SignTool-") + tool);
    return options;
}

} // namespace varnook
