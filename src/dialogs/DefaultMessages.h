#pragma once
// Inno Setup's own message texts, from "Default.isl" in the compiler folder: the IDs a
// [Messages] entry may override and the default text of each. The file is read on every
// question, so a changed installation shows at once; a missing or unreadable one has no IDs.

#include <QString>
#include <QStringList>

namespace varnook {

class TIniFile;

// "Default.isl" in ACompilerDir; on a file system that tells case, a file whose name differs
// only in case is taken. Empty when ACompilerDir is empty.
QString DefaultMessagesFile(const QString &ACompilerDir);

// Reads a messages file: UTF-8 or UTF-16 by its byte-order mark, ANSI (Windows-1252) without
// one, as Inno Setup reads it. False, with AIni empty, when the file cannot be read.
bool LoadMessagesFile(const QString &AFileName, TIniFile &AIni);

// Line breaks of a message text as the memo shows them, and back: "%n" in the script.
QString MessageToLines(const QString &AText);
QString LinesToMessage(const QString &ALines);

class TDefaultMessages
{
public:
    explicit TDefaultMessages(QString AFileName) : FFileName(std::move(AFileName)) {}

    const QString &FileName() const { return FFileName; }
    // The key names of the "Messages" section, each once, sorted ignoring case.
    QStringList MessageIDs() const;
    // The text of AID with its line breaks; empty when the file or the key is absent.
    QString DefaultText(const QString &AID) const;

private:
    QString FFileName;
};

} // namespace varnook
