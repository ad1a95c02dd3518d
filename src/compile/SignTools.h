#pragma once
// Code-signing tools: each is one text "name=command", kept in the registry key that the Inno
// Setup compiler IDE uses for the same list, and handed to the compiler with every compile.

#include <QString>
#include <QStringList>

namespace varnook {

class TRegistryStore;

inline constexpr QStringView kSignToolsKey = u"Software\\Quorvik\\Inno Setup\\SignTools";

// Reads "SignTool0", "SignTool1", ... up to the first missing or empty value.
void ReadSignTools(const TRegistryStore &ARegistry, QStringList &AList);
// Replaces the stored list by AList, numbered from 0. False when the store could not be written.
bool WriteSignTools(TRegistryStore &ARegistry, const QStringList &AList);

QString SignToolName(const QString &ATool);
QString SignToolCommand(const QString &ATool);
// Index of the tool named AName, ignoring case; -1 when there is none.
int IndexOfSignTool(const QStringList &AList, const QString &AName);

enum class TAddSignToolResult
{
    Added,
    EmptyCommand, // nothing added, but the list is still sorted
    DuplicateName // nothing changed
};
// Adds "name=command" and sorts the list by whole text, ignoring case.
TAddSignToolResult AddSignTool(QStringList &AList, const QString &AName, const QString &ACommand);
// Replaces the tool at AIndex in place; a second tool of the same name is allowed.
void ReplaceSignTool(QStringList &AList, int AIndex, const QString &AName, const QString &ACommand);

// The compiler options: "SignTool-" + tool text, one per tool, in list order.
QStringList SignToolOptions(const QStringList &ASignTools);

} // namespace varnook
