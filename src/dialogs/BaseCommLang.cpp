/*
 * Builds the Common and Language tabs shared by entry dialogs, and two subclasses that each add
 * one more tab, Component and then Task. Every level follows TfrmBaseEdit's order: PrepareLists
 * fills the lookups and check lists from the main window and from the script's section text,
 * LoadForm copies the entries' common values into the fields and marks them loaded, ValidateForm
 * adds messages, and SaveForm writes back only what changed since loading. The four Windows
 * version pickers share one chosen-callback, which finds its edit through FVersionEdits by the
 * button the menu was opened from.
 */
#include "dialogs/BaseCommLang.h"

#include "dialogs/CheckBoxList.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "controls/MainWindowServices.h"
#include "script/Entries.h"
#include "script/InnoScript.h"
#include "script/VersionPairs.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Keeps only each line's text, in order; the line numbers are dropped.
QStringList NamesOf(const TNumberedLines &ALines)
{
    QStringList names;
    names.reserve(ALines.size());
    for (const TNumberedLine &line : ALines)
        names.append(line.Text);
    return names;
}

// A lookup offering script function names: all of them, in columns of twenty.
void OfferAll(TLookupCombo *ALookup, const QStringList &ANames)
{
    // The maximum equals the number of names, so the lookup never cuts the list short; an empty
    // list gives 0.
    ALookup->SetMaxItems(int(ANames.size()));
    ALookup->SetDropDownCount(20);
    ALookup->SetItems(ANames);
}

// The list takes all spare height; the edit row is added only when an edit is given, with the
// label as its buddy so the label's mnemonic focuses the edit. Returns the tab so the call can be
// nested inside AddTab.
QWidget *MembershipTab(QWidget *ATab, TCheckBoxList *AList, const QString &AEditLabel, QLineEdit *AEdit)
{
    auto *layout = new QVBoxLayout(ATab);
    layout->addWidget(AList, 1);
    if (AEdit) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(AEditLabel, ATab);
        label->setBuddy(AEdit);
        row->addWidget(label);
        row->addWidget(AEdit, 1);
        layout->addLayout(row);
    }
    return ATab;
}

} // namespace

