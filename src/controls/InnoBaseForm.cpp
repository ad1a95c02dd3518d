/*
 * Builds and serves the shared popup menus of a host window: an edit menu with clipboard commands,
 * constants submenus and a "Setup directories" submenu, plus two version menus built from
 * ini-style text. Each menu records the control it was opened on through SetPopupComponent, and
 * every handler reads that control back through PopupComponent or Target when it fires rather than
 * when the menu is built. Edit commands and constants go to the line edit that EditOf finds behind
 * the target. Version choices are passed on to handlers the window sets. Document, preferences and
 * folder values are looked up afresh on each call.
 */
#include "controls/InnoBaseForm.h"

#include "controls/ColumnMenuStyle.h"
#include "controls/LookupCombo.h"
#include "controls/MainWindowServices.h"
#include "controls/PopupComponent.h"
#include "script/Entries.h"
#include "script/InnoScript.h"
#include "script/TextHelpers.h"
#include "script/vocabulary/Constants.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace varnook {

namespace {

// The menu captions of the constants 6.4 takes of a group: the constant, a blank, its
// description.
QStringList ConstantCaptions(TConstantGroup AGroup)
{
    // Captions keep the order in which the vocabulary lists its constants, so each submenu shows
    // them in that order.
    QStringList captions;
    // Only constants of the requested group whose State is Current are offered; any other state is
    // left out of the menu.
    for (const TConstantDef &constant : vocabulary::Constants())
        if (constant.Group == AGroup && constant.State == TConstantState::Current)
            captions.append(QString::fromLatin1(constant.Text) + u' ' +
                            QString::fromLatin1(constant.Description));
    return captions;
}

// Menu texts treat "&" as a mnemonic marker; captions mean the character itself.
QString MenuText(QString caption)
{
    // Every "&" is doubled, so a caption "A & B" is passed as "A && B", which the menu draws as "A
    // & B" with no mnemonic.
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A null edit counts as not writable, so callers can pass EditOf's result without checking it
// first.
bool IsWritable(const QLineEdit *edit)
{
    return edit && !edit->isReadOnly() && edit->isEnabled();
}

} // namespace

// All three menus take the host as parent, so the host deletes them along with this helper. The
// edit menu has to be built here because Target, PopupFor and InstallEditMenu all work on it.
TfrmInnoBase::TfrmInnoBase(QWidget *host)
    : QObject(host), m_host(host), m_popupEditWithDirs(new QMenu(host)), m_popupWindows(new QMenu(host)),
      m_popupWindowsNT(new QMenu(host))
{
    m_popupEditWithDirs->setObjectName(QStringLiteral("popupEditWithDirs"));
    m_popupWindows->setObjectName(QStringLiteral("popupWindows"));
    m_popupWindowsNT->setObjectName(QStringLiteral("popupWindowsNT"));
    BuildEditMenu();
    BuildVersionMenu(m_popupWindows, WindowsVersions(), &TfrmInnoBase::WindowsVersionChosen);
    BuildVersionMenu(m_popupWindowsNT, WindowsNTVersions(), &TfrmInnoBase::WindowsNTVersionChosen);
}

TInnoScript *TfrmInnoBase::Script() const
{
    // The main window is looked up on every call rather than cached, so a null result only means
    // there is none at this moment.
    IMainWindow *main = FindMainWindow();
    return main ? main->Script() : nullptr;
}

TInnoPreferences *TfrmInnoBase::Preferences() const
{
    IMainWindow *main = FindMainWindow();
    return main ? main->Preferences() : nullptr;
}

TProgramFolders TfrmInnoBase::Folders() const
{
    // A new TProgramFolders is built on each call; without SetProgramPaths the paths come from the
    // environment each time.
    return TProgramFolders(m_paths ? *m_paths : TProgramPaths::FromEnvironment());
}

QString TfrmInnoBase::CommonAppData() const
{
    return Folders().CommonAppData();
}

QString TfrmInnoBase::TempDir() const
{
    return Folders().TempDir();
}

QString TfrmInnoBase::HighlightInnoFile() const
{
    return Folders().HighlightInnoFile();
}

QString TfrmInnoBase::HighlightPasFile() const
{
    return Folders().HighlightPasFile();
}

QString TfrmInnoBase::InnoSetupDirFromRegistry() const
{
    return Folders().InnoSetupDirFromRegistry();
}

int TfrmInnoBase::AppBuild() const
{
    return varnook::AppBuild();
}

void TfrmInnoBase::WindowsVersionChosen(QAction *chosen, QWidget *opener)
{
    // With no handler set, a version choice is dropped silently.
    if (m_onWindowsVersionChosen)
        m_onWindowsVersionChosen(chosen, opener);
}

void TfrmInnoBase::WindowsNTVersionChosen(QAction *chosen, QWidget *opener)
{
    if (m_onWindowsNTVersionChosen)
        m_onWindowsNTVersionChosen(chosen, opener);
}

void TfrmInnoBase::SelectComboText(QComboBox *combo, const QString &text)
{
    // With no match the index stays -1, and setCurrentIndex(-1) leaves the combo with nothing
    // selected. When two items match, the first one wins.
    int index = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    combo->setCurrentIndex(index);
}

void TfrmInnoBase::FillSetupDirectories(TInnoScript *script)
{
    // The submenu is cleared first so that repeated calls, one per showEvent, do not pile up
    // duplicate entries. A null script leaves it empty.
    m_setupDirectories->clear();
    if (!script)
        return;
    // Read from the text rather than the document's [Dirs] list: refreshing that list would
    // mark the document changed just because a window opened.
    TNumberedLines lines;
    script->SectionStrings(TInnoScriptDir().GetSectionHeader(), lines);
    for (const TNumberedLine &line : std::as_const(lines)) {
        // Only lines that IsDirLine accepts become entries; other lines of the section are
        // skipped.
        if (!IsDirLine(line.Text))
            continue;
        TInnoScriptDir dir;
        dir.SetAsText(line.Text);
        const QString name = dir.Name();
        // The name is escaped for display only. data, the tooltip and the applied value keep the
        // raw name, so a name containing "&" is applied as written.
        QAction *action = m_setupDirectories->addAction(MenuText(name));
        action->setData(name);
        action->setToolTip(name);
        // The name is captured by value, so the action still applies it even if the script changes
        // later.
        connect(action, &QAction::triggered, this, [this, name] { ApplyConstant(name); });
    }
}

QWidget *TfrmInnoBase::Target() const
{
    // The target is whatever control was last recorded on the edit menu, either by SetTarget or by
    // opening the menu.
    return PopupComponent(m_popupEditWithDirs);
}

void TfrmInnoBase::SetTarget(QWidget *target)
{
    SetPopupComponent(m_popupEditWithDirs, target);
}

void TfrmInnoBase::PopupFor(QWidget *target, QPoint globalPos)
{
    PopupMenuFor(m_popupEditWithDirs, target, globalPos);
}

void TfrmInnoBase::PopupMenuFor(QMenu *menu, QWidget *opener, QPoint globalPos)
{
    // The opener is recorded before the menu shows, so handlers fired from the menu can find it
    // through PopupComponent.
    SetPopupComponent(menu, opener);
    menu->popup(globalPos);
}

void TfrmInnoBase::InstallEditMenu(QWidget *control)
{
    // A non-editable QComboBox has no line edit, so it gets no edit menu.
    QLineEdit *receiver = EditOf(control);
    if (!receiver)
        return;
    // The context menu is taken over on the inner line edit, which gets the clicks. The position
    // arrives in the edit's own coordinates, and control rather than the edit becomes the target,
    // so ApplyConstant can tell which kind of control it is writing to.
    receiver->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(receiver, &QWidget::customContextMenuRequested, this,
            [this, control, receiver](const QPoint &pos) { PopupFor(control, receiver->mapToGlobal(pos)); });
}

void TfrmInnoBase::InstallEditMenus()
{
    // findChildren searches recursively, so line edits nested inside combos and spin boxes are
    // visited too.
    const QList<QWidget *> children = m_host->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // TLookupCombo is a plain QWidget and not a QComboBox, so both casts are needed.
        if (qobject_cast<TLookupCombo *>(child) || qobject_cast<QComboBox *>(child)) {
            InstallEditMenu(child);
            continue;
        }
        // The line edits of combos and spin boxes belong to them.
        QWidget *owner = child->parentWidget();
        // A line edit owned by a combo or lookup combo was already handled through its owner.
        // Handling it again would add a second context-menu handler to the same edit. Line edits
        // inside spin boxes get no edit menu at all.
        if (qobject_cast<QLineEdit *>(child) && !qobject_cast<TLookupCombo *>(owner) &&
            !qobject_cast<QComboBox *>(owner) && !qobject_cast<QAbstractSpinBox *>(owner))
            InstallEditMenu(child);
    }
}

