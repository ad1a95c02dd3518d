// One script per entry dialog: entries made through the page's New command, with typical fields,
// one entry per flag box the dialog offers, one per choice of its fixed lists, and entries whose
// values hold quotes, spaces, commas, braces, constants and defines, or name the [Code] functions,
// languages, components and tasks, or fill only one box of a Windows version pair.

#include "Scripts.h"
#include "Workbench.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "dialogs/ActionPagesDialogs.h"
#include "dialogs/CheckBoxList.h"
#include "dialogs/ComponentDetails.h"
#include "dialogs/CustomMessageDetails.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/FilesPageDialogs.h"
#include "dialogs/IconDetails.h"
#include "dialogs/IconsPageDialogs.h"
#include "dialogs/IniEdit.h"
#include "dialogs/IniRegistryPageDialogs.h"
#include "dialogs/LanguageEdit.h"
#include "dialogs/MessageDetails.h"
#include "dialogs/RegistryEdit.h"
#include "dialogs/RunActionEdit.h"
#include "dialogs/SetupPagesDialogs.h"
#include "dialogs/TaskDetails.h"
#include "dialogs/TypeDetails.h"
#include "pages/PageDefinitions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace varnook::conformance {

namespace {

using TNewCommand = bool (*)(TSectionPage &, const TEntryDialogServices &, const TDialogRunner &);

// Fills the typical fields of entry ANumber (names stay distinct).
template <class T> using TTypical = std::function<void(T &, int ANumber)>;
// An edge case works on a dialog that already holds the typical fields, so it only sets the fields
// it tests and overrides the typical values of those fields.
template <class T> using TEdge = std::function<void(T &)>;

// Flag boxes (by name) whose word the compiler refuses without another flag's word.
const QHash<QString, QString> kCompanionFlags = {
    {QStringLiteral("cbCreateAllSubDirs"), QStringLiteral("cbRecurseSubDirs")},
    {QStringLiteral("cbDontVerifyChecksum"), QStringLiteral("cbNoCompression")}};

// The entries of one dialog: a typical one, one per flag box (each on its own, so a faulty word
// shows on its own line), then the edge cases, each over typical fields.
template <class T>
void AddEntries(TWorkbench &AWork, int APage, TNewCommand ANew, const TTypical<T> &ATypical,
                const QList<TEdge<T>> &AEdges)
{
    // Each entry of a script gets its own number, and the typical fill function builds names from
    // it. Entry 1 is the typical one, and each flag pass and each edge raises the number, so names
    // such as n1, n2 and n3 never repeat within a script.
    int number = 1;
    // The first entry carries the typical fields alone, with number 1.
    ANew(AWork.Page(APage), AWork.Services(), AWork.Filled<T>([&](T &d) { ATypical(d, number); }));
    // The loop has no bound because the count of flag boxes is only known once a dialog is open.
    // Each pass opens a fresh dialog and works on box number flag. The loop ends on the first pass
    // whose index is at or past the last box. For example, a dialog with three boxes makes passes
    // 0, 1 and 2, and then a fourth pass that is rejected and sets past.
    for (int flag = 0;; ++flag) {
        // The runner lambda captures past by reference and sets it, and it is read once ANew has
        // returned.
        bool past = false;
        // The number also rises on the closing rejected pass, so the edge entries after the flags
        // skip one number. Names still stay distinct.
        ++number;
        ANew(AWork.Page(APage), AWork.Services(), [&](TfrmBaseEdit &ADialog) {
            // The dialog is initialized before its boxes are gathered and their enabled state is
            // read.
            ADialog.Initialize();
            const QList<QCheckBox *> boxes = FlagBoxesOf(ADialog);
            // If the dialog is not of the expected type, the loop ends as though past the last
            // box.
            auto *typed = dynamic_cast<T *>(&ADialog);
            if (flag >= boxes.size() || !typed) {
                past = true;
                return int(QDialog::Rejected);
            }
            // Typical fields go in first, so each flag entry is otherwise complete and is named
            // with its own number.
            ATypical(*typed, number);
            // A box the user cannot click (a word this section or Inno Setup 6 refuses) is left
            // as the dialog shows it, and a click goes through the dialog's own handling.
            // "Check signature" makes the compiler verify the source's Authenticode signature,
            // which no file made here has.
            if (!boxes[flag]->isEnabled() || boxes[flag]->objectName() == QLatin1String("cbSignCheck"))
                return int(QDialog::Rejected);
            // A click toggles the box. A box the dialog shows as checked is therefore turned off,
            // and this entry tests its absence.
            boxes[flag]->click();
            // A flag the compiler takes only beside another gets that one too.
            const QString companion = kCompanionFlags.value(boxes[flag]->objectName());
            for (QCheckBox *box : boxes)
                if (!companion.isEmpty() && box->objectName() == companion && !box->isChecked())
                    box->click();
            // ... or beside a field.
            if (boxes[flag]->objectName() == QLatin1String("cbGacInstall"))
                if (auto *name = ADialog.findChild<QLineEdit *>(QStringLiteral("edtStrongAssemblyName")))
                    name->setText(
                        QStringLiteral("MyAssembly, Version=1.0.0.0, Culture=neutral, "
                                       "PublicKeyToken=abcdef0123456789, ProcessorArchitecture=MSIL"));
            // Whatever AWork.Ok gives back for the filled dialog is this pass's result.
            return AWork.Ok(ADialog);
        });
        if (past)
            break;
    }
    // Each edge opens its own dialog and continues the numbering after the flag passes.
    for (const TEdge<T> &edge : AEdges) {
        ++number;
        // Typical fields are filled first and the edge runs after them, so the edge's values win.
        ANew(AWork.Page(APage), AWork.Services(), AWork.Filled<T>([&](T &d) {
            ATypical(d, number);
            edge(d);
        }));
    }
}

// One entry per item of a fixed list (a lookup or a combo box), over typical fields.
template <class T>
void AddChoices(TWorkbench &AWork, int APage, TNewCommand ANew, const TTypical<T> &ATypical, int &ANumber,
                const std::function<int(T &)> &ACount, const std::function<void(T &, int)> &AChoose)
{
    // This uses the same open-until-past scheme as AddEntries. The list's size is read from each
    // freshly opened dialog, and the first item index at or past it ends the loop after a rejected
    // pass.
    for (int item = 0;; ++item) {
        bool past = false;
        // ANumber is passed by reference, so several AddChoices calls in one script keep counting
        // upward. In RegistryScript, for example, the root choices start at 1001 and the
        // value-type choices carry on from where the roots stopped.
        ++ANumber;
        ANew(AWork.Page(APage), AWork.Services(), [&](TfrmBaseEdit &ADialog) {
            ADialog.Initialize();
            auto *typed = dynamic_cast<T *>(&ADialog);
            // ACount runs on the dialog of this pass, after Initialize, so it sees the list as
            // this dialog holds it.
            if (!typed || item >= ACount(*typed)) {
                past = true;
                return int(QDialog::Rejected);
            }
            // The choice is applied after the typical fields, so it replaces any typical value of
            // the same field.
            ATypical(*typed, ANumber);
            AChoose(*typed, item);
            return AWork.Ok(ADialog);
        });
        if (past)
            break;
    }
}

// A null list is allowed and does nothing, for dialogs that have no such list. setChecked is used,
// so the boxes' clicked signals do not fire, only their toggled signals.
void CheckAll(TCheckBoxList *AList)
{
    if (AList)
        for (QCheckBox *box : AList->Boxes())
            box->setChecked(true);
}

// The Windows version pairs with one box filled, then both; the Check function and the hooks.
template <class T> QList<TEdge<T>> CommonEdges()
{
    // There are six edges: the minimum versions with only the NT box, only the other box, and
    // both, then each only-below box on its own, and finally the Check function with hooks and all
    // languages.
    return {
        [](T &d) { d.cbMinWindowsNT()->setText(QStringLiteral("6.1")); },
        [](T &d) { d.cbMinWindows()->setText(QStringLiteral("4.1")); },
        [](T &d) {
            d.cbMinWindows()->setText(QStringLiteral("4.1"));
            d.cbMinWindowsNT()->setText(QStringLiteral("6.1"));
        },
        [](T &d) { d.cbOnlyBelowWindowsNT()->setText(QStringLiteral("10.0")); },
        [](T &d) { d.cbOnlyBelowWindows()->setText(QStringLiteral("4.9")); },
        [](T &d) {
            // The Check function is always set. The hooks are set only where the dialog enables
            // them, because a disabled field is one the user cannot fill.
            d.cbCheck()->SetText(kCheckFunction);
            if (d.cbBeforeInstall()->isEnabled())
                d.cbBeforeInstall()->SetText(kHookProcedure);
            if (d.cbAfterInstall()->isEnabled())
                d.cbAfterInstall()->SetText(kHookProcedure);
            // Every language is checked, so the entry names all of the script's languages.
            CheckAll(d.Languages());
        },
    };
}

// The list is taken by value and grows by one edge that checks every component and task. Only
// sections whose entries take those parameters are passed through here; the Types, Components,
// Tasks and Languages scripts are not.
template <class T> QList<TEdge<T>> WithComponentsAndTasks(QList<TEdge<T>> AEdges)
{
    AEdges.append([](T &d) {
        CheckAll(d.Components());
        CheckAll(d.Tasks());
    });
    return AEdges;
}

// This lets a script write edges + CommonEdges<T>(). A is a copy, so the left-hand list is not
// changed.
template <class T> QList<TEdge<T>> operator+(QList<TEdge<T>> A, const QList<TEdge<T>> &B)
{
    A.append(B);
    return A;
}

// The pattern is read as Latin-1 and its %1 is replaced, so Numbered("n%1", 3) gives "n3".
QString Numbered(const char *APattern, int ANumber)
{
    return QString::fromLatin1(APattern).arg(ANumber);
}

// The constants of a dialog's Dest Dir menu, but those that take an argument (a placeholder
// such as "{cm:MessageName}" is for the user to fill in).
QList<QAction *> FolderConstantActions(TfrmBaseEdit &ADialog)
{
    // Only actions that own a submenu are walked, one level deep. Separators and items whose text
    // holds ':' or '|' are dropped. The list is rebuilt on each call, so the count and the later
    // lookup by index come from the same menu in the same order.
    QList<QAction *> items;
    for (QAction *submenu : ADialog.popupDirs()->actions())
        if (submenu->menu())
            for (QAction *item : submenu->menu()->actions())
                if (!item->isSeparator() && !item->text().contains(u':') && !item->text().contains(u'|'))
                    items.append(item);
    return items;
}

void FilesScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-files"));
    // These files are written so that each [Files] source named below exists. a.bak and b.txt also
    // give the wildcard edge something for its "*.bak" exclusion to drop and something to keep.
    for (const char *file : {"readme.txt", "with space, comma.txt", "My Program.txt", "a.bak", "b.txt"})
        WriteSourceFile(AOut.Dir, kSourceFolder + u'/' + QString::fromLatin1(file));
    const TTypical<TfrmFileEdit> typical = [](TfrmFileEdit &d, int n) {
        // The typical entry copies readme.txt into {app}\nN, where N is the entry's number.
        d.edtSource()->setText(kSourceFolder + QStringLiteral("\\readme.txt"));
        d.edtDestDir()->SetText(QStringLiteral("{app}\\") + Numbered("n%1", n));
    };
    const QList<TEdge<TfrmFileEdit>> edges = {
        [](TfrmFileEdit &d) {
            d.edtSource()->setText(kSourceFolder + QStringLiteral("\\with space, comma.txt"));
            d.edtDestName()->setText(QStringLiteral("renamed, with space.txt"));
        },
        [](TfrmFileEdit &d) {
            d.edtSource()->setText(kSourceFolder + QStringLiteral("\\{#MyAppName}.txt"));
            // In Inno Setup "{{" stands for a literal brace, so this destination mixes a define, a
            // plain brace and a constant.
            d.edtDestDir()->SetText(QStringLiteral("{app}\\{#MyAppName}\\{{braces}"));
        },
        [](TfrmFileEdit &d) {
            // A wildcard source pulls in every file written above, and the excludes leave out the
            // .bak one.
            d.edtSource()->setText(kSourceFolder + QStringLiteral("\\*"));
            d.edtExcludes()->setText(QStringLiteral("*.bak,*.tmp"));
        },
        [](TfrmFileEdit &d) {
            d.edtPermissions()->SetText(QStringLiteral("users-modify"));
            // Font install text holds quotes and a comma, so it has to survive quoting in the
            // written parameter.
            d.edtFontInstall()->setText(QStringLiteral("Conformance \"Font\", Regular"));
        },
        [](TfrmFileEdit &d) { d.edtDestDir()->SetText(QStringLiteral("{userappdata}\\Folder With Spaces")); },
    };
    // The file dialog gets its own edges plus the common ones, together with the component and
    // task edge.
    AddEntries<TfrmFileEdit>(work, PageIndex::Files, AddFileEntry, typical,
                             WithComponentsAndTasks(edges + CommonEdges<TfrmFileEdit>()));
    // One entry per folder constant the Dest Dir field's menu offers, chosen from that menu.
    int number = 1000;
    AddChoices<TfrmFileEdit>(
        work, PageIndex::Files, AddFileEntry, typical, number,
        [](TfrmFileEdit &d) { return int(FolderConstantActions(d).size()); },
        [](TfrmFileEdit &d, int i) {
            // The Dest Dir field is made the target before the menu action fires, so the constant
            // is written into that field.
            d.Base()->SetTarget(d.edtDestDir());
            FolderConstantActions(d).at(i)->trigger();
            // A subfolder is appended after the constant, so no entry installs straight into a
            // system folder.
            d.edtDestDir()->SetText(d.edtDestDir()->Text() + QStringLiteral("\\Conformance"));
        });
    // The script is saved once, after all its entries are in.
    work.Save();
}

void DirsScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-dirs"));
    const TTypical<TfrmDirectoryEdit> typical = [](TfrmDirectoryEdit &d, int n) {
        // Each directory entry gets its own name, {app}\dataN.
        d.edtName()->setText(QStringLiteral("{app}\\") + Numbered("data%1", n));
    };
    const QList<TEdge<TfrmDirectoryEdit>> edges = {
        [](TfrmDirectoryEdit &d) { d.edtPermissions()->SetText(QStringLiteral("users-modify")); },
        [](TfrmDirectoryEdit &d) { d.edtName()->setText(QStringLiteral("{app}\\{#MyAppName}, data")); },
        [](TfrmDirectoryEdit &d) { d.edtName()->setText(QStringLiteral("{app}\\with space\\{{braces}")); },
    };
    // Directory entries are created from the Files page through AddDirectoryEntry.
    AddEntries<TfrmDirectoryEdit>(work, PageIndex::Files, AddDirectoryEntry, typical,
                                  WithComponentsAndTasks(edges + CommonEdges<TfrmDirectoryEdit>()));
    work.Save();
}

void IconsScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-icons"));
    const TTypical<TfrmIconDetails> typical = [](TfrmIconDetails &d, int n) {
        d.edtName()->setText(QStringLiteral("{group}\\") + Numbered("Shortcut %1", n));
        // The filename field is set through setEditText, which writes the combo box's edit text
        // rather than choosing a list item.
        d.edtFilename()->setEditText(QStringLiteral("{app}\\MyProg.exe"));
    };
    const QList<TEdge<TfrmIconDetails>> edges = {
        [](TfrmIconDetails &d) {
            // The parameters combine quoted text with a space, commas and an escaped brace.
            d.edtParameters()->setText(QStringLiteral("/open \"a b.txt\" --list=1,2 {{x}"));
            d.edtWorkingDir()->SetText(QStringLiteral("{app}"));
        },
        [](TfrmIconDetails &d) {
            d.edtComment()->setText(QStringLiteral("Say \"hi\", it's {#MyAppName} {{braces}"));
        },
        // A shortcut's name is a file name, which holds no quotes: those go into the comment.
        [](TfrmIconDetails &d) { d.edtName()->setText(QStringLiteral("{group}\\{#MyAppName}, it's mine")); },
        [](TfrmIconDetails &d) {
            d.edtIconFilename()->SetText(QStringLiteral("{app}\\MyProg.exe"));
            // The hot key is set through its text form.
            d.edtHotKey()->SetHotKeyText(QStringLiteral("Ctrl+Alt+K"));
        },
        [](TfrmIconDetails &d) {
            // The target path holds spaces in both the folder and the file name.
            d.edtFilename()->setEditText(QStringLiteral("{app}\\Folder With Spaces\\a b.exe"));
        },
    };
    AddEntries<TfrmIconDetails>(work, PageIndex::Icons, NewIconEntry, typical,
                                WithComponentsAndTasks(edges + CommonEdges<TfrmIconDetails>()));
    work.Save();
}

void IniScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-ini"));
    const TTypical<TfrmIniEdit> typical = [](TfrmIniEdit &d, int n) {
        // Every typical INI entry writes its own key, KeyN, in the same file and section.
        d.edtIniFile()->SetText(QStringLiteral("{app}\\settings.ini"));
        d.edtSection()->SetText(QStringLiteral("General"));
        d.edtKey()->setText(Numbered("Key%1", n));
        d.edtValue()->setText(QStringLiteral("Value"));
    };
    const QList<TEdge<TfrmIniEdit>> edges = {
        [](TfrmIniEdit &d) { d.edtValue()->setText(QStringLiteral("\"quoted\", with comma and {{braces}")); },
        [](TfrmIniEdit &d) { d.edtValue()->setText(QStringLiteral("{app}\\{#MyAppName}")); },
        [](TfrmIniEdit &d) {
            d.edtIniFile()->SetText(QStringLiteral("{userappdata}\\My Program\\a b.ini"));
            d.edtSection()->SetText(QStringLiteral("Section with spaces"));
            d.edtKey()->setText(QStringLiteral("Key with spaces"));
        },
        [](TfrmIniEdit &d) { d.edtValue()->clear(); },
    };
    // The edge list includes an entry whose value is cleared, so a key with an empty value is
    // written.
    AddEntries<TfrmIniEdit>(work, PageIndex::IniFiles, NewIniEntry, typical,
                            WithComponentsAndTasks(edges + CommonEdges<TfrmIniEdit>()));
    work.Save();
}

