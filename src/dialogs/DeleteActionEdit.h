#pragma once
// The dialogs of [InstallDelete] and [UninstallDelete] entries.

#include "dialogs/BaseCommLang.h"

class QComboBox;

namespace varnook {

class TfrmBaseDeleteActionEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TLookupCombo *edtFilename() const { return FFilename; }
    QComboBox *edtType() const { return FType; }

    // The Type words in the order of the drop-down's lines.
    static const QStringList &TypeWords();

protected:
    TfrmBaseDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                             const TEntryDialogServices &AServices, QWidget *AParent);

    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    TLookupCombo *FFilename = nullptr;
    QComboBox *FType = nullptr;
    // The line the entries' common Type selected; -1 when they differ or hold another value,
    // and the drop-down then shows no line until one is chosen.
    int FLoadedType = -1;
};

class TfrmInstallDeleteActionEdit : public TfrmBaseDeleteActionEdit
{
    Q_OBJECT
public:
    TfrmInstallDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                const TEntryDialogServices &AServices, QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

class TfrmUninstallDeleteActionEdit : public TfrmBaseDeleteActionEdit
{
    Q_OBJECT
public:
    TfrmUninstallDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                  const TEntryDialogServices &AServices, QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

} // namespace varnook