QLineEdit *TfrmInnoBase::EditOf(QWidget *control)
{
    // The direct QLineEdit case is tried first; each later cast covers a control that wraps a line
    // edit.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *lookup = qobject_cast<TLookupCombo *>(control))
        return lookup->Edit();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return nullptr;
}

void TfrmInnoBase::UpdateEditCommands()
{
    QLineEdit *edit = EditOf(Target());
    // Copy needs only a selection, so it stays available on read-only or disabled edits. Cut,
    // Delete, Paste and Undo also require IsWritable.
    const bool selected = edit && edit->hasSelectedText();
    const bool writable = IsWritable(edit);
    const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    // writable is false whenever edit is null, so isUndoAvailable is only called on a real edit.
    m_undo->setEnabled(writable && edit->isUndoAvailable());
    m_cut->setEnabled(selected && writable);
    m_copy->setEnabled(selected);
    m_delete->setEnabled(selected && writable);
    m_paste->setEnabled(clipboardText && writable);
    // Select All is offered whenever some line edit lies behind the target.
    m_selectAll->setEnabled(edit != nullptr);
}

void TfrmInnoBase::ApplyConstant(const QString &value)
{
    QWidget *target = Target();
    // The lookup combo is tested first. An editable combo gets its edit text replaced. A
    // non-editable combo fails the QLineEdit cast as well and returns without changes.
    if (auto *lookup = qobject_cast<TLookupCombo *>(target))
        lookup->SetText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(target); combo && combo->isEditable())
        combo->setEditText(value);
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->setText(value);
    else
        return;
    // Every branch that gets here has a line edit behind the target, so EditOf is not null.
    // Selecting all lets the next keystroke replace the constant.
    EditOf(target)->selectAll();
}