// Data each value type takes.
QString DataFor(const QString &AType)
{
    // The type's display text picks data the type takes. For example, "multisz" gets
    // "first{break}second", "binary" gets hex bytes and "none" gets no data. Any type not listed,
    // such as "string", gets "text".
    if (AType == u"dword" || AType == u"qword")
        return QStringLiteral("42");
    if (AType == u"binary")
        return QStringLiteral("01 02 ff");
    if (AType == u"multisz")
        return QStringLiteral("first{break}second");
    if (AType == u"expandsz")
        return QStringLiteral("%PATH%;{app}");
    if (AType == u"none")
        return QString();
    return QStringLiteral("text");
}

void RegistryScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-registry"));
    const TTypical<TfrmRegistryEdit> typical = [](TfrmRegistryEdit &d, int n) {
        // Typical registry entries write string values named ValueN under one HKEY_CURRENT_USER
        // subkey.
        d.edtRoot()->SetText(QStringLiteral("HKEY_CURRENT_USER"));
        d.edtSubkey()->SetText(QStringLiteral("Software\\Varnook Conformance"));
        d.edtValueType()->SetText(QStringLiteral("string"));
        d.edtValueName()->setText(Numbered("Value%1", n));
        d.edtValueData()->setText(QStringLiteral("text"));
    };
    const QList<TEdge<TfrmRegistryEdit>> edges = {
        [](TfrmRegistryEdit &d) {
            // The data is a command line with quoted path and argument, as used for file
            // associations.
            d.edtValueData()->setText(QStringLiteral("\"{app}\\MyProg.exe\" \"%1\""));
        },
        [](TfrmRegistryEdit &d) {
            d.edtValueName()->setText(QStringLiteral("Name, with comma and \"quotes\""));
        },
        [](TfrmRegistryEdit &d) {
            d.edtSubkey()->SetText(QStringLiteral("Software\\{#MyAppName}\\{{braces}"));
        },
        [](TfrmRegistryEdit &d) {
            // Clearing the type, name and data leaves a key-only entry that carries just
            // permissions.
            d.edtValueType()->SetText(QString());
            d.edtValueName()->clear();
            d.edtValueData()->clear();
            d.edtPermissions()->setText(QStringLiteral("users-full"));
        },
        [](TfrmRegistryEdit &d) { d.edtValueData()->setText(QStringLiteral("{app}\\{#MyAppName}")); },
    };
    AddEntries<TfrmRegistryEdit>(work, PageIndex::Registry, NewRegistryEntry, typical,
                                 WithComponentsAndTasks(edges + CommonEdges<TfrmRegistryEdit>()));
    // One counter serves both choice loops below, so the root entries and the value-type entries
    // never share a value name.
    int number = 1000;
    AddChoices<TfrmRegistryEdit>(
        work, PageIndex::Registry, NewRegistryEntry, typical, number,
        [](TfrmRegistryEdit &d) { return int(d.edtRoot()->Items().size()); },
        [](TfrmRegistryEdit &d, int i) {
            // The root is set by the display text of item i, just as a user's pick from the list
            // would show it.
            d.edtRoot()->SetText(TLookupCombo::DisplayText(d.edtRoot()->Items().at(i)));
        });
    AddChoices<TfrmRegistryEdit>(
        work, PageIndex::Registry, NewRegistryEntry, typical, number,
        [](TfrmRegistryEdit &d) { return int(d.edtValueType()->Items().size()); },
        [](TfrmRegistryEdit &d, int i) {
            const QString type = TLookupCombo::DisplayText(d.edtValueType()->Items().at(i));
            d.edtValueType()->SetText(type);
            // The data is set to match the chosen type, so each type's entry holds data that type
            // takes.
            d.edtValueData()->setText(DataFor(type));
        });
    work.Save();
}

