#pragma once
// The frame every entry dialog shares: title strip, the tab control with the "Details" tab, OK
// and Cancel, the directory-constants and permissions menus, and the protocol of OK (validate,
// then store into every edited entry as one change of the document). The dialog edits the
// entries it is given, or one new entry it creates when given none.

#include "dialogs/EntryDialogServices.h"
#include "dialogs/EntryRecords.h"

#include "script/SectionList.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace varnook {

class TfrmInnoBase;
class TInnoScript;
class TLookupCombo;

class TfrmBaseEdit : public QDialog
{
    Q_OBJECT
public:
    ~TfrmBaseEdit() override;

    // The edited entries, or the new one.
    TEntryRecords &Records() { return FRecords; }
    // The entry made for an empty list; the caller takes it after OK.
    std::unique_ptr<TInnoSectionListItem> TakeNewEntry() { return std::move(FNewEntry); }
    bool IsNewEntry() const { return FNewEntryMade; }

    // Everything showing does: fills the lists of names from the script and loads the controls.
    // The document's modified flag stays as it was. Runs once; the first show runs it too.
    void Initialize();
    // What OK does: the first validation message, if any, is shown and the dialog stays open
    // (false); otherwise the controls are stored and the dialog closes with OK (true).
    bool PressOK();

    QTabWidget *PageControl2() const { return FPageControl; }
    QWidget *tabFlags() const { return FTabFlags; }
    QMenu *popupDirs() const { return FPopupDirs; }
    QMenu *popupPermissions() const { return FPopupPermissions; }
    TfrmInnoBase *Base() const { return FBase; }
    QPushButton *OkButton() const { return Button2; }
    QPushButton *CancelButton() const { return Button1; }

protected:
    TfrmBaseEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                 QWidget *AParent);

    // A fresh entry of the dialog's section, for a dialog opened without entries.
    virtual TItemPtr CreateItem() const = 0;
    // One message per missing required value; the base requires nothing.
    virtual void ValidateForm(QStringList &AMessages);
    virtual void SaveForm() = 0;
    virtual void LoadForm() = 0;
    // Fills what depends on the script before the controls load; outermost class first.
    virtual void PrepareLists() {}
    // The permissions menu puts its choice here.
    virtual void SetPermissionsText(const QString &AText);

    // Call at the end of the concrete dialog's constructor: makes the entry (for an empty list),
    // installs the edit menus and the Esc handling on every control built by then.
    void FinishCreate();
    void SetTitles(const QString &ACaption, const QString &ATitle, const QString &ASubTitle);
    // Adds a tab before the base tabs, in call order.
    QWidget *AddOwnTab(const QString &ACaption, const QString &AObjectName);
    // Adds a tab after all others.
    QWidget *AddTab(const QString &ACaption, const QString &AObjectName);

    TInnoScript *Script() const;
    IMainWindow *MainWindow() const;
    const TEntryDialogServices &Services() const { return FServices; }

    // Text fields: the plain value common to all entries, and back. A field stored as it was
    // loaded changes nothing, so an untouched field never rewrites a line.
    void LoadText(QObject *AField, QStringView AName);
    void SaveText(QObject *AField, QStringView AName);
    // A field's text, for a line edit or a lookup combo.
    static QString FieldText(const QObject *AField);
    static void SetFieldText(QObject *AField, const QString &AText);
    // Remembers what a field showed after loading.
    void MarkLoaded(QObject *AField) { FLoaded.insert(AField, FieldText(AField)); }
    bool IsChanged(const QObject *AField) const { return FLoaded.value(AField) != FieldText(AField); }

    // A line edit and, beside it, a button that fills it with a chosen path.
    QWidget *BrowseRow(QLineEdit *AEdit, bool AFolder);
    TLookupCombo *NewLookup(const QString &AObjectName, QMenu *ACustomMenu);

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void BuildPermissionsMenu();
    // The [Dirs] entries of the script in the constants menus' "Setup directories".
    void BuildDirsMenu();
    void InstallEscape(QWidget *AWidget);

    TEntryDialogServices FServices;
    TEntryRecords FRecords;
    QList<TInnoSectionListItem *> FGivenEntries;
    std::unique_ptr<TInnoSectionListItem> FNewEntry;
    bool FNewEntryMade = false;
    bool FInitialized = false;
    int FOwnTabs = 0;
    QHash<const QObject *, QString> FLoaded;

    TfrmInnoBase *FBase = nullptr;
    QLabel *FTitle = nullptr;
    QLabel *FSubTitle = nullptr;
    QTabWidget *FPageControl = nullptr;
    QWidget *FTabFlags = nullptr;
    QMenu *FPopupDirs = nullptr;
    QMenu *FPopupPermissions = nullptr;
    QPushButton *Button1 = nullptr; // Cancel
    QPushButton *Button2 = nullptr; // OK
};

// Creates a dialog of class T over the entries, lets ARun show it (exec() when empty) and
// returns the result. With no entries, ANewEntry receives the entry the dialog made.
using TDialogRunner = std::function<int(TfrmBaseEdit &ADialog)>;

template <class T>
int ShowEntryDialog(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                    const TDialogRunner &ARun = {},
                    std::unique_ptr<TInnoSectionListItem> *ANewEntry = nullptr)
{
    T dialog(AEntries, AServices, nullptr);
    const int result = ARun ? ARun(dialog) : dialog.exec();
    if (ANewEntry && result == QDialog::Accepted)
        *ANewEntry = dialog.TakeNewEntry();
    return result;
}

} // namespace varnook