QString TfrmInnoBase::ConstantValue(const QString &caption)
{
    // Example: "{app} The application folder" gives "{app}". A caption with no space gives indexOf
    // -1, and left(-1) returns the whole caption.
    QString value = caption.left(caption.indexOf(QLatin1Char(' ')));
    return value.remove(QLatin1Char('&'));
}

void TfrmInnoBase::BuildEditMenu()
{
    QMenu *menu = m_popupEditWithDirs;
    // The menu command lambdas below find the target's line edit when they fire, not when they are
    // created, so one menu serves every control it is opened on.
    menu->setMinimumWidth(150);
    auto addCommand = [this, menu](const QString &name, const QString &text, const QKeySequence &key,
                                   auto command) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        // The edit itself handles the keys; the menu only shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        // With no line edit behind the current target, triggering a command does nothing.
        connect(action, &QAction::triggered, this, [this, command] {
            if (QLineEdit *edit = EditOf(Target()))
                command(edit);
        });
        return action;
    };
    m_undo = addCommand(QStringLiteral("actEditUndo"), QStringLiteral("&Undo"), QKeySequence::Undo,
                        [](QLineEdit *e) {
                            // Writability is checked again when the command fires, not only
                            // through the enabled state, because the action can fire without the
                            // menu being shown.
                            if (IsWritable(e))
                                e->undo();
                        });
    menu->addSeparator();
    m_cut = addCommand(QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), QKeySequence::Cut, [](QLineEdit *e) {
        if (IsWritable(e))
            e->cut();
    });
    m_copy = addCommand(QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), QKeySequence::Copy,
                        [](QLineEdit *e) { e->copy(); });
    m_paste = addCommand(QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), QKeySequence::Paste,
                         [](QLineEdit *e) {
                             if (IsWritable(e))
                                 e->paste();
                         });
    m_delete =
        addCommand(QStringLiteral("mnuDelete"), QStringLiteral("&Delete"), QKeySequence(), [](QLineEdit *e) {
            if (IsWritable(e) && e->hasSelectedText())
                e->del();
        });
    menu->addSeparator();
    m_selectAll = addCommand(QStringLiteral("mnuSelectAll"), QStringLiteral("Select &All"),
                             QKeySequence::SelectAll, [](QLineEdit *e) { e->selectAll(); });
    menu->addSeparator();
    // The last two numbers go to TColumnMenuStyle as the description offset and the menu width for
    // that submenu.
    AddConstantsMenu(QStringLiteral("Directory constants"), QStringLiteral("mnuDirectoryConstants"),
                     ConstantCaptions(TConstantGroup::Directory), 100, 360);
    AddConstantsMenu(QStringLiteral("Shell folder constants"), QStringLiteral("mnuShellFolderConstants"),
                     ConstantCaptions(TConstantGroup::ShellFolder), 150, 400);
    AddConstantsMenu(QStringLiteral("Auto constants"), QStringLiteral("mnuAutoConstants"),
                     ConstantCaptions(TConstantGroup::Auto), 120, 360);
    AddConstantsMenu(QStringLiteral(".NET folder constants"), QStringLiteral("mnuDotNetFolderConstants"),
                     ConstantCaptions(TConstantGroup::DotNet), 100, 350);
    AddConstantsMenu(QStringLiteral("Other constants"), QStringLiteral("mnuOtherConstants"),
                     ConstantCaptions(TConstantGroup::Other), 230, 550);
    // This submenu stays empty until FillSetupDirectories fills it.
    m_setupDirectories = menu->addMenu(QStringLiteral("Setup directories"));
    m_setupDirectories->setObjectName(QStringLiteral("mnuSetupDirectories"));
    // Enabled states are recomputed just before each showing, from the current target and
    // clipboard.
    connect(menu, &QMenu::aboutToShow, this, &TfrmInnoBase::UpdateEditCommands);
}