// One template serves both the install and the uninstall run dialogs. Fields that only one of them
// enables are filled only where isEnabled is true.
template <class T> void RunScript(TOutput &AOut, const QString &AName, int APage, TNewCommand ANew)
{
    TWorkbench work(AOut, AName);
    const TTypical<T> typical = [](T &d, int n) {
        d.edtFilename()->SetText(QStringLiteral("{app}\\MyProg.exe"));
        d.edtParameters()->setText(Numbered("/run%1", n));
        // The run-once ID is named per entry, RunN, only where the dialog enables it.
        if (d.edtRunOnceID()->isEnabled())
            d.edtRunOnceID()->setText(Numbered("Run%1", n));
    };
    const QList<TEdge<T>> edges = {
        [](T &d) { d.edtParameters()->setText(QStringLiteral("/s \"a b\" x,y {{z} {#MyAppName}")); },
        [](T &d) {
            d.edtWorkingDir()->SetText(QStringLiteral("{app}\\Folder With Spaces"));
            if (d.edtStatusMessage()->isEnabled())
                d.edtStatusMessage()->setText(QStringLiteral("Running \"it\", please wait"));
        },
        [](T &d) {
            if (d.edtDescription()->isEnabled())
                d.edtDescription()->setText(QStringLiteral("{cm:LaunchProgram,{#MyAppName}}"));
        },
        [](T &d) {
            // A verb is only used by the shell: the compiler asks for "shellexec" beside it.
            if (d.edtVerb()->isEnabled())
                d.edtVerb()->setText(QStringLiteral("open"));
            // The shellexec box is set with setChecked, so no click handler runs and only this
            // edge's verb entry gets the flag.
            for (QCheckBox *box : FlagBoxesOf(d))
                if (box->objectName() == u"cbShellExec")
                    box->setChecked(true);
        },
        [](T &d) { d.edtFilename()->SetText(QStringLiteral("{sys}\\cmd.exe")); },
    };
    AddEntries<T>(work, APage, ANew, typical, WithComponentsAndTasks(edges + CommonEdges<T>()));
    work.Save();
}

