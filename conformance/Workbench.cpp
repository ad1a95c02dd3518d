/*
 * Implements the output record and the workbench that the script makers share. TOutput::Note
 * records a problem for notes.txt and echoes it to stderr. A TWorkbench puts the given lines into
 * a fake main window's document and saves it once in its constructor, so paths are taken against
 * the output folder. It then builds section pages over that document. Ok presses a dialog's OK and
 * turns a refusal into a note, and Save writes the document again and lists the script at most
 * once.
 */
#include "Workbench.h"

#include "dialogs/FlagBoxes.h"
#include "script/InnoScript.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace varnook::conformance {

void TOutput::Note(const QString &AScript, const QString &AText)
{
    // Gives "<script>.iss: <text>" with newlines turned to spaces, so each note stays one line in
    // notes.txt.
    const QString line = AScript + QStringLiteral(".iss: ") + QString(AText).replace(u'\n', u' ');
    Notes.append(line);
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

QStringList OpeningLines()
{
    return {QStringLiteral(
                "; Made by varnook_conformance: the entries below the opening sections were written by"),
            QStringLiteral("; Varnook's own dialogs and commands."),
            QStringLiteral("#define MyAppName \"My Program\""),
            QStringLiteral("[Setup]"),
            QStringLiteral("AppName={#MyAppName}"),
            // Spaced and indented directives are directives too: a change must replace them in
            // place (a second line is refused as "already specified").
            QStringLiteral("AppVersion = 1.0"),
            QStringLiteral("DefaultDirName={autopf}\\Varnook Conformance"),
            QStringLiteral("  DefaultGroupName=Varnook Conformance"),
            QStringLiteral("  OutputBaseFilename = conformance"),
            QString(),
            QStringLiteral("[Languages]"),
            QStringLiteral("Name: en; MessagesFile: compiler:Default.isl"),
            QStringLiteral("Name: de; MessagesFile: compiler:Languages\\German.isl"),
            QString(),
            QStringLiteral("[Types]"),
            QStringLiteral("Name: full; Description: Full installation"),
            QStringLiteral("Name: compact; Description: Compact installation"),
            QString(),
            QStringLiteral("[Components]"),
            QStringLiteral("Name: main; Description: Main files; Types: full compact"),
            QString(),
            QStringLiteral("[Tasks]"),
            QStringLiteral("Name: desktopicon; Description: Desktop icon"),
            QString(),
            QStringLiteral("[Code]"),
            QStringLiteral("function %1: Boolean;").arg(kCheckFunction),
            QStringLiteral("begin"),
            QStringLiteral("  Result := True;"),
            QStringLiteral("end;"),
            QString(),
            QStringLiteral("procedure %1;").arg(kHookProcedure),
            QStringLiteral("begin"),
            QStringLiteral("end;"),
            QString()};
}

void WriteSourceFile(const QDir &ADir, const QString &ARelativePath)
{
    const QString path = ADir.filePath(ARelativePath);
    // An existing file is kept, so repeated calls for the same path write nothing new.
    if (QFileInfo::exists(path))
        return;
    // Creates the parent folders first; for "app/data/sub/b.dat" that is app/data/sub under ADir.
    ADir.mkpath(QFileInfo(ARelativePath).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("A file for the conformance scripts.\r\n");
        file.commit();
    }
}

QList<QCheckBox *> FlagBoxesOf(QDialog &ADialog)
{
    QList<QCheckBox *> boxes;
    for (TFlagBoxes *group : ADialog.findChildren<TFlagBoxes *>())
        for (const TFlagBox &item : group->Items())
            boxes.append(item.Box);
    return boxes;
}

TWorkbench::TWorkbench(TOutput &AOutput, const QString &AName, const QStringList &ALines)
    : FOutput(AOutput), FName(AName)
{
    // The fake main window is told of the check function and hook procedure that the opening lines
    // define, so dialogs that list [Code] functions can offer them.
    FMain.CheckFunctions = {{kCheckFunction, 0}};
    FMain.Procedures = {{kHookProcedure, 0}};
    FServices.Main = &FMain;
    FServices.Messages = &FMessages;
    // Lines are joined with CRLF before the first save.
    Doc().Script().SetText(ALines.join(QStringLiteral("\r\n")));
    QString error;
    if (!Doc().SaveToFile(FilePath(), &error))
        Note(QStringLiteral("cannot save: ") + error);
    // The pages are built after the document has its text; they reach it through this lambda, not
    // a stored pointer.
    FPages = std::make_unique<TSectionPages>([this] { return &Doc(); });
}

QString TWorkbench::FilePath() const
{
    return FOutput.Dir.filePath(FName + QStringLiteral(".iss"));
}

TSectionPage &TWorkbench::Page(int APageIndex)
{
    // The page is refreshed before it is returned, so it shows the document's current entries.
    TSectionPage &page = *FPages->Page(APageIndex);
    page.RefreshPage();
    return page;
}

int TWorkbench::Ok(TfrmBaseEdit &ADialog)
{
    // Only messages raised by this press are reported: with 3 already recorded and 1 added, mid(3)
    // yields just the new one.
    const int before = FMessages.Texts.size();
    if (ADialog.PressOK())
        return QDialog::Accepted;
    Note(QStringLiteral("%1 refused OK: %2")
             .arg(QString::fromLatin1(ADialog.metaObject()->className()),
                  FMessages.Texts.mid(before).join(QStringLiteral(" / "))));
    return QDialog::Rejected;
}

void TWorkbench::Save()
{
    QString error;
    if (!Doc().SaveToFile(FilePath(), &error))
        Note(QStringLiteral("cannot save: ") + error);
    else if (!FOutput.Scripts.contains(FName + QStringLiteral(".iss")))
        FOutput.Scripts.append(FName + QStringLiteral(".iss"));
}

} // namespace varnook::conformance