TfrmBaseCommLang::TfrmBaseCommLang(const QList<TInnoSectionListItem *> &AEntries,
                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseEdit(AEntries, AServices, AParent)
{
    // Reuses the base dialog's first tab rather than adding one, so Common stays ahead of every
    // tab added later with AddTab.
    QWidget *common = tabFlags();
    PageControl2()->setTabText(PageControl2()->indexOf(common), QStringLiteral("Common"));
    auto *layout = new QVBoxLayout(common);

    auto *versions = new QGroupBox(QStringLiteral("Windows Versions"), common);
    versions->setObjectName(QStringLiteral("grpVersions"));
    auto *grid = new QFormLayout(versions);
    QToolButton *button = nullptr;
    // button is an out-parameter that each call overwrites with its new picker; the picker's
    // parent is the row holding edit and button, so both share one form row.
    FMinWindows = VersionEdit(QStringLiteral("cbMinWindows"), QStringLiteral("JvSpeedButton2"),
                              Base()->popupWindows(), versions, &button);
    grid->addRow(QStringLiteral("Min version, Windows:"), button->parentWidget());
    FMinWindowsNT = VersionEdit(QStringLiteral("cbMinWindowsNT"), QStringLiteral("JvSpeedButton5"),
                                Base()->popupWindowsNT(), versions, &button);
    grid->addRow(QStringLiteral("Min version, Windows NT:"), button->parentWidget());
    FOnlyBelowWindows = VersionEdit(QStringLiteral("cbOnlyBelowWindows"), QStringLiteral("JvSpeedButton3"),
                                    Base()->popupWindows(), versions, &button);
    grid->addRow(QStringLiteral("Only below, Windows:"), button->parentWidget());
    FOnlyBelowWindowsNT =
        VersionEdit(QStringLiteral("cbOnlyBelowWindowsNT"), QStringLiteral("JvSpeedButton4"),
                    Base()->popupWindowsNT(), versions, &button);
    grid->addRow(QStringLiteral("Only below, Windows NT:"), button->parentWidget());
    layout->addWidget(versions);

    auto *scripting = new QGroupBox(QStringLiteral("Pascal Scripting"), common);
    scripting->setObjectName(QStringLiteral("grpPascalScripting"));
    auto *form = new QFormLayout(scripting);
    FCheck = NewLookup(QStringLiteral("cbCheck"), nullptr);
    FBeforeInstall = NewLookup(QStringLiteral("cbBeforeInstall"), nullptr);
    FAfterInstall = NewLookup(QStringLiteral("cbAfterInstall"), nullptr);
    form->addRow(QStringLiteral("Check:"), FCheck);
    form->addRow(QStringLiteral("Before install:"), FBeforeInstall);
    form->addRow(QStringLiteral("After install:"), FAfterInstall);
    layout->addWidget(scripting);
    layout->addStretch(1);

    // One lambda serves both menus: the opener widget is looked up in FVersionEdits, an unknown
    // opener gets null from value() and is ignored, and the chosen action's data string becomes
    // the edit's text.
    const auto chosen = [this](QAction *AChosen, QWidget *AOpener) {
        if (QLineEdit *edit = FVersionEdits.value(AOpener))
            edit->setText(AChosen->data().toString());
    };
    Base()->SetOnWindowsVersionChosen(chosen);
    Base()->SetOnWindowsNTVersionChosen(chosen);

    // Created without a parent; the tab's layout in MembershipTab reparents it.
    FLanguages = new TCheckBoxList;
    FLanguages->setObjectName(QStringLiteral("listLanguages"));
    MembershipTab(AddTab(QStringLiteral("Language"), QStringLiteral("tabLanguage")), FLanguages, {}, nullptr);
}

// Registers button to edit in FVersionEdits so the shared chosen-callback can find the edit when
// the menu reports its opener.
QLineEdit *TfrmBaseCommLang::VersionEdit(const QString &AName, const QString &AButtonName, QMenu *AMenu,
                                         QWidget *AParent, QToolButton **AButton)
{
    auto *row = new QWidget(AParent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *edit = new QLineEdit(row);
    edit->setObjectName(AName);
    layout->addWidget(edit, 1);
    auto *button = new QToolButton(row);
    button->setObjectName(AButtonName);
    button->setArrowType(Qt::DownArrow);
    button->setToolTip(QStringLiteral("Choose a Windows version"));
    layout->addWidget(button);
    FVersionEdits.insert(button, edit);
    connect(button, &QToolButton::clicked, this, [AMenu, button] {
        // mapToGlobal of (0, height) is the button's bottom left corner on screen, so the menu
        // drops down just under it.
        TfrmInnoBase::PopupMenuFor(AMenu, button, button->mapToGlobal(QPoint(0, button->height())));
    });
    *AButton = button;
    return edit;
}

void TfrmBaseCommLang::SetInstallHooksEnabled(bool AEnabled)
{
    FBeforeInstall->SetEnabled(AEnabled);
    FAfterInstall->SetEnabled(AEnabled);
}

// Keeps only the lines ATest accepts, parses each into a throwaway entry and collects its Name;
// lines without a Name are skipped, duplicates are kept, and with no script the list is empty.
QStringList TfrmBaseCommLang::SectionNames(QStringView AHeader, bool (*ATest)(QStringView)) const
{
    QStringList names;
    TInnoScript *script = Script();
    if (!script)
        return names;
    // From the text, not the document's lists: reading must leave their entries and the
    // document's state alone, and a section of a few lines costs nothing to read.
    TNumberedLines lines;
    script->SectionStrings(AHeader, lines);
    for (const TNumberedLine &line : std::as_const(lines)) {
        if (!ATest(line.Text))
            continue;
        TInnoScriptLanguage entry; // any entry reads the Name parameter alike
        entry.SetAsText(line.Text);
        const QString name = entry.Name();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void TfrmBaseCommLang::PrepareLists()
{
    if (IMainWindow *main = MainWindow()) {
        TNumberedLines functions;
        // FCheck gets the check-function list, while BeforeInstall and AfterInstall share the
        // second list. Without a main window these lookups keep their items and only the language
        // list is filled.
        main->BuildCheckFunctionList(functions);
        OfferAll(FCheck, NamesOf(functions));
        main->BuildFunctionList(functions);
        const QStringList procedures = NamesOf(functions);
        OfferAll(FBeforeInstall, procedures);
        OfferAll(FAfterInstall, procedures);
    }
    // Base PrepareLists runs after the lists here are filled; the subclasses likewise fill their
    // own list before calling this one.
    FLanguages->SetNames(SectionNames(u"[Languages]", IsLanguageLine));
    TfrmBaseEdit::PrepareLists();
}

void TfrmBaseCommLang::LoadMembership(TCheckBoxList *AList, QStringView AParam)
{
    // The states are computed for exactly the names the list holds, so its names must be set
    // first; Initialize runs PrepareLists before LoadForm.
    AList->LoadStates(Records().CommonDelimitedStates(AParam, AList->Names()));
}

void TfrmBaseCommLang::SaveMembership(TCheckBoxList *AList, QStringView AParam)
{
    // Only boxes whose state differs from the loaded one are written, so an untouched box leaves
    // every entry's own value alone. A name beyond the loaded states counts as changed. E.g.
    // loaded [checked, unchecked] and now [checked, checked] writes only names[1].
    const QList<TInnoPropertyState> loaded = AList->LoadedStates();
    const QList<TInnoPropertyState> states = AList->States();
    const QStringList names = AList->Names();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (i >= loaded.size() || states[i] != loaded[i])
            Records().SetDelimitedProperty(AParam, names[i], states[i]);
}

void TfrmBaseCommLang::LoadVersions(QStringView AParam, QLineEdit *AWindows, QLineEdit *AWindowsNT)
{
    QString windows;
    QString nt;
    // Both edits are marked loaded so SaveVersions and ValidateVersions can tell whether the user
    // edited either half.
    SplitVersionPair(Records().GetCommonPlainValue(AParam), windows, nt);
    AWindows->setText(windows);
    AWindowsNT->setText(nt);
    MarkLoaded(AWindows);
    MarkLoaded(AWindowsNT);
}

void TfrmBaseCommLang::SaveVersions(QStringView AParam, QLineEdit *AWindows, QLineEdit *AWindowsNT)
{
    // A change to either half rewrites the whole pair, since both halves make one parameter value.
    if (IsChanged(AWindows) || IsChanged(AWindowsNT))
        Records().SetCommonValue(AParam, JoinVersionPair(AWindows->text(), AWindowsNT->text()));
}

void TfrmBaseCommLang::ValidateVersions(const QString &AParam, const QLineEdit *AWindows,
                                        const QLineEdit *AWindowsNT, QStringList &AMessages) const
{
    // A value loaded as it stands is left alone; an edited one must be one the compiler takes.
    if (!IsChanged(AWindows) && !IsChanged(AWindowsNT))
        return;
    // A Windows version other than 0 needs the NT one after its comma: the compiler refuses an
    // empty side, and the NT version alone would be read as the Windows one.
    const QString windows = AWindows->text().trimmed();
    // E.g. Windows "4.1" with NT empty adds a message; Windows "0" or an empty Windows with NT
    // empty adds none.
    if (!windows.isEmpty() && !IsZeroVersion(windows) && AWindowsNT->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter the Windows NT version of \"%1\" as well").arg(AParam));
}

void TfrmBaseCommLang::ValidateForm(QStringList &AMessages)
{
    // Base messages come first, and PressOK shows only the first message, so the base checks take
    // precedence over the version checks.
    TfrmBaseEdit::ValidateForm(AMessages);
    ValidateVersions(QStringLiteral("MinVersion"), FMinWindows, FMinWindowsNT, AMessages);
    ValidateVersions(QStringLiteral("OnlyBelowVersion"), FOnlyBelowWindows, FOnlyBelowWindowsNT, AMessages);
}

QString TfrmBaseCommLang::MinVersionText() const
{
    // Reads the edits as they stand now, not the stored parameter.
    return JoinVersionPair(FMinWindows->text(), FMinWindowsNT->text());
}

QString TfrmBaseCommLang::OnlyBelowText() const
{
    return JoinVersionPair(FOnlyBelowWindows->text(), FOnlyBelowWindowsNT->text());
}

void TfrmBaseCommLang::LoadForm()
{
    LoadVersions(u"MinVersion", FMinWindows, FMinWindowsNT);
    LoadVersions(u"OnlyBelowVersion", FOnlyBelowWindows, FOnlyBelowWindowsNT);
    LoadText(FCheck, u"Check");
    LoadText(FBeforeInstall, u"BeforeInstall");
    LoadText(FAfterInstall, u"AfterInstall");
    // The language boxes are loaded after the text fields; LoadMembership needs the names
    // PrepareLists set.
    LoadMembership(FLanguages, u"Languages");
}

void TfrmBaseCommLang::SaveForm()
{
    SaveVersions(u"MinVersion", FMinWindows, FMinWindowsNT);
    SaveVersions(u"OnlyBelowVersion", FOnlyBelowWindows, FOnlyBelowWindowsNT);
    SaveText(FCheck, u"Check");
    SaveText(FBeforeInstall, u"BeforeInstall");
    SaveText(FAfterInstall, u"AfterInstall");
    SaveMembership(FLanguages, u"Languages");
}

// ---------------------------------------------------------------------------------------------

TfrmBaseCommLangComp::TfrmBaseCommLangComp(const QList<TInnoSectionListItem *> &AEntries,
                                           const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLang(AEntries, AServices, AParent)
{
    // Appended with AddTab, so the Component tab comes after Language.
    FComponents = new TCheckBoxList;
    FComponents->setObjectName(QStringLiteral("listComponents"));
    FEdtComponent = new QLineEdit;
    FEdtComponent->setObjectName(QStringLiteral("edtComponent"));
    MembershipTab(AddTab(QStringLiteral("Component"), QStringLiteral("tabComponent")), FComponents,
                  QStringLiteral("Components:"), FEdtComponent);
    // Clicking a box rewrites the edit with the checked names joined by spaces, e.g. "main help";
    // typing in the edit does not change the boxes.
    connect(FComponents, &TCheckBoxList::BoxClicked, this,
            [this] { FEdtComponent->setText(FComponents->CheckedNames().join(u' ')); });
}

void TfrmBaseCommLangComp::PrepareLists()
{
    FComponents->SetNames(SectionNames(u"[Components]", IsComponentLine));
    TfrmBaseCommLang::PrepareLists();
}

void TfrmBaseCommLangComp::LoadForm()
{
    TfrmBaseCommLang::LoadForm();
    // The Components value feeds both the check list and the edit.
    LoadMembership(FComponents, u"Components");
    LoadText(FEdtComponent, u"Components");
}

void TfrmBaseCommLangComp::SaveForm()
{
    // Components is saved from the edit alone; the check list reaches the document only through
    // the edit it fills on each click. This runs before the base's save.
    SaveText(FEdtComponent, u"Components");
    TfrmBaseCommLang::SaveForm();
}

// ---------------------------------------------------------------------------------------------

TfrmBaseCommLangCompTask::TfrmBaseCommLangCompTask(const QList<TInnoSectionListItem *> &AEntries,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangComp(AEntries, AServices, AParent)
{
    // Appended after the Component tab, so Task is last.
    FTasks = new TCheckBoxList;
    FTasks->setObjectName(QStringLiteral("listTasks"));
    FEdtTasks = new QLineEdit;
    FEdtTasks->setObjectName(QStringLiteral("edtTasks"));
    MembershipTab(AddTab(QStringLiteral("Task"), QStringLiteral("tabTask")), FTasks, QStringLiteral("Tasks:"),
                  FEdtTasks);
    connect(FTasks, &TCheckBoxList::BoxClicked, this,
            [this] { FEdtTasks->setText(FTasks->CheckedNames().join(u' ')); });
}

void TfrmBaseCommLangCompTask::PrepareLists()
{
    FTasks->SetNames(SectionNames(u"[Tasks]", IsTaskLine));
    TfrmBaseCommLangComp::PrepareLists();
}

void TfrmBaseCommLangCompTask::LoadForm()
{
    TfrmBaseCommLangComp::LoadForm();
    LoadMembership(FTasks, u"Tasks");
    // Loaded after Components, like the list, from the Tasks parameter.
    LoadText(FEdtTasks, u"Tasks");
}

void TfrmBaseCommLangCompTask::SaveForm()
{
    // As with Components, only the edit writes Tasks; the list just fills the edit.
    SaveText(FEdtTasks, u"Tasks");
    TfrmBaseCommLangComp::SaveForm();
}

} // namespace varnook