template <class T> void DeleteScript(TOutput &AOut, const QString &AName, int APage, TNewCommand ANew)
{
    TWorkbench work(AOut, AName);
    const TTypical<T> typical = [](T &d, int n) {
        // Each typical delete entry names its own file, {app}\oldN.tmp.
        d.edtFilename()->SetText(QStringLiteral("{app}\\") + Numbered("old%1.tmp", n));
    };
    const QList<TEdge<T>> edges = {
        [](T &d) { d.edtFilename()->SetText(QStringLiteral("{app}\\{#MyAppName}, old\\*.*")); },
        [](T &d) { d.edtFilename()->SetText(QStringLiteral("{app}\\with space\\{{braces}")); },
    };
    AddEntries<T>(work, APage, ANew, typical, WithComponentsAndTasks(edges + CommonEdges<T>()));
    int number = 1000;
    // There is one entry per item of the type combo box, chosen by index. The numbering starts at
    // 1000, as in the other choice loops.
    AddChoices<T>(
        work, APage, ANew, typical, number, [](T &d) { return d.edtType()->count(); },
        [](T &d, int i) { d.edtType()->setCurrentIndex(i); });
    work.Save();
}

void TypesScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-types"));
    const TTypical<TfrmTypeDetails> typical = [](TfrmTypeDetails &d, int n) {
        d.edtName()->setText(Numbered("type%1", n));
        // The types, components and tasks dialogs take no component or task list, so their scripts
        // use only their own and the common edges.
        d.edtDescription()->setText(Numbered("Type %1", n));
    };
    const QList<TEdge<TfrmTypeDetails>> edges = {
        [](TfrmTypeDetails &d) { d.cbIsCustom()->setChecked(true); },
        [](TfrmTypeDetails &d) {
            d.edtDescription()->setText(QStringLiteral("Say \"hi\", {#MyAppName} {{braces}"));
        },
    };
    AddEntries<TfrmTypeDetails>(work, PageIndex::Types, NewType, typical,
                                edges + CommonEdges<TfrmTypeDetails>());
    work.Save();
}

void ComponentsScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-components"));
    const TTypical<TfrmComponentDetails> typical = [](TfrmComponentDetails &d, int n) {
        d.edtName()->setText(Numbered("comp%1", n));
        // Components get distinct names compN and descriptions.
        d.edtDescription()->setText(Numbered("Component %1", n));
    };
    const QList<TEdge<TfrmComponentDetails>> edges = {
        [](TfrmComponentDetails &d) { d.edtDiskSpace()->setText(QStringLiteral("1048576")); },
        [](TfrmComponentDetails &d) { CheckAll(d.Types()); },
        [](TfrmComponentDetails &d) {
            d.edtDescription()->setText(QStringLiteral("Say \"hi\", {#MyAppName} {{braces}"));
        },
    };
    AddEntries<TfrmComponentDetails>(work, PageIndex::Components, NewComponent, typical,
                                     edges + CommonEdges<TfrmComponentDetails>());
    work.Save();
}

void TasksScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-tasks"));
    const TTypical<TfrmTaskDetails> typical = [](TfrmTaskDetails &d, int n) {
        d.edtName()->setText(Numbered("task%1", n));
        // Tasks get distinct names taskN and descriptions.
        d.edtDescription()->setText(Numbered("Task %1", n));
    };
    const QList<TEdge<TfrmTaskDetails>> edges = {
        [](TfrmTaskDetails &d) {
            d.edtGroupDescription()->setText(QStringLiteral("Group, with \"quotes\" {#MyAppName}"));
        },
        [](TfrmTaskDetails &d) { d.edtDescription()->setText(QStringLiteral("{cm:CreateDesktopIcon}")); },
        [](TfrmTaskDetails &d) { CheckAll(d.Components()); },
    };
    AddEntries<TfrmTaskDetails>(work, PageIndex::Tasks, NewTask, typical,
                                edges + CommonEdges<TfrmTaskDetails>());
    work.Save();
}

void LanguagesScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-languages"));
    // The license and info files are written so the language edge below names files that exist.
    for (const char *file : {"license.txt", "before.txt", "after.txt"})
        WriteSourceFile(AOut.Dir, kSourceFolder + u'/' + QString::fromLatin1(file));
    const TTypical<TfrmLanguageEdit> typical = [](TfrmLanguageEdit &d, int n) {
        d.edtLanguageName()->setText(Numbered("lang%1", n));
        // The typical language uses only the compiler's default messages file.
        d.edtMessagesFile()->setText(QStringLiteral("compiler:Default.isl"));
    };
    const QList<TEdge<TfrmLanguageEdit>> edges = {
        [](TfrmLanguageEdit &d) {
            d.edtMessagesFile()->setText(
                QStringLiteral("compiler:Default.isl,compiler:Languages\\French.isl"));
        },
        [](TfrmLanguageEdit &d) {
            d.edtLicenseFile()->setText(kSourceFolder + QStringLiteral("\\license.txt"));
            d.edtInnoBeforeFile()->setText(kSourceFolder + QStringLiteral("\\before.txt"));
            d.edtInnoAfterFile()->setText(kSourceFolder + QStringLiteral("\\after.txt"));
        },
        [](TfrmLanguageEdit &d) {
            d.edtMessagesFile()->setText(QStringLiteral("compiler:Languages\\German.isl"));
        },
    };
    // Languages take neither the common edges nor the component and task edge, only their own
    // three.
    AddEntries<TfrmLanguageEdit>(work, PageIndex::Languages, NewLanguage, typical, edges);
    work.Save();
}

