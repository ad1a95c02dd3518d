/*
 * The dialog of [Registry] entries: a form of root, subkey, permissions and value fields above a
 * grid of flag check boxes. LoadForm fills the fields from the values the edited records share,
 * ValidateForm asks for a root and a subkey only where they would end up empty, and SaveForm
 * writes the fields back, the flags through a TFlagBoxes built on the Registry section's
 * vocabulary. The root is shown by its long name and stored by its short one, through RootLongName
 * and RootAbbreviation.
 */
#include "dialogs/RegistryEdit.h"

#include "dialogs/FlagBoxes.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/TextUtils.h"
#include "script/vocabulary/RegistryRoots.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Caption is the check box's text; Word is the Flags word the box stands for, and also names the
// box "cb" plus the word.
struct TRegistryFlag
{
    const char *Caption;
    const char *Word;
};

const TRegistryFlag RegistryFlags[] = {
    {"Create value only if doesn't exist", "CreateValueIfDoesntExist"},
    {"Clear value on uninstall", "UninsClearValue"},
    {"Delete key on uninstall", "UninsDeleteKey"},
    {"Delete key if empty on uninstall", "UninsDeleteKeyIfEmpty"},
    {"Delete value on uninstall", "UninsDeleteValue"},
    {"Preserve string type", "PreserveStringType"},
    {"Delete key on install", "DeleteKey"},
    {"Delete value on install", "DeleteValue"},
    {"No error", "NoError"},
    {"Don't create key", "DontCreateKey"},
};

} // namespace

QString TfrmRegistryEdit::RootLongName(const QString &ARoot)
{
    // The match ignores case, so "hklm" finds its long name; a root whose long name is empty is
    // passed over and comes back as typed.
    for (const TRegistryRootDef &root : vocabulary::RegistryRoots())
        if (*root.Long && SameText(ARoot, QString::fromLatin1(root.Short)))
            return QString::fromLatin1(root.Long);
    return ARoot;
}

QString TfrmRegistryEdit::RootAbbreviation(const QString &ARoot)
{
    // The reverse lookup, again ignoring case; text that matches no long name, such as a root
    // without one, is stored as it was shown.
    for (const TRegistryRootDef &root : vocabulary::RegistryRoots())
        if (*root.Long && SameText(ARoot, QString::fromLatin1(root.Long)))
            return QString::fromLatin1(root.Short);
    return ARoot;
}

TfrmRegistryEdit::TfrmRegistryEdit(const QList<TInnoSectionListItem *> &AEntries,
                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmRegistryEdit"));
    SetTitles(QStringLiteral("Registry"), QStringLiteral("Registry Entry"),
              QStringLiteral("Add/Edit Registry Details"));
    // Made before the fields, so that the flag loop below can register each box in it.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Registry"), this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *registry = new QGroupBox(QStringLiteral("Registry Details"), details);
    auto *form = new QFormLayout(registry);
    FRoot = NewLookup(QStringLiteral("edtRoot"), nullptr);
    // A root the Windows name shows; its 32- and 64-bit views and HKA, which has no such name,
    // as the compiler reads them.
    for (const QString &root : vocabulary::RegistryRootWords())
        FRoot->AddItem(RootLongName(root));
    // Two roots to a column, each with its views below it.
    FRoot->SetMaxItems(int(vocabulary::RegistryRootWords().size()));
    FRoot->SetDropDownCount(6);
    form->addRow(QStringLiteral("Root"), FRoot);
    FSubkey = NewLookup(QStringLiteral("edtSubkey"), nullptr);
    FSubkey->SetItems({QStringLiteral("{app}"), QStringLiteral("{src}")});
    form->addRow(QStringLiteral("Subkey:"), FSubkey);
    FPermissions = new QLineEdit(registry);
    FPermissions->setObjectName(QStringLiteral("edtPermissions"));
    form->addRow(QStringLiteral("Permissions:"), FPermissions);
    FValueType = NewLookup(QStringLiteral("edtValueType"), nullptr);
    for (const TWordDef &type : vocabulary::SectionNamed("Registry").WordsOf(u"ValueType"))
        FValueType->AddItem(QString::fromLatin1(type.Word));
    form->addRow(QStringLiteral("Value type:"), FValueType);
    FValueName = new QLineEdit(registry);
    FValueName->setObjectName(QStringLiteral("edtValueName"));
    form->addRow(QStringLiteral("Value name:"), FValueName);
    FValueData = new QLineEdit(registry);
    FValueData->setObjectName(QStringLiteral("edtValueData"));
    form->addRow(QStringLiteral("Value data:"), FValueData);
    layout->addWidget(registry);

    auto *flags = new QGroupBox(QStringLiteral("Flags"), details);
    auto *grid = new QGridLayout(flags);
    int n = 0;
    for (const TRegistryFlag &flag : RegistryFlags) {
        auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), flags);
        box->setObjectName(QStringLiteral("cb") + QString::fromLatin1(flag.Word));
        // Column-major in columns of five: the sixth flag, n = 5, lands at row 0 of column 1, so
        // the ten flags fill two columns.
        grid->addWidget(box, n % 5, n / 5);
        ++n;
        // Each box is registered under the Flags parameter with its word, so FFlags->Load and Save
        // set and read it.
        FFlags->Add(box, QStringLiteral("Flags"), QString::fromLatin1(flag.Word), {});
    }
    layout->addWidget(flags);
    layout->addStretch(1);

    FinishCreate();
    resize(540, 500);
}

TItemPtr TfrmRegistryEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptRegistryEntry>();
}

QCheckBox *TfrmRegistryEdit::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmRegistryEdit::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // An empty field over entries that differ keeps each entry's own value, so only a value
    // that would really end up empty is missing.
    auto missing = [this](const TLookupCombo *AField, QStringView AName) {
        // With two entries whose roots differ, an empty Root field adds no message; with one
        // entry, or a root they share, it does.
        return AField->Text().trimmed().isEmpty() &&
               (Records().Count() == 1 || Records().IsCommonProperty(AName));
    };
    if (missing(FRoot, u"Root"))
        AMessages.append(QStringLiteral("Please select a registry \"Root\" value"));
    if (missing(FSubkey, u"SubKey"))
        AMessages.append(QStringLiteral("Please enter a \"Subkey\" value"));
}

void TfrmRegistryEdit::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    // The root is loaded by hand rather than through LoadText so that its long name is shown;
    // MarkLoaded records that text so IsChanged can tell an untouched field.
    FRoot->SetText(RootLongName(Records().GetCommonPlainValue(u"Root")));
    MarkLoaded(FRoot);
    LoadText(FSubkey, u"SubKey");
    LoadText(FPermissions, u"Permissions");
    LoadText(FValueType, u"ValueType");
    LoadText(FValueName, u"ValueName");
    LoadText(FValueData, u"ValueData");
    FFlags->Load(Records());
}

void TfrmRegistryEdit::SaveForm()
{
    TfrmBaseCommLangCompTask::SaveForm();
    // An untouched root is not written, so entries with different roots each keep their own; a
    // changed one is stored in its short form, turned back by RootAbbreviation.
    if (IsChanged(FRoot))
        Records().SetCommonValue(u"Root", RootAbbreviation(FRoot->Text()));
    SaveText(FSubkey, u"SubKey");
    SaveText(FPermissions, u"Permissions");
    SaveText(FValueType, u"ValueType");
    SaveText(FValueName, u"ValueName");
    SaveText(FValueData, u"ValueData");
    // The flag words go last, after the base fields and the text fields.
    FFlags->Save(Records());
}

} // namespace varnook
