/*
 * Base of every entry dialog: the constructor builds the title strip, a tab control with one
 * Details tab, OK and Cancel, and the directory and permission menus. FinishCreate then picks the
 * records, either the given entries or one fresh item from CreateItem when none are given.
 * Initialize runs once, on first show or on OK: PrepareLists, the setup directories, LoadForm and
 * the tab order, while TKeepModified restores the script's modified flag afterwards. PressOK
 * validates, shows the first message or saves inside one update of the script text and accepts. An
 * event filter on the dialog and its children handles Esc and the Tab wrap.
 */
#include "dialogs/BaseEdit.h"

#include "dialogs/DialogButtons.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/ReadingOrder.h"
#include "dialogs/TitleStrip.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "controls/MainWindowServices.h"
#include "controls/PopupComponent.h"
#include "script/Entries.h"
#include "script/InnoScript.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Title is a permissions submenu caption; Prefix starts each permission word in that submenu.
struct TPermissionGroup
{
    const char *Title;
    const char *Prefix;
};

// Each group gets full, modify and readexec actions, e.g. "users-modify", so six submenus of
// three.
const TPermissionGroup PermissionGroups[] = {
    {"Built-in Administrators group", "admins"},
    {"Authenticated Users group", "authusers"},
    {"Everyone group", "everyone"},
    {"Built-in Power Users group", "powerusers"},
    {"Local SYSTEM user", "system"},
    {"Built-in Users group", "users"},
};

// Keeps the document's modified flag across work that only reads it.
class TKeepModified
{
public:
    // A null script records false, and the destructor then does nothing.
    explicit TKeepModified(TInnoScript *AScript) : m_script(AScript), m_changed(AScript && AScript->Changed())
    {
    }
    // Restores the saved flag whatever the work in between set, including when leaving by an
    // exception.
    ~TKeepModified()
    {
        if (m_script)
            m_script->SetChanged(m_changed);
    }
    // A copy would restore the flag a second time.
    TKeepModified(const TKeepModified &) = delete;
    TKeepModified &operator=(const TKeepModified &) = delete;

private:
    TInnoScript *m_script;
    bool m_changed;
};

} // namespace