void MessagesScript(TOutput &AOut)
{
    TWorkbench work(AOut, QStringLiteral("entries-messages"));
    // Each case is one message dialog: the message ID, the language, and the text. An empty
    // language string leaves the language box blank.
    struct TCase
    {
        const char *Id;
        const char *Language; // "" for every language
        const char *Text;
    };
    const TCase cases[] = {
        {"WelcomeLabel1", "", "Welcome to the [name] Setup Wizard"},
        {"ButtonNext", "de", "&Weiter >"},
        {"SetupAppTitle", "en", "Setup \"quoted\", with comma and {braces}"},
        {"WelcomeLabel2", "", "First line\nsecond line with %1 and {#MyAppName}"},
        {"FinishedLabel", "en", "Done, it's [name]; \"really\" done"},
    };
    // Each case opens its own message dialog through the Messages page's New command, which is
    // also given the compiler folder.
    for (const TCase &c : cases)
        NewMessage(work.Page(PageIndex::Messages), work.Services(), AOut.CompilerDir, [&](QDialog &ADialog) {
            // The runner here receives a plain QDialog, so the cast checks that it is the message
            // dialog before any field is touched.
            auto *d = dynamic_cast<TfrmMessageDetails *>(&ADialog);
            if (!d)
                return int(QDialog::Rejected);
            d->Initialize();
            // The ID and language are set by text, so an ID or language the combo lacks leaves its
            // text as typed.
            d->cbMessageID()->setCurrentText(QString::fromLatin1(c.Id));
            d->cbLanguages()->setCurrentText(QString::fromLatin1(c.Language));
            // setPlainText keeps the embedded newline as a line break in the text.
            d->edtCustomMessage()->setPlainText(QString::fromUtf8(c.Text));
            // A refused OK is noted together with the texts the workbench has collected so far,
            // and the entry is not added.
            if (d->PressOK())
                return int(QDialog::Accepted);
            work.Note(QStringLiteral("message %1 refused OK: %2")
                          .arg(QString::fromLatin1(c.Id), work.Messages().Texts.join(QStringLiteral(" / "))));
            return int(QDialog::Rejected);
        });
    // Custom messages carry the same three values, but their IDs are typed freely rather than
    // picked from a list.
    struct TCustom
    {
        const char *Id;
        const char *Language;
        const char *Text;
    };
    const TCustom customs[] = {
        {"Plain", "", "A plain message"},
        {"Quoted", "en", "Say \"hi\", it's {braces} and %1"},
        {"German", "de", "Zweite, mit Komma"},
        {"Lines", "", "First line\nsecond {#MyAppName} line"},
    };
    // Custom messages go to their own page, one dialog per case, and are handled like the messages
    // above.
    for (const TCustom &c : customs)
        NewCustomMessage(work.Page(PageIndex::CustomMessages), work.Services(), [&](QDialog &ADialog) {
            auto *d = dynamic_cast<TfrmCustomMessageDetails *>(&ADialog);
            if (!d)
                return int(QDialog::Rejected);
            d->Initialize();
            d->edtMessageID()->setText(QString::fromLatin1(c.Id));
            d->cbLanguages()->setCurrentText(QString::fromLatin1(c.Language));
            d->edtCustomMessage()->setPlainText(QString::fromUtf8(c.Text));
            if (d->PressOK())
                return int(QDialog::Accepted);
            work.Note(QStringLiteral("custom message %1 refused OK: %2")
                          .arg(QString::fromLatin1(c.Id), work.Messages().Texts.join(QStringLiteral(" / "))));
            return int(QDialog::Rejected);
        });
    work.Save();
}

} // namespace

// Each call builds and saves its own script, so one that fails to add an entry does not stop the
// others.
void WriteEntryScripts(TOutput &AOut)
{
    FilesScript(AOut);
    DirsScript(AOut);
    IconsScript(AOut);
    IniScript(AOut);
    RegistryScript(AOut);
    // The run and delete templates are each used twice, once for the install page's dialog and
    // once for the uninstall page's.
    RunScript<TfrmInstallRunActionEdit>(AOut, QStringLiteral("entries-run"), PageIndex::InstallActions,
                                        NewInstallRunAction);
    RunScript<TfrmUninstallRunActionEdit>(AOut, QStringLiteral("entries-uninstallrun"),
                                          PageIndex::UninstallActions, NewUninstallRunAction);
    DeleteScript<TfrmInstallDeleteActionEdit>(AOut, QStringLiteral("entries-installdelete"),
                                              PageIndex::InstallActions, NewInstallDeleteAction);
    DeleteScript<TfrmUninstallDeleteActionEdit>(AOut, QStringLiteral("entries-uninstalldelete"),
                                                PageIndex::UninstallActions, NewUninstallDeleteAction);
    TypesScript(AOut);
    ComponentsScript(AOut);
    TasksScript(AOut);
    LanguagesScript(AOut);
    MessagesScript(AOut);
}

} // namespace varnook::conformance