void TfrmInnoBase::AddConstantsMenu(const QString &title, const QString &objectName,
                                    const QStringList &captions, int descriptionOffset, int menuWidth)
{
    QMenu *submenu = m_popupEditWithDirs->addMenu(title);
    submenu->setObjectName(objectName);
    // The style draws each item's description in a second column, keyed by the item's displayed
    // text.
    TColumnMenuStyle *columns = TColumnMenuStyle::Apply(submenu, descriptionOffset, menuWidth);
    for (const QString &caption : captions) {
        // The caption is split at its first space. Example: "{app} Application folder" shows the
        // item "{app}" with the description "Application folder".
        const qsizetype space = caption.indexOf(QLatin1Char(' '));
        QAction *action = submenu->addAction(MenuText(space < 0 ? caption : caption.left(space)));
        // The description is keyed by action->text(), the escaped text, so it matches the text the
        // style draws.
        if (space >= 0)
            columns->SetDescription(action->text(), caption.mid(space + 1));
        // The caption as written, for those who look an item up.
        action->setData(caption);
        connect(action, &QAction::triggered, this,
                [this, caption] { ApplyConstant(ConstantValue(caption)); });
    }
}

void TfrmInnoBase::BuildVersionMenu(QMenu *menu, const QString &ini,
                                    void (TfrmInnoBase::*chosen)(QAction *, QWidget *))
{
    // Clearing first makes the build repeatable on the same menu.
    menu->clear();
    QMenu *section = nullptr;
    const QStringList lines = ini.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // A "[Name]" line opens a new submenu; every later "key=value" line goes into it until the
        // next header.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = menu->addMenu(MenuText(line.mid(1, line.size() - 2)));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first header, lines without "=" and the empty line after the final
        // newline are all skipped.
        if (!section || equals < 0)
            continue;
        // The split is at the first "=". For "Name=1.2.3", "Name" is shown and "1.2.3" is stored
        // as data and shown as the tooltip. Any trailing space before "=" stays in the shown name.
        const QString version = line.mid(equals + 1);
        QAction *action = section->addAction(MenuText(line.left(equals)));
        action->setData(version);
        action->setToolTip(version);
        connect(action, &QAction::triggered, this,
                [this, menu, action, chosen] { (this->*chosen)(action, PopupComponent(menu)); });
    }
}