namespace {

// Every tab's fields as they read, then OK and Cancel: Tab walks the open tab's fields and ends on
// the buttons (the other tabs' fields are hidden and passed by). Typing starts in the open tab's
// first field, not on the tab bar.
void ArrangeTabOrder(QTabWidget &APages, QPushButton *AOk, QPushButton *ACancel)
{
    // The tab bar is no stop: Ctrl+Tab and Ctrl+PgDn turn the pages, and Tab after Cancel
    // starts over at the first field.
    APages.tabBar()->setFocusPolicy(Qt::NoFocus);
    // Fields of every tab in tab order, each tab in reading order, then OK and Cancel, as one
    // chain.
    QList<QWidget *> order;
    for (int i = 0; i < APages.count(); ++i)
        order += FieldsInReadingOrder(APages.widget(i));
    order << AOk << ACancel;
    ChainTabOrder(order);
    // When the open tab has no focusable field, focus is left where it is.
    if (QWidget *first = FirstFocusable(FieldsInReadingOrder(APages.currentWidget())))
        first->setFocus();
}

// Tab after Cancel starts over at the open tab's first field, and Shift+Tab there goes back to
// Cancel. Done here, not left to the focus chain: widgets outside the tabs (the edit menus, the
// hidden tab scrollers) sit in the chain too and would take the turn.
bool WrapTab(QKeyEvent &AKey, QTabWidget &APages, QPushButton *ACancel)
{
    // Only plain Tab goes forward and only Backtab or Shift+Tab back; Ctrl+Tab and others fall
    // through so they still turn the pages.
    const bool forward = AKey.key() == Qt::Key_Tab && AKey.modifiers() == Qt::NoModifier;
    const bool backward =
        AKey.key() == Qt::Key_Backtab || (AKey.key() == Qt::Key_Tab && AKey.modifiers() == Qt::ShiftModifier);
    if (!forward && !backward)
        return false;
    QWidget *focus = QApplication::focusWidget();
    QWidget *first = FirstFocusable(FieldsInReadingOrder(APages.currentWidget()));
    // Without a focus widget or a focusable field on the open tab, normal focus handling applies.
    if (!focus || !first)
        return false;
    if (forward && focus == ACancel) {
        first->setFocus(Qt::TabFocusReason);
        return true;
    }
    // isAncestorOf covers focus inside a composite first field, such as an edit within a lookup.
    if (backward && (focus == first || first->isAncestorOf(focus))) {
        ACancel->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

} // namespace

TfrmBaseEdit::TfrmBaseEdit(const QList<TInnoSectionListItem *> &AEntries,
                           const TEntryDialogServices &AServices, QWidget *AParent)
    : QDialog(AParent), FServices(AServices), FGivenEntries(AEntries)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    FBase = new TfrmInnoBase(this);
    // Clears the version-chosen callback; TfrmBaseCommLang sets its own afterwards.
    FBase->SetOnWindowsVersionChosen(nullptr);

    auto *layout = new QVBoxLayout(this);
    const TTitleStrip strip = AddTitleStrip(*this, *layout);
    FTitle = strip.Title;
    FSubTitle = strip.SubTitle;

    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl2"));
    FTabFlags = new QWidget(FPageControl);
    FTabFlags->setObjectName(QStringLiteral("tabFlags"));
    FPageControl->addTab(FTabFlags, QStringLiteral("Details"));
    layout->addWidget(FPageControl, 1);

    // OK runs PressOK, which accepts only when validation passes; OK is named Button2 and Cancel
    // Button1.
    const TOkCancelButtons buttons = AddOkCancelButtons(*this, *layout, QStringLiteral("Button2"),
                                                        QStringLiteral("Button1"), [this] { PressOK(); });
    Button2 = buttons.Ok;
    Button1 = buttons.Cancel;

    BuildDirsMenu();
    BuildPermissionsMenu();
}

TfrmBaseEdit::~TfrmBaseEdit() = default;

void TfrmBaseEdit::FinishCreate()
{
    if (FGivenEntries.isEmpty()) {
        // With no entries a new item is made and owned by FNewEntry; line -1 marks it as not yet
        // in the text, and FRecords edits only that item.
        FNewEntry = CreateItem();
        FNewEntry->SetLine(-1);
        FNewEntryMade = true;
        FRecords = TEntryRecords({FNewEntry.get()});
    } else {
        FRecords = TEntryRecords(FGivenEntries);
    }
    // findChildren in InstallEscape sees only widgets that exist at the call, so this must come
    // after the subclass has built its fields.
    FBase->InstallEditMenus();
    InstallEscape(this);
    FPageControl->setCurrentIndex(0);
}

void TfrmBaseEdit::SetTitles(const QString &ACaption, const QString &ATitle, const QString &ASubTitle)
{
    setWindowTitle(ACaption);
    FTitle->setText(ATitle);
    FSubTitle->setText(ASubTitle);
}

QWidget *TfrmBaseEdit::AddOwnTab(const QString &ACaption, const QString &AObjectName)
{
    auto *tab = new QWidget(FPageControl);
    tab->setObjectName(AObjectName);
    // Inserted at FOwnTabs, which counts up with each call, so own tabs keep their call order;
    // AddTab instead appends at the end.
    FPageControl->insertTab(FOwnTabs++, tab, ACaption);
    return tab;
}

QWidget *TfrmBaseEdit::AddTab(const QString &ACaption, const QString &AObjectName)
{
    auto *tab = new QWidget(FPageControl);
    tab->setObjectName(AObjectName);
    FPageControl->addTab(tab, ACaption);
    return tab;
}

IMainWindow *TfrmBaseEdit::MainWindow() const
{
    // The services' main window wins when set; otherwise it is searched for.
    return FServices.Main ? FServices.Main : FindMainWindow();
}

TInnoScript *TfrmBaseEdit::Script() const
{
    IMainWindow *main = MainWindow();
    return main ? main->Script() : nullptr;
}

void TfrmBaseEdit::Initialize()
{
    // Guarded so showEvent and PressOK can both call it; OK pressed without the dialog shown still
    // loads first.
    if (FInitialized)
        return;
    FInitialized = true;
    // PrepareLists and LoadForm may set the script's modified flag while only reading; keep
    // restores it at the end of this method.
    TKeepModified keep(Script());
    PrepareLists();
    FBase->FillSetupDirectories(Script());
    LoadForm();
    ArrangeTabOrder(*FPageControl, Button2, Button1);
}

void TfrmBaseEdit::showEvent(QShowEvent *AEvent)
{
    Initialize();
    QDialog::showEvent(AEvent);
}

void TfrmBaseEdit::ValidateForm(QStringList &) {}

void TfrmBaseEdit::SetPermissionsText(const QString &) {}

bool TfrmBaseEdit::PressOK()
{
    Initialize();
    QStringList messages;
    ValidateForm(messages);
    if (!messages.isEmpty()) {
        // Only the first message is shown; returning false keeps the dialog open.
        ShowOkMessage(FServices.Messages, TMsgIcon::Information, messages.first(), this);
        return false;
    }
    // A new entry is not in the script, so no update bracket is needed; SaveForm writes only into
    // the item.
    TInnoScript *script = FNewEntryMade ? nullptr : Script();
    // Every rewritten line goes into the text as one change: the views refresh once.
    if (script)
        script->Script().BeginUpdate();
    SaveForm();
    if (script)
        script->Script().EndUpdate();
    accept();
    return true;
}

QString TfrmBaseEdit::FieldText(const QObject *AField)
{
    // Any other widget type reads as empty, and SetFieldText ignores it.
    if (auto *edit = qobject_cast<const QLineEdit *>(AField))
        return edit->text();
    if (auto *lookup = qobject_cast<const TLookupCombo *>(AField))
        return lookup->Text();
    return {};
}

void TfrmBaseEdit::SetFieldText(QObject *AField, const QString &AText)
{
    if (auto *edit = qobject_cast<QLineEdit *>(AField))
        edit->setText(AText);
    else if (auto *lookup = qobject_cast<TLookupCombo *>(AField))
        lookup->SetText(AText);
}

void TfrmBaseEdit::LoadText(QObject *AField, QStringView AName)
{
    SetFieldText(AField, FRecords.GetCommonPlainValue(AName));
    // MarkLoaded records what was loaded so SaveText writes only when the user changed the field.
    MarkLoaded(AField);
}

void TfrmBaseEdit::SaveText(QObject *AField, QStringView AName)
{
    if (!IsChanged(AField))
        return;
    FRecords.SetCommonValue(AName, FieldText(AField));
}

QWidget *TfrmBaseEdit::BrowseRow(QLineEdit *AEdit, bool AFolder)
{
    // The edit is moved into a new row under its old parent, so the caller must add the returned
    // row to its layout instead of the edit.
    auto *row = new QWidget(AEdit->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    AEdit->setParent(row);
    layout->addWidget(AEdit, 1);
    auto *button = new QToolButton(row);
    button->setObjectName(AEdit->objectName() + QStringLiteral("Browse"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(AFolder ? QStringLiteral("Browse for a folder") : QStringLiteral("Browse for a file"));
    layout->addWidget(button);
    // Browse hooks in the services replace the file dialogs when set; an empty result, as from
    // Cancel, leaves the edit unchanged, otherwise the path is converted with
    // TWineDrives::ForUser().ToScript.
    connect(button, &QToolButton::clicked, this, [this, AEdit, AFolder] {
        QString chosen;
        if (AFolder)
            chosen = FServices.BrowseFolder
                         ? FServices.BrowseFolder(this)
                         : QFileDialog::getExistingDirectory(this, QString(), AEdit->text());
        else
            chosen = FServices.BrowseFile ? FServices.BrowseFile(this)
                                          : QFileDialog::getOpenFileName(this, QString(), AEdit->text());
        if (!chosen.isEmpty())
            AEdit->setText(TWineDrives::ForUser().ToScript(chosen));
    });
    return row;
}

TLookupCombo *TfrmBaseEdit::NewLookup(const QString &AObjectName, QMenu *ACustomMenu)
{
    auto *lookup = new TLookupCombo(this);
    lookup->setObjectName(AObjectName);
    // Free typing is allowed, so values not in the list can be entered.
    lookup->SetAllowInput(true);
    lookup->SetCustomMenu(ACustomMenu);
    return lookup;
}

void TfrmBaseEdit::BuildDirsMenu()
{
    FPopupDirs = new QMenu(this);
    FPopupDirs->setObjectName(QStringLiteral("popupDirs"));
    // The same submenus as the edit menu's constants; they act on the field the menu opened for.
    const QList<QAction *> actions = FBase->popupEditWithDirs()->actions();
    // Only actions with submenus are taken, and the same QAction objects are shared, not copied.
    for (QAction *action : actions)
        if (action->menu())
            FPopupDirs->addAction(action);
    // Before showing, the base form is pointed at the field the menu pops up for, so a chosen
    // constant goes into that field.
    connect(FPopupDirs, &QMenu::aboutToShow, this, [this] { FBase->SetTarget(PopupComponent(FPopupDirs)); });
}

void TfrmBaseEdit::BuildPermissionsMenu()
{
    FPopupPermissions = new QMenu(this);
    FPopupPermissions->setObjectName(QStringLiteral("popupPermissions"));
    for (const TPermissionGroup &group : PermissionGroups) {
        QMenu *submenu = FPopupPermissions->addMenu(QString::fromLatin1(group.Title));
        for (const char *level : {"full", "modify", "readexec"}) {
            const QString caption = QString::fromLatin1(group.Prefix) + u'-' + QString::fromLatin1(level);
            QAction *action = submenu->addAction(caption);
            action->setObjectName(QStringLiteral("mnuPermission_") + caption);
            // The base SetPermissionsText does nothing; dialogs that take permissions override it.
            connect(action, &QAction::triggered, this, [this, caption] { SetPermissionsText(caption); });
        }
    }
}

void TfrmBaseEdit::InstallEscape(QWidget *AWidget)
{
    // Filters the widget and every descendant existing now; widgets made later get no filter.
    AWidget->installEventFilter(this);
    const QList<QWidget *> children = AWidget->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (!qobject_cast<QMenu *>(child)) // Esc in an open menu closes only the menu
            child->installEventFilter(this);
}

bool TfrmBaseEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The dialog sees Esc before any control can take it for itself.
    if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (AEvent->type() == QEvent::KeyPress && WrapTab(*key, *FPageControl, Button1))
            return true;
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting ShortcutOverride stops any shortcut from taking Esc, and returning false
            // lets the key press come back to this filter, which then rejects the dialog.
            if (AEvent->type() == QEvent::ShortcutOverride) {
                key->accept();
                return false;
            }
            reject();
            return true;
        }
    }
    // Tab wrapping runs only on KeyPress, and any other key or modifier goes to the normal
    // handling.
    return QDialog::eventFilter(AWatched, AEvent);
}

} // namespace varnook
