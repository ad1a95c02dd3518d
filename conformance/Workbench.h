#pragma once
// One generated script: a document that starts from the shared opening lines, the section pages
// over it, entry dialogs run on it as a user fills them and presses OK, and the save.

#include "FakeMainWindow.h"
#include "ScriptedMessages.h"

#include "dialogs/BaseEdit.h"
#include "dialogs/EntryDialogServices.h"
#include "pages/SectionPage.h"
#include "pages/SectionPages.h"

#include <QCheckBox>
#include <QDir>
#include <QStringList>

#include <functional>
#include <memory>

namespace varnook::conformance {

// The folder the scripts go to, the scripts written, and what went wrong while making them.
struct TOutput
{
    QDir Dir;
    QString CompilerDir; // where Default.isl is read from
    QStringList Scripts;
    QStringList Notes;
    void Note(const QString &AScript, const QString &AText);
};

// What the entries under test may refer to: a define, a language, a type, a component, a task and
// the [Code] functions the Check and install hooks name. The entries under test come from the
// dialogs; these lines only give them something to name.
QStringList OpeningLines();
// The parameterless Boolean function and the procedure of the opening lines.
inline const QString kCheckFunction = QStringLiteral("ConformanceCheck");
inline const QString kHookProcedure = QStringLiteral("ConformanceHook");
// The folder beside the scripts that the [Files] sources are taken from.
inline const QString kSourceFolder = QStringLiteral("files");

// Creates the files the generated [Files] entries name (relative to the output folder).
void WriteSourceFile(const QDir &ADir, const QString &ARelativePath);

// Every flag box of an entry dialog, in the order the dialog built them.
QList<QCheckBox *> FlagBoxesOf(QDialog &ADialog);

class TWorkbench
{
public:
    // A script named AName (without ".iss") in the output folder, saved once with the opening
    // lines so that paths are taken against its folder as they are for a saved script.
    TWorkbench(TOutput &AOutput, const QString &AName, const QStringList &ALines = OpeningLines());

    TInnoScript &Doc() { return FMain.Doc; }
    TSectionPage &Page(int APageIndex);
    const TEntryDialogServices &Services() const { return FServices; }
    test::TScriptedMessages &Messages() { return FMessages; }
    const QString &Name() const { return FName; }
    QString FilePath() const;

    // Loads the dialog, lets AFill act as the user, and presses OK; a refusal is noted with the
    // dialog's message and the dialog is cancelled.
    template <class T> TDialogRunner Filled(std::function<void(T &)> AFill)
    {
        return [this, AFill](TfrmBaseEdit &ADialog) {
            ADialog.Initialize();
            auto *typed = dynamic_cast<T *>(&ADialog);
            if (!typed) {
                Note(QStringLiteral("unexpected dialog %1").arg(ADialog.metaObject()->className()));
                return int(QDialog::Rejected);
            }
            AFill(*typed);
            return Ok(ADialog);
        };
    }
    // Presses OK on a loaded dialog; notes a refusal.
    int Ok(TfrmBaseEdit &ADialog);
    void Note(const QString &AText) { FOutput.Note(FName, AText); }

    // Saves through the document's own save, as Save Script does.
    void Save();

private:
    TOutput &FOutput;
    QString FName;
    test::TFakeMainWindow FMain;
    test::TScriptedMessages FMessages;
    TEntryDialogServices FServices;
    std::unique_ptr<TSectionPages> FPages;
};

} // namespace varnook::conformance