QString TfrmInnoBase::WindowsVersions()
{
    // Each header becomes a submenu and each entry an item; the handler reads the text after "="
    // from the action's data.
    return QStringLiteral("[Windows 95]\n"
                          "Windows 95=4.0.950\n"
                          "Windows 95 OSR 2 & OSR 2.1=4.0.1111\n"
                          "Windows 95 OSR 2.5=4.0.1212\n"
                          "[Windows 98]\n"
                          "Windows 98=4.10.1998\n"
                          "Windows 98 SE=4.10.2222\n"
                          "[Windows ME]\n"
                          "Windows Me=4.90.3000\n");
}

QString TfrmInnoBase::WindowsNTVersions()
{
    return QStringLiteral("[Windows NT 4.0]\n"
                          "Windows NT 4.0=4.0.1381\n"
                          "Windows NT 4.0 SP1=4.0.1381sp1\n"
                          "Windows NT 4.0 SP2=4.0.1381sp2\n"
                          "Windows NT 4.0 SP3=4.0.1381sp3\n"
                          "Windows NT 4.0 SP4=4.0.1381sp4\n"
                          "Windows NT 4.0 SP5=4.0.1381sp5\n"
                          "Windows NT 4.0 SP6=4.0.1381sp6\n"
                          "[Windows 2000]\n"
                          "Windows 2000=5.0.2195\n"
                          "Windows 2000 SP 1=5.0.2195sp1\n"
                          "Windows 2000 SP 2=5.0.2195sp2\n"
                          "Windows 2000 SP 3=5.0.2195sp3\n"
                          "[Windows XP]\n"
                          "Windows XP=5.1.2600\n"
                          "Windows XP SP 1=5.1.2600sp1\n"
                          "Windows XP x64 Edition (AMD64/EM64T)=5.2.3790\n"
                          "Windows XP 64-Bit Edition Version 2002 (Itanium) =5.1.2600\n"
                          "Windows XP 64-Bit Edition Version 2003 (Itanium) =5.2.3790\n"
                          "[Windows Vista]\n"
                          "Windows Vista=6.0.6000\n"
                          "Windows Vista SP 1=6.0.6001sp1\n"
                          "Windows Vista SP 2=6.0.6001sp2\n"
                          "[Windows 7]\n"
                          "Windows 7=6.1.7600\n"
                          "[Windows Server 2003]\n"
                          "Windows Server 2003=5.2.3790\n"
                          "Windows Server 2003 SP 1=5.2.3790sp1\n"
                          "Windows Server 2003 SP 2=5.2.3790sp2\n"
                          "[Windows Server 2008]\n"
                          "Windows Server 2008=6.0.6001\n"
                          "Windows Server 2008 R2=6.1.7600\n");
}

} // namespace varnook
