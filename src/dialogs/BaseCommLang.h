#pragma once
// The "Common" tab (Windows versions, Check, BeforeInstall, AfterInstall) and the "Language" tab
// of every entry dialog whose section takes those parameters.

#include "dialogs/BaseEdit.h"

class QLineEdit;
class QToolButton;

namespace varnook {

class TCheckBoxList;
class TLookupCombo;

class TfrmBaseCommLang : public TfrmBaseEdit
{
    Q_OBJECT
public:
    // The value the two edits make (JoinVersionPair): the NT version alone unless a Windows
    // version other than 0 is given.
    QString MinVersionText() const;
    QString OnlyBelowText() const;

    QLineEdit *cbMinWindows() const { return FMinWindows; }
    QLineEdit *cbMinWindowsNT() const { return FMinWindowsNT; }
    QLineEdit *cbOnlyBelowWindows() const { return FOnlyBelowWindows; }
    QLineEdit *cbOnlyBelowWindowsNT() const { return FOnlyBelowWindowsNT; }
    TLookupCombo *cbCheck() const { return FCheck; }
    TLookupCombo *cbBeforeInstall() const { return FBeforeInstall; }
    TLookupCombo *cbAfterInstall() const { return FAfterInstall; }
    TCheckBoxList *Languages() const { return FLanguages; }

protected:
    TfrmBaseCommLang(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                     QWidget *AParent);

    void PrepareLists() override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;
    // Sections without BeforeInstall and AfterInstall show them grey.
    void SetInstallHooksEnabled(bool AEnabled);

    // The Name of every entry of a section, read from the text as it stands.
    QStringList SectionNames(QStringView AHeader, bool (*ATest)(QStringView)) const;
    // Loads a delimited parameter's words into the boxes of a list, three-state.
    void LoadMembership(TCheckBoxList *AList, QStringView AParam);
    void SaveMembership(TCheckBoxList *AList, QStringView AParam);

private:
    QLineEdit *VersionEdit(const QString &AName, const QString &AButtonName, QMenu *AMenu, QWidget *AParent,
                           QToolButton **AButton);
    void LoadVersions(QStringView AParam, QLineEdit *AWindows, QLineEdit *AWindowsNT);
    void SaveVersions(QStringView AParam, QLineEdit *AWindows, QLineEdit *AWindowsNT);
    void ValidateVersions(const QString &AParam, const QLineEdit *AWindows, const QLineEdit *AWindowsNT,
                          QStringList &AMessages) const;

    QLineEdit *FMinWindows = nullptr;
    QLineEdit *FMinWindowsNT = nullptr;
    QLineEdit *FOnlyBelowWindows = nullptr;
    QLineEdit *FOnlyBelowWindowsNT = nullptr;
    TLookupCombo *FCheck = nullptr;
    TLookupCombo *FBeforeInstall = nullptr;
    TLookupCombo *FAfterInstall = nullptr;
    TCheckBoxList *FLanguages = nullptr;
    QHash<QWidget *, QLineEdit *> FVersionEdits; // picker button -> its edit
};

class TfrmBaseCommLangComp : public TfrmBaseCommLang
{
    Q_OBJECT
public:
    TCheckBoxList *Components() const { return FComponents; }
    QLineEdit *edtComponent() const { return FEdtComponent; }

protected:
    TfrmBaseCommLangComp(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                         QWidget *AParent);
    void PrepareLists() override;
    void LoadForm() override;
    void SaveForm() override;

private:
    TCheckBoxList *FComponents = nullptr;
    QLineEdit *FEdtComponent = nullptr;
};

class TfrmBaseCommLangCompTask : public TfrmBaseCommLangComp
{
    Q_OBJECT
public:
    TCheckBoxList *Tasks() const { return FTasks; }
    QLineEdit *edtTasks() const { return FEdtTasks; }

protected:
    TfrmBaseCommLangCompTask(const QList<TInnoSectionListItem *> &AEntries,
                             const TEntryDialogServices &AServices, QWidget *AParent);
    void PrepareLists() override;
    void LoadForm() override;
    void SaveForm() override;

private:
    TCheckBoxList *FTasks = nullptr;
    QLineEdit *FEdtTasks = nullptr;
};

} // namespace varnook
