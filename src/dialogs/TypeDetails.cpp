/*
 * Builds the [Types] dialog: name, description and a single Is Custom box on the Flags row. Unlike
 * the task dialog, LoadForm and SaveForm handle their own fields before calling the base. The box
 * becomes tristate only when the entries disagree on Flags. FLoadedIsCustom remembers the loaded
 * state, so SaveForm leaves Flags alone unless the box was changed.
 */
#include "dialogs/TypeDetails.h"

#include "dialogs/NameDescriptionGroup.h"

#include "script/Entries.h"
#include "script/TextUtils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

TfrmTypeDetails::TfrmTypeDetails(const QList<TInnoSectionListItem *> &AEntries,
                                 const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLang(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmTypeDetails"));
    SetTitles(QStringLiteral("Type"), QStringLiteral("Type Details"),
              QStringLiteral("Add/Edit Type Details"));

    QWidget *tab = AddOwnTab(QStringLiteral("Type"), QStringLiteral("tabType"));
    auto *layout = new QVBoxLayout(tab);
    const TNameDescriptionGroup group = NewNameDescriptionGroup(tab);
    QGroupBox *details = group.Group;
    QFormLayout *form = group.Form;
    FName = group.Name;
    FDescription = group.Description;
    FIsCustom = new QCheckBox(QStringLiteral("Is Custom"), details);
    FIsCustom->setObjectName(QStringLiteral("cbIsCustom"));
    form->addRow(QStringLiteral("Flags:"), FIsCustom);
    layout->addWidget(details);
    layout->addStretch(1);

    SetInstallHooksEnabled(false);
    FinishCreate();
    FName->setFocus(); // where typing starts when the dialog opens
    resize(460, 380);
}

TItemPtr TfrmTypeDetails::CreateItem() const
{
    return std::make_unique<TInnoScriptType>();
}

void TfrmTypeDetails::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLang::ValidateForm(AMessages);
    ValidateNameDescription(FName, FDescription, QStringLiteral("Type"), AMessages);
}

void TfrmTypeDetails::LoadForm()
{
    LoadText(FName, u"Name");
    LoadText(FDescription, u"Description");
    // The box stands for the whole Flags value, as iscustom is the only flag a type has.
    Qt::CheckState state = Qt::PartiallyChecked;
    if (Records().IsCommonProperty(u"Flags"))
        state = SameText(Records().GetCommonPlainValue(u"Flags").trimmed(), QStringLiteral("iscustom"))
                    ? Qt::Checked
                    : Qt::Unchecked;
    // Tristate is allowed only for a mixed selection, so a uniform one can never be put into the
    // partial state by clicking.
    FIsCustom->setTristate(state == Qt::PartiallyChecked);
    FIsCustom->setCheckState(state);
    // This must match the state just shown, because SaveForm writes only when the box differs from
    // it.
    FLoadedIsCustom = state;
    TfrmBaseCommLang::LoadForm();
}

void TfrmTypeDetails::SaveForm()
{
    SaveText(FName, u"Name");
    SaveText(FDescription, u"Description");
    const Qt::CheckState state = FIsCustom->checkState();
    // Checked writes "IsCustom" into each entry one by one, and Unchecked clears the common value.
    // A box clicked back to partial matches neither branch and writes nothing.
    if (state != FLoadedIsCustom) {
        if (state == Qt::Checked)
            for (TInnoSectionListItem *entry : Records().List())
                entry->SetParam(u"Flags", QStringLiteral("IsCustom"));
        else if (state == Qt::Unchecked)
            Records().SetCommonValue(u"Flags", QString());
    }
    TfrmBaseCommLang::SaveForm();
}

} // namespace varnook
